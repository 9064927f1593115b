#pragma once

#include "systems/core/reflection/typedata.h"

#include <cstddef>
#include <string>

// How the text of one element lies inside a container's text. The written form joins element
// texts with ", " and no quoting, so an element whose own text holds commas (a Vec3D, a Color)
// spans several comma-separated tokens, and a character or a class's byte image may itself be a
// comma or a blank.
struct ElementTextShape
{
    // The element's text is a run of width characters rather than width comma-separated tokens.
    bool characters = false;
    std::size_t width = 1;
};

ElementTextShape ShapeOfElementText(const TypeData& element);

// Reads the element texts of a container's text one after another.
class ElementTextReader
{
public:
    ElementTextReader(const std::string& text, const TypeData& element);

    bool AtEnd() const { return position >= text.size(); }
    // The next element's text: its tokens trimmed and joined by ", " ("" when all are blank), or
    // its run of characters. The separator after it is passed over.
    std::string Next();

private:
    const std::string& text;
    ElementTextShape shape;
    std::size_t position = 0;
};
