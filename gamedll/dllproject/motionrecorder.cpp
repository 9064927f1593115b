// The motion recorder: a free-flying camera that samples its path, draws it, saves and loads it
// below data/ and replays it. Its object, transform, rigid body, rotation and keys are reached
// through the engine link table.

#include "dllbodies.h"
#include "freeflight.h"
#include "linkaccess.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/math/mtx44.h"
#include "systems/engines/time.h"
#include "systems/graphics/linedata.h"
#include "systems/input/input.h"
#include "vesperengines/components/motionrecorder.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <cmath>
#include <iterator>
#include <string>

namespace
{
// Toggle keys are accepted this many seconds after the last accepted one.
constexpr float debounceSeconds = 0.5f;

void LogMessage(const std::string& text, unsigned long long line)
{
    Debug::Log(Debug::Message, text.c_str(), "MotionRecorder_Update", "gamedll\\dllproject\\motionrecorder.cpp", line);
}

// The file name comes from level data: it must name a file inside data/, so an absolute name or
// one with a ".." segment is refused, and so is an empty one, which names no file.
bool NamesFileInsideData(const std::string& name)
{
    return !name.empty() && IsSafeDataPath(name);
}

// The object the recorder flies, reached through the link table for this frame.
struct Rig
{
    GameObject* object;
    Transform* transform;
    Rigidbody3D* body;
    Vec3D rotation;
};

void PlaceAt(const Rig& rig, const PathStep& step)
{
    rig.transform->SetWorldPosition(step.position);
    rig.transform->SetWorldRotation(step.rotation);
}

// Stops the rig's flight and puts it on step.
void StopAt(MotionRecorder& recorder, const Rig& rig, const PathStep& step)
{
    if (rig.body != nullptr)
        rig.body->velocity = Vec3D(0.0f, 0.0f, 0.0f);
    recorder.currRotationSpeed = Vec3D(0.0f, 0.0f, 0.0f);
    PlaceAt(rig, step);
}

void Record(MotionRecorder& recorder, const Rig& rig, float dt)
{
    if (recorder.currTime == 0.0f)
    {
        PathStep step{rig.transform->GetWorldPosition(), rig.transform->GetWorldRotation()};
        // The same rotation may read as other Euler angles; the ones nearer the last step replay smoothly.
        if (!recorder.recordedPath.empty())
            orientRotationToOldRotation(step.rotation, recorder.recordedPath.back().rotation);
        recorder.recordedPath.push_back(step);
    }
    recorder.currTime += dt;
    if (recorder.currTime > 1.0f / static_cast<float>(recorder.stepsPerSecond))
        recorder.currTime = 0.0f;
}

void Fly(const EngineLinkTable& table, MotionRecorder& recorder, const Rig& rig)
{
    const float m = recorder.movementSpeed;
    PushWithFlightKeys(table, rig.body, rig.rotation,
                       {{KeyCode::A, Vec4D(-m, 0.0f, 0.0f, 0.0f)},
                        {KeyCode::D, Vec4D(m, 0.0f, 0.0f, 0.0f)},
                        {KeyCode::W, Vec4D(0.0f, 0.0f, -m, 0.0f)},
                        {KeyCode::S, Vec4D(0.0f, 0.0f, m, 0.0f)},
                        {KeyCode::Q, Vec4D(0.0f, -m, 0.0f, 0.0f)},
                        {KeyCode::E, Vec4D(0.0f, m, 0.0f, 0.0f)}});
    const Vec2D mouse = linkaccess::InputGetMouseDelta(table);
    recorder.currRotationSpeed += Vec3D(recorder.rotationSpeed * mouse.y, recorder.rotationSpeed * mouse.x, 0.0f);
    linkaccess::GameObjectRotate(table, rig.object, recorder.currRotationSpeed.x, Vec3D::X, false);
    linkaccess::GameObjectRotate(table, rig.object, recorder.currRotationSpeed.y, Vec3D::Y, false);
    recorder.currRotationSpeed -= recorder.currRotationSpeed * recorder.rotationDrag;
}

void Replay(MotionRecorder& recorder, const Rig& rig, float dt)
{
    const PathStepIterator from = recorder.pathReplayModeIterator;
    // No step to come from (the path was read back without its position) ends the replay too.
    const PathStepIterator to = PathSteps::Next(recorder.recordedPath, from);
    if (PathSteps::IsNone(to))
    {
        recorder.replayMode = false;
        LogMessage("Finished Replay", __LINE__);
        return;
    }
    const PathStep& a = *from;
    const PathStep& b = *to;
    const float interval = 1.0f / static_cast<float>(recorder.stepsPerSecond);
    const float f = recorder.currTime / interval;
    Vec3D target = b.rotation;
    // Each angle turns the short way round.
    for (int axis = 0; axis < 3; ++axis)
    {
        const float difference = a.rotation[axis] - b.rotation[axis];
        if (std::fabs(difference) >= 180.0f)
            target[axis] += difference > 0.0f ? 360.0f : -360.0f;
    }
    PlaceAt(rig, PathStep{a.position + (b.position - a.position) * f, a.rotation + (target - a.rotation) * f});
    recorder.currTime += dt;
    if (recorder.currTime > interval)
    {
        recorder.currTime = 0.0f;
        recorder.pathReplayModeIterator = to;
    }
}

void DrawPath(const MotionRecorder& recorder)
{
    if (recorder.recordedPath.size() < 2)
        return;
    for (auto step = recorder.recordedPath.begin(); std::next(step) != recorder.recordedPath.end(); ++step)
        LineData::DrawLine(step->position, std::next(step)->position, Vec4D(1.0f, 1.0f, 1.0f, 1.0f));
}

bool Debounced(const MotionRecorder& recorder)
{
    return recorder.lastKeyPressed >= debounceSeconds;
}

void Save(MotionRecorder& recorder)
{
    const std::string& name = recorder.filenameToSaveTo;
    const bool saved = NamesFileInsideData(name) &&
                       MotionRecorder::saveRecordedPath(recorder.recordedPath, recorder.stepsPerSecond, "data/" + name);
    LogMessage((saved ? "Successfully saved recorded path to " : "Failed to save recorded path to ") + name, __LINE__);
    recorder.lastKeyPressed = 0.0f;
}

void Load(MotionRecorder& recorder)
{
    const std::string& name = recorder.filenameToSaveTo;
    const bool loaded = NamesFileInsideData(name) &&
                        MotionRecorder::loadRecordedPath(recorder.recordedPath, recorder.stepsPerSecond, "data/" + name);
    LogMessage((loaded ? "Successfully loaded recorded path from " : "Failed to load recorded path from ") + name,
               __LINE__);
    recorder.lastKeyPressed = 0.0f;
}

// The keys that only work while flying: recording on and off, erasing, going back, loading.
void FlightKeys(const EngineLinkTable& table, MotionRecorder& recorder, const Rig& rig)
{
    if (linkaccess::InputGetKeyDown(table, KeyCode::F2) && Debounced(recorder))
    {
        recorder.startRecording = !recorder.startRecording;
        LogMessage(recorder.startRecording ? "Turned ON Path Recording" : "Turned OFF Path Recording", __LINE__);
        recorder.lastKeyPressed = 0.0f;
    }
    if (linkaccess::InputGetKey(table, KeyCode::F3) && !recorder.recordedPath.empty())
        recorder.recordedPath.pop_back();
    if (linkaccess::InputGetKey(table, KeyCode::F4) && !recorder.recordedPath.empty())
        StopAt(recorder, rig, recorder.recordedPath.back());
    if (linkaccess::InputGetKeyDown(table, KeyCode::F10) && !recorder.filenameToSaveTo.empty() && Debounced(recorder))
        Load(recorder);
}

void ToggleReplay(MotionRecorder& recorder, const Rig& rig)
{
    recorder.replayMode = !recorder.replayMode;
    recorder.lastKeyPressed = 0.0f;
    if (!recorder.replayMode)
    {
        LogMessage("Deactivated Path Replay", __LINE__);
        return;
    }
    LogMessage("Activated Path Replay", __LINE__);
    StopAt(recorder, rig, recorder.recordedPath.front());
    recorder.pathReplayModeIterator = PathSteps::First(recorder.recordedPath);
    recorder.currTime = 0.0f;
}
} // namespace

void MotionRecorder_Update(MotionRecorder* recorder)
{
    const EngineLinkTable& table = LinkTable();
    Rig rig{};
    rig.object = linkaccess::ComponentGetGameObject(table, recorder);
    rig.transform = linkaccess::GameObjectTransform(table, rig.object);
    rig.rotation = linkaccess::TransformLocalRotation(table, rig.transform);
    rig.body = linkaccess::GameObjectRigidbody3d(table, rig.object);
    const float dt = Time::GetTime().GetDeltaTime();
    recorder->lastKeyPressed += dt;

    if (recorder->replayMode)
        Replay(*recorder, rig, dt);
    else
    {
        if (recorder->startRecording)
            Record(*recorder, rig, dt);
        Fly(table, *recorder, rig);
    }
    if (recorder->drawPath)
        DrawPath(*recorder);
    if (linkaccess::InputGetKeyDown(table, KeyCode::F1) && Debounced(*recorder))
        Save(*recorder);
    if (!recorder->replayMode)
        FlightKeys(table, *recorder, rig);
    if (linkaccess::InputGetKeyDown(table, KeyCode::F11) && !recorder->recordedPath.empty() && Debounced(*recorder))
        ToggleReplay(*recorder, rig);
    if (linkaccess::InputGetKeyDown(table, KeyCode::Z))
        Input::toggleCursorLock();
}
