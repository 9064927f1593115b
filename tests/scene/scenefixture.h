#pragma once

// A running level for the scene tests: an engine object with the registry, a game engine with
// one level, and test components that record their hooks.

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/dllslots.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/sceneservices.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Swaps the engine's slot block for a test's own.
struct VesperEngineTestAccess
{
    static void SetDLLPtrs(VesperEngine& engine, DLLPtrs* block) { engine.dllPtrs = block; }
};

namespace scenetest
{
// A slot block of a test plug-in. Its table slots are set through their members; Add names extra
// slots of the plug-in callback type in the name map, as subscriptions by name find them.
struct TestSlotBlock
{
    DLLPtrs block{};
    std::deque<Announcer::PluginFunction> namedSlots;

    void Add(const std::string& name, Announcer::PluginFunction function)
    {
        namedSlots.push_back(function);
        block.names[name] = reinterpret_cast<DLLSlot*>(&namedSlots.back());
    }

    // Empties a slot that Add named.
    void Clear(const std::string& name) { *reinterpret_cast<Announcer::PluginFunction*>(block.names.at(name)) = nullptr; }
};

// Binds a test block to the engine object for its lifetime; a null block unbinds.
class BoundSlotBlock
{
public:
    explicit BoundSlotBlock(DLLPtrs* block) { Bind(block); }
    ~BoundSlotBlock() { Bind(nullptr); }
    BoundSlotBlock(const BoundSlotBlock&) = delete;
    BoundSlotBlock& operator=(const BoundSlotBlock&) = delete;

    static void Bind(DLLPtrs* block) { VesperEngineTestAccess::SetDLLPtrs(VesperEngine::GetEngine(), block); }
};

// Every recorded hook, as "label:Hook".
inline std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

class RecordingBehaviour : public Behaviour
{
public:
    std::string label = "b";

protected:
    void Awake() override { Record("Awake"); }
    void OnEnabled() override { Record("OnEnabled"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisabled() override { Record("OnDisabled"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) { HookLog().push_back(label + ":" + hook); }

    VESPER_ALLOCATION_FAMILY(RecordingBehaviour, "class RecordingBehaviour");
};

// A component whose wake or start refuses it.
class RefusingComponent : public Component
{
public:
    bool refuseAtStart = false;
    // Throws a std::exception without message instead of a runtime_error with message.
    bool withoutMessage = false;
    std::string message = "No Multiple Refusers";

private:
    void Refuse()
    {
        if (withoutMessage)
            throw std::exception();
        throw std::runtime_error(message);
    }
    void VirtualOnAwake() override
    {
        HookLog().push_back("refuser:VirtualOnAwake");
        if (!refuseAtStart)
            Refuse();
    }
    void VirtualOnStart() override
    {
        if (refuseAtStart)
            Refuse();
    }
    void VirtualOnDestroy() override { HookLog().push_back("refuser:VirtualOnDestroy"); }

    VESPER_ALLOCATION_FAMILY(RefusingComponent, "class RefusingComponent");
};

// A component class that forgot to supply its wake.
class UnconfiguredComponent : public Component
{
    VESPER_ALLOCATION_FAMILY(UnconfiguredComponent, "class UnconfiguredComponent");
};

// Copies through public operations and the registered id, as the Serializer does through reflection.
class CopyingServices : public SceneServices
{
public:
    bool CopyGameObject(GameObject& prototype, GameObject& copy) override
    {
        copy.SetName(prototype.GetName());
        SetID(copy, prototype.getID());
        for (Component* c : prototype.GetAllComponents())
            copy.AddComponent(*c);
        for (GameObject* child : prototype.GetChildrens())
        {
            auto* childCopy = new GameObject();
            CopyGameObject(*child, *childCopy);
            copy.AddChildren(childCopy);
        }
        return true;
    }

    static void SetID(GameObject& object, unsigned long long id)
    {
        auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
        const ClassMemberVarData* member = cls->FindVariable("id");
        *reinterpret_cast<unsigned long long*>(reinterpret_cast<char*>(&object) + member->offset) = id;
    }
};

class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HookLog().clear();
        Debug::logList.clear();
        Debug::logIDList.clear();
        GameObject::GameObjectIDs.clear();
        GameObject::nextID = 1;
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
        RegisterTestClass<RecordingBehaviour, Behaviour>();
        RegisterTestClass<RefusingComponent, Component>();
        RegisterTestClass<UnconfiguredComponent, Component>();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        level = new Level();
        game->currentLevel = level;
        game->allLevels.push_back(level);
        GameEngine::loadState = 1;
    }

    void TearDown() override
    {
        // The game engine owns the running levels: its destructor unloads and deletes them.
        GameEngine::loadState = 0;
        game.reset();
        GameEngine::gameEngine = nullptr;
        VesperEngineTestAccess::SetDLLPtrs(*engine, nullptr);
        SceneServices::Install(nullptr);
        GameObject::GameObjectIDs.clear();
        engine.reset();
    }

public:
    template<typename T, typename Base>
    void RegisterTestClass()
    {
        engine->rttiSys().MakeClassData<T>()->AddBase(BaseClassInfo::Of<T, Base>(AccessPublic));
    }

    // A woken object in the running level with a transform.
    GameObject* Spawn(const std::string& name) { return GameObject::InstantiateEmpty(name); }

    RecordingBehaviour* AddRecorder(GameObject& object, const std::string& label)
    {
        RecordingBehaviour prototype;
        prototype.label = label;
        return static_cast<RecordingBehaviour*>(object.AddComponent(prototype));
    }

    static std::string LastLogText() { return Debug::logList.empty() ? std::string() : Debug::logList.front()->text; }

    std::unique_ptr<VesperEngine> engine;
    std::unique_ptr<GameEngine> game;
    Level* level = nullptr;
};
} // namespace scenetest
