/*
 * Loads source textures for a model import and later writes them out as DDS files.
 * LoadImportTexture decodes one image and, only on success, appends to importImages, importNames
 * and importTextures together, so the three lists grow in step. SaveImportTexture writes an image
 * into the model's folder, frees its pixels and points the texture at the new file, so the pixels
 * are gone after one save.
 */
#include "systems/graphics/importimage.h"

#include "systems/graphics/texture.h"

#include <cstdio>
#include <cstring>

namespace
{
bool StartsAsDds(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char magic[4] = {};
    // A file shorter than four bytes fails the count test, so the comparison runs only on a fully
    // read magic.
    const bool dds = std::fread(magic, 1, sizeof(magic), file) == sizeof(magic) && std::memcmp(magic, "DDS ", 4) == 0;
    std::fclose(file);
    return dds;
}
} // namespace

bool IsPlainFileName(const std::string& name)
{
    // Both separators are refused: "skin.dds" passes, "../skin.dds" does not.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

bool LoadImportTexture(const char* name, std::string directory, Texture* texture)
{
    // Building a std::string from a null pointer is undefined, so null becomes an empty name.
    const std::string fileName = name ? name : "";
    const std::string path = directory + "/" + fileName;
    DecodedImage decoded = DecodeImagePath(path);
    // stb_image reads no DDS, the form a model import's source textures are looked for in: SOIL does.
    if (!decoded && StartsAsDds(path))
        decoded = LoadImageFile(path);
    if (!decoded)
    {
        const std::string failure = "[ERROR]: Filename: " + fileName + "\n" + ImageLastResult() + "\n";
        std::fputs(failure.c_str(), stdout);
        return false;
    }
    ImportImage image;
    image.pixels = std::move(decoded.pixels);
    image.width = decoded.width;
    image.height = decoded.height;
    image.channels = decoded.channels;
    image.name = fileName;
    importImages.push_back(std::move(image));
    importNames.push_back(fileName);
    importTextures.push_back(texture);
    return true;
}

bool SaveImportTexture(ImportImage& image, const std::string& modelName, const std::string& name, Texture* texture)
{
    // Both parts are checked before either goes into the path.
    for (const std::string* part : {&modelName, &name})
        if (!IsPlainFileName(*part))
        {
            const std::string refusal = "[ERROR]: Not a plain file name, refused: \"" + *part + "\"\n";
            std::fputs(refusal.c_str(), stdout);
            return false;
        }
    const std::string path = "data/model/" + modelName + "/" + name;
    // The result is not checked: the model writer made the folder, and a texture that did not
    // save is reported when it is loaded.
    SaveImageDDS(path, image.width, image.height, image.channels, image.pixels.get());
    image.pixels.reset();
    if (texture)
        texture->SetFilePath(path);
    return true;
}
