/*
 * Ties a game object to a model: it copies renderers, registers them as model instances, starts
 * their first animation track and computes their matrices. Loading takes two stages. Unserializing
 * stores the model name and one pending record per texture layer; VirtualOnAwake then registers
 * the instance through SetModel and turns the records into material sets. That order matters,
 * because a set can only replace an entry that a mesh already holds for this renderer. The model
 * and its meshes keep raw pointers back to the renderer and its sets, so a change of model starts
 * by removing the old instance.
 */
#include "vesperengines/components/meshrenderer.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/numbertext.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

unsigned MeshRenderer::globalIndex = 1;

namespace
{
// A track pointer into source's list, moved to the same position in copy's list.
AnimationController* SamePosition(AnimationController* track, const std::vector<AnimationController>& source,
                                  std::vector<AnimationController>& copy)
{
    // A null pointer, an empty list or a pointer outside source's storage gives null. Otherwise
    // the subtraction counts elements, not bytes: a pointer to the third of four tracks gives
    // position 2 and so returns &copy[2].
    if (track == nullptr || source.empty() || track < source.data() || track >= source.data() + source.size())
        return nullptr;
    const std::size_t position = static_cast<std::size_t>(track - source.data());
    return position < copy.size() ? &copy[position] : nullptr;
}

// The tracker's record of live objects tells; without one, the owner still listing it does.
bool IsLiveController(const AnimationBlendController* controller, const GameObject* owner)
{
    // Both tests compare the controller's address without reading through it, so the pointer may
    // belong to an object that is already gone. VirtualOnDestroy relies on this and asks here
    // before it reads the controller's meshRend.
    if (const MemoryTracker* tracker = EngineMemoryTracker())
        return tracker->liveObjects.count(controller) != 0;
    if (owner == nullptr)
        return false;
    const std::list<Component*>& components = owner->GetAllComponents();
    return std::find(components.begin(), components.end(), controller) != components.end();
}
} // namespace

// [SECTION] Copying

MeshRenderer::MeshRenderer(const MeshRenderer& other) : Component(other)
{
    *this = other;
}

MeshRenderer& MeshRenderer::operator=(const MeshRenderer& other)
{
    if (this == &other)
        return *this;
    Component::operator=(other);
    CopyOwnMembers(other);
    return *this;
}

// Component's assignment is left out here, unlike in operator=, so the preview keeps its own
// base-class state and takes over only what the renderer itself holds.
void MeshRenderer::CopyAsPreview(const MeshRenderer& source)
{
    if (this == &source)
        return;
    CopyOwnMembers(source);
    // The controller belongs to source's object: a preview posed or destroyed through it would
    // change that object.
    mBlendController = nullptr;
}

void MeshRenderer::CopyOwnMembers(const MeshRenderer& other)
{
    // Only the pointer is copied; the copy is not entered as an instance of the model. SetModel
    // does that when the copy awakes.
    mModel = other.mModel;
    mModel_Name = other.mModel_Name;
    mModelMtx = other.mModelMtx;
    mNormalMtx = other.mNormalMtx;
    mFinalTrans = other.mFinalTrans;
    mBoneTrans = other.mBoneTrans;
    follow = other.follow;
    mLightVisibility = other.mLightVisibility;
    Static = other.Static;
    mBlendController = other.mBlendController;
    DrawNormal = other.DrawNormal;
    showBackFaces = other.showBackFaces;
    mMaterials = other.mMaterials;
    // The copied sets serve the copy, which no mesh lists yet.
    for (ShaderPair& pair : mMaterials)
        pair.sdr.meshRend = this;
    mActiveAni = other.mActiveAni;
    mPlayLoop = other.mPlayLoop;
    mPlayOnce = other.mPlayOnce;
    AnimationSpeed = other.AnimationSpeed;
    mAmbHighlight = other.mAmbHighlight;
    AnimationInterpolateSpeed = other.AnimationInterpolateSpeed;
    RenderSkeleton = other.RenderSkeleton;
    SingleTrackAnimation = other.SingleTrackAnimation;
    // The tracks must be copied before the two SamePosition calls below, which return addresses
    // inside this new list.
    m_AnimController = other.m_AnimController;
    // The track pointers designate this renderer's own tracks, so a copy may outlive its source.
    CurrentAnimControllerSet = SamePosition(other.CurrentAnimControllerSet, other.m_AnimController, m_AnimController);
    mPlayingTrack = SamePosition(other.mPlayingTrack, other.m_AnimController, m_AnimController);
    mAnimRunning = other.mAnimRunning;
    mAnimPlayFinish = other.mAnimPlayFinish;
    mInView = other.mInView;
    mInstanceIndex = other.mInstanceIndex;
    mObjID = other.mObjID;
    mAnimTime = other.mAnimTime;
    mBlendFactor = other.mBlendFactor;
    disableCulling = other.disableCulling;
    tiling = other.tiling;
    LightMapSize[0] = other.LightMapSize[0];
    LightMapSize[1] = other.LightMapSize[1];
    noShadow = other.noShadow;
    mLightMapTags = other.mLightMapTags;
    mLightMaps = other.mLightMaps;
    // Pending layer records travel with the copy. An archetype does not use up its records in
    // VirtualOnAwake, so a renderer copied from one can still build its materials from them.
    tmpTextureForUnserialize = other.tmpTextureForUnserialize;
    rootPosition = other.rootPosition;
    rippleDensity = other.rippleDensity;
    rippleSpeed = other.rippleSpeed;
    rippleAmplitude = other.rippleAmplitude;
    colorModulation = other.colorModulation;
}

// [SECTION] Lifecycle

void MeshRenderer::VirtualOnAwake()
{
    GameObject* owner = GetGameObject();
    // A game object holds a single renderer. Finding this same renderer in the slot is accepted,
    // so only a second, different one throws.
    if (owner->renderer != nullptr && owner->renderer != this)
        throw std::runtime_error("No Multiple MeshRenderer");
    owner->renderer = this;

    mBlendController = owner->GetComponent<AnimationBlendController>();

    // Zero means that no ID has been given yet; an ID that is already set is kept.
    if (mObjID == 0)
        mObjID = GetGlobalID();

    if (!IsObjectAnArchetype())
    {
        // Forced, because onUnserialize may have loaded this very model without adding an
        // instance, and the same-path test in SetModel would then return early. It has to run
        // before the records are applied, since CreateTextureShader needs the instance entries in
        // the meshes.
        SetModel(mModel_Name, true);
        bool firstOfKey = true;
        for (std::size_t i = 0; i < tmpTextureForUnserialize.size(); ++i)
        {
            const _tmpTextureData& record = tmpTextureForUnserialize[i];
            // True when no earlier record has the same mesh ID. Records with keys 0, 0, 1 give
            // true, false, true, so a set is requested once for mesh 0 and once for mesh 1. The
            // request comes before the texture is loaded, so a first layer that fails to load
            // doesn't cost the later layers their set.
            firstOfKey = std::none_of(tmpTextureForUnserialize.begin(), tmpTextureForUnserialize.begin() + i,
                                      [&](const _tmpTextureData& r) { return r.key == record.key; });
            if (firstOfKey)
                CreateTextureShader(record.key);
            // A layer saved without a texture comes back without one, its values kept: no load
            // is tried and nothing is reported, so a save and reload loses no layer.
            const bool imageless = record.filePath == "-na-";
            Texture* texture = nullptr;
            if (!imageless && !record.filePath.empty())
                texture = AssetEngine::Load<Texture>(record.filePath);
            if (texture == nullptr && !imageless)
            {
                std::cout << "[ERROR]: - Unable to assign texture materials to mesh renderer, Tex is nullptr\n";
                continue;
            }
            Materials material;
            material.image = texture;
            material.type = static_cast<TEXTURE_TYPE>(record.type);
            material.shininess = record.shininess;
            material.emission = record.emission;
            material.normalBlending = record.normalBlending;
            material.blend = record.blend;
            material.dissolve = record.dissolve;
            material.dissolveEdgeCount = record.dissolveEdgeCount;
            material.dissolveEdgeColor = record.dissolveEdgeColor;
            AddMaterials(record.key, material);
        }
        // The records are used up, so a second awake or a later copy does not add the same layers
        // again.
        tmpTextureForUnserialize.clear();
        LoadLightMap();
    }
    if (meshSkeletonPoints.capacity() < 400)
        meshSkeletonPoints.reserve(400);
}

void MeshRenderer::VirtualOnDestroy()
{
    GameObject* owner = GetGameObject();
    // The slot is cleared only if it holds this renderer; one that VirtualOnAwake refused must not
    // unhook the renderer that was there first.
    if (owner != nullptr && owner->renderer == this)
        owner->renderer = nullptr;
    if (mModel != nullptr)
        mModel->RemoveInstance(this);
    // A controller that outlives this renderer must not pose it through a dangling pointer.
    if (mBlendController != nullptr && IsLiveController(mBlendController, owner) &&
        (mBlendController->meshRend == this || !IsLive(mBlendController->meshRend)))
        mBlendController->meshRend = nullptr;
}

// [SECTION] Model

void MeshRenderer::SetModel(std::string name, bool force)
{
    GraphicEngine* engine = GraphicEngine::GetExisting();
    Model* found = engine != nullptr && !name.empty() ? engine->GetModel(name.c_str()) : nullptr;
    // A missing engine, an empty name and an unregistered name all end here with no model. An
    // empty name is a plain way to clear the model and logs no warning.
    if (found == nullptr)
    {
        if (mModel != nullptr)
            mModel->RemoveInstance(this);
        mModel = nullptr;
        // A model that failed to load keeps its name, so the next save does not erase it.
        if (!name.empty())
            Debug::Log(Debug::Warning, ("No model registered under \"" + name + "\"").c_str(), "MeshRenderer::SetModel",
                       __FILE__, __LINE__);
        mModel_Name = name;
        return;
    }
    if (mModel != nullptr)
    {
        // Asking again for the current model without force changes nothing, so its material sets
        // and animation tracks survive.
        if (mModel->GetFilePath() == name && !force)
            return;
        mModel->RemoveInstance(this);
    }
    mModel = found;
    mModel_Name = name;
    DeleteAllMaterials();
    if (!IsObjectAnArchetype())
    {
        mInstanceIndex = mModel->AddInstance(this);
        // Meshes point straight at elements of mMaterials, so room for one set per mesh is
        // reserved to keep the sets in place while they are appended.
        mMaterials.reserve(mModel->GetMeshes().size());
    }
    if (mModel->GetGotAnim())
        StartFirstTrack(static_cast<double>(0.34f), true);
}

void MeshRenderer::SetBasicModel(MESHTYPE type)
{
    const char* path = nullptr;
    switch (type)
    {
    case CUBE:
        path = "data/primitives/Cube.qx";
        break;
    case SPHERE:
        path = "data/primitives/Sphere.qx";
        break;
    case PLANE:
        path = "data/primitives/Plane.qx";
        break;
    default:
        std::cout << "[ERROR] - Wrong MESHTYPE " << static_cast<int>(type) << std::endl;
        return;
    }
    // Loading through the asset registry also enters the primitive in the renderer's registry.
    Model* primitive = AssetEngine::Load<Model>(path);
    // The old model has not been released yet, so after a failed load the renderer goes on with
    // what it had.
    if (primitive == nullptr)
    {
        Debug::Log(Debug::Error, (std::string("Cannot load the primitive \"") + path + "\"").c_str(),
                   "MeshRenderer::SetBasicModel", __FILE__, __LINE__);
        return;
    }
    if (mModel != nullptr)
        mModel->RemoveInstance(this);
    mModel = primitive;
    mInstanceIndex = mModel->AddInstance(this);
    // Taking the name from the model keeps the two in agreement, and UpdateModel then sees nothing
    // to do.
    mModel_Name = mModel->GetFilePath();
}

void MeshRenderer::UpdateModel()
{
    if (mModel == nullptr)
    {
        GraphicEngine* engine = GraphicEngine::GetExisting();
        if (Model* named = engine != nullptr ? engine->GetModel(mModel_Name.c_str()) : nullptr)
            named->RemoveInstance(this);
        return;
    }
    if (mModel_Name == mModel->GetFilePath())
        return;
    if (!mModel_Name.empty())
    {
        // Here mModel is already the new model while mModel_Name still names the former one. The
        // name is therefore used to find and leave the former model before it is overwritten.
        GraphicEngine* engine = GraphicEngine::GetExisting();
        if (Model* named = engine != nullptr ? engine->GetModel(mModel_Name.c_str()) : nullptr)
            named->RemoveInstance(this);
        mModel_Name = mModel->GetFilePath();
    }
    mInstanceIndex = mModel->AddInstance(this);
    mMaterials.reserve(mModel->GetMeshes().size());
    if (mModel->GetGotAnim() && !mModel->GetAnimations().empty())
    {
        StartFirstTrack(mModel->GetAnimations().front().m_durationReal, false);
    }
}

void MeshRenderer::StartFirstTrack(double end, bool replaceTracks)
{
    mModel->GetFirstAnimation(mActiveAni, mFinalTrans);
    mBoneTrans = mFinalTrans;
    MeshRendererFirstUpdate();
    if (replaceTracks)
        m_AnimController.clear();
    // Appending can move the whole list and clearing empties it, so both track pointers are set
    // again afterwards from the new last element.
    m_AnimController.emplace_back("Animation 0", 0.0, end, true);
    CurrentAnimControllerSet = &m_AnimController.back();
    mPlayingTrack = CurrentAnimControllerSet;
}

// [SECTION] Per-frame work

void MeshRenderer::UpdateMatrices()
{
    const GameObject* owner = GetGameObject();
    mModelMtx = owner->transform->getTransformMatrix();
    Mtx33 upper(mModelMtx[0], mModelMtx[1], mModelMtx[2], mModelMtx[4], mModelMtx[5], mModelMtx[6], mModelMtx[8],
                mModelMtx[9], mModelMtx[10]);
    // Normals need the inverse transpose of the upper 3x3 part, without translation, to stay
    // perpendicular under uneven scaling. With a scale of 2 on x, the surface direction (1, 1, 0)
    // becomes (2, 1, 0) and its normal (1, -1, 0) becomes (0.5, -1, 0); their dot product is still
    // 1 - 1 = 0.
    upper.Inverse();
    mNormalMtx = Mtx44(upper[0], upper[1], upper[2], 0.0f, upper[3], upper[4], upper[5], 0.0f, upper[6], upper[7],
                       upper[8], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    mNormalMtx.Transpose();
}

void MeshRenderer::editorVarCallback(const ClassMemberVarData& member)
{
    if (member.name == "Static")
    {
        // A renderer that became static or movable takes its per-light culling anew.
        if (GraphicEngine* renderer = GraphicEngine::GetExisting())
            renderer->GraphicPreprocess();
    }
    else if (member.name == "mPlayOnce")
    {
        // Changing the play-once setting rewinds to the start of the current track and drops the
        // finished mark, so the animation can run again. Without a current track the time stays as
        // it is.
        mAnimPlayFinish = false;
        if (CurrentAnimControllerSet != nullptr)
            mAnimTime = CurrentAnimControllerSet->startAnimation;
    }
}
