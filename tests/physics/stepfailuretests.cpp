/*
 * Puts the 3D step under strain: more contacts than the first records hold, handlers that throw or
 * remove things in mid-step, and objects with no extent, no mass or a NaN position. Most tests
 * build a small scene, run a number of steps and then read the world's lists, the event log and
 * Debug::logList. The log and the event list are shared state, so a test that counts entries
 * depends on what was written before it.
 */
#include "physicsfixture.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
using namespace physicstest;
using BodyType = Rigidbody3D::BodyType3D;

// Equal messages can be held as one entry with a count, so a message logged once needs both a
// single entry and a count of 1.
bool LoggedOnce(const std::string& text)
{
    int entries = 0;
    unsigned int count = 0;
    for (const Debug* entry : Debug::logList)
        if (entry->text == text)
        {
            ++entries;
            count = entry->count;
        }
    return entries == 1 && count == 1;
}

bool Finite(const Vec3D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(ContactSetTest, TheRecordsGrowPastTheFirst1024KeepingTheirContactsAndStayGrown)
{
    auto set = std::make_unique<ContactSet3D>();
    // Each record carries its own index as penetration, so a record lost or moved while growing
    // shows up as a wrong number.
    for (std::uint32_t i = 0; i < 1024; ++i)
        set->AddContact()->penetration = static_cast<float>(i);
    Contact3D* past = set->AddContact();
    ASSERT_NE(past, nullptr);
    past->penetration = 1024.0f;
    EXPECT_EQ(set->count, 1025u);
    for (std::uint32_t i = 0; i < set->count; ++i)
        ASSERT_EQ(set->contacts[i].penetration, static_cast<float>(i));
    // The next step starts over in the grown records: nothing moves.
    const std::size_t grown = set->contacts.size();
    set->count = 0;
    // Compared by address: the second round must hand out the same records in order, which holds
    // only if nothing is reallocated. The unchanged size below confirms it.
    for (std::uint32_t i = 0; i < 1025; ++i)
        EXPECT_EQ(set->AddContact(), &set->contacts[i]);
    EXPECT_EQ(set->contacts.size(), grown);
}

TEST_F(PhysicsTest, AStepWith5000ContactsSolvesThemAll)
{
    // 5,000 pebbles sunk 0.01 into the floor, too far apart to touch each other.
    Floor();
    std::vector<GameObject*> pebbles;
    for (int i = 0; i < 5000; ++i)
    {
        // A grid of 100 by 50 with 0.19 between centres, against a diameter of 0.1. The centres
        // lie at 0.04 with a radius of 0.05, so each pebble reaches down to -0.01.
        GameObject* pebble = Object("pebble", Vec3D(static_cast<float>(i % 100) * 0.19f - 9.5f, 0.04f,
                                                    static_cast<float>(i / 100) * 0.19f - 4.75f));
        Sphere(pebble, 0.05f);
        // Without gravity, a rise can only come from solving the contact.
        Body(pebble)->useGravity = false;
        pebbles.push_back(pebble);
    }
    // Cleared after the scene is built, so the check below covers the step alone.
    Debug::logList.clear();
    Steps(1);
    EXPECT_EQ(World().contacts.count, 5000u);
    EXPECT_EQ(World().limitedSteps, 0u);
    EXPECT_TRUE(Debug::logList.empty());
    // Every pebble was pushed out of the floor, the last filed as well as the first.
    int pushed = 0;
    for (GameObject* pebble : pebbles)
        pushed += Y(pebble) > 0.049f ? 1 : 0;
    EXPECT_EQ(pushed, 5000);
}

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOtherBehavioursStillHearTheEvent)
{
    GameObject* mover = Object("mover", Vec3D(0.0f, 0.0f, 0.0f));
    Sphere(mover);
    Body(mover, BodyType::Kinematic);
    CollisionRecorder* thrower = Recorder(mover);
    CollisionRecorder* odd = Recorder(mover);
    Recorder(mover);
    thrower->onEvent = [](CollisionRecorder&) { throw std::runtime_error("handler failed"); };
    // An int is no std::exception and carries no message, so it has to be caught separately and is
    // logged as "Unknown exception".
    odd->onEvent = [](CollisionRecorder&) { throw 7; };
    GameObject* post = Object("post", Vec3D(0.5f, 0.0f, 0.0f));
    Box(post);
    Recorder(post);
    Steps(1);
    // Moves the mover out of reach of the post, which turns the enter of the first step into
    // exits.
    mover->GetTransform()->SetWorldPosition(Vec3D(-9.0f, 0.0f, 0.0f));
    Steps(1);
    // The thrower fails on every event it hears, enter and exits alike, so its entry may have a
    // count above 1.
    EXPECT_TRUE(LoggedOnce("handler failed") || Debug::logList.front()->count > 1);
    bool unknown = false;
    for (const Debug* entry : Debug::logList)
        unknown = unknown || entry->text == "Unknown exception";
    EXPECT_TRUE(unknown);
    // Three behaviours of the mover and one of the post heard the enter, then two exits each.
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "mover:Enter:post"), 3);
    // Three behaviours times two exits. The two that throw are counted as well.
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "mover:Exit:post"), 6);
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "post:Exit:mover"), 2);
    EXPECT_TRUE(mover->GetColliders3D().front()->touchingPartners.empty());
}

TEST_F(PhysicsTest, HandlersMayRemoveCollidersBodiesAndBehavioursDuringTheStep)
{
    Floor();
    GameObject* a = Object("a", Vec3D(0.0f, 0.4f, 0.0f));
    Sphere(a);
    Body(a);
    CollisionRecorder* remover = Recorder(a);
    CollisionRecorder* victim = Recorder(a);
    GameObject* b = Object("b", Vec3D(3.0f, 0.4f, 0.0f));
    SphereCollider* bCollider = Sphere(b);
    Body(b);
    Recorder(b);
    GameObject* c = Object("c", Vec3D(-3.0f, 0.4f, 0.0f));
    Sphere(c);
    Body(c);
    CollisionRecorder* late = Recorder(c);
    bool done = false;
    bool lateDone = false;
    // The last pair's handler takes away a collider whose contact is already filed.
    late->onEvent = [&](CollisionRecorder&) {
        // The handler is called again for later events, when a's collider list is already empty
        // and front() would have nothing to return.
        if (lateDone)
            return;
        lateDone = true;
        a->RemoveComponent(a->GetColliders3D().front());
    };
    // The first handler to run takes away a later behaviour, another object's collider and body,
    // and its own object's body, while contacts naming them wait to be solved.
    remover->onEvent = [&](CollisionRecorder&) {
        if (done)
            return;
        done = true;
        a->RemoveComponent(victim);
        b->RemoveComponent(bCollider);
        b->RemoveComponent(b->GetRigidbody3D());
        a->RemoveComponent(a->GetRigidbody3D());
        // Adding is tried as well as removing: this collider joins the world while the step is
        // still handing out events.
        Sphere(Object("newcomer", Vec3D(6.0f, 0.4f, 0.0f)));
    };
    Steps(3);
    EXPECT_TRUE(done && lateDone);
    EXPECT_EQ(b->GetColliders3D().size(), 0u);
    // Only c keeps its body. The colliders left are those of the floor, c and the newcomer.
    EXPECT_EQ(World().bodies.size(), 1u);
    EXPECT_EQ(World().colliders.size(), 3u);
    EXPECT_NEAR(Y(c), 0.5f, 0.01f);
    for (const std::string& event : EventLog())
        EXPECT_NE(event.rfind("b:", 0), 0u) << event;
}

TEST_F(PhysicsTest, DegenerateObjectsCrashNothingAndSpreadNoNaN)
{
    Floor();
    GameObject* lost = Object("lost", Vec3D(0.0f, 1.0f, 0.0f));
    Sphere(lost);
    Body(lost)->position = Vec3D(0.0f, 0.0f, 0.0f);
    GameObject* dot = Object("dot", Vec3D(1.0f, 0.0f, 0.0f));
    Sphere(dot, 0.0f);
    Body(dot);
    GameObject* sheet = Object("sheet", Vec3D(-1.0f, 0.2f, 0.0f));
    Box(sheet, Vec3D(0.0f, 0.0f, 0.0f));
    Body(sheet);
    GameObject* weightless = Object("weightless", Vec3D(2.0f, 0.3f, 0.0f));
    Sphere(weightless);
    Body(weightless)->mass = 0.0f;
    GameObject* slippery = Object("slippery", Vec3D(-2.0f, 0.4f, 0.0f));
    Box(slippery);
    Body(slippery)->drag = 2.0f;
    GameObject* ball = Object("ball", Vec3D(4.0f, 0.6f, 0.0f));
    Sphere(ball);
    Body(ball);

    // One object's position becomes NaN between steps.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One step with sound positions comes first, so the NaN reaches an object the world has
    // already simulated.
    Steps(1);
    lost->GetTransform()->SetWorldPosition(Vec3D(nan, nan, nan));
    Steps(240);
    for (GameObject* object : {dot, sheet, weightless, slippery, ball})
    {
        SCOPED_TRACE(object->GetName());
        EXPECT_TRUE(Finite(object->GetTransform()->GetWorldPosition()));
        EXPECT_TRUE(Finite(object->GetRigidbody3D()->velocity));
    }
    // A shape without extent may fall through; the others rest on the floor.
    EXPECT_NEAR(Y(slippery), 0.5f, 0.01f);
    // Compared exactly: with zero mass neither gravity nor the contact may move it, although its
    // sphere reaches 0.2 into the floor.
    EXPECT_EQ(weightless->GetTransform()->GetWorldPosition(), Vec3D(2.0f, 0.3f, 0.0f));
    EXPECT_NEAR(Y(ball), 0.5f, 0.01f);
    // Looks at the contacts left by the last step: the object with the NaN position must not be
    // filed as the first of a pair.
    for (std::uint32_t i = 0; i < World().contacts.count; ++i)
        EXPECT_NE(World().contacts.contacts[i].firstObject, lost);
}
} // namespace
