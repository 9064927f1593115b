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
} // namespace PartnerLists
