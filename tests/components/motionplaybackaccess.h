/*
 * Hands out references to MotionPlayback's own members, so a test reads and writes its state in
 * place, and forwards Update and Awake so a test can call them without an engine frame.
 */
#pragma once

// Reaches the motion playback's private settings and hooks, as a level file and the engine do.

#include "vesperengines/components/motionplayback.h"

#include <list>
#include <string>

struct MotionPlaybackTestAccess
{
    static bool& Playing(MotionPlayback& p) { return p.playing; }
    static bool& PlayOnTrigger(MotionPlayback& p) { return p.playOnTrigger; }
    static bool& SetActiveCam(MotionPlayback& p) { return p.setActiveCam; }
    static std::string& Filename(MotionPlayback& p) { return p.filename; }
    static float& TimeMultiplier(MotionPlayback& p) { return p.timeMultiplier; }
    static std::list<PathStep>& Path(MotionPlayback& p) { return p.recordedPath; }
    // Has to point into the list that Path returns: assigning a new list there invalidates it, so
    // a test sets the path first and the iterator after.
    static PathStepIterator& Iterator(MotionPlayback& p) { return p.pathIterator; }
    static int& Rate(MotionPlayback& p) { return p.stepsPerSecond; }
    static bool& Loaded(MotionPlayback& p) { return p.loaded; }
    static float& CurrTime(MotionPlayback& p) { return p.currTime; }
    static void Update(MotionPlayback& p) { p.Update(); }
    static void Awake(MotionPlayback& p) { p.Awake(); }
};
