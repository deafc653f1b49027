// The entries are written in IDBFS's own form (timestamp, mode, contents, keyed by path), so the next start's
// read restores them like any IDBFS sync. A file's folders go in with it, since the read makes folders from
// their entries before the files inside them.
#include "engine/platform/web/WebStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace Norix {

namespace {

// Module.norixStorage holds the state for the page: "loading", "ready" or "unavailable", and the counters.
EM_JS(void, norix_storage_mount, (const char* folder), {
    var storage = Module.norixStorage = {
        state : "loading",
        mount : UTF8ToString(folder),
        pending : 0,
        kept : 0,
        failed : 0,
        lastError : ""
    };
    var fail = function(error) {
        storage.state = "unavailable";
        storage.lastError = String((error && error.message) || error || "unknown error");
    };
    if (typeof indexedDB == "undefined")
        return fail("this browser has no IndexedDB");
    try {
        FS.mkdirTree(storage.mount);
        storage.mount = FS.lookupPath(storage.mount).path;
        FS.mount(IDBFS, {}, storage.mount);
    } catch (error) {
        return fail(error);
    }
    FS.syncfs(true, function(error) {
        if (error)
            fail(error);
        else
            storage.state = "ready";
    });
});

EM_JS(int, norix_storage_state, (), {
    var state = Module.norixStorage ? Module.norixStorage.state : "unavailable";
    return state == "loading" ? 0 : state == "ready" ? 1 : 2;
});

EM_JS(char*, norix_storage_last_error, (), { return allocateUTF8(Module.norixStorage.lastError); });

// Puts the file at `path` (or its removal) and its folders into one transaction and commits it; 0 with
// lastError set when IndexedDB refuses. Paths outside the mount are not kept and need nothing.
EM_JS(int, norix_storage_keep, (const char* pathText), {
    var storage = Module.norixStorage;
    var path = UTF8ToString(pathText);
    var mount = storage.mount;
    if (path.indexOf(mount + "/") != 0)
        return 1;
    if (storage.state != "ready") {
        storage.lastError = "browser storage is " + storage.state;
        return 0;
    }
    try {
        var transaction = IDBFS.dbs[mount].transaction([IDBFS.DB_STORE_NAME], "readwrite");
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var parts = path.substring(mount.length + 1).split("/");
        for (var i = 1; i < parts.length; ++i) {
            var folder = mount + "/" + parts.slice(0, i).join("/");
            var status = FS.stat(folder);
            store.put({timestamp : status.mtime, mode : status.mode}, folder);
        }
        if (FS.analyzePath(path).exists) {
            IDBFS.loadLocalEntry(path, function(error, entry) {
                if (error)
                    throw error;
                store.put(entry, path);
            });
        } else {
            store.delete(path);
        }
        storage.pending++;
        transaction.oncomplete = function() {
            storage.pending--;
            storage.kept++;
        };
        transaction.onabort = function() {
            storage.pending--;
            storage.failed++;
            storage.lastError = String(transaction.error || "transaction aborted");
            console.warn("Browser storage did not keep " + path + ": " + storage.lastError);
        };
        if (transaction.commit)
            transaction.commit();
        return 1;
    } catch (error) {
        storage.lastError = String((error && error.message) || error);
        return 0;
    }
});

void Keep(const std::string& path) {
    if (!norix_storage_keep(path.c_str()))
        throw FileError("Cannot keep", path, "browser storage refused it: " + WebStorage::LastError());
}

}  // namespace

void WebStorage::Mount(const std::string& folder) {
    norix_storage_mount(folder.c_str());
}

WebStorage::State WebStorage::GetState() {
    return static_cast<State>(norix_storage_state());
}

std::string WebStorage::LastError() {
    const std::unique_ptr<char, decltype(&std::free)> text(norix_storage_last_error(), &std::free);
    return text ? text.get() : "";
}

void WebStorage::Attach() {
    FileSystem::SetFlushHook(&Keep);
    if (GetState() == State::Unavailable)
        Log::Warning("Browser storage is unavailable (" + LastError() +
                     "); progress cannot be kept beyond this page.");
}

}  // namespace Norix
