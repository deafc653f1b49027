// The sizes and nine-slice borders of the UI's pictures (an asset, "sprites/sprites.json", written by
// tools/rasterise_sprites.py), so layout and sliced images need no picture file and agree headless and drawn.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/ui/SpriteInfo.h"

namespace Norix {

class SpriteCatalog final : public Asset {
public:
    // Where the UI looks for its catalogue under the data root.
    static constexpr const char* kPath = "sprites/sprites.json";

    // The entry of `name`, or null when the picture is not catalogued (it then draws stretched, size unknown).
    const SpriteInfo* Find(std::string_view name) const;
    // Adds or replaces an entry (pictures made in code, tests). Sizes must be positive and borders fit, as
    // when read.
    void Add(SpriteInfo sprite);
    std::size_t Count() const { return sprites_.size(); }

    // Field "sprites": the entries. A size that is not positive, a negative border or one wider than the
    // sprite is a fault naming the entry.
    void VisitFields(FieldVisitor& visitor) override;

private:
    static void Check(const SpriteInfo& sprite, const std::string& where);
    void Reindex();

    std::vector<SpriteInfo> sprites_;
    std::map<std::string, std::size_t, std::less<>> byName_;  // index into sprites_; later entries win
};

}  // namespace Norix
