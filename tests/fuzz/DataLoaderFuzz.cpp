// The data-file loader fed any file, among the game's own data so its references can resolve: the first byte
// chooses whether the rest is loaded as a scene (built and woken, as a level scene is), an object template
// (instantiated) or a configuration asset. A bad file must stop its load with a message, never fail otherwise.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataFiles.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "framework/registry/MC.h"
#include "game/flow/GameTypes.h"
#include "tests/fuzz/FuzzFolder.h"

namespace {

constexpr const char* kInput = "fuzz/input.json";

NorixFuzz::FuzzFolder& Folder() {
    static NorixFuzz::FuzzFolder folder("tractor-fuzz-data");
    return folder;
}

const std::filesystem::path& DataRoot() {
    static const std::filesystem::path root = Folder().Path() / "data";
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Norix::Log::SetEcho(false);
    std::filesystem::copy(Norix::DataFiles::DefaultRoot(), DataRoot(), std::filesystem::copy_options::recursive);
    Norix::PersistentData::SetPath((Folder().Path() / "saves").string());
    Tractor::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    Folder().Write("data/" + std::string(kInput), std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    {
        Norix::Engine engine(Norix::EngineSettings{.manualClock = true});
        auto& assets = engine.GetSubsystem<Norix::AssetDatabase>();
        assets.SetDataRoot(DataRoot());
        switch (data[0] % 3) {
            case 0:
                engine.GetSubsystem<Norix::SceneManager>().LoadSceneFile(kInput);
                break;
            case 1:
                if (const Norix::Template* loaded = assets.LoadTemplate(kInput))
                    Norix::Instantiate(*loaded);
                break;
            default:
                assets.Load<Norix::Asset>(kInput);
                break;
        }
    }
    General::MC::ResetInstance();
    return 0;
}
