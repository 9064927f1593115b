#include "systems/core/reflection/motiontyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "vesperengines/components/motionplayback.h"
#include "vesperengines/components/motionrecorder.h"

namespace
{
constexpr int Private = AccessPrivate;
constexpr int Protected = AccessProtected;
constexpr ClassRegistrar<MotionPlayback>::Flags privateShown{Private, true, true};
constexpr ClassRegistrar<MotionPlayback>::Flags privateHidden{Private, false, true};
constexpr ClassRegistrar<MotionRecorder>::Flags hidden{AccessPublic, false, true};
} // namespace

void MotionTypeRegistration::Register(RTTISystem& registry)
{
    RegisterMotionPlayback(registry);
    RegisterMotionRecorder(registry);
    RegisterPathStep(registry);
}

void MotionTypeRegistration::RegisterMotionPlayback(RTTISystem& registry)
{
    using P = MotionPlayback;
    RegisterClass<P>(registry)
        .Base<Behaviour>()
        .Function<&P::Awake>("Awake", Protected, true)
        .Function<&P::Update>("Update", Protected, true)
        .Variable(&P::playing, "playing", privateShown)
        .Variable(&P::playOnTrigger, "playOnTrigger", privateShown)
        .Variable(&P::setActiveCam, "setActiveCam", privateShown)
        .Variable(&P::filename, "filename", privateShown)
        .Variable(&P::drawPath, "drawPath", privateShown)
        .Variable(&P::timeMultiplier, "timeMultiplier", privateShown)
        .Variable(&P::pathIterator, "pathIterator", privateHidden)
        .Variable(&P::currRotationSpeed, "currRotationSpeed", privateHidden)
        .Variable(&P::currTime, "currTime", privateHidden)
        .Variable(&P::recordedPath, "recordedPath", privateHidden)
        .Variable(&P::stepsPerSecond, "stepsPerSecond", privateHidden)
        .Variable(&P::loaded, "loaded", privateHidden);
}

void MotionTypeRegistration::RegisterMotionRecorder(RTTISystem& registry)
{
    using R = MotionRecorder;
    RegisterClass<R>(registry)
        .Base<Behaviour>()
        .Function<&R::Update>("Update", Protected, true)
        .Function<&R::Awake>("Awake", Protected, true)
        .Variable(&R::filenameToSaveTo, "filenameToSaveTo")
        .Variable(&R::movementSpeed, "movementSpeed")
        .Variable(&R::rotationSpeed, "rotationSpeed")
        .Variable(&R::rotationDrag, "rotationDrag")
        .Variable(&R::stepsPerSecond, "stepsPerSecond")
        .Variable(&R::drawPath, "drawPath")
        .Variable(&R::startRecording, "startRecording")
        .Variable(&R::lastKeyPressed, "lastKeyPressed")
        .Variable(&R::replayMode, "replayMode", hidden)
        .Variable(&R::pathReplayModeIterator, "pathReplayModeIterator")
        .Variable(&R::currRotationSpeed, "currRotationSpeed", hidden)
        .Variable(&R::currTime, "currTime", hidden)
        .Variable(&R::recordedPath, "recordedPath", hidden);
}

void MotionTypeRegistration::RegisterPathStep(RTTISystem& registry)
{
    RegisterClass<PathStep>(registry)
        .Variable(&PathStep::position, "position")
        .Variable(&PathStep::rotation, "rotation");
}
