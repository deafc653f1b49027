// Sprite files go through the data-file helpers, so names are checked to stay under the data root; their
// pictures are packed into the atlas and the decoded files let go.
#include "engine/render/SpriteLibrary.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataFiles.h"

namespace Norix {

// Turns a sprite name into its place in the atlas, loading and packing the file on first use. Each
// outcome is stored, failure as an empty optional, so a missing file is not tried again on every
// draw. Add overwrites either outcome.
const SpriteFrame* SpriteLibrary::Find(std::string_view name) {
    if (name.empty())
        return nullptr;
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = sprites_.find(name);
    if (it == sprites_.end())
        it = sprites_.emplace(std::string(name), Pack(LoadFile(std::string(name)))).first;
    // Map nodes do not move, so the pointer outlives the adding of other names.
    return it->second ? &*it->second : nullptr;
}

void SpriteLibrary::Add(std::string name, std::unique_ptr<Texture> texture) {
    sprites_[std::move(name)] = Pack(std::move(texture));
}

std::optional<SpriteFrame> SpriteLibrary::Pack(std::unique_ptr<Texture> texture) {
    // LoadFile reports failure as null; such a picture takes no atlas space.
    if (!texture || texture->Empty())
        return std::nullopt;
    return atlas_.Add(std::move(texture));
}

std::unique_ptr<Texture> SpriteLibrary::LoadFile(const std::string& name) {
    try {
        const std::string path = DataFiles::NormalisePath(std::string(kFolder) + "/" + name + ".png");
        const std::string bytes = DataFiles::ReadText(engine_.GetSubsystem<AssetDatabase>().DataRoot(), path);
        auto texture = std::make_unique<Texture>();
        std::string error;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (!PngCodec::Decode(std::span<const std::uint8_t>(data, bytes.size()), *texture, &error)) {
            Log::Warning("Sprite \"" + name + "\" (" + path + ") is not a readable PNG: " + error +
                         "; it draws as a plain quad");
            return nullptr;
        }
        texture->SetName(name);
        // An exception from the path check, the read or the decoding ends here as null, so Find
        // records the name as missing and the caller carries on.
        return texture;
    } catch (const std::exception& failure) {
        Log::Warning("Sprite \"" + name + "\" cannot be loaded: " + failure.what() +
                     "; it draws as a plain quad");
        return nullptr;
    }
}

}  // namespace Norix
