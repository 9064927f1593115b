/*
 * Saves levels, archetypes, profiles and named settings to real files and loads them into other
 * objects or changed values. The scene tests build a small object tree with a pointer between
 * siblings, send it through one of the serializer's entry points and check that the pointer lands
 * inside the rebuilt tree. Values held outside the saved object, such as the gamma, are changed
 * between saving and loading, so only the file can bring them back. Missing files are tried for
 * each kind as well, because the loaders differ in what they leave in the caller's pointer.
 */
#include "serialization/serializertestsupport.h"

#include "systems/core/files/filehelpers.h"
#include "systems/core/serialization/serializersceneservices.h"

using namespace serialtest;

namespace
{
// Returns a reference into the object itself, so assigning through it changes the object directly.
// T has to be the exact member type, as the cast cannot check it.
template<typename T>
T& MemberOf(void* object, const ClassData& cls, const std::string& name)
{
    for (const ClassMemberVarData* variable : cls.GetAllVariables())
        if (variable->name == name)
            return *reinterpret_cast<T*>(static_cast<char*>(object) + variable->offset);
    throw std::runtime_error("no member " + name);
}

// A scene: an object with two children; the first child's spinner follows the second child.
class SceneFileTest : public SerializerTest
{
protected:
    // The registry returns a general type record; the cast down is valid because GameObject is
    // registered as a class.
    const ClassData& GameObjectClass() const
    {
        return static_cast<const ClassData&>(*engine->rttiSys().LookupType<GameObject>());
    }
    std::list<Component*>& Components(GameObject& object) const
    {
        return MemberOf<std::list<Component*>>(&object, GameObjectClass(), "components");
    }
    std::list<GameObject*>& Children(GameObject& object) const
    {
        // The text must match the registered member name exactly, including its spelling, or the
        // lookup throws.
        return MemberOf<std::list<GameObject*>>(&object, GameObjectClass(), "childrens");
    }

    // Fills top with two children, "Left" (a spinner following "Right") and "Right" (a marker).
    void BuildScene(GameObject& top)
    {
        // The lists are assigned as a whole, so anything they held would be dropped without being
        // freed. The object passed in should therefore have no children yet.
        auto* left = new GameObject();
        left->SetName("Left");
        auto* right = new GameObject();
        right->SetName("Right");
        auto* spinner = new Spinner();
        spinner->speed = 4.5f;
        // The target is the later sibling: when the spinner is read, "Right" does not exist yet.
        // The pointer can be set only after the whole tree has been rebuilt.
        spinner->follow = right;
        Components(*left) = {spinner};
        auto* marker = new Marker();
        marker->note = "goal";
        Components(*right) = {marker};
        Children(top) = {left, right};
    }

    // Checks a copy of BuildScene's objects below top.
    void CheckScene(GameObject& top)
    {
        // A failed ASSERT leaves only this function, and the calling test carries on after it.
        ASSERT_EQ(Children(top).size(), 2u);
        GameObject* left = Children(top).front();
        GameObject* right = Children(top).back();
        EXPECT_EQ(left->GetName(), "Left");
        EXPECT_EQ(right->GetName(), "Right");
        ASSERT_EQ(Components(*left).size(), 1u);
        auto* spinner = dynamic_cast<Spinner*>(Components(*left).front());
        ASSERT_NE(spinner, nullptr);
        EXPECT_FLOAT_EQ(spinner->speed, 4.5f);
        // Compared by address with the sibling in the same tree, so a pointer still aimed at the
        // original scene fails as well.
        EXPECT_EQ(spinner->follow, right) << "the pointer aims at the rebuilt object";
        auto* marker = dynamic_cast<Marker*>(Components(*right).front());
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->note, "goal");
    }
};
} // namespace

// [SECTION] Levels

TEST_F(SceneFileTest, ALevelSavedAndLoadedKeepsItsObjectsPointersAndGamma)
{
    Level level;
    level.root.SetName("My Level");
    BuildScene(level.root);
    // The gamma belongs to the shared renderer settings and not to the level, yet it is saved in
    // the level's file.
    LevelRendererSettings::Get().SetGamma(2.2f);
    const std::string path = PathOf("one.vpl");
    ASSERT_TRUE(Serializer::saveLevelToFile(&level, path));
    const std::string text = ReadFile(path);
    // Searching backwards from position 0 can match only at the start, so this tests what the text
    // begins with. The blank in the name appears as its escape.
    EXPECT_EQ(text.rfind("<My&#32;Level ", 0), 0u) << "the level element is named after its root";
    EXPECT_NE(text.find("<m_shaderMap/>"), std::string::npos);
    EXPECT_NE(text.find("m_gamma=\"2.200000\""), std::string::npos);

    // Moved away from 2.2 so that the check after loading cannot pass on a leftover value.
    LevelRendererSettings::Get().SetGamma(1.0f);
    Level* loaded = nullptr;
    ASSERT_TRUE(Serializer::loadLevelFile(loaded, path));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "My Level");
    CheckScene(loaded->root);
    EXPECT_FLOAT_EQ(LevelRendererSettings::Get().GetGamma(), 2.2f);
    // The level was made by the loader, and the test gives it back through the class record
    // instead of deleting it directly.
    levelClass->destroy(loaded);
    LevelRendererSettings::Get().SetGamma(2.5f);
}

TEST_F(SceneFileTest, MissingLevelFilesAndMultiLevelTrees)
{
    // The two loaders treat a missing file differently: this one returns null, while loadLevelFile
    // returns false but has already created a level that the caller must destroy.
    EXPECT_EQ(Serializer::createLevelFromFile(PathOf("missing.vpl")), nullptr);
    Level* out = nullptr;
    EXPECT_FALSE(Serializer::loadLevelFile(out, PathOf("missing.vpl")));
    ASSERT_NE(out, nullptr) << "the new, empty level is the caller's";
    levelClass->destroy(out);

    Level level;
    level.root.SetName("First");
    BuildScene(level.root);
    // A level may sit inside a MultiLevel element, and the reader has to step down to it. The same
    // element without a count and a child holds no level, so the read fails.
    DataObject multi;
    multi.name = "MultiLevel";
    multi.set("count", "1");
    ASSERT_TRUE(Serializer::levelToDataObject(&level, multi.createChild()));
    Level copy;
    ASSERT_TRUE(Serializer::unserializeLevelData(&copy, multi));
    EXPECT_EQ(copy.GetName(), "First");
    CheckScene(copy.root);

    DataObject empty;
    empty.name = "MultiLevel";
    EXPECT_FALSE(Serializer::unserializeLevelData(&copy, empty));
}

TEST_F(SceneFileTest, AKeywordFormLevelFileIsReadToo)
{
    Level level;
    level.root.SetName("Keyword");
    DataObject tree;
    ASSERT_TRUE(Serializer::levelToDataObject(&level, tree));
    const std::string path = PathOf("keyword.vpl");
    // The tree is saved by its own function here instead of saveLevelToFile. The loader is given
    // nothing but the path and must recognise the form from the text.
    ASSERT_TRUE(tree.saveToFile(path, true, false));
    Level* loaded = Serializer::createLevelFromFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "Keyword");
    levelClass->destroy(loaded);
}

// [SECTION] Archetypes and copies

TEST_F(SceneFileTest, AnArchetypeReadsBackWithItsPointerBetweenChildren)
{
    GameObject prototype;
    prototype.SetName("Lantern");
    BuildScene(prototype);
    const std::string path = PathOf("lantern.vpa");
    ASSERT_TRUE(Serializer::saveGameObjectToFile(&prototype, path));

    GameObject* loaded = nullptr;
    // With a null pointer the loader has to create the object first. When the file is missing it
    // leaves the pointer null, unlike the level loader above.
    ASSERT_TRUE(Serializer::loadGameObjectFile(loaded, path));
    ASSERT_NE(loaded, nullptr) << "a null object is made of the file's class";
    EXPECT_EQ(loaded->GetName(), "Lantern");
    CheckScene(*loaded);
    delete loaded;

    GameObject* none = nullptr;
    EXPECT_FALSE(Serializer::loadGameObjectFile(none, PathOf("missing.vpa")));
    EXPECT_EQ(none, nullptr);
}

TEST_F(SceneFileTest, ACopyPointsIntoItself)
{
    GameObject prototype;
    BuildScene(prototype);
    GameObject copy;
    SerializerSceneServices services;
    // CheckScene compares the spinner's target with the copy's own child, so a pointer copied as
    // it stands, still aimed at the prototype, would fail.
    ASSERT_TRUE(services.CopyGameObject(prototype, copy));
    CheckScene(copy);
    EXPECT_NE(Children(copy).front(), Children(prototype).front());
}

// [SECTION] Profiles and settings

TEST_F(SerializerTest, AProfileRoundTripsAndAFileOfAnotherClassIsRefused)
{
    Profile profile;
    profile.fullScreen = true;
    profile.volume = 0.25f;
    profile.playerName = "Player One";
    const std::string path = PathOf("PlayerProfile.vpp");
    // The last argument decides whether a pointer table is written, so loading has to pass the
    // same choice.
    ASSERT_TRUE(Serializer::saveToFile(&profile, *profileClass, path, false));
    EXPECT_EQ(ReadFile(path).find("_id"), std::string::npos) << "a profile has no pointer table";

    Profile read;
    ASSERT_TRUE(Serializer::loadFromFile(&read, *profileClass, path, false));
    EXPECT_TRUE(read.fullScreen);
    EXPECT_FLOAT_EQ(read.volume, 0.25f);
    EXPECT_EQ(read.playerName, "Player One");

    Node node;
    // Overwrites the profile with a node's file, so the path is fine and only the class in it is
    // wrong. The refused read must leave the volume at the 0.5 of a fresh profile.
    ASSERT_TRUE(Serializer::saveToFile(&node, *nodeClass, path, true));
    Profile untouched;
    EXPECT_FALSE(Serializer::loadFromFile(&untouched, *profileClass, path, false));
    EXPECT_FLOAT_EQ(untouched.volume, 0.5f);
    EXPECT_FALSE(Serializer::loadFromFile(&untouched, *profileClass, PathOf("missing.vpp"), false));
}

TEST_F(SerializerTest, NamedSettingsKeepTheValueOfAMissingSetting)
{
    RTTISystem& registry = engine->rttiSys();
    float gamma = 1.8f;
    bool fullScreen = true;
    std::string defaultLevel = "data/levels/one.vpl";
    Vec3D resolution(1280.0f, 720.0f, 0.0f);
    Profile profile;
    profile.sensitivity = 9;
    // Each entry pairs an address with a type and a name. The same list serves saving and loading,
    // so the variables must outlive it, and loading writes straight into them.
    const NamedSettingList settings = {
        {&gamma, registry.GetType<float>(), "m_gamma"},
        {&fullScreen, registry.GetType<bool>(), "runInFullScreen"},
        {&defaultLevel, registry.GetType<std::string>(), "defaultLevel"},
        {&resolution, registry.GetType<Vec3D>(), "resolution"},
        {&profile, profileClass, "playerProfile"},
    };
    const std::string path = PathOf("EngineConfig.vps");
    ASSERT_TRUE(Serializer::saveObjectsToFile(settings, path));
    DataObject file;
    ASSERT_TRUE(file.readFromFile(path));
    ASSERT_EQ(file.children.size(), 5u);
    EXPECT_EQ(file.children[1]->name, "runInFullScreen");
    // A plain value is stored as an attribute under the setting's own name, while the string sits
    // one level deeper in a child with a "value" attribute.
    EXPECT_EQ(file.children[1]->get("runInFullScreen", ""), "true");
    EXPECT_EQ(file.children[2]->children[0]->get("value", ""), "data/levels/one.vpl");

    // Drop the gamma's element, then load into changed values.
    delete file.children[0];
    file.children.erase(file.children.begin());
    std::string text;
    file.writeToXmlString(text);
    ASSERT_TRUE(WriteStringToFile(text, path, 1));
    // A third value, neither the 1.8 that was saved nor zero, shows that a setting missing from
    // the file is left alone and not reset.
    gamma = 3.0f;
    fullScreen = false;
    defaultLevel.clear();
    resolution = Vec3D(1.0f, 1.0f, 1.0f);
    profile.sensitivity = 0;
    // A missing setting is no failure; a missing file, tried last, is.
    EXPECT_TRUE(Serializer::loadObjectsFromFile(settings, path));
    EXPECT_FLOAT_EQ(gamma, 3.0f);
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(defaultLevel, "data/levels/one.vpl");
    EXPECT_FLOAT_EQ(resolution.x, 1280.0f);
    EXPECT_EQ(profile.sensitivity, 9);
    EXPECT_FALSE(Serializer::loadObjectsFromFile(settings, PathOf("missing.vps")));
}
