#pragma once

#include "systems/graphics/cubemapfacelist.h"
#include "vesperengines/asset.h"

class Camera;
class Shader;

// A sky box: six square face images in one OpenGL cube-map texture, drawn around the camera.
// Loaded only through LoadFaces; the renderer keeps cube maps by value and by name.
class Cubemap : public Asset
{
public:
    void AfterFilePathChanged() override;
    // Does nothing: a face list is loaded through LoadFaces.
    bool OnLoad() override;
    void OnUnload() override;

    // Loads the face list at path into a new cube-map texture; false (printed) when the list or a
    // face cannot be read, names fewer than six faces, or a face is not square or not the size
    // of the first.
    bool LoadFaces(const char* path);
    // Draws the sky box around camera with shader, which the caller has made current: only the
    // camera's rotation and projection reach "pers", so the sky never moves with the camera.
    void Draw(Camera* camera, Shader* shader);

    // The sky-box cube shared by every cube map, made by the first good load.
    static bool HasGeometry();
    static void DeleteGeometry();
    static unsigned int GeometryVertexArray() { return geometryVao; }

    // Set when a face list has been loaded.
    bool loaded = false;
    // OpenGL name of the cube-map texture.
    unsigned int texID = 0;

private:
    static void CreateGeometry();

    static unsigned int geometryVao;
    static unsigned int geometryVbo;

    // Spelled for the renderer's registry of cube maps, which is reflected.
    VESPER_TYPE_NAME_IN_CLASS(Cubemap, "class Cubemap");
};
