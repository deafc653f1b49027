// The preference store fed any file: loading must not fail, and whatever it keeps must survive a write and a
// reload unchanged (every key, its kind and its value to the last bit), so no entry is lost or altered by the
// store's own writing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

constexpr std::int32_t kNoInt = std::numeric_limits<std::int32_t>::min();

NorixFuzz::FuzzFolder& Folder() {
    static NorixFuzz::FuzzFolder folder("tractor-fuzz-preferences");
    return folder;
}

bool SameEntry(const Norix::PreferenceStore& a, const Norix::PreferenceStore& b, const std::string& key) {
    if (a.FindString(key) != b.FindString(key) || a.GetInt(key, kNoInt) != b.GetInt(key, kNoInt))
        return false;
    const float fa = a.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    const float fb = b.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    return std::memcmp(&fa, &fb, sizeof fa) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Norix::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder().Write(Norix::PreferenceStore::kFileName,
                                            std::string(reinterpret_cast<const char*>(data), size));
    Norix::PreferenceStore loaded(path);
    // A change makes the store write the file.
    loaded.SetInt("fuzz.written", 1);
    loaded.DeleteKey("fuzz.written");
    const Norix::PreferenceStore reloaded(path);
    if (loaded.Keys() != reloaded.Keys())
        NorixFuzz::Broken("every key the store kept is there after its own write");
    for (const std::string& key : loaded.Keys()) {
        if (!SameEntry(loaded, reloaded, key))
            NorixFuzz::Broken("every entry keeps its kind and value through the store's own write");
    }
    return 0;
}
