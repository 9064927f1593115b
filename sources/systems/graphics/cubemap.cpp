/*
 * Loads six face images into an OpenGL cube map and draws it as a sky around the camera. LoadFaces
 * reads a list of image paths, uploads each face and, if the cube does not exist yet, builds one
 * that all cubemaps share through the static vertex array and buffer. Draw relies on that cube and
 * on the texture of an earlier successful LoadFaces; the generic load hooks do no work here.
 */
#include "systems/graphics/cubemap.h"

#include "systems/core/files/datapaths.h"
#include "systems/core/math/mtx44.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/uniformlocation.h"
#include "systems/graphics/image.h"

#include <GL/glew.h>

#include <cstdio>
#include <fstream>

// Shared by all cubemaps, with 0 for not built: DeleteGeometry takes the cube from every one of
// them until the next successful LoadFaces builds it again.
unsigned int Cubemap::geometryVao = 0;
unsigned int Cubemap::geometryVbo = 0;

namespace
{
// The 12 triangles of the cube [-1, 1]^3, facing inwards: -Z, -X, +X, +Z, +Y, -Y.
constexpr float skyboxVertices[36 * 3] = {
    -1, 1,  -1, -1, -1, -1, 1,  -1, -1, 1,  -1, -1, 1,  1,  -1, -1, 1,  -1, // -Z
    -1, -1, 1,  -1, -1, -1, -1, 1,  -1, -1, 1,  -1, -1, 1,  1,  -1, -1, 1,  // -X
    1,  -1, -1, 1,  -1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  -1, 1,  -1, -1, // +X
    -1, -1, 1,  -1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  -1, 1,  -1, -1, 1,  // +Z
    -1, 1,  -1, 1,  1,  -1, 1,  1,  1,  1,  1,  1,  -1, 1,  1,  -1, 1,  -1, // +Y
    -1, -1, -1, -1, -1, 1,  1,  -1, -1, 1,  -1, -1, -1, -1, 1,  1,  -1, 1,  // -Y
};

void Print(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
}
} // namespace

void Cubemap::AfterFilePathChanged()
{
}

bool Cubemap::OnLoad()
{
    // Always false: this route loads nothing, and LoadFaces sets loaded itself.
    return false;
}

void Cubemap::OnUnload()
{
}

bool Cubemap::LoadFaces(const char* path)
{
    // A null path becomes an empty one, which fails to open and takes the error exit below.
    const std::string listPath = path ? path : "";
    std::ifstream list(listPath);
    if (!list)
    {
        Print("[ERROR]: - The file " + listPath + " could not be open!\n");
        return false;
    }
    const std::vector<std::string> faces = ReadFaceList(list);
    if (faces.size() < cubemapFaceCount)
    {
        Print("[ERROR]: - The file " + listPath + " names fewer than six faces!\n");
        return false;
    }

    if (!HasGLContext())
    {
        Print("[ERROR]: - No OpenGL context for the sky box " + listPath + "\n");
        return false;
    }
    glGenTextures(1, &texID);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texID);
    // Saved so that both the success and the failure exit can put it back; the setting is
    // context-wide and later uploads depend on it.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // RGB rows of odd widths are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto fail = [&](const std::string& line) {
        Print(line);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        glDeleteTextures(1, &texID);
        return false;
    };
    int faceSize = 0;
    for (int face = 0; face < cubemapFaceCount; ++face)
    {
        const std::string& facePath = faces[static_cast<std::size_t>(face)];
        if (!CheckDataPath(facePath, "Cubemap::LoadFaces"))
            return fail("[ERROR]: - THe image " + facePath + " could not be open!\n");
        // Forced to RGB: the upload reads 3 bytes a pixel whatever the file holds.
        const DecodedImage image = DecodeImagePath(facePath, 3);
        if (!image)
            return fail("[ERROR]: - THe image " + facePath + " could not be open!\n");
        if (face == 0)
            faceSize = image.width;
        // A cube map is complete only if its faces are square and equal in size. The first face
        // sets the size, so 512x512 followed by 256x256 fails at the second face.
        if (image.width != image.height || image.width != faceSize)
            return fail("[ERROR]: - The image " + facePath + " is not square or not the size of the first face!\n");
        // The six targets are consecutive in the order +X, -X, +Y, -Y, +Z, -Z, so the list must
        // follow it: face 3, the fourth name, becomes -Y.
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGB, image.width, image.height,
                     0, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.get());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // With level 0 alone, the default mipmapped filter would leave the map incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);

    if (!HasGeometry())
        CreateGeometry();
    loaded = true;
    return true;
}

bool Cubemap::HasGeometry()
{
    return geometryVao != 0;
}

void Cubemap::DeleteGeometry()
{
    if (geometryVbo != 0)
        glDeleteBuffers(1, &geometryVbo);
    if (geometryVao != 0)
        glDeleteVertexArrays(1, &geometryVao);
    geometryVao = 0;
    geometryVbo = 0;
}

void Cubemap::CreateGeometry()
{
    glGenVertexArrays(1, &geometryVao);
    glGenBuffers(1, &geometryVbo);
    glBindVertexArray(geometryVao);
    glBindBuffer(GL_ARRAY_BUFFER, geometryVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(skyboxVertices), skyboxVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Cubemap::Draw(Camera* camera, Shader* shader)
{
    if (!camera || !shader || !HasGLContext())
        return;
    // Fragments at exactly the cleared depth of 1.0 pass LEQUAL but would fail LESS, which is set
    // again at the end.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(geometryVao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texID);

    // Without the translation the cube stays centred on the eye, so the sky never comes nearer.
    Mtx44 rotation(camera->GetCameraMtx());
    rotation.m[3] = 0.0f;
    rotation.m[7] = 0.0f;
    rotation.m[11] = 0.0f;
    const Mtx44 pers = Mtx44(camera->GetPersProjMtx()) * rotation;
    static UniformLocation persLocation("pers");
    // The matrix is row-major, hence GL_TRUE to transpose it. The value goes to the program in
    // use, so shader must be bound before Draw.
    glUniformMatrix4fv(persLocation.In(*shader), 1, GL_TRUE, pers.m);

    glDrawArrays(GL_TRIANGLES, 0, 36);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
}
