// The third level's script with Game's bodies bound: which texts it answers and where their
// sequences queue, what an event takes from the level when it arrives, and what it does when the
// level lacks something a sequence needs or its guides have gone.

#include "boundgamefixture.h"
#include "cinematicactions.h"
#include "dllbodies.h"

#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/transform.h"

#include <set>
#include <string>
#include <vector>

namespace
{
using namespace gamesourcestest;

// Holds the sequencer's front until the test lets it go.
struct HoldAction : Action
{
};

// The third level's cast; the names in omit are left out, and those in bare are made without the
// component the script looks for on them.
struct Level3Cast
{
    std::set<std::string> omit;
    std::set<std::string> bare;
};

class Level3CinematicsTest : public BoundGameTest
{
protected:
    void TearDown() override
    {
        if (sequencer != nullptr)
            CinematicSequencer_OnDestroy(sequencer);
        BoundGameTest::TearDown();
    }

    bool Has(const Level3Cast& cast, const std::string& name) const { return cast.omit.count(name) == 0; }

    GameObject* Place(const Level3Cast& cast, const std::string& name, const Vec3D& at = Vec3D(),
                      const Vec3D& rotation = Vec3D())
    {
        if (!Has(cast, name))
            return nullptr;
        GameObject* object = Spawn(name);
        object->GetTransform()->SetWorldPosition(at);
        object->GetTransform()->SetWorldRotation(rotation);
        return object;
    }

    bool Full(const Level3Cast& cast, const std::string& name) const { return cast.bare.count(name) == 0; }

    // The level with every name the events look up, then the script with its trigger children.
    void Build(const Level3Cast& cast = {})
    {
        GameObject* script = Spawn("LevelScript");
        script->AddComponent<LevelScript>();
        if (Full(cast, "LevelScript"))
            sequencer = script->AddComponent<CinematicSequencer>();
        if (GameObject* avenna = Place(cast, "Avenna"); avenna != nullptr && Full(cast, "Avenna"))
        {
            avenna->AddComponent<Rigidbody3D>();
            player = avenna->AddComponent<ThirdPersonController>();
        }
        if (GameObject* object = Place(cast, "Splash"); object != nullptr && Full(cast, "Splash"))
            splash = object->AddComponent<SpriteRenderer2D>();
        for (const char* name : {"LEV3_SEC1", "LEV3_SEC2", "LEV3_SEC3", "L3S1_InstRen_Spikes", "L3S1_InstRen_Leaves",
                                 "L3S3_InstRen_Spikes", "CT2_TRIGGER"})
            Place(cast, name);
        Place(cast, "LEV3_SEC2_SPAWN", Vec3D(100.0f, -200.0f, 300.0f), Vec3D(0.0f, 90.0f, 0.0f));
        Place(cast, "LEV3_SEC3_SPAWN", Vec3D(-50.0f, 400.0f, 20.0f), Vec3D(0.0f, 180.0f, 0.0f));
        if (GameObject* object = Place(cast, "L3S2_CLOUDSIM"); object != nullptr && Full(cast, "L3S2_CLOUDSIM"))
            clouds = object->AddComponent<CloudSimulatorComponent>();
        if (GameObject* object = Place(cast, "GuideManager"); object != nullptr)
            guides = object->AddComponent<GuideManager>();

        owner = Spawn("Cinematics");
        trigger = Spawn("Trigger");
        trigger->SetParent(owner);
        cinematics = owner->AddComponent<Level3Cinematics>();
    }

    static void Announce(GameObject* on, const std::string& text) { on->dispatchEvent(MakeLevelEvent(text)); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            CinematicSequencer_Update(sequencer);
    }

    // The texts logged by the script's event handler, oldest first.
    static std::vector<std::string> HandlerLines()
    {
        std::vector<std::string> lines;
        for (const Debug* entry : Debug::logList)
            if (entry->functionName == "Level3Cinematics_HandleEvent")
                lines.insert(lines.begin(), entry->text);
        return lines;
    }

    CinematicSequencer* sequencer = nullptr;
    ThirdPersonController* player = nullptr;
    SpriteRenderer2D* splash = nullptr;
    CloudSimulatorComponent* clouds = nullptr;
    GuideManager* guides = nullptr;
    GameObject* owner = nullptr;
    GameObject* trigger = nullptr;
    Level3Cinematics* cinematics = nullptr;
};

// Only the four texts, exactly as written, queue a sequence: the two transitions into a section
// and the fog pulse in front of what runs, the cloud peak and the second transition behind it.
TEST_F(Level3CinematicsTest, EachTextLogsItsLineAndOnlyTheFourQueueTheirSequenceInFrontOrBehind)
{
    Build();
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
        int queued; // 1 in front of the held action, -1 behind it, 0 not at all
    };
    const Case cases[] = {
        {"", {}, 0},
        {"fog", {"L3Cinematics: fog"}, 0},
        {"LEV3_CloudT1", {"L3Cinematics: LEV3_CloudT1"}, 0},
        {"Save", {"L3Cinematics: Save"}, 0},
        {"Fog", {"L3Cinematics: Fog"}, 1},
        {"LEV3_CLOUDT1", {"L3Cinematics: LEV3_CLOUDT1"}, 1},
        {"LEV3_CLOUDPEAK", {"L3Cinematics: LEV3_CLOUDPEAK"}, -1},
        {"LEV3_CLOUDT2", {"L3Cinematics: LEV3_CLOUDT2", "L3CT2"}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CinematicSequencer_OnDestroy(sequencer);
        Debug::logList.clear();
        Debug::logIDList.clear();
        auto* hold = new HoldAction();
        sequencer->actions.push_back(hold);
        Announce(trigger, c.text);
        EXPECT_EQ(HandlerLines(), c.lines);
        ASSERT_EQ(sequencer->actions.size(), c.queued == 0 ? 1u : 2u);
        EXPECT_EQ(sequencer->actions.front() == hold, c.queued <= 0);
        if (c.queued != 0)
            EXPECT_NE(dynamic_cast<ActionSequence*>(c.queued > 0 ? sequencer->actions.front()
                                                                : sequencer->actions.back()),
                      nullptr);
    }
}

TEST_F(Level3CinematicsTest, TheFirstTransitionTakesTheSpawnAsItStandsAndRaisesTheCloudLimitAtOnce)
{
    Build();
    const std::size_t clustersBefore = clouds->GetClusters().size();
    GameObject* spawn = GameObject::Find("LEV3_SEC2_SPAWN");
    Announce(trigger, "LEV3_CLOUDT1");
    EXPECT_EQ(clouds->MaxClusters, 74u);
    // The limit is written without rebuilding the cloud.
    EXPECT_EQ(clouds->GetClusters().size(), clustersBefore);
    spawn->GetTransform()->SetWorldPosition(Vec3D(0.0f, 0.0f, 0.0f));

    GameObject* section2 = GameObject::Find("LEV3_SEC2");
    section2->SetActive(false);
    int frames = 0;
    while (!section2->GetIsActive() && frames < 400)
    {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(section2->GetIsActive());
    const Vec3D at = player->GetGameObject()->GetTransform()->GetWorldPosition();
    EXPECT_NEAR(at.x, 100.0f, 0.01f);
    EXPECT_NEAR(at.y, -200.0f, 0.01f);
    EXPECT_NEAR(at.z, 300.0f, 0.01f);
    EXPECT_NEAR(player->GetGameObject()->GetTransform()->GetWorldRotation().y, 90.0f, 0.01f);
    EXPECT_EQ(splash->color.a, 1.0f);
    EXPECT_EQ(player->controllerMode, CTRL_DISABLED);
}

// Whatever a sequence needs and the level lacks is named in one line, and nothing is queued or
// changed, the cloud limit included.
struct MissingCase
{
    const char* text;
    Level3Cast cast;
    const char* line;
};

class Level3CinematicsMissingTest : public Level3CinematicsTest, public testing::WithParamInterface<MissingCase>
{
};

TEST_P(Level3CinematicsMissingTest, TheEventNamesWhatIsMissingAndBuildsNothing)
{
    const MissingCase& c = GetParam();
    Build(c.cast);
    Debug::logList.clear();
    Debug::logIDList.clear();
    Announce(trigger, c.text);
    const std::vector<std::string> lines = HandlerLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.line);
    EXPECT_EQ(lines.front(), "L3Cinematics: " + std::string(c.text));
    if (sequencer != nullptr)
        EXPECT_TRUE(sequencer->actions.empty());
    if (clouds != nullptr)
        EXPECT_EQ(clouds->MaxClusters, 50u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Level3CinematicsMissingTest,
    testing::Values(
        MissingCase{"Fog",
                    {{}, {"LevelScript"}},
                    "L3Cinematics: Fog not played; missing: the CinematicSequencer of \"LevelScript\""},
        MissingCase{"LEV3_CLOUDT1",
                    {{"LEV3_SEC2_SPAWN", "L3S1_InstRen_Leaves"}, {}},
                    "L3Cinematics: LEV3_CLOUDT1 not played; missing: \"L3S1_InstRen_Leaves\", \"LEV3_SEC2_SPAWN\""},
        MissingCase{"LEV3_CLOUDT1",
                    {{}, {"L3S2_CLOUDSIM"}},
                    "L3Cinematics: LEV3_CLOUDT1 not played; missing: the CloudSimulatorComponent of \"L3S2_CLOUDSIM\""},
        MissingCase{"LEV3_CLOUDPEAK",
                    {{"CT2_TRIGGER"}, {"Avenna"}},
                    "L3Cinematics: LEV3_CLOUDPEAK not played; missing: the ThirdPersonController of \"Avenna\", "
                    "\"CT2_TRIGGER\""},
        MissingCase{"LEV3_CLOUDT2",
                    {{"Splash", "LEV3_SEC3"}, {}},
                    "L3Cinematics: LEV3_CLOUDT2 not played; missing: \"Splash\", \"LEV3_SEC3\""}));

// The guides are kept from one start to the next when a level has none, and forgotten when their
// component goes: a transition then leaves them alone rather than touch what was freed.
TEST_F(Level3CinematicsTest, TheGuidesAreKeptWhenALevelHasNoneAndForgottenWhenTheyGo)
{
    Build();
    ASSERT_NE(guides, nullptr);
    guides->state = GuideManager::LANTERN;
    Announce(trigger, "LEV3_CLOUDT1");
    Frames(400);
    EXPECT_TRUE(sequencer->actions.empty());
    EXPECT_EQ(guides->state, GuideManager::AVENNA);

    guides->GetGameObject()->SetName("Elsewhere");
    Debug::logList.clear();
    Debug::logIDList.clear();
    GameObject* second = Spawn("SecondCinematics");
    second->AddComponent<Level3Cinematics>();
    EXPECT_EQ(LastLogText(), "GuideManager not found!");
    EXPECT_EQ(Debug::logList.front()->functionName, "Level3Cinematics_Start");
    Announce(trigger, "LEV3_CLOUDT2");
    Frames(400);
    EXPECT_TRUE(sequencer->actions.empty());
    EXPECT_EQ(guides->state, GuideManager::LANTERN) << "the kept guides still switch";

    guides->GetGameObject()->RemoveComponent(guides);
    guides = nullptr;
    Announce(trigger, "LEV3_CLOUDT1");
    Frames(400);
    EXPECT_TRUE(sequencer->actions.empty()) << "the step without guides finishes";
}
} // namespace
