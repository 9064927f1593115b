#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "systems/graphics/animationcontroller.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/tmptexturedata.h"
#include "vesperengines/component.h"
#include "vesperengines/components/shaderpair.h"

#include <map>
#include <string>
#include <vector>

class Animation;
class AnimationBlendController;
class DataObject;
class Mesh;
class Model;
class Shader;
struct ClassMemberVarData;
struct NodeHierarchy;

// The built-in primitives SetBasicModel can show.
enum MESHTYPE : int
{
    CUBE = 0,
    SPHERE = 1,
    PLANE = 2
};
VESPER_ENUM_NAME(MESHTYPE);

// The component that makes a game object show a Model: it is an instance of its model with the
// renderer, carries per-instance material sets and light maps, and saves them with its model name.
// The plug-in is built against this declaration, so the members keep their order.
class MeshRenderer : public Component
{
public:
    MeshRenderer() = default;
    // Member by member: containers by value, pointers unchanged; registers nothing.
    MeshRenderer(const MeshRenderer& other);
    MeshRenderer& operator=(const MeshRenderer& other);
    ~MeshRenderer() override = default;
    // Becomes a copy of source that stays this owner's component: the owner, its enabled flag
    // and its blend controller (none) are kept, so driving the copy never moves source's object.
    void CopyAsPreview(const MeshRenderer& source);

    // [SECTION] Object ids, shared with the particle emitters
    // Hands out the next id; the counter is never reset.
    static unsigned GetGlobalID() { return globalIndex++; }
    static const unsigned& GetGlobalIndex() { return globalIndex; }

    // [SECTION] Identity and model
    // The unique id the draws write into the object-id target.
    const unsigned int& GetID() const { return mObjID; }
    // Shows the model registered under name; force re-registers even when it is already shown.
    void SetModel(std::string name, bool force);
    void SetBasicModel(MESHTYPE type);
    // Registers this renderer with its model again after mModel_Name was edited.
    void UpdateModel();
    Model* GetModel() { return mModel; }
    std::string& GetModelName() { return mModel_Name; }
    void SetHighLight(const Vec3D& colour) { mAmbHighlight = colour; }
    const Vec3D& GetHighLight() const { return mAmbHighlight; }

    // [SECTION] Material sets (a mesh is named by its mID, a set by its position in mMaterials)
    void CreateTextureShader(int meshID);
    // Appends a layer to the mesh's set, kept sorted by type (stable).
    void AddMaterials(int meshID, Materials material);
    // Every mesh of this renderer gets back an empty set of its own first.
    void DeleteAllMaterials();
    TexShader* GetTextureShader(int meshID);
    std::vector<Materials>* GetMaterialVec(int index);
    const std::vector<Materials>* GetMaterialVecConst(const int& index) const;
    Materials* GetMaterial(int index, int layer);
    const Materials* GetMaterialConst(int index, int layer) const;
    void CopyDefaultTextureOver(const std::vector<Mesh*>& meshes);

    // [SECTION] Light maps
    // A mesh that already has a tag keeps it.
    void SetLightMapTag(int meshID, int tag);
    // The GL texture name of the light map tagged for that mesh; a missing entry is made with 0.
    int GetLightMap(int meshID);
    void LoadLightMap();
    void DestroyLightMap();

    // [SECTION] Per-frame work, called by the renderer
    void MeshRendererFirstUpdate();
    void MeshRendererUpdate(bool bypassBlendController);
    void MeshRendererPostUpdate(bool bypassBlendController);
    // Uploads "modelMtx" and the bone matrices (at most the shaders' 150) to the program.
    void UpdateAnimationData(const Shader& shader);

    // [SECTION] Animation playback
    // The track at index, which must be below the number of tracks.
    AnimationController& GetAnimController(unsigned index) { return m_AnimController[index]; }
    void ResetAnimation();
    // Whole-animation mode: switches without a cross-fade; an unknown index restarts the current one.
    void ChangeAnimation(unsigned index);
    // Whole-animation mode: cross-fades from the animation left.
    void ChangeAnimationInterpolate(unsigned index);
    // Appends "Animation N" and asks for it; the playing track stays, so the next updates cross-fade.
    void CreateAnimationTrack(double start, double end, bool loop);
    // Switches to the track at once, at its start.
    void SetAnimationTrack(int index);
    // Asks for the track; the next updates cross-fade to it.
    void SetAnimationTrackInterpolate(int index);
    void SetFirstAnimation();
    // Runs or pauses the clock.
    void PlayAnimationLoop(bool play) { mPlayLoop = play; }
    bool GetPlayPauseAnimation() { return mPlayLoop; }
    unsigned NumberOfAnimation();
    void SetAnimationPlayOnce(bool once);
    // True once a play-once run reached the end of its track.
    bool GetAnimPlayFinish() const { return mAnimPlayFinish; }
    const float& GetAnimationSpeed() const { return AnimationSpeed; }
    void ChangeAnimationSpeed(const float& speed) { AnimationSpeed = speed; }
    void SetAnimationInterpolationSpeed(const double& speed) { AnimationInterpolateSpeed = speed; }
    // The world position of a bone's origin; the owner's position for a bone outside mBoneTrans.
    Vec3D GetWorldPositionOfNode(int bone);
    // The bounding box, with the skeleton and normals when asked, as debug lines.
    void DebugDraw() override;

    // [SECTION] Serialisation and editing
    void onSerialize(DataObject& element) override;
    void onUnserialize(const DataObject& element) override;
    void editorVarCallback(const ClassMemberVarData& member) override;

    // [SECTION] What the draws read
    bool HasLightMaps() const { return !mLightMaps.empty(); }
    bool IsInView() const { return mInView; }
    void SetInView(bool flag) { mInView = flag; }
    bool GetShowBackFaces() const { return showBackFaces; }
    bool GetDisableCulling() const { return disableCulling; }
    bool GetNoShadow() const { return noShadow; }
    const Color& GetColorModulation() const { return colorModulation; }
    const Vec2D& GetTiling() const { return tiling; }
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
    const std::vector<ShaderPair>& GetMaterialSets() const { return mMaterials; }
    const std::vector<_tmpTextureData>& GetPendingMaterials() const { return tmpTextureForUnserialize; }
    const std::map<int, int>& GetLightMapTags() const { return mLightMapTags; }
    const std::vector<AnimationController>& GetAnimController() const { return m_AnimController; }
    const std::vector<Mtx44>& GetBoneTransforms() const { return mBoneTrans; }
    AnimationBlendController* GetBlendController() const { return mBlendController; }
    // True while the memory tracker lists renderer as a live object.
    static bool IsLive(const MeshRenderer* renderer);

private:
    friend struct RendererTestAccess;
    friend struct SceneTypeRegistration;
    friend class AnimationBlendController;
    friend class EditorAnimationWindow;
    friend class EditorMaterialEditorWindow;

    // Every member of this class from other, the component's part left alone.
    void CopyOwnMembers(const MeshRenderer& other);

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    // Points the meshes' instance lists at this renderer's sets.
    void _ReinitAllMeshMaterials(const std::vector<Mesh*>& meshes);
    // mModelMtx from the owner and the normal matrix from it.
    void UpdateMatrices();
    // The first animation with its bone lists and the single track "Animation 0" ending at end.
    void StartFirstTrack(double end, bool replaceTracks);
    // Makes the mesh entries of this renderer empty mesh-owned sets again.
    void DetachMaterialSets();
    // Appends a track, keeping both track pointers on the tracks they designated.
    void AppendTrack(AnimationController track);
    // The animation step of track mode and of whole-animation mode.
    void UpdateTrackMode(bool bypassBlendController);
    void UpdateWholeAnimationMode();
    void recursiveSkeletonDebugRender(Animation* animation, NodeHierarchy& node, const Mtx44& parent);

    static unsigned globalIndex;
    // Joints of the last skeleton drawing, shared by every renderer.
    static std::vector<Vec3D> meshSkeletonPoints;

    // Not owned.
    Model* mModel = nullptr;
    // The model's asset path, also its key in the renderer's model registry.
    std::string mModel_Name;
    // The owner's world matrix.
    Mtx44 mModelMtx;
    Mtx44 mNormalMtx;
    // One skinning matrix per bone.
    std::vector<Mtx44> mFinalTrans;
    // One model-space matrix per bone, written by the blend controller.
    std::vector<Mtx44> mBoneTrans;
    // The animation being faded out in multi-track playback.
    Animation* follow = nullptr;
    // Light index to whether the light reaches this object.
    std::map<int, bool> mLightVisibility;
    // Light culling may answer from mLightVisibility instead of testing again.
    bool Static = false;
    // Not owned.
    AnimationBlendController* mBlendController = nullptr;
    bool DrawNormal = false;
    // Face culling is off while this instance is drawn.
    bool showBackFaces = false;
    std::vector<ShaderPair> mMaterials;
    Animation* mActiveAni = nullptr;
    bool mPlayLoop = false;
    bool mPlayOnce = false;
    float AnimationSpeed = 1.0f;
    // Highlight colour, sent as "ambient".
    Vec3D mAmbHighlight;
    double AnimationInterpolateSpeed = 1.0;
    bool RenderSkeleton = false;
    bool SingleTrackAnimation = true;
    AnimationController* CurrentAnimControllerSet = nullptr;
    std::vector<AnimationController> m_AnimController;
    AnimationController* mPlayingTrack = nullptr;
    bool mAnimRunning = false;
    bool mAnimPlayFinish = true;
    // Written by the renderer's frustum test; an instance out of view is not drawn.
    bool mInView = true;
    unsigned int mInstanceIndex = 0;
    unsigned int mObjID = 0;
    double mAnimTime = 0.0;
    double mBlendFactor = 0.0;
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
    // Material records read from a file, made into sets at wake-up.
    std::vector<_tmpTextureData> tmpTextureForUnserialize;
    Vec3D rootPosition;
    Vec2D rippleDensity;
    Vec2D rippleSpeed;
    Vec2D rippleAmplitude;

public:
    Color colorModulation{1.0f, 1.0f, 1.0f, 1.0f};

    VESPER_ALLOCATION_FAMILY(MeshRenderer, "class MeshRenderer");
};
