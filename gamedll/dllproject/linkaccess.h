#pragma once

// How Game reaches the engine members it uses through the engine link table: each accessor reads
// its entry from the table it is given, at the position both sides share (linkpositions.h), at
// the moment of the call, and keeps nothing. Game passes its engineLinkTable (dllbinding.h).

#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/linkpositions.h"
#include "systems/input/keycode.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/events/announcer.h"
#include "vesperengines/events/event.h"

#include <cstdint>
#include <string>
#include <type_traits>

class Component;
class DialogueZone;
class GameObject;
class Observer;
class Transform;

namespace linkaccess
{
// [SECTION] The three kinds of entry

// The data member of type Member that the offset entry at places inside object.
template<typename Member, typename Object>
Member& MemberAt(const EngineLinkTable& table, const LinkPosition& at, Object* object)
{
    const std::int32_t offset = ReadLinkOffset(table, at);
    return *reinterpret_cast<Member*>(reinterpret_cast<unsigned char*>(object) + offset);
}

// Calls the 16-byte entry at as Result (Object*, Parameters...), the object moved by the entry's
// adjustment. The parameter types are given, never deduced, since they must be the entry's own.
template<typename Result, typename Object, typename... Parameters>
Result CallMember(const EngineLinkTable& table, const LinkPosition& at, Object* object,
                  std::type_identity_t<Parameters>... arguments)
{
    const LinkMemberFunction entry = ReadLinkMemberFunction(table, at);
    auto* code = reinterpret_cast<Result (*)(Object*, Parameters...)>(entry.code);
    auto* moved = reinterpret_cast<Object*>(reinterpret_cast<unsigned char*>(object) + entry.adjustment);
    return code(moved, static_cast<Parameters>(arguments)...);
}

// Calls the 8-byte entry at as Result (Parameters...): a static function, or a member of a class
// without several bases with the object as its first parameter.
template<typename Result, typename... Parameters>
Result CallPlain(const EngineLinkTable& table, const LinkPosition& at, std::type_identity_t<Parameters>... arguments)
{
    auto* code = reinterpret_cast<Result (*)(Parameters...)>(ReadLinkAddress(table, at));
    return code(static_cast<Parameters>(arguments)...);
}

// [SECTION] The entries Game reads

inline bool AnnouncerAddObserverDLL(const EngineLinkTable& table, Announcer* announcer, EventType type,
                                    Observer* observer, Announcer::PluginFunction function)
{
    return CallPlain<bool, Announcer*, EventType, Observer*, Announcer::PluginFunction>(
        table, LinkPositions::announcerAddObserverDLL, announcer, type, observer, function);
}

inline void AnnouncerDispatchEvent(const EngineLinkTable& table, Announcer* announcer, const Event& event)
{
    CallPlain<void, Announcer*, const Event&>(table, LinkPositions::announcerDispatchEvent, announcer, event);
}

inline void ComponentOnAwake(const EngineLinkTable& table, Component* component)
{
    CallMember<void, Component>(table, LinkPositions::componentOnAwake, component);
}

inline std::string ComponentGetName(const EngineLinkTable& table, Component* component)
{
    return CallMember<std::string, Component>(table, LinkPositions::componentGetName, component);
}

inline GameObject* ComponentGetGameObject(const EngineLinkTable& table, Component* component)
{
    return CallMember<GameObject*, Component>(table, LinkPositions::componentGetGameObject, component);
}

// Reads the zone's scene file into its lines again (a file that cannot be read leaves them).
inline void DialogueZoneLoadSceneFile(const EngineLinkTable& table, DialogueZone* zone)
{
    CallMember<void, DialogueZone>(table, LinkPositions::dialogueZoneLoadSceneFile, zone);
}

inline Transform*& GameObjectTransform(const EngineLinkTable& table, GameObject* object)
{
    return MemberAt<Transform*>(table, LinkPositions::gameObjectTransform, object);
}

// Null for an object without a rigid body.
inline Rigidbody3D*& GameObjectRigidbody3d(const EngineLinkTable& table, GameObject* object)
{
    return MemberAt<Rigidbody3D*>(table, LinkPositions::gameObjectRigidbody3d, object);
}

inline void GameObjectRotate(const EngineLinkTable& table, GameObject* object, float angle, Vec3D::Direction axis,
                             bool world)
{
    CallMember<void, GameObject, float, Vec3D::Direction, bool>(table, LinkPositions::gameObjectRotate, object, angle,
                                                                 axis, world);
}

inline bool InputGetKey(const EngineLinkTable& table, KeyCode code)
{
    return CallPlain<bool, KeyCode>(table, LinkPositions::inputGetKey, code);
}

inline bool InputGetKeyDown(const EngineLinkTable& table, KeyCode code)
{
    return CallPlain<bool, KeyCode>(table, LinkPositions::inputGetKeyDown, code);
}

inline Vec2D InputGetMouseDelta(const EngineLinkTable& table)
{
    return CallPlain<Vec2D>(table, LinkPositions::inputGetMouseDelta);
}

inline void Rigidbody3DAddForce(const EngineLinkTable& table, Rigidbody3D* body, const Vec3D& force,
                                Rigidbody3D::ForceMode mode)
{
    CallMember<void, Rigidbody3D, const Vec3D&, Rigidbody3D::ForceMode>(table, LinkPositions::rigidbody3dAddForce,
                                                                         body, force, mode);
}

inline Vec3D& TransformLocalRotation(const EngineLinkTable& table, Transform* transform)
{
    return MemberAt<Vec3D>(table, LinkPositions::transformLocalRotation, transform);
}
} // namespace linkaccess
