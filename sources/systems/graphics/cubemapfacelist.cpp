/*
 * Reads at most cubemapFaceCount whitespace-separated names, so a path cannot contain a space.
 */
#include "systems/graphics/cubemapfacelist.h"

std::vector<std::string> ReadFaceList(std::istream& in)
{
    std::vector<std::string> faces;
    std::string token;
    while (faces.size() < cubemapFaceCount && in >> token)
        faces.push_back(token);
    return faces;
}
