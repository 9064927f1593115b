#pragma once

// What the property editors' sources share among themselves.

#include "systems/editors/editorsystems/editorpropertyeditors.h"

#include <imgui.h>

#include <memory>
#include <typeinfo>
#include <vector>

namespace IMGUI
{
// EditMember with the identities of the objects' values where the caller knows them (the members
// of a nested value belong to the value's own object); an empty or null entry is worked out.
bool EditMemberOf(std::vector<void*> objects, ClassMemberVarData& member,
                  const std::vector<std::shared_ptr<const TargetIdentity>>& identities);

namespace detail
{
// The type registered for exactly info.
bool Is(const TypeData* type, const std::type_info& info);
// A class derived from base (base itself does not count).
bool DerivesFrom(const TypeData* type, const std::type_info& base);
void RedText(const char* text);

// Greys a widget at half alpha and stops its input while disabled; undone on leaving the scope.
struct EnabledBracket
{
    explicit EnabledBracket(bool disabled);
    ~EnabledBracket();
    EnabledBracket(const EnabledBracket&) = delete;
    EnabledBracket& operator=(const EnabledBracket&) = delete;
};

// Red, pink under the mouse, while the targets' values differ; the style's own colours otherwise.
struct MixedColours
{
    MixedColours(bool allEqual, ImGuiCol normal, ImGuiCol active, ImGuiCol hovered);
    ~MixedColours();
    MixedColours(const MixedColours&) = delete;
    MixedColours& operator=(const MixedColours&) = delete;
};

// A registered target for a part of whole's value, one step further: an element, a pointed
// object, an argument or a vector component. withOwner keeps whole's object and member.
EditTarget PartTarget(const EditTarget& whole, TypeData* type, void* value, TargetStep step, bool indirect,
                      bool withOwner = true);

// The direct list of an indirect one, each target registered under a new slot.
EditTargets DirectList(const EditTargets& indirect);
} // namespace detail
} // namespace IMGUI
