#pragma once

#include <algorithm>
#include <vector>

// The partner lists both physics worlds keep on their colliders.
namespace PartnerLists
{
template<typename Collider>
void EraseAll(std::vector<Collider*>& list, const Collider* collider)
{
    list.erase(std::remove(list.begin(), list.end(), collider), list.end());
}

template<typename Collider>
bool Holds(const std::vector<Collider*>& list, const Collider* collider)
{
    return std::find(list.begin(), list.end(), collider) != list.end();
}

// Records a contact between self and other in both colliders' lists; true when the two were
// already touching, so the contact persists rather than begins.
template<typename Collider>
bool Link(Collider* self, Collider* other)
{
    const bool persists = Holds(other->touchingPartners, self);
    if (!persists)
    {
        other->touchingPartners.push_back(self);
        self->touchingPartners.push_back(other);
    }
    other->stepPartners.push_back(self);
    self->stepPartners.push_back(other);
    return persists;
}

// Takes self out of every partner's lists and empties its own.
template<typename Collider>
void Unlink(Collider* self)
{
    for (Collider* partner : self->touchingPartners)
        if (partner != self)
        {
            EraseAll(partner->touchingPartners, self);
            EraseAll(partner->stepPartners, self);
        }
    for (Collider* partner : self->stepPartners)
        if (partner != self)
            EraseAll(partner->stepPartners, self);
    self->touchingPartners.clear();
    self->stepPartners.clear();
}
} // namespace PartnerLists
