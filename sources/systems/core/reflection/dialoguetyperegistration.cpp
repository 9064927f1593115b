#include "systems/core/reflection/dialoguetyperegistration.h"

#include "systems/audio/audioclip.h"
#include "systems/audio/audiosource.h"
#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/dialogueitem.h"
#include "vesperengines/components/dialogueline.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/gameobject.h"

using namespace RegistrationMarks;

void DialogueTypeRegistration::RegisterDialogueItem(RegistrationRun& run)
{
    using I = DialogueItem;
    RegisterClass<I>(run)
        .Variable(&I::fadeTimes, "fadeTimes")
        .Variable(&I::duration, "duration")
        .Variable(&I::audioClip, "audioClip")
        .Variable(&I::text, "text")
        .Variable(&I::timestamp, "timestamp")
        .Variable(&I::scaleMult, "scaleMult");
}

void DialogueTypeRegistration::RegisterDialogueLine(RegistrationRun& run)
{
    using L = DialogueLine;
    RegisterClass<L>(run)
        .Base<Behaviour>()
        .Variable(&L::text, "text", Private)
        .Variable(&L::audio, "audio", Private)
        .Variable(&L::lineID, "lineID", Private)
        .Variable(&L::duration, "duration", Private)
        .Variable(&L::timer, "timer", Private | Hidden)
        .Function<&L::Play>("Play", Private)
        .Function<&L::Reset>("Reset", Private)
        .Function<&L::Stop>("Stop", Private)
        .Function<&L::Awake>("Awake", Protected | Virtual)
        .Function<&L::OnEnabled>("OnEnabled", Protected | Virtual)
        .Function<&L::Start>("Start", Protected | Virtual)
        .Function<&L::Update>("Update", Protected | Virtual)
        .Function<&L::OnDestroy>("OnDestroy", Protected | Virtual);
}

void DialogueTypeRegistration::RegisterDialogueZone(RegistrationRun& run)
{
    using Z = DialogueZone;
    RegisterClass<Z>(run)
        .Base<Behaviour>()
        .Variable(&Z::sceneFile, "sceneFile")
        .Variable(&Z::dialogueItems, "dialogueItems", Hidden)
        .Variable(&Z::activeLines, "activeLines", Hidden)
        .Variable(&Z::textRenderers, "textRenderers")
        .Variable(&Z::playerGateColliders, "playerGateColliders")
        .Variable(&Z::audioSrcs, "audioSrcs")
        .Variable(&Z::triggeringObj, "triggeringObj")
        .Variable(&Z::lineCounter, "lineCounter", Hidden | NotSaved)
        .Variable(&Z::playing, "playing")
        .Variable(&Z::noOfLoops, "noOfLoops")
        .Variable(&Z::playOnTrigger, "playOnTrigger")
        .Variable(&Z::pauseOnExit, "pauseOnExit")
        .Variable(&Z::stopOnExit, "stopOnExit")
        .Variable(&Z::useUnscaledDt, "useUnscaledDt")
        .Variable(&Z::dissolveLevelOverTime, "dissolveLevelOverTime")
        .Variable(&Z::disableParticles, "disableParticles")
        .Variable(&Z::dissolveTime, "dissolveTime")
        .Variable(&Z::dissolveDelayTime, "dissolveDelayTime")
        .Variable(&Z::dissolveTexture, "dissolveTexture", NotSaved)
        .Variable(&Z::skipText, "skipText")
        .Variable(&Z::sendEventOnExit, "sendEventOnExit")
        .Variable(&Z::eventString, "eventString")
        .Variable(&Z::intervalTimer, "intervalTimer", Hidden | NotSaved)
        .Variable(&Z::playCount, "playCount", Hidden | NotSaved)
        .Variable(&Z::oldFog, "oldFog", Hidden | NotSaved)
        .Variable(&Z::oldFogClamp, "oldFogClamp", Hidden | NotSaved)
        .Variable(&Z::fogFadeInTime, "fogFadeInTime")
        .Variable(&Z::fogFadeOutTime, "fogFadeOutTime")
        .Variable(&Z::fogFadeTarget, "fogFadeTarget")
        .Variable(&Z::fogClampFadeTarget, "fogClampFadeTarget")
        .Variable(&Z::shouldInterpFog, "shouldInterpFog")
        .Variable(&Z::canSkip, "canSkip")
        .Variable(&Z::skipHoldTimer, "skipHoldTimer", NotSaved)
        .Function<&Z::BeginDialogue>("BeginDialogue")
        .Function<&Z::PauseDialogue>("PauseDialogue")
        .Function<&Z::EndDialogue>("EndDialogue")
        .Function<&Z::onSerialize>("onSerialize", Virtual)
        .Function<&Z::onUnserialize>("onUnserialize", Virtual)
        .Function<&Z::Awake>("Awake", Protected | Virtual)
        .Function<&Z::OnEnabled>("OnEnabled", Protected | Virtual)
        .Function<&Z::Start>("Start", Protected | Virtual)
        .Function<&Z::Update>("Update", Protected | Virtual)
        .LinkFunction<&Z::OnGhostCollisionEnter3D>("OnGhostCollisionEnter3D")
        .LinkFunction<&Z::OnGhostCollisionPersist3D>("OnGhostCollisionPersist3D")
        .LinkFunction<&Z::OnGhostCollisionExit3D>("OnGhostCollisionExit3D")
        .Function<&Z::OnApplicationClose>("OnApplicationClose", Protected | Virtual)
        .Function<&Z::OnDisabled>("OnDisabled", Protected | Virtual)
        .Function<&Z::OnDestroy>("OnDestroy", Protected | Virtual)
        .Function<&Z::loadSceneFile>("loadSceneFile", Protected);
}
