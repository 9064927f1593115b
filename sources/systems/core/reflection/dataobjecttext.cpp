#include "systems/core/reflection/dataobjecttext.h"

#include "systems/core/serialization/dataobject.h"

#include <stdexcept>

std::string ClassValueText<DataObject>::ToString(const DataObject& value)
{
    std::string text;
    value.writeToXmlString(text);
    return text;
}

void ClassValueText<DataObject>::FromString(DataObject& value, const std::string& text)
{
    if (text.empty())
        return;
    // Only the XML form that ToString writes: the keyword reader would take almost any text.
    if (text[0] != '<' || !value.readFromString(text, ""))
        throw std::invalid_argument("The text of class DataObject is not an element tree in its XML form");
}
