// The chase's aircraft flying its course, its checkpoint save and rewind, and the chase level's
// look-ups, with Game's bodies bound and the frame time set by hand.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/flightpathnode.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/transform.h"

#include <string>
#include <vector>

namespace
{
using namespace gamesourcestest;

// Flies the chase's aircraft over courses built node by node and checks where each frame leaves
// it, which nodes it has passed and what it announces. A test lays its nodes first, then calls
// Aircraft(), because the course is queued when the flyer starts. "PlayFlyIn" on the group shows
// the hidden aircraft, and Frames() then steps its update by hand. "Save" is announced on the
// script object and "Respawn" on the script or the group. The chase level's look-ups for the
// aircraft and the camera come last, with a group of their own.
class ChaseFlyerTest : public BoundGameTest
{
protected:
    void SetUp() override
    {
        BoundGameTest::SetUp();
        script = Spawn("Script");
        // Without the LevelScript the object still exists, so a test can announce on it and see
        // that the flyer does not hear it.
        if (withScript)
            script->AddComponent<LevelScript>();
        group = Spawn("Chase");
    }

    // The defaults make a plain waypoint: a speedMod of 0 leaves the aircraft's factor as it is,
    // and an empty event announces nothing.
    GameObject* Node(const std::string& name, int id, const Vec3D& at, float speedMod = 0.0f,
                     const std::string& event = "")
    {
        GameObject* object = Spawn(name);
        object->GetTransform()->SetWorldPosition(at);
        FlightPathNode prototype;
        prototype.nodeID = id;
        prototype.speedMod = speedMod;
        prototype.dispatchEventName = event;
        object->AddComponent(prototype);
        return object;
    }

    // The aircraft under the chase's group, started (and so hidden) with the course as it stands,
    // recording the level events it announces itself.
    ChaseFlyerAI* Aircraft()
    {
        plane = Spawn("Aircraft");
        // The parent is set before the flyer is added, since the flyer starts in AddComponent and
        // takes its "PlayFlyIn" from the parent.
        plane->SetParent(group);
        // The observer is in place before the flyer exists, so no announcement can be missed. It
        // writes into the fixture, which outlives the test body.
        plane->addObserver(EventType::levelEvent, plane,
                           [this](Observer*, Event event) { announced.emplace_back(event.levelEvent.message); });
        return plane->AddComponent<ChaseFlyerAI>();
    }

    static void Announce(GameObject* on, const std::string& message) { on->dispatchEvent(MakeLevelEvent(message)); }

    // Calls the update body directly, so frames run even when the aircraft is hidden or the flyer
    // is switched off.
    void Frames(ChaseFlyerAI* flyer, int count)
    {
        for (int i = 0; i < count; ++i)
            ChaseFlyerAI_Update(flyer);
    }

    Vec3D Position() const { return plane->GetTransform()->GetWorldPosition(); }

    // Names make a failed comparison readable, where pointers would not, and keep the queue's
    // order.
    static std::vector<std::string> Names(const std::deque<GameObject*>& nodes)
    {
        std::vector<std::string> names;
        for (const GameObject* node : nodes)
            names.push_back(node->GetName());
        return names;
    }

    // Read in SetUp, so a derived fixture has to change it in its constructor; a change in the
    // test body comes too late.
    bool withScript = true;
    GameObject* script = nullptr;
    GameObject* group = nullptr;
    GameObject* plane = nullptr;
    std::vector<std::string> announced;
};

// The fast length behind the flight is within 0.17 %.
void ExpectNear(const Vec3D& actual, const Vec3D& expected)
{
    // 0.2 % of the expected distance from the origin, but at least 0.002: at (0, 0, 105) that
    // allows 0.21, at the origin 0.002.
    const float tolerance = 0.002f * std::max(1.0f, expected.magnitude());
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

TEST_F(ChaseFlyerTest, TheCourseIsQueuedByNumberKeepingEqualNumbersInTheRegistrysOrderAndTheAircraftHides)
{
    // Spawned out of order, so a queue in spawn order would fail.
    Node("Third", 3, Vec3D(0, 0, 30));
    Node("First", 1, Vec3D(0, 0, 10));
    Node("SecondA", 2, Vec3D(0, 0, 20));
    Node("SecondB", 2, Vec3D(0, 0, 21));
    Spawn("NotANode");
    // The order of the two equal numbers is taken from the registry rather than assumed from the
    // spawn order, because the rule under test is only that sorting leaves it alone.
    std::vector<std::string> seconds;
    for (GameObject* node : FindComponentsOfType<FlightPathNode>())
        if (node->GetComponent<FlightPathNode>()->nodeID == 2)
            seconds.push_back(node->GetName());
    ChaseFlyerAI* flyer = Aircraft();
    EXPECT_EQ(Names(flyer->remainingNodes), (std::vector<std::string>{"First", seconds[0], seconds[1], "Third"}));
    EXPECT_TRUE(flyer->passedNodes.empty());
    EXPECT_FALSE(plane->GetIsActive());

    Announce(group, "PlayFlyIn");
    EXPECT_TRUE(plane->GetIsActive());
}

// The steps below stop short of landing exactly on a node, where the fast length decides.
TEST_F(ChaseFlyerTest, TheAircraftFliesTenUnitsAFrameAtFactorOneAndTakesTheNodesFactors)
{
    Node("A", 1, Vec3D(0, 0, 25), 2.0f);
    Node("B", 2, Vec3D(0, 0, 80));
    Node("C", 3, Vec3D(0, 0, 105), 0.5f);
    ChaseFlyerAI* flyer = Aircraft();
    Announce(group, "PlayFlyIn");

    // Two steps of 10 reach 20; the third would reach 30 but stops on A at 25, and from there
    // factor 2 gives 20 a frame.
    Frames(flyer, 2);
    ExpectNear(Position(), Vec3D(0, 0, 20));
    // Reaching a node stops on it: the rest of that frame's step is dropped.
    Frames(flyer, 1);
    ExpectNear(Position(), Vec3D(0, 0, 25));
    EXPECT_FLOAT_EQ(flyer->speedModifier, 2.0f);
    Frames(flyer, 1);
    ExpectNear(Position(), Vec3D(0, 0, 45));
    // B's factor of 0 keeps 2.
    Frames(flyer, 2);
    // From 45 the two frames go to 65 and then to B at 80 instead of 85. Two more go to 100 and
    // then to C at 105.
    ExpectNear(Position(), Vec3D(0, 0, 80));
    EXPECT_FLOAT_EQ(flyer->speedModifier, 2.0f);
    Frames(flyer, 2);
    ExpectNear(Position(), Vec3D(0, 0, 105));
    EXPECT_FLOAT_EQ(flyer->speedModifier, 0.5f);
    EXPECT_EQ(Names(flyer->passedNodes), (std::vector<std::string>{"A", "B", "C"}));

    // The first frame with the course flown switches the flyer off where it is.
    Frames(flyer, 1);
    EXPECT_FALSE(flyer->IsEnabled());
    EXPECT_TRUE(plane->GetIsActive());
    ExpectNear(Position(), Vec3D(0, 0, 105));
}

TEST_F(ChaseFlyerTest, AtTimeScaleZeroTheAircraftTurnsButStaysPut)
{
    // The node lies to the right, so a turn shows as a yaw of 90 while the position must stay at
    // the origin.
    Node("Right", 1, Vec3D(40, 0, 0));
    ChaseFlyerAI* flyer = Aircraft();
    Announce(group, "PlayFlyIn");
    game->time.timeScale = 0.0f;
    Frames(flyer, 3);
    ExpectNear(Position(), Vec3D(0, 0, 0));
    EXPECT_NEAR(plane->GetTransform()->GetWorldRotation().y, 90.0f, 0.2f);
    EXPECT_EQ(flyer->remainingNodes.size(), 1u);
}

TEST_F(ChaseFlyerTest, TheAircraftFacesItsNextNodeOnTheGroundPlane)
{
    struct Case
    {
        const char* where;
        // From the aircraft to the node; the height in it must not tilt the aircraft.
        Vec3D offset;
        // The expected heading in degrees, clockwise from +z. Straight above and straight below
        // have no direction on the ground plane, and 90 is what the flyer gives for them.
        float yaw;
    };
    const Case cases[] = {
        {"straight ahead", Vec3D(0, 0, 50), 0.0f},   {"right", Vec3D(50, 0, 0), 90.0f},
        {"left", Vec3D(-50, 0, 0), 270.0f},          {"behind", Vec3D(0, 0, -50), 180.0f},
        {"ahead and left", Vec3D(-50, 0, 50), 315.0f}, {"ahead and right, rising", Vec3D(50, 30, 50), 45.0f},
        {"straight above", Vec3D(0, 50, 0), 90.0f},  {"straight below", Vec3D(0, -50, 0), 90.0f},
    };
    Node("Target", 1, Vec3D(0, 0, 0));
    ChaseFlyerAI* flyer = Aircraft();
    Announce(group, "PlayFlyIn");
    // With time stopped the aircraft turns without moving, so the single node is not reached and
    // serves all the cases.
    game->time.timeScale = 0.0f;
    for (const Case& c : cases)
    {
        // The node stays at the origin and the aircraft is put at minus the offset, which makes
        // the node lie at the offset from it.
        plane->GetTransform()->SetWorldPosition(Vec3D(0, 0, 0) - c.offset);
        ChaseFlyerAI_Update(flyer);
        const Vec3D rotation = plane->GetTransform()->GetWorldRotation();
        // 0 and 360 are the same heading.
        const float yaw = c.yaw == 0.0f && rotation.y > 180.0f ? rotation.y - 360.0f : rotation.y;
        EXPECT_NEAR(yaw, c.yaw, 0.2f) << c.where;
        EXPECT_EQ(rotation.x, 0.0f) << c.where;
        EXPECT_EQ(rotation.z, 0.0f) << c.where;
    }
}

TEST_F(ChaseFlyerTest, ANodesEventIsPrintedAndAnnouncedOnTheAircraftAndALongOneIsCut)
{
    // 67 characters, well over the 49 that a level event's message carries.
    const std::string longName = "Explode" + std::string(60, 'x');
    // The nodes are 5 apart and a step is 10, so each frame ends on the next node and three frames
    // pass all three. B has no event and must add nothing to the list.
    Node("A", 1, Vec3D(0, 0, 5), 0.0f, "Boom");
    Node("B", 2, Vec3D(0, 0, 10));
    Node("C", 3, Vec3D(0, 0, 15), 0.0f, longName);
    ChaseFlyerAI* flyer = Aircraft();
    Announce(group, "PlayFlyIn");
    testing::internal::CaptureStdout();
    Frames(flyer, 3);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("ChaseFlyerAI dispatching event: {Boom}\n"), std::string::npos) << printed;
    // The console line has the whole name; the cut applies to the announced message alone.
    EXPECT_NE(printed.find("ChaseFlyerAI dispatching event: {" + longName + "}\n"), std::string::npos) << printed;
    EXPECT_EQ(announced, (std::vector<std::string>{"Boom", longName.substr(0, 49)}));
    EXPECT_NE(LastLogText().find("is cut to its first 49 characters"), std::string::npos) << LastLogText();
}

TEST_F(ChaseFlyerTest, RespawnPutsTheAircraftBackToTheSaveAndRewindsTheNodesPassedSince)
{
    for (int i = 1; i <= 6; ++i)
        Node("N" + std::to_string(i), i, Vec3D(0.0f, 0.0f, 15.0f * i), i == 3 ? 3.0f : 0.0f);
    ChaseFlyerAI* flyer = Aircraft();
    // Hidden, the aircraft neither saves nor respawns.
    Announce(script, "Save");
    EXPECT_FALSE(flyer->saveTaken);

    Announce(group, "PlayFlyIn");
    // The first frame reaches 10 and the second stops on N1 at 15, so N2 is the next node when the
    // save is taken.
    Frames(flyer, 2);
    // Two different values, so that a save or a respawn that mixed them up would show.
    flyer->initLeashDist = 4.0f;
    flyer->currLeashDist = 5.0f;
    // Set after the frames, because an update would turn the aircraft back towards its next node.
    plane->GetTransform()->SetWorldRotation(Vec3D(0, 30, 0));
    const Vec3D savedPosition = Position();
    Announce(script, "Save");
    ASSERT_NE(flyer->saveState.nextnode, nullptr);
    EXPECT_EQ(flyer->saveState.nextnode->GetName(), "N2");

    // N2, N3 (factor 3) and N4 are passed since the save.
    Frames(flyer, 5);
    ASSERT_EQ(Names(flyer->passedNodes), (std::vector<std::string>{"N1", "N2", "N3", "N4"}));
    // Cleared so that the 4 and 5 found after the respawn can only come from the save.
    flyer->initLeashDist = flyer->currLeashDist = 0.0f;
    Announce(group, "Respawn");
    EXPECT_EQ(Names(flyer->passedNodes), (std::vector<std::string>{"N1"}));
    EXPECT_EQ(Names(flyer->remainingNodes), (std::vector<std::string>{"N2", "N3", "N4", "N5", "N6"}));
    ExpectNear(Position(), savedPosition);
    EXPECT_EQ(plane->GetTransform()->GetWorldRotation(), Vec3D(0, 30, 0));
    // N3 had raised the factor to 3 since the save; the respawn must bring back the saved 1, or
    // the aircraft would fly the rewound stretch too fast.
    EXPECT_FLOAT_EQ(flyer->speedModifier, 1.0f);
    EXPECT_FLOAT_EQ(flyer->initLeashDist, 4.0f);
    EXPECT_FLOAT_EQ(flyer->currLeashDist, 5.0f);

    // Flown to its end and switched off, the aircraft is put back on its course and flies again.
    Frames(flyer, 20);
    ASSERT_FALSE(flyer->IsEnabled());
    // The flyer still hears its parent while it is switched off, which is what lets a respawn
    // revive it.
    Announce(group, "Respawn");
    EXPECT_TRUE(flyer->IsEnabled());
    EXPECT_EQ(flyer->remainingNodes.front()->GetName(), "N2");
}

TEST_F(ChaseFlyerTest, RespawnBeforeAnySaveAndASaveAtTheEndOfTheCourseLeaveTheFlightAsItIs)
{
    Node("A", 1, Vec3D(0, 0, 5));
    Node("B", 2, Vec3D(0, 0, 22));
    ChaseFlyerAI* flyer = Aircraft();
    Announce(group, "PlayFlyIn");
    // One step stops on A at 5, so there is progress that a respawn without a save could wrongly
    // undo.
    Frames(flyer, 1);
    Announce(script, "Respawn");
    ExpectNear(Position(), Vec3D(0, 0, 5));
    EXPECT_FLOAT_EQ(flyer->speedModifier, 1.0f);
    EXPECT_EQ(Names(flyer->remainingNodes), (std::vector<std::string>{"B"}));

    // The frames go to 15 and then to B at 22. The course is now flown, but the flyer is still on,
    // since it is the following frame that would switch it off.
    Frames(flyer, 2);
    ASSERT_TRUE(flyer->remainingNodes.empty());
    Announce(script, "Save");
    // With no node left there is nothing to rewind to, and the null next node makes the respawn
    // leave both lists alone.
    EXPECT_EQ(flyer->saveState.nextnode, nullptr);
    Announce(script, "Respawn");
    EXPECT_TRUE(flyer->remainingNodes.empty());
    EXPECT_EQ(Names(flyer->passedNodes), (std::vector<std::string>{"A", "B"}));
}

class ChaseFlyerWithoutScriptTest : public ChaseFlyerTest
{
protected:
    // The fixture's constructor runs before SetUp, in time for SetUp to leave the LevelScript out.
    ChaseFlyerWithoutScriptTest() { withScript = false; }
};

TEST_F(ChaseFlyerWithoutScriptTest, OtherTextsChangeNothingAndOnlyTheParentIsHeard)
{
    Node("A", 1, Vec3D(0, 0, 10));
    ChaseFlyerAI* flyer = Aircraft();
    EXPECT_NE(LastLogText().find("no current level script"), std::string::npos) << LastLogText();
    // The text must match exactly: neither another case nor a trailing space shows the aircraft.
    Announce(group, "playflyin");
    Announce(group, "PlayFlyIn ");
    EXPECT_FALSE(plane->GetIsActive());
    Announce(group, "PlayFlyIn");
    EXPECT_TRUE(plane->GetIsActive());
    EXPECT_EQ(flyer->remainingNodes.size(), 1u);
    // The aircraft is shown by now, so being hidden is not why the save is ignored; the flyer
    // found no script to listen to.
    Announce(script, "Save");
    EXPECT_FALSE(flyer->saveTaken);
}

// [SECTION] The chase level

class ChaseLevelTest : public BoundGameTest
{
};

TEST_F(ChaseLevelTest, TheFirstChildWithAFlyerIsTheAircraftAndTheCameraIsFoundAtStart)
{
    GameObject* group = Spawn("Chase");
    // Ground comes first and has no flyer, so taking simply the first child would fail.
    for (const char* name : {"Ground", "FirstPlane", "SecondPlane"})
    {
        GameObject* child = Spawn(name);
        child->SetParent(group);
        if (std::string(name) != "Ground")
            child->AddComponent<ChaseFlyerAI>();
    }
    // Added after the children, because the level looks for its aircraft as it starts, within
    // AddComponent.
    auto* chase = group->AddComponent<ChaseLevel>();
    ASSERT_NE(chase->chaseFlyerRef, nullptr);
    EXPECT_EQ(chase->chaseFlyerRef->GetName(), "FirstPlane");
    EXPECT_NE(LastLogText().find("no PlayerCamera"), std::string::npos) << LastLogText();
    EXPECT_EQ(chase->playerCam, nullptr);

    auto* camera = Spawn("Camera")->AddComponent<PlayerCamera>();
    // The camera did not exist at the first start, so a second start by hand has to find it.
    ChaseLevel_Start(chase);
    EXPECT_EQ(chase->playerCam, camera);
}
} // namespace
