// Strict parsing: every number must be a whole value that fits, every option is known, and a value never
// looks like an option.
#include "engine/platform/LaunchOptions.h"

#include <limits>

namespace Norix {

namespace {

// The largest width or height --size accepts, in pixels; the refusal text is built from it too.
constexpr int kMaxSide = 16384;
constexpr int kMaxSamples = 16;

// Splits at the first 'x', so "1280x720" gives 1280 and 720, while "x720" and "800x600x2" fail
// because one part is not a plain number. Both sides are parsed into locals first, so a bad height
// does not leave a new width behind.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    const std::string_view view(text);
    if (!OptionReader::ParseCount(view.substr(0, x), 1, kMaxSide, w) ||
        !OptionReader::ParseCount(view.substr(x + 1), 1, kMaxSide, h))
        return false;
    width = w;
    height = h;
    return true;
}

bool ReadSize(OptionReader& reader, LaunchOptions& options, std::string& error) {
    std::string text;
    if (!reader.Value(text, error))
        return false;
    if (!ParseSize(text, options.width, options.height)) {
        error = OptionReader::Refusal(reader.Option(),
                                      "WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSide) + ")", text);
        return false;
    }
    return true;
}

bool ReadQuality(OptionReader& reader, LaunchOptions& options, std::string& error) {
    std::string text;
    if (!reader.Value(text, error))
        return false;
    // The parse result is stored before it is checked, so a refused word leaves `quality` empty
    // even if an earlier --quality had set it.
    options.quality = RenderQuality::Parse(text);
    if (!options.quality) {
        error = OptionReader::Refusal(reader.Option(), "low, medium or high", text);
        return false;
    }
    return true;
}

// Expects an option that IsWindowOption() accepts: whatever matches no test here is read as
// --size.
bool ReadWindowOption(OptionReader& reader, LaunchOptions& options, std::string& error) {
    const std::string& option = reader.Option();
    if (option == "--landscape") {
        options.landscape = true;
        return true;
    }
    if (option == "--screenshot")
        return reader.Value(options.screenshotPath, error);
    if (option == "--scene")
        return reader.Value(options.scene, error);
    if (option == "--bench-frames")
        return reader.Count(1, std::numeric_limits<int>::max(), options.benchFrames,
                            "a whole number of frames above 0", error);
    // Zero is a valid request to turn antialiasing off, which is why "not given" is stored as -1.
    // Any whole number up to the limit passes, not just powers of two.
    if (option == "--msaa")
        return reader.Count(0, kMaxSamples, options.multisamples, "0 to 16 samples", error);
    if (option == "--quality")
        return ReadQuality(reader, options, error);
    return ReadSize(reader, options, error);
}

// This list and the branches of ReadWindowOption() must change together. An option added here
// alone would be parsed as a size, and one added there alone would never be reached.
bool IsWindowOption(const std::string& option) {
    return option == "--landscape" || option == "--screenshot" || option == "--scene" ||
           option == "--bench-frames" || option == "--msaa" || option == "--quality" || option == "--size";
}

}  // namespace

// An unknown option leaves both the reader and `options` untouched, so a caller can offer the same
// option to another set. When an option is repeated, the later value replaces the earlier one.
OptionResult LaunchOptions::Read(OptionReader& reader, LaunchOptions& options, std::string& error) {
    const std::string& option = reader.Option();
    bool read = true;
    if (option == "--help" || option == "-h") {
        options.help = true;
    } else if (option == "--headless") {
        options.headless = true;
    } else if (option == "--frames") {
        read = reader.Count(1, std::numeric_limits<int>::max(), options.frames,
                            "a whole number of frames above 0", error);
    } else if (IsWindowOption(option)) {
        // Just the first window option is kept, and it is noted before its value is read, so it is
        // recorded even if that value is then refused.
        if (options.firstWindowOption.empty())
            options.firstWindowOption = option;
        read = ReadWindowOption(reader, options, error);
    } else {
        return OptionResult::Unknown;
    }
    return read ? OptionResult::Taken : OptionResult::Refused;
}

// Stops at the first argument that is not taken. A refused value already has its message from the
// reader, so the text is written here for unknown options alone.
bool LaunchOptions::Parse(const std::vector<std::string>& arguments, LaunchOptions& options,
                          std::string& error) {
    OptionReader reader(arguments);
    while (reader.Next()) {
        const OptionResult result = Read(reader, options, error);
        if (result == OptionResult::Unknown)
            error = "unknown option \"" + reader.Option() + "\"";
        if (result != OptionResult::Taken)
            return false;
    }
    return true;
}

RenderQuality LaunchOptions::Quality(QualityLevel kept) const {
    RenderQuality chosen = RenderQuality::For(quality.value_or(kept));
    // Tests for 0 or more, not above 0, so "--msaa 0" overrides the quality level's samples; -1
    // leaves them as they are.
    if (multisamples >= 0)
        chosen.multisamples = multisamples;
    return chosen;
}

// Reports the first clash found. The zero defaults can stand for "not given" because the parser
// accepts nothing below 1 for frame counts and sizes.
std::string LaunchOptions::Conflict() const {
    if (!screenshotPath.empty() && benchFrames > 0)
        return "--screenshot and --bench-frames cannot run together: choose one";
    if (benchFrames > 0 && frames > 0)
        return "--bench-frames counts its own frames: leave out --frames";
    if (landscape && width > 0)
        return "--landscape turns the default size, and --size gives an exact one: choose one";
    return {};
}

// `reason` completes the sentence, so it should start in lower case: "--msaa needs a window, and
// --headless runs without one".
std::string LaunchOptions::RefusalWithoutWindow(std::string_view reason) const {
    if (firstWindowOption.empty())
        return {};
    return firstWindowOption + " needs a window, and " + std::string(reason);
}

}  // namespace Norix
