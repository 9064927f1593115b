/*
 * Evaluates a skeletal pose for each frame, uploads its matrices and draws debug shapes.
 * MeshRendererUpdate computes mFinalTrans from mAnimTime and mBlendFactor, and
 * MeshRendererPostUpdate then advances both, guided by the mAnimRunning flag the update left
 * behind, so the order of the two matters. A blend is requested by making two pointers differ:
 * follow and mActiveAni for whole animations, mPlayingTrack and CurrentAnimControllerSet for
 * tracks. Once the blend factor passes 1 the pair is made equal again and plain playback resumes.
 */
#include "vesperengines/components/meshrenderer.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/animation.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/keyframesampler.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/model.h"
#include "systems/graphics/shader.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace
{
// The model programs declare this many bone matrices.
constexpr std::size_t shaderBoneCount = 150;

// seconds on the animation's clock as a tick inside its length; a zero or broken length gives 0.
double TicksOf(const Animation& animation, double seconds)
{
    // The negated comparison also rejects a NaN length, which a test for "0 or less" would let
    // through.
    if (!(animation.m_durationTicks > 0.0) || !std::isfinite(animation.m_durationTicks))
        return 0.0;
    // Time wraps around the length: 3 seconds at 25 ticks a second is tick 75, which a length of
    // 60 turns into 15. A time exactly on the length becomes tick 0.
    const double ticks = std::fmod(seconds * animation.m_tps, animation.m_durationTicks);
    // An infinite or NaN time or rate makes fmod return NaN, which ends here as tick 0.
    return std::isfinite(ticks) ? ticks : 0.0;
}

// The translation sits in the last column of a row-major matrix, hence elements 3, 7 and 11.
Vec3D Origin(const Mtx44& m)
{
    return Vec3D(m[3], m[7], m[11]);
}

// The frame time, unscaled, and the time scale.
void FrameTimes(double& dt, double& scale)
{
    dt = 0.0;
    scale = 1.0;
    if (GameEngine::gameEngine != nullptr)
    {
        dt = static_cast<double>(GameEngine::gameEngine->time.deltaTime);
        scale = static_cast<double>(GameEngine::gameEngine->time.timeScale);
    }
}

// The position of track in tracks, or -1 when it is none of them.
std::ptrdiff_t PositionIn(const AnimationController* track, const std::vector<AnimationController>& tracks)
{
    // The range test has to pass before the subtraction, because a pointer difference has a
    // meaning only inside one array.
    if (track == nullptr || tracks.empty() || track < tracks.data() || track >= tracks.data() + tracks.size())
        return -1;
    return track - tracks.data();
}

// A null world means that low and high are in world space already.
void DrawBox(const Vec3D& low, const Vec3D& high, const Mtx44* world)
{
    Vec3D corners[8];
    for (int i = 0; i < 8; ++i)
    {
        // The three bits of i choose high or low for x, y and z, so corner 5 (binary 101) is high
        // x, low y, high z.
        const Vec3D corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
        corners[i] = world != nullptr ? *world * corner : corner;
    }
    const Vec4D cyan(0.0f, 1.0f, 1.0f, 1.0f);
    // Each corner is joined to those that differ by one bit it does not have set, so each of the
    // 12 edges is drawn once: corner 1 goes to 3 and 5, while edge 0 to 1 came from corner 0.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit))
                LineData::DrawLine(corners[i], corners[i | bit], cyan);
}
} // namespace

// The pointer is only looked up by its address and never dereferenced, so it may belong to a
// renderer that is already gone. Without a tracker the answer is false.
bool MeshRenderer::IsLive(const MeshRenderer* renderer)
{
    const MemoryTracker* tracker = EngineMemoryTracker();
    return renderer != nullptr && tracker != nullptr && tracker->liveObjects.count(renderer) != 0;
}

// [SECTION] Tracks and animations

void MeshRenderer::AppendTrack(AnimationController track)
{
    // Both positions are taken before the append, since a reallocation would leave the pointers
    // dangling and no longer comparable with the list.
    const std::ptrdiff_t asked = PositionIn(CurrentAnimControllerSet, m_AnimController);
    const std::ptrdiff_t playing = PositionIn(mPlayingTrack, m_AnimController);
    m_AnimController.push_back(std::move(track));
    // The append may move the list; the pointers follow their tracks.
    CurrentAnimControllerSet = asked >= 0 ? &m_AnimController[static_cast<std::size_t>(asked)] : nullptr;
    mPlayingTrack = playing >= 0 ? &m_AnimController[static_cast<std::size_t>(playing)] : nullptr;
}

// The name uses the size before the append, so the number in it equals the index that
// SetAnimationTrack takes. Only the asked track changes here; mPlayingTrack stays, which makes the
// next track update blend towards the new one.
void MeshRenderer::CreateAnimationTrack(double start, double end, bool loop)
{
    AppendTrack(AnimationController("Animation " + std::to_string(m_AnimController.size()), start, end, loop));
    CurrentAnimControllerSet = &m_AnimController.back();
}

// A hard cut: both track pointers become equal, so no blend runs, and the time jumps to the start
// of the track. An index outside the list changes nothing.
void MeshRenderer::SetAnimationTrack(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_AnimController.size())
        return;
    CurrentAnimControllerSet = &m_AnimController[static_cast<std::size_t>(index)];
    mPlayingTrack = CurrentAnimControllerSet;
    mAnimTime = CurrentAnimControllerSet->startAnimation;
}

// Leaves mPlayingTrack and the time alone; the difference between the two pointers is what makes
// UpdateTrackMode blend.
void MeshRenderer::SetAnimationTrackInterpolate(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_AnimController.size())
        return;
    CurrentAnimControllerSet = &m_AnimController[static_cast<std::size_t>(index)];
}

void MeshRenderer::ResetAnimation()
{
    mAnimTime = 0.0;
    mAnimPlayFinish = false;
}

// Switches without a blend by setting follow and mActiveAni together; mAnimTime is kept. An index
// past the end clears only follow, and the next whole-animation update then points it back at
// mActiveAni and restarts the time at 0.
void MeshRenderer::ChangeAnimation(unsigned index)
{
    if (mModel == nullptr)
        return;
    if (index < mModel->GetAnimationSize())
    {
        mActiveAni = &mModel->GetAnimations()[index];
        follow = mActiveAni;
    }
    else
        follow = nullptr;
}

// follow keeps the old animation, so UpdateWholeAnimationMode fades from it to the new one.
void MeshRenderer::ChangeAnimationInterpolate(unsigned index)
{
    if (mModel != nullptr && index < mModel->GetAnimationSize())
        mActiveAni = &mModel->GetAnimations()[index];
}

void MeshRenderer::SetFirstAnimation()
{
    if (mModel == nullptr)
        return;
    follow = mModel->GetFirstAnimation(mActiveAni, mFinalTrans);
    // With the same size as the pose, mBoneTrans covers each bone index of it in
    // GetWorldPositionOfNode.
    mBoneTrans.resize(mFinalTrans.size());
}

unsigned MeshRenderer::NumberOfAnimation()
{
    return mModel != nullptr ? mModel->GetAnimationSize() : 0u;
}

// Works for replays too: the finished flag is cleared and the time goes back to the start of the
// asked track, if there is one.
void MeshRenderer::SetAnimationPlayOnce(bool once)
{
    mPlayOnce = once;
    mAnimPlayFinish = false;
    if (CurrentAnimControllerSet != nullptr)
        mAnimTime = CurrentAnimControllerSet->startAnimation;
}

Vec3D MeshRenderer::GetWorldPositionOfNode(int bone)
{
    const GameObject* owner = GetGameObject();
    const Mtx44 world = owner != nullptr && owner->transform != nullptr ? owner->transform->getTransformMatrix() : Mtx44();
    // Outside the bone list the answer is the owner's own position rather than a read past the end.
    if (bone < 0 || static_cast<std::size_t>(bone) >= mBoneTrans.size())
        return Origin(world);
    return Origin(world * mBoneTrans[static_cast<std::size_t>(bone)]);
}

// [SECTION] Per-frame work

void MeshRenderer::MeshRendererFirstUpdate()
{
    const GameObject* owner = GetGameObject();
    if (owner != nullptr && owner->transform != nullptr && mModel != nullptr)
        UpdateMatrices();
    if (mModel == nullptr)
        return;
    // Equal pointers make the first regular update play the animation instead of blending into it.
    follow = mActiveAni;
    mModel->UpdateAnimation(mActiveAni, mAnimTime, mFinalTrans);
}

// bypassBlendController matters in track mode only; whole-animation playback ignores it.
void MeshRenderer::MeshRendererUpdate(bool bypassBlendController)
{
    const GameObject* owner = GetGameObject();
    if (owner == nullptr || owner->transform == nullptr || mModel == nullptr)
        return;
    UpdateMatrices();
    if (SingleTrackAnimation)
        UpdateTrackMode(bypassBlendController);
    else
        UpdateWholeAnimationMode();
}

void MeshRenderer::UpdateWholeAnimationMode()
{
    if (follow == mActiveAni)
    {
        // MeshRendererPostUpdate adds to the factor even when nothing blends. Clearing it here
        // lets a later fade begin near the old pose.
        mBlendFactor = 0.0;
        mAnimRunning = mModel->UpdateAnimation(mActiveAni, mAnimTime, mFinalTrans);
        return;
    }
    bool running = false;
    if (mModel->GetGotAnim() && follow != nullptr && mActiveAni != nullptr)
    {
        running = true;
        // The first frame past 1 still draws, clamped to the full target pose, and then ends the
        // blend: 0.96 plus 0.08 gives 1.04, drawn as 1.0.
        if (mBlendFactor > 1.0)
        {
            mBlendFactor = 1.0;
            running = false;
        }
        NodeHierarchy& root = mModel->GetRootNode();
        mModel->RecursiveAnimateTransition(mBlendFactor, mAnimTime, follow, mActiveAni, root, root.m_transform,
                                           mFinalTrans);
    }
    mAnimRunning = running;
    // Reached at the end of a fade, but also when there is nothing to fade between, such as a null
    // follow. Either way the new animation begins at time 0.
    if (!running)
    {
        follow = mActiveAni;
        mAnimTime = 0.0;
    }
}

void MeshRenderer::UpdateTrackMode(bool bypassBlendController)
{
    if (mBlendController != nullptr && mBlendController->IsEnabled() && !bypassBlendController)
    {
        // The controller replaces all the work below; mAnimRunning and mBlendFactor are not
        // touched here in that case.
        mBlendController->Update();
        return;
    }
    const bool playable = mModel->GetGotAnim() && mActiveAni != nullptr;
    if (CurrentAnimControllerSet == mPlayingTrack)
    {
        mBlendFactor = 0.0;
        if (!playable || mPlayingTrack == nullptr)
        {
            mAnimRunning = false;
            return;
        }
        bool running = true;
        if (mAnimTime > mPlayingTrack->endAnimation)
        {
            // For a track from 2.0 to 3.5 and a time of 3.52, looping goes back to 2.0 and drops
            // the 0.02, while playing once holds 3.5. mAnimRunning is false for this frame, which
            // MeshRendererPostUpdate takes as the end of a single play.
            mAnimTime = mPlayOnce ? mPlayingTrack->endAnimation : mPlayingTrack->startAnimation;
            running = false;
        }
        // Kept: the root's parent is the identity here, unlike every other evaluation.
        mModel->RecursiveAnimate(TicksOf(*mActiveAni, mAnimTime), mActiveAni, mModel->GetRootNode(), Mtx44(),
                                 mFinalTrans);
        mAnimRunning = running;
        return;
    }
    bool running = false;
    if (playable && CurrentAnimControllerSet != nullptr)
    {
        running = true;
        const AnimationController& asked = *CurrentAnimControllerSet;
        if (mBlendFactor > 1.0)
        {
            mBlendFactor = 1.0;
            // This time only feeds the source tick of the last blended pose; the hand-over below
            // then sets it to the track's start.
            mAnimTime = mPlayOnce ? asked.endAnimation : asked.startAnimation;
            running = false;
        }
        const double from = TicksOf(*mActiveAni, mAnimTime);
        // Both tracks are time ranges of the same animation. The source keeps moving with
        // mAnimTime during the blend, while the target stands still at the start of the asked
        // track.
        const double to = TicksOf(*mActiveAni, asked.startAnimation);
        NodeHierarchy& root = mModel->GetRootNode();
        mModel->RecursiveAnimateInterpolate(mActiveAni, root, from, to, mBlendFactor, root.m_transform, mFinalTrans);
    }
    mAnimRunning = running;
    if (!running)
    {
        // The hand-over always starts the new track at its start.
        mPlayingTrack = CurrentAnimControllerSet;
        if (mPlayingTrack != nullptr)
            mAnimTime = mPlayingTrack->startAnimation;
    }
}

// Has to follow the update, whose mAnimRunning it reads. With mPlayLoop set the time always
// advances, with mPlayOnce alone it advances until the update reports a stop, and with neither it
// stands still.
void MeshRenderer::MeshRendererPostUpdate(bool bypassBlendController)
{
    if (mBlendController != nullptr && mBlendController->IsEnabled() && !bypassBlendController)
    {
        mBlendController->PostUpdate();
        return;
    }
    double dt = 0.0;
    double scale = 1.0;
    FrameTimes(dt, scale);
    if (mPlayOnce && !mPlayLoop)
    {
        if (!mAnimRunning)
        {
            // Clearing mPlayOnce sends later frames to the branch that leaves the time alone, so
            // the last pose stays.
            mPlayOnce = false;
            mAnimPlayFinish = true;
            return;
        }
        mAnimPlayFinish = false;
    }
    else if (!mPlayOnce && !mPlayLoop)
        return;
    mAnimTime += static_cast<double>(AnimationSpeed) * dt * scale;
    // The blend rate does not depend on AnimationSpeed: at an interpolate speed of 4 and a time
    // scale of 1, a blend takes about a quarter of a second.
    mBlendFactor += dt * AnimationInterpolateSpeed * scale;
}

void MeshRenderer::UpdateAnimationData(const Shader& shader)
{
    // Comes before the static lookups below, which run once and keep their result for the rest of
    // the program.
    if (!GraphicEngine::HasGLObjects())
        return;
    // Every program that draws mesh renderers declares both at the same locations.
    static const GLint modelLocation = glGetUniformLocation(shader.GetProgram(), "modelMtx");
    // GL_TRUE has OpenGL transpose the matrix, since Mtx44 is stored by rows and GLSL expects
    // columns.
    glUniformMatrix4fv(modelLocation, 1, GL_TRUE, mModelMtx.m);
    if (mFinalTrans.empty())
        return;
    static const GLint boneLocation = glGetUniformLocation(shader.GetProgram(), "bone");
    std::size_t count = mFinalTrans.size();
    if (count > shaderBoneCount)
    {
        // More matrices than the shaders declare would be written past the array.
        static std::set<std::string> warnedModels;
        const std::string name = mModel != nullptr ? mModel->GetFilePath() : mModel_Name;
        // insert reports true only for a new name, so a model is warned about once and not on each
        // frame.
        if (warnedModels.insert(name).second)
            Debug::Log(Debug::Warning,
                       ("\"" + name + "\" has " + std::to_string(count) + " bones; only the first " +
                        std::to_string(shaderBoneCount) + " are uploaded")
                           .c_str(),
                       "MeshRenderer::UpdateAnimationData", __FILE__, __LINE__);
        count = shaderBoneCount;
    }
    // One call uploads the whole run of matrices, which relies on them lying back to back with
    // nothing in Mtx44 but its sixteen floats.
    glUniformMatrix4fv(boneLocation, static_cast<GLsizei>(count), GL_TRUE, mFinalTrans.front().m);
}

// [SECTION] Debug drawing

void MeshRenderer::recursiveSkeletonDebugRender(Animation* animation, NodeHierarchy& node, const Mtx44& parent)
{
    // A node without a channel in the animation keeps its own transform.
    Mtx44 local = node.m_transform;
    if (animation != nullptr)
    {
        const auto channel = animation->m_channels.find(node.m_nodeIndexRef);
        if (channel != animation->m_channels.end())
        {
            const double ticks = TicksOf(*animation, mAnimTime);
            Mtx44 translation, rotation, scale;
            SamplePositionToMatrix(translation, channel->second, ticks);
            SampleRotationToMatrix(rotation, channel->second, ticks);
            SampleScaleToMatrix(scale, channel->second, ticks);
            // Vectors stand on the right, so the scale applies first, then the rotation, then the
            // translation.
            local = translation * rotation * scale;
        }
    }
    const Mtx44 global = parent * local;
    const GameObject* owner = GetGameObject();
    const Mtx44 world = owner != nullptr && owner->transform != nullptr ? owner->transform->getTransformMatrix() : Mtx44();
    const Vec3D from = Origin(world * parent);
    const Vec3D to = Origin(world * global);
    // Points are stored in pairs, parent joint then own joint, even when RenderSkeleton is off,
    // because DebugDraw builds its box from them.
    meshSkeletonPoints.push_back(from);
    meshSkeletonPoints.push_back(to);
    if (RenderSkeleton)
        LineData::DrawLine(from, to, Vec4D(1.0f, 1.0f, 0.3f, 1.0f));
    for (NodeHierarchy& child : node.m_children)
        recursiveSkeletonDebugRender(animation, child, global);
}

// Runs the update but not the post-update, so the pose is refreshed without the frame time being
// added.
void MeshRenderer::DebugDraw()
{
    MeshRendererUpdate(false);
    if (mModel == nullptr)
        return;
    const GameObject* owner = GetGameObject();
    const Mtx44 world = owner != nullptr && owner->transform != nullptr ? owner->transform->getTransformMatrix() : Mtx44();

    Vec3D low = mModel->GetVertMin();
    Vec3D high = mModel->GetVertMax();
    if (mModel->GetGotAnim() && !mFinalTrans.empty())
    {
        meshSkeletonPoints.clear();
        // The controller's points are preferred; the skeleton is walked only when it supplies
        // none.
        if (mBlendController != nullptr)
            meshSkeletonPoints = mBlendController->GetDebugSkeletonVec();
        if (meshSkeletonPoints.empty())
        {
            NodeHierarchy& root = mModel->GetRootNode();
            // The root's own transform is passed as its parent too, as in both blend calls above.
            recursiveSkeletonDebugRender(mActiveAni, root, root.m_transform);
        }
        low = high = Vec3D();
        if (!meshSkeletonPoints.empty())
        {
            // Starting from a real point keeps the world origin from being pulled into the box.
            if (meshSkeletonPoints.size() >= 2)
                low = high = meshSkeletonPoints.front();
            for (const Vec3D& point : meshSkeletonPoints)
            {
                low = Vec3D(std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z));
                high = Vec3D(std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z));
            }
            // The feet stand on the low y side, which is left as it is.
            low = Vec3D(low.x - 20.0f, low.y, low.z - 20.0f);
            // Points between y 0 and 170 give a box from 0 to 190, while x and z grow by 20 on
            // both sides.
            high = Vec3D(high.x + 20.0f, high.y + 20.0f, high.z + 20.0f);
        }
    }

    if (DrawNormal)
    {
        const Vec4D green(0.0f, 1.0f, 0.0f, 1.0f);
        for (const Mesh* mesh : mModel->GetMeshes())
            for (const Vertex& vertex : mesh->m_vertices)
            {
                Vec3D direction;
                vec3Normalize(direction, vertex.normal);
                const Vec3D tip(vertex.position.x + 10.0f * direction.x, vertex.position.y + 10.0f * direction.y,
                                vertex.position.z + 10.0f * direction.z);
                LineData::DrawLine(world * vertex.position, world * tip, green);
            }
    }
    // Skeleton points are in world space already; the model's bounds are not.
    DrawBox(low, high, mModel->GetGotAnim() ? nullptr : &world);
}
