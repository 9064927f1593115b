#include "systems/core/files/filehelpers.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "systems/graphics/modeltextures.h"
#include "systems/graphics/qxformat.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
void Print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// The whole file, or false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad())
        return false;
    bytes = std::move(content).str();
    return true;
}

Vec4D FaceNormal(const Mesh& mesh, const Meshfaces& face)
{
    const Vec3D& p0 = mesh.m_vertices[face.mInd[0]].position;
    const Vec3D& p1 = mesh.m_vertices[face.mInd[1]].position;
    const Vec3D& p2 = mesh.m_vertices[face.mInd[2]].position;
    Vec3D normal;
    vec3Normalize(normal, vec3CrossProduct(p1 - p0, p2 - p0));
    return Vec4D(normal, 0.0f);
}
} // namespace

bool Model::LoadModelData(const std::string& path)
{
    if (m_ModelLoaded)
        return false;
    // The meshes' buffers and the thumbnail are made on the window's context; without one the
    // first of them would call GL through a null entry point.
    if (!HasGLContext())
    {
        Print("[ERROR]: No OpenGL context for the model " + path + "\n");
        return false;
    }
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
    {
        Print(path + " cannot be open\n");
        return false;
    }
    QXModelData data;
    const QXParseResult result = ParseQX(bytes, data);
    if (result == QXParseResult::InvalidType)
    {
        Print(path + " is invalid file type\n");
        return false;
    }
    if (result == QXParseResult::Damaged)
    {
        Print(path + " is damaged\n");
        return false;
    }
    const std::size_t slash = path.find_last_of('/');
    m_dir = slash == std::string::npos ? path : path.substr(0, slash);
    m_name = path;
    TakeParsedData(data);
    FinishLoad(data);
    m_ModelLoaded = true;
    m_gotLight = true;
    if (m_metaId == 0)
        m_metaId = LoadModelThumbnail(*this, path);
    return true;
}

void Model::FinishLoad(const QXModelData& data)
{
    // Mesh ids count from 0 in every file, in reading order (a node's meshes before its children).
    meshIdCounter = 0;
    for (std::size_t index = 0; index < m_tmpMeshHolder.size(); ++index)
    {
        Mesh& mesh = *m_tmpMeshHolder[index];
        for (const QXMaterialRecord& record : data.materials[index])
        {
            Texture* texture = FindModelTexture(m_dir, record.fileName);
            if (!texture)
            {
                Print("[ERROR]: TexPtr is nullptr, unable to load textures for the model\n");
                continue;
            }
            Materials material;
            material.image = texture;
            material.type = record.type;
            material.shininess = record.shininess;
            mesh.m_textures.push_back(material);
        }
        // The normals stored in the file are not used.
        for (Meshfaces& face : mesh.m_faceMesh)
            face.mNormal = FaceNormal(mesh, face);
        mesh.mID = meshIdCounter++;
        mesh.AdhocInit();
    }
    meshIdCounter = 0;
}

bool Model::OnLoad()
{
    if (!LoadModelData(GetFilePath()))
        return false;
    RegisterLoadedModel(*this);
    return true;
}

void Model::ReloadModel(const char* name)
{
    ClearModelData();
    m_ModelLoaded = false;
    // A new read starts from empty bounds and node count, not from the old file's.
    ResetBounds();
    LoadModelData(m_dir + "/" + (name ? name : "") + ".qx");
}
