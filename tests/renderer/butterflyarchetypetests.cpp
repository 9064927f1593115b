// The shipped butterfly archetype as the plug-in uses it: made into a running level from the
// data set, its first child shows the butterfly with the glow the behaviours drive at mesh 0,
// material 1, and beats its wings at the pace the behaviours set.

#include "renderer/imagetestsupport.h"
#include "support/runninggame.h"

#include "systems/graphics/graphicengine.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace imagetest;
using renderertest::StdoutCapture;

class ButterflyArchetypeTest : public GlImageTest
{
protected:
    void SetUp() override
    {
        GlImageTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine->rttiSys().Initialize();
        fs::copy(fs::path(VESPER_SOURCE_DIR) / "data", "data", fs::copy_options::recursive);
        running.emplace();
        StdoutCapture quiet;
        ASSERT_NE(GraphicEngine::GetGraphicEngine(), nullptr);
        quiet.Take();
        ASSERT_TRUE(GraphicEngine::HasGLObjects());
    }

    void TearDown() override
    {
        running.reset();
        GlImageTest::TearDown();
    }

    std::optional<RunningLevel> running;
};

// A vertex where the renderer's bone matrices put it.
Vec3D Skinned(const Vertex& vertex, const std::vector<Mtx44>& bones)
{
    Vec3D at;
    for (int i = 0; i < 4; ++i)
        if (vertex.m_weight[i] > 0.0f)
            at += (bones.at(vertex.m_boneId[i]) * vertex.position) * vertex.m_weight[i];
    return at;
}

// The vertex of mesh farthest along +x or -x: a wing's tip.
const Vertex& Tip(const Mesh& mesh, float side)
{
    return *std::max_element(mesh.m_vertices.begin(), mesh.m_vertices.end(),
                             [side](const Vertex& a, const Vertex& b) { return a.position.x * side < b.position.x * side; });
}

// The wing's angle above the level in degrees, seen from its root half a unit out from the body's axis.
float Elevation(const Vec3D& tip, float side)
{
    return static_cast<float>(std::atan2(tip.y, tip.x * side - 0.5f) * 180.0 / 3.14159265358979323846);
}

TEST_F(ButterflyArchetypeTest, AnInstanceInTheRunningLevelShowsTheButterflyWithItsGlowAtMeshZeroMaterialOne)
{
    StdoutCapture quiet;
    GameObject* butterfly = Archetype::Instantiate("data/Archetypes/ButterflyTrail.vpa");
    quiet.Take();
    ASSERT_NE(butterfly, nullptr);
    const auto& objects = running->level->GetRootGameObjectList();
    EXPECT_NE(std::find(objects.begin(), objects.end(), butterfly), objects.end());
    ASSERT_FALSE(butterfly->GetChildrens().empty());
    auto* renderer = butterfly->GetChildrens().front()->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetModel(), nullptr);
    EXPECT_EQ(renderer->GetModel()->GetMeshes().size(), 1u);
    EXPECT_TRUE(renderer->GetShowBackFaces());

    const Materials* wings = renderer->GetMaterial(0, 0);
    const Materials* glow = renderer->GetMaterial(0, 1);
    ASSERT_TRUE(wings && glow);
    EXPECT_EQ(wings->type, _DIFFUSE);
    EXPECT_EQ(glow->type, _EMISSIVE);
    EXPECT_EQ(glow->emission, 2.0f);
    // Both textures loaded, so the glow draws.
    ASSERT_TRUE(wings->image && glow->image);
    EXPECT_NE(wings->image->id, 0u);
    EXPECT_NE(glow->image->id, 0u);
    // Each instance glows on its own: the behaviours fade one butterfly at a time.
    GameObject* other = Archetype::Instantiate("data/Archetypes/ButterflyTrail.vpa");
    ASSERT_NE(other, nullptr);
    auto* otherRenderer = other->GetChildrens().front()->GetComponent<MeshRenderer>();
    ASSERT_NE(otherRenderer->GetMaterial(0, 1), nullptr);
    EXPECT_NE(otherRenderer->GetMaterial(0, 1), glow);
}

// At an animation speed of 0.2, the swarm's at its slowest cruise (1600 x 0.25 / 2000) and the
// flock's with the program's speeds, one beat lasts 17 frames of 1/60 s: a butterfly's few beats
// a second (0.28 s a beat). The wings swing mirrored from 60 degrees up to 30 down and back, the
// body stays, and the beat repeats across frame 102, where the renderer starts its track again.
TEST_F(ButterflyArchetypeTest, TheWingsBeatMirroredAboutTheStillBodyOnceEverySeventeenFramesAtTheSlowestCruise)
{
    StdoutCapture quiet;
    GameObject* butterfly = Archetype::Instantiate("data/Archetypes/ButterflyTrail.vpa");
    quiet.Take();
    ASSERT_NE(butterfly, nullptr);
    ASSERT_FALSE(butterfly->GetChildrens().empty());
    auto* renderer = butterfly->GetChildrens().front()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer != nullptr && renderer->GetModel() != nullptr);
    EXPECT_TRUE(renderer->GetPlayPauseAnimation());
    ASSERT_TRUE(renderer->GetModel()->GetGotAnim());
    const Mesh& mesh = *renderer->GetModel()->GetMeshes().front();
    const Vertex& right = Tip(mesh, 1.0f);
    const Vertex& left = Tip(mesh, -1.0f);
    // The head: the vertex farthest along +z of those on the body's bone, 0.
    const auto onBody = [](const Vertex& v) { return v.m_boneId[0] == 0 && v.m_weight[0] > 0.5f; };
    const Vertex& head = *std::max_element(mesh.m_vertices.begin(), mesh.m_vertices.end(), [&](const Vertex& a, const Vertex& b) {
        return !onBody(a) || (onBody(b) && a.position.z < b.position.z);
    });
    ASSERT_TRUE(onBody(head));

    constexpr int beat = 17;
    constexpr int frames = 120;
    running->game->time.deltaTime = 1.0f / 60.0f;
    running->game->time.timeScale = 1.0f;
    renderer->ChangeAnimationSpeed(0.2f);
    std::vector<Vec3D> rightTips, leftTips;
    for (int frame = 0; frame < frames; ++frame)
    {
        renderer->MeshRendererUpdate(false);
        const std::vector<Mtx44>& bones = renderer->GetFinalTransforms();
        ASSERT_EQ(bones.size(), 3u);
        rightTips.push_back(Skinned(right, bones));
        leftTips.push_back(Skinned(left, bones));
        const Vec3D body = Skinned(head, bones);
        EXPECT_NEAR(body.x, head.position.x, 1e-4f);
        EXPECT_NEAR(body.y, head.position.y, 1e-4f);
        EXPECT_NEAR(body.z, head.position.z, 1e-4f);
        renderer->MeshRendererPostUpdate(false);
    }

    float highest = -90.0f, lowest = 90.0f;
    for (int frame = 0; frame < frames; ++frame)
    {
        const Vec3D& r = rightTips[static_cast<std::size_t>(frame)];
        const Vec3D& l = leftTips[static_cast<std::size_t>(frame)];
        EXPECT_NEAR(l.x, -r.x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(l.y, r.y, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(l.z, r.z, 1e-3f) << "frame " << frame;
        highest = std::max(highest, Elevation(r, 1.0f));
        lowest = std::min(lowest, Elevation(r, 1.0f));
        if (frame + beat < frames)
        {
            const Vec3D& next = rightTips[static_cast<std::size_t>(frame + beat)];
            EXPECT_NEAR(next.y, r.y, 0.05f) << "frames " << frame << " and " << frame + beat;
            EXPECT_NEAR(next.x, r.x, 0.05f) << "frames " << frame << " and " << frame + beat;
        }
    }
    EXPECT_NEAR(highest, 60.0f, 3.0f);
    EXPECT_NEAR(lowest, -30.0f, 3.0f);
    // Up at the start of the beat, down half a beat later: one beat to the 17 frames, not two.
    EXPECT_GT(Elevation(rightTips[0], 1.0f), 50.0f);
    EXPECT_LT(Elevation(rightTips[beat / 2], 1.0f), -20.0f);
}
} // namespace
