#pragma once

#include "systems/core/debug/debug.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/component.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class InstanceVolume;
class Model;
class Shader;
class Texture;

// The most instances a volume or a renderer takes: counts read from files beyond it would ask
// for buffers of many gigabytes.
inline constexpr unsigned long long maxInstanceCount = 1000000;

// value, or maxInstanceCount with a logged warning when value exceeds it.
template<class T>
T ClampInstanceCount(T value, const char* functionName)
{
    if (value <= static_cast<T>(maxInstanceCount))
        return value;
    const std::string message =
        "An instance count of " + std::to_string(value) + " is more than 1000000; 1000000 is used";
    Debug::Log(Debug::Warning, message.c_str(), functionName, __FILE__, __LINE__);
    return static_cast<T>(maxInstanceCount);
}

// Draws the instances of every InstanceVolume that names it with one instanced, indexed draw of
// its model's first mesh; the instances sway in the wind, bend away from the colliding body and
// dissolve with their distance from it.
class InstancedRenderer : public Component
{
public:
    // Bytes of one instance slot in the vertex buffer.
    static constexpr std::size_t slotSize = 96;

    InstancedRenderer() = default;
    // Settings, model, textures and counters; never the GPU objects or the volumes.
    InstancedRenderer(const InstancedRenderer& other);
    // The same; this renderer keeps its own GPU objects and volumes.
    InstancedRenderer& operator=(const InstancedRenderer& other);
    // Frees the volume list only: the GPU objects go in VirtualOnDestroy.
    ~InstancedRenderer() override = default;

    // The geometry pass's draw, with the instanced program current.
    void Render(const Shader& shader);
    // Builds the GPU objects and uploads every volume.
    void load();
    // Uploads one volume's instances into its slots and recounts.
    void updateVolume(InstanceVolume* volume);
    // Deletes the GPU objects and loads again.
    void reload();
    // Lists volume once, rebuilding when built.
    void assignVolume(InstanceVolume* volume);
    void removeVolume(InstanceVolume& volume);
    void editorVarCallback(const ClassMemberVarData& member) override;

    // [SECTION] Read access for tools and tests
    const std::vector<InstanceVolume*>& GetVolumes() const { return instanceVolumes; }
    unsigned long long GetInstanceCount() const { return instanceCount; }
    unsigned GetVertexArray() const { return vertexArray; }
    unsigned GetVertexBuffer() const { return vertexBuffer; }
    unsigned GetIndexBuffer() const { return indexBuffer; }
    // Bytes of mesh vertices before the first instance slot.
    std::size_t GetVertexBytes() const { return vertexBytes; }
    float GetMinY() const { return minY; }
    float GetElapsedTime() const { return elapsedTime; }
    bool HasRendered() const { return hasRendered; }
    Model* GetModel() const { return model; }
    void SetModel(Model* value) { model = value; }
    GameObject* GetCollidingBody() const { return collidingBody; }
    void SetCollidingBody(GameObject* body) { collidingBody = body; }
    unsigned long long GetMaxCount() const { return maxCount; }
    void SetMaxCount(unsigned long long value) { maxCount = value; }

    // [SECTION] Members in their stored order; the settings are read at every Render
    Vec3D upVector{0.0f, 1.0f, 0.0f};

private:
    bool hasRendered = false;
    GameObject* collidingBody = nullptr;

public:
    float collidingDistanceThreshold = 200.0f;
    float pushbackDistance = 1.5f;
    // Switches face culling off for this draw and leaves it off.
    bool showBackfaces = true;

private:
    unsigned long long maxCount = 10000;

public:
    bool uniformSwaying = false;
    float windIntensity = 10.0f;
    float windFreq = 1.0f;
    float maxDissolveDistance = 5000.0f;
    float minDissolveDistance = 2500.0f;

private:
    float minY = 0.0f;
    float elapsedTime = 0.0f;
    unsigned long long instanceCount = 0;

public:
    Texture* diffuse = nullptr;
    Texture* emissive = nullptr;
    Texture* alpha = nullptr;
    Texture* dissolve = nullptr;

private:
    friend struct RenderComponentTypeRegistration;
    friend struct InstancedRendererTestAccess;

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    void onSerialize(DataObject& data) override;
    void onUnserialize(const DataObject& data) override;

    // Everything a copy takes over: not the GPU objects, not the volumes.
    void CopySettings(const InstancedRenderer& other);
    // The model has a first mesh to draw.
    bool HasMesh() const;
    // The lowest dot(position, upVector) over the first mesh's vertices.
    float LowestAlongUp() const;
    void DeleteGPUObjects();
    // The colliding body when it is still a live object; a destroyed one is forgotten.
    GameObject* LiveCollidingBody();

    // The uniform locations of one program, looked up once.
    struct Uniforms
    {
        unsigned program = 0;
        int objID = -1, diffuse = -1, alpha = -1, emissive = -1, dissolve = -1;
        int hasTexture = -1, hasAlpha = -1, hasEmissive = -1, hasDissolve = -1;
        int windIntensity = -1, time = -1, minY = -1, windFreq = -1, uniformSwaying = -1, upVector = -1;
        int minDissolveDistance = -1, maxDissolveDistance = -1;
        int collidingBody = -1, collidingDistance = -1, pushbackDist = -1, hasCollidingBody = -1;
    };

    Model* model = nullptr;
    unsigned vertexBuffer = 0;
    unsigned vertexArray = 0;
    unsigned indexBuffer = 0;
    std::vector<InstanceVolume*> instanceVolumes;
    // V: the vertex part of vertexBuffer, as built by load.
    std::size_t vertexBytes = 0;
    Uniforms uniforms;

    VESPER_ALLOCATION_FAMILY(InstancedRenderer, "class InstancedRenderer");
};
