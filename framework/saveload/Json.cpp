// A file that exists but cannot be understood, in whole or in part, is copied aside before anything can
// overwrite it, so a damaged save can still be recovered by hand. Every reader of a record reads the file
// again; the report of a damaged file is made once per content, not once per reader.
#include "framework/saveload/Json.h"

#include <functional>

#include "engine/core/FileError.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "framework/registry/ExceptionExtensions.h"
#include "framework/saveload/JsonRecordText.h"

namespace General::SaveLoad {

namespace {

// Moves records between memory and encoded JSON files. A save encodes the text and queues it with
// the shared file writer; a load prefers a queued text to the file, decodes it, reads it into the
// record, and resets the record when that fails. `reported` holds the last report per path between
// loads, so KnownUnreadable can skip a known bad content and Remember can silence a repeated
// report. A std::exception while making the copy is logged here and does not disturb the load.
void KeepAside(const std::string& path, const std::string& content, const char* what) {
    const std::string kept = path + ".corrupt";
    try {
        // An identical copy ends the matter without a second warning, even in a new process where
        // `reported` is empty. A different content overwrites the copy, as there is one per path.
        if (Norix::FileSystem::Exists(kept) && Norix::FileSystem::ReadText(kept) == content)
            return;
        Norix::FileSystem::WriteText(kept, content);
        Norix::Log::Warning("Save file " + path + " " + what + "; its content is kept in " + kept + ".");
    } catch (const std::exception& error) {
        ExceptionExtensions::Debug(error);
    }
}

}  // namespace

std::string Json::FieldWarning(const std::string& path, const Norix::FieldFaults::Fault& fault) {
    return Norix::FieldFaults::Describe("Save file " + path, fault);
}

std::string Json::Stored(const std::string& path) {
    // A queued save is newer than the file; reading the file now would bring back the previous
    // record.
    if (std::optional<std::string> pending = Norix::FileWriter::Shared().PendingText(path))
        return std::move(*pending);
    // The size is checked before the read, so a huge file is not pulled into memory. A file of
    // exactly 16777216 bytes is still read.
    if (Norix::FileSystem::Size(path) > kMaxFileBytes) {
        const std::string kept = path + ".corrupt";
        Norix::FileSystem::Rename(path, kept);
        throw Norix::FileError("Cannot read", path,
                               "larger than any save (" + std::to_string(kMaxFileBytes) +
                                   " bytes at most); it is moved to " + kept);
    }
    return Norix::FileSystem::ReadText(path);
}

bool Json::KnownUnreadable(const std::string& path, const std::string& content) const {
    const auto found = reported.find(path);
    // Content with merely damaged fields does not count here: it must be parsed again, because its
    // good fields still fill the record.
    return found != reported.end() && found->second.unreadable &&
           found->second.content == std::hash<std::string>{}(content);
}

bool Json::Remember(const std::string& path, const std::string& content, bool unreadable) {
    const Report report{std::hash<std::string>{}(content), unreadable};
    const auto found = reported.find(path);
    if (found != reported.end() && found->second.content == report.content &&
        found->second.unreadable == report.unreadable)
        return false;
    reported[path] = report;
    return true;
}

bool Json::TrySaveRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                         General::KeyedMode) {
    this->fileName = fileName;
    try {
        // Encoding finishes before Replace is called, so a record that fails to encode queues
        // nothing.
        const std::string encoded = Require(encryption).Encode(JsonRecordText::Write(data));
        const std::string path = Norix::PersistentData::FilePath(fileName);
        Norix::FileWriter& writer = Norix::FileWriter::Shared();
        writer.Replace(path, encoded);
        return !writer.LastFailure(path);
    } catch (...) {
        ExceptionExtensions::Debug(std::current_exception());
        return false;
    }
}

bool Json::TryLoadRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                         General::KeyedMode) {
    this->fileName = fileName;
    const std::string path = Norix::PersistentData::FilePath(fileName);
    try {
        IEncryption& encoding = Require(encryption);
        // A first save may still be queued with no file on disk; testing Exists alone would reset
        // the record.
        if (!Norix::FileWriter::Shared().PendingText(path) && !Norix::FileSystem::Exists(path)) {
            data.ResetToDefault();
            return false;
        }
        std::string stored;
        try {
            stored = Stored(path);
        } catch (const std::exception& error) {
            // Nothing to keep aside: the file could not be read at all (a FIFO, refused, far too large).
            if (Remember(path, error.what(), true))
                ExceptionExtensions::Debug(error);
            data.ResetToDefault();
            return false;
        }
        if (ReadRecord(data, encoding, path, stored))
            return true;
    } catch (...) {
        ExceptionExtensions::Debug(std::current_exception());
    }
    // Reached when ReadRecord returns false and after a caught exception, so both leave the
    // default value.
    data.ResetToDefault();
    return false;
}

bool Json::ReadRecord(const RecordHandle& data, IEncryption& encoding, const std::string& path,
                      const std::string& stored) {
    if (KnownUnreadable(path, stored))
        return false;
    try {
        std::string text;
        if (encoding.Decode(stored, text)) {
            Norix::FieldFaults faults;
            JsonRecordText::Read(data, text, faults);
            if (faults.Empty()) {
                // A clean read forgets the old report, so the same damage is reported again if it
                // returns later.
                reported.erase(path);
            } else if (Remember(path, stored, false)) {
                for (const Norix::FieldFaults::Fault& fault : faults.Entries())
                    Norix::Log::Warning(FieldWarning(path, fault));
                KeepAside(path, stored, "has fields that could not be used");
            }
            return true;
        }
    } catch (...) {
        ExceptionExtensions::Debug(std::current_exception());
    }
    // The result can be ignored, since a repeated unreadable content already returned at the top.
    Remember(path, stored, true);
    KeepAside(path, stored, "could not be read");
    return false;
}

}  // namespace General::SaveLoad
