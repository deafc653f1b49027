// mkdtemp makes the folder with a name no other run has.
#include "app/TemporaryDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Tractor {

std::string TemporaryDataFolder::Make() {
    std::error_code error;
    const std::filesystem::path system = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
    std::string pattern = (system / "tractor-run-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace Tractor
