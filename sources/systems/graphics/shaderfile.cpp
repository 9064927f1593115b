/*
 * Cuts text at each '~' and drops the mark: "a~b" gives two sections, "a~" gives "a" and an empty
 * one.
 */
#include "systems/graphics/shaderfile.h"

std::vector<std::string> SplitShaderFile(const std::string& text)
{
    std::vector<std::string> sections;
    std::size_t start = 0;
    for (std::size_t cut = text.find('~'); cut != std::string::npos; cut = text.find('~', start))
    {
        sections.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    sections.push_back(text.substr(start));
    return sections;
}
