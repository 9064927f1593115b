// The custom shader file reader: any text is cut into sections that put back together, with the
// '~' between them, give the text again, and no section holds a '~'.

#include "systems/graphics/shaderfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> sections = SplitShaderFile(text);
    std::string joined;
    for (std::size_t i = 0; i < sections.size(); ++i)
    {
        if (sections[i].find('~') != std::string::npos)
            std::abort();
        if (i > 0)
            joined += '~';
        joined += sections[i];
    }
    if (joined != text || sections.empty())
        std::abort();
    return 0;
}
