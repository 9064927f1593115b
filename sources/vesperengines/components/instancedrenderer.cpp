/*
 * Draws many copies of a model's first mesh with one instanced call, taking the copies from the
 * volumes assigned to it. One GPU buffer holds the mesh's vertices followed by room for maxCount
 * instance records, filled volume by volume in list order. Waking registers the renderer with the
 * graphic engine and builds the buffers; changes to the model, the capacity or the volume list
 * rebuild them. A zero vertexArray means nothing is built, and drawing and uploading then do
 * nothing. The first frame that is drawn also scatters the volumes that snap to geometry.
 */
#include "vesperengines/components/instancedrenderer.h"

#include "systems/core/files/datapaths.h"
#include "systems/core/memory/memorytracker.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/instancevolume.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
// The stored names of the four textures, in the order they are read back.
constexpr const char* textureKeys[4] = {"alpha", "diffuse", "emissive", "dissolve"};

// The pointer refers to whatever buffer is bound to GL_ARRAY_BUFFER and is recorded in the bound
// vertex array, so both must be bound before the call. A divisor of 0 advances the attribute per
// vertex, 1 per instance.
void BindAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset, GLuint divisor)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}
} // namespace

// [SECTION] Copies

InstancedRenderer::InstancedRenderer(const InstancedRenderer& other) : Component(other)
{
    CopySettings(other);
}

InstancedRenderer& InstancedRenderer::operator=(const InstancedRenderer& other)
{
    if (this == &other)
        return *this;
    Component::operator=(other);
    CopySettings(other);
    return *this;
}

// The GPU object names, the cached uniform locations and the volume list are left out on purpose
// of ownership: two renderers sharing buffer names would each delete them, and a volume points
// back to a single renderer. A new setting must be added here or copies will lack it.
void InstancedRenderer::CopySettings(const InstancedRenderer& other)
{
    upVector = other.upVector;
    hasRendered = other.hasRendered;
    collidingBody = other.collidingBody;
    collidingDistanceThreshold = other.collidingDistanceThreshold;
    pushbackDistance = other.pushbackDistance;
    showBackfaces = other.showBackfaces;
    maxCount = other.maxCount;
    uniformSwaying = other.uniformSwaying;
    windIntensity = other.windIntensity;
    windFreq = other.windFreq;
    maxDissolveDistance = other.maxDissolveDistance;
    minDissolveDistance = other.minDissolveDistance;
    minY = other.minY;
    elapsedTime = other.elapsedTime;
    instanceCount = other.instanceCount;
    diffuse = other.diffuse;
    emissive = other.emissive;
    alpha = other.alpha;
    dissolve = other.dissolve;
    model = other.model;
}

// [SECTION] Lifecycle

void InstancedRenderer::VirtualOnAwake()
{
    // The volumes learn their renderer before the rebuild below reads their instances.
    for (InstanceVolume* volume : instanceVolumes)
        volume->renderer = this;
    // A second wake rebuilds instead of leaking the first wake's GPU objects.
    if (HasMesh())
        reload();
    // An archetype stops here and is not put on the engine's draw list.
    if (IsObjectAnArchetype())
        return;
    // A second wake must not list the renderer twice: it would draw twice and outlive its removal.
    std::vector<InstancedRenderer*>& list = GraphicEngine::GetGraphicEngine()->m_instancedRendererComp;
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void InstancedRenderer::VirtualOnDestroy()
{
    // Looks for an existing engine only, so that destruction does not create one just to leave its
    // list.
    if (GraphicEngine* engine = GraphicEngine::GetExisting())
    {
        std::vector<InstancedRenderer*>& list = engine->m_instancedRendererComp;
        const auto found = std::find(list.begin(), list.end(), this);
        if (found != list.end())
            list.erase(found);
    }
    for (InstanceVolume* volume : instanceVolumes)
    {
        // A volume may outlive this renderer, so both of its pointers are cleared while it can
        // still be reached through the list.
        volume->renderer = nullptr;
        volume->assignedRenderer = nullptr;
    }
    // The volumes no longer name this renderer, so none of them will ask to leave it.
    instanceVolumes.clear();
    DeleteGPUObjects();
}

// [SECTION] GPU objects

bool InstancedRenderer::HasMesh() const
{
    // Only the first mesh counts: it is the one measured, uploaded and drawn, and any others in
    // the model are ignored.
    return model != nullptr && !model->GetMeshes().empty() && model->GetMeshes().front() != nullptr;
}

// Projects each vertex on the up vector and keeps the smallest result. With up (0, 1, 0) and
// heights -0.5, 0 and 2 it gives -0.5. The caller must have checked HasMesh; a mesh without
// vertices gives the largest float.
float InstancedRenderer::LowestAlongUp() const
{
    float lowest = std::numeric_limits<float>::max();
    for (const Vertex& vertex : model->GetMeshes().front()->m_vertices)
        lowest = std::min(lowest, vec3DotProduct(vertex.position, upVector));
    return lowest;
}

void InstancedRenderer::DeleteGPUObjects()
{
    if (vertexArray != 0 || vertexBuffer != 0 || indexBuffer != 0)
    {
        // GLEW's function pointers are null until it is initialised, so the pointer is tested as
        // well as the context. Names that are still zero are ignored by the delete calls.
        if (HasGLContext() && glDeleteBuffers != nullptr)
        {
            glDeleteBuffers(1, &vertexBuffer);
            glDeleteBuffers(1, &indexBuffer);
            glDeleteVertexArrays(1, &vertexArray);
        }
    }
    // Reset even when nothing could be deleted: a second call is then harmless, and the zero
    // vertexArray tells the other methods that nothing is built.
    vertexBuffer = 0;
    indexBuffer = 0;
    vertexArray = 0;
    vertexBytes = 0;
}

// Overwrites the object names without deleting the old ones, so existing objects have to be
// released first, as reload does.
void InstancedRenderer::load()
{
    // The clamped count is written back, so the buffer size here and the bounds in updateVolume
    // use the same limit.
    maxCount = ClampInstanceCount(maxCount, "InstancedRenderer::load");
    if (!HasMesh() || maxCount == 0)
        return;
    // Without a GL context (tools, tests without a window) nothing can be built.
    if (!HasGLContext() || glGenVertexArrays == nullptr)
        return;
    const Mesh& mesh = *model->GetMeshes().front();
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);

    minY = LowestAlongUp();

    vertexBytes = mesh.m_vertices.size() * sizeof(Vertex);
    // Vertices come first, then the instance slots; slot n starts at vertexBytes + n * slotSize.
    // The product is taken in size_t, before the cast to GL's size type.
    const std::size_t total = vertexBytes + slotSize * static_cast<std::size_t>(maxCount);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // A null source only reserves the storage. The slots have undefined contents until
    // updateVolume writes them, which is why no more than instanceCount of them are drawn.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
    if (vertexBytes != 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), mesh.m_vertices.data());

    // The index buffer binding is stored in the vertex array, so it must be made while that is
    // bound; Render binds only the vertex array and relies on this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.m_indices.size() * sizeof(unsigned int)),
                 mesh.m_indices.data(), GL_STATIC_DRAW);

    const GLsizei vertex = static_cast<GLsizei>(sizeof(Vertex));
    BindAttribute(0, 3, vertex, offsetof(Vertex, position), 0);
    BindAttribute(1, 3, vertex, offsetof(Vertex, normal), 0);
    BindAttribute(2, 2, vertex, offsetof(Vertex, texCoords), 0);
    const GLsizei slot = static_cast<GLsizei>(slotSize);
    const std::size_t rows = vertexBytes + offsetof(MeshInstance, transform);
    // A matrix attribute takes one location per four-float row, so the transform fills locations 3
    // to 6. Row 2, for example, goes to location 5, 32 bytes into the transform.
    for (GLuint row = 0; row < 4; ++row)
        BindAttribute(3 + row, 4, slot, rows + 16 * row, 1);
    BindAttribute(7, 4, slot, vertexBytes + offsetof(MeshInstance, color), 1);
    BindAttribute(8, 4, slot, vertexBytes + offsetof(MeshInstance, emissiveColor), 1);
    // The vertex array is released first, so that later index buffer bindings elsewhere do not
    // change it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    unsigned long long listed = 0;
    for (InstanceVolume* volume : instanceVolumes)
    {
        updateVolume(volume);
        listed += volume->instances.size();
    }
    // With volumes this repeats what updateVolume has set; with none, updateVolume never ran and
    // the count must become 0 here.
    instanceCount = std::min(listed, maxCount);
}

// Writes one volume's records into its place, which is the sum of the sizes of the volumes listed
// before it. With sizes 300, 500 and 400 and a maxCount of 1000, the third starts at slot 800,
// uploads 200 records, and instanceCount becomes 1000. If a volume's size changes, those after it
// move too and need uploading again; a reload does that.
void InstancedRenderer::updateVolume(InstanceVolume* volume)
{
    if (vertexArray == 0)
        return;
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    unsigned long long slot = 0;
    for (const InstanceVolume* listed : instanceVolumes)
    {
        const unsigned long long size = listed->instances.size();
        // The slot test also protects the subtraction below, which is unsigned and would wrap to a
        // huge count once slot passed maxCount.
        if (listed == volume && slot < maxCount)
        {
            // Records beyond the capacity are neither uploaded nor drawn.
            const unsigned long long fitting = std::min(size, maxCount - slot);
            if (fitting != 0)
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexBytes + slotSize * slot),
                                static_cast<GLsizeiptr>(slotSize * fitting), listed->instances.data());
        }
        // The walk goes on past the wanted volume, because the total of all sizes is needed for
        // the draw count.
        slot += size;
    }
    instanceCount = std::min(slot, maxCount);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstancedRenderer::reload()
{
    // Deletion must come first, as load replaces the names and the old objects could no longer be
    // freed.
    DeleteGPUObjects();
    load();
}

// [SECTION] Volumes

void InstancedRenderer::assignVolume(InstanceVolume* volume)
{
    // A volume listed twice would take up slots twice and be drawn twice.
    if (volume == nullptr || std::find(instanceVolumes.begin(), instanceVolumes.end(), volume) != instanceVolumes.end())
        return;
    instanceVolumes.push_back(volume);
    // Before the first build there is nothing to refresh; load goes through the whole list when it
    // runs.
    if (vertexArray != 0)
        reload();
}

void InstancedRenderer::removeVolume(InstanceVolume& volume)
{
    const auto found = std::find(instanceVolumes.begin(), instanceVolumes.end(), &volume);
    if (found == instanceVolumes.end())
        return;
    // The volumes behind the removed one move up to earlier slots, so all of them are uploaded
    // again. The volume's own pointers to this renderer are not changed here.
    instanceVolumes.erase(found);
    if (vertexArray != 0)
        reload();
}

// [SECTION] Drawing

GameObject* InstancedRenderer::LiveCollidingBody()
{
    // Without an engine instance there is no tracker to ask, and the pointer is returned as it
    // stands.
    if (collidingBody == nullptr || VesperEngine::engineInstance == nullptr)
        return collidingBody;
    // Nothing tells this component when its body is destroyed; the tracker knows the live objects.
    const auto& live = VesperEngine::GetMemoryTracker().liveObjects;
    // The pointer serves only as a search key until it is known to be live, since reading through
    // it could touch freed memory. The type is compared too, because the address may have been
    // reused for another kind of object.
    const auto found = live.find(collidingBody);
    if (found == live.end() || found->second.first != TypeNameOf<GameObject>())
        collidingBody = nullptr;
    // A body without a Transform has no place to push from.
    return collidingBody != nullptr && collidingBody->GetTransform() != nullptr ? collidingBody : nullptr;
}

// Expects the shader's program to be in use already: the uniform calls act on the current program,
// and nothing here selects it.
void InstancedRenderer::Render(const Shader& shader)
{
    if (!IsComponentRunning() || !HasMesh() || vertexArray == 0)
        return;
    if (!hasRendered)
    {
        // The level's colliders are awake by the first frame: snapping volumes find their surfaces now.
        bool scattered = false;
        for (InstanceVolume* volume : instanceVolumes)
        {
            // The allocated mark keeps a volume that has already been scattered from being
            // scattered again.
            if (!volume->snapToGeometry || volume->allocated)
                continue;
            volume->allocateInstances();
            volume->allocated = true;
            scattered = true;
        }
        // One rebuild after the loop covers all the volumes, whose new sizes may have shifted each
        // other's slots.
        if (scattered)
            reload();
        hasRendered = true;
        // The rebuild may have ended without buffers, so the check from the top is repeated.
        if (vertexArray == 0)
            return;
    }
    // Unscaled: the grass keeps swaying while the game is paused or slowed.
    if (GameEngine::gameEngine != nullptr)
        elapsedTime += GameEngine::gameEngine->time.deltaTime;

    const GLuint program = shader.GetProgram();
    // Locations belong to one program and looking them up by name is slow, so they are kept until
    // a different program comes in.
    if (uniforms.program != program)
    {
        auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
        // The values are matched to the fields of Uniforms by position, so this order must follow
        // the order of the fields. A name the shader lacks gives -1, which the glUniform calls
        // silently ignore.
        uniforms = {program,
                    at("objID"),
                    at("texture_diffuse0"),
                    at("texture_alpha"),
                    at("texture_emissive"),
                    at("texture_dissolve"),
                    at("hasTexture"),
                    at("hasAlpha"),
                    at("hasEmissive"),
                    at("hasDissolve"),
                    at("windIntensity"),
                    at("time"),
                    at("minY"),
                    at("windFreq"),
                    at("uniformSwaying"),
                    at("upVector"),
                    at("minDissolveDistance"),
                    at("maxDissolveDistance"),
                    at("collidingBody"),
                    at("collidingDistance"),
                    at("pushbackDist"),
                    at("hasCollidingBody")};
    }
    const Uniforms& u = uniforms;
    glUniform1f(u.objID, -1.0f);
    // The index in these three arrays is also the texture unit, so their orders must agree:
    // diffuse is unit 0 and alpha unit 1. This differs from the saved order, where alpha comes
    // first.
    const Texture* textures[4] = {diffuse, alpha, emissive, dissolve};
    const int samplers[4] = {u.diffuse, u.alpha, u.emissive, u.dissolve};
    const int flags[4] = {u.hasTexture, u.hasAlpha, u.hasEmissive, u.hasDissolve};
    for (int unit = 0; unit < 4; ++unit)
    {
        const bool present = textures[unit] != nullptr;
        // Sent for missing textures as well, because a program keeps its uniform values and would
        // otherwise still hold the flag of an earlier draw.
        glUniform1i(flags[unit], present ? 1 : 0);
        if (present)
            glUniform1i(samplers[unit], unit);
    }
    glUniform1f(u.windIntensity, windIntensity);
    glUniform1f(u.time, elapsedTime);
    glUniform1f(u.minY, minY);
    glUniform1f(u.windFreq, windFreq);
    glUniform1i(u.uniformSwaying, uniformSwaying ? 1 : 0);
    glUniform3f(u.upVector, upVector.x, upVector.y, upVector.z);
    glUniform1f(u.minDissolveDistance, minDissolveDistance);
    glUniform1f(u.maxDissolveDistance, maxDissolveDistance);
    if (GameObject* body = LiveCollidingBody())
    {
        const Vec3D& at = body->GetTransform()->GetWorldPosition();
        glUniform3f(u.collidingBody, at.x, at.y, at.z);
        glUniform1f(u.collidingDistance, collidingDistanceThreshold);
        glUniform1f(u.pushbackDist, pushbackDistance);
        glUniform1i(u.hasCollidingBody, 1);
    }
    else
    {
        // Written out for the same reason: without it, the body of an earlier draw with this
        // program would stay in force.
        glUniform3f(u.collidingBody, 0.0f, 0.0f, 0.0f);
        glUniform1f(u.collidingDistance, 1.0f);
        glUniform1f(u.pushbackDist, 0.0f);
        glUniform1i(u.hasCollidingBody, 0);
    }

    for (int unit = 0; unit < 4; ++unit)
    {
        if (textures[unit] == nullptr)
            continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, textures[unit]->id);
    }
    // Unit 0 is made active again so that later code which binds a texture without choosing a unit
    // does not hit the last one used here.
    glActiveTexture(GL_TEXTURE0);
    // Kept: culling stays off for what the pass draws after this renderer; the pass turns it on again.
    if (showBackfaces)
        glDisable(GL_CULL_FACE);

    const Mesh& mesh = *model->GetMeshes().front();
    glBindVertexArray(vertexArray);
    // The null pointer is a byte offset of 0 into the index buffer held by the vertex array. An
    // instanceCount of 0 draws nothing.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.m_indices.size()), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instanceCount));
    glBindVertexArray(0);
}

// [SECTION] Editing and saving

void InstancedRenderer::editorVarCallback(const ClassMemberVarData& member)
{
    // The model and the capacity decide the buffer's contents and size, so both need a rebuild.
    // The up vector is sent as a uniform each frame, and only the lowest point derived from it has
    // to be worked out again.
    if (member.name == "model" || member.name == "maxCount")
        reload();
    else if (member.name == "upVector" && HasMesh())
        minY = LowestAlongUp();
}

void InstancedRenderer::onSerialize(DataObject& data)
{
    // The model's path, the key the model registry and the asset engine find it by again.
    if (model != nullptr)
        data.set("modelName", model->GetFilePath());
    // The order must match textureKeys, here and in onUnserialize, or a texture would be saved
    // under another one's name.
    const Texture* textures[4] = {alpha, diffuse, emissive, dissolve};
    for (int i = 0; i < 4; ++i)
        if (textures[i] != nullptr)
            data.set(textureKeys[i], textures[i]->GetFilePath());
}

void InstancedRenderer::onUnserialize(const DataObject& data)
{
    GraphicEngine* engine = GraphicEngine::GetGraphicEngine();
    // A model that is already set is kept. Otherwise the engine's registry is asked first, and the
    // asset engine loads the file only when the registry has no such model.
    if (model == nullptr && data.exists("modelName"))
    {
        const std::string name = data.get("modelName", "");
        model = engine->GetModel(name.c_str());
        if (model == nullptr)
            model = AssetEngine::Load<Model>(name);
    }
    Texture** textures[4] = {&alpha, &diffuse, &emissive, &dissolve};
    std::string names[4];
    for (int i = 0; i < 4; ++i)
    {
        // This first pass only looks textures up, and it replaces whatever the pointers held
        // before. The names are kept for the second pass, which loads the ones not found.
        names[i] = data.get(textureKeys[i], "");
        *textures[i] = engine->GetTexture(names[i].c_str());
    }
    for (int i = 0; i < 4; ++i)
    {
        if (*textures[i] != nullptr || names[i].empty())
            continue;
        // A name from a file must not lead outside the data folder.
        if (!CheckDataPath(names[i], "InstancedRenderer::onUnserialize"))
            continue;
        Texture* loaded = engine->AddTextureFromFile(names[i].c_str());
        // A failed load leaves that texture null, and Render then clears its flag instead of
        // binding it.
        if (loaded == nullptr)
            continue;
        // Handed to the engine's textures as well, not just kept in this component.
        engine->AddTexture(loaded);
        *textures[i] = loaded;
    }
}
