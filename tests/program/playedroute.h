#pragma once

// The shipped game played as a player plays it: the built data set and Game on the null platform
// layer, driven by keyboard and mouse records alone at a fixed frame time, with no waiting between
// frames. A script looks at the game after every frame, as a player looks at the screen, and
// answers with the records the next frame reads.

#include "programfixture.h"

#include "systems/engines/framepacer.h"
#include "systems/engines/time.h"
#include "systems/graphics/camera.h"
#include "systems/input/keycode.h"
#include "systems/platform/nullplatform.h"
#include "systems/platform/platformevent.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace programtest
{
// The keyboard and mouse of a player: every call queues the records a real device would give,
// read by the game at its next frame.
class ScriptedDevices
{
public:
    explicit ScriptedDevices(NullPlatform& platform) : platform(platform) {}

    void Hold(KeyCode key)
    {
        if (held.insert(key).second)
            Key(key, KeyboardFlags::Make);
    }
    void Release(KeyCode key)
    {
        if (held.erase(key) > 0)
            Key(key, KeyboardFlags::Break);
    }
    // Held when down, released otherwise: what a script that decides each frame asks for.
    void Set(KeyCode key, bool down) { down ? Hold(key) : Release(key); }
    bool IsHeld(KeyCode key) const { return held.count(key) > 0; }

    void HoldButton()
    {
        if (!buttonDown)
            Button(MouseButtonFlags::LeftDown);
        buttonDown = true;
    }
    void ReleaseButton()
    {
        if (buttonDown)
            Button(MouseButtonFlags::LeftUp);
        buttonDown = false;
    }
    void SetButton(bool down) { down ? HoldButton() : ReleaseButton(); }
    bool IsButtonHeld() const { return buttonDown; }

    // The mouse moved by dx, dy pixels (right and down positive), as one motion record.
    void Move(int dx, int dy)
    {
        if (dx == 0 && dy == 0)
            return;
        x += dx;
        y += dy;
        MouseRecord record;
        record.lastX = dx;
        record.lastY = dy;
        record.x = x;
        record.y = y;
        platform.Inject(PlatformEvent::Mouse(record));
    }

private:
    void Key(KeyCode key, std::uint16_t flags)
    {
        KeyboardRecord record;
        record.virtualKey = static_cast<std::uint16_t>(key);
        record.sideKey = record.virtualKey;
        record.flags = flags;
        platform.Inject(PlatformEvent::Key(record));
    }
    void Button(std::uint16_t flags)
    {
        MouseRecord record;
        record.buttonFlags = flags;
        record.x = x;
        record.y = y;
        platform.Inject(PlatformEvent::Mouse(record));
    }

    NullPlatform& platform;
    std::set<KeyCode> held;
    bool buttonDown = false;
    // Where the pointer is, from the middle of a 1280 x 720 window.
    int x = 640, y = 360;
};

// What the script sees of the running game after a frame.
struct RouteView
{
    Level* level = nullptr;        ///< The running level; null while one loads.
    std::string levelName;         ///< Its root's name, empty while loading.
    int framesInLevel = 0;         ///< Frames run in this level, from 1.
    float secondsInLevel = 0.0f;   ///< Frames in this level times the frame time.
    float gameSeconds = 0.0f;      ///< Game time in this level as the world runs it (at most 1/12 s a frame).
    float frameGameSeconds = 0.0f; ///< The game time of this frame.
    GameObject* avenna = nullptr;  ///< The player object, null in a level without one.
    ThirdPersonController* controller = nullptr;
    PlayerCamera* camera = nullptr;

    Vec3D Position() const { return avenna != nullptr ? avenna->GetTransform()->GetWorldPosition() : Vec3D(); }
    Vec3D Velocity() const
    {
        return controller != nullptr && controller->rigidbody != nullptr ? controller->rigidbody->velocity : Vec3D();
    }
    MovementState State() const { return controller != nullptr ? controller->movementState : DEAD; }
};

// The shipped game on the null platform, opened on a level of its data set: nothing is drawn
// (the models load without their GL buffers), everything else runs as in a player's game.
class ShippedRouteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.emplace();
        InstallShippedGame();
        // No display to wait for: a frame follows the last at once, whatever its simulated length.
        FramePacer::GameLoop().waitUntil = [](FramePacer::Clock::time_point) {};
    }

    void TearDown() override
    {
        FramePacer::GameLoop() = FramePacer();
        folder.reset();
    }

    // Plays the game from the configured level at frames of frameTime seconds, at most limit frames,
    // calling script after every frame's update with what it shows and the devices to answer with,
    // until it returns false; false when the game did not end with status 0.
    bool Play(float frameTime, int limit, const std::function<bool(const RouteView&, ScriptedDevices&)>& script)
    {
        ScriptedDevices devices(platform);
        RouteView view;
        LevelWatch watch;
        int frame = 0;
        bool going = true;
        VesperEngine::stepObserver = [&](VesperEngine::Step step) {
            if (step == VesperEngine::Step::FrameInputEarly)
            {
                Time::GetTime().deltaTime = frameTime;
                watch.BeforeUpdate();
            }
            if (step != VesperEngine::Step::FrameGameUpdate || !going)
                return;
            if (++frame > limit)
            {
                going = false;
                VesperEngine::RequestQuit();
                return;
            }
            Level* level = GameEngine::gameEngine->currentLevel;
            const bool running = GameEngine::loadState == 1 && level != nullptr;
            if (!running)
            {
                view = RouteView();
                watch.Forget();
            }
            else
            {
                view.framesInLevel = watch.IsNew(level) ? 1 : view.framesInLevel + 1;
                view.level = level;
                view.levelName = level->root.GetName();
                view.secondsInLevel = static_cast<float>(view.framesInLevel) * frameTime;
                view.frameGameSeconds = Physics3DFrameTime(Time::GetTime().timeScale, frameTime);
                view.gameSeconds = (view.framesInLevel == 1 ? 0.0f : view.gameSeconds) + view.frameGameSeconds;
                view.avenna = GameObject::Find("Avenna");
                view.controller = view.avenna != nullptr ? view.avenna->GetComponent<ThirdPersonController>() : nullptr;
                view.camera = view.controller != nullptr ? view.controller->playerCamera : nullptr;
            }
            going = script(view, devices);
            if (!going)
                VesperEngine::RequestQuit();
        };
        int status = -1;
        {
            VesperEngine engine;
            status = VesperEngine::Start(platform);
        }
        VesperEngine::stepObserver = nullptr;
        framesPlayed = frame;
        return status == 0;
    }

    std::optional<WorkingFolder> folder;
    NullPlatform platform;
    int framesPlayed = 0;
};

// [SECTION] Steering as a player steers: the mouse turns the camera, W runs where it looks

// The yaw in degrees, from +z toward +x, of a horizontal direction.
inline float YawOf(const Vec3D& direction)
{
    return std::atan2(direction.x, direction.z) * 57.29578f;
}

// The shortest turn in degrees from one yaw to another, in (-180, 180].
inline float TurnBetween(float from, float to)
{
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f)
        turn -= 360.0f;
    if (turn <= -180.0f)
        turn += 360.0f;
    return turn;
}

// The camera's view direction, and its horizontal part.
inline Vec3D ViewForward(const RouteView& view)
{
    if (view.controller == nullptr || view.controller->cameraComponent == nullptr)
        return Vec3D(0.0f, 0.0f, 1.0f);
    return -Vec3D(view.controller->cameraComponent->GetBack());
}

inline Vec3D ViewDirection(const RouteView& view)
{
    Vec3D forward = ViewForward(view);
    forward.y = 0.0f;
    return forward;
}

// The pitch of the view in degrees, positive looking up.
inline float PitchOf(const RouteView& view)
{
    return std::asin(std::clamp(ViewForward(view).y, -1.0f, 1.0f)) * 57.29578f;
}

// A player's hand on the mouse: a move toward the wanted view, then a look at how far the view
// went before the next one, as the camera spends a move over several frames.
class MouseAim
{
public:
    // True once the view is within tolerance degrees of yaw (and of pitch, when given); until
    // then moves the mouse, or waits while the last move is still being spent.
    bool TurnTo(const RouteView& view, ScriptedDevices& devices, float yaw, std::optional<float> pitch = std::nullopt,
                float tolerance = 2.0f)
    {
        const float nowYaw = YawOf(ViewDirection(view));
        const float nowPitch = PitchOf(view);
        const float yawError = TurnBetween(nowYaw, yaw);
        const float pitchError = pitch ? *pitch - nowPitch : 0.0f;
        const bool moving = lastYaw && (std::fabs(TurnBetween(*lastYaw, nowYaw)) > 0.3f ||
                                        std::fabs(*lastPitch - nowPitch) > 0.3f);
        lastYaw = nowYaw;
        lastPitch = nowPitch;
        sinceMove += view.frameGameSeconds;
        if (std::fabs(yawError) <= tolerance && std::fabs(pitchError) <= tolerance)
            return true;
        // The frame after a move still shows the view before it: a player looks again first.
        if (justMoved || (moving && sinceMove < 0.4f))
        {
            justMoved = false;
            return false;
        }
        // A pixel turns the view by the mouse's sensitivity times the camera's multiplier twice
        // over (once as it is taken in, once as it is spent); right turns toward lower yaw, up
        // lifts the view.
        float yawPerPixel = 1.0f, pitchPerPixel = 1.0f;
        if (view.camera != nullptr && view.camera->profile != nullptr)
        {
            yawPerPixel = view.camera->profile->mseHoriSensitivity * view.camera->horiRotMultiplier *
                          view.camera->horiRotMultiplier;
            pitchPerPixel = view.camera->profile->mseVertSensitivity * view.camera->vertRotMultiplier;
        }
        const int dx = static_cast<int>(std::lround(-yawError / std::max(yawPerPixel, 0.01f)));
        const int dy = static_cast<int>(std::lround(-pitchError / std::max(pitchPerPixel, 0.01f)));
        devices.Move(std::clamp(dx, -400, 400), std::clamp(dy, -200, 200));
        sinceMove = 0.0f;
        justMoved = true;
        return false;
    }

private:
    std::optional<float> lastYaw, lastPitch;
    float sinceMove = 0.0f;
    bool justMoved = false;
};
} // namespace programtest
