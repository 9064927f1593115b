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

namespace
{
constexpr int Private = AccessPrivate;
constexpr int Protected = AccessProtected;
} // namespace

void DialogueTypeRegistration::Register(RTTISystem& registry)
{
    RegisterDialogueItem(registry);
    RegisterDialogueLine(registry);
    RegisterDialogueZone(registry);
}

void DialogueTypeRegistration::RegisterDialogueItem(RTTISystem& registry)
{
    using I = DialogueItem;
    RegisterClass<I>(registry)
        .Variable(&I::fadeTimes, "fadeTimes")
        .Variable(&I::duration, "duration")
        .Variable(&I::audioClip, "audioClip")
        .Variable(&I::text, "text")
        .Variable(&I::timestamp, "timestamp")
        .Variable(&I::scaleMult, "scaleMult");
}

void DialogueTypeRegistration::RegisterDialogueLine(RTTISystem& registry)
{
    using L = DialogueLine;
    RegisterClass<L>(registry)
        .Base<Behaviour>()
        .Variable(&L::text, "text", {Private})
        .Variable(&L::audio, "audio", {Private})
        .Variable(&L::lineID, "lineID", {Private})
        .Variable(&L::duration, "duration", {Private})
        .Variable(&L::timer, "timer", {Private, false})
        .Function<&L::Play>("Play", Private)
        .Function<&L::Reset>("Reset", Private)
        .Function<&L::Stop>("Stop", Private)
        .Function<&L::Awake>("Awake", Protected, true)
        .Function<&L::OnEnabled>("OnEnabled", Protected, true)
        .Function<&L::Start>("Start", Protected, true)
        .Function<&L::Update>("Update", Protected, true)
        .Function<&L::OnDestroy>("OnDestroy", Protected, true);
}

void DialogueTypeRegistration::RegisterDialogueZone(RTTISystem& registry)
{
    using Z = DialogueZone;
    constexpr ClassRegistrar<Z>::Flags hidden{AccessPublic, false, true};
    constexpr ClassRegistrar<Z>::Flags hiddenUnsaved{AccessPublic, false, false};
    constexpr ClassRegistrar<Z>::Flags unsaved{AccessPublic, true, false};
    RegisterClass<Z>(registry)
        .Base<Behaviour>()
        .Variable(&Z::sceneFile, "sceneFile")
        .Variable(&Z::dialogueItems, "dialogueItems", hidden)
        .Variable(&Z::activeLines, "activeLines", hidden)
        .Variable(&Z::textRenderers, "textRenderers")
        .Variable(&Z::playerGateColliders, "playerGateColliders")
        .Variable(&Z::audioSrcs, "audioSrcs")
        .Variable(&Z::triggeringObj, "triggeringObj")
        .Variable(&Z::lineCounter, "lineCounter", hiddenUnsaved)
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
        .Variable(&Z::dissolveTexture, "dissolveTexture", unsaved)
        .Variable(&Z::skipText, "skipText")
        .Variable(&Z::sendEventOnExit, "sendEventOnExit")
        .Variable(&Z::eventString, "eventString")
        .Variable(&Z::intervalTimer, "intervalTimer", hiddenUnsaved)
        .Variable(&Z::playCount, "playCount", hiddenUnsaved)
        .Variable(&Z::oldFog, "oldFog", hiddenUnsaved)
        .Variable(&Z::oldFogClamp, "oldFogClamp", hiddenUnsaved)
        .Variable(&Z::fogFadeInTime, "fogFadeInTime")
        .Variable(&Z::fogFadeOutTime, "fogFadeOutTime")
        .Variable(&Z::fogFadeTarget, "fogFadeTarget")
        .Variable(&Z::fogClampFadeTarget, "fogClampFadeTarget")
        .Variable(&Z::shouldInterpFog, "shouldInterpFog")
        .Variable(&Z::canSkip, "canSkip")
        .Variable(&Z::skipHoldTimer, "skipHoldTimer", unsaved)
        .Function<&Z::BeginDialogue>("BeginDialogue")
        .Function<&Z::PauseDialogue>("PauseDialogue")
        .Function<&Z::EndDialogue>("EndDialogue")
        .Function<&Z::onSerialize>("onSerialize", AccessPublic, true)
        .Function<&Z::onUnserialize>("onUnserialize", AccessPublic, true)
        .Function<&Z::Awake>("Awake", Protected, true)
        .Function<&Z::OnEnabled>("OnEnabled", Protected, true)
        .Function<&Z::Start>("Start", Protected, true)
        .Function<&Z::Update>("Update", Protected, true)
        .Function<&Z::OnApplicationClose>("OnApplicationClose", Protected, true)
        .Function<&Z::OnDisabled>("OnDisabled", Protected, true)
        .Function<&Z::OnDestroy>("OnDestroy", Protected, true)
        .Function<&Z::loadSceneFile>("loadSceneFile", Protected);
}
