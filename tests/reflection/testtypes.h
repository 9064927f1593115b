#pragma once

// Small classes and enumerations that the reflection tests register themselves.

#include "systems/core/reflection/rttisystem.h"

#include <cstdint>

namespace refltest
{
class Announcer
{
public:
    virtual ~Announcer() = default;
    int announcerCount = 0;
    // Not std::uint64_t: that is unsigned long here, which reflected layouts keep out.
    unsigned long long announcerId = 0;
};

// A second base, so that it lies behind the Announcer part of every derived object.
class Observer
{
public:
    virtual ~Observer() = default;
    float observerWeight = 0.0f;
    int observerCount = 0;
};

class Primora : public Announcer, public Observer
{
public:
    int primoraValue = 0;
};

class Component : public Primora
{
public:
    bool enabled = true;
};

class BoxCollider : public Component
{
public:
    float width = 1.0f;
};

// Never registered: a pointer to it finds no descriptor.
class UnregisteredCollider : public Component
{
};

class Hidden
{
public:
    int secret = 0;
};

// A private base still counts as a base.
class Sealed : private Hidden
{
public:
    int open = 0;
};

enum KeyState : char;

struct Plain
{
    int a = 0;
    const int limit = 7;
    float b = 0.0f;
    KeyState key{};
};

// Holds a reflected class by value, so that the class also stands under a member pointer.
struct Holder
{
    Primora part;
};

// A class without virtual functions: pointers to it keep their static type.
class Engine
{
public:
    int frame = 0;
};

class Abstract
{
public:
    virtual ~Abstract() = default;
    virtual void Run() = 0;
};

enum CameraFollowMode
{
    FIXED = 0,
    ELASTIC = 1,
    SMOOTH = 2,
    THREE = 3,
    CUSTOM = 4,
};

enum class ButtonState : char
{
    Idle = 0,
    Hover = 1,
    Pressed = 2,
};

// Met only as a member type, so it gets no enumerators.
enum KeyState : char
{
};
} // namespace refltest

VESPER_CLASS_NAME(refltest::Announcer);
VESPER_CLASS_NAME(refltest::Observer);
VESPER_CLASS_NAME(refltest::Primora);
VESPER_CLASS_NAME(refltest::Component);
VESPER_CLASS_NAME(refltest::BoxCollider);
VESPER_CLASS_NAME(refltest::UnregisteredCollider);
VESPER_CLASS_NAME(refltest::Hidden);
VESPER_CLASS_NAME(refltest::Sealed);
VESPER_STRUCT_NAME(refltest::Plain);
VESPER_CLASS_NAME(refltest::Engine);
VESPER_STRUCT_NAME(refltest::Holder);
VESPER_CLASS_NAME(refltest::Abstract);
VESPER_ENUM_NAME(refltest::CameraFollowMode);
VESPER_ENUM_NAME(refltest::ButtonState);
VESPER_ENUM_NAME(refltest::KeyState);
