// PNG through stb_image and stb_image_write (the Debian library build of both).
#include "engine/render/PngCodec.h"

#include <limits>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"

namespace Norix {

namespace {

// Converts between Texture and PNG bytes, in memory or through files. WriteFile encodes and then
// stores the bytes; ReadFile loads the bytes and passes them to Decode, so files meet the same
// checks as memory. FileError is caught in both and, like the other failures, becomes false plus a
// message through Fail. AppendBytes is the callback that gathers the encoder's output, which may
// come in several pieces, into the vector passed as its context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool Fail(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return false;
}

}  // namespace

std::vector<std::uint8_t> PngCodec::Encode(const Texture& texture) {
    std::vector<std::uint8_t> png;
    if (texture.Empty())
        return png;
    stbi_write_png_to_func(AppendBytes, &png, texture.Width(), texture.Height(), 4, texture.Pixels().data(),
                           texture.Width() * 4);
    return png;
}

bool PngCodec::Decode(std::span<const std::uint8_t> bytes, Texture& texture, std::string* error) {
    if (bytes.empty())
        return Fail(error, "empty image data");
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return Fail(error, "image data too large");
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // This reads only the image's header, so the side limit is applied before memory for the
    // pixels is allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
        return Fail(error, std::string("not a readable image: ") + stbi_failure_reason());
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return Fail(error, "image size " + std::to_string(width) + "x" + std::to_string(height) +
                               " is outside 1.." + std::to_string(kMaxSide));
    // The final 4 asks for RGBA output; `channels` still reports the file's own count, so it must
    // not be used to size the buffer.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels)
        return Fail(error, std::string("not a readable image: ") + stbi_failure_reason());
    // The cast makes the product size_t; the largest image, 4096x4096, takes 67,108,864 bytes.
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    texture.SetPixels(width, height, std::move(rgba));
    return true;
}

bool PngCodec::WriteFile(const Texture& texture, const std::string& path, std::string* error) {
    if (texture.Empty())
        return Fail(error, "nothing to write: the image is empty");
    const std::vector<std::uint8_t> png = Encode(texture);
    try {
        // The explicit size matters: PNG data contains zero bytes, which would cut a C string
        // short.
        FileSystem::WriteText(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    } catch (const FileError& failure) {
        return Fail(error, failure.what());
    }
    return true;
}

bool PngCodec::ReadFile(const std::string& path, Texture& texture, std::string* error) {
    std::string bytes;
    try {
        bytes = FileSystem::ReadText(path);
    } catch (const FileError& failure) {
        return Fail(error, failure.what());
    }
    // Kept apart from `error` so the path can be put in front, even when the caller passed null.
    std::string reason;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!Decode(std::span<const std::uint8_t>(data, bytes.size()), texture, &reason))
        return Fail(error, "\"" + path + "\": " + reason);
    return true;
}

}  // namespace Norix
