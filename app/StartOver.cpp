// A rename in the same folder: the old bytes stay as they were, only the name changes. A name already taken
// (two new games in one second) gets a number.
#include "app/StartOver.h"

#include <filesystem>
#include <system_error>

#include "framework/saveload/DataAttribute.h"
#include "game/state/ProjectData.h"
#include "game/tutorial/TutorialData.h"

namespace Tractor {

namespace {

// MoveAside renames each progress file it finds to a time-stamped name from AsideName, and
// FreeName adds .2, .3 and so on while that name is taken. The file names come from the data
// types' own attributes, so they follow a change made there.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path candidate = folder / name;
    for (int number = 2; std::filesystem::exists(candidate); ++number)
        candidate = folder / (name + "." + std::to_string(number));
    return candidate;
}

}  // namespace

std::vector<std::string> StartOver::ProgressFiles() {
    return {std::string(General::DataAttribute<ProjectData>().FileName),
            std::string(General::DataAttribute<TutorialData>().FileName)};
}

std::string StartOver::AsideName(const std::string& fileName, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp, such as 20260501-101500, takes 15 characters and a terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return fileName + "." + stamp + ".old";
}

bool StartOver::MoveAside(const std::string& folder, std::time_t now, std::vector<std::string>& moved,
                          std::string& error) {
    for (const std::string& file : ProgressFiles()) {
        const std::filesystem::path from = std::filesystem::path(folder) / file;
        std::error_code failure;
        // A file that is not there is no failure: with no progress yet, the result is true and
        // nothing is added to `moved`.
        if (!std::filesystem::exists(from, failure))
            continue;
        const std::filesystem::path to = FreeName(folder, AsideName(file, now));
        std::filesystem::rename(from, to, failure);
        if (failure) {
            error = "cannot move " + from.string() + " aside: " + failure.message();
            return false;
        }
        // Listed only after its rename succeeded, so after a failure `moved` still names exactly
        // what was moved.
        moved.push_back(to.string());
    }
    return true;
}

}  // namespace Tractor
