// The pictures UI sprites name: "coin" is the PNG file sprites/coin.png under the data root, loaded on first
// use and kept for the engine's lifetime; code can add pictures of its own. Per engine; usable headless.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

namespace Norix {

class SpriteLibrary final : public EngineSubsystem {
public:
    explicit SpriteLibrary(Engine& engine) : engine_(engine) {}

    // The picture of `name`, or null when there is none: a missing or damaged file, or a name that would
    // leave the sprites folder, logs one warning and the sprite draws as a plain quad.
    const Texture* Find(std::string_view name);
    // Makes `name` draw `texture`, replacing what it showed.
    void Add(std::string name, std::unique_ptr<Texture> texture);

    // Where sprite files live, under the data root.
    static constexpr const char* kFolder = "sprites";

private:
    std::unique_ptr<Texture> LoadFile(const std::string& name);

    Engine& engine_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> sprites_;  // null: known to be missing
};

}  // namespace Norix
