#include "systems/core/serialization/dataobject.h"

#include "systems/core/files/filehelpers.h"

#include <cstdio>
#include <vector>

namespace
{
// The keyword form has no escapes, so a marker byte in a name, key or value would cut it.
bool holdsMarkerByte(const DataObject& root, bool hashKeys)
{
    auto holds = [](const std::string& text) {
        for (char c : text)
            if (DataObject::isKeywordChar(c))
                return true;
        return false;
    };
    std::vector<const DataObject*> pending{&root};
    while (!pending.empty())
    {
        const DataObject* element = pending.back();
        pending.pop_back();
        if (holds(element->name))
            return true;
        for (const auto& [key, value] : element->attributes)
            if ((!(hashKeys && !element->attributeHashing) && holds(key)) || holds(value))
                return true;
        pending.insert(pending.end(), element->children.begin(), element->children.end());
    }
    return false;
}
} // namespace

bool DataObject::readFromString(const std::string& text, const std::string& path, ReadFailure* failure)
{
    if (text.empty())
    {
        return false;
    }
    return text[0] == '<' ? parseXml(text, path, failure) : parseKeyword(text, path, failure);
}

bool DataObject::readFromFile(const std::string& path, ReadFailure* failure)
{
    return readFromString(ReadFileToString(path), path, failure);
}

bool DataObject::readAsXml(const std::string& path, ReadFailure* failure)
{
    const std::string text = ReadFileToString(path);
    if (text.empty() || text[0] != '<')
    {
        return readFromFile(path, failure);
    }
    return parseXml(text, path, failure);
}

void DataObject::reportParseFailure(const char* message, const std::string& path, std::uint32_t line,
                                    const std::string& element, ReadFailure* failure)
{
    std::string text = message;
    while (!text.empty() && text.back() == '\n')
    {
        text.pop_back();
    }
    // One write, so another thread's output cannot land between the message and the file name.
    const std::string report = text + "\nError parsing file: " + path + "\n";
    std::fwrite(report.data(), 1, report.size(), stderr);
    if (failure != nullptr)
    {
        *failure = ReadFailure{std::move(text), line, element};
    }
}

bool DataObject::saveAsXml(const std::string& path, bool overwrite) const
{
    std::string text;
    writeToXmlString(text);
    return WriteStringToFile(text, path, overwrite ? 1 : 0);
}

bool DataObject::saveToFile(const std::string& path, bool overwrite, bool hashKeys) const
{
    if (holdsMarkerByte(*this, hashKeys))
    {
        std::fputs("Error: a name, key or value holds a keyword marker byte, not written: ", stderr);
        std::fwrite(path.data(), 1, path.size(), stderr);
        std::fputc('\n', stderr);
        return false;
    }
    std::string text;
    writeFileHeader(text, hashKeys);
    writeToString(text, hashKeys);
    scramble(text);
    return WriteStringToFile(text, path, overwrite ? 1 : 0);
}
