// The third level's script: a fog pulse, the white-outs from one section of the level to the
// next, and the slow motion at the cloud peak, each built as one sequence on the level's sequencer
// when the level event naming it arrives from one of the script's children.

#include "cinematicactions.h"
#include "dllbinding.h"
#include "dllbodies.h"

#include "systems/core/debug/debug.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/events/event.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Each level event heard from the script's children is turned into a tree of queued actions, so
// nothing waits inside the handler itself. The handler gathers the objects it needs into a Cast,
// and a builder returns either a finished sequence or null when a lookup failed. The handler then
// queues the sequence and starts the sequencer found on the current level script's object. The
// guide manager is the one object looked up ahead of time, by Start, and shared through a
// module-wide pointer that its own destruction clears.
constexpr const char* sourceFile = "gamedll\\dllproject\\level3cinematics.cpp";
// Shared with Cast::Complete, so a refusal logged there carries the same label as the handler that
// asked for it.
constexpr const char* handleLabel = "Level3Cinematics_HandleEvent";

// The guides the transitions switch between following the player and following the lanterns.
// It outlives the level that set it only until its component goes (GuideManager_OnDestroy).
GuideManager* level3GuideManager = nullptr;

// The caller passes its own __LINE__, because the macro expanded in here would give this helper's
// line for every message.
void Log(const std::string& text, const char* label, unsigned long long line)
{
    Debug::Log(Debug::Message, text.c_str(), label, sourceFile, line);
}

// The list of children is walked once, so a child added to the object after this call is not heard
// until Subscribe runs again.
void Subscribe(Level3Cinematics* self)
{
    GameObject* owner = self->GetGameObject();
    for (GameObject* child : owner->GetChildrens())
        SubscribeFromGame(*child, EventType::levelEvent, owner,
                          [self](Observer*, Event event) { self->HandleEvent(event); });
}

// When the object is not found, the pointer keeps the value it had. The guide manager is not part
// of Cast's list either, so its absence does not stop a transition from being built.
void FindGuideManager()
{
    GameObject* object = GameObject::Find("GuideManager");
    if (object == nullptr)
    {
        Log("GuideManager not found!", "Level3Cinematics_Start", __LINE__);
        return;
    }
    level3GuideManager = object->GetComponent<GuideManager>();
}

// A reload of Game loses the module's statics and the subscriptions it made: both come back.
void StartAfterReload(Component* component)
{
    Level3Cinematics_Start(static_cast<Level3Cinematics*>(component));
}

// Nothing reads this constant; its initializer does the registration as the module's statics are
// set up.
[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class Level3Cinematics", nullptr, &StartAfterReload);

// What one event's sequence works on, found by name when the event arrives. Whatever is missing
// is listed, so the event can say it in one line and build nothing.
struct Cast
{
    // Entries stand in the order of the lookups, and an empty list is what Complete takes as
    // success. Lookups return null and carry on, so one event reports every absence together.
    std::vector<std::string> missing;

    GameObject* Object(const char* name)
    {
        GameObject* object = GameObject::Find(name);
        if (object == nullptr)
            missing.push_back("\"" + std::string(name) + "\"");
        return object;
    }

    // An absent object adds one entry, not two: without "Splash" the list gets "Splash" alone,
    // while a "Splash" lacking its sprite adds 'the SpriteRenderer2D of "Splash"'.
    template<class T>
    T* Component(const char* name, const char* typeName)
    {
        GameObject* object = Object(name);
        if (object == nullptr)
            return nullptr;
        T* component = object->GetComponent<T>();
        if (component == nullptr)
            missing.push_back("the " + std::string(typeName) + " of \"" + name + "\"");
        return component;
    }

    // Looks on the object of the current level script, which need not be the object whose children
    // sent the event.
    CinematicSequencer* Sequencer()
    {
        LevelScript* script = LevelScript::GetCurrentLevelScript();
        if (script == nullptr || script->GetGameObject() == nullptr)
        {
            missing.push_back("the current level script");
            return nullptr;
        }
        GameObject* owner = script->GetGameObject();
        auto* sequencer = owner->GetComponent<CinematicSequencer>();
        if (sequencer == nullptr)
            missing.push_back("the CinematicSequencer of \"" + owner->GetName() + "\"");
        return sequencer;
    }

    ThirdPersonController* Player() { return Component<ThirdPersonController>("Avenna", "ThirdPersonController"); }
    SpriteRenderer2D* Splash() { return Component<SpriteRenderer2D>("Splash", "SpriteRenderer2D"); }

    // True when everything was found; otherwise the line naming what was not.
    bool Complete(const std::string& text) const
    {
        // Call this after the last lookup and before using any pointer from the cast, since true
        // is what proves them non-null.
        if (missing.empty())
            return true;
        // With two objects absent, the line reads: L3Cinematics: LEV3_CLOUDPEAK not played;
        // missing: "Avenna", "CT2_TRIGGER".
        std::string line = "L3Cinematics: " + text + " not played; missing:";
        for (std::size_t i = 0; i < missing.size(); ++i)
            line += (i == 0 ? " " : ", ") + missing[i];
        Log(line, handleLabel, __LINE__);
        return false;
    }
};

const Color white{1.0f, 1.0f, 1.0f, 1.0f};
// Differs from white in alpha alone, so a fade between the two stays pure white throughout;
// halfway it is 1, 1, 1, 0.5.
const Color clearWhite{1.0f, 1.0f, 1.0f, 0.0f};
// Written as they stand, not as steps of 1/255.
const Color darkFog{0.031f, 0.016f, 0.118f, 1.0f};
// Comes to about 0.122, 0.102, 0.180.
const Color groundFog{31.0f / 255.0f, 26.0f / 255.0f, 46.0f / 255.0f, 1.0f};

// A fog ramp from what the renderer holds when it starts; color null leaves the colour alone.
Action* FogTo(const Color* color, float density, float minClamp, float duration)
{
    // The flag and the target colour must agree: with a null color the flag is false and
    // targetColor keeps its default. The colour is copied, so the pointer need not outlive this
    // call.
    auto* fog = new FogLerpAction(color != nullptr, duration);
    if (color != nullptr)
        fog->targetColor = *color;
    fog->targetDensity = density;
    fog->targetMinClamp = minClamp;
    return fog;
}

// The spawn point's position and rotation are read while the sequence is built, so moving it
// afterwards does not change where the player lands. The spawn must be non-null, which the
// builders ensure by calling Complete first.
Action* SpawnAt(ThirdPersonController* player, GameObject* spawn)
{
    const Transform* transform = spawn->GetTransform();
    return new SpawnPlayer(player, transform->GetWorldPosition(), transform->GetWorldRotation());
}

Action* Toggle(GameObject* object, bool active)
{
    return new ToggleGameObjectActiveAction(object, active);
}

// Steps 1 to 4 of either cloud transition: white fog, then the splash whitens the screen.
void WhiteOut(ActionSequence& sequence, SpriteRenderer2D* splash, float pause)
{
    // Played one after another, the four steps last 2 + pause + 1 + 1 seconds: 4.1 s for the first
    // transition with its pause of 0.1, and 4.6 s for the second with 0.5.
    sequence.actions.push_back(FogTo(&white, 0.1f, 0.0f, 2.0f));
    sequence.actions.push_back(new TimerAction(pause));
    sequence.actions.push_back(new ImageColorLerpAction(splash, clearWhite, white, 1.0f, true));
    // Holds the full white for a second before the caller's section switch, which has to stay
    // hidden behind the splash.
    sequence.actions.push_back(new TimerAction(1.0f));
}

// The steps after the section switch: the splash clears onto the dark fog of the new section.
void ClearOntoDarkFog(ActionSequence& sequence, SpriteRenderer2D* splash)
{
    // Starts from the exact colour WhiteOut ended on; another start value would make the screen
    // jump.
    sequence.actions.push_back(new ImageColorLerpAction(splash, white, clearWhite, 0.25f, true));
    sequence.actions.push_back(FogTo(&darkFog, 0.15f, 0.4f, 0.5f));
}

Action* BuildFog()
{
    auto* sequence = new ActionSequence();
    sequence->actions.push_back(FogTo(nullptr, 0.05f, 0.0f, 0.35f));
    sequence->actions.push_back(new TimerAction(5.0f));
    sequence->actions.push_back(FogTo(nullptr, 0.0f, 1.0f, 0.5f));
    sequence->actions.push_back(new TimerAction(1.5f));
    sequence->actions.push_back(new TimeScaleLerpAction(1.0f, 0.2f, 1.0f));
    sequence->actions.push_back(new TimerAction(2.0f));
    sequence->actions.push_back(new TimeScaleLerpAction(0.2f, 1.0f, 1.0f));
    return sequence;
}

Action* BuildCloudTransition1(Cast& cast, const std::string& text)
{
    ThirdPersonController* player = cast.Player();
    SpriteRenderer2D* splash = cast.Splash();
    GameObject* section1 = cast.Object("LEV3_SEC1");
    GameObject* spikes = cast.Object("L3S1_InstRen_Spikes");
    GameObject* leaves = cast.Object("L3S1_InstRen_Leaves");
    GameObject* section2 = cast.Object("LEV3_SEC2");
    GameObject* spawn = cast.Object("LEV3_SEC2_SPAWN");
    auto* clouds = cast.Component<CloudSimulatorComponent>("L3S2_CLOUDSIM", "CloudSimulatorComponent");
    // Everything is looked up before this check, and nothing is allocated or changed until it
    // passes, so a refused transition leaves the level as it was.
    if (!cast.Complete(text))
        return nullptr;
    // The clouds keep the clusters they have; the new limit holds for the ones to come.
    clouds->MaxClusters = 74;

    auto* sequence = new ActionSequence();
    WhiteOut(*sequence, splash, 0.1f);
    // The whole exchange sits in one set between the white-out and the clearing, so the old
    // section going, the new one appearing and the player's move share one step behind the white
    // screen.
    auto* switchOver = new ActionParallelSet();
    switchOver->actions.push_back(Toggle(section1, false));
    switchOver->actions.push_back(Toggle(spikes, false));
    switchOver->actions.push_back(Toggle(leaves, false));
    switchOver->actions.push_back(Toggle(section2, true));
    switchOver->actions.push_back(SpawnAt(player, spawn));
    auto* ground = new GroundFogSetterAction();
    ground->setColor = ground->setAltitude = ground->setScale = true;
    ground->color = groundFog;
    ground->altitude = -4800.0f;
    ground->scale = 400.0f;
    switchOver->actions.push_back(ground);
    switchOver->actions.push_back(new ControllerToggleAction(player, CTRL_DISABLED));
    sequence->actions.push_back(switchOver);
    ClearOntoDarkFog(*sequence, splash);
    // The pointer is read now, as the sequence is built, not when this step is reached.
    sequence->actions.push_back(new ToggleGuideManager(level3GuideManager, GuideManager::AVENNA));
    return sequence;
}

Action* BuildCloudPeak(Cast& cast, const std::string& text)
{
    ThirdPersonController* player = cast.Player();
    GameObject* trigger = cast.Object("CT2_TRIGGER");
    if (!cast.Complete(text))
        return nullptr;
    auto* sequence = new ActionSequence();
    sequence->actions.push_back(new ControllerToggleAction(player, CTRL_DISABLED));
    sequence->actions.push_back(new TimeScaleLerpAction(1.0f, 0.05f, 2.0f));
    sequence->actions.push_back(new TimerAction(5.0f));
    // Control returns before time speeds up again, so the player can already act during the last
    // second of slow motion.
    sequence->actions.push_back(new ControllerToggleAction(player, CTRL_ACTIVE));
    sequence->actions.push_back(new TimeScaleLerpAction(0.05f, 1.0f, 1.0f));
    sequence->actions.push_back(new TimerAction(15.0f));
    // This chains the peak to the second transition: the event is announced through the trigger
    // object, and it comes back to the handler here if that object is among the children
    // subscribed to.
    sequence->actions.push_back(new IndirectEventAnnounceAction(trigger, MakeLevelEvent("LEV3_CLOUDT2")));
    return sequence;
}

Action* BuildCloudTransition2(Cast& cast, const std::string& text)
{
    ThirdPersonController* player = cast.Player();
    SpriteRenderer2D* splash = cast.Splash();
    GameObject* section2 = cast.Object("LEV3_SEC2");
    GameObject* section3 = cast.Object("LEV3_SEC3");
    GameObject* spikes = cast.Object("L3S3_InstRen_Spikes");
    GameObject* spawn = cast.Object("LEV3_SEC3_SPAWN");
    if (!cast.Complete(text))
        return nullptr;
    auto* sequence = new ActionSequence();
    WhiteOut(*sequence, splash, 0.5f);
    auto* switchOver = new ActionParallelSet();
    switchOver->actions.push_back(Toggle(section2, false));
    switchOver->actions.push_back(Toggle(section3, true));
    switchOver->actions.push_back(Toggle(spikes, true));
    switchOver->actions.push_back(SpawnAt(player, spawn));
    switchOver->actions.push_back(new ControllerToggleAction(player, CTRL_DISABLED));
    sequence->actions.push_back(switchOver);
    ClearOntoDarkFog(*sequence, splash);
    sequence->actions.push_back(new ToggleGuideManager(level3GuideManager, GuideManager::LANTERN));
    // Comes last so that control returns after the splash has cleared and the guides have been
    // switched.
    sequence->actions.push_back(new ControllerToggleAction(player, CTRL_ACTIVE));
    return sequence;
}
} // namespace

// Also runs after a reload through StartAfterReload, so any setup added here is repeated then.
void Level3Cinematics_Start(Level3Cinematics* self)
{
    Subscribe(self);
    FindGuideManager();
}

void Level3Cinematics_HandleEvent(Level3Cinematics*, Event event)
{
    // The length is bounded by the array, so a message that fills it without a terminator is still
    // read within its limits.
    const std::string text(event.levelEvent.message,
                           strnlen(event.levelEvent.message, sizeof(event.levelEvent.message)));
    if (text.empty())
        return;
    Log("L3Cinematics: " + text, handleLabel, __LINE__);

    // These two go to the front of the sequencer's queue; the peak and the second transition go to
    // its end, behind whatever is already waiting.
    const bool toFront = text == "Fog" || text == "LEV3_CLOUDT1";
    if (!toFront && text != "LEV3_CLOUDPEAK" && text != "LEV3_CLOUDT2")
        return;
    if (text == "LEV3_CLOUDT2")
        Log("L3CT2", handleLabel, __LINE__);

    Cast cast;
    // Looked up first, so its absence is in the cast before a builder calls Complete. Each path
    // then yields a null sequence and returns before the sequencer is used below.
    CinematicSequencer* sequencer = cast.Sequencer();
    Action* sequence = nullptr;
    // The fog needs no named objects, so its Complete call checks the sequencer alone.
    if (text == "Fog")
        sequence = cast.Complete(text) ? BuildFog() : nullptr;
    else if (text == "LEV3_CLOUDT1")
        sequence = BuildCloudTransition1(cast, text);
    else if (text == "LEV3_CLOUDPEAK")
        sequence = BuildCloudPeak(cast, text);
    else
        sequence = BuildCloudTransition2(cast, text);
    if (sequence == nullptr)
        return;
    if (toFront)
        sequencer->AddActionToStart(sequence);
    else
        sequencer->AddActionToEnd(sequence);
    sequencer->Start();
}

void GuideManager_OnDestroy(GuideManager* self)
{
    // Another guide manager's end leaves the pointer alone, for instance when Start has already
    // stored a newer one.
    if (level3GuideManager == self)
        level3GuideManager = nullptr;
}
