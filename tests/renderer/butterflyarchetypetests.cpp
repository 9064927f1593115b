// The shipped butterfly archetype as the plug-in uses it: made into a running level from the
// data set, its first child shows the butterfly with the glow the behaviours drive at mesh 0,
// material 1.

#include "renderer/imagetestsupport.h"
#include "support/runninggame.h"

#include "systems/graphics/graphicengine.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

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
} // namespace
