/*
 * Renders small off-screen views of models and object trees, keeps each level's baked light-map
 * textures, finds the object under a pixel, and decides which renderers and lights matter to a
 * frame. Every preview follows one path: measure a box, write a fixed camera framing it into the
 * engine's uniform buffer, draw with the unlit shader into a square target, then save the pixels
 * as an image or hand back the texture. Light maps are loaded a whole level at a time into
 * m_LightMaps, and later requests are lookups until DestroyAllLightMap empties it. The functions
 * that draw or read pixels return early without GL objects and a context, so tools can run the
 * same engine code headless.
 */
#include "systems/graphics/graphicengine.h"

#include "systems/core/math/mtx33.h"
#include "systems/graphics/clipvolume.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/image.h"
#include "systems/graphics/light.h"
#include "systems/graphics/lightmapfile.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/spotlight.h"
#include "systems/physics/overlaptests.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Side in pixels of the thumbnails that are read back and saved to disk; SaveSnapshot sizes its
// buffers from it, so the target must have been made with the same value.
constexpr int snapshotSize = 128;
// Side in pixels of the live preview, which stays on the GPU as a texture.
constexpr int previewSize = 1024;

// Process-wide, made on first use; the renderer's shut-down releases them with its context.
ColorBuffer modelSnapshotBuffer;
ColorBuffer archetypeSnapshotBuffer;
ColorBuffer previewBuffer;

void WriteLine(const std::string& text)
{
    // Writes by length, so a percent sign in a path or level name is plain text. No newline is
    // added; callers put their own at the end.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// A square buffer of one colour texture and a depth texture of the same size.
void MakeSquareTarget(ColorBuffer& buffer, int size)
{
    // A buffer that already has a framebuffer is kept as it is, so the size counts on the first
    // call alone. Use each buffer with one size.
    if (buffer.fbo)
        return;
    buffer.initSizedColorBuffer(static_cast<float>(size), static_cast<float>(size));
    glGenTextures(1, &buffer.depthTexture);
    glBindTexture(GL_TEXTURE_2D, buffer.depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The depth texture is attached by hand here, as the preview passes enable the depth test and
    // need depth storage of the same size as the colour texture.
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, buffer.depthTexture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        WriteLine("[ERROR]: Color buffer error, status: " + std::to_string(status) + " in the preview buffer\n");
    // Leaves the default framebuffer bound, so a caller must make the target before BeginPreview
    // binds it, not after.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The fixed view of every preview: turned 45 degrees about Y after -30 degrees about X, with a
// square 60-degree perspective from 5 to 100005.
struct SnapshotCamera
{
    // Camera to world, row-major: its first three columns are the camera's axes in world space.
    Mtx44 rotation;
    // Unit vector from the framed point towards the eye, roughly (0.61, 0.50, 0.61), so previews
    // look down from above.
    Vec3D back;
    Mtx44 projection;
};

const SnapshotCamera& GetSnapshotCamera()
{
    // Built on the first call and shared afterwards; nothing in it depends on the object being
    // framed.
    static const SnapshotCamera camera = [] {
        SnapshotCamera made;
        // Half angles in radians, as a quaternion needs them: -15 degrees for the -30 degree tilt
        // and 22.5 for the 45 degree turn. The four products below are the Y quaternion times the
        // X quaternion, which tilts first and turns second.
        const float hx = -0.2617994f, hy = 0.3926991f;
        const float w = std::cos(hx) * std::cos(hy), x = std::sin(hx) * std::cos(hy);
        const float y = std::cos(hx) * std::sin(hy), z = -std::sin(hx) * std::sin(hy);
        made.rotation = Mtx44(1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y), 0.0f, //
                              2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x), 0.0f, //
                              2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y), 0.0f, //
                              0.0f, 0.0f, 0.0f, 1.0f);
        // The third column is the camera's +Z axis. The view looks along -Z, so moving the eye
        // along this vector backs it away from the subject.
        made.back = Vec3D(made.rotation.m[2], made.rotation.m[6], made.rotation.m[10]);
        const float focal = 1.0f / std::tan(30.0f * 3.1415927f / 180.0f);
        // The depth terms follow from the near and far planes: -(100005 + 5) / 100000 = -1.0001
        // and -2 * 5 * 100005 / 100000 = -10.0005.
        made.projection = Mtx44(focal, 0.0f, 0.0f, 0.0f, 0.0f, focal, 0.0f, 0.0f, 0.0f, 0.0f, -1.0001f, -10.0005f,
                                0.0f, 0.0f, -1.0f, 0.0f);
        return made;
    }();
    return camera;
}

// Frames the box with the snapshot camera and writes its view into the camera uniform buffer.
void PlaceSnapshotCamera(unsigned ubo, Vec3D min, Vec3D max)
{
    // A tree without vertices is framed around its origin, so no matrix turns into NaN.
    if (min.x > max.x || min.y > max.y || min.z > max.z)
        min = max = Vec3D(0.0f, 0.0f, 0.0f);
    const SnapshotCamera& camera = GetSnapshotCamera();
    const Vec3D centre = (min + max) / 2.0f;
    // The margin that keeps the box in frame at any angle. With a diagonal of 10 the radius is 6.5
    // and the eye stands 6.5 * 1.732 = 11.26 away, while a sphere of radius 5 around the box needs
    // 5 / sin(30) = 10 to fit a 60-degree view.
    const float radius = 0.65f * vec3Length(max - min);
    // Must match the focal length in GetSnapshotCamera, or the distance no longer fits the
    // projection.
    const float focal = 1.0f / std::tan(30.0f * 3.1415927f / 180.0f);
    const Vec3D eye = centre + camera.back * (radius * focal);
    Mtx44 view = camera.rotation;
    // The inverse of a pure rotation is its transpose. Applied after moving the eye to the origin,
    // it gives the world-to-camera matrix.
    view.Transpose();
    Mtx44 translation;
    translation.m[3] = -eye.x;
    translation.m[7] = -eye.y;
    translation.m[11] = -eye.z;
    Mtx44 viewProjection = camera.projection * (view * translation);
    // Mtx44 is row-major, while the buffer takes the matrix column by column.
    viewProjection.Transpose();
    glBindBuffer(GL_UNIFORM_BUFFER, ubo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, 64, viewProjection.m);
    // The eye position follows directly after the 64 bytes of the matrix. Both offsets have to
    // agree with the uniform block in the shaders.
    glBufferSubData(GL_UNIFORM_BUFFER, 64, 12, eye.v);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

// Binds the target cleared to the grey of the thumbnails, with the state every preview draws in.
void BeginPreview(const ColorBuffer& buffer, int size, bool setGrey)
{
    // Bound before the clear, which would otherwise wipe whichever framebuffer was current.
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
    if (setGrey)
        glClearColor(0.175f, 0.175f, 0.175f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glViewport(0, 0, size, size);
}

// Returns to the default framebuffer and clears its colour with the clear colour still in force.
// Face culling, the viewport and disabled blending stay as BeginPreview set them, so later passes
// must set their own.
void EndPreview()
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Reads the snapshot back, bottom row first as GL gives it, and saves it top row first.
void SaveSnapshot(const ColorBuffer& buffer, const std::string& metaPath)
{
    std::vector<unsigned char> read(static_cast<std::size_t>(snapshotSize) * snapshotSize * 3);
    // EndPreview has unbound the target by now, so it is bound again for reading.
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Rows are packed without padding to match the size of the vector; the previous alignment is
    // put back afterwards because it is global GL state.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, snapshotSize, snapshotSize, GL_RGB, GL_UNSIGNED_BYTE, read.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // 128 * 3 = 384 bytes. The loop below fills image row 0 from read row 127, and row 127 from
    // read row 0.
    const std::size_t row = static_cast<std::size_t>(snapshotSize) * 3;
    std::vector<unsigned char> image(read.size());
    for (int y = 0; y < snapshotSize; ++y)
        std::copy_n(read.data() + row * static_cast<std::size_t>(snapshotSize - 1 - y), row,
                    image.data() + row * static_cast<std::size_t>(y));
    SaveImageDDS(metaPath, snapshotSize, snapshotSize, 3, image.data());
}

// The light-map texture: RGB16F, linear, repeating, mipmapped.
unsigned MakeLightMapTexture(const float* rgb, int width, int height)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // The floats are tightly packed, so no row padding may be assumed; the earlier alignment is
    // restored after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, width, height, 0, GL_RGB, GL_FLOAT, rgb);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// The whole list file, or false when it does not open; a file longer than any list is not read.
bool ReadListFile(const std::string& path, std::vector<unsigned char>& bytes, bool& tooLong)
{
    // Three results reach the caller: false when the file does not open, true with tooLong set and
    // bytes untouched, or true with the contents. A short read also returns true but leaves bytes
    // empty, so the parser gets nothing instead of half a list.
    tooLong = false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // The size of a list with 65536 records. Checking against it first stops a wrong or huge file
    // from causing an allocation of its full length.
    constexpr long largest = static_cast<long>(lightMapCountSize + lightMapRecordSize * 65536);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (size < 0 || size > largest)
        tooLong = true;
    else
    {
        bytes.resize(static_cast<std::size_t>(size));
        if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
            bytes.clear();
    }
    std::fclose(file);
    return true;
}

// The world matrix of the object's Transform, recomputed; identity without one.
Mtx44 WorldMatrix(GameObject* object)
{
    // A null object is accepted and yields identity as well, so its vertices stay in model space.
    Transform* transform = object ? object->GetTransform() : nullptr;
    return transform ? transform->getTransformMatrix() : Mtx44();
}
} // namespace

// Deleting GL names needs their context current, so this has to run before the context is
// destroyed.
void ReleaseServiceResources()
{
    modelSnapshotBuffer.Release();
    archetypeSnapshotBuffer.Release();
    previewBuffer.Release();
    ReleaseBakeResources();
}

// [SECTION] Previews

void GraphicEngine::TakeModelSnapshot(Model& model)
{
    // Tools and tests that read models without a renderer on a context get no thumbnail.
    if (!HasGLObjects() || !HasGLContext() || model.GetName().empty())
        return;
    MakeSquareTarget(modelSnapshotBuffer, snapshotSize);
    // The stored vertex bounds are in model space, which is right here because the model is drawn
    // with an identity matrix.
    PlaceSnapshotCamera(m_ubo, model.GetVertMin(), model.GetVertMax());
    _UseShader(SDR_MODEL_NOLIGHT);
    BeginPreview(modelSnapshotBuffer, snapshotSize, true);
    model.RenderAsAssets(m_shaderMap[SDR_MODEL_NOLIGHT], Mtx44(), false);
    EndPreview();
    SaveSnapshot(modelSnapshotBuffer, Archetype::PreviewPath(model.GetName()));
}

void GraphicEngine::TakeArchtypeSnapshot(Archetype& archetype)
{
    GameObject* root = archetype.GetPrefab();
    if (!HasGLObjects() || !HasGLContext() || root == nullptr)
        return;
    // Brings the root's matrix up to date before the tree is measured and drawn.
    if (Transform* transform = root->GetTransform())
        transform->ComputeMatrix();
    // The box starts inside out, so the first vertex replaces both ends. If the tree has no
    // vertices it stays inverted, which PlaceSnapshotCamera recognises.
    Vec3D min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max());
    Vec3D max(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
              std::numeric_limits<float>::lowest());
    findMinMaxOfArchetype(min, max, root);
    PlaceSnapshotCamera(m_ubo, min, max);
    _UseShader(SDR_MODEL_NOLIGHT);
    MakeSquareTarget(archetypeSnapshotBuffer, snapshotSize);
    // The clear colour in force: the model snapshot's grey once one has run.
    BeginPreview(archetypeSnapshotBuffer, snapshotSize, false);
    RenderArchetypeHelper(root, false);
    EndPreview();
    SaveSnapshot(archetypeSnapshotBuffer, Archetype::PreviewPath(archetype.GetFilePath()));
}

// Returns the colour texture of the shared preview buffer, or 0 when nothing could be drawn. The
// texture is not the caller's to delete, and the next call draws over it, so two objects cannot be
// shown from it at once.
unsigned GraphicEngine::RenderObject(GameObject* object)
{
    if (object == nullptr || !HasGLObjects() || !HasGLContext())
        return 0;
    MakeSquareTarget(previewBuffer, previewSize);
    if (Transform* transform = object->GetTransform())
        transform->ComputeMatrix();
    Vec3D min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max());
    Vec3D max(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
              std::numeric_limits<float>::lowest());
    findMinMaxOfArchetype(min, max, object);
    PlaceSnapshotCamera(m_ubo, min, max);
    _UseShader(SDR_MODEL_NOLIGHT);
    MeshRenderer* renderer = object->GetMeshRenderer();
    if (renderer)
    {
        // The pose of the renderer's own animation, not its blend controller's.
        renderer->MeshRendererUpdate(true);
        renderer->UpdateAnimationData(m_shaderMap[SDR_MODEL_NOLIGHT]);
    }
    BeginPreview(previewBuffer, previewSize, false);
    RenderArchetypeHelper(object, true);
    EndPreview();
    // Pairs with MeshRendererUpdate(true) above and has to wait until the draw is done with the
    // pose.
    if (renderer)
        renderer->MeshRendererPostUpdate(true);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return previewBuffer.colorTextures.empty() ? 0 : previewBuffer.colorTextures[0];
}

// Grows min and max in place over the object and its descendants; the caller supplies the starting
// values. Null objects and nodes without a model add nothing, though their children are still
// visited.
void GraphicEngine::findMinMaxOfArchetype(Vec3D& min, Vec3D& max, GameObject* object)
{
    if (object == nullptr)
        return;
    MeshRenderer* renderer = object->GetMeshRenderer();
    Model* model = renderer ? renderer->GetModel() : nullptr;
    if (model != nullptr)
    {
        const Mtx44 world = WorldMatrix(object);
        for (const Mesh* mesh : model->GetMeshes())
            for (const Vertex& vertex : mesh->m_vertices)
            {
                // Transforms every vertex instead of the corners of the model's box, since a
                // rotated box would enclose more space than the mesh and make the subject smaller
                // in the picture. The positions are the stored ones, before any animation.
                const Vec3D p = world * vertex.position;
                for (int a = 0; a < 3; ++a)
                {
                    min.v[a] = std::min(min.v[a], p.v[a]);
                    max.v[a] = std::max(max.v[a], p.v[a]);
                }
            }
    }
    for (GameObject* child : object->GetChildrens())
        findMinMaxOfArchetype(min, max, child);
}

// Draws the object, then its children, each with its own world matrix. It relies on the caller to
// have the unlit shader in use, the camera written and the target bound.
void GraphicEngine::RenderArchetypeHelper(GameObject* object, bool animated)
{
    if (object == nullptr)
        return;
    MeshRenderer* renderer = object->GetMeshRenderer();
    // Skinning a model without bones would fold every vertex onto the origin: only animated
    // models take the pose.
    if (Model* model = renderer ? renderer->GetModel() : nullptr)
        model->RenderAsAssets(m_shaderMap[SDR_MODEL_NOLIGHT], WorldMatrix(object), animated && model->GetGotAnim());
    for (GameObject* child : object->GetChildrens())
        RenderArchetypeHelper(child, animated);
}

// [SECTION] Light maps

unsigned GraphicEngine::LoadLightMaps(const char* levelName, int index)
{
    const std::string level = levelName ? levelName : "";
    // The name becomes a folder: one that could leave "data/bakedmap/" is never opened.
    if (!IsLightMapLevelName(level))
    {
        WriteLine("[ERROR]: Light maps refused for the level name " + level + "\n");
        return 0;
    }
    auto found = m_LightMaps.find(level);
    if (found == m_LightMaps.end())
    {
        const std::string listPath = LightMapListPath(level);
        std::vector<unsigned char> bytes;
        bool tooLong = false;
        // A level without a list is quietly taken as unbaked. Nothing is cached for it, so the
        // next call looks for the file again.
        if (!ReadListFile(listPath, bytes, tooLong))
            return 0;
        std::vector<LightMapRecord> records;
        // This text is printed for an oversized file, where the short-circuit below skips the
        // parser.
        std::string error = "light-map list longer than any list";
        if (tooLong || !ParseLightMapList(bytes.data(), bytes.size(), records, error))
        {
            WriteLine("[ERROR]: " + error + ": " + listPath + "\n");
            return 0;
        }
        // The level gets its entry only after its list has parsed. From then on it counts as
        // loaded, even if some images fail, and is not read again until DestroyAllLightMap.
        std::map<int, unsigned>& maps = m_LightMaps[level];
        for (const LightMapRecord& record : records)
        {
            // Creates the entry with 0, and each skip below leaves it so; a failed map is then
            // answered with 0 without another attempt.
            unsigned& texture = maps[record.index];
            const std::string imagePath = LightMapImagePath(level, record.index);
            // Opened just to tell a missing file from one that cannot be decoded; the contents are
            // read by LoadImageFile.
            if (std::FILE* file = std::fopen(imagePath.c_str(), "rb"))
                std::fclose(file);
            else
            {
                SetImageLastResult("Unable to open file");
                continue;
            }
            const DecodedImage image = LoadImageFile(imagePath, 3);
            if (!image)
                continue;
            SetImageLastResult("SpriteRenderer loaded");
            // An image of another size than its record would be read past its end.
            if (image.width != record.width || image.height != record.height)
            {
                WriteLine("[ERROR]: Light map " + std::to_string(record.index) + " is not " +
                          std::to_string(record.width) + " x " + std::to_string(record.height) + ": " + listPath + "\n");
                continue;
            }
            // Three floats per texel, so a 512 x 512 map takes 786432. The record's scale is
            // applied in the conversion that fills them.
            std::vector<float> floats(static_cast<std::size_t>(record.width) * record.height * 3);
            LightMapToFloats(image.pixels.get(), record.width, record.height, record.scale, floats.data());
            // With a repeated index the first texture made is kept; creating a second would lose
            // the name of the first. Without a context the entry stays 0.
            if (texture == 0 && HasGLObjects() && HasGLContext())
                texture = MakeLightMapTexture(floats.data(), record.width, record.height);
        }
        found = m_LightMaps.find(level);
    }
    // Set once the level's list is loaded, even if the requested index turns out to have no
    // texture.
    hasBakeMap = true;
    const auto texture = found->second.find(index);
    return texture == found->second.end() ? 0 : texture->second;
}

// Undoes the baked state throughout the engine: textures, renderers, lights, then shadow maps. The
// renderers are told as well because the texture names are deleted here and must not be used
// again.
void GraphicEngine::DestroyAllLightMap()
{
    if (HasGLObjects() && HasGLContext())
        for (auto& [level, maps] : m_LightMaps)
            for (auto& [index, texture] : maps)
                if (texture)
                    glDeleteTextures(1, &texture);
    m_LightMaps.clear();
    for (auto& [name, model] : m_ModelMap)
        if (model)
            for (Mesh* mesh : model->GetMeshes())
                for (TexShader* instance : mesh->m_MatInst)
                    if (instance && instance->meshRend)
                        instance->meshRend->DestroyLightMap();
    for (Light* light : m_lightList)
        if (light->m_lightComp != nullptr)
            light->m_lightComp->SetBaked(false);
    // Runs after the loop above, when no light with a component is still marked as baked.
    RebuildShadowMaps();
    hasBakeMap = false;
}

// [SECTION] Targets and picking

ColorBuffer* GraphicEngine::GetColorBuffer(COLBUFTYPE type)
{
    switch (type)
    {
    case SCENE:
    case SCENE2:
    case SCENE3:
    case SCENE4:
    case GAME:
        return &colorBuffers[type];
    default:
        return nullptr;
    }
}

// Reads the object id stored in the G-buffer and searches for its owner, renderers first and then
// particle emitters. The answer reflects the last G-buffer drawn. Coordinates are GL's, with y
// counted from the bottom.
GameObject* GraphicEngine::GetObjPixelOnscreen(int x, int y)
{
    if (!HasGLObjects() || !HasGLContext())
        return nullptr;
    float pixel[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glBindFramebuffer(GL_FRAMEBUFFER, GBuffer.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT5);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, pixel);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rounds up to a whole id: 6.4 and 7.0 both give 7.
    const double rounded = std::ceil(static_cast<double>(pixel[0]));
    // Ids are unsigned; anything else a pixel holds names no object.
    if (!(rounded >= 0.0 && rounded <= static_cast<double>(std::numeric_limits<unsigned>::max())))
        return nullptr;
    const unsigned id = static_cast<unsigned>(rounded);
    for (auto& [name, model] : m_ModelMap)
        if (model)
            for (const Mesh* mesh : model->GetMeshes())
                for (const TexShader* instance : mesh->m_MatInst)
                    if (instance && instance->meshRend && instance->meshRend->GetID() == id)
                        return instance->meshRend->GetGameObject();
    for (ParticleEmitter* emitter : m_particleComp)
        if (emitter && emitter->emitterIndex == id)
            return emitter->GetGameObject();
    return nullptr;
}

// [SECTION] Culling

bool GraphicEngine::IsInViewFrustum(MeshRenderer* renderer)
{
    Vec3D centre, half;
    // Without a camera, a renderer or bounds there is nothing to test, so the object counts as
    // visible; a wrong yes costs a draw, a wrong no makes it vanish.
    if (m_activeCam == nullptr || renderer == nullptr || !DrawnBounds(*renderer, centre, half))
        return true;
    // The volume of the projection the frame draws with, not the camera's outline: that is made at
    // a view plane of 5 whatever the projection's distance (the player camera eases it below 5,
    // widening the view) and cuts the far end short along the corner rays.
    return ClipVolume(m_activeCam->m_projMtx * m_activeCam->m_camMtx).Reaches(centre, half);
}

// Tells whether a light should be applied to a renderer. Directional and spot lights are answered
// directly; point lights go through the per-renderer cache or a box-against-sphere test. Missing
// arguments count as affected.
bool GraphicEngine::LightAffectsObject(MeshRenderer* renderer, const Light* light, bool recompute)
{
    if (renderer == nullptr || light == nullptr)
        return true;
    const GameObject* owner = renderer->GetGameObject();
    const Transform* transform = owner ? owner->GetTransform() : nullptr;
    switch (light->getLightType())
    {
    case Directional:
        return true;
    case Spot:
    {
        // A spot light without a component has no place of its own: it reaches everything.
        const GameObject* lit = light->m_lightComp ? light->m_lightComp->GetGameObject() : nullptr;
        const Transform* place = lit ? lit->GetTransform() : nullptr;
        if (place == nullptr || transform == nullptr)
            return true;
        const float distance = vec3Distance(transform->GetWorldPosition(), place->GetWorldPosition());
        // Compares the two transform positions, not the object's extent. With a length of 10, a
        // distance of 10 is still reached and 10.5 is not. The negated form also lets a NaN
        // distance count as reached.
        return !(distance > static_cast<const SpotLight*>(light)->m_lightLen);
    }
    default:
        break;
    }
    std::map<int, bool>& cache = renderer->GetLightVisibility();
    // Static renderers answer from the cache once it holds any entry. A light absent from it is
    // stored and answered as false, so testing such a light takes a call with recompute set.
    // Moving renderers skip this and are tested each time.
    if (!recompute && renderer->GetStatic() && !cache.empty())
    {
        const auto cached = cache.find(light->m_Index);
        if (cached != cache.end())
            return cached->second;
        cache[light->m_Index] = false;
        return false;
    }
    const Model* model = renderer->GetModel();
    // The stored vertex bounds do not follow the animation, so a posed mesh could reach outside
    // them; such models are lit without a test.
    if (model != nullptr && model->GetGotAnim())
        return true;
    if (light->getLightType() != Point)
        return false;
    bool reaches = false;
    if (model != nullptr && transform != nullptr)
    {
        const Mtx44 world = transform->getTransformMatrix();
        const Vec3D& low = model->GetVertMin();
        const Vec3D& high = model->GetVertMax();
        // The centre goes through the whole matrix, translation included, while the three axes
        // below take only its rotation and scale.
        const Vec3D centre = world * ((low + high) / 2.0f);
        const Vec3D half = (high - low) / 2.0f;
        // Each axis is a column of the world matrix times the half extent along it. A half width
        // of 2 under a scale of 3 gives an axis 6 long, so the box turns and stretches with the
        // object.
        const Vec3D axis0(world.m[0] * half.x, world.m[4] * half.x, world.m[8] * half.x);
        const Vec3D axis1(world.m[1] * half.y, world.m[5] * half.y, world.m[9] * half.y);
        const Vec3D axis2(world.m[2] * half.z, world.m[6] * half.z, world.m[10] * half.z);
        reaches = ObbSphere(centre, axis0, axis1, axis2, light->getLightPos(), light->GetRange());
    }
    // Stored for every renderer tested, replacing an earlier result, but only static ones read it
    // back. Without a model or transform the stored answer is false.
    cache[light->m_Index] = reaches;
    return reaches;
}
