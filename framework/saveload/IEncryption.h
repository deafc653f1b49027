// A text encoding applied to what a backend stores. Decoding never throws: it reports a failure by result.
#pragma once

#include <string>
#include <vector>

namespace General::SaveLoad {

class IEncryption {
public:
    virtual ~IEncryption() = default;

    // Encodes every element in place and returns the same array.
    virtual std::vector<std::string>& Encode(std::vector<std::string>& lines) = 0;
    // The encoded form of `text`.
    virtual std::string Encode(const std::string& text) = 0;
    // Decodes the elements of `lines` in place, in order. On success `output` receives the decoded array; at
    // the first failure it receives an empty array (after an exception report) and the result is false.
    virtual bool Decode(std::vector<std::string>& lines, std::vector<std::string>& output) = 0;
    // On success `output` receives the decoded text; on failure the empty text (after an exception report).
    virtual bool Decode(const std::string& text, std::string& output) = 0;
};

}  // namespace General::SaveLoad
