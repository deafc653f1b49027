// Resolves the folder from the override, the environment and the user's home, in that order.
#include "engine/core/PersistentData.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/ApplicationInfo.h"
#include "engine/core/FileSystem.h"

namespace Norix {

namespace {

// Works out the data folder's path afresh on each call, so a new override or a changed environment
// variable takes effect at the next call. The override is the one piece of state: a function-local
// static that Override() hands out by reference, for SetPath to assign and Resolve to read. Locate
// makes the chosen path absolute, Path also creates it, and FilePath goes through Path, so asking
// for a file name creates the folder too.
std::string& Override() {
    static std::string path;
    return path;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        // The user database is asked when HOME is unset or empty.
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
            home = user->pw_dir;
    }
    return home;
}

// XDG asks for relative values of XDG_DATA_HOME to be ignored.
std::string DataHome() {
    const std::string xdg = Environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/')
        return xdg;
    const std::string home = HomeFolder();
    // With no home known this gives ./.local/share, which Locate then makes absolute against the
    // working directory.
    return FileSystem::Combine(home.empty() ? "." : home, ".local/share");
}

std::string Resolve() {
    if (!Override().empty())
        return Override();
    if (std::string fromEnvironment = Environment("NORIX_DATA_DIR"); !fromEnvironment.empty())
        return fromEnvironment;
    return FileSystem::Combine(FileSystem::Combine(DataHome(), ApplicationInfo::CompanyName()),
                               ApplicationInfo::ProductName());
}

}  // namespace

std::string PersistentData::Path() {
    std::string resolved = Locate();
    std::error_code error;
    std::filesystem::create_directories(resolved, error);
    return resolved;
}

std::string PersistentData::Locate() {
    std::string resolved = Resolve();
    std::error_code error;
    // On failure the resolved path is returned as it was.
    const std::filesystem::path absolute = std::filesystem::absolute(resolved, error);
    if (!error)
        resolved = absolute.lexically_normal().string();
    return resolved;
}

std::string PersistentData::FilePath(std::string_view fileName) {
    return FileSystem::Combine(Path(), fileName);
}

void PersistentData::SetPath(std::string path) {
    Override() = std::move(path);
}

}  // namespace Norix
