// The persistent data folder in the browser: an IDBFS mount whose files are read back from IndexedDB before the
// game starts. Every file the engine replaces or removes there is handed to IndexedDB within the same call (the
// file system's flush hook) in a transaction that is committed at once, so a save that has returned survives a
// reload or a tab closed right after it. Module.norixStorage counts the transactions pending, kept and failed
// (the page's hook shows them).
#pragma once

#include <string>

namespace Norix {

class WebStorage {
public:
    enum class State {
        Loading,      // reading what IndexedDB keeps
        Ready,        // files are kept
        Unavailable,  // the browser has no IndexedDB or refused it: files last until the page closes
    };

    // Mounts the storage on `folder` (made if missing) and starts reading it. Once per page.
    static void Mount(const std::string& folder);
    static State GetState();
    // Why the storage is unavailable or the last change was refused.
    static std::string LastError();

    // Once the storage is no longer loading: installs the flush hook, after which a change that cannot be
    // handed to IndexedDB fails with a FileError. When the storage is unavailable it says so in the log.
    static void Attach();
};

}  // namespace Norix
