// Rides on the engine's JSON field writer and reader, so records and data files share one JSON form.
#include "framework/saveload/JsonRecordText.h"

#include "engine/scene/DataError.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"

namespace General::SaveLoad {

std::string JsonRecordText::Write(const RecordHandle& data) {
    Norix::JsonFieldWriter writer;
    data.Visit(writer);
    return writer.ToString();
}

void JsonRecordText::Read(const RecordHandle& data, const std::string& text, Norix::FieldFaults& faults) {
    const Norix::Json root = Norix::JsonFieldReader::Parse(text);
    if (!root.is_object())
        throw Norix::DataError(
            {}, std::string("expected a JSON object, found ") + Norix::JsonFieldReader::KindName(root));
    Norix::JsonFieldReader reader(root);
    reader.SetFaults(&faults);
    data.ReadFresh(reader);
    data.Validate(faults);
}

}  // namespace General::SaveLoad
