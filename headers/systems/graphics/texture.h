#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/asset.h"

#include <string>

// A two-dimensional image with mipmaps, used by materials, sprites, widgets and particles.
class Texture : public Asset
{
public:
    // Points the texture at path (below "data/") without loading it.
    void SetFilePath(const std::string& path) { SetFullFilePath(path); }

    void AfterFilePathChanged() override;
    // Reads the image at the file path into a new OpenGL texture; false when it cannot be read.
    bool OnLoad() override;
    // The OpenGL texture stays alive: materials may still bind it.
    void OnUnload() override;

    // OpenGL name of the 2D texture; 0 while not loaded.
    unsigned int id = 0;
    int width = 0;
    int height = 0;
    // Channels per pixel as stored in the file.
    int channels = 0;

    VESPER_ALLOCATION_FAMILY(Texture, "class Texture");
};

// How many textures have been read in so far: a GL name freed elsewhere may be handed to the next
// texture read, so what is kept of a texture's picture goes with this count.
unsigned int TexturesLoaded();
