#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "systems/graphics/billboardbuffer.h"
#include "systems/graphics/cloudinstance.h"
#include "vesperengines/component.h"

#include <cstdint>
#include <random>
#include <vector>

class Camera;
class DataObject;
class Shader;
class Texture;
struct ClassMemberVarData;

// One billboard of a cloud: the renderer's 52-byte instance record, uploaded unchanged.
using CloudParticle = CloudInstance;

// One cluster of a cloud: a box placed at random inside the cloud's volume.
struct CloudLayer
{
    // Not written by the cloud; no reader.
    std::uint32_t TexId = 0;
    // Full size along the object's turned axes.
    Vec3D volume{0.0f, 0.0f, 0.0f};
    // Centre relative to the cloud centre, already turned by the set-up rotation.
    Vec3D position{0.0f, 0.0f, 0.0f};
};
VESPER_STRUCT_NAME(CloudLayer);

// Fills a box around its object with clusters of camera-facing billboards, built once at wake or
// when an edit reshapes the cloud, and drawn far to near with one instanced draw. The texture may
// be an atlas of Width x Height tiles; each billboard shows one.
class CloudSimulatorComponent : public Component
{
public:
    // The most billboards a cloud builds; larger settings are clamped with a logged error.
    static constexpr std::uint64_t maxBillboards = 1000000;

    CloudSimulatorComponent() = default;
    // Copies settings, texture, billboards, clusters and rotation; never the GPU objects.
    CloudSimulatorComponent(const CloudSimulatorComponent& other);
    // Keeps this component's own GPU objects.
    CloudSimulatorComponent& operator=(const CloudSimulatorComponent& other);
    ~CloudSimulatorComponent() override;

    // Builds the cloud with count clusters (at most maxBillboards billboards in all).
    void SetUpVolume(unsigned int count);
    // Draws the billboards far to near with the particle program, facing camera.
    void Render(const Shader& shader, const Camera* camera);
    // Gives every billboard a new random atlas tile.
    void RandomlyGenerateNumberBuffer();
    // Draws one new colour and gives it to every billboard.
    void UpdateColor();
    // Does nothing.
    void Update();
    void editorVarCallback(const ClassMemberVarData& member) override;

    // The generator every cloud draws from; tests seed it.
    static std::mt19937& Generator();
    // The particles sorted as Render sorts them, by squared distance from eye, farthest first.
    static void SortFarToNear(std::vector<CloudParticle>& particles, const Vec3D& eye);

    const std::vector<CloudParticle>& GetParticles() const { return particles; }
    const std::vector<CloudLayer>& GetClusters() const { return clusters; }
    const BillboardBuffer& GetBillboards() const { return billboards; }

private:
    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    // Queues the outline of every cluster as debug lines, following the object's later moves.
    void DebugDraw() override;
    void onSerialize(DataObject& data) override;
    void onUnserialize(const DataObject& data) override;

    // The cloud colour: per channel between the two colour ends.
    Color DrawColour();
    // Width and Height at least 1, and the tile scales from them.
    void CorrectAtlas();
    void ReleaseGL();

    bool LocalSpace = true;
    Texture* variationList = nullptr;
    std::vector<CloudParticle> particles;
    BillboardBuffer billboards;
    std::vector<CloudLayer> clusters;
    Mtx44 setUpRotation;
    float texScaleX = 1.0f;
    float texScaleY = 1.0f;

public:
    Vec3D VolumeRange{0.0f, 0.0f, 0.0f};
    Vec3D MinimumVolumeRange{0.0f, 0.0f, 0.0f};
    // Widths x .. y, heights z .. w.
    Vec4D ScaleRange{0.0f, 0.0f, 0.0f, 0.0f};
    Color MinColorRange{1.0f, 1.0f, 1.0f, 1.0f};
    Color MaxColorRange{1.0f, 1.0f, 1.0f, 1.0f};
    unsigned int MaxClusters = 50;
    // Each cluster holds between 1 and this bound less one billboards.
    unsigned int MaxParticlePerCluster = 50;
    float AlphaModifier = 1.0f;
    // Atlas columns and rows.
    unsigned int Width = 1;
    unsigned int Height = 1;

private:
    // The billboard count the instance buffer was made for; the next draw rebuilds it on a change.
    std::size_t billboardCapacity = 0;

    friend struct RenderComponentTypeRegistration;

    // Seeded once at start-up from the system's random device, so runs differ (defined with the
    // other start-up globals).
    static std::mt19937 randomGenerator;

    VESPER_ALLOCATION_FAMILY(CloudSimulatorComponent, "class CloudSimulatorComponent");
};
