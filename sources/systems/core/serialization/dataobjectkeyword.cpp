#include "systems/core/serialization/dataobject.h"

#include <cstdio>
#include <utility>

namespace
{
constexpr std::size_t headerSize = 32;

struct MarkerBytes
{
    bool of[256];
    constexpr MarkerBytes() : of()
    {
        for (unsigned char byte : {0x7D, 0x8C, 0xA7, 0xAB, 0xAE, 0xB1, 0xCA, 0xF0})
            of[byte] = true;
    }
};
constexpr MarkerBytes markerBytes;

bool isMarker(char c)
{
    return markerBytes.of[static_cast<unsigned char>(c)];
}

// The mask never turns the version byte 1 at offset 0 into "<", which would make the file read
// as XML.
unsigned char maskAt(std::size_t position)
{
    return static_cast<unsigned char>(position * 0x9Du + 0x5Bu) ^
           static_cast<unsigned char>(position >> 8);
}

void appendMarker(std::string& out, KeywordType type)
{
    static const char bytes[6][2] = {
        {'\x7D', '\xAE'}, {'\x7D', '\xCA'}, {'\x7D', '\xB1'},
        {'\x8C', '\xAB'}, {'\x8C', '\xF0'}, {'\x8C', '\xA7'},
    };
    out.append(bytes[static_cast<int>(type)], 2);
}

enum class Mode
{
    Keyword,
    ElementName,
    ParamName,
    ParamValue,
};
} // namespace

// [SECTION] Markers and scrambling

bool DataObject::isKeywordChar(char c)
{
    return isMarker(c);
}

KeywordType DataObject::getKeywordType(const std::string& buffer)
{
    if (buffer.size() != 2)
    {
        return KeywordType::Unrecognized;
    }
    const auto first = static_cast<unsigned char>(buffer[0]);
    const auto second = static_cast<unsigned char>(buffer[1]);
    if (first == 0x7D)
    {
        switch (second)
        {
        case 0xAE: return KeywordType::OpenElement;
        case 0xCA: return KeywordType::EndElementHeader;
        case 0xB1: return KeywordType::CloseElement;
        default: break;
        }
    }
    else if (first == 0x8C)
    {
        switch (second)
        {
        case 0xAB: return KeywordType::ParamName;
        case 0xF0: return KeywordType::ParamValue;
        case 0xA7: return KeywordType::EndParam;
        default: break;
        }
    }
    return KeywordType::Unrecognized;
}

void DataObject::scramble(std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ maskAt(i));
    }
}

// [SECTION] Writer

void DataObject::writeFileHeader(std::string& out, bool hashKeys) const
{
    out.assign(headerSize, '\0');
    out[0] = 1;
    out[1] = (attributeHashing || hashKeys) ? 1 : 0;
}

void DataObject::readFileHeader(const std::string& text)
{
    version = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
    attributeHashing = text.size() > 1 && text[1] == 1;
}

void DataObject::writeToString(std::string& out, bool hashKeys) const
{
    struct Open
    {
        const DataObject* element;
        std::size_t next;
        bool framed;
    };
    std::vector<Open> open;
    const DataObject* next = this;
    while (next != nullptr || !open.empty())
    {
        if (next != nullptr)
        {
            const DataObject& element = *next;
            next = nullptr;
            // An unnamed element without attributes stands only for its children.
            const bool framed = !element.name.empty() || !element.attributes.empty();
            if (framed)
            {
                appendMarker(out, KeywordType::OpenElement);
                out += element.name;
                for (const auto& [key, value] : element.attributes)
                {
                    appendMarker(out, KeywordType::ParamName);
                    out += (hashKeys && !element.attributeHashing) ? hashKey(key) : key;
                    appendMarker(out, KeywordType::ParamValue);
                    out += value;
                    appendMarker(out, KeywordType::EndParam);
                }
                appendMarker(out, KeywordType::EndElementHeader);
            }
            open.push_back({&element, 0, framed});
            continue;
        }
        Open& top = open.back();
        if (top.next < top.element->children.size())
        {
            next = top.element->children[top.next++];
            continue;
        }
        if (top.framed)
        {
            appendMarker(out, KeywordType::CloseElement);
        }
        open.pop_back();
    }
}

// [SECTION] Reader

bool DataObject::parseKeyword(const std::string& scrambled, const std::string& path, ReadFailure* failure)
{
    std::string text = scrambled;
    scramble(text);
    DataObject root;
    root.readFileHeader(text);
    bool rootNamed = false;
    const char* error = nullptr;
    // The element the read was inside when it stopped; the keyword form has no lines.
    std::string failedIn;

    if (text.size() > headerSize)
    {
        Mode mode = Mode::Keyword;
        bool elementOpen = false;
        DataObject* current = nullptr;
        std::size_t depth = 0;
        // Elements opened and not closed yet; a whole file closes every one, the root's last.
        std::size_t unclosed = 0;
        std::string keyword;
        std::string elementName;
        std::string paramName;
        std::string paramValue;

        // Elements and attributes made so far, against the cap on what one file may hold.
        std::size_t nodes = 0;
        auto countNode = [&]() {
            if (++nodes > maxReadNodes)
            {
                error = "Corrupt Data! More elements and attributes than a data file may hold!\n";
                return false;
            }
            return true;
        };

        auto createElement = [&]() {
            if (!countNode())
            {
                elementName.clear();
                return;
            }
            if (current == nullptr)
            {
                root.name = std::move(elementName);
                rootNamed = true;
                current = &root;
                depth = 0;
            }
            else if (depth + 1 > maxReadDepth)
            {
                error = "Corrupt Data! Elements nested too deeply!\n";
            }
            else
            {
                DataObject* element = new DataObject(root.attributeHashing);
                element->name = std::move(elementName);
                element->parent = current;
                current->children.push_back(element);
                current = element;
                ++depth;
            }
            elementName.clear();
        };
        auto act = [&](KeywordType type) {
            switch (type)
            {
            case KeywordType::OpenElement:
                if (elementOpen)
                {
                    error = "Corrupt Data! We've opened a new element without closing the previous one! \n";
                    return;
                }
                elementOpen = true;
                ++unclosed;
                mode = Mode::ElementName;
                return;
            case KeywordType::EndElementHeader:
                if (!elementOpen)
                {
                    error = "Corrupt Data! We have closed an element without having opened one!\n";
                    return;
                }
                elementName.clear();
                elementOpen = false;
                return;
            case KeywordType::CloseElement:
                if (current != nullptr && current->parent != nullptr)
                {
                    current = current->parent;
                    --depth;
                }
                if (unclosed > 0)
                    --unclosed;
                elementOpen = false;
                return;
            case KeywordType::ParamName:
                if (!elementOpen)
                {
                    error = "Corrupt Data! We've defined a parameter without having opened an element!\n";
                    return;
                }
                mode = Mode::ParamName;
                return;
            case KeywordType::ParamValue:
                if (!elementOpen)
                {
                    error = "Corrupt Data! We have defined a parameter value without having opened an element!\n";
                    return;
                }
                if (paramName.empty())
                {
                    error = "Corrupt Data! We have defined a parameter value for an unedefined parameter!\n";
                    return;
                }
                mode = Mode::ParamValue;
                return;
            case KeywordType::EndParam:
                if (elementOpen && current != nullptr && countNode())
                {
                    current->storeParsed(paramName, paramValue, false);
                }
                paramName.clear();
                paramValue.clear();
                return;
            case KeywordType::Unrecognized:
                error = "Corrupt Data! Unrecognized keyword!\n";
                return;
            }
        };

        const std::size_t size = text.size();
        std::size_t i = headerSize;
        while (i < size && error == nullptr)
        {
            const char c = text[i];
            switch (mode)
            {
            case Mode::Keyword:
                if (isMarker(c) && keyword.size() < 2)
                {
                    keyword += c;
                    ++i;
                }
                else
                {
                    act(getKeywordType(keyword));
                    keyword.clear();
                }
                break;
            case Mode::ElementName:
                if (isMarker(c))
                {
                    mode = Mode::Keyword;
                    createElement();
                }
                else
                {
                    std::size_t end = i;
                    while (end < size && !isMarker(text[end]))
                        ++end;
                    elementName.append(text, i, end - i);
                    i = end;
                }
                break;
            case Mode::ParamName:
            case Mode::ParamValue:
                if (isMarker(c))
                {
                    mode = Mode::Keyword;
                }
                else
                {
                    std::string& buffer = mode == Mode::ParamName ? paramName : paramValue;
                    std::size_t end = i;
                    while (end < size && !isMarker(text[end]))
                        ++end;
                    buffer.append(text, i, end - i);
                    i = end;
                }
                break;
            }
        }
        // The root's closing marker is the last thing of a whole file and stays in the buffer,
        // not acted on; anything else at the end means the file was cut short.
        if (error == nullptr &&
            (mode != Mode::Keyword || getKeywordType(keyword) != KeywordType::CloseElement || unclosed != 1))
            error = "Corrupt Data! File ended prematurely!\n";
        if (error != nullptr && current != nullptr)
            failedIn = current->name;
    }

    if (error != nullptr)
    {
        reportParseFailure(error, path, 0, failedIn, failure);
        return false;
    }
    version = root.version;
    attributeHashing = root.attributeHashing;
    adoptParsed(root, rootNamed);
    filename = path;
    return true;
}
