#include "systems/core/serialization/dataobject.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace
{
// Stand-ins for the core file helpers ReadFileToString and WriteStringToFile, with their
// messages and modes; every file access of DataObject goes through these two.
void reportFile(const char* message, const std::string& path)
{
    std::fputs(message, stderr);
    std::fwrite(path.data(), 1, path.size(), stderr);
    std::fputc('\n', stderr);
}

std::string readWholeFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        reportFile("Error opening file: ", path);
        return {};
    }
    std::string text;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
    {
        reportFile("Error getting file size: ", path);
        std::fclose(file);
        return {};
    }
    text.resize(static_cast<std::size_t>(size));
    if (size > 0 && std::fread(text.data(), 1, text.size(), file) != text.size())
    {
        reportFile("Error reading file: ", path);
        text.clear();
    }
    std::fclose(file);
    return text;
}

bool writeWholeFile(const std::string& text, const std::string& path, int mode)
{
    // Mode 0 creates only, 1 creates or replaces, 2 appends.
    const char* flags = mode == 0 ? "wbx" : mode == 1 ? "wb" : "ab";
    std::FILE* file = std::fopen(path.c_str(), flags);
    if (file == nullptr)
    {
        if (mode != 0 || errno != EEXIST)
            reportFile(mode == 2 ? "Error opening file: " : "Error creating file: ", path);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
    {
        reportFile(mode == 2 ? "Error appending file: " : "Error writing file: ", path);
        return false;
    }
    reportFile("Successfully wrote file: ", path);
    return true;
}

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

bool DataObject::readFromString(const std::string& text, const std::string& path)
{
    if (text.empty())
    {
        return false;
    }
    return text[0] == '<' ? parseXml(text, path) : parseKeyword(text, path);
}

bool DataObject::readFromFile(const std::string& path)
{
    return readFromString(readWholeFile(path), path);
}

bool DataObject::readAsXml(const std::string& path)
{
    const std::string text = readWholeFile(path);
    if (text.empty() || text[0] != '<')
    {
        return readFromFile(path);
    }
    return parseXml(text, path);
}

bool DataObject::saveAsXml(const std::string& path, bool overwrite) const
{
    std::string text;
    writeToXmlString(text);
    return writeWholeFile(text, path, overwrite ? 1 : 0);
}

bool DataObject::saveToFile(const std::string& path, bool overwrite, bool hashKeys) const
{
    if (holdsMarkerByte(*this, hashKeys))
    {
        reportFile("Error: a name, key or value holds a keyword marker byte, not written: ", path);
        return false;
    }
    std::string text;
    writeFileHeader(text, hashKeys);
    writeToString(text, hashKeys);
    scramble(text);
    return writeWholeFile(text, path, overwrite ? 1 : 0);
}
