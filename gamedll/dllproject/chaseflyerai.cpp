// The chase's aircraft: hidden until the fly-in, then flying its course of numbered nodes at the
// nodes' speed factors, announcing the nodes' events, and put back to the last checkpoint save.

#include "dllbinding.h"
#include "dllbodies.h"
#include "utilities.h"

#include "systems/audio/audiosource.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/flightpathnode.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/events/event.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\chaseflyerai.cpp";
constexpr const char* engineClip = "data/sounds/SFX/Airplane/sfx_airplane.ogg";

void Subscribe(GameObject& announcer, ChaseFlyerAI* self)
{
    SubscribeFromGame(announcer, EventType::levelEvent, self->GetGameObject(),
                      [self](Observer*, Event event) { self->HandleLevelEvent(event); });
}

// The flyer hears the level events of its parent and of the level script's object.
void SubscribeToLevelEvents(ChaseFlyerAI* self)
{
    GameObject* owner = self->GetGameObject();
    if (GameObject* parent = owner->GetParent())
        Subscribe(*parent, self);
    LevelScript* script = LevelScript::GetCurrentLevelScript();
    if (script == nullptr || script->GetGameObject() == nullptr)
    {
        const std::string text = "ChaseFlyerAI \"" + owner->GetName() +
                                 "\": no current level script; its level events will not reach the aircraft";
        Debug::Log(Debug::Message, text.c_str(), "ChaseFlyerAI_Start", sourceFile, __LINE__);
        return;
    }
    Subscribe(*script->GetGameObject(), self);
}

void SubscribeAfterReload(Component* component)
{
    SubscribeToLevelEvents(static_cast<ChaseFlyerAI*>(component));
}

[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class ChaseFlyerAI", nullptr, &SubscribeAfterReload);

// The next node, or null once the course is flown: a save of a finished course rewinds nothing.
GameObject* NextNode(const ChaseFlyerAI* self)
{
    return self->remainingNodes.empty() ? nullptr : self->remainingNodes.front();
}

void Save(ChaseFlyerAI* self)
{
    const Transform* transform = self->GetGameObject()->GetTransform();
    ChaseFlyerAI::FlyerSaveState& state = self->saveState;
    state.position = transform->GetWorldPosition();
    state.rotation = transform->GetWorldRotation();
    state.speedModifier = self->speedModifier;
    state.initLeashDist = self->initLeashDist;
    state.currLeashDist = self->currLeashDist;
    state.nextnode = NextNode(self);
    self->saveTaken = true;
}

void Respawn(ChaseFlyerAI* self)
{
    // Without a save the loaded state would park the aircraft at the origin with no speed.
    if (!self->saveTaken)
        return;
    Transform* transform = self->GetGameObject()->GetTransform();
    const ChaseFlyerAI::FlyerSaveState& state = self->saveState;
    transform->SetWorldPosition(state.position);
    transform->SetWorldRotation(state.rotation);
    self->speedModifier = state.speedModifier;
    self->initLeashDist = state.initLeashDist;
    self->currLeashDist = state.currLeashDist;
    while (NextNode(self) != state.nextnode && !self->passedNodes.empty())
    {
        self->remainingNodes.push_front(self->passedNodes.back());
        self->passedNodes.pop_back();
    }
    // A course flown to its end disabled the flyer; put back on it, the aircraft flies again.
    if (!self->remainingNodes.empty())
        self->SetIsEnabled(true);
}

// The yaw, in degrees in [0, 360), that faces the aircraft from position toward target on the
// ground plane (0 along +z, 90 along +x); a target straight above or below gives 90. Taken from
// the exact angle, since the fast normalisation is short enough to turn a node straight ahead by
// over 3 degrees through an arccosine.
float FacingYaw(const Vec3D& position, const Vec3D& target)
{
    const Vec3D v = target - position;
    if (v.x == 0.0f && v.z == 0.0f)
        return 90.0f;
    const float yaw = std::atan2(v.x, v.z) * 180.0f / 3.1415927f;
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

void ReachNode(ChaseFlyerAI* self, GameObject* node)
{
    self->passedNodes.push_back(node);
    self->remainingNodes.pop_front();
    const auto* path = node->GetComponent<FlightPathNode>();
    if (path == nullptr)
        return;
    if (path->speedMod != 0.0f)
        self->speedModifier = path->speedMod;
    if (path->dispatchEventName.empty())
        return;
    std::cout << "ChaseFlyerAI dispatching event: {" << path->dispatchEventName << "}" << std::endl;
    self->GetGameObject()->dispatchEvent(MakeLevelEvent(path->dispatchEventName));
}
} // namespace

void ChaseFlyerAI_HandleLevelEvent(ChaseFlyerAI* self, Event event)
{
    const std::string message(event.levelEvent.message,
                              strnlen(event.levelEvent.message, sizeof(event.levelEvent.message)));
    GameObject* owner = self->GetGameObject();
    if (message == "PlayFlyIn")
    {
        owner->SetActive(true);
        if (auto* audio = owner->GetComponent<AudioSource>())
        {
            audio->setClip(engineClip);
            audio->play();
        }
    }
    else if (message == "Save" && owner->GetIsActive())
        Save(self);
    else if (message == "Respawn" && owner->GetIsActive())
        Respawn(self);
}

void ChaseFlyerAI_Start(ChaseFlyerAI* self)
{
    std::vector<GameObject*> course = FindComponentsOfType<FlightPathNode>();
    std::stable_sort(course.begin(), course.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<FlightPathNode>()->nodeID < b->GetComponent<FlightPathNode>()->nodeID;
    });
    self->remainingNodes.insert(self->remainingNodes.end(), course.begin(), course.end());
    SubscribeToLevelEvents(self);
    self->GetGameObject()->SetActive(false);
}

void ChaseFlyerAI_Update(ChaseFlyerAI* self)
{
    const float step = self->speedModifier * 10.0f * Time::GetTime().GetScaledDeltaTime() * 60.0f;
    if (self->remainingNodes.empty())
    {
        self->SetIsEnabled(false);
        return;
    }
    GameObject* node = self->remainingNodes.front();
    Transform* transform = self->GetGameObject()->GetTransform();
    const Vec3D target = node->GetTransform()->GetWorldPosition();
    const Vec3D position = transform->GetWorldPosition();
    transform->SetWorldRotation(0.0f, FacingYaw(position, target), 0.0f);

    const Vec3D toward = target - position;
    const float dist = toward.magnitude();
    const Vec3D direction = toward.normalized();
    if (dist > step)
    {
        transform->SetWorldPosition(position + direction * step);
        return;
    }
    ReachNode(self, node);
    transform->SetWorldPosition(position + direction * dist);
}
