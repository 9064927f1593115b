// The third level's cinematics played with the real Game: a level built here with its three
// sections, the spawn points, the cloud simulator, the guides, the game canvas with its splash,
// the level script with its sequencer, and the script whose children announce the four events.
// Every frame is recorded after the game loop, on unscaled time, and read back against the
// sequences' timings.

#include "playerfixture.h"

#include "vesperengines/components/canvas.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/spriterenderer2d.h"

#include <functional>
#include <map>

namespace
{
using namespace gametest;

constexpr float step = 1.0f / 30.0f;
// A step of a sequence may take up to three frames more than its length, which adds up over a
// sequence: the checks measure each step from the moment the one before it was seen to end.
constexpr float slack = 0.1f;

// What one frame left behind, at real time t since the event.
struct Sample
{
    float t = 0.0f;
    float timeScale = 1.0f;
    Color fog;
    float density = 0.0f;
    float minClamp = 0.0f;
    float splashAlpha = 0.0f;
    PlayerControllerMode mode = CTRL_ACTIVE;
    std::map<std::string, bool> active;
};

const char* const sectionNames[] = {"LEV3_SEC1",           "LEV3_SEC2",           "LEV3_SEC3",
                                    "L3S1_InstRen_Spikes", "L3S1_InstRen_Leaves", "L3S3_InstRen_Spikes"};

class Level3PlayTest : public PlayerTest
{
protected:
    void BuildLevel3()
    {
        BuildLevel(Vec3D(0.0f, 30.0f, 0.0f), false);
        GameObject* canvas = GameObject::InstantiateEmpty("GameCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* splashObject = GameObject::InstantiateEmpty("Splash");
        splashObject->SetParent(canvas);
        splash = splashObject->AddComponent<SpriteRenderer2D>();
        splash->color = Color(1.0f, 1.0f, 1.0f, 0.0f);

        for (const char* name : sectionNames)
        {
            GameObject* object = GameObject::InstantiateEmpty(name);
            const std::string text = name;
            object->SetActive(text == "LEV3_SEC1" || text.rfind("L3S1", 0) == 0);
        }
        Spawn("LEV3_SEC2_SPAWN", Vec3D(300.0f, 60.0f, -200.0f), 90.0f);
        Spawn("LEV3_SEC3_SPAWN", Vec3D(-300.0f, 80.0f, 200.0f), 180.0f);
        clouds = GameObject::InstantiateEmpty("L3S2_CLOUDSIM")->AddComponent<CloudSimulatorComponent>();
        guides = GameObject::InstantiateEmpty("GuideManager")->AddComponent<GuideManager>();

        // The level script comes after the player, so its start subscribes to her as in a loaded
        // level; the player hears the script's object as her own start would have had her.
        levelScriptObject = GameObject::InstantiateEmpty("LevelScript");
        sequencer = levelScriptObject->AddComponent<CinematicSequencer>();
        levelScriptObject->AddComponent<LevelScript>();
        levelScriptObject->addObserver(EventType::levelEvent, player,
                                       [this](Observer*, Event event) { controller->HandleLevelEvent(event); });
        levelScriptObject->addObserver(EventType::levelEvent, levelScriptObject,
                                       [this](Observer*, Event event) { Note("LevelScript", event); });

        script = GameObject::InstantiateEmpty("Level3Cinematics");
        for (const char* name : {"FogTrigger", "CloudT1Trigger", "CloudPeakTrigger", "CT2_TRIGGER"})
        {
            GameObject* child = GameObject::InstantiateEmpty(name);
            child->SetParent(script);
            triggers[name] = child;
        }
        triggers["CT2_TRIGGER"]->addObserver(EventType::levelEvent, triggers["CT2_TRIGGER"],
                                             [this](Observer*, Event event) { Note("CT2_TRIGGER", event); });
        script->AddComponent<Level3Cinematics>();

        GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
        graphics->fogColor = Color(0.2f, 0.3f, 0.4f, 1.0f);
        graphics->fogDensity = 0.01f;
        graphics->minFogClampValue = 0.5f;
        onFrame = [this] { Record(); };
    }

    void Spawn(const char* name, const Vec3D& at, float yaw)
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->GetTransform()->SetWorldPosition(at);
        object->GetTransform()->SetWorldRotation(Vec3D(0.0f, yaw, 0.0f));
    }

    void Note(const std::string& where, const Event& event)
    {
        heard.push_back(where + ":" + event.levelEvent.message + "@" + std::to_string(clock));
    }

    // Announces text on the trigger as the player walking into it would, and starts the clock.
    void Announce(const char* trigger, const char* text)
    {
        samples.clear();
        clock = 0.0f;
        SendLevelEvent(triggers.at(trigger), text);
    }

    void Record()
    {
        clock += step;
        const GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
        Sample sample;
        sample.t = clock;
        sample.timeScale = game->time.timeScale;
        sample.fog = graphics->fogColor;
        sample.density = graphics->fogDensity;
        sample.minClamp = graphics->minFogClampValue;
        sample.splashAlpha = splash->color.a;
        sample.mode = controller->controllerMode;
        for (const char* name : sectionNames)
            sample.active[name] = GameObject::Find(name)->GetIsActive();
        samples.push_back(sample);
    }

    void Seconds(float seconds) { Frames(static_cast<int>(seconds / step + 0.5f), step); }

    // The first recorded frame that holds, or null.
    const Sample* First(const std::function<bool(const Sample&)>& holds) const
    {
        for (const Sample& sample : samples)
            if (holds(sample))
                return &sample;
        return nullptr;
    }

    // The real time at which holds first is true; -1 when never.
    float When(const std::function<bool(const Sample&)>& holds) const
    {
        const Sample* sample = First(holds);
        return sample == nullptr ? -1.0f : sample->t;
    }

    const Sample& At(float t) const
    {
        for (const Sample& sample : samples)
            if (sample.t >= t - step / 2)
                return sample;
        return samples.back();
    }

    static bool Near(float a, float b, float tolerance = 1e-5f) { return std::abs(a - b) <= tolerance; }
    static bool White(const Color& c) { return Near(c.r, 1.0f) && Near(c.g, 1.0f) && Near(c.b, 1.0f); }

    Vec3D PlayerAt() const { return player->GetTransform()->GetWorldPosition(); }

    SpriteRenderer2D* splash = nullptr;
    CloudSimulatorComponent* clouds = nullptr;
    GuideManager* guides = nullptr;
    CinematicSequencer* sequencer = nullptr;
    GameObject* script = nullptr;
    std::map<std::string, GameObject*> triggers;
    std::vector<Sample> samples;
    std::vector<std::string> heard;
    float clock = 0.0f;
};

// A step of seconds from the moment from to the moment to.
#define EXPECT_STEP(seconds, from, to) EXPECT_NEAR((to) - (from), seconds, slack)

TEST_F(Level3PlayTest, TheFogPulseThickensHoldsClearsAndThenDipsTheTimeScaleOnRealTime)
{
    BuildLevel3();
    Announce("FogTrigger", "Fog");
    Seconds(12.5f);

    // Density to 0.05 and the clamp to 0 over 0.35 s, arriving late; the colour is left alone.
    EXPECT_LT(At(0.2f).density, 0.02f);
    const float thick = When([](const Sample& s) { return Near(s.density, 0.05f); });
    EXPECT_STEP(0.35f, 0.0f, thick);
    const Sample& held = At(3.0f);
    EXPECT_NEAR(held.density, 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(held.minClamp, 0.0f);
    EXPECT_EQ(held.timeScale, 1.0f);
    // After 5 s, density to 0 and the clamp to 1 over 0.5 s.
    EXPECT_NEAR(At(5.3f).density, 0.05f, 1e-6f);
    const float clear = When([](const Sample& s) { return s.density == 0.0f && s.minClamp == 1.0f; });
    EXPECT_STEP(5.5f, thick, clear);
    // 1.5 s later the time scale eases to 0.2 over 1 s, stays 2 s and comes back over 1 s.
    const float dip = When([](const Sample& s) { return s.timeScale < 1.0f; });
    EXPECT_STEP(1.5f, clear, dip);
    const float low = When([](const Sample& s) { return Near(s.timeScale, 0.2f); });
    EXPECT_STEP(1.0f, dip, low);
    EXPECT_NEAR(At(10.2f).timeScale, 0.2f, 1e-5f);
    const float rise = When([low](const Sample& s) { return s.t > low && s.timeScale > 0.2001f; });
    EXPECT_STEP(2.0f, low, rise);
    EXPECT_STEP(1.0f, rise, When([rise](const Sample& s) { return s.t > rise && Near(s.timeScale, 1.0f); }));
    for (const Sample& sample : samples)
        EXPECT_FLOAT_EQ(sample.fog.g, 0.3f) << "at " << sample.t;
    EXPECT_TRUE(sequencer->actions.empty());
}

TEST_F(Level3PlayTest, TheFirstTransitionWhitesOutSwitchesToSectionTwoInTheWhiteFrameAndDarkensTheFog)
{
    BuildLevel3();
    // Another casing is not the event: its line alone.
    Announce("CloudT1Trigger", "lev3_cloudt1");
    EXPECT_TRUE(Logged("L3Cinematics: lev3_cloudt1"));
    EXPECT_TRUE(sequencer->actions.empty());
    EXPECT_EQ(clouds->MaxClusters, 50u);

    Announce("CloudT1Trigger", "LEV3_CLOUDT1");
    EXPECT_EQ(clouds->MaxClusters, 74u);
    Seconds(5.5f);

    // White fog, density 0.1 and clamp 0 over 2 s; then the splash whitens over 1 s from 2.1 s.
    const Sample* white = First([](const Sample& s) { return White(s.fog); });
    ASSERT_NE(white, nullptr);
    EXPECT_STEP(2.0f, 0.0f, white->t);
    EXPECT_NEAR(white->density, 0.1f, 1e-6f);
    EXPECT_NEAR(white->minClamp, 0.0f, 1e-5f);
    EXPECT_NEAR(At(1.0f).fog.b, 0.7f, 0.05f) << "the colour moves linearly";
    EXPECT_EQ(At(2.05f).splashAlpha, 0.0f);
    EXPECT_NEAR(When([](const Sample& s) { return s.splashAlpha > 0.0f; }) - white->t, 0.1f + 2 * step, 1.5f * step)
        << "the pause and the sprite's first frame, which shows its start";
    const float whitening = When([](const Sample& s) { return s.splashAlpha > 0.0f; });
    const float whiteScreen = When([](const Sample& s) { return s.splashAlpha == 1.0f; });
    EXPECT_STEP(1.0f, whitening, whiteScreen);

    // One frame, a second later, while the screen is white: sections, spawn, ground fog, controller.
    const Sample* switched = First([](const Sample& s) { return s.active.at("LEV3_SEC2"); });
    ASSERT_NE(switched, nullptr);
    EXPECT_STEP(1.0f, whiteScreen, switched->t);
    EXPECT_EQ(switched->splashAlpha, 1.0f);
    EXPECT_FALSE(switched->active.at("LEV3_SEC1"));
    EXPECT_FALSE(switched->active.at("L3S1_InstRen_Spikes"));
    EXPECT_FALSE(switched->active.at("L3S1_InstRen_Leaves"));
    EXPECT_FALSE(switched->active.at("LEV3_SEC3"));
    EXPECT_EQ(switched->mode, CTRL_DISABLED);
    const Sample& before = *(switched - 1);
    EXPECT_TRUE(before.active.at("LEV3_SEC1"));
    EXPECT_EQ(before.mode, CTRL_ACTIVE);
    const GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    EXPECT_FLOAT_EQ(graphics->GroundFogColor.r, 31.0f / 255.0f);
    EXPECT_FLOAT_EQ(graphics->GroundFogColor.g, 26.0f / 255.0f);
    EXPECT_FLOAT_EQ(graphics->GroundFogColor.b, 46.0f / 255.0f);
    EXPECT_EQ(graphics->GroundFogAltitude, -4800.0f);
    EXPECT_EQ(graphics->GroundFogScale, 400.0f);

    // The splash clears over 0.25 s onto the dark fog, reached 0.5 s after.
    const float cleared = When([switched](const Sample& s) { return s.t > switched->t && s.splashAlpha == 0.0f; });
    EXPECT_STEP(0.25f, switched->t, cleared);
    const Sample* dark = First([](const Sample& s) { return Near(s.minClamp, 0.4f); });
    ASSERT_NE(dark, nullptr);
    EXPECT_STEP(0.5f, cleared, dark->t);
    // Written as they stand, not as steps of 1/255.
    EXPECT_NEAR(dark->fog.r, 0.031f, 1e-6f);
    EXPECT_NEAR(dark->fog.g, 0.016f, 1e-6f);
    EXPECT_NEAR(dark->fog.b, 0.118f, 1e-6f);
    EXPECT_NEAR(dark->density, 0.15f, 1e-6f);

    // The player stands where the spawn point is and faces its way; section 1's controller stays off.
    EXPECT_NEAR(PlayerAt().x, 300.0f, 1.0f);
    EXPECT_NEAR(PlayerAt().z, -200.0f, 1.0f);
    EXPECT_NEAR(player->GetTransform()->GetWorldRotation().y, 90.0f, 0.5f);
    EXPECT_EQ(samples.back().mode, CTRL_DISABLED);
    EXPECT_EQ(guides->state, GuideManager::AVENNA);
    EXPECT_TRUE(sequencer->actions.empty());
}

TEST_F(Level3PlayTest, TheCloudPeakSlowsTimeGivesTheControllerBackAndFifteenSecondsLaterRunsTheSecondTransition)
{
    BuildLevel3();
    Announce("CloudT1Trigger", "LEV3_CLOUDT1");
    Seconds(5.5f);
    ASSERT_TRUE(sequencer->actions.empty());

    Announce("CloudPeakTrigger", "LEV3_CLOUDPEAK");
    Seconds(29.5f);
    // Disabled at once, the time scale falls to 0.05 over 2 s and stays 5 s.
    EXPECT_EQ(samples.front().mode, CTRL_DISABLED);
    EXPECT_NEAR(At(1.0f).timeScale, 1.0f - 0.95f * 0.75f, 0.03f) << "fast at first";
    const float slowest = When([](const Sample& s) { return Near(s.timeScale, 0.05f); });
    EXPECT_STEP(2.0f, 0.0f, slowest);
    EXPECT_NEAR(At(6.8f).timeScale, 0.05f, 1e-5f);
    EXPECT_EQ(At(6.8f).mode, CTRL_DISABLED);
    // Then the controller is back and the time scale climbs to 1 over 1 s.
    const float given = When([](const Sample& s) { return s.mode == CTRL_ACTIVE; });
    EXPECT_STEP(5.0f, slowest, given);
    const float normal = When([given](const Sample& s) { return s.t > given && Near(s.timeScale, 1.0f); });
    EXPECT_STEP(1.0f, given, normal);

    // 15 s later "LEV3_CLOUDT2" goes out on CT2_TRIGGER, one of the script's children.
    const auto announced = std::find_if(heard.begin(), heard.end(), [](const std::string& line) {
        return line.rfind("CT2_TRIGGER:LEV3_CLOUDT2@", 0) == 0;
    });
    ASSERT_NE(announced, heard.end());
    const float t2 = std::stof(announced->substr(announced->find('@') + 1));
    EXPECT_STEP(15.0f, normal, t2);
    EXPECT_EQ(LoggedCount("L3CT2"), 1u);

    // Section 2 to 3: white fog over 2 s, 0.5 s, the splash whitens over 1 s, and a second on the
    // switch, in the white frame.
    const float whiteFog = When([t2](const Sample& s) { return s.t > t2 && White(s.fog); });
    EXPECT_STEP(2.0f, t2, whiteFog);
    EXPECT_NEAR(When([t2](const Sample& s) { return s.t > t2 && s.splashAlpha > 0.0f; }) - whiteFog, 0.5f + 2 * step, 1.5f * step);
    const Sample* switched = First([](const Sample& s) { return s.active.at("LEV3_SEC3"); });
    ASSERT_NE(switched, nullptr);
    const float whiteScreen = When([](const Sample& s) { return s.splashAlpha == 1.0f; });
    EXPECT_STEP(1.0f, whiteScreen, switched->t);
    EXPECT_EQ(switched->splashAlpha, 1.0f);
    EXPECT_FALSE(switched->active.at("LEV3_SEC2"));
    EXPECT_TRUE(switched->active.at("L3S3_InstRen_Spikes"));
    EXPECT_EQ(switched->mode, CTRL_DISABLED);
    // The splash clears, the fog darkens, the guides follow the lanterns and the controller is back.
    const Sample* dark = First([t2](const Sample& s) { return s.t > t2 + 3.0f && Near(s.minClamp, 0.4f); });
    ASSERT_NE(dark, nullptr);
    EXPECT_NEAR(dark->t - switched->t, 0.75f, 2 * slack);
    EXPECT_NEAR(dark->fog.b, 0.118f, 1e-6f);
    EXPECT_EQ(samples.back().mode, CTRL_ACTIVE);
    EXPECT_EQ(samples.back().splashAlpha, 0.0f);
    EXPECT_EQ(guides->state, GuideManager::LANTERN);
    EXPECT_NEAR(PlayerAt().x, -300.0f, 1.0f);
    EXPECT_NEAR(PlayerAt().z, 200.0f, 1.0f);
    EXPECT_TRUE(sequencer->actions.empty());
}

// The death sequence goes in front of the running pulse, which waits and then goes on where it was.
TEST_F(Level3PlayTest, ADeathDuringTheFogPulseBlacksOutAndRespawnsThenThePulseGoesOnLate)
{
    BuildLevel3();
    splash->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    Announce("FogTrigger", "Fog");
    Seconds(2.0f);
    SendLevelEvent(player, "Death");
    Seconds(13.0f);

    const Sample* black = First([](const Sample& s) { return s.splashAlpha == 1.0f; });
    ASSERT_NE(black, nullptr);
    EXPECT_STEP(2.0f, 2.0f, black->t);
    EXPECT_NEAR(black->density, 0.05f, 1e-6f) << "the pulse holds while the death plays";
    EXPECT_TRUE(std::find_if(heard.begin(), heard.end(), [](const std::string& line) {
                    return line.rfind("LevelScript:Respawn@", 0) == 0;
                }) != heard.end());
    const float back = When([black](const Sample& s) { return s.t > black->t && s.splashAlpha == 0.0f; });
    EXPECT_STEP(1.0f, black->t, back);
    // The fog clears three seconds late, and so does the time-scale dip.
    EXPECT_NEAR(At(8.0f).density, 0.05f, 1e-6f);
    const float thick = When([](const Sample& s) { return Near(s.density, 0.05f); });
    const float clear = When([](const Sample& s) { return s.density == 0.0f; });
    EXPECT_NEAR(clear - thick, 5.5f + (back - 2.0f), 2 * slack);
    const float dip = When([](const Sample& s) { return s.timeScale < 1.0f; });
    EXPECT_STEP(1.5f, clear, dip);
    EXPECT_TRUE(sequencer->actions.empty());
}

// A reload of Game mid-level subscribes the script again, once, and finds the guides again.
TEST_F(Level3PlayTest, AfterAReloadMidLevelTheEventsStillReachTheScriptOnceAndTheGuidesStillSwitch)
{
    BuildLevel3();
    Reload();
    ASSERT_NE(engine->getDLLPtrs(), nullptr);
    Announce("CloudT1Trigger", "LEV3_CLOUDT1");
    Seconds(5.5f);
    EXPECT_EQ(LoggedCount("L3Cinematics: LEV3_CLOUDT1"), 1u);
    EXPECT_TRUE(samples.back().active.at("LEV3_SEC2"));
    EXPECT_EQ(guides->state, GuideManager::AVENNA);
    EXPECT_TRUE(sequencer->actions.empty());
}
} // namespace
