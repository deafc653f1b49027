// The encoded file holds the lines of the XML document; saving builds the document in memory and writes it
// once, so no plain or half-encoded file is ever left behind.
#include "framework/saveload/Xml.h"

#include <pugixml.hpp>

#include <cctype>
#include <sstream>

#include "engine/core/FileSystem.h"
#include "engine/core/PersistentData.h"
#include "engine/scene/DataError.h"
#include "framework/registry/ExceptionExtensions.h"
#include "framework/saveload/XmlFieldReader.h"
#include "framework/saveload/XmlFieldWriter.h"

namespace General::SaveLoad {

namespace {

// Stores one record as encoded XML text and reads it back. Saving has the record visit an
// XmlFieldWriter over a document in memory, prints that document, splits it into lines, encodes
// them and writes the result in one call. Loading runs the steps in reverse and ends with an
// XmlFieldReader over the root element. Both directions derive the root's name through RootName,
// so that name ties a file to its record type. Exceptions stop at the two public methods, which
// report them and return false.
bool IsNameCharacter(char c) {
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
}

// Ends every line with a break, the last one included, so SplitLines gives back the same list: "a"
// and "b" become "a\nb\n" and split into two lines again.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).push_back('\n');
    return text;
}

}  // namespace

// A leading digit is legal inside an XML name but not at its start, so it gets a prefix:
// "3D.Map+Key" becomes "_3D.Map_Key". An empty type name becomes "_", so the result is never
// empty.
std::string Xml::RootName(const std::string& typeName) {
    std::string name;
    for (const char c : typeName)
        name.push_back(IsNameCharacter(c) ? c : '_');
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name.front())) || name.front() == '_'))
        name.insert(name.begin(), '_');
    return name;
}

// Empty lines are kept: "a\r\n\nb" gives "a", "" and "b", because the pair after "a" counts as one
// break and the next "\n" closes an empty line.
std::vector<std::string> Xml::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // After a final break start equals the text's size, so no extra empty line is added.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool Xml::TrySaveRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                        General::KeyedMode) {
    // Set before the try block, so the accessors describe a failed call as well.
    this->fileName = fileName;
    this->encryption = encryption;
    try {
        IEncryption& encoding = Require(encryption);
        pugi::xml_document document;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version").set_value("1.0");
        declaration.append_attribute("encoding").set_value("utf-8");
        XmlFieldWriter writer(document.append_child(RootName(data.TypeName()).c_str()));
        data.Visit(writer);
        std::ostringstream text;
        document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
        std::vector<std::string> lines = SplitLines(text.str());
        Norix::FileSystem::WriteText(Norix::PersistentData::FilePath(fileName),
                                     JoinLines(encoding.Encode(lines)));
        return true;
    } catch (...) {
        ExceptionExtensions::Debug(std::current_exception());
        return false;
    }
}

bool Xml::TryLoadRecord(const RecordHandle& data, const std::string& fileName, IEncryption* encryption,
                        General::KeyedMode) {
    this->fileName = fileName;
    this->encryption = encryption;
    try {
        IEncryption& encoding = Require(encryption);
        std::vector<std::string> lines =
            SplitLines(Norix::FileSystem::ReadText(Norix::PersistentData::FilePath(fileName)));
        std::vector<std::string> decoded;
        // A refused decode ends the load before anything is parsed and before the record is
        // touched.
        if (!encoding.Decode(lines, decoded))
            return false;
        const std::string text = JoinLines(decoded);
        pugi::xml_document document;
        // The extra flag keeps whitespace that is an element's only content. With parse_default
        // alone a string field holding just spaces would come back empty.
        const pugi::xml_parse_result parsed =
            document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                 pugi::encoding_utf8);
        if (!parsed)
            throw Norix::DataError({}, std::string("XML ") + parsed.description() + " at offset " +
                                           std::to_string(parsed.offset));
        const pugi::xml_node root = document.document_element();
        const std::string expected = RootName(data.TypeName());
        // Checked before the record is read, so a file of another type changes nothing. A document
        // without a root has an empty name here, which never matches.
        if (expected != root.name())
            throw Norix::DataError(
                {}, "the root element is <" + std::string(root.name()) + ">, expected <" + expected + ">");
        XmlFieldReader reader(root);
        data.ReadFresh(reader);
        return true;
    } catch (...) {
        ExceptionExtensions::Debug(std::current_exception());
        return false;
    }
}

}  // namespace General::SaveLoad
