// A file that exists but cannot be understood is copied aside before anything can overwrite it, so a damaged
// save can still be recovered by hand.
#include "framework/saveload/Json.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentData.h"
#include "framework/registry/ExceptionExtensions.h"
#include "framework/saveload/JsonRecordText.h"

namespace General::SaveLoad {

namespace {

void KeepUnreadable(const std::string& path, const std::string& content) {
    const std::string kept = path + ".corrupt";
    try {
        if (Norix::FileSystem::Exists(kept) && Norix::FileSystem::ReadText(kept) == content)
            return;
        Norix::FileSystem::WriteText(kept, content);
        Norix::Log::Warning("Save file " + path + " could not be read; its content is kept in " + kept + ".");
    } catch (const std::exception& error) {
        ExceptionExtensions::Debug(error);
    }
}

}  // namespace

bool Json::TrySaveRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                         General::KeyedMode) {
    this->fileName = fileName;
    try {
        const std::string encoded = Require(encryption).Encode(JsonRecordText::Write(data));
        Norix::FileSystem::WriteText(Norix::PersistentData::FilePath(fileName), encoded);
        return true;
    } catch (...) {
        ExceptionExtensions::Debug(std::current_exception());
        return false;
    }
}

bool Json::TryLoadRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                         General::KeyedMode) {
    this->fileName = fileName;
    const std::string path = Norix::PersistentData::FilePath(fileName);
    if (!Norix::FileSystem::Exists(path)) {
        data.ResetToDefault();
        return false;
    }
    std::string stored;
    try {
        IEncryption& encoding = Require(encryption);
        stored = Norix::FileSystem::ReadText(path);
        std::string text;
        if (encoding.Decode(stored, text)) {
            JsonRecordText::Read(data, text);
            return true;
        }
    } catch (...) {
        ExceptionExtensions::Debug(std::current_exception());
    }
    if (!stored.empty())
        KeepUnreadable(path, stored);
    data.ResetToDefault();
    return false;
}

}  // namespace General::SaveLoad
