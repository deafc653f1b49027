// A small persistent key-value store of texts, integers and floats (settings, small flags), kept as one file
// in the persistent data folder. Every change is written at once (atomically); Flush retries a failed write.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Norix {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // Loads the store kept in the file at `path`. No file: an empty store. A file that cannot be read or
    // parsed: an empty store, a warning naming the file, and the unreadable content kept in "<path>.corrupt".
    // Entries of other kinds are skipped with a warning.
    explicit PreferenceStore(std::string path);
    // Writes a change that has not reached the file yet (failures are silent here).
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store of the current persistent data folder (file kFileName), loaded on first use and again when
    // the folder changes. Lives until the process exits. Main thread only.
    static PreferenceStore& Shared();

    bool HasKey(std::string_view key) const;
    // Every key held, in order.
    std::vector<std::string> Keys() const;
    // The text stored under `key`; none when the key is absent or holds a number.
    std::optional<std::string> FindString(std::string_view key) const;
    // The value under `key`, or `fallback` when the key is absent or holds another kind of value.
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;

    // Each setter replaces the entry (whatever its kind) and writes the file. A float that is not a finite
    // number is refused with a warning (the entry keeps its value): the file could not hold it.
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when a change has not reached it (an earlier write failed). True when the file is
    // up to date; false, with a warning, when the write failed again. The app calls it at quit.
    bool Flush();

    const std::string& FilePath() const { return path_; }

private:
    using Value = std::variant<std::string, std::int32_t, float>;

    template <class T>
    T ValueOr(std::string_view key, T fallback) const;
    void Load();
    // A stored fractional number as a float; one beyond the float range becomes the largest float of its
    // sign, with a warning naming the file and the key.
    float FloatOf(const std::string& key, double stored) const;
    void Set(std::string_view key, Value value);
    // Writes the file now; false (and the store stays unsaved) when it cannot.
    bool Write(bool warnOnFailure);

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool unsaved_ = false;
};

}  // namespace Norix
