// libFuzzer target for the sky-box face list: any text yields at most six non-empty tokens
// without whitespace.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "systems/graphics/cubemapfacelist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> faces = ReadFaceList(in);
    if (faces.size() > cubemapFaceCount)
        std::abort();
    for (const std::string& face : faces)
        if (face.empty() || face.find_first_of(" \t\n\r\f\v") != std::string::npos)
            std::abort();
    return 0;
}
