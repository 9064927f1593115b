/*
 * Implements a doubly linked list of Particle pointers that owns its nodes, while a copied list
 * shares the particles with its source. Copying goes through PushBack, moving takes over the whole
 * chain, and Clear leaves an empty list that can be filled again.
 */
#include "systems/graphics/particlelist.h"

#include <utility>

ParticleList::ParticleList(const ParticleList& other)
{
    try
    {
        for (const Node* node = other.first; node != nullptr; node = node->next)
            PushBack(node->value);
    }
    catch (...)
    {
        // A constructor that throws never reaches its destructor, so the nodes already appended
        // are freed here.
        Clear();
        throw;
    }
}

ParticleList& ParticleList::operator=(const ParticleList& other)
{
    if (this != &other)
    {
        // Copying into a temporary first leaves this list unchanged if an allocation throws.
        ParticleList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ParticleList::ParticleList(ParticleList&& other) noexcept
    : first(std::exchange(other.first, nullptr)), last(std::exchange(other.last, nullptr)),
      count(std::exchange(other.count, 0))
{
}

ParticleList& ParticleList::operator=(ParticleList&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        first = std::exchange(other.first, nullptr);
        last = std::exchange(other.last, nullptr);
        count = std::exchange(other.count, 0);
    }
    return *this;
}

ParticleList::~ParticleList()
{
    Clear();
}

void ParticleList::PushBack(Particle* particle)
{
    Node* node = new Node{particle, nullptr, last};
    if (last == nullptr)
        first = node;
    else
        last->next = node;
    last = node;
    ++count;
}

void ParticleList::Clear()
{
    Node* node = first;
    while (node != nullptr)
    {
        Node* next = node->next;
        delete node;
        node = next;
    }
    first = nullptr;
    last = nullptr;
    count = 0;
}
