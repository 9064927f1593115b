/*
 * Defines the value that the event system passes around: a fixed-size union of small records that
 * share a leading type tag. A sender builds an Event, which starts zeroed, sets the tag and fills
 * the matching record; a receiver reads the tag first and then that record alone. Level messages
 * are built by a helper that fits the text to its buffer, and the reflection glue at the end gives
 * the types their names and the union a text form.
 */
#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/reflection/typecallbacks.h"
#include "systems/core/reflection/typename.h"
#include "systems/input/keycode.h"

#include <cstdint>
#include <cstring>
#include <string>

// The button, textbox, dropdown, radio button, animated sprite and environmental animation types
// have no record of their own in Event, so the type is all they carry.
enum class EventType : std::int32_t
{
    none = 0,
    keyEvent = 1,
    charEvent = 2,
    mouseWheelEvent = 3,
    mouseMoveEvent = 4,
    dblClickEvent = 5,
    uiButtonEvent = 6,
    uiTextboxEvent = 7,
    uiDropdownEvent = 8,
    uiRadioButtonEvent = 9,
    animatedSpriteEvent = 10,
    environmentalAnimationEvent = 11,
    pauseEvent = 12,
    undoEvent = 13,
    subUndoEvent = 14,
    updateEvent = 15,
    soundEvent = 16,
    uiSliderEvent = 17,
    uiSliderOnReleaseEvent = 18,
    observerDeathEvent = 19,
    testEvent = 20,
    cameraEvent = 21,
    levelEvent = 22,
};

enum class SoundEvent : std::int32_t
{
    // Zero matches a cleared Event, so a sound event built from its type alone already holds this
    // value.
    unused = 0,
};

// [SECTION] Event records: each begins with its type, the only field the event system reads.

struct BaseEvent
{
    EventType type;
};

struct KeyEvent
{
    EventType type;
    KeyCode code;
    KeyState state;
};

struct CharEvent
{
    EventType type;
    char charcode;
};

struct MouseWheelEvent
{
    EventType type;
    std::int32_t delta;
};

struct MouseMoveEvent
{
    EventType type;
    Vec2D screenPos;
};

struct DoubleClickEvent
{
    EventType type;
    char button;
};

struct PauseEvent
{
    EventType type;
    bool paused;
};

struct UndoEvent
{
    EventType type;
};

struct SubUndoEvent
{
    EventType type;
};

struct UpdateEvent
{
    EventType type;
    float dt;
};

struct SoundsEvent
{
    EventType type;
    SoundEvent soundType;
};

struct UISliderEvent
{
    EventType type;
    float value;
};

struct UISliderOnReleaseEvent
{
    EventType type;
    bool release;
    // Alignment puts three padding bytes after release, so value sits at offset 8 and the record
    // takes 12 bytes.
    float value;
};

struct ObserverDeathEvent
{
    EventType type;
};

struct TestEvent
{
    EventType type;
};

struct CameraEvent
{
    EventType type;
};

// The message holds up to 49 characters and its terminating zero.
struct LevelEvent
{
    EventType type;
    char message[50];
};

// One event, copied whole for every callback.
union alignas(8) Event
{
    // Overlaps the leading type of every record, so it can be read whichever record was written. A
    // new record must also begin with its EventType.
    EventType type;
    BaseEvent baseEvent;
    KeyEvent keyEvent;
    CharEvent charEvent;
    MouseWheelEvent mouseWheelEvent;
    MouseMoveEvent mouseMoveEvent;
    DoubleClickEvent doubleClickEvent;
    PauseEvent pauseEvent;
    UndoEvent undoEvent;
    SubUndoEvent subUndoEvent;
    UpdateEvent updateEvent;
    SoundsEvent soundsEvent;
    UISliderEvent uiSliderEvent;
    UISliderOnReleaseEvent uiSliderOnReleaseEvent;
    ObserverDeathEvent observerDeathEvent;
    TestEvent testEvent;
    CameraEvent cameraEvent;
    LevelEvent levelEvent;

    // All 56 bytes zero: event type none.
    Event() { std::memset(static_cast<void*>(this), 0, sizeof(Event)); }
    // Clears first and sets the type afterwards, as the reverse order would wipe it.
    // Event(EventType::updateEvent) therefore has a dt of 0.
    explicit Event(EventType eventType) : Event() { type = eventType; }
};

// LevelEvent sets the size: 4 bytes of type and 50 of text make 54, rounded up to 56 for the
// 4-byte alignment. A larger record stops the build here.
static_assert(sizeof(Event) == 56 && alignof(Event) == 8);
static_assert(sizeof(KeyEvent) == 12 && sizeof(UISliderOnReleaseEvent) == 12 && sizeof(LevelEvent) == 56);

// A level event carrying message, cut to the 49 characters the record holds with one warning.
Event MakeLevelEvent(const std::string& message);

// The event crosses the reflection as an empty text; reading any text clears it.
template<>
struct BasicValueText<Event>
{
    static constexpr bool defined = true;
    static std::string ToString(const Event&) { return std::string(); }
    // The text is ignored, so a level event written and read back has type none and an empty
    // message.
    static void FromString(Event& value, const std::string&) { value = Event(); }
    static Event Initial() { return Event(); }
};

VESPER_ENUM_NAME(EventType);
VESPER_ENUM_NAME(SoundEvent);
VESPER_STRUCT_NAME(BaseEvent);
VESPER_STRUCT_NAME(KeyEvent);
VESPER_STRUCT_NAME(CharEvent);
VESPER_STRUCT_NAME(MouseWheelEvent);
VESPER_STRUCT_NAME(MouseMoveEvent);
VESPER_STRUCT_NAME(DoubleClickEvent);
VESPER_STRUCT_NAME(PauseEvent);
VESPER_STRUCT_NAME(UndoEvent);
VESPER_STRUCT_NAME(SubUndoEvent);
VESPER_STRUCT_NAME(UpdateEvent);
VESPER_STRUCT_NAME(SoundsEvent);
VESPER_STRUCT_NAME(UISliderEvent);
VESPER_STRUCT_NAME(UISliderOnReleaseEvent);
VESPER_STRUCT_NAME(ObserverDeathEvent);
VESPER_STRUCT_NAME(TestEvent);
VESPER_STRUCT_NAME(CameraEvent);
VESPER_STRUCT_NAME(LevelEvent);
VESPER_UNION_NAME(Event);
