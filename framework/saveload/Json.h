// The backend that stores a record as encoded JSON text in a file of the persistent data folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/FieldFaults.h"
#include "framework/saveload/ISaveLoad.h"

namespace General::SaveLoad {

class Json final : public ISaveLoad {
public:
    // A save file larger than this is no save the game wrote (the largest record its fields' limits allow
    // encodes to under 4 MB): it is moved aside unread.
    static constexpr std::uint64_t kMaxFileBytes = 16ull * 1024 * 1024;

    // Encodes the record's compact JSON and hands it to the process's file writer, which replaces the file
    // off the frame loop (atomically: an interrupted or failed write leaves the previous file as it was; a
    // load meanwhile reads the new record). False, after an exception report, when the record cannot be
    // encoded, or when the file's last write failed (the new one is queued all the same); the writer warns
    // of every failed write and raises its WriteFailedCallback.
    bool TrySaveRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                       General::KeyedMode mode) override;
    // No file: `data` is reset to its default, nothing is logged, false. A file that cannot be read, decoded
    // or parsed: exception report, `data` reset, false, and the file's content is kept in "<file>.corrupt".
    // A file whose record has damaged fields: true, every other field kept, one warning per damaged field
    // naming the file, the field and what replaces it, and the content kept in "<file>.corrupt". Each damaged
    // content is reported once, however often it is read.
    bool TryLoadRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                       General::KeyedMode mode) override;

    // The file name of the call under way (or the last one).
    const std::string& FileName() const { return fileName; }

    // "Save file <path>, field <field>: <problem>; <replacement> is used instead."
    static std::string FieldWarning(const std::string& path, const Norix::FieldFaults::Fault& fault);

private:
    // What was last reported of a file: a hash of its content (or of why it could not be read) and whether it
    // was unreadable or had damaged fields.
    struct Report {
        std::size_t content = 0;
        bool unreadable = false;
    };

    // The stored text of `path`: the writer's newest if it has one on its way, else the file's.
    static std::string Stored(const std::string& path);
    // Whether `content` of `path` was reported unreadable before.
    bool KnownUnreadable(const std::string& path, const std::string& content) const;
    // Remembers the report of `content`; false when the same report was made before (it is not repeated).
    bool Remember(const std::string& path, const std::string& content, bool unreadable);
    bool ReadRecord(const RecordHandle& data, IEncryption& encoding, const std::string& path,
                    const std::string& stored);

    std::string fileName;
    std::map<std::string, Report> reported;
};

}  // namespace General::SaveLoad
