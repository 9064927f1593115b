/*
 * Describes the two motion components and their path step to the reflection system. Each method
 * takes the shared RegistrationRun, opens a registrar with RegisterClass and adds the base,
 * functions and variables in one chain of calls, so entries reach the registrar in the order
 * written. The member pointer is checked by the compiler, while the name beside it is plain text
 * that has to be kept in step by hand.
 */
#include "systems/core/reflection/motiontyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "vesperengines/components/motionplayback.h"
#include "vesperengines/components/motionrecorder.h"

using namespace RegistrationMarks;

// The variables fall into two groups: the first six, from playing to timeMultiplier, are marked
// Private alone, and the last six, from pathIterator to loaded, are Private and Hidden together. A
// new variable needs the same choice made for it.
void MotionTypeRegistration::RegisterMotionPlayback(RegistrationRun& run)
{
    using P = MotionPlayback;
    // Awake and Update are passed as template arguments, so the compiler fixes them per entry.
    // OnGhostCollisionEnter3D goes through LinkFunction instead of Function and carries no marks.
    RegisterClass<P>(run)
        .Base<Behaviour>()
        .Function<&P::Awake>("Awake", Protected | Virtual)
        .Function<&P::Update>("Update", Protected | Virtual)
        .LinkFunction<&P::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .Variable(&P::playing, "playing", Private)
        .Variable(&P::playOnTrigger, "playOnTrigger", Private)
        .Variable(&P::setActiveCam, "setActiveCam", Private)
        .Variable(&P::filename, "filename", Private)
        .Variable(&P::drawPath, "drawPath", Private)
        .Variable(&P::timeMultiplier, "timeMultiplier", Private)
        .Variable(&P::pathIterator, "pathIterator", Private | Hidden)
        .Variable(&P::currRotationSpeed, "currRotationSpeed", Private | Hidden)
        .Variable(&P::currTime, "currTime", Private | Hidden)
        .Variable(&P::recordedPath, "recordedPath", Private | Hidden)
        .Variable(&P::stepsPerSecond, "stepsPerSecond", Private | Hidden)
        .Variable(&P::loaded, "loaded", Private | Hidden);
}

// The marks differ from those of MotionPlayback even where the names agree: stepsPerSecond and
// drawPath carry no mark here, and currRotationSpeed, currTime and recordedPath are Hidden without
// being Private. Don't copy marks from one block to the other.
void MotionTypeRegistration::RegisterMotionRecorder(RegistrationRun& run)
{
    using R = MotionRecorder;
    // Pointers to static members are ordinary function pointers, and the two path functions go
    // through StaticFunction as call arguments, not as template arguments. Among the variables at
    // the end, pathReplayModeIterator is unmarked although its neighbours are Hidden.
    RegisterClass<R>(run)
        .Base<Behaviour>()
        .StaticFunction(&R::saveRecordedPath, "saveRecordedPath")
        .StaticFunction(&R::loadRecordedPath, "loadRecordedPath")
        .Function<&R::Update>("Update", Protected | Virtual)
        .Function<&R::Awake>("Awake", Protected | Virtual)
        .Variable(&R::filenameToSaveTo, "filenameToSaveTo")
        .Variable(&R::movementSpeed, "movementSpeed")
        .Variable(&R::rotationSpeed, "rotationSpeed")
        .Variable(&R::rotationDrag, "rotationDrag")
        .Variable(&R::stepsPerSecond, "stepsPerSecond")
        .Variable(&R::drawPath, "drawPath")
        .Variable(&R::startRecording, "startRecording")
        .Variable(&R::lastKeyPressed, "lastKeyPressed")
        .Variable(&R::replayMode, "replayMode", Hidden)
        .Variable(&R::pathReplayModeIterator, "pathReplayModeIterator")
        .Variable(&R::currRotationSpeed, "currRotationSpeed", Hidden)
        .Variable(&R::currTime, "currTime", Hidden)
        .Variable(&R::recordedPath, "recordedPath", Hidden);
}

// A plain data type: no base, no functions and no marks, just the two variables.
void MotionTypeRegistration::RegisterPathStep(RegistrationRun& run)
{
    RegisterClass<PathStep>(run)
        .Variable(&PathStep::position, "position")
        .Variable(&PathStep::rotation, "rotation");
}
