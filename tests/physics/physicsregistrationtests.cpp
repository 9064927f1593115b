/*
 * Checks what the physics types enter in the reflection registry: variables, functions, base
 * classes and enum names. Types are looked up by full name including the prefix, such as "class
 * Collider3D" or "enum Rigidbody3D::ForceMode", in the registry that the fixture's SetUp
 * initialised. The variable lists must match in content and order, so adding, renaming or moving a
 * registered variable means changing them here; for functions, being found is enough.
 */
#include "physicsfixture.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/enumdata.h"

#include <string>
#include <vector>

namespace
{
using namespace physicstest;

class PhysicsRegistrationTest : public PhysicsTest
{
protected:
    // Reports a missing type and then returns null, because an ASSERT cannot be used in a method
    // that returns a value. The cast is unchecked, so the name must be that of a class and not of
    // an enum.
    ClassData* Class(const char* name)
    {
        auto* cls = static_cast<ClassData*>(engine->rttiSys().FindType(name));
        EXPECT_NE(cls, nullptr) << name;
        return cls;
    }

    // The class's own variables, in registration order.
    std::vector<std::string> OwnVariables(const char* name)
    {
        std::vector<std::string> names;
        ClassData* cls = Class(name);
        // The empty list makes the caller's comparison fail instead of following a null pointer.
        if (cls == nullptr)
            return names;
        // Keeps a variable if looking up its name in this class gives the very same entry. For
        // SphereCollider that leaves radius alone, although its base Collider3D registers five
        // variables.
        for (const ClassMemberVarData* variable : cls->GetAllVariables())
            if (cls->FindVariable(variable->name) == variable)
                names.push_back(variable->name);
        return names;
    }
};

TEST_F(PhysicsRegistrationTest, ThePhysicsClassesRegisterTheirMembersInTheirFixedOrder)
{
    EXPECT_EQ(OwnVariables("class Collider3D"),
              (std::vector<std::string>{"isGhost", "staticFriction", "dynamicFriction", "layer", "offset"}));
    EXPECT_EQ(OwnVariables("class Rigidbody3D"),
              (std::vector<std::string>{"bodyType", "mass", "drag", "angularDrag", "useGravity", "gravityScale",
                                        "restitution", "slopeThreshold", "freezeRotX", "freezeRotY", "freezeRotZ"}));
    EXPECT_EQ(OwnVariables("class SphereCollider"), (std::vector<std::string>{"radius"}));
    EXPECT_EQ(OwnVariables("class BoxCollider"), (std::vector<std::string>{"size"}));
    // Passing the name to the message shows which function of the loop is missing.
    for (const char* function : {"GetLayerName", "SetLayerIndex", "SetLayerName"})
        EXPECT_NE(Class("class Collider3D")->FindFunction(function), nullptr) << function;
    for (const char* function : {"AddForce", "SetPosition", "AddTorque", "SetRotation"})
        EXPECT_NE(Class("class Rigidbody3D")->FindFunction(function), nullptr) << function;
    EXPECT_TRUE(Class("class SphereCollider")->IsDerivedFrom(*Class("class Collider3D")));
    EXPECT_TRUE(Class("class Collider3D")->IsDerivedFrom(*Class("class Component")));

    auto* bodyType = static_cast<EnumData*>(engine->rttiSys().FindType("enum Rigidbody3D::BodyType3D"));
    ASSERT_NE(bodyType, nullptr);
    // Looks the name up by number, so a change in the order of the enum values shows here: 2 must
    // stay Kinematic.
    EXPECT_EQ(bodyType->NameOf(2), "Kinematic");
    auto* forceMode = static_cast<EnumData*>(engine->rttiSys().FindType("enum Rigidbody3D::ForceMode"));
    ASSERT_NE(forceMode, nullptr);
    EXPECT_EQ(forceMode->NameOf(2), "VelocityChange");
}

TEST_F(PhysicsRegistrationTest, AnObjectsBodyAndColliderLinksAreRegisteredButOnlyThe2DBodyIsSaved)
{
    ClassData* gameObject = Class("class GameObject");
    ASSERT_NE(gameObject, nullptr);
    // All four links must be registered, but the serialize flag is expected to be true for
    // rigidbody2d and false for the three others.
    for (const char* link : {"rigidbody2d", "rigidbody3d", "colliders2d", "colliders3d"})
    {
        const ClassMemberVarData* variable = gameObject->FindVariable(link);
        // Stops the test here, since the next check reads through the pointer.
        ASSERT_NE(variable, nullptr) << link;
        // Stored files keep the 2D body as a pointer into the object's own components.
        EXPECT_EQ(variable->serialize, std::string(link) == "rigidbody2d") << link;
    }
}
TEST_F(PhysicsRegistrationTest, The2DPhysicsClassesRegisterTheirMembersInTheirFixedOrder)
{
    EXPECT_EQ(OwnVariables("class Collider2D"), (std::vector<std::string>{"isGhost", "layer", "offset"}));
    // Six variables against the eleven of Rigidbody3D: there is no angular drag, slope threshold
    // or frozen rotation in 2D. Collider2D likewise has no friction values.
    EXPECT_EQ(OwnVariables("class Rigidbody2D"), (std::vector<std::string>{"bodyType", "mass", "drag", "useGravity",
                                                                            "gravityScale", "restitution"}));
    EXPECT_EQ(OwnVariables("class SpriteCollider"), (std::vector<std::string>{"size"}));
    for (const char* function : {"GetLayerName", "SetLayerIndex", "SetLayerName"})
        EXPECT_NE(Class("class Collider2D")->FindFunction(function), nullptr) << function;
    for (const char* function : {"AddForce", "SetPosition"})
        EXPECT_NE(Class("class Rigidbody2D")->FindFunction(function), nullptr) << function;
    EXPECT_NE(Class("class SpriteCollider")->FindFunction("DebugDraw"), nullptr);
    EXPECT_TRUE(Class("class SpriteCollider")->IsDerivedFrom(*Class("class Collider2D")));
    EXPECT_TRUE(Class("class Collider2D")->IsDerivedFrom(*Class("class Component")));
    auto* bodyType = static_cast<EnumData*>(engine->rttiSys().FindType("enum Rigidbody2D::BodyType2D"));
    ASSERT_NE(bodyType, nullptr);
    // The same number as in the 3D enum, checked on its own because the two are separate types.
    EXPECT_EQ(bodyType->NameOf(2), "Kinematic");
}
} // namespace
