#include "systems/core/reflection/leveltyperegistration.h"

#include "systems/audio/audiosource.h"
#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/graphics/materials.h"
#include "systems/physics/collision2d.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/components/audiocontroller.h"
#include "vesperengines/components/buttontest.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/emissivetrigger.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/testbehaviour.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

using namespace RegistrationMarks;

void LevelTypeRegistration::RegisterAction(RegistrationRun& run)
{
    RegisterClass<Action>(run)
        .Variable(&Action::readyToDelete, "readyToDelete")
        .Variable(&Action::readyToContinue, "readyToContinue")
        .Function<&Action::Start>("Start", Virtual)
        .Function<&Action::Update>("Update", Virtual)
        .Function<&Action::End>("End", Virtual);
}

void LevelTypeRegistration::RegisterAudioController(RegistrationRun& run)
{
    RegisterClass<AudioController>(run)
        .Base<Behaviour>()
        .Variable(&AudioController::currentLevelCode, "currentLevelCode")
        .StaticFunction(&AudioController::SetAudioInstancedPaused, "SetAudioInstancedPaused")
        .Function<&AudioController::Awake>("Awake", Protected | Virtual)
        .Function<&AudioController::OnEnabled>("OnEnabled", Protected | Virtual)
        .Function<&AudioController::Start>("Start", Protected | Virtual)
        .Function<&AudioController::Update>("Update", Protected | Virtual)
        .LinkFunction<&AudioController::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&AudioController::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&AudioController::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&AudioController::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&AudioController::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&AudioController::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&AudioController::OnDestroy>("OnDestroy", Protected | Virtual);
}

void LevelTypeRegistration::RegisterButtonTest(RegistrationRun& run)
{
    RegisterClass<ButtonTest>(run)
        .Base<Behaviour>()
        .Function<&ButtonTest::Awake>("Awake", Virtual)
        .Function<&ButtonTest::OnEnabled>("OnEnabled", Virtual)
        .Function<&ButtonTest::Start>("Start", Virtual)
        .Function<&ButtonTest::Update>("Update", Virtual)
        .LinkFunction<&ButtonTest::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&ButtonTest::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&ButtonTest::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&ButtonTest::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&ButtonTest::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&ButtonTest::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&ButtonTest::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&ButtonTest::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&ButtonTest::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&ButtonTest::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&ButtonTest::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&ButtonTest::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&ButtonTest::OnApplicationClose>("OnApplicationClose", Virtual)
        .Function<&ButtonTest::OnDisabled>("OnDisabled", Virtual)
        .Function<&ButtonTest::OnDestroy>("OnDestroy", Virtual)
        .Function<&ButtonTest::mouseover>("mouseover", Virtual)
        .Function<&ButtonTest::loadLevel>("loadLevel", Virtual)
        .Function<&ButtonTest::loadLevelNumber>("loadLevelNumber", Virtual);
}

void LevelTypeRegistration::RegisterCheckpoint(RegistrationRun& run)
{
    RegisterClass<Checkpoint>(run)
        .Base<Behaviour>()
        .Variable(&Checkpoint::silent, "silent")
        .Variable(&Checkpoint::referenceRotation, "referenceRotation")
        .Variable(&Checkpoint::audioSrc, "audioSrc", Hidden)
        .Variable(&Checkpoint::particleEmitter, "particleEmitter", Hidden)
        .Variable(&Checkpoint::mesh, "mesh", Hidden)
        .Variable(&Checkpoint::pillar1_Mesh, "pillar1_Mesh", Hidden)
        .Variable(&Checkpoint::pillar2_Mesh, "pillar2_Mesh", Hidden)
        .Variable(&Checkpoint::pillar3_Mesh, "pillar3_Mesh", Hidden)
        .Variable(&Checkpoint::pillar4_Mesh, "pillar4_Mesh", Hidden)
        .Variable(&Checkpoint::activated, "activated", Hidden)
        .Variable(&Checkpoint::played, "played", Hidden)
        .Variable(&Checkpoint::colorModulate, "colorModulate", Hidden)
        .Variable(&Checkpoint::maxColorModulate, "maxColorModulate", Hidden)
        .Variable(&Checkpoint::modulate, "modulate", Hidden)
        .Variable(&Checkpoint::initialColor, "initialColor", Hidden)
        .Variable(&Checkpoint::glowColor, "glowColor", Hidden)
        .Function<&Checkpoint::Awake>("Awake", Protected | Virtual)
        .Function<&Checkpoint::OnEnabled>("OnEnabled", Protected | Virtual)
        .Function<&Checkpoint::Start>("Start", Protected | Virtual)
        .Function<&Checkpoint::Update>("Update", Protected | Virtual)
        .LinkFunction<&Checkpoint::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&Checkpoint::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&Checkpoint::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&Checkpoint::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&Checkpoint::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&Checkpoint::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&Checkpoint::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&Checkpoint::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&Checkpoint::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&Checkpoint::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&Checkpoint::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&Checkpoint::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&Checkpoint::OnApplicationClose>("OnApplicationClose", Protected | Virtual)
        .Function<&Checkpoint::OnDisabled>("OnDisabled", Protected | Virtual)
        .Function<&Checkpoint::OnDestroy>("OnDestroy", Protected | Virtual);
}

void LevelTypeRegistration::RegisterCinematicSequencer(RegistrationRun& run)
{
    RegisterClass<CinematicSequencer>(run)
        .Base<Behaviour>()
        .Variable(&CinematicSequencer::actions, "actions", Hidden)
        .Function<&CinematicSequencer::AddActionToStart>("AddActionToStart")
        .Function<&CinematicSequencer::AddActionToEnd>("AddActionToEnd")
        .Function<&CinematicSequencer::Start>("Start")
        .Function<&CinematicSequencer::Update>("Update")
        .Function<&CinematicSequencer::OnDestroy>("OnDestroy")
        .AfterRead<&CinematicSequencer::DropUnrestoredActions>();
}

void LevelTypeRegistration::RegisterEmissiveTrigger(RegistrationRun& run)
{
    RegisterClass<EmissiveTrigger>(run)
        .Base<Behaviour>()
        .Variable(&EmissiveTrigger::triggerTag, "triggerTag")
        .Variable(&EmissiveTrigger::activeOnCollision, "activeOnCollision")
        .Variable(&EmissiveTrigger::disableOnExit, "disableOnExit")
        .Variable(&EmissiveTrigger::emissiveTexIndex, "emissiveTexIndex")
        .Variable(&EmissiveTrigger::defaultEmissive, "defaultEmissive")
        .Variable(&EmissiveTrigger::minEmissive, "minEmissive")
        .Variable(&EmissiveTrigger::maxEmissive, "maxEmissive")
        .Variable(&EmissiveTrigger::fadePeriod, "fadePeriod")
        .Variable(&EmissiveTrigger::activated, "activated", Hidden)
        .Variable(&EmissiveTrigger::timer, "timer", Hidden)
        .Variable(&EmissiveTrigger::currentEmissive, "currentEmissive", Hidden)
        .Variable(&EmissiveTrigger::mesh, "mesh", Hidden)
        .Function<&EmissiveTrigger::ReceiveCollisionEvent>("ReceiveCollisionEvent")
        .Function<&EmissiveTrigger::Awake>("Awake", Protected | Virtual)
        .Function<&EmissiveTrigger::OnEnabled>("OnEnabled", Protected | Virtual)
        .Function<&EmissiveTrigger::Start>("Start", Protected | Virtual)
        .Function<&EmissiveTrigger::Update>("Update", Protected | Virtual)
        .LinkFunction<&EmissiveTrigger::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&EmissiveTrigger::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&EmissiveTrigger::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&EmissiveTrigger::OnApplicationClose>("OnApplicationClose", Protected | Virtual)
        .Function<&EmissiveTrigger::OnDisabled>("OnDisabled", Protected | Virtual)
        .Function<&EmissiveTrigger::OnDestroy>("OnDestroy", Protected | Virtual);
}

void LevelTypeRegistration::RegisterLevel3Cinematics(RegistrationRun& run)
{
    RegisterClass<Level3Cinematics>(run)
        .Base<Behaviour>()
        .Variable(&Level3Cinematics::playerController, "playerController")
        .Variable(&Level3Cinematics::playerCam, "playerCam")
        .Variable(&Level3Cinematics::section1_parent, "section1_parent")
        .Variable(&Level3Cinematics::section2_parent, "section2_parent")
        .Variable(&Level3Cinematics::section3_parent, "section3_parent")
        .Variable(&Level3Cinematics::levelCode, "levelCode")
        .Function<&Level3Cinematics::HandleEvent>("HandleEvent")
        .Function<&Level3Cinematics::Awake>("Awake", Protected | Virtual)
        .Function<&Level3Cinematics::Start>("Start", Protected | Virtual);
}

void LevelTypeRegistration::RegisterLevelEventAnnouncer(RegistrationRun& run)
{
    RegisterClass<LevelEventAnnouncer>(run)
        .Base<Behaviour>()
        .Function<&LevelEventAnnouncer::Announce>("Announce");
}

void LevelTypeRegistration::RegisterLevelEventTrigger(RegistrationRun& run)
{
    RegisterClass<LevelEventTrigger>(run)
        .Base<Behaviour>()
        .Variable(&LevelEventTrigger::announced, "announced", Hidden)
        .Variable(&LevelEventTrigger::eventName, "eventName")
        .Variable(&LevelEventTrigger::announceOnlyOnce, "announceOnlyOnce")
        .Variable(&LevelEventTrigger::announceOnEnter, "announceOnEnter")
        .Variable(&LevelEventTrigger::announceOnExit, "announceOnExit")
        .Variable(&LevelEventTrigger::announceOnAwake, "announceOnAwake")
        .Function<&LevelEventTrigger::Start>("Start", Protected | Virtual)
        .LinkFunction<&LevelEventTrigger::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&LevelEventTrigger::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&LevelEventTrigger::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&LevelEventTrigger::OnGhostCollisionExit3D>("OnGhostCollisionExit3D");
}

void LevelTypeRegistration::RegisterLevelScript(RegistrationRun& run)
{
    RegisterClass<LevelScript>(run)
        .Base<Behaviour>()
        .StaticData(&LevelScript::currentLevel, "currentLevel")
        .Variable(&LevelScript::nextLevel, "nextLevel")
        .Variable(&LevelScript::transitionInColor, "transitionInColor")
        .Variable(&LevelScript::transitionOutColor, "transitionOutColor")
        .StaticFunction(&LevelScript::GetCurrentLevelScript, "GetCurrentLevelScript")
        .Function<&LevelScript::TransitionToLevel>("TransitionToLevel")
        .Function<&LevelScript::HandleLevelEvent>("HandleLevelEvent")
        .Function<&LevelScript::Awake>("Awake", Private | Virtual)
        .Function<&LevelScript::OnEnabled>("OnEnabled", Private | Virtual)
        .Function<&LevelScript::Start>("Start", Private | Virtual)
        .Function<&LevelScript::Update>("Update", Private | Virtual)
        .Function<&LevelScript::OnApplicationClose>("OnApplicationClose", Private | Virtual)
        .Function<&LevelScript::OnDisabled>("OnDisabled", Private | Virtual)
        .Function<&LevelScript::OnDestroy>("OnDestroy", Private | Virtual);
}

void LevelTypeRegistration::RegisterTestBehaviour(RegistrationRun& run)
{
    RegisterClass<TestBehaviour>(run)
        .Base<Behaviour>()
        .Function<&TestBehaviour::Awake>("Awake", Private | Virtual)
        .Function<&TestBehaviour::OnEnabled>("OnEnabled", Private | Virtual)
        .Function<&TestBehaviour::Start>("Start", Private | Virtual)
        .Function<&TestBehaviour::Update>("Update", Private | Virtual)
        .LinkFunction<&TestBehaviour::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&TestBehaviour::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&TestBehaviour::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&TestBehaviour::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&TestBehaviour::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&TestBehaviour::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&TestBehaviour::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&TestBehaviour::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&TestBehaviour::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&TestBehaviour::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&TestBehaviour::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&TestBehaviour::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&TestBehaviour::OnApplicationClose>("OnApplicationClose", Private | Virtual)
        .Function<&TestBehaviour::OnDisabled>("OnDisabled", Private | Virtual)
        .Function<&TestBehaviour::OnDestroy>("OnDestroy", Private | Virtual);
}
