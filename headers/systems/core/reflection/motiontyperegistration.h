#pragma once

class RTTISystem;

// The registration of the motion recording components: the path step, the playback and the recorder.
struct MotionTypeRegistration
{
    static void Register(RTTISystem& registry);
    static void RegisterMotionPlayback(RTTISystem& registry);
    static void RegisterMotionRecorder(RTTISystem& registry);
    static void RegisterPathStep(RTTISystem& registry);
};
