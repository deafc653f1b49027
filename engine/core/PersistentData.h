// The persistent data folder: where saves, preferences and the log file live. In the browser build the folder is
// kept in IndexedDB (engine/platform/web/WebStorage).
#pragma once

#include <string>
#include <string_view>

namespace Norix {

class PersistentData {
public:
    // The folder's absolute path, worked out afresh at every call and created when missing (a folder that
    // cannot be created shows up as a FileError at the first write). In order of precedence: the path given
    // to SetPath, the environment variable NORIX_DATA_DIR, $XDG_DATA_HOME/<company>/<product>, and
    // ~/.local/share/<company>/<product> (company and product from ApplicationInfo).
    static std::string Path();
    // The folder Path() gives, without creating it: for reading what may already be kept there.
    static std::string Locate();

    // The path of `fileName` in the folder, joined by FileSystem::Combine (an absolute name is kept as it
    // is).
    static std::string FilePath(std::string_view fileName);

    // Overrides the folder (the app's --data-dir); an empty path removes the override.
    static void SetPath(std::string path);
};

}  // namespace Norix
