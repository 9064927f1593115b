#pragma once

// The boilerplate every gameplay component carries, placed once at the end of its declaration:
//
//     class PullNode : public Behaviour
//     {
//     public:
//         PullNode() = default;  // the defaults stand as member initialisers
//         ...
//         VESPER_GAMEPLAY_COMPONENT(PullNode, "class PullNode");
//     };
//
// It gives the allocation family with its statics private (objects are made zero-filled, then
// default-constructed, and recorded in the memory tracker), copying that copies the base and then
// every member unchanged (pointers, not their targets), moving that takes over what members own,
// and the shared destructor, which adds nothing to the bases'. The class writes its own default
// constructor. The forwarding test reaches its hooks, whatever their access, as a friend.

#include "systems/core/memory/allocationfamily.h"

struct DLLForwardingTestAccess;

#define VESPER_GAMEPLAY_COMPONENT(Type, Spelled)                                                       \
public:                                                                                                \
    Type(const Type&) = default;                                                                       \
    Type(Type&&) = default;                                                                            \
    Type& operator=(const Type&) = default;                                                            \
    Type& operator=(Type&&) = default;                                                                 \
    ~Type() override = default;                                                                        \
                                                                                                       \
private:                                                                                               \
    friend struct ::DLLForwardingTestAccess;                                                           \
    VESPER_ALLOCATION_FAMILY(Type, Spelled)
