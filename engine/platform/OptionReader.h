// Walks a command line option by option with the checks every option shares: a value must be given and must
// not look like another option, and counts are whole numbers within a range. The engine's window options and
// the application's own options read through it, so their messages read alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Norix {

// What a reader of options made of the current one.
enum class OptionResult { Taken, Refused, Unknown };

class OptionReader {
public:
    // `arguments` without the program's name; it must outlive the reader.
    explicit OptionReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    // Moves to the next option; false past the last argument.
    bool Next();
    // The option moved to (its value, once taken, does not change it).
    const std::string& Option() const { return arguments_[index_]; }

    // Takes the option's value. False, with `error` set, when none is left or it looks like another option.
    bool Value(std::string& value, std::string& error);
    // Takes a value that must be a whole number from `min` to `max`; `what` says so in the error ("a whole
    // number of frames above 0" gives `--frames wants a whole number of frames above 0, not "x"`).
    bool Count(int min, int max, int& value, std::string_view what, std::string& error);

    // `text` as a whole number from `min` to `max` (nothing else around it).
    static bool ParseCount(std::string_view text, int min, int max, int& value);
    // Whether `text` would be read as an option: "--anything" or "-h".
    static bool LooksLikeOption(std::string_view text);
    // The refusal of `option`'s value `text` ("--frames wants ..., not \"x\"").
    static std::string Refusal(std::string_view option, std::string_view what, std::string_view text);

private:
    const std::vector<std::string>& arguments_;
    std::size_t index_ = 0;  // the current option
    std::size_t next_ = 0;   // the argument after it and its values
};

}  // namespace Norix
