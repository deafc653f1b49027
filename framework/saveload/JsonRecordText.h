// A record as compact JSON text and back, for the backends that store JSON (the Json file and the Keyed
// entry).
#pragma once

#include <string>

#include "framework/saveload/RecordHandle.h"

namespace General::SaveLoad {

class JsonRecordText {
public:
    // The record's compact JSON: keys in field order, integers as integers, floats in their shortest form.
    static std::string Write(const RecordHandle& data);
    // Replaces the record with the one `text` holds (absent fields take their defaults). Throws for text that
    // is not a JSON object or a value of the wrong kind (Norix::DataError naming the field); the record is
    // then untouched.
    static void Read(const RecordHandle& data, const std::string& text);
};

}  // namespace General::SaveLoad
