// The file is a JSON object: texts as strings, integers as integers and floats as fractional numbers, so the
// kind of every entry survives a reload.
#include "engine/core/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"

namespace Norix {

namespace {

using PreferenceJson = nlohmann::json;

// Keeps preferences in a sorted map and mirrors that map to one JSON file. Load fills the map at
// construction, the typed getters read it through ValueOr, and accepted changes go through the map
// first and then Write, which rewrites the whole file. unsaved_ is set when a write fails and
// tells Flush and the destructor that there is something to retry. Shared holds the store of the
// current data folder and replaces it when that path changes.
bool IsInt32(const PreferenceJson& value) {
    // The parser holds non-negative integers as unsigned, so these are compared before any signed
    // conversion could wrap a huge one. 2147483647 passes; 2147483648 fails and, not being a float
    // either, is skipped by Load.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (!value.is_number_integer())
        return false;
    const auto read = value.get<std::int64_t>();
    return read >= std::numeric_limits<std::int32_t>::min() &&
           read <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

template <class T>
T PreferenceStore::ValueOr(std::string_view key, T fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    // The kind must match exactly, with no conversion: after SetInt stores 3, GetFloat returns its
    // fallback.
    if (const T* value = std::get_if<T>(&it->second))
        return *value;
    return fallback;
}

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
    Load();
}

PreferenceStore::~PreferenceStore() {
    if (unsaved_)
        Write(false);
}

PreferenceStore& PreferenceStore::Shared() {
    static std::unique_ptr<PreferenceStore> shared;
    const std::string path = PersistentData::FilePath(kFileName);
    // The path is resolved at each call, which is how a SetPath made in between is noticed.
    // References from earlier calls end with the store they came from.
    if (!shared || shared->FilePath() != path) {
        // The old store goes first so that its destructor can write a pending change before the
        // new file is loaded. Assigning alone would load the new store before destroying the old
        // one.
        shared.reset();
        shared = std::make_unique<PreferenceStore>(path);
    }
    return *shared;
}

void PreferenceStore::Load() {
    if (!FileSystem::Exists(path_))
        return;
    std::string text;
    try {
        text = FileSystem::ReadText(path_);
    } catch (const std::exception& error) {
        Log::Warning(std::string("Preferences could not be read (") + error.what() +
                     "); starting from default preferences.");
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // The check below therefore catches syntax errors, an empty file and valid JSON with another
    // root, such as an array.
    const PreferenceJson root = PreferenceJson::parse(text, nullptr, false);
    if (!root.is_object()) {
        const std::string kept = path_ + ".corrupt";
        std::string note = "; its content is kept in " + kept + ".";
        try {
            // The text is copied aside here because the next change rewrites path_ from the map
            // and would lose it.
            FileSystem::WriteText(kept, text);
        } catch (const std::exception& error) {
            note = "; its content could not be kept (" + std::string(error.what()) + ").";
        }
        Log::Warning("Preferences file " + path_ + " is corrupt; starting from default preferences" + note);
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (IsInt32(value)) {
            // IsInt32 has checked the range, so neither conversion changes the value.
            values_.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
        } else if (value.is_number_float()) {
            values_.emplace(key, FloatOf(key, value.get<double>()));
        } else {
            Log::Warning("Preferences entry \"" + key + "\" in " + path_ +
                         " is not a text, an integer or a float; it is ignored.");
        }
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    return keys;
}

std::optional<std::string> PreferenceStore::FindString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    if (const std::string* text = std::get_if<std::string>(&it->second))
        return *text;
    return std::nullopt;
}

std::string PreferenceStore::GetString(std::string_view key, std::string fallback) const {
    return ValueOr<std::string>(key, std::move(fallback));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
    return ValueOr<std::int32_t>(key, fallback);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return ValueOr<float>(key, fallback);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}
void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    // The file has no form for them; written, they would come back as nothing.
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"" + std::string(key) + "\" cannot hold " + std::to_string(value) +
                     ", which is not a finite number; it keeps its value.");
        return;
    }
    Set(key, value);
}

float PreferenceStore::FloatOf(const std::string& key, double stored) const {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // The comparison is made in double, where the float limit is exact. A stored 1e39 exceeds it
    // and becomes about 3.4e38; -1e39 becomes the negative of that.
    if (std::fabs(stored) <= kLargest)
        return static_cast<float>(stored);
    Log::Warning("Preferences entry \"" + key + "\" in " + path_ +
                 " is beyond the range of a float; the largest float of its sign is kept instead.");
    return static_cast<float>(std::copysign(kLargest, stored));
}

void PreferenceStore::Set(std::string_view key, Value value) {
    // The map's transparent comparator allows a lookup by string_view; a std::string is built only
    // for a new key.
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    // The new value stays in the map even if this write fails, so getters see it and a later write
    // carries it.
    Write(true);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // An absent key leaves the file untouched, whereas DeleteAll writes even when the store was
    // already empty.
    if (it == values_.end())
        return;
    values_.erase(it);
    Write(true);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    Write(true);
}

bool PreferenceStore::Flush() {
    // With nothing pending this returns true without touching the disk.
    return !unsaved_ || Write(true);
}

bool PreferenceStore::Write(bool warnOnFailure) {
    // The object is rebuilt from the map alone, so entries that Load skipped are gone from the
    // file after the first write.
    PreferenceJson root = PreferenceJson::object();
    for (const auto& entry : values_) {
        // Each value is assigned as its own type, which keeps integers and floats apart in the
        // file. A float widens to double without loss, so FloatOf returns the same float on
        // reload.
        std::visit([&root, &key = entry.first](const auto& held) { root[key] = held; }, entry.second);
    }
    try {
        // Invalid UTF-8 in a text is replaced, so any stored text can be written.
        FileSystem::WriteText(path_,
                              root.dump(2, ' ', false, PreferenceJson::error_handler_t::replace) + "\n");
        // Cleared only once WriteText has returned; an exception from it or from dump leads to the
        // catch below.
        unsaved_ = false;
        return true;
    } catch (const std::exception& error) {
        unsaved_ = true;
        if (warnOnFailure)
            Log::Warning(std::string("Preferences could not be saved: ") + error.what());
        return false;
    }
}

}  // namespace Norix
