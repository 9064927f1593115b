#pragma once

#include "systems/graphics/image.h"

#include <string>
#include <vector>

class Texture;

// One texture file read during a model import (or by GraphicEngine::AddTextureFromFile), held
// until it is saved as a DDS file next to the imported model.
struct ImportImage
{
    ImagePixels pixels;
    int width = 0;
    int height = 0;
    int channels = 0;
    std::string name;
};

// The import's program-wide lists, in the order the images were read; the three run in parallel.
extern std::vector<ImportImage> importImages;
extern std::vector<std::string> importNames;
extern std::vector<Texture*> importTextures;

// True when name is one plain path segment: not empty, not "." or "..", without "/" or "\".
// Names of a model and of its texture files pass this before they become part of a path.
bool IsPlainFileName(const std::string& name);

// Reads directory + "/" + name (stb_image's formats, DDS through SOIL) and appends its record,
// name and texture to the three lists; false (printed) when the image cannot be read, and nothing
// is appended.
bool LoadImportTexture(const char* name, std::string directory, Texture* texture);

// Writes the record's pixels as the DDS file "data/model/" + modelName + "/" + name, releases
// them and points texture (when given) at that file. A name that is not a plain file name is
// refused (printed): nothing is written and the texture keeps its path. False when refused.
bool SaveImportTexture(ImportImage& image, const std::string& modelName, const std::string& name, Texture* texture);
