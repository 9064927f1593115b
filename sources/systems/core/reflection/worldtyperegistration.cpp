#include "systems/core/reflection/worldtyperegistration.h"

#include "systems/audio/audiosource.h"
#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/graphics/camera.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/components/butterflymovement.h"
#include "vesperengines/components/butterflyspawn.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/flightpathnode.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/obstacle.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/windzone.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

using namespace RegistrationMarks;

namespace
{
// The pull and the swing node register their shared members alike, up to timeInState.
template<typename Node>
ClassRegistrar<Node>& RegisterLanternNodeMembers(ClassRegistrar<Node>& node)
{
    return node
        .Variable(&Node::lanternMesh, "lanternMesh", Hidden)
        .Variable(&Node::cageMesh, "cageMesh", Hidden)
        .Variable(&Node::burstEmitter, "burstEmitter", Hidden)
        .Variable(&Node::passiveEmitter, "passiveEmitter", Hidden)
        .Variable(&Node::light, "light", Hidden)
        .Variable(&Node::audioSrc, "audioSrc", Hidden)
        .Variable(&Node::uiSprite, "uiSprite", Hidden)
        .Variable(&Node::uiLeftSprite, "uiLeftSprite", Hidden)
        .Variable(&Node::uiRightSprite, "uiRightSprite", Hidden)
        .Variable(&Node::uiTimer, "uiTimer", Hidden)
        .Variable(&Node::leftOffset, "leftOffset", Hidden)
        .Variable(&Node::rightOffset, "rightOffset", Hidden)
        .Variable(&Node::cam, "cam", Hidden)
        .Variable(&Node::player, "player", Hidden)
        .Variable(&Node::nodeState, "nodeState", Hidden)
        .Variable(&Node::bobbingMax, "bobbingMax")
        .Variable(&Node::bobbingMin, "bobbingMin")
        .Variable(&Node::bobInterval, "bobInterval")
        .Variable(&Node::ignoreForButterflies, "ignoreForButterflies")
        .Variable(&Node::originalPosition, "originalPosition", Hidden)
        .Variable(&Node::currBobValue, "currBobValue", Hidden)
        .Variable(&Node::bobTimer, "bobTimer", Hidden)
        .Variable(&Node::timeInState, "timeInState", Hidden);
}
} // namespace

void WorldTypeRegistration::RegisterButterflyFlock(RegistrationRun& run)
{
    RegisterClass<ButterflyFlock>(run)
        .Base<Behaviour>()
        .Variable(&ButterflyFlock::guideTrail, "guideTrail", Hidden)
        .Variable(&ButterflyFlock::targetTransform, "targetTransform", Hidden)
        .Variable(&ButterflyFlock::speedRange, "speedRange")
        .Variable(&ButterflyFlock::target, "target")
        .Variable(&ButterflyFlock::num, "num")
        .Variable(&ButterflyFlock::originalDirStrength, "originalDirStrength")
        .Variable(&ButterflyFlock::goalDirStrength, "goalDirStrength")
        .Variable(&ButterflyFlock::randDirStrength, "randDirStrength")
        .Function<&ButterflyFlock::Awake>("Awake", Virtual)
        .Function<&ButterflyFlock::OnEnabled>("OnEnabled", Virtual)
        .Function<&ButterflyFlock::Start>("Start", Virtual)
        .Function<&ButterflyFlock::Update>("Update", Virtual)
        .LinkFunction<&ButterflyFlock::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&ButterflyFlock::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&ButterflyFlock::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&ButterflyFlock::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&ButterflyFlock::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&ButterflyFlock::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&ButterflyFlock::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&ButterflyFlock::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&ButterflyFlock::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&ButterflyFlock::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&ButterflyFlock::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&ButterflyFlock::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&ButterflyFlock::OnApplicationClose>("OnApplicationClose", Virtual)
        .Function<&ButterflyFlock::OnDisabled>("OnDisabled", Virtual)
        .Function<&ButterflyFlock::OnDestroy>("OnDestroy", Virtual);
}

void WorldTypeRegistration::RegisterButterflyFlockButterfly(RegistrationRun& run)
{
    RegisterClass<ButterflyFlock::Butterfly>(run)
        .Variable(&ButterflyFlock::Butterfly::dir, "dir")
        .Variable(&ButterflyFlock::Butterfly::goal, "goal")
        .Variable(&ButterflyFlock::Butterfly::speed, "speed")
        .Variable(&ButterflyFlock::Butterfly::currSpeed, "currSpeed")
        .Variable(&ButterflyFlock::Butterfly::go, "go")
        .Variable(&ButterflyFlock::Butterfly::mesh, "mesh");
}

void WorldTypeRegistration::RegisterButterflyMovement(RegistrationRun& run)
{
    RegisterClass<ButterflyMovement>(run)
        .Base<Behaviour>()
        .Variable(&ButterflyMovement::radius, "radius")
        .Variable(&ButterflyMovement::speed, "speed")
        .Variable(&ButterflyMovement::originalPos, "originalPos", Hidden)
        .Variable(&ButterflyMovement::currentPos, "currentPos", Hidden)
        .Function<&ButterflyMovement::Awake>("Awake", Virtual)
        .Function<&ButterflyMovement::OnEnabled>("OnEnabled", Virtual)
        .Function<&ButterflyMovement::Start>("Start", Virtual)
        .Function<&ButterflyMovement::Update>("Update", Virtual)
        .LinkFunction<&ButterflyMovement::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&ButterflyMovement::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&ButterflyMovement::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&ButterflyMovement::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&ButterflyMovement::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&ButterflyMovement::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&ButterflyMovement::OnDestroy>("OnDestroy", Protected | Virtual);
}

void WorldTypeRegistration::RegisterButterflySpawn(RegistrationRun& run)
{
    RegisterClass<ButterflySpawn>(run)
        .Base<Behaviour>()
        .Variable(&ButterflySpawn::guideTrail, "guideTrail", Hidden)
        .Variable(&ButterflySpawn::playerTransform, "playerTransform", Hidden)
        .Variable(&ButterflySpawn::player, "player", Hidden)
        .Variable(&ButterflySpawn::timer, "timer", Hidden)
        .Variable(&ButterflySpawn::flying, "flying", Hidden)
        .Function<&ButterflySpawn::Spawn>("Spawn")
        .Function<&ButterflySpawn::FlyOff>("FlyOff")
        .Function<&ButterflySpawn::Awake>("Awake", Virtual)
        .Function<&ButterflySpawn::OnEnabled>("OnEnabled", Virtual)
        .Function<&ButterflySpawn::Start>("Start", Virtual)
        .Function<&ButterflySpawn::Update>("Update", Virtual)
        .LinkFunction<&ButterflySpawn::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&ButterflySpawn::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&ButterflySpawn::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&ButterflySpawn::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&ButterflySpawn::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&ButterflySpawn::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&ButterflySpawn::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&ButterflySpawn::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&ButterflySpawn::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&ButterflySpawn::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&ButterflySpawn::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&ButterflySpawn::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&ButterflySpawn::OnApplicationClose>("OnApplicationClose", Virtual)
        .Function<&ButterflySpawn::OnDisabled>("OnDisabled", Virtual)
        .Function<&ButterflySpawn::OnDestroy>("OnDestroy", Virtual);
}

void WorldTypeRegistration::RegisterButterflySpawnBfly(RegistrationRun& run)
{
    RegisterClass<ButterflySpawn::Bfly>(run)
        .Variable(&ButterflySpawn::Bfly::dir, "dir")
        .Variable(&ButterflySpawn::Bfly::goal, "goal")
        .Variable(&ButterflySpawn::Bfly::speed, "speed")
        .Variable(&ButterflySpawn::Bfly::currSpeed, "currSpeed")
        .Variable(&ButterflySpawn::Bfly::go, "go")
        .Variable(&ButterflySpawn::Bfly::mesh, "mesh");
}

void WorldTypeRegistration::RegisterChaseFlyerAI(RegistrationRun& run)
{
    RegisterClass<ChaseFlyerAI>(run)
        .Base<Behaviour>()
        .Variable(&ChaseFlyerAI::chaseLvlRef, "chaseLvlRef", Hidden)
        .Variable(&ChaseFlyerAI::saveState, "saveState", Hidden)
        .Variable(&ChaseFlyerAI::audioSrc, "audioSrc", Hidden)
        .Variable(&ChaseFlyerAI::exploEmitters, "exploEmitters", Hidden)
        .Variable(&ChaseFlyerAI::player, "player", Hidden)
        .Variable(&ChaseFlyerAI::playerTransform, "playerTransform", Hidden)
        .Variable(&ChaseFlyerAI::nodesHit, "nodesHit")
        .Variable(&ChaseFlyerAI::initLeashDist, "initLeashDist")
        .Variable(&ChaseFlyerAI::currLeashDist, "currLeashDist")
        .Variable(&ChaseFlyerAI::baseFlightSpeed, "baseFlightSpeed")
        .Variable(&ChaseFlyerAI::speedModifier, "speedModifier", Hidden)
        .Variable(&ChaseFlyerAI::interpType, "interpType", Hidden)
        .Variable(&ChaseFlyerAI::leashTension, "leashTension", Hidden)
        .Function<&ChaseFlyerAI::HandleLevelEvent>("HandleLevelEvent")
        .Function<&ChaseFlyerAI::SaveState>("SaveState")
        .Function<&ChaseFlyerAI::CheckLeash>("CheckLeash")
        .Function<&ChaseFlyerAI::Awake>("Awake", Protected)
        .Function<&ChaseFlyerAI::OnEnabled>("OnEnabled", Protected)
        .Function<&ChaseFlyerAI::Start>("Start", Protected)
        .Function<&ChaseFlyerAI::Update>("Update", Protected);
}

void WorldTypeRegistration::RegisterChaseFlyerAIFlyerSaveState(RegistrationRun& run)
{
    RegisterClass<ChaseFlyerAI::FlyerSaveState>(run)
        .Variable(&ChaseFlyerAI::FlyerSaveState::nextnode, "nextnode")
        .Variable(&ChaseFlyerAI::FlyerSaveState::initLeashDist, "initLeashDist")
        .Variable(&ChaseFlyerAI::FlyerSaveState::currLeashDist, "currLeashDist")
        .Variable(&ChaseFlyerAI::FlyerSaveState::speedModifier, "speedModifier")
        .Variable(&ChaseFlyerAI::FlyerSaveState::position, "position")
        .Variable(&ChaseFlyerAI::FlyerSaveState::rotation, "rotation");
}

void WorldTypeRegistration::RegisterChaseLevel(RegistrationRun& run)
{
    RegisterClass<ChaseLevel>(run)
        .Base<Behaviour>()
        .Variable(&ChaseLevel::playerController, "playerController")
        .Variable(&ChaseLevel::playerCam, "playerCam")
        .Variable(&ChaseLevel::chaseFlyerRef, "chaseFlyerRef")
        .Variable(&ChaseLevel::levelCode, "levelCode")
        .Function<&ChaseLevel::HandleEvent>("HandleEvent")
        .Function<&ChaseLevel::Awake>("Awake", Protected | Virtual)
        .Function<&ChaseLevel::Start>("Start", Protected | Virtual);
}

void WorldTypeRegistration::RegisterFallingObject(RegistrationRun& run)
{
    RegisterClass<FallingObject>(run)
        .Base<Behaviour>()
        .Variable(&FallingObject::timeToFall, "timeToFall")
        .Variable(&FallingObject::fallSpeed, "fallSpeed")
        .Variable(&FallingObject::timeToDisappear, "timeToDisappear")
        .Variable(&FallingObject::state, "state", Hidden)
        .Variable(&FallingObject::timerSinceCollision, "timerSinceCollision", Hidden)
        .Variable(&FallingObject::timerSinceFalling, "timerSinceFalling", Hidden)
        .Function<&FallingObject::Awake>("Awake", Virtual)
        .Function<&FallingObject::OnEnabled>("OnEnabled", Virtual)
        .Function<&FallingObject::Start>("Start", Virtual)
        .Function<&FallingObject::Update>("Update", Virtual)
        .LinkFunction<&FallingObject::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&FallingObject::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&FallingObject::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&FallingObject::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&FallingObject::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&FallingObject::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&FallingObject::OnApplicationClose>("OnApplicationClose", Virtual)
        .Function<&FallingObject::OnDisabled>("OnDisabled", Virtual)
        .Function<&FallingObject::OnDestroy>("OnDestroy", Virtual);
}

void WorldTypeRegistration::RegisterFlightPathNode(RegistrationRun& run)
{
    RegisterClass<FlightPathNode>(run)
        .Base<Behaviour>()
        .Variable(&FlightPathNode::nodeID, "nodeID")
        .Variable(&FlightPathNode::explosionTrigger, "explosionTrigger")
        .Variable(&FlightPathNode::speedMod, "speedMod")
        .Variable(&FlightPathNode::dispatchEventName, "dispatchEventName")
        .Variable(&FlightPathNode::easeType, "easeType", Hidden);
}

void WorldTypeRegistration::RegisterGuideManager(RegistrationRun& run)
{
    RegisterClass<GuideManager>(run)
        .Base<Behaviour>()
        .Variable(&GuideManager::trailMaxIndex, "trailMaxIndex", Hidden)
        .Variable(&GuideManager::trailCurrIndex, "trailCurrIndex", Hidden)
        .Variable(&GuideManager::nodePositions, "nodePositions", Hidden)
        .Variable(&GuideManager::guideTrail, "guideTrail", Hidden)
        .Variable(&GuideManager::state, "state", Hidden)
        .Variable(&GuideManager::fading, "fading", Hidden)
        .Variable(&GuideManager::initEmission, "initEmission", Hidden)
        .Variable(&GuideManager::targetEmission, "targetEmission", Hidden)
        .Variable(&GuideManager::timer, "timer", Hidden)
        .Variable(&GuideManager::currTimer, "currTimer", Hidden)
        .Variable(&GuideManager::hiding, "hiding", Hidden)
        .Variable(&GuideManager::flying, "flying", Hidden)
        .Variable(&GuideManager::startEmission, "startEmission")
        .Variable(&GuideManager::numOfBflies, "numOfBflies")
        .Variable(&GuideManager::playerTransform, "playerTransform", Hidden)
        .Variable(&GuideManager::player, "player", Hidden)
        .Function<&GuideManager::Hide>("Hide")
        .Function<&GuideManager::Reset>("Reset")
        .Function<&GuideManager::FlyOff>("FlyOff")
        .Function<&GuideManager::HandleLevelEvent>("HandleLevelEvent")
        .Function<&GuideManager::RecheckNodes>("RecheckNodes")
        .Function<&GuideManager::Fade>("Fade")
        .Function<&GuideManager::Awake>("Awake", Virtual)
        .Function<&GuideManager::OnEnabled>("OnEnabled", Virtual)
        .Function<&GuideManager::Start>("Start", Virtual)
        .Function<&GuideManager::Update>("Update", Virtual)
        .LinkFunction<&GuideManager::OnCollisionEnter2D>("OnCollisionEnter2D")
        .LinkFunction<&GuideManager::OnCollisionPersist2D>("OnCollisionPersist2D")
        .LinkFunction<&GuideManager::OnCollisionExit2D>("OnCollisionExit2D")
        .LinkFunction<&GuideManager::OnGhostCollisionEnter2D>("OnGhostCollisionEnter2D")
        .LinkFunction<&GuideManager::OnGhostCollisionPersist2D>("OnGhostCollisionPersist2D")
        .LinkFunction<&GuideManager::OnGhostCollisionExit2D>("OnGhostCollisionExit2D")
        .LinkFunction<&GuideManager::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&GuideManager::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&GuideManager::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&GuideManager::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&GuideManager::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&GuideManager::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&GuideManager::OnApplicationClose>("OnApplicationClose", Virtual)
        .Function<&GuideManager::OnDisabled>("OnDisabled", Virtual)
        .Function<&GuideManager::OnDestroy>("OnDestroy", Virtual);
}

void WorldTypeRegistration::RegisterGuideManagerBoid(RegistrationRun& run)
{
    RegisterClass<GuideManager::Boid>(run)
        .Variable(&GuideManager::Boid::dir, "dir")
        .Variable(&GuideManager::Boid::speed, "speed")
        .Variable(&GuideManager::Boid::currSpeed, "currSpeed")
        .Variable(&GuideManager::Boid::go, "go")
        .Variable(&GuideManager::Boid::mesh, "mesh")
        .Variable(&GuideManager::Boid::trailing, "trailing");
}

void WorldTypeRegistration::RegisterObstacle(RegistrationRun& run)
{
    RegisterClass<Obstacle>(run)
        .Base<Behaviour>()
        .Function<&Obstacle::Awake>("Awake", Private | Virtual)
        .Function<&Obstacle::OnEnabled>("OnEnabled", Private | Virtual)
        .Function<&Obstacle::Start>("Start", Private | Virtual)
        .Function<&Obstacle::Update>("Update", Private | Virtual)
        .LinkFunction<&Obstacle::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&Obstacle::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&Obstacle::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&Obstacle::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&Obstacle::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&Obstacle::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&Obstacle::OnApplicationClose>("OnApplicationClose", Private | Virtual)
        .Function<&Obstacle::OnDisabled>("OnDisabled", Private | Virtual)
        .Function<&Obstacle::OnDestroy>("OnDestroy", Private | Virtual);
}

void WorldTypeRegistration::RegisterPullNode(RegistrationRun& run)
{
    RegisterLanternNodeMembers(RegisterClass<PullNode>(run).Base<Behaviour>())
        .Function<&PullNode::ChangeState>("ChangeState")
        .Variable(&PullNode::currPullForce, "currPullForce")
        .Variable(&PullNode::currPullForceDecelerationMultiplier, "currPullForceDecelerationMultiplier")
        .Function<&PullNode::Awake>("Awake", Protected | Virtual)
        .Function<&PullNode::Start>("Start", Protected | Virtual)
        .Function<&PullNode::Update>("Update", Protected | Virtual)
        .Function<&PullNode::OnDestroy>("OnDestroy", Protected | Virtual);
}

void WorldTypeRegistration::RegisterSwingNode(RegistrationRun& run)
{
    RegisterLanternNodeMembers(RegisterClass<SwingNode>(run).Base<Behaviour>())
        .Function<&SwingNode::ChangeState>("ChangeState")
        .Function<&SwingNode::Awake>("Awake", Protected | Virtual)
        .Function<&SwingNode::Start>("Start", Protected | Virtual)
        .Function<&SwingNode::Update>("Update", Protected | Virtual)
        .Function<&SwingNode::OnDestroy>("OnDestroy", Protected | Virtual);
}

void WorldTypeRegistration::RegisterWindzone(RegistrationRun& run)
{
    RegisterClass<Windzone>(run)
        .Base<Behaviour>()
        .Variable(&Windzone::trailPaths, "trailPaths")
        .Variable(&Windzone::trails, "trails")
        .Variable(&Windzone::leafParticles, "leafParticles")
        .Variable(&Windzone::player, "player")
        .Variable(&Windzone::pushStrength, "pushStrength")
        .Variable(&Windzone::pushTargetMaxVelocity, "pushTargetMaxVelocity")
        .Variable(&Windzone::suctionForce, "suctionForce")
        .Variable(&Windzone::applySuction, "applySuction")
        .Variable(&Windzone::useColorRange, "useColorRange")
        .Variable(&Windzone::lerpColorOverLifetime, "lerpColorOverLifetime")
        .Variable(&Windzone::startColorMin, "startColorMin")
        .Variable(&Windzone::startColorMax, "startColorMax")
        .Variable(&Windzone::endColorMin, "endColorMin")
        .Variable(&Windzone::endColorMax, "endColorMax")
        .Variable(&Windzone::respawnDelay, "respawnDelay")
        .Variable(&Windzone::lerpStrengthMin, "lerpStrengthMin")
        .Variable(&Windzone::lerpStrengthMax, "lerpStrengthMax")
        .Variable(&Windzone::spawnRangeMin, "spawnRangeMin")
        .Variable(&Windzone::spawnRangeMax, "spawnRangeMax")
        .Variable(&Windzone::killRangeMin, "killRangeMin")
        .Variable(&Windzone::killRangeMax, "killRangeMax")
        .Variable(&Windzone::maxSizeRangeMin, "maxSizeRangeMin")
        .Variable(&Windzone::maxSizeRangeMax, "maxSizeRangeMax")
        .Variable(&Windzone::maxLifetimeRangeMin, "maxLifetimeRangeMin")
        .Variable(&Windzone::maxLifetimeRangeMax, "maxLifetimeRangeMax")
        .Variable(&Windzone::speedFactor, "speedFactor")
        .Variable(&Windzone::windVariationFactorUp, "windVariationFactorUp")
        .Variable(&Windzone::windVariationFactorRight, "windVariationFactorRight")
        .Variable(&Windzone::outOfBoundsVariationAllowance, "outOfBoundsVariationAllowance")
        .Function<&Windzone::Awake>("Awake", Protected | Virtual)
        .Function<&Windzone::OnEnabled>("OnEnabled", Protected | Virtual)
        .Function<&Windzone::Start>("Start", Protected | Virtual)
        .Function<&Windzone::Update>("Update", Protected | Virtual)
        .LinkFunction<&Windzone::OnCollisionEnter3D>("OnCollisionEnter3D")
        .LinkFunction<&Windzone::OnCollisionPersist3D>("OnCollisionPersist3D")
        .LinkFunction<&Windzone::OnCollisionExit3D>("OnCollisionExit3D")
        .LinkFunction<&Windzone::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&Windzone::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&Windzone::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&Windzone::OnApplicationClose>("OnApplicationClose", Protected | Virtual)
        .Function<&Windzone::OnDisabled>("OnDisabled", Protected | Virtual)
        .Function<&Windzone::OnDestroy>("OnDestroy", Protected | Virtual);
}

void WorldTypeRegistration::RegisterWindzoneTrailMovement(RegistrationRun& run)
{
    RegisterClass<Windzone::TrailMovement>(run)
        .Variable(&Windzone::TrailMovement::startColor, "startColor")
        .Variable(&Windzone::TrailMovement::endColor, "endColor")
        .Variable(&Windzone::TrailMovement::spawnRatio, "spawnRatio")
        .Variable(&Windzone::TrailMovement::killRatio, "killRatio")
        .Variable(&Windzone::TrailMovement::maxLifetime, "maxLifetime")
        .Variable(&Windzone::TrailMovement::maxSize, "maxSize")
        .Variable(&Windzone::TrailMovement::pathTime, "pathTime")
        .Variable(&Windzone::TrailMovement::currUp, "currUp")
        .Variable(&Windzone::TrailMovement::goalUp, "goalUp")
        .Variable(&Windzone::TrailMovement::currRight, "currRight")
        .Variable(&Windzone::TrailMovement::goalRight, "goalRight");
}
