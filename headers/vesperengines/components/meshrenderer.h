#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/component.h"

#include <map>
#include <vector>

class Model;
class Shader;

// The component that makes a game object show a Model. This is the part that the renderer, the
// mesh draws and the light-map baker read; the component's own behaviour (models by name,
// material sets, animation tracks, light maps, serialisation) is added by the render components.
class MeshRenderer : public Component
{
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
    MeshRenderer(MeshRenderer&&) = default;
    MeshRenderer& operator=(const MeshRenderer&) = default;
    MeshRenderer& operator=(MeshRenderer&&) = default;
    ~MeshRenderer() override = default;

    // The unique id the draws write into the object-id target.
    const unsigned int& GetID() const { return mObjID; }
    Model* GetModel() { return mModel; }

    // The GL texture name of the light map tagged for that mesh.
    int GetLightMap(int meshId);
    // Uploads "modelMtx" and the bone matrices to the program.
    void UpdateAnimationData(const Shader& shader);
    void MeshRendererUpdate(bool bypassBlendController);
    void MeshRendererPostUpdate(bool bypassBlendController);

    // [SECTION] What the draws read
    bool HasLightMaps() const { return !mLightMaps.empty(); }
    bool IsInView() const { return mInView; }
    void SetInView(bool flag) { mInView = flag; }
    bool GetShowBackFaces() const { return showBackFaces; }
    bool GetDisableCulling() const { return disableCulling; }
    bool GetNoShadow() const { return noShadow; }
    const Color& GetColorModulation() const { return colorModulation; }
    const Vec2D& GetTiling() const { return tiling; }
    const Vec3D& GetHighLight() const { return mAmbHighlight; }
    const Vec3D& GetRootPosition() const { return rootPosition; }
    const Vec2D& GetRippleDensity() const { return rippleDensity; }
    const Vec2D& GetRippleSpeed() const { return rippleSpeed; }
    const Vec2D& GetRippleAmplitude() const { return rippleAmplitude; }
    const Mtx44& GetModelMtx() const { return mModelMtx; }
    const Mtx44& GetNormalMtx() const { return mNormalMtx; }
    std::vector<Mtx44>& GetFinalTransforms() { return mFinalTrans; }
    const int* GetLightMapSize() const { return LightMapSize; }
    std::map<int, bool>& GetLightVisibility() { return mLightVisibility; }
    bool GetStatic() const { return Static; }

private:
    friend struct RendererTestAccess;

    // Takes part in a scene without refusing; what it registers is the render components' part.
    void VirtualOnAwake() override;

    // Not owned.
    Model* mModel = nullptr;
    // The owner's world matrix.
    Mtx44 mModelMtx;
    Mtx44 mNormalMtx;
    // One skinning matrix per bone.
    std::vector<Mtx44> mFinalTrans;
    // Light index to whether the light reaches this object.
    std::map<int, bool> mLightVisibility;
    // Light culling may answer from mLightVisibility instead of testing again.
    bool Static = false;
    // Face culling is off while this instance is drawn.
    bool showBackFaces = false;
    // Highlight colour, sent as "ambient".
    Vec3D mAmbHighlight;
    // Written by the renderer's frustum test; an instance out of view is not drawn.
    bool mInView = true;
    unsigned int mObjID = 0;
    // The frustum test always passes.
    bool disableCulling = false;
    Vec2D tiling{1.0f, 1.0f};
    // Width and height of this object's light maps.
    int LightMapSize[2] = {256, 256};
    bool noShadow = false;
    // Mesh id to light-map tag.
    std::map<int, int> mLightMapTags;
    // Light-map tag to GL texture name.
    std::map<int, int> mLightMaps;
    Vec3D rootPosition;
    Vec2D rippleDensity;
    Vec2D rippleSpeed;
    Vec2D rippleAmplitude;

public:
    Color colorModulation{1.0f, 1.0f, 1.0f, 1.0f};

    VESPER_ALLOCATION_FAMILY(MeshRenderer, "class MeshRenderer");
};
