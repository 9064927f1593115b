/*
 * Gives tests a way past the access control of Model and MeshRenderer through static functions
 * that hold no state of their own. Most accessors return a reference to the member itself, so a
 * test both reads and overwrites it in place and no setter runs in between. The exceptions are the
 * call that forwards parsed data, the one that hands its argument back, and the one that returns a
 * plain int pointer.
 */
#pragma once

#include "systems/graphics/model.h"
#include "systems/graphics/qxformat.h"
#include "vesperengines/components/meshrenderer.h"

// Reaches the private state of models and mesh renderers that the tests set up or inspect.
struct RendererTestAccess
{
    // The data goes in as a non-const reference, so a test should not count on it being unchanged
    // afterwards.
    static void TakeParsed(Model& model, QXModelData& data) { model.TakeParsedData(data); }
    static MeshRenderer& Renderer(MeshRenderer& r) { return r; }
    // A reference to the pointer: assigning to it changes which model the renderer points at, not
    // the model.
    static Model*& ModelOf(MeshRenderer& r) { return r.mModel; }
    static bool& ShowBackFaces(MeshRenderer& r) { return r.showBackFaces; }
    static bool& DisableCulling(MeshRenderer& r) { return r.disableCulling; }
    static bool& NoShadow(MeshRenderer& r) { return r.noShadow; }
    static unsigned int& ObjectId(MeshRenderer& r) { return r.mObjID; }
    static Vec2D& Tiling(MeshRenderer& r) { return r.tiling; }
    static Vec3D& HighLight(MeshRenderer& r) { return r.mAmbHighlight; }
    static Vec3D& RootPosition(MeshRenderer& r) { return r.rootPosition; }
    static Vec2D& RippleDensity(MeshRenderer& r) { return r.rippleDensity; }
    static Vec2D& RippleAmplitude(MeshRenderer& r) { return r.rippleAmplitude; }
    static Mtx44& ModelMtx(MeshRenderer& r) { return r.mModelMtx; }
    static Mtx44& NormalMtx(MeshRenderer& r) { return r.mNormalMtx; }
    static std::map<int, int>& LightMaps(MeshRenderer& r) { return r.mLightMaps; }
    // Playback state.
    static double& AnimTime(MeshRenderer& r) { return r.mAnimTime; }
    static double& BlendFactor(MeshRenderer& r) { return r.mBlendFactor; }
    static bool& AnimRunning(MeshRenderer& r) { return r.mAnimRunning; }
    static bool& PlayOnce(MeshRenderer& r) { return r.mPlayOnce; }
    static bool& SingleTrack(MeshRenderer& r) { return r.SingleTrackAnimation; }
    static bool& RenderSkeleton(MeshRenderer& r) { return r.RenderSkeleton; }
    static bool& DrawNormal(MeshRenderer& r) { return r.DrawNormal; }
    static Animation*& ActiveAnimation(MeshRenderer& r) { return r.mActiveAni; }
    static Animation*& Follow(MeshRenderer& r) { return r.follow; }
    static AnimationController*& AskedTrack(MeshRenderer& r) { return r.CurrentAnimControllerSet; }
    static AnimationController*& PlayingTrack(MeshRenderer& r) { return r.mPlayingTrack; }
    // Growing this vector can move its elements, which invalidates pointers taken to them earlier.
    static std::vector<AnimationController>& Tracks(MeshRenderer& r) { return r.m_AnimController; }
    static std::vector<Mtx44>& BoneTransforms(MeshRenderer& r) { return r.mBoneTrans; }
    // The pointer carries no length, so the caller must know the bounds.
    static int* LightMapSize(MeshRenderer& r) { return r.LightMapSize; }
    static bool& Static(MeshRenderer& r) { return r.Static; }
};
