// The shipped levels played from their start to their end by keys and mouse alone, as a player
// plays them: the hub's steps, a checkpoint, the opening dialogue (skipped), the grapple course
// lantern to lantern onto the high ledge and its end into Kite, also at a quarter of a second a
// frame; Kite's platforms and gaps behind the aircraft to the third level, at both frame lengths;
// the third level's three sections to the main menu; and the main menu's "Play" into the hub.

#include "playedroute.h"

#include "systems/audio/audiosource.h"
#include "systems/graphics/2d/canvassystem.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/textrenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace programtest;

template<class Node>
NodeState StateOf(const char* name)
{
    GameObject* object = GameObject::Find(name);
    Node* node = object != nullptr ? object->GetComponent<Node>() : nullptr;
    return node != nullptr ? node->nodeState : DORMANT;
}

bool Grounded(const RouteView& view)
{
    const MovementState state = view.State();
    return state == IDLE || state == ON_GROUND;
}

// What the hub's route met on its way.
struct HubRoute
{
    bool climbedTheSteps = false;
    bool saved = false;
    bool dialoguePlayed = false, lineShown = false, voiced = false, promptShown = false, heldByGates = false,
         dialogueSkipped = false;
    float reticleAt = 0.0f; // her x when the first lantern's reticle first showed
    int retries = 0;        // falls from the swing course, each back at the checkpoint
    std::vector<std::string> swung, pulled;
    int firstLanternReversals = 0; // half swings turned round on the first lantern before letting go
    bool leftTheRopeHeld = false;  // a swing ended with the button still held
    bool onHighLedge = false;
    bool reachedKite = false;
    float gameSeconds = 0.0f;
    double wallSeconds = 0.0;
};

// How a level's route went: the level it ended in, its falls, its game time and its run time.
struct LevelRun
{
    std::string arrivedIn;
    int falls = 0;
    float gameSeconds = 0.0f;
    double wallSeconds = 0.0;
    float frameTime = 1.0f / 60.0f;
};

void PrintRun(const char* route, const LevelRun& run)
{
    std::printf("%s at %.4f s frames: %.1f s of game time in %.1f s, ended in %s\n", route, run.frameTime,
                run.gameSeconds, run.wallSeconds, run.arrivedIn.c_str());
}

// When the player lets go of a lantern: in the frame the swing turns back at its forward end,
// as she nears that end (once the rope's angle passes a share of the swing's widest), or a
// time after it; and whether she presses again at once and holds, or once the next lantern's
// reticle shows.
struct LetGo
{
    float nearing = 0.0f; // 0 waits for the end
    float after = 0.0f;
    bool pressAtOnce = false;
};

class PlayedRouteTest : public ShippedRouteTest
{
protected:
    // The level rootName opened from level and played at frames of frameTime for at most seconds
    // of the world's time, step answering every frame in it with the player there, until another
    // level opens; a jump of her place by more than 400 at about one height is a fall back to a
    // checkpoint, and three end it.
    LevelRun PlayLevel(const char* level, const char* rootName, float seconds,
                       const std::function<void(const RouteView&, ScriptedDevices&)>& step,
                       float frameTime = 1.0f / 60.0f)
    {
        OpenOnLevel(level);
        LevelRun run;
        run.frameTime = frameTime;
        Vec3D last;
        const auto started = std::chrono::steady_clock::now();
        // The world runs at most 1/12 s a frame.
        const float worldFrame = std::min(frameTime, 1.0f / 12.0f);
        Play(run.frameTime, static_cast<int>(seconds / worldFrame), [&](const RouteView& view, ScriptedDevices& devices) {
            if (!view.levelName.empty() && view.levelName != rootName)
            {
                run.arrivedIn = view.levelName;
                return false;
            }
            if (view.controller == nullptr)
                return true;
            run.gameSeconds = view.gameSeconds;
            const Vec3D p = view.Position();
            if (view.framesInLevel > 1 && (p - last).magnitude() > 400.0f && std::fabs(p.y - last.y) < 1000.0f)
                ++run.falls;
            last = p;
            step(view, devices);
            return run.falls < 3;
        });
        run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return run;
    }

    // The hub from its start to its end by input alone, at frames of frameTime, the grapple course
    // as how to play tells it: the button pressed once a lantern's reticle shows and held, let go
    // at the swing's forward end (or as letGo says) and pressed again. With wholeSwing the first
    // lantern is held on for a whole swing there and back before letting go.
    HubRoute PlayHub(float frameTime, bool wholeSwing = false, LetGo letGo = {})
    {
        OpenOnLevel("data/levels/hub.vpl");
        HubRoute route;
        MouseAim aim;
        int phase = 0;
        float phaseStart = 0.0f, skipFrom = -1.0f;
        // A player's reaction: the button goes down this long after the reticle shows.
        constexpr float reaction = 0.2f;
        float ringSeen = -1.0f, lastSwingDir = 1.0f;
        // The game time of the last forward end not yet let go at, and of the last letting go.
        float endSeen = -1.0f, letGoAt = -1.0f;
        // The button as the last frame on a rope left it.
        bool heldOnRope = false;
        Vec3D last;
        const auto started = std::chrono::steady_clock::now();
        const int limit = static_cast<int>(240.0f / frameTime);
        Play(frameTime, limit, [&](const RouteView& view, ScriptedDevices& devices) {
            if (view.levelName == "Kite")
            {
                route.reachedKite = true;
                // The end stands on the high ledge: at long frames she may touch it in the frame
                // she lands in, before a frame finds her on the ground there.
                route.onHighLedge = route.onHighLedge || (phase == 9 && last.y > 700.0f);
                return false;
            }
            if (view.controller == nullptr || view.levelName != "hub")
                return true;
            route.gameSeconds = view.gameSeconds;
            const Vec3D p = view.Position();
            const Vec3D v = view.Velocity();
            const MovementState state = view.State();
            const float now = view.gameSeconds;
            if (view.framesInLevel % std::max(1, static_cast<int>(0.25f / frameTime)) == 0)
                std::fprintf(stderr, "hub t %.2f phase %d state %d p (%.0f %.0f %.0f) v (%.0f %.0f %.0f) yaw %.0f pitch %.0f\n",
                             now, phase, static_cast<int>(state), p.x, p.y, p.z, v.x, v.y, v.z,
                             YawOf(ViewDirection(view)), PitchOf(view));
            // A fall puts her back at the last checkpoint: she takes the course on from there.
            if (phase >= 3 && (p - last).magnitude() > 400.0f && phase < 9)
            {
                route.retries += 1;
                route.swung.clear();
                route.pulled.clear();
                devices.ReleaseButton();
                phase = p.x < -3700.0f ? 5 : 3;
                ringSeen = endSeen = letGoAt = -1.0f;
                heldOnRope = false;
                phaseStart = now;
            }
            last = p;
            route.saved = route.saved || (view.controller->oldCheckpoint != nullptr &&
                                          view.controller->oldCheckpoint->GetGameObject()->GetName() == "Checkpoint3");
            switch (phase)
            {
            case 0: // settled at the start, facing the steps
                if (now > 0.5f && Grounded(view))
                {
                    phase = 1;
                    phaseStart = now;
                }
                return true;
            case 1: // up the steps: a hop onto the first, running jumps on to the ledge above them
                aim.TurnTo(view, devices, YawOf(Vec3D(300.0f - p.x, 0.0f, 1100.0f - p.z)), std::nullopt, 5.0f);
                devices.Hold(KeyCode::W);
                devices.Set(KeyCode::Space, Grounded(view) && p.z > 380.0f && !devices.IsHeld(KeyCode::Space));
                if (Grounded(view) && p.y > 185.0f)
                {
                    route.climbedTheSteps = true;
                    phase = 2;
                    phaseStart = now;
                }
                return now - phaseStart < 30.0f;
            case 2: // off the ledge's west side and through the opening dialogue
            {
                devices.Release(KeyCode::Space);
                auto* zone = GameObject::Find("OpeningDialogue")->GetComponent<DialogueZone>();
                if (zone->playing)
                {
                    route.dialoguePlayed = true;
                    // Held to walking, and the gates round the zone closed.
                    const bool gatesClosed =
                        !zone->playerGateColliders.empty() &&
                        std::all_of(zone->playerGateColliders.begin(), zone->playerGateColliders.end(),
                                    [](BoxCollider* gate) { return gate != nullptr && gate->IsEnabled(); });
                    route.heldByGates = route.heldByGates || (view.controller->walkOnly && gatesClosed);
                    // Its first line fading in, in 3D in the level, and spoken.
                    for (const auto& [item, renderer] : zone->activeLines)
                        route.lineShown = route.lineShown ||
                                          (renderer->text == zone->dialogueItems.front().text && renderer->dissolve < 1.0f &&
                                           renderer->GetGameObject()->GetActiveInHierachy());
                    for (AudioSource* voice : zone->audioSrcs)
                        route.voiced = route.voiced || (voice != nullptr && voice->isPlaying);
                    if (zone->skipText != nullptr && zone->skipText->color.a > 0.0f)
                        route.promptShown = true;
                    // A line shows; a second later she holds Space to skip the rest.
                    if (skipFrom < 0.0f && !zone->activeLines.empty())
                        skipFrom = now + 1.0f;
                    devices.Set(KeyCode::Space, skipFrom >= 0.0f && now >= skipFrom);
                    devices.Release(KeyCode::W);
                    return true;
                }
                if (route.dialoguePlayed)
                {
                    route.dialogueSkipped = true;
                    phase = 3;
                    phaseStart = now;
                    return true;
                }
                aim.TurnTo(view, devices, YawOf(Vec3D(-450.0f - p.x, 0.0f, -p.z)), std::nullopt, 5.0f);
                devices.Hold(KeyCode::W);
                return now - phaseStart < 30.0f;
            }
            case 3: // west past the checkpoint toward the first lantern, the button pressed once its
                    // reticle shows
                aim.TurnTo(view, devices, YawOf(Vec3D(-600.0f, 0.0f, -p.z)), 0.0f, 3.0f);
                if (StateOf<SwingNode>("SwingNode 1") == IN_RANGE)
                {
                    route.reticleAt = route.reticleAt == 0.0f ? p.x : route.reticleAt;
                    ringSeen = ringSeen < 0.0f ? now : ringSeen;
                }
                devices.Set(KeyCode::Space, false);
                devices.Set(KeyCode::W, true);
                devices.SetButton(ringSeen >= 0.0f && now - ringSeen >= reaction);
                if (state == SWINGING)
                {
                    phase = 4;
                    phaseStart = now;
                    lastSwingDir = 1.0f;
                }
                return now - phaseStart < 30.0f;
            case 4: // lantern to lantern onto the grapple platform
            {
                devices.Release(KeyCode::W);
                if (state == SWINGING)
                {
                    ringSeen = -1.0f;
                    const std::string node = view.controller->currSwingNode->GetName();
                    if (route.swung.empty() || route.swung.back() != node)
                    {
                        route.swung.push_back(node);
                        lastSwingDir = 1.0f;
                    }
                    const float dir = view.controller->swingDir;
                    const bool reversed = dir != lastSwingDir;
                    lastSwingDir = dir;
                    if (reversed && route.swung.size() == 1)
                        ++route.firstLanternReversals;
                    // The forward end: the swing turns back from its forward half. With wholeSwing
                    // the first lantern's first forward end passes, the swing goes back and comes
                    // forward again.
                    const bool forwardEnd = reversed && dir < 0.0f;
                    const bool holdOn = wholeSwing && route.swung.size() == 1 && route.firstLanternReversals < 3;
                    if (forwardEnd && !holdOn)
                        endSeen = now;
                    bool release = endSeen >= 0.0f && now - endSeen >= letGo.after - 1e-4f;
                    if (letGo.nearing > 0.0f)
                    {
                        const Vec3D node = view.controller->currSwingNode->GetTransform()->GetWorldPosition();
                        const float angle = std::acos(std::clamp((node - p).normalized().y, -1.0f, 1.0f)) * 57.29578f;
                        // The course runs west: west of the lantern on the forward half.
                        release = !holdOn && dir > 0.0f && p.x < node.x &&
                                  angle > letGo.nearing * view.controller->maximumSwingAngle;
                    }
                    if (release)
                    {
                        endSeen = -1.0f;
                        letGoAt = now;
                    }
                    heldOnRope = !release;
                    devices.SetButton(heldOnRope);
                    return now - phaseStart < 40.0f;
                }
                // A swing ends only by letting go.
                route.leftTheRopeHeld = route.leftTheRopeHeld || heldOnRope;
                heldOnRope = false;
                if (state == PULLING)
                {
                    route.pulled.push_back(view.controller->currPullNode->GetName());
                    phase = 6;
                    return true;
                }
                if (route.swung.size() == 3 && Grounded(view))
                {
                    phase = 5;
                    phaseStart = now;
                    devices.ReleaseButton();
                    return true;
                }
                // In the air: a new press once a lantern's reticle shows.
                const GameObject* ring = view.controller->nodeSearchData.node;
                const bool shown = ring != nullptr && (StateOf<SwingNode>(ring->GetName().c_str()) == IN_RANGE ||
                                                       StateOf<PullNode>(ring->GetName().c_str()) == IN_RANGE);
                if (!shown)
                    ringSeen = -1.0f;
                else if (ringSeen < 0.0f)
                    ringSeen = now;
                // Pressed again at once: from the frame after the one that let go.
                if (letGo.pressAtOnce && letGoAt >= 0.0f)
                    devices.SetButton(now > letGoAt);
                else
                    devices.SetButton(shown && now - ringSeen >= reaction);
                return now - phaseStart < 40.0f && route.retries < 3;
            }
            case 5: // across the platform to the first pull lantern, looking up toward it
                aim.TurnTo(view, devices, -90.0f, 20.0f, 5.0f);
                devices.Set(KeyCode::W, state != PULLING);
                devices.SetButton(StateOf<PullNode>("PullNode 1") == IN_RANGE);
                if (state == PULLING)
                {
                    route.pulled.push_back(view.controller->currPullNode->GetName());
                    devices.Release(KeyCode::W);
                    phase = 6;
                }
                return now - phaseStart < 30.0f;
            case 6: // on the first reel: look up as far as the camera turns, let go in the hang
            case 8: // on the second: look level again
            {
                const bool first = phase == 6;
                const bool aimed = aim.TurnTo(view, devices, -90.0f, first ? 25.0f : 0.0f, 2.0f);
                const bool hanging = view.controller->currPullState == PULL_LAUNCHING;
                devices.SetButton(!(hanging && aimed));
                if (state != PULLING)
                    phase = first ? 7 : 9;
                return now - phaseStart < 60.0f;
            }
            case 7: // the first launch: catch the second lantern
                devices.SetButton(StateOf<PullNode>("PullNode 2") == IN_RANGE);
                if (state == PULLING)
                {
                    route.pulled.push_back(view.controller->currPullNode->GetName());
                    phase = 8;
                }
                return now - phaseStart < 60.0f;
            case 9: // the last launch, onto the high ledge and its end
                devices.ReleaseButton();
                if (Grounded(view))
                    route.onHighLedge = route.onHighLedge || p.y > 700.0f;
                return now - phaseStart < 60.0f;
            }
            return false;
        });
        route.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("hub route at %.4f s frames: %.1f s of game time in %.1f s\n", frameTime, route.gameSeconds,
                    route.wallSeconds);
        return route;
    }
};

void ExpectHubRoute(const HubRoute& route)
{
    EXPECT_TRUE(route.climbedTheSteps) << "up the steps onto the ledge";
    EXPECT_TRUE(route.saved) << "the checkpoint on the way west saved her";
    EXPECT_TRUE(route.dialoguePlayed) << "the opening dialogue plays as she walks through it";
    EXPECT_TRUE(route.lineShown) << "its first line shows in the level";
    EXPECT_TRUE(route.voiced) << "and is spoken";
    EXPECT_TRUE(route.heldByGates) << "the dialogue holds her to walking within its closed gates";
    EXPECT_TRUE(route.promptShown) << "the skip prompt shows while Space is held";
    EXPECT_TRUE(route.dialogueSkipped);
    EXPECT_GT(route.reticleAt, -1850.0f) << "the first lantern's reticle shows 150 units before the floor's edge";
    EXPECT_EQ(route.swung, (std::vector<std::string>{"SwingNode 1", "SwingNode 2", "SwingNode 3"}));
    EXPECT_EQ(route.pulled, (std::vector<std::string>{"PullNode 1", "PullNode 2"}));
    EXPECT_TRUE(route.onHighLedge);
    EXPECT_TRUE(route.reachedKite) << "the end on the high ledge opens Kite";
    EXPECT_EQ(route.retries, 0) << "no fall on the way";
    EXPECT_FALSE(route.leftTheRopeHeld) << "a swing ends only by letting go";
}

// Kite: along the line of platforms behind the aircraft, a running jump over every gap, into the
// end trigger on the last platform, at 1/60 s frames and at a quarter of a second a frame. Each
// jump is pressed on the first frame within 200 of the edge: at a quarter of a second a frame the
// take-off comes about 100 after the press, and the flight carries her some 580, so presses from
// about 110 to 560 before an edge clear its gap of 120, well over 0.3 s of her run.
TEST_F(PlayedRouteTest, KiteFromItsStartToItsEnd)
{
    for (const float frameTime : {1.0f / 60.0f, 0.25f})
    {
        SCOPED_TRACE(frameTime);
        MouseAim aim;
        int gapsJumped = 0, aheadFrames = 0, aircraftFrames = 0;
        bool jumping = false, pressed = false, flying = false;
        float pressedAt = 0.0f, tookOffAt = 0.0f, edge = 0.0f;
        const LevelRun run = PlayLevel("data/levels/Kite.vpl", "Kite", 120.0f, [&](const RouteView& view, ScriptedDevices& devices) {
            const Vec3D p = view.Position();
            if (GameObject* aircraft = GameObject::Find("Aircraft"); aircraft != nullptr && aircraft->GetActiveInHierachy())
            {
                ++aircraftFrames;
                aheadFrames += aircraft->GetTransform()->GetWorldPosition().z > p.z ? 1 : 0;
            }
            if (view.gameSeconds < 0.5f)
                return;
            // Platforms of 780 along +z from 1100, every 900; the start pad ends at 1000.
            const float nextEdge = p.z < 1000.0f ? 1000.0f : 1880.0f + 900.0f * std::floor((p.z - 1100.0f) / 900.0f);
            aim.TurnTo(view, devices, YawOf(Vec3D(75.0f - p.x, 0.0f, 600.0f)), 0.0f, 3.0f);
            devices.Hold(KeyCode::W);
            const bool press = Grounded(view) && !pressed && p.z > nextEdge - 200.0f && p.z < nextEdge;
            devices.Set(KeyCode::Space, press);
            if (press)
            {
                pressed = true;
                pressedAt = p.z;
                edge = nextEdge;
            }
            const bool inAir = view.State() == IN_AIR;
            if (inAir && !jumping)
            {
                ++gapsJumped;
                tookOffAt = p.z;
                flying = pressed;
            }
            if (flying && !inAir)
            {
                std::printf("  jump: pressed %.0f before the edge, off %.0f before it, landed %.0f beyond it\n",
                            edge - pressedAt, edge - tookOffAt, p.z - edge);
                flying = pressed = false;
            }
            else if (pressed && !inAir && p.z > edge + 200.0f)
                pressed = false;
            else if (pressed && p.z < pressedAt - 100.0f)
                pressed = false; // back at a checkpoint after a fall
            jumping = inAir;
        }, frameTime);
        PrintRun("Kite's route", run);
        EXPECT_EQ(run.arrivedIn, "Level3") << "the end trigger on the last platform opens the third level";
        EXPECT_EQ(run.falls, 0);
        EXPECT_GE(gapsJumped, 8) << "a jump over every gap";
        ASSERT_GT(aircraftFrames, 0) << "the aircraft flew in";
        EXPECT_GT(aheadFrames, aircraftFrames * 3 / 4) << "the aircraft flies ahead of her";
    }
}

// The third level: forward through the fog pulse into the white-out up to the cloud section,
// on to its peak, carried on into the last section, and to its end, which opens the main menu.
TEST_F(PlayedRouteTest, TheThirdLevelFromItsStartToItsEnd)
{
    MouseAim aim;
    std::vector<int> sections;
    const LevelRun run = PlayLevel("data/levels/Level3.vpl", "Level3", 150.0f, [&](const RouteView& view, ScriptedDevices& devices) {
        const Vec3D p = view.Position();
        // Sections stand 3000 apart.
        const int section = static_cast<int>(std::floor((p.y + 500.0f) / 3000.0f)) + 1;
        if (Grounded(view) && (sections.empty() || sections.back() != section))
            sections.push_back(section);
        if (view.gameSeconds < 0.5f)
            return;
        // On through the white-outs; at the cloud peak she is held until she is carried on.
        aim.TurnTo(view, devices, YawOf(Vec3D(-p.x, 0.0f, 600.0f)), 0.0f, 3.0f);
        devices.Hold(KeyCode::W);
    });
    PrintRun("The third level's route", run);
    EXPECT_EQ(run.arrivedIn, "mainMenu") << "the end of the last section opens the main menu";
    EXPECT_EQ(sections, (std::vector<int>{1, 2, 3})) << "through the three sections in turn";
    EXPECT_EQ(run.falls, 0);
}

// The main menu as the game opens on it: Enter on its first button, "Play", opens the hub.
TEST_F(PlayedRouteTest, TheMainMenusPlayOpensTheHub)
{
    LevelRun run;
    std::string selected;
    const auto started = std::chrono::steady_clock::now();
    Play(run.frameTime, static_cast<int>(30.0f / run.frameTime), [&](const RouteView& view, ScriptedDevices& devices) {
        if (view.levelName == "hub")
        {
            run.arrivedIn = view.levelName;
            return view.avenna == nullptr || view.framesInLevel < 10;
        }
        if (view.levelName != "mainMenu")
            return true;
        run.gameSeconds = view.gameSeconds;
        if (view.secondsInLevel > 1.0f && selected.empty())
            selected = CanvasSystem::getCurrWidget();
        devices.Set(KeyCode::KeypadEnter, view.secondsInLevel > 1.0f && !devices.IsHeld(KeyCode::KeypadEnter));
        return true;
    });
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PrintRun("The main menu's route", run);
    EXPECT_EQ(selected, "PlayGame") << "the menu opens with its first button chosen";
    EXPECT_EQ(run.arrivedIn, "hub");
}

// Where a level's course gives onto its pit, and the way off it.
struct Fall
{
    const char* level;
    float yaw;
};

// Off the east edges of the hub's floor, Kite's start pad and the third level's first section: the screen begins to black out within a second
// and a half of game time from the last frame on the ground, and after the respawn the camera
// stands behind her and sees her.
TEST_F(PlayedRouteTest, AFallOffACourseBlacksOutSoonAndTheRespawnShowsHerFromBehind)
{
    const Fall falls[] = {{"data/levels/hub.vpl", 90.0f}, {"data/levels/Kite.vpl", 90.0f},
                          {"data/levels/Level3.vpl", 90.0f}};
    constexpr float frameTime = 1.0f / 60.0f;
    for (const Fall& fall : falls)
    {
        SCOPED_TRACE(fall.level);
        OpenOnLevel(fall.level);
        MouseAim aim;
        float leftGround = -1.0f, blackOut = -1.0f, respawned = -1.0f;
        bool wasGrounded = false, cameraBehind = false, herInView = false;
        Vec3D last;
        Play(frameTime, static_cast<int>(60.0f / frameTime), [&](const RouteView& view, ScriptedDevices& devices) {
            if (view.controller == nullptr)
                return true;
            const Vec3D p = view.Position();
            GameObject* splash = GameObject::Find("Splash");
            const float alpha =
                splash != nullptr ? splash->GetComponent<SpriteRenderer2D>()->color.a : 0.0f;
            if (view.gameSeconds > 0.5f && blackOut < 0.0f)
            {
                aim.TurnTo(view, devices, fall.yaw, 0.0f, 3.0f);
                devices.Hold(KeyCode::W);
                if (wasGrounded && !Grounded(view))
                    leftGround = view.gameSeconds;
                wasGrounded = Grounded(view);
                if (alpha > 0.01f && leftGround >= 0.0f)
                    blackOut = view.gameSeconds;
            }
            else if (blackOut >= 0.0f)
                devices.Release(KeyCode::W);
            // The frame of the respawn: the camera already where the arm holds it, not on its way
            // from where it watched her fall.
            if (blackOut >= 0.0f && respawned < 0.0f && (p - last).magnitude() > 300.0f)
            {
                respawned = view.gameSeconds;
                const Vec3D eye = view.camera->GetGameObject()->GetTransform()->GetWorldPosition();
                Vec3D facing = view.avenna->GetTransform()->GetForwardVector();
                facing.y = 0.0f;
                facing.Normalize();
                const Vec3D toEye = eye - p;
                const float behind = -vec3DotProduct(Vec3D(toEye.x, 0.0f, toEye.z), facing);
                const float arm = view.camera->idealArmLength - 100.0f;
                cameraBehind = behind > 0.8f * arm && behind < 1.1f * arm && toEye.y > 0.0f;
                // The camera's axes are taken from its object when it draws, after this frame's update.
                const Vec3D looking = view.camera->GetGameObject()->GetTransform()->GetForwardVector();
                herInView = vec3DotProduct((p - eye).normalized(), looking) > std::cos(0.35f);
                return false;
            }
            last = p;
            return view.gameSeconds < 40.0f;
        });
        ASSERT_GE(leftGround, 0.0f) << "she never left the ground";
        ASSERT_GE(blackOut, 0.0f) << "no black-out";
        EXPECT_LE(blackOut - leftGround, 1.5f) << "seconds of falling before the black-out";
        ASSERT_GE(respawned, 0.0f) << "no respawn";
        EXPECT_TRUE(cameraBehind) << "the camera stands behind her after the respawn";
        EXPECT_TRUE(herInView) << "and sees her";
        std::printf("%s: the black-out began %.2f s after she left the ground\n", fall.level, blackOut - leftGround);
    }
}

TEST_F(PlayedRouteTest, TheHubFromItsStartToItsEnd)
{
    const HubRoute route = PlayHub(1.0f / 60.0f);
    ExpectHubRoute(route);
}

TEST_F(PlayedRouteTest, TheHubFromItsStartToItsEndAtATwelfthOfASecondAFrame)
{
    const HubRoute route = PlayHub(1.0f / 12.0f);
    ExpectHubRoute(route);
}

TEST_F(PlayedRouteTest, TheHubFromItsStartToItsEndAtAQuarterOfASecondAFrame)
{
    const HubRoute route = PlayHub(0.25f);
    ExpectHubRoute(route);
}

// As a newcomer lets go: a little early, as she slows toward the forward end; or a frame of the
// world late, as what the player sees is a frame old, pressing again once the next reticle shows
// or at once. Each crosses the course to its end at every frame time.
TEST_F(PlayedRouteTest, TheLanternsAreCrossedLettingGoNearTheForwardEndOrLate)
{
    for (const float frameTime : {1.0f / 60.0f, 1.0f / 12.0f, 0.25f})
    {
        const float worldFrame = std::min(frameTime, 1.0f / 12.0f);
        const std::pair<const char*, LetGo> ways[] = {
            {"nearing the forward end", LetGo{0.75f, 0.0f, false}},
            {"a frame late", LetGo{0.0f, worldFrame, false}},
            {"a frame late, pressed again at once", LetGo{0.0f, worldFrame, true}},
        };
        for (const auto& [way, letGo] : ways)
        {
            SCOPED_TRACE(std::string(way) + " at " + std::to_string(frameTime) + " s frames");
            ExpectHubRoute(PlayHub(frameTime, false, letGo));
        }
    }
}

// Held through a whole swing there and back on the first lantern, she stays on its rope until
// the button is let go, at every frame time, and goes on to the end as before.
TEST_F(PlayedRouteTest, TheHubWithTheFirstLanternHeldForAWholeSwing)
{
    for (const float frameTime : {1.0f / 60.0f, 1.0f / 12.0f, 0.25f})
    {
        SCOPED_TRACE(frameTime);
        const HubRoute route = PlayHub(frameTime, true);
        EXPECT_GE(route.firstLanternReversals, 3) << "forward, back and forward again on the first lantern";
        ExpectHubRoute(route);
    }
}
} // namespace
