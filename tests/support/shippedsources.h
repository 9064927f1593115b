#pragma once

// The sound sources of the shipped levels as their files store them, read from the element trees
// without waking anything: the object that carries each, its clip, its loop flag and the kinds of
// the object's other components.

#include "systems/core/serialization/dataobject.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace shippedsources
{
struct Source
{
    std::string level;
    std::string object;
    std::string clip;
    bool loop = true;
    // The channel group it plays in; a source that stores none plays in "Master".
    std::string group = "Master";
    // The type names of every component of the object, "class AudioSource" among them.
    std::set<std::string> components;
};

inline const DataObject* ChildNamed(const DataObject& element, const std::string& name)
{
    for (const DataObject* child : element.getChildren())
        if (child->name == name)
            return child;
    return nullptr;
}

inline void CollectSources(const DataObject& element, const std::string& level, std::vector<Source>& sources)
{
    if (element.get("type_name", "") == "class GameObject")
        if (const DataObject* list = ChildNamed(element, "components"))
        {
            std::set<std::string> kinds;
            for (const DataObject* component : list->getChildren())
                kinds.insert(component->get("type_name", ""));
            for (const DataObject* component : list->getChildren())
                if (component->get("type_name", "") == "class AudioSource")
                {
                    const DataObject* clip = ChildNamed(*component, "soundPath");
                    const DataObject* group = ChildNamed(*component, "channelGroup");
                    sources.push_back({level, element.get("name", ""), clip != nullptr ? clip->get("value", "") : "",
                                       component->get("loop", "true") == "true",
                                       group != nullptr ? group->get("value", "Master") : "Master", kinds});
                }
        }
    for (const DataObject* child : element.getChildren())
        CollectSources(*child, level, sources);
}

// Every source of every level file below levels; a file that does not read adds none and is
// named in unread.
inline std::vector<Source> SourcesOfLevels(const std::filesystem::path& levels, std::vector<std::string>* unread = nullptr)
{
    std::vector<Source> sources;
    for (const auto& entry : std::filesystem::directory_iterator(levels))
    {
        if (entry.path().extension() != ".vpl")
            continue;
        DataObject root;
        if (!root.readAsXml(entry.path().string()))
        {
            if (unread != nullptr)
                unread->push_back(entry.path().filename().string());
            continue;
        }
        CollectSources(root, entry.path().filename().string(), sources);
    }
    return sources;
}
} // namespace shippedsources
