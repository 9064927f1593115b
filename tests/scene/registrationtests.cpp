/*
 * Checks what the reflection registry holds for the scene classes: member names, ownership and
 * serialize flags, offsets, bases, enum values and callable functions. The fixture builds the
 * engine and its registry anew for each test; the tests look types up by their full name, such as
 * "class GameObject", and then use the entry on real objects. Many expectations pin names and
 * layouts, so renaming or moving a registered member shows up here.
 */
#include "scenefixture.h"

#include "systems/core/reflection/functiondata.h"
#include "vesperengines/level.h"

#include <gtest/gtest.h>

#include <string>

using namespace scenetest;

namespace
{
class SceneRegistrationTest : public SceneTest
{
public:
    // A missing type is recorded as a failure and returned as null. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value. The cast is unchecked, so the name must be
    // that of a class.
    ClassData* Class(const char* name)
    {
        auto* cls = static_cast<ClassData*>(engine->rttiSys().FindType(name));
        EXPECT_NE(cls, nullptr) << name;
        return cls;
    }

    // The search includes inherited functions and gives the first match by name, or null when
    // there is none.
    static const ClassMemberFunctionData* FunctionNamed(const ClassData& cls, const std::string& name)
    {
        for (const ClassMemberFunctionData* function : cls.GetAllFunctions())
            if (function->name == name)
                return function;
        return nullptr;
    }
};

TEST_F(SceneRegistrationTest, GameObjectMembersAreStoredUnderTheirNamesAndTheIdIsTagged)
{
    ClassData* gameObject = Class("class GameObject");
    ASSERT_NE(gameObject, nullptr);
    ClassMemberVarData* id = gameObject->FindVariable("id");
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(id->tag);
    // The object owns its components and children through these pointers.
    EXPECT_TRUE(gameObject->FindVariable("components")->ownsPointee);
    EXPECT_TRUE(gameObject->FindVariable("childrens")->ownsPointee);
    // The transform is also one of the components, so this second pointer to it is left out of
    // what is stored.
    EXPECT_FALSE(gameObject->FindVariable("transform")->serialize);
    // The links back up to the level and the parent are not registered at all.
    EXPECT_EQ(gameObject->FindVariable("currentLevel"), nullptr);
    EXPECT_EQ(gameObject->FindVariable("parent"), nullptr);

    GameObject* object = Spawn("Lantern");
    const ClassMemberVarData* name = gameObject->FindVariable("name");
    // Reads the member as reflection does: the object's address plus the registered offset, turned
    // into text by the member's type.
    EXPECT_EQ(name->type->toString(reinterpret_cast<char*>(object) + name->offset, *name->type), "Lantern");
}

TEST_F(SceneRegistrationTest, RegisteredFunctionsAreInvokedByNameWithTextArguments)
{
    GameObject* object = Spawn("a");
    ClassData* gameObject = Class("class GameObject");
    ASSERT_NE(gameObject, nullptr);
    const ClassMemberFunctionData* setActive = FunctionNamed(*gameObject, "SetActive");
    ASSERT_NE(setActive, nullptr);
    // Arguments arrive as text and are converted to the parameter's type, here "false" to a bool.
    InvokeFunction(object, *setActive, {"false"});
    EXPECT_FALSE(object->GetIsActive());

    ClassData* transform = Class("class Transform");
    const ClassMemberFunctionData* up = FunctionNamed(*transform, "GetUpVector");
    ASSERT_NE(up, nullptr);
    // The result comes back as text too, so it is compared with the vector's own string form.
    EXPECT_EQ(InvokeFunction(object->GetTransform(), *up, {}), std::string(Vec3D(0.0f, 1.0f, 0.0f)));
    // Inherited from Component.
    const ClassMemberFunctionData* getName = FunctionNamed(*transform, "GetName");
    ASSERT_NE(getName, nullptr);
    EXPECT_EQ(InvokeFunction(object->GetTransform(), *getName, {}), "Transform");
}

TEST_F(SceneRegistrationTest, EventsAndTheirTypeAreRegistered)
{
    auto* eventType = static_cast<EnumData*>(engine->rttiSys().FindType("enum EventType"));
    ASSERT_NE(eventType, nullptr);
    // The numbers are pinned, so an enumerator inserted before these would fail the test.
    EXPECT_EQ(eventType->NameOf(19), "observerDeathEvent");
    EXPECT_EQ(eventType->NameOf(22), "levelEvent");
    ClassData* levelEvent = Class("struct LevelEvent");
    ASSERT_NE(levelEvent, nullptr);
    // Offset and size pin the memory layout of the events, not just their names.
    EXPECT_EQ(levelEvent->FindVariable("message")->offset, 4u);
    TypeData* event = engine->rttiSys().FindType("union Event");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->size, 56u);

    ClassData* primora = Class("class PrimoraClass");
    ASSERT_EQ(primora->bases.size(), 2u);
    EXPECT_EQ(primora->bases[1].typeName, "class Observer");
    // Private inheritance is recorded as such, with the second base at index 1.
    EXPECT_EQ(primora->bases[1].access, AccessPrivate);
}
TEST_F(SceneRegistrationTest, AssetsStoreTheirMembersUnderTheirNames)
{
    ClassData* asset = Class("class Asset");
    ClassData* level = Class("class Level");
    ClassData* archetype = Class("class Archetype");
    ASSERT_TRUE(asset && level && archetype);
    EXPECT_NE(asset->FindVariable("filePath"), nullptr);
    EXPECT_NE(asset->FindVariable("isLoaded"), nullptr);
    // Only the root is registered by Level itself; the path comes from Asset, as the loop below
    // confirms.
    ASSERT_EQ(level->variables.size(), 1u);
    EXPECT_EQ(level->variables[0]->name, "root");
    // The type has no pointer in its name: the root is stored inside the level by value.
    EXPECT_EQ(level->variables[0]->type->name, "class GameObject");
    EXPECT_TRUE(level->IsDerivedFrom(*asset));
    // The archetype owns its data but only refers to the objects in its list, so the two flags
    // must differ.
    EXPECT_TRUE(archetype->FindVariable("data")->ownsPointee);
    EXPECT_FALSE(archetype->FindVariable("gameObjectList")->ownsPointee);
    EXPECT_NE(archetype->FindVariable("metaFileId"), nullptr);
    // A level's path is inherited, so it is stored with the level.
    bool inheritsPath = false;
    for (const ClassMemberVarData* member : level->GetAllVariables())
        inheritsPath = inheritsPath || member->name == "filePath";
    EXPECT_TRUE(inheritsPath);

    // The registry makes a level the way the Serializer does, counted like Level::Allocate.
    void* made = level->create();
    // The root must already be its own parent, as in a level made directly.
    EXPECT_EQ(static_cast<Level*>(made)->root.GetParent(), &static_cast<Level*>(made)->root);
    level->destroy(made);
    EXPECT_NE(FunctionNamed(*level, "ComputeLocalTransformsFromGlobalTransforms"), nullptr);
    EXPECT_NE(FunctionNamed(*Class("class GameObject"), "GetArchetype"), nullptr);
}
} // namespace
