#include "scenefixture.h"

#include "systems/core/reflection/linkpositions.h"
#include "systems/input/input.h"

#include <gtest/gtest.h>

#include <string>

using namespace scenetest;

namespace
{
// The engine's own link table read the way the plug-in reads it: each access reaches the member
// that a direct call or field access reaches.
class LinkTableEntryTest : public SceneTest
{
protected:
    const EngineLinkTable& Table() const { return *engine->rttiSys().linkTable; }

    template<typename R, typename X, typename... A>
    R CallMember(const LinkPosition& at, X* object, A... args) const
    {
        const LinkMemberFunction entry = ReadLinkMemberFunction(Table(), at);
        auto* moved = reinterpret_cast<X*>(reinterpret_cast<char*>(object) + entry.adjustment);
        return reinterpret_cast<R (*)(X*, A...)>(entry.code)(moved, args...);
    }

    template<typename T>
    T& Field(void* object, const LinkPosition& at) const
    {
        return *reinterpret_cast<T*>(static_cast<char*>(object) + ReadLinkOffset(Table(), at));
    }
};

TEST_F(LinkTableEntryTest, ThePluginsEntriesReachTheMembersTheyName)
{
    ASSERT_NE(engine->rttiSys().linkTable, nullptr);
    GameObject* lantern = Spawn("Lantern");
    Transform* transform = lantern->GetTransform();

    // Component's entries on a Transform: the object behind a component, its name.
    EXPECT_EQ((CallMember<GameObject*, Component>(LinkPositions::componentGetGameObject, transform)), lantern);
    EXPECT_EQ((CallMember<std::string, Component>(LinkPositions::componentGetName, transform)), "Transform");

    // The game object's transform and 3D body by offset, and the transform's local rotation.
    EXPECT_EQ(Field<Transform*>(lantern, LinkPositions::gameObjectTransform), transform);
    EXPECT_EQ(Field<Rigidbody3D*>(lantern, LinkPositions::gameObjectRigidbody3d), nullptr);
    transform->SetLocalRotation(Vec3D(10.0f, 20.0f, 30.0f));
    EXPECT_EQ(Field<Vec3D>(transform, LinkPositions::transformLocalRotation), Vec3D(10.0f, 20.0f, 30.0f));

    // Rotating through the entry does what the direct call does to a twin.
    GameObject* twin = Spawn("Twin");
    twin->GetTransform()->SetLocalRotation(Vec3D(10.0f, 20.0f, 30.0f));
    CallMember<void, GameObject, float, Vec3D::Direction, bool>(LinkPositions::gameObjectRotate, lantern, 45.0f,
                                                                 Vec3D::Y, true);
    twin->Rotate(45.0f, Vec3D::Y, true);
    const Vec3D turned = transform->GetLocalRotation();
    const Vec3D expected = twin->GetTransform()->GetLocalRotation();
    EXPECT_NEAR(turned.x, expected.x, 1e-4f);
    EXPECT_NEAR(turned.y, expected.y, 1e-4f);
    EXPECT_NEAR(turned.z, expected.z, 1e-4f);

    // The 8-byte entries: Input's static functions and the announcer's dispatch.
    EXPECT_EQ(ReadLinkAddress(Table(), LinkPositions::inputGetKey),
              reinterpret_cast<void*>(static_cast<bool (*)(KeyCode)>(&Input::GetKey)));
    EXPECT_EQ(ReadLinkAddress(Table(), LinkPositions::inputGetKeyDown),
              reinterpret_cast<void*>(static_cast<bool (*)(KeyCode)>(&Input::GetKeyDown)));
    Input::mouseDelta = Vec2D(3.0f, -2.0f);
    const auto mouseDelta = reinterpret_cast<Vec2D (*)()>(ReadLinkAddress(Table(), LinkPositions::inputGetMouseDelta));
    EXPECT_EQ(mouseDelta(), Vec2D(3.0f, -2.0f));
    Input::mouseDelta = Vec2D(0.0f, 0.0f);

    int heard = 0;
    lantern->addObserver(EventType::levelEvent, twin, [&heard](Observer*, Event) { ++heard; });
    Event event{};
    event.type = EventType::levelEvent;
    const auto dispatch =
        reinterpret_cast<void (*)(const Announcer*, const Event&)>(ReadLinkAddress(Table(), LinkPositions::announcerDispatchEvent));
    dispatch(lantern, event);
    EXPECT_EQ(heard, 1);
}
} // namespace
