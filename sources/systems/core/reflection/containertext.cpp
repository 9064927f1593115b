#include "systems/core/reflection/containertext.h"

#include "systems/core/reflection/arraydata.h"

#include <typeinfo>
#include <vector>

namespace
{
bool IsCharacter(const TypeData& element)
{
    return element.typeInfo && (*element.typeInfo == typeid(char) || *element.typeInfo == typeid(signed char) ||
                                *element.typeInfo == typeid(unsigned char));
}

// The number of ", "-joined parts in the text of a value as create makes it.
std::size_t TokensOfBasicText(const TypeData& element)
{
    if (!element.create || !element.destroy || !element.toString)
        return 1;
    void* value = element.create();
    std::string text;
    try
    {
        text = element.toString(value, element);
    }
    catch (...)
    {
        element.destroy(value);
        throw;
    }
    element.destroy(value);
    std::size_t tokens = 1;
    for (std::size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + 1))
        ++tokens;
    return tokens;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string Trimmed(const std::string& text, std::size_t begin, std::size_t end)
{
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}
} // namespace

ElementTextShape ShapeOfElementText(const TypeData& element)
{
    switch (element.kind)
    {
    case Class:
        return {true, static_cast<std::size_t>(element.size)};
    case Basic:
        if (IsCharacter(element))
            return {true, 1};
        return {false, TokensOfBasicText(element)};
    case FixedArray:
    {
        const auto& array = static_cast<const ArrayData&>(element);
        const ElementTextShape inner = array.elementType ? ShapeOfElementText(*array.elementType) : ElementTextShape{};
        // The count of a built-in array does not look at the array.
        const std::size_t count = array.count ? array.count(nullptr) : 0;
        if (count == 0)
            return {false, 1};
        if (!inner.characters)
            return {false, count * inner.width};
        return {true, count * inner.width + (count - 1) * 2};
    }
    default:
        return {false, 1};
    }
}

ElementTextReader::ElementTextReader(const std::string& text, const TypeData& element)
    : text(text), shape(ShapeOfElementText(element))
{
}

std::string ElementTextReader::Next()
{
    if (shape.characters)
    {
        const std::string piece = text.substr(position, shape.width);
        position += piece.size();
        // A text written without separators ("hello" for a char array) is read all the same.
        if (position < text.size() && text[position] == ',')
        {
            ++position;
            if (position < text.size() && text[position] == ' ')
                ++position;
        }
        return piece;
    }

    std::vector<std::string> tokens;
    bool anyText = false;
    for (std::size_t k = 0; k < shape.width && !AtEnd(); ++k)
    {
        const std::size_t comma = text.find(',', position);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        tokens.push_back(Trimmed(text, position, end));
        anyText = anyText || !tokens.back().empty();
        position = comma == std::string::npos ? text.size() : comma + 1;
    }
    if (!anyText)
        return "";
    std::string piece;
    for (std::size_t k = 0; k < tokens.size(); ++k)
        piece += (k ? ", " : "") + tokens[k];
    return piece;
}
