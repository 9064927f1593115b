#include "linkaccess.h"

#include "systems/core/reflection/linkpositions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// [SECTION] A small table of the test's own

// What the fake entries saw.
struct Seen
{
    void* object = nullptr;
    Vec3D force;
    Rigidbody3D::ForceMode mode = Rigidbody3D::ForceMode::Force;
    KeyCode key = KeyCode::A;
    EventType type = EventType::none;
    Observer* observer = nullptr;
    Announcer::PluginFunction function = nullptr;
    EventType dispatched = EventType::none;
};
Seen seen;

std::string FakeGetName(Component* component)
{
    seen.object = component;
    return "fake name";
}

void FakeAddForce(Rigidbody3D* body, const Vec3D& force, Rigidbody3D::ForceMode mode)
{
    seen.object = body;
    seen.force = force;
    seen.mode = mode;
}

bool FakeGetKeyDown(KeyCode key)
{
    seen.key = key;
    return true;
}

bool FakeAddObserverDLL(Announcer* announcer, EventType type, Observer* observer, Announcer::PluginFunction function)
{
    seen.object = announcer;
    seen.type = type;
    seen.observer = observer;
    seen.function = function;
    return true;
}

void FakeDispatchEvent(Announcer* announcer, const Event& event)
{
    seen.object = announcer;
    seen.dispatched = event.type;
}

void SomePluginFunction(Observer*, Event) {}

class FakeLinkTable
{
public:
    FakeLinkTable() : table(std::make_unique<EngineLinkTable>()) { std::memset(table->bytes, 0, sizeof(table->bytes)); }

    void Offset(const LinkPosition& at, std::int32_t offset) { std::memcpy(table->bytes + at.byte, &offset, 4); }
    template<typename Function>
    void Plain(const LinkPosition& at, Function* code)
    {
        void* address = reinterpret_cast<void*>(code);
        std::memcpy(table->bytes + at.byte, &address, 8);
    }
    template<typename Function>
    void Member(const LinkPosition& at, Function* code, std::int32_t adjustment)
    {
        Plain(at, code);
        std::memcpy(table->bytes + at.byte + 8, &adjustment, 4);
    }

    const EngineLinkTable& operator*() const { return *table; }

private:
    std::unique_ptr<EngineLinkTable> table;
};

TEST(LinkAccessTest, AMemberEntryIsCalledWithTheObjectMovedByItsAdjustment)
{
    FakeLinkTable table;
    table.Member(LinkPositions::componentGetName, &FakeGetName, 24);
    table.Member(LinkPositions::rigidbody3dAddForce, &FakeAddForce, -8);
    alignas(16) unsigned char storage[64] = {};
    auto* object = reinterpret_cast<Component*>(storage + 16);

    seen = {};
    EXPECT_EQ(linkaccess::ComponentGetName(*table, object), "fake name");
    EXPECT_EQ(seen.object, storage + 40);

    seen = {};
    auto* body = reinterpret_cast<Rigidbody3D*>(storage + 16);
    linkaccess::Rigidbody3DAddForce(*table, body, Vec3D(1.0f, 2.0f, 3.0f), Rigidbody3D::ForceMode::Impulse);
    EXPECT_EQ(seen.object, storage + 8);
    EXPECT_EQ(seen.force.y, 2.0f);
    EXPECT_EQ(seen.mode, Rigidbody3D::ForceMode::Impulse);
}

TEST(LinkAccessTest, OffsetEntriesReachTheMemberAtThatOffsetAndReadTheTableAtEachUse)
{
    FakeLinkTable table;
    table.Offset(LinkPositions::gameObjectTransform, 8);
    table.Offset(LinkPositions::transformLocalRotation, 12);
    alignas(16) unsigned char storage[64] = {};
    auto* object = reinterpret_cast<GameObject*>(storage);

    Transform*& transform = linkaccess::GameObjectTransform(*table, object);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&transform), storage + 8);
    Vec3D& rotation = linkaccess::TransformLocalRotation(*table, reinterpret_cast<Transform*>(storage));
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&rotation), storage + 12);

    // Nothing is kept: a changed entry is what the next access reads.
    table.Offset(LinkPositions::gameObjectTransform, 16);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&linkaccess::GameObjectTransform(*table, object)), storage + 16);
}

TEST(LinkAccessTest, PlainEntriesAreCalledWithTheirOwnArgumentsAndTheAnnouncerFirst)
{
    FakeLinkTable table;
    table.Plain(LinkPositions::inputGetKeyDown, &FakeGetKeyDown);
    table.Plain(LinkPositions::announcerAddObserverDLL, &FakeAddObserverDLL);
    table.Plain(LinkPositions::announcerDispatchEvent, &FakeDispatchEvent);
    Announcer announcer;
    Observer observer;

    seen = {};
    EXPECT_TRUE(linkaccess::InputGetKeyDown(*table, KeyCode::E));
    EXPECT_EQ(seen.key, KeyCode::E);

    seen = {};
    EXPECT_TRUE(linkaccess::AnnouncerAddObserverDLL(*table, &announcer, EventType::keyEvent, &observer,
                                                    &SomePluginFunction));
    EXPECT_EQ(seen.object, &announcer);
    EXPECT_EQ(seen.type, EventType::keyEvent);
    EXPECT_EQ(seen.observer, &observer);
    EXPECT_EQ(seen.function, &SomePluginFunction);

    seen = {};
    linkaccess::AnnouncerDispatchEvent(*table, &announcer, Event(EventType::keyEvent));
    EXPECT_EQ(seen.object, &announcer);
    EXPECT_EQ(seen.dispatched, EventType::keyEvent);
}
} // namespace
