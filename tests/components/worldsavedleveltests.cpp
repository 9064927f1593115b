// A level holding each of the world's components, every registered member set away from its
// default, written by the Serializer and read back: every member returns, the records of the
// containers in order, the hidden run-time state included; links to objects outside the level
// come back null and the flyer's unregistered path stays empty.

#include "savedlevelfixture.h"

#include "systems/core/serialization/serializer.h"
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

#include <filesystem>
#include <map>
#include <string>
#include <typeinfo>

namespace
{
using namespace componenttest;

// Shares the comparison step of the round trip. Addresses differ between the saved and the read
// level, so links are taken out of the texts and checked one by one against the objects that were
// read.
class WorldSavedLevelTest : public SavedLevelTest
{
protected:
    // The texts without the pointers, which are addresses and are compared on their own.
    std::map<std::string, std::string> WithoutPointers(std::map<std::string, std::string> texts, const std::type_info& type)
    {
        // The map came in by value, so erasing here leaves the caller's snapshot whole. Only
        // variables registered directly on the class are visited.
        for (const ClassMemberVarData* variable : ClassOf(type).variables)
            if (variable->type->kind == Pointer)
                texts.erase(variable->name);
        // This link sits inside the saveState record, so its text has a dotted key that the loop
        // above does not reach. Erasing a key that is absent does nothing, which lets the line run
        // for every type.
        texts.erase("saveState.nextnode");
        return texts;
    }
};

TEST_F(WorldSavedLevelTest, EveryRegisteredMemberAndRecordReturnsAndOutsideLinksComeBackNull)
{
    Level* saved = Level::CreateDefault("World");
    GameObject* world = NewObject("World");
    GameObject* butterfly = NewObject("Butterfly");
    saved->GetRootGameObjectList().push_back(world);
    saved->GetRootGameObjectList().push_back(butterfly);
    // Never added to the root list, so it is no part of the saved level. It serves as the target
    // of a link that cannot be restored, and has to be deleted on its own.
    GameObject* outside = NewObject("Outside");

    int seed = 0;
    auto* pull = Perturbed<PullNode>(world, seed);
    auto* swing = Perturbed<SwingNode>(world, seed);
    auto* zone = Perturbed<Windzone>(world, seed);
    // Filled by hand instead of through Perturbed, so these three values are the ones its text
    // comparison rests on.
    auto* falling = world->AddComponent<FallingObject>();
    falling->timeToFall = 1.5f;
    falling->state = FallingObject::TRIGGERED;
    falling->timerSinceCollision = 0.4f;
    // No values are set or compared for this one; the test only asks that the component exists
    // again after reading.
    world->AddComponent<Obstacle>();
    auto* flock = Perturbed<ButterflyFlock>(world, seed);
    auto* movement = Perturbed<ButterflyMovement>(world, seed);
    auto* spawn = Perturbed<ButterflySpawn>(world, seed);
    auto* guides = Perturbed<GuideManager>(world, seed);
    auto* flyer = Perturbed<ChaseFlyerAI>(world, seed);
    auto* path = Perturbed<FlightPathNode>(world, seed);
    auto* chase = Perturbed<ChaseLevel>(world, seed);

    // Each record gets a different member changed, so swapped or merged records would show: 0.25
    // belongs to the first, -0.5 to the second.
    zone->trailPaths.resize(2);
    zone->trailPaths[0].pathTime = 0.25f;
    zone->trailPaths[1].goalRight = -0.5f;
    ButterflyFlock::Butterfly inside;
    inside.speed = 1700.0f;
    inside.go = butterfly;
    ButterflyFlock::Butterfly away;
    away.currSpeed = 3.0f;
    away.go = outside;
    // One link stays inside the level and one leaves it. The differing speed and currSpeed values
    // tell the two records apart after reading.
    flock->guideTrail = {inside, away};
    flock->target = butterfly;
    guides->nodePositions = {Vec3D(1.0f, 2.0f, 3.0f), Vec3D(4.0f, 5.0f, 6.0f)};
    guides->guideTrail.resize(1);
    guides->guideTrail.front().trailing = true;
    guides->guideTrail.front().go = butterfly;
    flyer->saveState.nextnode = butterfly;
    // Both lists must hold something before saving, otherwise finding them empty afterwards would
    // prove nothing.
    flyer->remainingNodes = {butterfly};
    flyer->passedNodes = {world};
    // The link points at the object that owns the component, so the reader has to resolve a
    // reference back to the owner.
    chase->chaseFlyerRef = world;
    // Longer than a level event's message: the level keeps it whole.
    const std::string longName(60, 'n');
    path->dispatchEventName = longName;

    // Taken after the last change by hand and before the level is deleted. The order must match
    // the arrays after and types below, because the three are compared by index.
    const std::map<std::string, std::string> before[] = {
        Texts(*pull), Texts(*swing), Texts(*zone), Texts(*falling), Texts(*flock), Texts(*movement),
        Texts(*spawn), Texts(*guides), Texts(*flyer), Texts(*path), Texts(*chase)};
    std::filesystem::create_directories("data/levels");
    ASSERT_TRUE(Serializer::saveLevelToFile(saved, "data/levels/World.vpl"));
    // The texts and the file are all that is needed from here on. Pointers such as world and
    // butterfly must not be used past this point.
    delete saved;
    delete outside;

    Level* read = Serializer::createLevelFromFile("data/levels/World.vpl");
    ASSERT_NE(read, nullptr);
    GameObject* readWorld = nullptr;
    GameObject* readButterfly = nullptr;
    // Both operands are variables of the same type, so the conditional yields the variable itself
    // and the assignment fills it. A root not named World is taken as the butterfly.
    for (GameObject* object : read->GetRootGameObjectList())
        (object->GetName() == "World" ? readWorld : readButterfly) = object;
    ASSERT_TRUE(readWorld && readButterfly);
    auto* readPull = readWorld->GetComponent<PullNode>();
    auto* readSwing = readWorld->GetComponent<SwingNode>();
    auto* readZone = readWorld->GetComponent<Windzone>();
    auto* readFalling = readWorld->GetComponent<FallingObject>();
    auto* readFlock = readWorld->GetComponent<ButterflyFlock>();
    auto* readMovement = readWorld->GetComponent<ButterflyMovement>();
    auto* readSpawn = readWorld->GetComponent<ButterflySpawn>();
    auto* readGuides = readWorld->GetComponent<GuideManager>();
    auto* readFlyer = readWorld->GetComponent<ChaseFlyerAI>();
    auto* readPath = readWorld->GetComponent<FlightPathNode>();
    auto* readChase = readWorld->GetComponent<ChaseLevel>();
    // A missing component stops the test here, before the pointers are dereferenced for their
    // texts.
    ASSERT_TRUE(readPull && readSwing && readZone && readFalling && readFlock && readMovement && readSpawn &&
                readGuides && readFlyer && readPath && readChase && readWorld->GetComponent<Obstacle>());

    const std::map<std::string, std::string> after[] = {
        Texts(*readPull), Texts(*readSwing), Texts(*readZone), Texts(*readFalling), Texts(*readFlock),
        Texts(*readMovement), Texts(*readSpawn), Texts(*readGuides), Texts(*readFlyer), Texts(*readPath),
        Texts(*readChase)};
    const std::type_info* types[] = {&typeid(PullNode), &typeid(SwingNode), &typeid(Windzone),
                                     &typeid(FallingObject), &typeid(ButterflyFlock), &typeid(ButterflyMovement),
                                     &typeid(ButterflySpawn), &typeid(GuideManager), &typeid(ChaseFlyerAI),
                                     &typeid(FlightPathNode), &typeid(ChaseLevel)};
    // Eleven components are compared; index 2, for example, pairs both Windzone texts with the
    // Windzone type, whose pointer variables are then left out on both sides.
    for (std::size_t i = 0; i < std::size(types); ++i)
    {
        // Adds the type's name to a failure, which would otherwise not say which component
        // differed.
        SCOPED_TRACE(types[i]->name());
        EXPECT_EQ(WithoutPointers(after[i], *types[i]), WithoutPointers(before[i], *types[i]));
    }

    EXPECT_EQ(readFalling->state, FallingObject::TRIGGERED);
    // The comparison is exact. 0.4 has no finite binary form, so a value rounded on its way
    // through the file would fail here.
    EXPECT_EQ(readFalling->timerSinceCollision, 0.4f);
    ASSERT_EQ(readZone->trailPaths.size(), 2u);
    EXPECT_EQ(readZone->trailPaths[0].pathTime, 0.25f);
    // killRatio was not set above, so this checks that an untouched member of a record also keeps
    // its value.
    EXPECT_EQ(readZone->trailPaths[0].killRatio, 2.0f);
    EXPECT_EQ(readZone->trailPaths[1].goalRight, -0.5f);
    ASSERT_EQ(readFlock->guideTrail.size(), 2u);
    EXPECT_EQ(readFlock->guideTrail.front().speed, 1700.0f);
    // The link must lead to the object made by this read, which is why it is compared with
    // readButterfly and not with the old pointer.
    EXPECT_EQ(readFlock->guideTrail.front().go, readButterfly);
    EXPECT_EQ(readFlock->guideTrail.back().currSpeed, 3.0f);
    // Only the link is lost: the record itself stays in the list with its currSpeed of 3.
    EXPECT_EQ(readFlock->guideTrail.back().go, nullptr);
    EXPECT_EQ(readFlock->target, readButterfly);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(readGuides->nodePositions, (std::vector<Vec3D>{Vec3D(1.0f, 2.0f, 3.0f), Vec3D(4.0f, 5.0f, 6.0f)}));
    ASSERT_EQ(readGuides->guideTrail.size(), 1u);
    EXPECT_TRUE(readGuides->guideTrail.front().trailing);
    EXPECT_EQ(readGuides->guideTrail.front().go, readButterfly);
    // Left out of the text comparison by its dotted key, so this is the check that covers it.
    EXPECT_EQ(readFlyer->saveState.nextnode, readButterfly);
    EXPECT_TRUE(readFlyer->remainingNodes.empty());
    EXPECT_TRUE(readFlyer->passedNodes.empty());
    EXPECT_EQ(readChase->chaseFlyerRef, readWorld);
    EXPECT_EQ(readPath->dispatchEventName, longName);
    delete read;
}
} // namespace
