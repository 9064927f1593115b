/*
 * Sends levels and archetypes through the real Serializer, files on disk and the asset engine, and
 * checks that what comes back is the same scene. SetUp has to register the test behaviours and
 * their members first, since both the stored data and the event made in BuildHall depend on that
 * registration. The tests save a scene, delete the source and load the file again, so pointers and
 * events can only be right if they were resolved to the new objects. The last test compares the
 * disk before and after archetype saves that must be refused.
 */
#include "scenefixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "vesperengines/archetype.h"
#include "vesperengines/functionevent.h"
#include "vesperengines/levelmanager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace scenetest;

namespace
{
// A behaviour aimed at another object of its level, and one that lights up when called.
class Follower : public Behaviour
{
public:
    GameObject* target = nullptr;
    // The default differs from the 2.5 that BuildHall sets, so a speed that was not loaded shows
    // up.
    float speed = 1.0f;

    VESPER_ALLOCATION_FAMILY(Follower, "class Follower");
};

class Bulb : public Behaviour
{
public:
    // Adds instead of assigning, so an event that ran twice would give 6 and not 3.
    void Light(int times) { lit += times; }
    int lit = 0;

    VESPER_ALLOCATION_FAMILY(Bulb, "class Bulb");
};

// A switch whose flip runs its stored events, as a widget's event list does.
class Switch : public Behaviour
{
public:
    std::vector<FunctionEvent> onFlip;

    VESPER_ALLOCATION_FAMILY(Switch, "class Switch");
};

// The real Serializer and asset engine behind the scene model, with the engine's own services.
class LevelFileTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        SceneServices::Install(&EngineSceneServices::Instance());
        RTTISystem& registry = engine->rttiSys();
        ClassData* follower = Register<Follower>();
        AddVariable(follower, &Follower::target, "target");
        AddVariable(follower, &Follower::speed, "speed");
        ClassData* bulb = Register<Bulb>();
        // The function is made from the member pointer and then entered in the class under the
        // same name, which is what FindFunction("Light") in BuildHall looks for.
        FunctionData* light = registry.GetFunction<&Bulb::Light>("Light");
        bulb->AddMember(registry.CreateMember(light, bulb, "Light", AccessPublic, 0, false, true, true, false, false));
        AddVariable(Register<Switch>(), &Switch::onFlip, "onFlip");
    }

    void TearDown() override
    {
        SceneTest::TearDown();
        // Assets go last, after the base fixture has taken down the game that used them.
        AssetEngine::UnloadAll();
    }

    template<typename T>
    ClassData* Register()
    {
        ClassData* cls = engine->rttiSys().MakeClassData<T>();
        // The base has to be entered before the inherited variables are collected, or there would
        // be nothing to inherit from.
        cls->AddBase(BaseClassInfo::Of<T, Behaviour>(AccessPublic));
        engine->rttiSys().InheritVariables(0xF0000000, *cls, cls->inheritedVariables);
        return cls;
    }

    template<typename X, typename M>
    void AddVariable(ClassData* cls, M X::*member, const char* name)
    {
        // The offset is measured on a real object, as the distance in bytes from its start to the
        // member, so X needs a default constructor. For Follower on a 64-bit platform, speed lies
        // 8 bytes after target.
        const X probe;
        const auto offset = static_cast<std::uint64_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                                       reinterpret_cast<const char*>(&probe));
        RTTISystem& registry = engine->rttiSys();
        cls->AddMember(registry.CreateMember(registry.GetType<M X::*>(), cls, name, AccessPublic, offset, false, true,
                                             true, false, false));
    }

    // A level as the editor builds one: "Hall" holds "Lamp" (with "Bulb" below it) and "Guard",
    // whose follower aims at "Bulb", and "Wall" with a switch that lights the bulb.
    static Level* BuildHall()
    {
        Level* hall = Level::CreateDefault("Hall");
        GameObject* lamp = NewObject("Lamp");
        GameObject* bulbObject = NewObject("Bulb");
        Bulb* bulb = bulbObject->AddComponent<Bulb>();
        lamp->AddChildren(bulbObject);
        GameObject* guard = NewObject("Guard");
        auto* follower = guard->AddComponent<Follower>();
        // The target lies in Lamp's branch and not in Guard's, so it cannot be resolved from
        // Guard's own subtree alone.
        follower->target = bulbObject;
        follower->speed = 2.5f;
        GameObject* wall = NewObject("Wall");
        auto* flip = wall->AddComponent<Switch>();
        FunctionEvent event;
        event.SetTarget(bulb);
        // Relies on SetUp having registered Bulb and Light under exactly these names, because the
        // result of the lookup is used at once.
        event.SetFunction(static_cast<ClassData*>(VesperEngine::RTTISys().FindType("class Bulb"))->FindFunction("Light"));
        // An argument is kept as a type and a text; "3" becomes the int passed to Light when the
        // event fires.
        event.AddArgument(VesperEngine::RTTISys().FindType("int"), "3");
        flip->onFlip.push_back(event);
        // Bulb is left out because it is reached through Lamp; listing it as well would give it
        // two places in the tree.
        for (GameObject* object : {lamp, guard, wall})
            hall->GetRootGameObjectList().push_back(object);
        return hall;
    }

    // Made with plain new and not entered in the running level, so the caller must either hand the
    // object to a level or delete it.
    static GameObject* NewObject(const std::string& name)
    {
        auto* object = new GameObject();
        object->SetName(name);
        object->AddComponent<Transform>();
        return object;
    }

    static std::vector<std::string> Names(const std::list<GameObject*>& objects)
    {
        std::vector<std::string> names;
        for (const GameObject* object : objects)
            names.push_back(object->GetName());
        return names;
    }

    // Relative paths such as data/levels resolve inside this scratch folder. As a fixture member
    // it is there before SetUp and goes after TearDown.
    ScratchFolder folder;
};

TEST_F(LevelFileTest, ALevelWrittenByTheSerializerLoadsBackIntoTheSameScene)
{
    Level* hall = BuildHall();
    std::filesystem::create_directories("data/levels");
    // The result is kept and asserted only after the delete, because a failing ASSERT leaves the
    // test at once and hall would leak.
    const bool saved = Serializer::saveLevelToFile(hall, "data/levels/Hall.vpl");
    delete hall;
    ASSERT_TRUE(saved);

    LevelManager::LoadLevel("data/levels/Hall.vpl");
    // LoadLevel only asks for the change, which loadState 2 shows; UpdateLevelChange then carries
    // it out and sets currentLevel.
    ASSERT_EQ(GameEngine::loadState, 2);
    ASSERT_TRUE(game->UpdateLevelChange());
    Level* running = game->currentLevel;
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->GetName(), "Hall");
    EXPECT_EQ(running->GetFilePath(), "data/levels/Hall.vpl");
    EXPECT_EQ(Names(running->GetRootGameObjectList()),
              (std::vector<std::string>{"Main Camera", "Empty GameObject", "Lamp", "Guard", "Wall"}));
    EXPECT_NE(running->root.GetTransform(), nullptr);

    GameObject* lamp = GameObject::Find("Lamp");
    GameObject* bulbObject = GameObject::Find("Bulb");
    GameObject* guard = GameObject::Find("Guard");
    ASSERT_TRUE(lamp && bulbObject && guard);
    EXPECT_EQ(Names(lamp->GetChildrens()), (std::vector<std::string>{"Bulb"}));
    EXPECT_EQ(bulbObject->GetParent(), lamp);
    EXPECT_EQ(bulbObject->GetCurrentLevel(), running);
    // Exactly the Transform and the Follower: a loader that added a Transform of its own beside
    // the stored one would make three.
    ASSERT_EQ(guard->GetAllComponents().size(), 2u);
    EXPECT_NE(guard->GetComponent<Transform>(), nullptr);
    auto* follower = guard->GetComponent<Follower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_FLOAT_EQ(follower->speed, 2.5f);
    EXPECT_EQ(follower->target, bulbObject) << "the pointer aims at the running copy's object";
    EXPECT_EQ(follower->GetGameObject(), guard);

    // The stored event calls the running copy's bulb.
    auto* flip = GameObject::Find("Wall")->GetComponent<Switch>();
    ASSERT_NE(flip, nullptr);
    ASSERT_EQ(flip->onFlip.size(), 1u);
    auto* bulb = bulbObject->GetComponent<Bulb>();
    EXPECT_EQ(flip->onFlip.front().GetTarget(), bulb);
    FireFunctionEvents(flip->onFlip);
    // lit is not registered and so is not stored; it starts at 0 in the loaded copy, and the one
    // event adds 3.
    EXPECT_EQ(bulb->lit, 3);

    // The level as read is a separate scene of the same objects.
    EXPECT_EQ(Names(game->previousLevel->GetRootGameObjectList()), Names(running->GetRootGameObjectList()));
    EXPECT_NE(game->previousLevel->GetRootGameObjectList().front(), running->GetRootGameObjectList().front());
}

TEST_F(LevelFileTest, AnArchetypeSavedFromAnObjectInstantiatesWithItsPointersInsideTheCopy)
{
    Level* hall = BuildHall();
    // Three steps skip "Main Camera" and "Empty GameObject", which CreateDefault supplies, and
    // then Lamp.
    GameObject* guard = *std::next(hall->GetRootGameObjectList().begin(), 3);
    // The guard now follows its own child, so the pointer stays inside the archetype.
    GameObject* badge = NewObject("Badge");
    guard->AddChildren(badge);
    guard->GetComponent<Follower>()->target = badge;
    std::filesystem::create_directories("data/Archetypes");
    EXPECT_EQ(guard->SaveAsArchetype("Guard", "data/Archetypes"), "data/Archetypes/Guard.vpa");
    // With the source gone, the instances below can come only from the file.
    delete hall;

    // Two spellings of one file, with a backslash and without "data/", then the full path. Both
    // must lead to the same archetype, which the list of its instances confirms further down.
    GameObject* first = Archetype::Instantiate("Archetypes\\Guard.vpa");
    GameObject* second = Archetype::Instantiate("data/Archetypes/Guard.vpa");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetName(), "Guard");
    EXPECT_EQ(first->GetParent(), &level->root);
    for (GameObject* made : {first, second})
    {
        ASSERT_EQ(made->GetChildrens().size(), 1u);
        auto* follower = made->GetComponent<Follower>();
        ASSERT_NE(follower, nullptr);
        // Each instance has to follow its own badge, not that of the prefab or of the other
        // instance.
        EXPECT_EQ(follower->target, made->GetChildrens().front());
    }
    Archetype* archetype = Archetype::Load("Archetypes/Guard.vpa");
    ASSERT_NE(archetype, nullptr);
    EXPECT_EQ(archetype->GetGameObjectList(), (std::list<GameObject*>{first, second}));
    // The prefab is an object of its own that the archetype keeps for copying, not the first
    // instance handed out.
    EXPECT_NE(archetype->GetPrefab(), first);
}
// Every file below the working folder but outside its data/, with its content.
std::map<std::string, std::string> FilesOutsideData()
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    {
        // The iterator yields paths such as "./data/x"; normalising removes the "./" and gives
        // forward slashes, without which the prefix test below would not match.
        const std::string path = entry.path().lexically_normal().generic_string();
        // Searching from position 0 matches only at the start, so mydata/, data2/ and tests/data/
        // stay in the snapshot.
        if (entry.is_regular_file() && path.rfind("data/", 0) != 0)
        {
            // Binary mode keeps the content byte for byte, so comparing two snapshots shows
            // changed files as well as added and deleted ones.
            std::ifstream in(entry.path(), std::ios::binary);
            files[path].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return files;
}

// Name and folder may come from a call by name: whatever does not resolve inside the working
// folder's data/ as a whole is refused before anything outside it is deleted or written, also
// when "data/" stands somewhere inside the folder's name.
TEST_F(LevelFileTest, AnArchetypeSaveOutsideTheDataFolderTouchesNothing)
{
    const std::filesystem::path outside = std::filesystem::absolute("outside");
    std::filesystem::create_directories("data/Archetypes");
    for (const char* folder : {"outside", "tests/data", "mydata", "other/data", "data2/data"})
    {
        // The files stand where a wrongly accepted save would strike. victim has an archetype and
        // a .meta to lose, while evil has only a .meta, so a newly written evil.vpa would show
        // too.
        ScratchFolder::Write(std::string(folder) + "/victim.vpa", "archetype");
        ScratchFolder::Write(std::string(folder) + "/victim.meta", "preview");
        ScratchFolder::Write(std::string(folder) + "/evil.meta", "preview");
    }
    GameObject* object = NewObject("Evil");
    // Each row leaves data/ in its own way: data/Archetypes/../../outside climbs back up to
    // outside, a name can climb just as a folder can, and "data/victim" in "tests" ends up as
    // tests/data/victim.
    const struct
    {
        std::string name;
        std::string folder;
    } cases[] = {
        {"evil", outside.string()},
        {"evil", "data/Archetypes/../../outside"},
        {"../../outside/evil", "data/Archetypes"},
        {"victim", "tests/data"},
        {"victim", "mydata"},
        {"victim", "other/data"},
        {"victim", "./tests/data"},
        {"victim", "data2/data"},
        {"victim", "data/../tests/data"},
        {"victim", "tests\\data"},
        {"data/victim", "tests"},
    };
    const std::map<std::string, std::string> before = FilesOutsideData();
    for (const auto& c : cases)
    {
        // Cleared for each row, so the entry checked below comes from this save and not from an
        // earlier one.
        Debug::logList.clear();
        EXPECT_EQ(object->SaveAsArchetype(c.name, c.folder), "") << c.folder << " " << c.name;
        EXPECT_EQ(FilesOutsideData(), before) << c.folder << " " << c.name;
        ASSERT_FALSE(Debug::logList.empty());
        EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
        EXPECT_NE(Debug::logList.front()->text.find("leaves the data folder"), std::string::npos);
    }
    // A folder given without "data/" is saved where the archetype load of the same path reads.
    EXPECT_EQ(object->SaveAsArchetype("Kept", "Archetypes"), "data/Archetypes/Kept.vpa");
    EXPECT_TRUE(std::filesystem::exists("data/Archetypes/Kept.vpa"));
    // The returned path is the folder, a slash and the file name joined as given, hence ".//"; the
    // file system still resolves it to data/Archetypes/Nested.vpa.
    EXPECT_EQ(object->SaveAsArchetype("Nested", "data/Archetypes/./"), "data/Archetypes/.//Nested.vpa");
    EXPECT_TRUE(std::filesystem::exists("data/Archetypes/Nested.vpa"));
    // A save whose file cannot be written says so and returns no path.
    std::filesystem::create_directories("data/Archetypes/Blocked.vpa");
    Debug::logList.clear();
    EXPECT_EQ(object->SaveAsArchetype("Blocked", "data/Archetypes"), "");
    EXPECT_FALSE(Debug::logList.empty());
    // A missing folder is not created by the save, which fails instead.
    EXPECT_EQ(object->SaveAsArchetype("Lost", "data/NoSuchFolder"), "");
    EXPECT_EQ(FilesOutsideData(), before);
    // The object was not put into a level, so the test has to free it.
    delete object;
}
} // namespace
