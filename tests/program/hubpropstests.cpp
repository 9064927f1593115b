// The shipped hub's props as the built Game starts them: each finds the parts its behaviour
// looks up, and the hub runs without an error line.

#include "programfixture.h"

#include "systems/graphics/materials.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/emissivetrigger.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particlerangemodifier.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/windzone.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace programtest;

// What the props of the running hub found, a few frames in.
struct PropParts
{
    // Set only by Survey, so it tells a hub that never reached the survey from one whose props
    // lack their parts.
    bool ran = false;
    std::size_t trailPaths = 0;
    float leafWidth = 0.0f;
    int platforms = 0;
    bool runeGlows = false;
    bool runeHasTriggerBox = false;
    bool mistBound = false;
    bool headbandRoots = false;
    bool headbandBody = false;
};

// Must be called while the hub runs, as it finds the objects by name. A missing object or
// component leaves its field at the failing default, so the test reports that prop and the survey
// goes on to the next.
PropParts Survey()
{
    PropParts parts;
    parts.ran = true;
    if (GameObject* shaft = GameObject::Find("WindShaft"))
        if (auto* zone = shaft->GetComponent<Windzone>())
        {
            // A path count without a trail renderer is reported as 0, so the expected 12 proves
            // both.
            parts.trailPaths = zone->trails != nullptr ? zone->trailPaths.size() : 0;
            parts.leafWidth = zone->leafParticles != nullptr ? zone->leafParticles->PlaneWidth : 0.0f;
        }
    // A platform counts only with both its behaviour and its mesh: if one of the four lacks
    // either, the result is 3.
    for (int k = 1; k <= 4; ++k)
        if (GameObject* platform = GameObject::Find("FallingPlatform " + std::to_string(k)))
            if (platform->GetComponent<FallingObject>() != nullptr && platform->GetComponent<MeshRenderer>() != nullptr)
                ++parts.platforms;
    if (GameObject* rune = GameObject::Find("RuneStone"))
    {
        auto* glow = rune->GetComponent<EmissiveTrigger>();
        TexShader* set = glow != nullptr && glow->mesh != nullptr ? glow->mesh->GetTextureShader(0) : nullptr;
        // The size is tested before the entry is read: an index of 1 needs at least two textures.
        // A negative index becomes a huge number in the cast, fails the size test and leaves
        // runeGlows false.
        parts.runeGlows = set != nullptr && set->texVec.size() > static_cast<std::size_t>(glow->emissiveTexIndex) &&
                          set->texVec[static_cast<std::size_t>(glow->emissiveTexIndex)].type == _EMISSIVE;
        // Only the rune's own children are searched, so an object of the same name elsewhere in
        // the level cannot satisfy this.
        for (GameObject* child : rune->GetChildrens())
            if (child->GetName() == "TriggerBox" && child->GetComponent<LevelEventTrigger>() != nullptr)
                parts.runeHasTriggerBox = true;
    }
    if (GameObject* mist = GameObject::Find("ShaftMist"))
        if (auto* thinning = mist->GetComponent<ParticleRangeModifier>())
            parts.mistBound = thinning->pEmitter != nullptr && thinning->refTransform != nullptr &&
                              thinning->refTransform->GetGameObject()->GetName() == "Avenna";
    if (GameObject* model = GameObject::Find("CharacterModel"))
        if (auto* headband = model->GetComponent<AvennaHeadbandSimulator>())
        {
            parts.headbandRoots = headband->headbandRoot != nullptr && headband->headband2Root != nullptr;
            parts.headbandBody = headband->characterBody != nullptr;
        }
    return parts;
}

class HubPropsTest : public ShippedGameTest
{
};

TEST_F(HubPropsTest, EveryPropOfTheHubHoldsWhatItsBehaviourLooksUp)
{
    PropParts parts;
    // Returning true lets the run go on and false ends it, so the survey happens once, at frame 5,
    // after the props have had a few frames to look up their parts.
    EXPECT_TRUE(PlayFrames([&](int frame) {
        if (frame < 5)
            return true;
        parts = Survey();
        return false;
    }));
    // Stops here if no survey was made; otherwise each default value below would add a misleading
    // failure of its own.
    ASSERT_TRUE(parts.ran) << "the hub did not run";

    EXPECT_EQ(parts.trailPaths, 12u);
    // The leaves are spread across the shaft's width.
    EXPECT_NEAR(parts.leafWidth, 500.0f, 2.0f);
    EXPECT_EQ(parts.platforms, 4);
    EXPECT_TRUE(parts.runeGlows);
    EXPECT_TRUE(parts.runeHasTriggerBox);
    EXPECT_TRUE(parts.mistBound);
    EXPECT_TRUE(parts.headbandRoots);
    EXPECT_TRUE(parts.headbandBody);
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;
}
} // namespace
