// The light component's shadow set-up on a real context: a light that casts shadows gets its map
// when the component wakes in a level, unless it is baked; a copied component's light makes its
// own and never takes over the original's.

#include "rendererfixture.h"

#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/gameengine.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <memory>

namespace
{
using namespace renderertest;

class LightComponentShadowTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped())
            return;
        engine->rttiSys().Initialize();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        GameEngine::loadState = 1;
        level = new Level();
        game->allLevels.push_back(level);
        game->currentLevel = level;
        GraphicEngine::GetGraphicEngine();
        ASSERT_TRUE(GraphicEngine::HasGLObjects());
        prototypeObject.AddComponent<Transform>();
        prototype = prototypeObject.AddComponent<LightComponent>();
    }

    void TearDown() override
    {
        if (game)
        {
            game.reset();
            GameEngine::gameEngine = nullptr;
            GameEngine::loadState = 0;
        }
        RendererTest::TearDown();
    }

    // A component woken in the level from the prototype, set to kind, casting shadows.
    LightComponent* Woken(LightsType kind, bool baked)
    {
        prototype->SetLight(kind);
        prototype->GetLight()->m_activeShadow = true;
        prototype->SetBaked(baked);
        return static_cast<LightComponent*>(GameObject::InstantiateEmpty("lamp")->AddComponent(*prototype));
    }

    std::unique_ptr<GameEngine> game;
    Level* level = nullptr;
    // Outside any level, so its own light is never set up or listed.
    GameObject prototypeObject;
    LightComponent* prototype = nullptr;
};

TEST_F(LightComponentShadowTest, AShadowCastingLightGetsItsMapAtWakeUnlessBaked)
{
    struct Case
    {
        LightsType kind;
        bool baked;
        bool hasMap;
    };
    const Case cases[] = {{Point, false, true}, {Point, true, false}, {Spot, false, true},
                          {Spot, true, false},  {Directional, false, true}, {Directional, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kind) + (c.baked ? " baked" : ""));
        LightComponent* component = Woken(c.kind, c.baked);
        ASSERT_NE(component, nullptr);
        const unsigned texture = component->GetLight()->DebugGetTexture(0);
        EXPECT_EQ(texture != 0, c.hasMap);
        EXPECT_EQ(texture != 0 && glIsTexture(texture) == GL_TRUE, c.hasMap);
        // The prototype outside the level made no map of its own.
        EXPECT_EQ(prototype->GetLight()->DebugGetTexture(0), 0u);
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LightComponentShadowTest, ACopiedComponentsLightHoldsNoneOfTheOriginalsMaps)
{
    LightComponent* original = Woken(Spot, false);
    const unsigned texture = original->GetLight()->DebugGetTexture(0);
    ASSERT_NE(texture, 0u);
    {
        LightComponent copy(*original);
        ASSERT_NE(copy.GetLight(), original->GetLight());
        EXPECT_EQ(copy.GetLight()->DebugGetTexture(0), 0u);
        EXPECT_TRUE(copy.GetLight()->m_activeShadow);
    }
    // The copy's end freed nothing of the original's.
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    EXPECT_EQ(original->GetLight()->DebugGetTexture(0), texture);

    // Woken in the level, the copy makes a map of its own.
    auto* placed = static_cast<LightComponent*>(GameObject::InstantiateEmpty("placed")->AddComponent(*original));
    ASSERT_NE(placed, nullptr);
    const unsigned own = placed->GetLight()->DebugGetTexture(0);
    EXPECT_NE(own, 0u);
    EXPECT_NE(own, texture);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
