#include "systems/graphics/graphicengine.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/fbxqxserializer.h"
#include "systems/graphics/importimage.h"
#include "systems/graphics/model.h"
#include "systems/graphics/modelimport.h"
#include "systems/graphics/texture.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
void Print(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

// The models LoadModel made: RemoveModel and Unload keep them allocated, the tear-down frees them.
std::vector<Model*> madeModels;

// A primitive is remembered once it loaded; until then every call tries again.
struct Primitive
{
    const char* path;
    bool loaded;
};
Primitive cube{"data/primitives/Cube.qx", false};
Primitive sphere{"data/primitives/Sphere.qx", false};
Primitive plane{"data/primitives/Plane.qx", false};

Model* LoadPrimitive(GraphicEngine& renderer, Primitive& primitive)
{
    if (!primitive.loaded)
        primitive.loaded = renderer.LoadModel(primitive.path) != nullptr;
    return renderer.GetModel(primitive.path);
}

// The text up to the last ".", or all of it without one.
std::string Stem(const std::string& name)
{
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The stored name of an imported texture file: its stem with ".dds" when the file name is new;
// otherwise the stem, "_", the count of registered names made from it, and its own extension.
std::string CustomTextureName(const std::map<std::string, Texture*>& registered, const std::string& fileName)
{
    if (registered.count(fileName) == 0)
        return Stem(fileName) + ".dds";
    const std::string stem = Stem(fileName);
    int count = 0;
    for (const auto& entry : registered)
    {
        const std::string& name = entry.first;
        if (name.size() < fileName.size())
            continue;
        const std::size_t underscore = name.find_last_of('_');
        const std::string base = underscore == std::string::npos ? name : name.substr(0, underscore);
        if (base == fileName || base == stem)
            ++count;
    }
    const std::size_t dot = fileName.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    return stem + "_" + std::to_string(count) + extension;
}
} // namespace

// [SECTION] Models

Model* GraphicEngine::LoadModel(const char* path)
{
    const std::string name = path ? path : "";
    if (Model* registered = GetModel(name.c_str()))
    {
        Print("Error: Model name Existed\n");
        return registered;
    }
    auto* model = new Model();
    // A model that was not read is not registered, so the next load of the name tries again.
    if (!model->LoadModelData(name))
    {
        delete model;
        return nullptr;
    }
    // Its asset path names it where it is saved (a mesh renderer writes its model's path).
    model->SetAssetPath(name);
    madeModels.push_back(model);
    m_ModelMap[name] = model;
    return model;
}

void GraphicEngine::RemoveModel(const char* path)
{
    const auto found = m_ModelMap.find(path ? path : "");
    if (found == m_ModelMap.end())
        return;
    if (found->second)
        found->second->ClearModelData();
    m_ModelMap.erase(found);
}

Model* GraphicEngine::GetCube()
{
    return LoadPrimitive(*this, cube);
}

Model* GraphicEngine::GetSphere()
{
    return LoadPrimitive(*this, sphere);
}

Model* GraphicEngine::GetPlane()
{
    return LoadPrimitive(*this, plane);
}

void GraphicEngine::LoadFBXModel(const char* name, const char* source, const char* folder)
{
    // The import prints its own failures; the editor's entry has no result to give.
    ImportModel(name ? name : "", source ? source : "", folder ? folder : "");
}

void GraphicEngine::_ValidateModel(const char* left, const char* right)
{
    const Model* leftModel = GetModel(left);
    if (!leftModel)
    {
        Print("[ERROR]: Validate fail: lmodel not found\n");
        return;
    }
    const Model* rightModel = GetModel(right);
    if (!rightModel)
    {
        Print("[ERROR]: Validate fail: rmodel not found\n");
        return;
    }
    FBXQXSerializer::Validate(*leftModel, *rightModel);
}

void GraphicEngine::ReleaseMadeModels()
{
    for (Model* model : madeModels)
        delete model;
    madeModels.clear();
    for (Primitive* primitive : {&cube, &sphere, &plane})
        primitive->loaded = false;
}


Model* GraphicEngine::GetModel(const char* path)
{
    auto found = m_ModelMap.find(path ? path : "");
    return found == m_ModelMap.end() ? nullptr : found->second;
}

Texture* GraphicEngine::GetTexture(const char* name)
{
    auto found = m_globalTLoaded.find(name ? name : "");
    return found == m_globalTLoaded.end() ? nullptr : found->second;
}

bool GraphicEngine::CheckTexture(const char* name)
{
    return m_globalTLoaded.count(name ? name : "") != 0;
}

// [SECTION] Textures

void GraphicEngine::AddTexture(Texture* texture)
{
    if (texture)
        m_globalTLoaded.emplace(texture->GetFilePath(), texture);
}

Texture* GraphicEngine::AddTextureFromFile(const char* path)
{
    const std::string source = path ? path : "";
    const std::size_t slash = source.find_last_of('/');
    const std::string fileName = slash == std::string::npos ? source : source.substr(slash + 1);
    // The reader joins folder and name with a "/" of its own.
    const std::string folder = slash == std::string::npos ? std::string(".") : source.substr(0, slash);
    if (!LoadImportTexture(fileName.c_str(), folder, nullptr))
        return nullptr;

    const std::string name = CustomTextureName(m_globalTLoaded, fileName);
    const std::string stored = AssetEngine::customTextureFolder + name;
    if (!importNames.empty())
    {
        // The record just read: one left behind by an earlier import must not be saved in its place.
        ImportImage& image = importImages.back();
        SaveImageDDS(stored, image.width, image.height, image.channels, image.pixels.get());
        image.pixels.reset();
        importImages.clear();
        importNames.clear();
        importTextures.clear();
    }
    Texture* texture = AssetEngine::Load<Texture>(stored);
    if (!texture)
        Print("[ERROR]: Texture cannnot be loaded after serializing, tex is nullptr\n");
    return texture;
}
