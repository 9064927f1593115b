#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/motionrecorder.h"

#include <list>
#include <string>

class Collider3D;

// Replays a recorded path file on its object, step by step with linear interpolation: from the
// level's start, or when something enters its trigger volume. While it plays it can make the
// object's camera the active one. It is program code through and through; the plug-in has no
// part in it.
class MotionPlayback : public Behaviour
{
public:
    MotionPlayback() = default;
    // The replay position is taken over into the copy's own path.
    MotionPlayback(const MotionPlayback& other);
    MotionPlayback(MotionPlayback&& other);
    MotionPlayback& operator=(const MotionPlayback& other);
    MotionPlayback& operator=(MotionPlayback&& other);
    ~MotionPlayback() override = default;

protected:
    // Loads filename when it is set and puts the replay on the first step.
    void Awake() override;
    // One replay step: the pose between the step being left and the next, then the time advances.
    void Update() override;
    // Any collider starts a loaded, idle replay from the first step when playOnTrigger is set.
    void OnGhostCollisionEnter3D(Collider3D& collider) override;

private:
    friend struct MotionTypeRegistration;
    friend struct MotionPlaybackTestAccess;

    // A playback whose rate cannot time a step never plays; says so once, at the wake.
    void RefuseUnusableRate();
    // Every member from other, copied or moved as other is passed.
    template<typename Other>
    void TakeMembers(Other&& other);

    bool playing = false;
    bool playOnTrigger = false;
    bool setActiveCam = false;
    // Read at the wake as it stands, relative to the working folder.
    std::string filename;
    bool drawPath = false;
    float timeMultiplier = 1.0f;
    // The step the replay is leaving.
    PathStepIterator pathIterator{};
    Vec3D currRotationSpeed{0.0f, 0.0f, 0.0f};
    // Seconds elapsed in the current step.
    float currTime = 0.0f;
    std::list<PathStep> recordedPath;
    int stepsPerSecond = 15;
    bool loaded = false;

    VESPER_ALLOCATION_FAMILY(MotionPlayback, "class MotionPlayback");
};
