#pragma once

#include <cstddef>
#include <type_traits>

// The three fields with which both physics worlds begin. The game engine's frame update reads
// and writes them, and the plug-in and the editor reach them at these byte positions through the
// link table offsets of the game engine's physic2d and physic3d, so one declaration serves both.
struct PhysicsStepClock
{
    // One step asked for while single-stepping.
    bool stepRequested = false;
    // Steps run only when asked for.
    bool singleStepMode = false;
    // Frame time not yet stepped, in seconds.
    float accumulator = 0.0f;
};

static_assert(std::is_standard_layout_v<PhysicsStepClock>);
static_assert(offsetof(PhysicsStepClock, stepRequested) == 0);
static_assert(offsetof(PhysicsStepClock, singleStepMode) == 1);
static_assert(offsetof(PhysicsStepClock, accumulator) == 4);

// A world that begins with the clock: derived from it as its first and only base and without
// virtual functions, so the clock's fields keep their byte positions in the world.
template<class World>
constexpr bool BeginsWithStepClock()
{
    return std::is_base_of_v<PhysicsStepClock, World> && !std::is_polymorphic_v<World>;
}
