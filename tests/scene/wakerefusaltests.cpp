#include "scenefixture.h"

#include "support/scratchfolder.h"
#include "systems/audio/audiolistener.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/button.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/levelmanager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <list>
#include <string>

using namespace scenetest;

namespace
{
template<typename T>
Component* Make()
{
    return AllocationFamilyAccess::Allocate<T>();
}

template<typename T>
bool IsA(const Component* c)
{
    return dynamic_cast<const T*>(c) != nullptr;
}

// A pair of components that one object cannot hold together: the second refuses to wake or to
// start, with the message the game reads.
struct Pair
{
    const char* name;
    std::function<Component*()> first;
    std::function<Component*()> second;
    // True for a component of the kind the second one is.
    std::function<bool(const Component*)> ofSecondKind;
    const char* refusal;
    // Components of the second's kind the object keeps: the first, when it is of that kind.
    int kept = 1;
};

// What the object holds once the second is left out: its transform and the pair's first.
std::size_t HeldAfter(const Pair& pair)
{
    return std::string(pair.name) == "two transforms" ? 1u : 2u;
}

const std::vector<Pair>& Pairs()
{
    static const std::vector<Pair> pairs = {
        {"two transforms", Make<Transform>, Make<Transform>, IsA<Transform>, "No Multiple transform"},
        {"two audio listeners", Make<AudioListener>, Make<AudioListener>, IsA<AudioListener>,
         "No multiple Audio Listeners!"},
        {"two 3D bodies", Make<Rigidbody3D>, Make<Rigidbody3D>, IsA<Rigidbody3D>, "No Multiple Rigidbodies"},
        {"a 3D collider beside a 2D body", Make<Rigidbody2D>, Make<BoxCollider>, IsA<BoxCollider>,
         "Existing 2D component", 0},
        {"two lights", Make<LightComponent>, Make<LightComponent>, IsA<LightComponent>, "No Multiple Light Component"},
        {"two buttons", Make<Button>, Make<Button>, IsA<Button>, "No multiple renderers allowed"},
    };
    return pairs;
}

// The object reached through the Serializer's own member, as a damaged file would fill it.
std::list<Component*>& ComponentsOf(GameObject& object)
{
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
    const ClassMemberVarData* member = cls->FindVariable("components");
    return *reinterpret_cast<std::list<Component*>*>(reinterpret_cast<char*>(&object) + member->offset);
}

// An object "Pair" holding a transform (unless the pair is of transforms) and both components
// of the pair, with a child "Inside" that must still wake.
GameObject* PairObject(const Pair& pair)
{
    auto* object = AllocationFamilyAccess::Allocate<GameObject>();
    object->SetName("Pair");
    std::list<Component*>& components = ComponentsOf(*object);
    Component* first = pair.first();
    if (!IsA<Transform>(first))
        components.push_back(Make<Transform>());
    components.push_back(first);
    components.push_back(pair.second());
    auto* inside = AllocationFamilyAccess::Allocate<GameObject>();
    inside->SetName("Inside");
    ComponentsOf(*inside).push_back(Make<Transform>());
    object->AddChildren(inside);
    return object;
}

int CountOfKind(const GameObject& object, const Pair& pair)
{
    int count = 0;
    for (const Component* c : object.GetAllComponents())
        count += pair.ofSecondKind(c) ? 1 : 0;
    return count;
}

bool LoggedError(const std::string& text)
{
    for (const auto* entry : Debug::logList)
        if (entry->type == Debug::Error && entry->text.find(text) != std::string::npos)
            return true;
    return false;
}

class WakeRefusalTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        SceneServices::Install(&EngineSceneServices::Instance());
        std::filesystem::create_directories("data/levels");
        std::filesystem::create_directories("data/Archetypes");
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        AssetEngine::UnloadAll();
    }

    // The refusal is logged as an error naming the file, the object and the component's message.
    static void ExpectRefusalLogged(const Pair& pair, const std::string& file)
    {
        EXPECT_TRUE(LoggedError(std::string("\"Pair\" of ") + file + ": " + pair.refusal)) << pair.name;
    }

    ScratchFolder folder;
};

// A level whose object holds such a pair loads and starts: the second component is left out,
// the rest of the object and of the level wakes, and the message says where it came from.
TEST_F(WakeRefusalTest, ALevelHoldingARefusedPairLoadsWithoutTheRefusedComponent)
{
    for (const Pair& pair : Pairs())
    {
        SCOPED_TRACE(pair.name);
        Debug::logList.clear();
        const std::string path = "data/levels/Pairs.vpl";
        Level* written = Level::CreateDefault("Pairs");
        written->GetRootGameObjectList().push_back(PairObject(pair));
        auto* after = AllocationFamilyAccess::Allocate<GameObject>();
        after->SetName("After");
        ComponentsOf(*after).push_back(Make<Transform>());
        written->GetRootGameObjectList().push_back(after);
        ASSERT_TRUE(Serializer::saveLevelToFile(written, path));
        delete written;

        GameEngine::loadState = 1;
        LevelManager::LoadLevel(path);
        ASSERT_EQ(GameEngine::loadState, 2);
        game->UpdateLevelChange();
        level = nullptr;
        ASSERT_NE(game->currentLevel, nullptr);
        EXPECT_EQ(GameEngine::loadState, 1);
        GameObject* object = GameObject::Find("Pair");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(CountOfKind(*object, pair), pair.kept);
        EXPECT_EQ(object->GetAllComponents().size(), HeldAfter(pair));
        ASSERT_NE(object->GetTransform(), nullptr);
        EXPECT_EQ(object->GetComponent<Transform>(), object->GetTransform());
        EXPECT_NE(GameObject::Find("Inside"), nullptr);
        EXPECT_NE(GameObject::Find("After"), nullptr);
        for (const Component* c : object->GetAllComponents())
            EXPECT_EQ(c->GetGameObject(), object);
        EXPECT_TRUE(game->currentLevel->pendingStart.empty());
        ExpectRefusalLogged(pair, path);

        // A restart copies the level as read again, with the same outcome.
        Debug::logList.clear();
        LevelManager::Restart();
        game->UpdateLevelChange();
        object = GameObject::Find("Pair");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(CountOfKind(*object, pair), pair.kept);
        ExpectRefusalLogged(pair, path);
        game->UnloadAll();
    }
}

// The same pairs in an archetype: read, woken as a prefab and instantiated into the running
// level, each copy holding one component of the kind.
TEST_F(WakeRefusalTest, AnArchetypeHoldingARefusedPairInstantiatesWithoutTheRefusedComponent)
{
    for (const Pair& pair : Pairs())
    {
        SCOPED_TRACE(pair.name);
        Debug::logList.clear();
        GameObject* written = PairObject(pair);
        const std::string path = written->SaveAsArchetype("Pair", "data/Archetypes");
        delete written;
        ASSERT_EQ(path, "data/Archetypes/Pair.vpa");

        // A refusal that needs a running game (the listener's) or a start (the button's) shows
        // only when the copy wakes in the level.
        Archetype* archetype = Archetype::Load(path);
        ASSERT_NE(archetype, nullptr);
        ASSERT_NE(archetype->GetPrefab(), nullptr);
        EXPECT_GE(CountOfKind(*archetype->GetPrefab(), pair), pair.kept);
        GameObject* made = Archetype::Instantiate(path);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(CountOfKind(*made, pair), pair.kept);
        EXPECT_EQ(made->GetAllComponents().size(), HeldAfter(pair));
        ASSERT_NE(made->GetTransform(), nullptr);
        ASSERT_EQ(made->GetChildrens().size(), 1u);
        EXPECT_NE(made->GetChildrens().front()->GetTransform(), nullptr);
        EXPECT_TRUE(level->pendingStart.empty());
        ExpectRefusalLogged(pair, path);
        GameObject::Destroy(made);
        game->DestroyQueuedObjects();
        AssetEngine::UnloadAll();
    }
}
} // namespace
