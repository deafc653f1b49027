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
    // Replaces the record with the one `text` holds, field by field: a field that is missing, of the wrong
    // kind or out of range keeps its default and goes into `faults`; then the record corrects itself
    // (RecordHandle::Validate). Throws Norix::DataError for text that is not a JSON object; the record is
    // then untouched.
    static void Read(const RecordHandle& data, const std::string& text, Norix::FieldFaults& faults);
};

}  // namespace General::SaveLoad
