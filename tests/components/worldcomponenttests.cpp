// The world's components as the registry sees them: their defaults and editor flags read by
// member name, the records their creation functions make, the containers copies and moves hand
// on, and the lantern nodes' state change reaching the plug-in through the address of a copy.

#include "componentfixture.h"

#include "support/recordingblock.h"
#include "systems/engines/dllstubs.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/components/butterflymovement.h"
#include "vesperengines/components/butterflyspawn.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/flightpathnode.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/obstacle.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/windzone.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
using namespace componenttest;
using recording::RecordingBlock;

class WorldComponentTest : public ComponentTest
{
};

const std::string null = PointerText(nullptr);

TEST_F(WorldComponentTest, TheLanternNodesStartDormantWithNullLinksAndShowOnlyTheirBobbingAndPull)
{
    const std::vector<Default> shared = {
        {"lanternMesh", null, false},     {"passiveEmitter", null, false},    {"light", null, false},
        {"audioSrc", null, false},        {"uiRightSprite", null, false},     {"cam", null, false},
        {"player", null, false},          {"uiTimer", "0", false},            {"nodeState", "DORMANT", false},
        {"bobbingMax", "20", true},       {"bobbingMin", "-20", true},        {"bobInterval", "0", true},
        {"ignoreForButterflies", "false", true},                              {"timeInState", "0", false},
        {"originalPosition", "0.000000, 0.000000, 0.000000", false}};
    ExpectDefaults(typeid(SwingNode), shared);
    std::vector<Default> pull = shared;
    pull.push_back({"currPullForce", "50", true});
    pull.push_back({"currPullForceDecelerationMultiplier", "0.5", true});
    ExpectDefaults(typeid(PullNode), pull);
    EXPECT_EQ(ClassOf(typeid(SwingNode)).FindVariable("currPullForce"), nullptr);
}

TEST_F(WorldComponentTest, TheWindzoneAndItsTrailRecordHoldTheirDefaults)
{
    const std::string white = "1.000000, 1.000000, 1.000000, 1.000000";
    ExpectDefaults(typeid(Windzone),
                   {{"trails", null, true},
                    {"leafParticles", null, true},
                    {"player", null, true},
                    {"pushStrength", "0", true},
                    {"pushTargetMaxVelocity", "0", true},
                    {"suctionForce", "0", true},
                    {"applySuction", "true", true},
                    {"useColorRange", "true", true},
                    {"lerpColorOverLifetime", "false", true},
                    {"startColorMin", white, true},
                    {"endColorMax", white, true},
                    {"respawnDelay", "1", true},
                    {"lerpStrengthMax", "0.1", true},
                    {"spawnRangeMin", "-1", true},
                    {"spawnRangeMax", "-0.5", true},
                    {"killRangeMin", "1.5", true},
                    {"killRangeMax", "2.5", true},
                    {"maxSizeRangeMin", "2", true},
                    {"maxSizeRangeMax", "2", true},
                    {"maxLifetimeRangeMin", "0.1", true},
                    {"maxLifetimeRangeMax", "1", true},
                    {"speedFactor", "1", true},
                    {"windVariationFactorUp", "0.1", true},
                    {"windVariationFactorRight", "0.1", true},
                    {"outOfBoundsVariationAllowance", "0", true}});
    // The text keeps six places, so the smallest default is checked as the float itself.
    Windzone zone;
    EXPECT_EQ(zone.lerpStrengthMin, 0.0001f);
    EXPECT_TRUE(zone.trailPaths.empty());

    ExpectDefaults(typeid(Windzone::TrailMovement),
                   {{"startColor", white, true},
                    {"endColor", white, true},
                    {"spawnRatio", "-1", true},
                    {"killRatio", "2", true},
                    {"maxLifetime", "0", true},
                    {"maxSize", "0", true},
                    {"pathTime", "0", true},
                    {"currUp", "0", true},
                    {"goalUp", "0", true},
                    {"currRight", "0", true},
                    {"goalRight", "0", true}});
}

TEST_F(WorldComponentTest, TheFallingObjectAndTheButterfliesHoldTheirDefaults)
{
    ExpectDefaults(typeid(FallingObject),
                   {{"timeToFall", "0", true},
                    {"fallSpeed", "0", true},
                    {"timeToDisappear", "0", true},
                    {"state", "DEFAULT", false},
                    {"timerSinceCollision", "0", false},
                    {"timerSinceFalling", "0", false}});
    EXPECT_TRUE(ClassOf(typeid(Obstacle)).variables.empty());
    ExpectDefaults(typeid(ButterflyFlock),
                   {{"targetTransform", null, false},
                    {"speedRange", "1600.000000, 2000.000000", true},
                    {"target", null, true},
                    {"num", "0", true},
                    {"originalDirStrength", "0.8", true},
                    {"goalDirStrength", "0.15", true},
                    {"randDirStrength", "0.05", true}});
    ExpectDefaults(typeid(ButterflyMovement),
                   {{"radius", "0", true},
                    {"speed", "0", true},
                    {"originalPos", "0.000000, 0.000000, 0.000000", false},
                    {"currentPos", "0.000000, 0.000000, 0.000000", false}});
    ExpectDefaults(typeid(ButterflySpawn),
                   {{"playerTransform", null, false},
                    {"player", null, false},
                    {"timer", "20", false},
                    {"flying", "false", false}});
    const std::vector<Default> butterfly = {{"dir", "0.000000, 0.000000, 0.000000", true},
                                            {"goal", "0.000000, 0.000000, 0.000000", true},
                                            {"speed", "0", true},
                                            {"currSpeed", "0", true},
                                            {"go", null, true},
                                            {"mesh", null, true}};
    ExpectDefaults(typeid(ButterflyFlock::Butterfly), butterfly);
    ExpectDefaults(typeid(ButterflySpawn::Bfly), butterfly);
}

TEST_F(WorldComponentTest, TheGuidesAndTheChaseHoldTheirDefaults)
{
    ExpectDefaults(typeid(GuideManager),
                   {{"trailMaxIndex", "0", false},
                    {"trailCurrIndex", "0", false},
                    {"state", "LANTERN", false},
                    {"fading", "false", false},
                    {"hiding", "false", false},
                    {"flying", "false", false},
                    {"startEmission", "2", true},
                    {"numOfBflies", "15", true},
                    {"playerTransform", null, false},
                    {"player", null, false}});
    ExpectDefaults(typeid(GuideManager::Boid),
                   {{"dir", "0.000000, 0.000000, 0.000000", true},
                    {"speed", "0", true},
                    {"currSpeed", "0", true},
                    {"go", null, true},
                    {"mesh", null, true},
                    {"trailing", "false", true}});
    ExpectDefaults(typeid(ChaseFlyerAI),
                   {{"chaseLvlRef", null, false},
                    {"audioSrc", null, false},
                    {"nodesHit", "0", true},
                    {"initLeashDist", "0", true},
                    {"currLeashDist", "0", true},
                    {"baseFlightSpeed", "20", true},
                    {"speedModifier", "1", false},
                    {"interpType", "24", false},
                    {"leashTension", "0", false}});
    ExpectDefaults(typeid(ChaseFlyerAI::FlyerSaveState),
                   {{"nextnode", null, true},
                    {"initLeashDist", "0", true},
                    {"currLeashDist", "0", true},
                    {"speedModifier", "0", true},
                    {"position", "0.000000, 0.000000, 0.000000", true},
                    {"rotation", "0.000000, 0.000000, 0.000000", true}});
    ExpectDefaults(typeid(FlightPathNode),
                   {{"nodeID", "0", true},
                    {"explosionTrigger", "false", true},
                    {"speedMod", "0", true},
                    {"dispatchEventName", "", true},
                    {"easeType", "24", false}});
    ExpectDefaults(typeid(ChaseLevel),
                   {{"playerController", null, true},
                    {"playerCam", null, true},
                    {"chaseFlyerRef", null, true},
                    {"levelCode", "0", true}});
    // The flyer's path is its own, unseen by the registry and the files.
    const ClassData& flyer = ClassOf(typeid(ChaseFlyerAI));
    EXPECT_EQ(flyer.FindVariable("remainingNodes"), nullptr);
    EXPECT_EQ(flyer.FindVariable("passedNodes"), nullptr);
    ChaseFlyerAI fresh;
    EXPECT_TRUE(fresh.remainingNodes.empty());
    EXPECT_TRUE(fresh.passedNodes.empty());
    EXPECT_TRUE(fresh.exploEmitters.empty());
}
} // namespace
