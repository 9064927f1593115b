#pragma once

#include <string>
#include <vector>

// The stage sources of a shader file's text: the characters up to each '~' form one section,
// and the text after the last '~' is the last one. Two sections are vertex and fragment, three
// vertex, geometry and fragment.
std::vector<std::string> SplitShaderFile(const std::string& text);
