#pragma once

#include <cstdint>

class Particle;

// A doubly linked list of particle pointers; its nodes come from the global operator new, so
// each counts 24 bytes in the heap byte counter while it lives.
struct ParticleList
{
    struct Node
    {
        Particle* value;
        Node* next;
        Node* prev;
    };

    ParticleList() = default;
    // A copy holds its own nodes with the same pointers.
    ParticleList(const ParticleList& other);
    ParticleList& operator=(const ParticleList& other);
    ParticleList(ParticleList&& other) noexcept;
    ParticleList& operator=(ParticleList&& other) noexcept;
    ~ParticleList();

    // Throws std::bad_alloc when no node can be made; the list is then unchanged.
    void PushBack(Particle* particle);
    void Clear();

    Node* first = nullptr;
    Node* last = nullptr;
    std::int32_t count = 0;
};

static_assert(sizeof(ParticleList::Node) == 24);
