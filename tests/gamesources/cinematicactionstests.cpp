// Each cinematic action's Start and Update, frame by frame at a fixed unscaled frame time.

#include "boundgamefixture.h"
#include "cinematicactions.h"

#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/transform.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace
{
using namespace gamesourcestest;

// Runs each cinematic action by itself, without a sequencer, and checks what it leaves in the
// sprite, the time scale, the fog or the player. Actions that take time are stepped by Update, and
// a test either reads a value part way or counts the updates until both ready flags are set. Those
// that act at once are checked straight after Start. The time settings and the graphics engine are
// shared state, so tests set the values they start from.
class CinematicActionsTest : public BoundGameTest
{
protected:
    // Updates until the action finishes; the number of the update that finished it, or 0.
    static int UpdatesToFinish(Action& action, int limit = 2000)
    {
        action.Start();
        for (int update = 1; update <= limit; ++update)
        {
            action.Update();
            if (action.readyToDelete && action.readyToContinue)
                return update;
        }
        return 0;
    }

    // A new sprite for each call, so no colour is left over from an earlier action.
    SpriteRenderer2D* Sprite() { return Spawn("Splash")->AddComponent<SpriteRenderer2D>(); }
};

TEST_F(CinematicActionsTest, TheTimerCountsUnscaledTimeAlsoUnderALowTimeScale)
{
    game->time.timeScale = 0.2f;
    TimerAction timer(5.0f);
    // 5 s at 60 frames a second is 300 updates, give or take one for the rounding of the sum.
    // Scaled time would need about 1500, still under the limit, and so would fail with a telling
    // count.
    EXPECT_NEAR(UpdatesToFinish(timer), 300, 1);
    EXPECT_GE(timer.elapsed, 5.0f);
}

TEST_F(CinematicActionsTest, AColourLerpShowsItsStartFirstAndFinishesShowingItsEnd)
{
    SpriteRenderer2D* sprite = Sprite();
    ImageColorLerpAction lerp(sprite, Color(0.0f, 0.0f, 0.0f, 0.0f), Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, true);
    // The first update shows the start colour, before any time has been counted.
    lerp.Update();
    EXPECT_EQ(sprite->color.a, 0.0f);
    int finished = 0;
    float halfway = 0.0f;
    for (int update = 2; update <= 200 && finished == 0; ++update)
    {
        lerp.Update();
        // The 31st update shows the time of the 30 frames before it, 0.5 s of 1 s, hence an alpha
        // of one half.
        if (update == 31)
            halfway = sprite->color.a;
        if (lerp.readyToDelete)
            finished = update;
    }
    EXPECT_NEAR(halfway, 0.5f, 0.001f);
    // The first update that begins above 1 s: 61 frames have passed.
    EXPECT_NEAR(finished, 62, 1);
    EXPECT_EQ(sprite->color.a, 1.0f);
}

// A splash fade in and out at one frame longer than the whole of it and at frames of 0.3 of it:
// it finishes once, showing its end colour.
TEST_F(CinematicActionsTest, AColourLerpAtAnyFrameLengthFinishesOnceShowingItsEnd)
{
    const Color clear(0.0f, 0.0f, 0.0f, 0.0f), black(0.0f, 0.0f, 0.0f, 1.0f);
    for (const auto& [frames, share] : {std::pair{"one frame longer", 1.3f}, std::pair{"frames of 0.3", 0.3f}})
        for (const auto& [from, to] : {std::pair{clear, black}, std::pair{black, clear}})
        {
            SCOPED_TRACE(std::string(frames) + (to.a == 1.0f ? ", in" : ", out"));
            SpriteRenderer2D* sprite = Sprite();
            // The lerp lasts 0.25 s: a share of 1.3 makes a frame of 0.325 s, longer than the
            // whole fade, and 0.3 one of 0.075 s.
            game->time.deltaTime = 0.25f * share;
            ImageColorLerpAction lerp(sprite, from, to, 0.25f, true);
            const int finished = UpdatesToFinish(lerp, 20);
            EXPECT_GE(finished, 1);
            // One update more than the frames that cover the fade, because the first may show the
            // start: 2 for a share of 1.3, and 4 + 1 = 5 for 0.3.
            EXPECT_LE(finished, static_cast<int>(std::ceil(1.0f / share)) + 1);
            EXPECT_EQ(sprite->color.a, to.a);
        }
    game->time.deltaTime = frameTime;
}

TEST_F(CinematicActionsTest, TheTimeScaleEasesOutAndSettlesExactlyOnItsTarget)
{
    TimeScaleLerpAction ease(1.0f, 0.2f, 1.0f);
    // Thirty updates already stand at half time, where the colour lerp needs 31: this action
    // counts the frame before it writes.
    for (int i = 0; i < 30; ++i)
        ease.Update();
    EXPECT_NEAR(game->time.timeScale, 0.4f, 0.001f) << "1 - 0.8 x 0.75 at half time";
    UpdatesToFinish(ease);
    EXPECT_FLOAT_EQ(game->time.timeScale, 0.2f);
}

TEST_F(CinematicActionsTest, TheFogColourMovesLinearlyAndItsDensityArrivesLate)
{
    GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    // Set before the action is built, as the lerp starts from the fog it finds.
    graphics->fogColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    graphics->fogDensity = 0.0f;
    graphics->minFogClampValue = 0.0f;
    FogLerpAction fog(true, 2.0f);
    fog.targetColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
    fog.targetDensity = 0.1f;
    fog.targetMinClamp = 0.5f;
    fog.Start();
    // 61 updates show the time of 60 frames, 1 s of the 2 s, so the linear part of the lerp is at
    // one half.
    for (int i = 0; i < 61; ++i)
        fog.Update();
    EXPECT_NEAR(graphics->fogColor.r, 0.5f, 0.001f);
    EXPECT_NEAR(graphics->fogDensity, 0.003125f, 0.0001f) << "0.1 x 0.5 to the fifth";
    // The clamp follows the same fifth power as the density: 0.5 x 0.03125 = 0.015625.
    EXPECT_NEAR(graphics->minFogClampValue, 0.015625f, 0.0005f);
    UpdatesToFinish(fog);
    EXPECT_FLOAT_EQ(graphics->fogDensity, 0.1f);
    EXPECT_FLOAT_EQ(graphics->minFogClampValue, 0.5f);
    EXPECT_FLOAT_EQ(graphics->fogColor.g, 0.5f);
}

// A duration of 0 finishes at once at the end value; no NaN reaches the sprite, the time scale or the fog.
TEST_F(CinematicActionsTest, ActionsOfNoLengthFinishInTheirFirstUpdateAtTheirEndValue)
{
    SpriteRenderer2D* sprite = Sprite();
    GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    struct Case
    {
        const char* name;
        // A factory rather than a finished action, so each action is built when its own case runs
        // and reads the state of that moment.
        std::function<std::unique_ptr<Action>()> make;
        // Reads the value the action drives. The timer drives none, so its case compares 0 with 0
        // and rests on the update count.
        std::function<float()> shown;
        float end;
    };
    const Case cases[] = {
        {"timer", [] { return std::make_unique<TimerAction>(0.0f); }, [] { return 0.0f; }, 0.0f},
        {"colour",
         [&] {
             return std::make_unique<ImageColorLerpAction>(sprite, Color(0.0f, 0.0f, 0.0f, 0.0f),
                                                           Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f, true);
         },
         [&] { return sprite->color.a; }, 1.0f},
        {"time scale", [] { return std::make_unique<TimeScaleLerpAction>(1.0f, 0.2f, 0.0f); },
         [&] { return game->time.timeScale; }, 0.2f},
        {"fog",
         [] {
             auto fog = std::make_unique<FogLerpAction>(false, 0.0f);
             fog->targetDensity = 0.05f;
             return fog;
         },
         [&] { return graphics->fogDensity; }, 0.05f},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Action> action = c.make();
        // Exactly 1: a result of 0 would mean that the action never finished, as a division by a
        // zero duration could cause.
        EXPECT_EQ(UpdatesToFinish(*action), 1) << c.name;
        EXPECT_FLOAT_EQ(c.shown(), c.end) << c.name;
    }
}

TEST_F(CinematicActionsTest, TheInstantActionsDoTheirWorkInStart)
{
    GameObject* section = Spawn("LEV3_SEC2");
    // Switched off first, so that the action has something to change.
    section->SetActive(false);
    ToggleGameObjectActiveAction toggle(section, true);
    toggle.Start();
    EXPECT_TRUE(toggle.readyToDelete && toggle.readyToContinue);
    EXPECT_TRUE(section->GetIsActive());
    EXPECT_EQ(LastLogText(), "GameObject: LEV3_SEC2 set to 1");

    GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    GroundFogSetterAction ground;
    // The scale is given a value below but its flag is left unset, so the engine's own scale must
    // survive.
    ground.setAltitude = ground.setColor = true;
    ground.altitude = 40.0f;
    ground.scale = 9.0f;
    ground.color = Color(0.1f, 0.2f, 0.3f, 1.0f);
    const float scaleBefore = graphics->GroundFogScale;
    ground.Start();
    EXPECT_EQ(graphics->GroundFogAltitude, 40.0f);
    EXPECT_EQ(graphics->GroundFogColor.b, 0.3f);
    EXPECT_EQ(graphics->GroundFogScale, scaleBefore) << "not asked for";
    EXPECT_TRUE(ground.readyToDelete);

    // The announced event is the copy taken when the action was built.
    std::string heard;
    GameObject* hub = Spawn("Hub");
    hub->addObserver(EventType::levelEvent, hub, [&](Observer*, Event event) { heard = event.levelEvent.message; });
    Event event = MakeLevelEvent("Respawn");
    IndirectEventAnnounceAction announce(hub, event);
    // The caller's event is overwritten before Start; an action that merely pointed at it would
    // announce "Other".
    event = MakeLevelEvent("Other");
    announce.Start();
    EXPECT_EQ(heard, "Respawn");
    EXPECT_TRUE(announce.readyToDelete);

    // A spawn places the player at rest, in the air.
    GameObject* avenna = Spawn("Avenna");
    auto* body = avenna->AddComponent<Rigidbody3D>();
    auto* player = avenna->AddComponent<ThirdPersonController>();
    ASSERT_NE(player, nullptr);
    // Standing and moving are both set beforehand, so that IN_AIR and a velocity of zero can be
    // seen to come from the spawn.
    player->movementState = IDLE;
    body->velocity = Vec3D(10.0f, 10.0f, 10.0f);
    SpawnPlayer spawn(player, Vec3D(100.0f, 200.0f, 50.0f), Vec3D(0.0f, 45.0f, 0.0f));
    spawn.Start();
    EXPECT_EQ(player->movementState, IN_AIR);
    EXPECT_NEAR(body->velocity.magnitude(), 0.0f, 1e-6f);
    EXPECT_NEAR(avenna->GetTransform()->GetWorldPosition().y, 200.0f, 0.01f);
    EXPECT_NEAR(avenna->GetTransform()->GetWorldRotation().y, 45.0f, 0.01f);
    EXPECT_TRUE(spawn.readyToDelete);
}
} // namespace
