#pragma once

// Levels and archetypes for the scene tests: a scratch working folder and a stand-in for the
// Serializer's file services in a line format of its own, so the scene model's rules are tested
// apart from the real file forms (which have their own round-trip tests).

#include "scenefixture.h"
#include "support/scratchfolder.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "vesperengines/levelmanager.h"

#include <fstream>
#include <string>
#include <vector>

namespace scenetest
{
// Level file: the root's name, then one top-level object a line, "name" or "name:label" for an
// object with a RecordingBehaviour of that label; a first line "!bad" fails the read.
// Archetype file: the prefab's name, then one child name a line.
class LineFileServices : public EngineSceneServices
{
public:
    bool CopyGameObject(GameObject& prototype, GameObject& copy) override
    {
        copier.CopyGameObject(prototype, copy);
        CopyArchetypePaths(prototype, copy);
        return true;
    }

    // The reflected archetypePath, which the Serializer copies with every object.
    static std::string& ArchetypePath(GameObject& object)
    {
        auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
        const ClassMemberVarData* member = cls->FindVariable("archetypePath");
        return *reinterpret_cast<std::string*>(reinterpret_cast<char*>(&object) + member->offset);
    }

    GameObject* ReadGameObjectFile(const std::string& path) override
    {
        ++prefabReads;
        const std::vector<std::string> lines = Lines(path);
        if (lines.empty() || lines.front().empty())
            return nullptr;
        GameObject* prefab = MakeObject(lines.front());
        for (std::size_t i = 1; i < lines.size(); ++i)
            prefab->AddChildren(MakeObject(lines[i]));
        return prefab;
    }

    Level* ReadLevelFile(const std::string& path) override
    {
        const std::vector<std::string> lines = Lines(path);
        if (lines.empty() || lines.front() == "!bad")
            return nullptr;
        auto* level = new Level();
        level->root.SetName(lines.front());
        level->root.AddComponent<Transform>();
        for (std::size_t i = 1; i < lines.size(); ++i)
            level->GetRootGameObjectList().push_back(MakeObject(lines[i]));
        return level;
    }

    bool CopyLevel(Level& source, Level& copy) override
    {
        ++levelCopies;
        copy.root.SetName(source.GetName());
        copy.root.AddComponent<Transform>();
        for (GameObject* object : source.GetRootGameObjectList())
        {
            auto* objectCopy = new GameObject();
            CopyGameObject(*object, *objectCopy);
            copy.GetRootGameObjectList().push_back(objectCopy);
        }
        return true;
    }

    int prefabReads = 0;
    int levelCopies = 0;

private:
    static std::vector<std::string> Lines(const std::string& path)
    {
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    static void CopyArchetypePaths(GameObject& prototype, GameObject& copy)
    {
        ArchetypePath(copy) = ArchetypePath(prototype);
        auto from = prototype.GetChildrens().begin();
        for (GameObject* child : copy.GetChildrens())
            CopyArchetypePaths(**from++, *child);
    }

    static GameObject* MakeObject(const std::string& line)
    {
        auto* object = new GameObject();
        const std::size_t colon = line.find(':');
        object->SetName(line.substr(0, colon));
        object->AddComponent<Transform>();
        if (colon != std::string::npos)
        {
            RecordingBehaviour prototype;
            prototype.label = line.substr(colon + 1);
            object->AddComponent(prototype);
        }
        return object;
    }

    CopyingServices copier;
};

class LevelTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        SceneServices::Install(&services);
    }

    void TearDown() override
    {
        // Assets outlive the game engine, as at shut-down.
        SceneTest::TearDown();
        AssetEngine::UnloadAll();
    }

public:
    static std::vector<std::string> Names(const std::list<GameObject*>& objects)
    {
        std::vector<std::string> names;
        for (const GameObject* object : objects)
            names.push_back(object->GetName());
        return names;
    }

    static bool Logged(const std::string& text)
    {
        for (const Debug* entry : Debug::logList)
            if (entry->text == text)
                return true;
        return false;
    }

    // Levels alive now, as the memory tracker counts them.
    static int LiveLevels()
    {
        const auto& records = VesperEngine::GetMemoryTracker().typeRecords;
        const auto found = records.find(TypeNameOf<Level>());
        return found == records.end() ? 0 : found->second.count;
    }

    ScratchFolder folder;
    LineFileServices services;
};
} // namespace scenetest
