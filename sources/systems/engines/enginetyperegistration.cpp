/*
 * Describes engine classes to the reflection system, one class per method, by a chain of calls on
 * RegisterClass that pairs a member's address with the name it is registered under. The compiler
 * checks the address but not the string, so renaming a member breaks the build here while its
 * registered name stays until edited by hand. Marks such as Private are passed per member. The
 * methods share nothing but the run handed in, and none calls another.
 */
#include "systems/engines/enginetyperegistration.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/classregistrar.h"
#include "systems/engines/engineconfig.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/playerprofile.h"
#include "systems/engines/time.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "vesperengines/level.h"

#include <chrono>
#include <list>
#include <string>

using namespace RegistrationMarks;

// StaticData takes the address of a class-wide variable, Variable a member pointer that needs an
// object to be read through, so moving a field between static and per-object means changing the
// call too.
void EngineTypeRegistration::RegisterDebug(RegistrationRun& run)
{
    RegisterClass<Debug>(run)
        .StaticData(&Debug::endTime, "endTime")
        .StaticData(&Debug::startTime, "startTime")
        .StaticData(&Debug::logIDList, "logIDList")
        .StaticData(&Debug::logList, "logList")
        .Variable(&Debug::type, "type")
        .Variable(&Debug::id, "id")
        .Variable(&Debug::text, "text")
        .Variable(&Debug::errorText, "errorText")
        .Variable(&Debug::functionName, "functionName")
        .Variable(&Debug::filePath, "filePath")
        .Variable(&Debug::line, "line")
        .Variable(&Debug::timestamp, "timestamp")
        .Variable(&Debug::count, "count")
        .StaticFunction(&Debug::Log, "Log");
}

// Only the three engine pointers are registered; the settings table that the constructor fills is
// not part of this chain.
void EngineTypeRegistration::RegisterEngineConfig(RegistrationRun& run)
{
    RegisterClass<EngineConfig>(run)
        .Variable(&EngineConfig::gameEngine, "gameEngine", Private | OwnsPointee)
        .Variable(&EngineConfig::graphicEngine, "graphicEngine", Private | OwnsPointee)
        .Variable(&EngineConfig::inputEngine, "inputEngine", Private | OwnsPointee);
}

// The two static members carry no mark, while the per-object fields are Private. The list is a
// selection: fields such as taskList, destroyList and objectsByName are left out, so a field added
// to the class is not registered until it gets a line here.
void EngineTypeRegistration::RegisterGameEngine(RegistrationRun& run)
{
    RegisterClass<GameEngine>(run)
        .StaticData(&GameEngine::loadState, "loadState")
        .StaticData(&GameEngine::gameEngine, "gameEngine")
        .Variable(&GameEngine::previousLevel, "previousLevel", Private)
        .Variable(&GameEngine::currentLevel, "currentLevel", Private)
        .Variable(&GameEngine::allLevels, "allLevels", Private)
        .Variable(&GameEngine::time, "time", Private)
        .Variable(&GameEngine::resolution, "resolution", Private)
        .Variable(&GameEngine::windowSize, "windowSize", Private)
        .Variable(&GameEngine::defaultLevel, "defaultLevel", Private)
        .Variable(&GameEngine::runInFullScreen, "runInFullScreen", Private)
        .Variable(&GameEngine::isRestarted, "isRestarted", Private)
        .Variable(&GameEngine::physic2d, "physic2d", Private)
        .Variable(&GameEngine::physic3d, "physic3d", Private);
}

// The one registration here that names a base class.
void EngineTypeRegistration::RegisterPlayerProfile(RegistrationRun& run)
{
    RegisterClass<PlayerProfile>(run)
        .Base<PrimoraClass>()
        .Variable(&PlayerProfile::mseHoriInverted, "mseHoriInverted")
        .Variable(&PlayerProfile::mseVertInverted, "mseVertInverted")
        .Variable(&PlayerProfile::mseHoriSensitivity, "mseHoriSensitivity")
        .Variable(&PlayerProfile::mseVertSensitivity, "mseVertSensitivity")
        .Variable(&PlayerProfile::mouseHoriMasterGuidingMul, "mouseHoriMasterGuidingMul")
        .Variable(&PlayerProfile::mouseVertMasterGuidingMul, "mouseVertMasterGuidingMul")
        .Variable(&PlayerProfile::crtlerHoriInverted, "crtlerHoriInverted")
        .Variable(&PlayerProfile::crtlerVertInverted, "crtlerVertInverted")
        .Variable(&PlayerProfile::crtlerHoriSensitivity, "crtlerHoriSensitivity")
        .Variable(&PlayerProfile::crtlerVertSensitivity, "crtlerVertSensitivity")
        .Variable(&PlayerProfile::crtlHoriMasterGuidingMul, "crtlHoriMasterGuidingMul")
        .Variable(&PlayerProfile::crtlVertMasterGuidingMul, "crtlVertMasterGuidingMul")
        .Variable(&PlayerProfile::adaptiveGuiding, "adaptiveGuiding")
        .Variable(&PlayerProfile::adaptiveMul, "adaptiveMul")
        .Variable(&PlayerProfile::masterVol, "masterVol")
        .Variable(&PlayerProfile::sfxVol, "sfxVol")
        .Variable(&PlayerProfile::bgmVol, "bgmVol")
        .Variable(&PlayerProfile::voiceVol, "voiceVol")
        .Variable(&PlayerProfile::fullScreen, "fullScreen")
        .Variable(&PlayerProfile::gamma, "gamma");
}

// The timers are written during the frame: GameEngine::Update sets the logic and physics times,
// the input steps set inputDeltaTime, and EndFrame sets deltaTime in seconds, wait included, so
// 16,000,000 ns is stored as 0.016. Member functions are passed as template arguments, the static
// GetTimeNow as an ordinary pointer.
void EngineTypeRegistration::RegisterTime(RegistrationRun& run)
{
    RegisterClass<Time>(run)
        .Variable(&Time::appStartTime, "appStartTime", Private)
        .Variable(&Time::deltaTime, "deltaTime", Private)
        .Variable(&Time::gameDeltaTime, "gameDeltaTime", Private)
        .Variable(&Time::inputDeltaTime, "inputDeltaTime", Private)
        .Variable(&Time::logicDeltaTime, "logicDeltaTime", Private)
        .Variable(&Time::physicDeltaTime, "physicDeltaTime", Private)
        .Variable(&Time::graphicDeltaTime, "graphicDeltaTime", Private)
        .Function<&Time::ResetDeltaTime>("ResetDeltaTime", Private)
        .Variable(&Time::isPaused, "isPaused")
        .Variable(&Time::timeScale, "timeScale")
        .Function<&Time::GetDeltaTime>("GetDeltaTime")
        .Function<&Time::GetScaledDeltaTime>("GetScaledDeltaTime")
        .Function<&Time::GetRunningTime>("GetRunningTime")
        .StaticFunction(&Time::GetTimeNow, "GetTimeNow");
}
