#pragma once

#include "systems/core/reflection/typecallbacks.h"
#include "systems/core/reflection/typename.h"

#include <string>

class DataObject;

VESPER_CLASS_NAME(DataObject);

// An element tree crosses the reflection as its XML text, so the invokers of onSerialize and
// onUnserialize receive a tree of their own, built from the text by the tree's own reader.
template<>
struct ClassValueText<DataObject>
{
    static constexpr bool defined = true;
    static std::string ToString(const DataObject& value);
    // The empty text leaves the tree as it is; a text that is not a tree in the XML form is refused
    // with std::invalid_argument.
    static void FromString(DataObject& value, const std::string& text);
};
