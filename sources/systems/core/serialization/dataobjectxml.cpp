#include "systems/core/serialization/dataobject.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace
{
// [SECTION] Escapes

// The bytes that would not survive a round trip through the reader.
const char* escapeFor(unsigned char c)
{
    switch (c)
    {
    case '"': return "&quot;";
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return nullptr;
    }
}

// In names and keys a blank, "/" and "=" end the run on reading, so they are escaped there too.
const char* nameEscapeFor(unsigned char c)
{
    switch (c)
    {
    case ' ': return "&#32;";
    case '/': return "&#47;";
    case '=': return "&#61;";
    default: return escapeFor(c);
    }
}

template<const char* (*escapeOf)(unsigned char)>
void appendWithEscapes(std::string& out, const std::string& text)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (const char* escape = escapeOf(static_cast<unsigned char>(text[i])))
        {
            out.append(text, start, i - start);
            out += escape;
            start = i + 1;
        }
    }
    out.append(text, start, std::string::npos);
}

void appendEscaped(std::string& out, const std::string& text)
{
    appendWithEscapes<escapeFor>(out, text);
}

void appendEscapedName(std::string& out, const std::string& text)
{
    appendWithEscapes<nameEscapeFor>(out, text);
}

// Decodes the escape that starts at text[at] (an "&") into out and returns its length, or 0
// when it is none: files written before escaping hold bare "&" that must stay as they are.
std::size_t decodeEntity(const std::string& text, std::size_t at, std::string& out, bool inValue)
{
    // Only names and keys are written with these, so a value keeps such text as it is.
    static const struct
    {
        const char* entity;
        std::size_t length;
        char byte;
    } nameEscapes[] = {{"&#32;", 5, ' '}, {"&#47;", 5, '/'}, {"&#61;", 5, '='}};
    if (!inValue)
    {
        for (const auto& escape : nameEscapes)
        {
            if (text.compare(at, escape.length, escape.entity) == 0)
            {
                out += escape.byte;
                return escape.length;
            }
        }
    }
    static const struct
    {
        const char* entity;
        std::size_t length;
        char byte;
    } escapes[] = {{"&quot;", 6, '"'}, {"&amp;", 5, '&'}, {"&lt;", 4, '<'},  {"&gt;", 4, '>'},
                   {"&#9;", 4, '\t'},   {"&#10;", 5, '\n'}, {"&#13;", 5, '\r'}};
    for (const auto& escape : escapes)
    {
        if (text.compare(at, escape.length, escape.entity) == 0)
        {
            out += escape.byte;
            return escape.length;
        }
    }
    return 0;
}

// [SECTION] Byte classes of the reader

enum ByteClass : unsigned char
{
    Plain = 0,   // part of a name or value run
    Skipped,     // tab, line feed, carriage return: dropped everywhere
    Structure,   // blank / < = > and the double quote
    Ampersand,   // may start an entity
};

struct ByteClasses
{
    ByteClass of[256];
    constexpr ByteClasses() : of()
    {
        for (auto& c : of)
            c = Plain;
        of['\t'] = of['\n'] = of['\r'] = Skipped;
        of[' '] = of['/'] = of['<'] = of['='] = of['>'] = of['"'] = Structure;
        of['&'] = Ampersand;
    }
};
constexpr ByteClasses byteClasses;

// Appends the run of plain bytes from text[i]; in a value only the quote ends the run.
std::size_t appendRun(const std::string& text, std::size_t i, std::string& out, bool inValue)
{
    const std::size_t start = i;
    const std::size_t size = text.size();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (inValue)
    {
        while (i < size)
        {
            const ByteClass c = byteClasses.of[bytes[i]];
            if (c == Skipped || c == Ampersand || bytes[i] == '"')
                break;
            ++i;
        }
    }
    else
    {
        while (i < size && byteClasses.of[bytes[i]] == Plain)
            ++i;
    }
    out.append(text, start, i - start);
    return i;
}

enum class Mode
{
    None,
    ElementName,
    ParamName,
    ParamValue,
};
} // namespace

// [SECTION] Writer

bool DataObject::isXmlKeywordChar(char c)
{
    return c == ' ' || c == '/' || c == '<' || c == '=' || c == '>';
}

void DataObject::writeToXmlString(std::string& out) const
{
    std::size_t depth = 0;
    for (const DataObject* up = parent; up != nullptr; up = up->parent)
    {
        ++depth;
    }
    // Each entry is an element whose opening tag is written and the index of its next child.
    std::vector<std::pair<const DataObject*, std::size_t>> open;
    const DataObject* next = this;
    while (next != nullptr || !open.empty())
    {
        if (next != nullptr)
        {
            const DataObject& element = *next;
            next = nullptr;
            const std::size_t d = depth + open.size();
            out.append(d, '\t');
            out += '<';
            appendEscapedName(out, element.name);
            if (!element.name.empty())
            {
                out += ' ';
            }
            for (const auto& [key, value] : element.attributes)
            {
                // An empty key after a name would read as a value without a key; two quotes
                // read as an empty key.
                if (key.empty() && !element.name.empty())
                {
                    out += "\"\"";
                }
                appendEscapedName(out, key);
                out += "=\"";
                appendEscaped(out, value);
                out += "\" ";
            }
            if (out.back() == ' ')
            {
                out.pop_back();
            }
            // A bare element named like its parent would read as the parent's closing tag, so it
            // is written as an opened and closed element instead.
            const bool readsAsClose = element.attributes.empty() && element.parent != nullptr &&
                                      element.parent->name == element.name;
            if (element.children.empty() && !readsAsClose)
            {
                out += "/>\n";
                continue;
            }
            out += ">\n";
            open.emplace_back(&element, 0);
            continue;
        }
        auto& [element, index] = open.back();
        if (index < element->children.size())
        {
            next = element->children[index++];
            continue;
        }
        out.append(depth + open.size() - 1, '\t');
        out += '<';
        appendEscapedName(out, element->name);
        out += "/>\n";
        open.pop_back();
    }
}

void DataObject::print() const
{
    std::string text;
    writeToXmlString(text);
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// [SECTION] Reader

bool DataObject::parseXml(const std::string& text, const std::string& path, ReadFailure* failure)
{
    DataObject root(attributeHashing);
    bool rootNamed = false;
    DataObject* current = nullptr;
    std::size_t depth = 0;
    bool inTag = false;
    Mode mode = Mode::None;
    std::string elementName;
    std::string paramName;
    std::string paramValue;
    // The attribute whose value is being read, made when its key ended: the value is read
    // straight into it instead of through a buffer and a copy.
    std::string* valueTarget = nullptr;
    const char* error = nullptr;
    // Counted on the line feeds passed; an element keeps the line its tag opened on, so messages
    // about it can point into the file. Saturates rather than wraps on an absurdly long file.
    std::uint32_t line = 1;
    std::uint32_t tagLine = 1;
    // Elements and attributes made so far, against the cap on what one file may hold.
    std::size_t nodes = 0;
    auto countNode = [&]() {
        if (++nodes > maxReadNodes)
        {
            error = "Error: More elements and attributes than a data file may hold";
            return false;
        }
        return true;
    };

    // Creates the element named by the buffer below the current one; the first is the root.
    auto createElement = [&]() -> DataObject* {
        DataObject* element;
        if (!countNode())
        {
            return nullptr;
        }
        if (current == nullptr)
        {
            element = &root;
            rootNamed = true;
        }
        else
        {
            if (depth + 1 > maxReadDepth)
            {
                error = "Error: Elements nested too deeply";
                return nullptr;
            }
            element = new DataObject(attributeHashing);
            element->parent = current;
            // Most elements that have children have a few: one block instead of three growths.
            if (current->children.empty())
            {
                current->children.reserve(4);
            }
            current->children.push_back(element);
        }
        element->name = std::move(elementName);
        element->line = tagLine;
        elementName.clear();
        return element;
    };
    auto makeCurrent = [&](DataObject* element) {
        if (element != nullptr)
        {
            depth = element == &root ? 0 : depth + 1;
            current = element;
        }
    };
    // Closing the root ends the document; a file that ends before that was cut short.
    bool rootClosed = false;
    auto goUp = [&]() {
        if (current != nullptr && current->parent != nullptr)
        {
            current = current->parent;
            --depth;
        }
        else if (current == &root)
        {
            rootClosed = true;
        }
    };
    auto appendTo = [&](std::string& buffer, std::size_t& i, bool inValue) {
        if (text[i] == '&')
        {
            const std::size_t length = decodeEntity(text, i, buffer, inValue);
            if (length == 0)
            {
                buffer += '&';
                ++i;
            }
            else
            {
                i += length;
            }
        }
        else
        {
            i = appendRun(text, i, buffer, inValue);
        }
    };

    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && error == nullptr)
    {
        const char c = text[i];
        if (c == '\t' || c == '\n' || c == '\r')
        {
            if (c == '\n' && line != std::numeric_limits<std::uint32_t>::max())
            {
                ++line;
            }
            ++i;
            continue;
        }
        if (mode == Mode::ParamValue)
        {
            if (c != '"')
            {
                appendTo(valueTarget != nullptr ? *valueTarget : paramValue, i, true);
                continue;
            }
            ++i;
            if (valueTarget != nullptr)
            {
                valueTarget = nullptr;
            }
            else if (current != nullptr)
            {
                current->storeParsed(paramName, paramValue, true);
            }
            paramName.clear();
            paramValue.clear();
            if (i == size)
            {
                error = "Error: File ended prematurely";
                break;
            }
            inTag = true;
            mode = Mode::ParamName;
            continue;
        }
        switch (c)
        {
        case '<':
            ++i;
            if (inTag)
            {
                error = "Error: Attempted to open new element in an invalid state";
                break;
            }
            inTag = true;
            mode = Mode::ElementName;
            tagLine = line;
            break;
        case '/':
            ++i;
            if (i == size || text[i] != '>')
            {
                error = "Error: Invalid syntax on close element";
                break;
            }
            ++i;
            if (inTag)
            {
                if (mode == Mode::ElementName)
                {
                    if (current != nullptr && current->name == elementName)
                    {
                        elementName.clear();
                        goUp();
                    }
                    else
                    {
                        createElement();
                    }
                }
                else
                {
                    elementName.clear();
                    paramValue.clear();
                    goUp();
                }
                inTag = false;
                mode = Mode::None;
            }
            else
            {
                if (current == nullptr || current->parent == nullptr)
                {
                    error = "Error: Attempted to navigate up tree beyond root";
                    break;
                }
                goUp();
                mode = Mode::None;
            }
            break;
        case '>':
            ++i;
            if (!inTag)
            {
                error = "Error: Attempted to close element without having opened one";
                break;
            }
            if (mode == Mode::ElementName)
            {
                makeCurrent(createElement());
            }
            else if (mode == Mode::None && !paramName.empty() && current != nullptr)
            {
                if (!countNode())
                    break;
                current->storeParsed(paramName, paramValue, true);
            }
            inTag = false;
            mode = Mode::None;
            break;
        case '=':
            ++i;
            if (mode == Mode::ElementName)
            {
                paramName += elementName;
                elementName.clear();
                makeCurrent(createElement());
                if (error != nullptr)
                    break;
            }
            else if (mode == Mode::None)
            {
                error = "Error: Attempted to read param value without having defined param name";
                break;
            }
            if (i == size || text[i] != '"')
            {
                error = "Error: Param value has no opening quote";
                break;
            }
            ++i;
            mode = Mode::ParamValue;
            if (current != nullptr)
            {
                if (!countNode())
                    break;
                // A key read again gets the later value, as set gives it; keys arrive mostly in
                // ascending order, so the hint at the end usually places them at once.
                auto& attributes = current->attributes;
                const std::size_t before = attributes.size();
                auto entry = attributes.try_emplace(
                    attributes.end(), current->attributeHashing ? hashKey(paramName) : std::move(paramName));
                if (attributes.size() == before)
                {
                    entry->second.clear();
                }
                valueTarget = &entry->second;
                paramName.clear();
                // Escapes only shorten the value, so one block of the quoted length holds it.
                const std::size_t quote = text.find('"', i);
                if (quote != std::string::npos)
                {
                    valueTarget->reserve(quote - i);
                }
            }
            break;
        case ' ':
            ++i;
            if (mode == Mode::ElementName)
            {
                makeCurrent(createElement());
                mode = Mode::None;
            }
            break;
        default:
            if (mode == Mode::ElementName || mode == Mode::ParamName)
            {
                std::string& buffer = mode == Mode::ElementName ? elementName : paramName;
                if (c == '"')
                    ++i;
                else
                    appendTo(buffer, i, false);
            }
            else if (inTag)
            {
                if (c == '"')
                    ++i;
                else
                    appendTo(paramName, i, false);
                mode = Mode::ParamName;
            }
            else
            {
                error = "Error: Invalid syntax, unexpected character";
            }
            break;
        }
    }

    if (error == nullptr && ((current != nullptr && !rootClosed) || inTag || mode == Mode::ParamValue))
    {
        error = "Error: File ended prematurely";
    }
    if (error != nullptr)
    {
        // The element being named when the read stopped, else the one it was inside.
        const std::string& element = mode == Mode::ElementName && !elementName.empty() ? elementName
                                     : current != nullptr                                ? current->name
                                                                                         : elementName;
        reportParseFailure(error, path, line, element, failure);
        return false;
    }
    adoptParsed(root, rootNamed);
    filename = path;
    return true;
}
