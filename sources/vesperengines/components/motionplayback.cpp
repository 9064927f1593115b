/*
 * Replays a recorded path by moving its object between neighbouring steps. Awake loads the path
 * and puts the iterator on its first step, a ghost collision can start the replay, and Update
 * interpolates between the current step and the next until none is left. loaded guards both the
 * trigger and Update, so a path with an unusable rate never plays.
 */
#include "vesperengines/components/motionplayback.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/input/input.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <cmath>
#include <utility>

// [SECTION] Copies

MotionPlayback::MotionPlayback(const MotionPlayback& other) : Behaviour(other)
{
    *this = other;
}

// The base is copied, as other is an lvalue here; the move assignment then takes over the filename
// and the path.
MotionPlayback::MotionPlayback(MotionPlayback&& other) : Behaviour(other)
{
    *this = std::move(other);
}

// Serves both copy and move. Forwarding other repeatedly is fine because each use takes a
// different member. The path and its iterator are handed over together, since an iterator belongs
// to one particular list.
template<typename Other>
void MotionPlayback::TakeMembers(Other&& other)
{
    Behaviour::operator=(other);
    playing = other.playing;
    playOnTrigger = other.playOnTrigger;
    setActiveCam = other.setActiveCam;
    filename = std::forward<Other>(other).filename;
    drawPath = other.drawPath;
    timeMultiplier = other.timeMultiplier;
    currRotationSpeed = other.currRotationSpeed;
    currTime = other.currTime;
    PathSteps::TakePath(recordedPath, pathIterator, std::forward<Other>(other).recordedPath,
                        std::forward<Other>(other).pathIterator);
    stepsPerSecond = other.stepsPerSecond;
    loaded = other.loaded;
}

MotionPlayback& MotionPlayback::operator=(const MotionPlayback& other)
{
    if (this != &other)
        TakeMembers(other);
    return *this;
}

MotionPlayback& MotionPlayback::operator=(MotionPlayback&& other)
{
    if (this != &other)
        TakeMembers(std::move(other));
    return *this;
}

// [SECTION] Replay

void MotionPlayback::RefuseUnusableRate()
{
    // Update divides by the rate, so 0 must not get through. This also covers an object with no
    // filename, whose loaded flag and rate Awake did not read from a file.
    if (!loaded || stepsPerSecond > 0)
        return;
    loaded = false;
    const std::string message = "Motion playback with " + std::to_string(stepsPerSecond) +
                                " steps a second stays unloaded: " + filename;
    Debug::Log(Debug::Error, message.c_str(), "MotionPlayback::Awake", __FILE__, __LINE__);
}

void MotionPlayback::Awake()
{
    if (!filename.empty())
        loaded = MotionRecorder::loadRecordedPath(recordedPath, stepsPerSecond, filename);
    RefuseUnusableRate();
    if (loaded)
        pathIterator = PathSteps::First(recordedPath);
    if (playing && setActiveCam)
        ActivateObjectCamera(*this);
}

void MotionPlayback::OnGhostCollisionEnter3D(Collider3D&)
{
    if (!loaded || !playOnTrigger || playing)
        return;
    // Each trigger starts again from the first step; a collision during a replay is ignored.
    pathIterator = PathSteps::First(recordedPath);
    playing = true;
    if (setActiveCam)
        ActivateObjectCamera(*this);
}

void MotionPlayback::Update()
{
    if (!loaded || !playing)
        return;
    Input::setCursorVisibility(false);
    Input::setCursorLock(true);
    if (setActiveCam)
        ActivateObjectCamera(*this);

    // The last step serves only as a target: once the iterator stands on it, there is no next step
    // and the replay ends.
    const PathStepIterator next = PathSteps::Next(recordedPath, pathIterator);
    if (PathSteps::IsNone(next))
    {
        playing = false;
        Debug::Log(Debug::Message, "Finished Replay", "MotionPlayback::Update", __FILE__, __LINE__);
        return;
    }

    // t is taken before the time advances, so it stays within [0, 1] while the rate holds.
    const float stepLength = 1.0f / static_cast<float>(stepsPerSecond);
    // At 10 steps a second a step lasts 0.1 s, so a currTime of 0.025 gives t = 0.25.
    const float t = currTime / stepLength;
    const PathStep& from = *pathIterator;
    const PathStep& to = *next;
    Vec3D rotation;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float a = from.rotation[axis];
        float b = to.rotation[axis];
        // The turn takes the shorter way round.
        if (std::fabs(a - b) >= 180.0f)
            b += 360.0f * (a - b > 0.0f ? 1.0f : -1.0f);
        // From 350 to 10 degrees the difference is 340, so b becomes 370 and the halfway angle is
        // 360 instead of 180.
        rotation[axis] = a + (b - a) * t;
    }
    if (Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr)
    {
        transform->SetWorldPosition(from.position + (to.position - from.position) * t);
        transform->SetWorldRotation(rotation);
    }

    // At most one step is passed per frame, however long the frame or large the multiplier.
    currTime += Time::GetTime().GetScaledDeltaTime() * timeMultiplier;
    if (currTime > stepLength)
    {
        // The time beyond the step is dropped.
        currTime = 0.0f;
        pathIterator = next;
    }
}
