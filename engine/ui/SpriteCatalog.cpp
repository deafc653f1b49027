// Catalogue entries are checked as they are read, so a damaged catalogue stops loading with the entry named.
#include "engine/ui/SpriteCatalog.h"

#include <cmath>

#include "engine/scene/DataError.h"

namespace Norix {

namespace {
// Keeps the sprite entries in a vector with a map from name to index over it, so a lookup finds
// the index first and then the entry. Adding from code and reading fields both pass through the
// same check before the index is touched. A bad entry throws a DataError that names it.
bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}
bool NonNegative(float value) {
    return std::isfinite(value) && value >= 0.0f;
}
}  // namespace

const SpriteInfo* SpriteCatalog::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

void SpriteCatalog::Add(SpriteInfo sprite) {
    Check(sprite, "sprite \"" + sprite.name + "\"");
    if (const auto it = byName_.find(sprite.name); it != byName_.end()) {
        // Overwriting in place keeps the index right, since neither the name nor the position
        // changes.
        sprites_[it->second] = std::move(sprite);
        return;
    }
    byName_.emplace(sprite.name, sprites_.size());
    sprites_.push_back(std::move(sprite));
}

void SpriteCatalog::Check(const SpriteInfo& sprite, const std::string& where) {
    if (sprite.name.empty())
        throw DataError(where + ".name", "a sprite needs a name");
    if (!Positive(sprite.size.x) || !Positive(sprite.size.y))
        throw DataError(where + ".size", "width and height must be above 0");
    const UiBorder& b = sprite.border;
    if (!NonNegative(b.left) || !NonNegative(b.bottom) || !NonNegative(b.right) || !NonNegative(b.top))
        throw DataError(where + ".border", "borders cannot be negative");
    // Borders may meet but not overlap: left 20 plus right 20 fits a width of 40, while 20 plus 21
    // throws.
    if (b.Along(0) > sprite.size.x || b.Along(1) > sprite.size.y)
        throw DataError(where + ".border", "the borders are wider than the sprite");
}

void SpriteCatalog::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "sprites", sprites_);
    if (!visitor.IsReading())
        return;
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        Check(sprites_[i], "sprites[" + std::to_string(i) + "] (\"" + sprites_[i].name + "\")");
    Reindex();
}

void SpriteCatalog::Reindex() {
    byName_.clear();
    // Of two entries with one name the earlier stays in sprites_ and still counts, but can no
    // longer be found.
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        byName_[sprites_[i].name] = i;
}

}  // namespace Norix
