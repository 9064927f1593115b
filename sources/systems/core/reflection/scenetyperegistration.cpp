#include "systems/core/reflection/scenetyperegistration.h"

#include "systems/core/reflection/rttisystem.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/component.h"
#include "vesperengines/events/announcer.h"
#include "vesperengines/events/event.h"
#include "vesperengines/events/observer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/primoraclass.h"
#include "vesperengines/transform.h"

#include <memory>

namespace
{
// Registers one class: its bases and variables, offsets measured on a default-made object.
template<typename X>
class ClassRegistrar
{
public:
    explicit ClassRegistrar(RTTISystem& registry) : registry(registry), cls(registry.MakeClassData<X>())
    {
        // Objects of a class with the allocation family are made and freed by the class itself.
        if constexpr (requires(const X& object) { object.cloneV(); })
        {
            cls->create = &AllocationFamilyAccess::AllocateV<X>;
            cls->destroy = &AllocationFamilyAccess::DeallocateV<X>;
        }
    }

    template<typename B>
    ClassRegistrar& Base(int access = AccessPublic)
    {
        cls->AddBase(BaseClassInfo::Of<X, B>(access));
        return *this;
    }

    struct Flags
    {
        int access = AccessPublic;
        bool showInEditor = true;
        bool serialize = true;
    };

    template<typename M>
    ClassRegistrar& Variable(M X::*member, const char* name, Flags flags = {})
    {
        if (!probe)
            probe = std::make_unique<X>();
        const auto offset = static_cast<unsigned long long>(reinterpret_cast<const char*>(&(probe.get()->*member)) -
                                                       reinterpret_cast<const char*>(probe.get()));
        TypeData* type = registry.GetType<M X::*>();
        cls->AddMember(registry.CreateMember(type, cls, name, flags.access, RTTISystem::MemberOffset(static_cast<int>(offset)),
                                             RTTISystem::IsConstMember<M X::*>(), flags.showInEditor, flags.serialize,
                                             false, false));
        return *this;
    }

    ClassData* Class() const { return cls; }

private:
    RTTISystem& registry;
    ClassData* cls;
    std::unique_ptr<X> probe;
};

template<typename X>
ClassRegistrar<X> RegisterClass(RTTISystem& registry)
{
    return ClassRegistrar<X>(registry);
}

void RegisterEnumerations(RTTISystem& registry)
{
    EnumData* eventType = registry.MakeEnumData<EventType>();
    const char* eventNames[] = {"none", "keyEvent", "charEvent", "mouseWheelEvent", "mouseMoveEvent", "dblClickEvent",
                                "uiButtonEvent", "uiTextboxEvent", "uiDropdownEvent", "uiRadioButtonEvent",
                                "animatedSpriteEvent", "environmentalAnimationEvent", "pauseEvent", "undoEvent",
                                "subUndoEvent", "updateEvent", "soundEvent", "uiSliderEvent", "uiSliderOnReleaseEvent",
                                "observerDeathEvent", "testEvent", "cameraEvent", "levelEvent"};
    for (int value = 0; value < static_cast<int>(std::size(eventNames)); ++value)
        eventType->AddValue(value, eventNames[value]);

    EnumData* gameObjectType = registry.MakeEnumData<GameObjectType>();
    gameObjectType->AddValue(0, "Static");
    gameObjectType->AddValue(1, "Dynamic");

    EnumData* keyCode = registry.MakeEnumData<KeyCode>();
#define VESPER_REGISTER_KEY_CODE(name, value) keyCode->AddValue(value, #name);
    VESPER_KEY_CODES(VESPER_REGISTER_KEY_CODE)
#undef VESPER_REGISTER_KEY_CODE

    EnumData* keyState = registry.MakeEnumData<KeyState>();
    keyState->AddValue(0, "Held");
    keyState->AddValue(1, "Up");
    keyState->AddValue(2, "Pressed");
    keyState->AddValue(3, "Released");

    registry.MakeEnumData<SoundEvent>()->AddValue(0, "unused");
}

// Records whose only member is their type.
template<typename Record>
void RegisterTypeOnlyRecord(RTTISystem& registry)
{
    RegisterClass<Record>(registry).Variable(&Record::type, "type");
}
} // namespace

// Strings, containers and fixed arrays (names, component and child lists, the subscription
// maps, a level event's message) and pointers to classes of other subsystems join the table when
// their descriptors exist; the member functions join with the function descriptors.
void SceneTypeRegistration::Register(RTTISystem& registry)
{
    RegisterEnumerations(registry);
    registry.GetType<Event>();

    RegisterClass<Announcer>(registry);
    RegisterTypeOnlyRecord<BaseEvent>(registry);
    RegisterClass<Behaviour>(registry).Base<Component>();
    RegisterTypeOnlyRecord<CameraEvent>(registry);
    RegisterClass<CharEvent>(registry).Variable(&CharEvent::type, "type").Variable(&CharEvent::charcode, "charcode");
    RegisterClass<ChildObjData>(registry)
        .Variable(&ChildObjData::offset, "offset")
        .Variable(&ChildObjData::lengthX, "lengthX")
        .Variable(&ChildObjData::lengthY, "lengthY")
        .Variable(&ChildObjData::lengthZ, "lengthZ");
    RegisterClass<Component>(registry).Base<PrimoraClass>().Variable(&Component::isEnabled, "isEnabled", {AccessPrivate, false, true});
    RegisterClass<DoubleClickEvent>(registry)
        .Variable(&DoubleClickEvent::type, "type")
        .Variable(&DoubleClickEvent::button, "button");

    auto gameObject = RegisterClass<GameObject>(registry);
    gameObject.Base<PrimoraClass>().Variable(&GameObject::id, "id", {AccessPrivate, true, true});
    gameObject.Class()->FindVariable("id")->SetTag(true);
    gameObject.Variable(&GameObject::isActive, "isActive", {AccessPrivate, true, true})
        .Variable(&GameObject::gameObjectType, "gameObjectType", {AccessPrivate, true, true})
        .Variable(&GameObject::transform, "transform", {AccessPrivate, true, false})
        .Variable(&GameObject::canvasId, "canvasId", {AccessPrivate, true, true});

    RegisterClass<PrimoraClass>(registry).Base<Announcer>(AccessPrivate).Base<Observer>(AccessPrivate);
    RegisterClass<GlobalAnnouncer>(registry).Base<Announcer>();
    RegisterClass<KeyEvent>(registry)
        .Variable(&KeyEvent::type, "type")
        .Variable(&KeyEvent::code, "code")
        .Variable(&KeyEvent::state, "state");
    RegisterTypeOnlyRecord<LevelEvent>(registry);
    RegisterClass<MouseMoveEvent>(registry)
        .Variable(&MouseMoveEvent::type, "type")
        .Variable(&MouseMoveEvent::screenPos, "screenPos");
    RegisterClass<MouseWheelEvent>(registry)
        .Variable(&MouseWheelEvent::type, "type")
        .Variable(&MouseWheelEvent::delta, "delta");
    RegisterClass<Observer>(registry);
    RegisterTypeOnlyRecord<ObserverDeathEvent>(registry);
    RegisterClass<PauseEvent>(registry).Variable(&PauseEvent::type, "type").Variable(&PauseEvent::paused, "paused");
    RegisterClass<SoundsEvent>(registry)
        .Variable(&SoundsEvent::type, "type")
        .Variable(&SoundsEvent::soundType, "soundType");
    RegisterTypeOnlyRecord<SubUndoEvent>(registry);
    RegisterTypeOnlyRecord<TestEvent>(registry);
    RegisterClass<Transform>(registry)
        .Base<Component>()
        .Variable(&Transform::localPosition, "localPosition", {AccessPrivate, true, true})
        .Variable(&Transform::worldPosition, "worldPosition", {AccessPrivate, false, true})
        .Variable(&Transform::localRotation, "localRotation", {AccessPrivate, true, true})
        .Variable(&Transform::worldRotation, "worldRotation", {AccessPrivate, false, true})
        .Variable(&Transform::localScale, "localScale", {AccessPrivate, true, true})
        .Variable(&Transform::worldScale, "worldScale", {AccessPrivate, false, true});
    RegisterClass<UISliderEvent>(registry).Variable(&UISliderEvent::type, "type").Variable(&UISliderEvent::value, "value");
    RegisterClass<UISliderOnReleaseEvent>(registry)
        .Variable(&UISliderOnReleaseEvent::type, "type")
        .Variable(&UISliderOnReleaseEvent::release, "release")
        .Variable(&UISliderOnReleaseEvent::value, "value");
    RegisterTypeOnlyRecord<UndoEvent>(registry);
    RegisterClass<UpdateEvent>(registry).Variable(&UpdateEvent::type, "type").Variable(&UpdateEvent::dt, "dt");
}
