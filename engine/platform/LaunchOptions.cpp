// Strict parsing: every number must be a whole positive value that fits, every option is known.
#include "engine/platform/LaunchOptions.h"

#include <charconv>
#include <limits>

namespace Norix {

namespace {

constexpr int kMaxSide = 16384;

bool ParseCount(const std::string& text, int max, int& value) {
    int parsed = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (failure != std::errc() || end != text.data() + text.size() || parsed < 1 || parsed > max)
        return false;
    value = parsed;
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    if (!ParseCount(text.substr(0, x), kMaxSide, w) || !ParseCount(text.substr(x + 1), kMaxSide, h))
        return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

bool LaunchOptions::Parse(const std::vector<std::string>& arguments, LaunchOptions& options,
                          std::string& error) {
    constexpr int kMaxFrames = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--landscape") {
            options.landscape = true;
        } else if (option == "--screenshot") {
            if (!value(options.screenshotPath))
                return false;
        } else if (option == "--scene") {
            if (!value(options.scene))
                return false;
        } else if (option == "--frames" || option == "--bench-frames") {
            if (!value(text))
                return false;
            int& target = option == "--frames" ? options.frames : options.benchFrames;
            if (!ParseCount(text, kMaxFrames, target)) {
                error = option + " wants a whole number of frames above 0, not \"" + text + "\"";
                return false;
            }
        } else if (option == "--msaa") {
            if (!value(text))
                return false;
            if (text == "0") {
                options.multisamples = 0;
            } else if (!ParseCount(text, 16, options.multisamples)) {
                error = "--msaa wants 0 to 16 samples, not \"" + text + "\"";
                return false;
            }
        } else if (option == "--quality") {
            if (!value(text))
                return false;
            options.quality = RenderQuality::Parse(text);
            if (!options.quality) {
                error = "--quality wants low, medium or high, not \"" + text + "\"";
                return false;
            }
        } else if (option == "--size") {
            if (!value(text))
                return false;
            if (!ParseSize(text, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSide) +
                        "), not \"" + text + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + option + "\"";
            return false;
        }
    }
    return true;
}

bool LaunchOptions::Parse(int argc, char** argv, LaunchOptions& options, std::string& error) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return Parse(arguments, options, error);
}

const char* LaunchOptions::Usage() {
    return "Usage: tractor [options]\n"
           "  --headless           run without a window (the default when no display can be opened)\n"
           "  --scene NAME|INDEX   show \"showcase\" (a test scene) or a scene of the scene list by index\n"
           "  --size WxH           window size in pixels (default: a phone's 720x1280 scaled to the "
           "desktop)\n"
           "  --landscape          a wide window (1280x720) instead of a tall one\n"
           "  --frames N           stop after N frames\n"
           "  --screenshot FILE    write the last frame to FILE as a PNG and exit (with --frames, default "
           "3)\n"
           "  --bench-frames N     time N frames and print the median and 99th percentile\n"
           "  --quality LEVEL      low, medium or high (default: the saved choice, else high): antialiasing\n"
           "                       and shadow detail\n"
           "  --msaa N             antialiasing samples per pixel, 0 for none (default: as the quality says)\n"
           "  --help               this text\n"
           "In the window: arrow keys or WASD steer, drag with the mouse for the joystick, Esc pauses,\n"
           "F11 toggles fullscreen.\n";
}

}  // namespace Norix
