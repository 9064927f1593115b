#pragma once

// A running game with an in-memory animated model (no GL): a root node, a hip driving bone 0 and
// a knee driving bone 1 one unit above it. Animation 0 moves the hip along x by one unit per
// tick (x = t for t in 0 .. 8, one tick per second); animation 1 by ten units per tick.

#include "componentfixture.h"
#include "renderer/renderertestaccess.h"

#include "systems/graphics/animation.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/meshrenderer.h"

namespace componenttest
{
inline const char* const walkerPath = "data/models/Walker.qx";

class AnimatedModelTest : public ComponentTest
{
protected:
    using Access = RendererTestAccess;

    void SetUp() override
    {
        ComponentTest::SetUp();
        model.SetAssetPath(walkerPath);
        model.setGotAnim(true);
        NodeHierarchy& root = model.GetRootNode();
        root.m_nodeIndexRef = 0;
        NodeHierarchy& hip = root.m_children.emplace_back();
        hip.m_nodeIndexRef = 1;
        hip.m_children.emplace_back().m_nodeIndexRef = 2;
        model.GetBoneOffsets().assign(2, Mtx44());
        model.GetAnimations().push_back(MakeAnimation(1.0f));
        model.GetAnimations().push_back(MakeAnimation(10.0f));
        Renderer().m_ModelMap[walkerPath] = &model;
    }

    void TearDown() override
    {
        // The objects go with the game while the model is still there to leave; the registry
        // does not own the model.
        game.reset();
        Renderer().m_ModelMap.clear();
        ComponentTest::TearDown();
    }

    static Animation MakeAnimation(float unitsPerTick)
    {
        Animation animation;
        animation.m_tps = 1.0;
        animation.m_durationTicks = 8.0;
        animation.m_durationReal = 8.0;
        AnimationChannel& hip = animation.m_channels[1];
        hip.m_boneAssoc = 0;
        for (int k = 0; k <= 8; ++k)
            hip.m_posKeys.push_back({double(k), Vec3D(unitsPerTick * float(k), 0.0f, 0.0f)});
        hip.m_rotKeys.push_back({0.0, Quaternion4D()});
        hip.m_scaleKeys.push_back({0.0, Vec3D(1.0f, 1.0f, 1.0f)});
        AnimationChannel& knee = animation.m_channels[2];
        knee.m_boneAssoc = 1;
        knee.m_posKeys.push_back({0.0, Vec3D(0.0f, 1.0f, 0.0f)});
        knee.m_rotKeys.push_back({0.0, Quaternion4D()});
        knee.m_scaleKeys.push_back({0.0, Vec3D(1.0f, 1.0f, 1.0f)});
        return animation;
    }

    // A renderer of the walker on a new object of the level.
    MeshRenderer* Walker(const Vec3D& position = Vec3D(0.0f, 0.0f, 0.0f))
    {
        MeshRenderer prototype;
        prototype.GetModelName() = walkerPath;
        return static_cast<MeshRenderer*>(Object("Walker", position)->AddComponent(prototype));
    }

    // One frame of dt seconds: the update before drawing, the post-update after.
    void Frame(MeshRenderer& renderer, float dt, bool bypass = false)
    {
        game->time.deltaTime = dt;
        renderer.MeshRendererUpdate(bypass);
        renderer.MeshRendererPostUpdate(bypass);
    }

    // The hip bone's x translation in the last pose.
    static float HipX(MeshRenderer& renderer) { return renderer.GetFinalTransforms()[0][3]; }

    Model model;
};
} // namespace componenttest
