// The pictures UI sprites name: "ui/coin" is the PNG file sprites/ui/coin.png under the data root, loaded on
// first use into the sprite atlas and kept for the engine's lifetime; code can add pictures of its own. Per
// engine; usable headless.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace Norix {

class SpriteLibrary final : public EngineSubsystem {
public:
    explicit SpriteLibrary(Engine& engine) : engine_(engine) {}

    // Where the picture of `name` lies, or null when there is none: a missing or damaged file, or a name that
    // would leave the sprites folder, logs one warning and the sprite draws as a plain quad.
    const SpriteFrame* Find(std::string_view name);
    // Makes `name` draw `texture`, replacing what it showed.
    void Add(std::string name, std::unique_ptr<Texture> texture);

    // Where sprite files live, under the data root.
    static constexpr const char* kFolder = "sprites";

private:
    std::unique_ptr<Texture> LoadFile(const std::string& name);
    std::optional<SpriteFrame> Pack(std::unique_ptr<Texture> texture);

    Engine& engine_;
    SpriteAtlas atlas_;
    std::map<std::string, std::optional<SpriteFrame>, std::less<>> sprites_;  // none: known to be missing
};

}  // namespace Norix
