/*
 * Checks the linkaccess functions, which reach engine members and functions through the entries of
 * an EngineLinkTable. The first tests fill a table by hand with fake functions and offsets, pass
 * addresses inside a byte array or plain local objects, and read back from one shared record what
 * the fakes received. The later tests use the table held by the running engine and compare each
 * result with the same access made directly. The last one also binds a plugin block of its own to
 * the engine, so that an event can travel from dispatch to a recorded call.
 */
#include "linkaccess.h"

#include "gamefixture.h"
#include "systems/engines/dllslotfill.h"
#include "systems/input/input.h"
#include "vesperengines/transform.h"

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
    // The defaults differ from what the tests pass (Impulse, KeyCode::E, keyEvent), so a fake that
    // was not reached cannot meet the expectations.
    void* object = nullptr;
    Vec3D force;
    Rigidbody3D::ForceMode mode = Rigidbody3D::ForceMode::Force;
    KeyCode key = KeyCode::A;
    EventType type = EventType::none;
    Observer* observer = nullptr;
    Announcer::PluginFunction function = nullptr;
    EventType dispatched = EventType::none;
};
// The fakes are plain functions with no state of their own, so they write here. Each test assigns
// an empty Seen before a call, otherwise values from an earlier call could satisfy the next check.
Seen seen;

// Takes the object as an ordinary first parameter and only records the pointer. It is never
// dereferenced, which is why a test can pass an address that holds no real Component.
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

// Only its address matters: FakeAddObserverDLL stores the pointer and does not call it.
void SomePluginFunction(Observer*, Event) {}

// Writes the three kinds of entry by byte position: a 4-byte offset, an 8-byte code address, or a
// code address followed at byte 8 by a 4-byte object adjustment.
class FakeLinkTable
{
public:
    // Entries a test does not set stay zero, so calling through one would jump to a null address.
    // Set every entry before using its accessor.
    FakeLinkTable() : table(std::make_unique<EngineLinkTable>()) { std::memset(table->bytes, 0, sizeof(table->bytes)); }

    void Offset(const LinkPosition& at, std::int32_t offset) { std::memcpy(table->bytes + at.byte, &offset, 4); }
    template<typename Function>
    void Plain(const LinkPosition& at, Function* code)
    {
        // The copy of 8 bytes relies on 64-bit code addresses.
        void* address = reinterpret_cast<void*>(code);
        std::memcpy(table->bytes + at.byte, &address, 8);
    }
    template<typename Function>
    void Member(const LinkPosition& at, Function* code, std::int32_t adjustment)
    {
        Plain(at, code);
        std::memcpy(table->bytes + at.byte + 8, &adjustment, 4);
    }

    // Hands out the table itself rather than a copy, so an entry changed later is visible to the
    // next access.
    const EngineLinkTable& operator*() const { return *table; }

private:
    std::unique_ptr<EngineLinkTable> table;
};

TEST(LinkAccessTest, AMemberEntryIsCalledWithTheObjectMovedByItsAdjustment)
{
    FakeLinkTable table;
    table.Member(LinkPositions::componentGetName, &FakeGetName, 24);
    table.Member(LinkPositions::rigidbody3dAddForce, &FakeAddForce, -8);
    // The object starts 16 bytes in, leaving room for both adjustments: 16 + 24 gives storage +
    // 40, and 16 - 8 gives storage + 8, both inside the 64 bytes.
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

    // The result refers to the pointer member itself, so its address shows which offset was
    // applied. Only addresses are compared; the zeroed bytes are never used as a Transform.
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
// [SECTION] The program's own table

// A running level with one object that has a transform and a rigid body, and the table the
// registration wrote.
class RealLinkTableTest : public gametest::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        RunALevel();
        object = GameObject::InstantiateEmpty("body");
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->AddComponent<Rigidbody3D>(), nullptr);
        // Table() dereferences this pointer unchecked, so a null one must stop the test here.
        ASSERT_NE(engine->rttiSys().linkTable, nullptr);
    }

    const EngineLinkTable& Table() const { return *engine->rttiSys().linkTable; }

    GameObject* object = nullptr;
};

TEST_F(RealLinkTableTest, EachAccessorReachesWhatDirectAccessReaches)
{
    Transform* transform = object->GetTransform();
    Rigidbody3D* body = object->GetRigidbody3D();
    ASSERT_NE(body, nullptr);

    EXPECT_EQ(linkaccess::GameObjectTransform(Table(), object), transform);
    EXPECT_EQ(linkaccess::GameObjectRigidbody3d(Table(), object), body);
    // Compares addresses, not values: an equal rotation stored elsewhere would fail.
    EXPECT_EQ(&linkaccess::TransformLocalRotation(Table(), transform), &transform->GetLocalRotation());
    EXPECT_EQ(linkaccess::ComponentGetGameObject(Table(), transform), object);
    EXPECT_EQ(linkaccess::ComponentGetGameObject(Table(), body), object);
    EXPECT_EQ(linkaccess::ComponentGetName(Table(), body), body->GetName());

    // The impulse must arrive unscaled in its own accumulator while the force accumulator stays at
    // zero, which shows that the mode came through as well as the vector.
    linkaccess::Rigidbody3DAddForce(Table(), body, Vec3D(1.0f, 2.0f, 3.0f), Rigidbody3D::ForceMode::Impulse);
    EXPECT_EQ(body->impulseAccumulator.x, 1.0f);
    EXPECT_EQ(body->impulseAccumulator.z, 3.0f);
    EXPECT_EQ(body->forceAccumulator.x, 0.0f);

    // The twin gets the same rotation by a direct call and serves as the reference. The final
    // check against zero rules out both calls having done nothing.
    GameObject* twin = GameObject::InstantiateEmpty("twin");
    linkaccess::GameObjectRotate(Table(), object, 30.0f, Vec3D::Direction(1), false);
    twin->Rotate(30.0f, Vec3D::Direction(1), false);
    EXPECT_EQ(transform->GetLocalRotation().y, twin->GetTransform()->GetLocalRotation().y);
    EXPECT_NE(transform->GetLocalRotation().y, 0.0f);

    for (KeyCode key : {KeyCode::A, KeyCode::E})
    {
        EXPECT_EQ(linkaccess::InputGetKey(Table(), key), Input::GetKey(key));
        EXPECT_EQ(linkaccess::InputGetKeyDown(Table(), key), Input::GetKeyDown(key));
    }
    EXPECT_EQ(linkaccess::InputGetMouseDelta(Table()).x, Input::GetMouseDelta().x);
}

TEST_F(RealLinkTableTest, TheAnnouncerEntriesSubscribeByNameAndDispatch)
{
    // A block of the test's own whose one named slot records what it receives.
    static int calls;
    // The recorder must convert to a plain function pointer, so it cannot capture; statics are
    // what it can still reach. They outlive a run of the test and are therefore reset first.
    static Observer* received;
    calls = 0;
    received = nullptr;
    Announcer::PluginFunction recorder = [](Observer* observer, Event event) {
        ++calls;
        received = observer;
        EXPECT_EQ(event.type, EventType::keyEvent);
    };
    DLLPtrs block;
    // The slots are emptied before the recorder is put in, and the names are filled last, over the
    // finished block.
    FillDLLSlotsEmpty(block);
    block.dll_testEvt = recorder;
    FillDLLSlotNames(block);
    // Unbinds on every way out of the test. Being declared after block, the guard is destroyed
    // first, so the engine does not keep a pointer to a dead local.
    struct Bound
    {
        explicit Bound(DLLPtrs* block) { VesperEngineTestAccess::Bind(VesperEngine::GetEngine(), block); }
        ~Bound() { VesperEngineTestAccess::Bind(VesperEngine::GetEngine(), nullptr); }
    } bound(&block);

    // The same object is both announcer and observer here, so one dispatch must produce exactly
    // one call.
    EXPECT_TRUE(linkaccess::AnnouncerAddObserverDLL(Table(), object, EventType::keyEvent, object, recorder));
    linkaccess::AnnouncerDispatchEvent(Table(), object, Event(EventType::keyEvent));
    EXPECT_EQ(calls, 1);
    // The recorder receives an Observer pointer, which may differ in address from the start of the
    // GameObject; the cast applies the same conversion before comparing.
    EXPECT_EQ(received, static_cast<Observer*>(object));
}
} // namespace
