// The world's components as the registry sees them: their defaults and editor flags read by
// member name, the records their creation functions make, the containers copies and moves hand
// on, and the lantern nodes' state change reaching the plug-in through the address of a copy.

#include "componentfixture.h"

#include "support/recordingblock.h"
#include "systems/engines/dllstubs.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/components/spritecollider.h"
#include "systems/physics/collision2d.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/components/butterflymovement.h"
#include "vesperengines/components/butterflyspawn.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/flightpathnode.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/obstacle.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/windzone.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <numeric>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
using namespace componenttest;
using recording::RecordingBlock;

// Adds nothing to ComponentTest. It gives these tests a suite of their own and the lantern node
// tests a base.
class WorldComponentTest : public ComponentTest
{
};

// How the registry writes a null pointer, computed once at start-up so that the tables do not
// depend on its spelling.
const std::string null = PointerText(nullptr);

TEST_F(WorldComponentTest, TheLanternNodesStartDormantWithNullLinksAndShowOnlyTheirBobbingAndPull)
{
    // Each row holds a member's name, its default as text and whether the editor shows it. Both
    // node classes are measured against this one list, so a default that changes in only one of
    // them fails for that class.
    const std::vector<Default> shared = {
        {"lanternMesh", null, false},     {"passiveEmitter", null, false},    {"light", null, false},
        {"audioSrc", null, false},        {"uiRightSprite", null, false},     {"cam", null, false},
        {"player", null, false},          {"uiTimer", "0", false},            {"nodeState", "DORMANT", false},
        {"bobbingMax", "20", true},       {"bobbingMin", "-20", true},        {"bobInterval", "0", true},
        {"ignoreForButterflies", "false", true},                              {"timeInState", "0", false},
        {"originalPosition", "0.000000, 0.000000, 0.000000", false}};
    ExpectDefaults(typeid(SwingNode), shared);
    // PullNode has the shared members and two more, so its table is the shared one extended.
    std::vector<Default> pull = shared;
    pull.push_back({"currPullForce", "50", true});
    pull.push_back({"currPullForceDecelerationMultiplier", "0.5", true});
    ExpectDefaults(typeid(PullNode), pull);
    // The two pull members must belong to PullNode alone and not to something that both nodes have
    // in common.
    EXPECT_EQ(ClassOf(typeid(SwingNode)).FindVariable("currPullForce"), nullptr);
}

TEST_F(WorldComponentTest, TheWindzoneAndItsTrailRecordHoldTheirDefaults)
{
    // Colours and vectors are written with six decimal places per component, whereas single floats
    // in these tables appear in short form, such as "0.1".
    const std::string white = "1.000000, 1.000000, 1.000000, 1.000000";
    ExpectDefaults(typeid(Windzone),
                   {{"trails", null, true},
                    {"leafParticles", null, true},
                    {"player", null, true},
                    {"pushStrength", "0", true},
                    {"pushTargetMaxVelocity", "0", true},
                    {"suctionForce", "0", true},
                    {"applySuction", "true", true},
                    {"useColorRange", "true", true},
                    {"lerpColorOverLifetime", "false", true},
                    {"startColorMin", white, true},
                    {"endColorMax", white, true},
                    {"respawnDelay", "1", true},
                    {"lerpStrengthMax", "0.1", true},
                    {"spawnRangeMin", "-1", true},
                    {"spawnRangeMax", "-0.5", true},
                    {"killRangeMin", "1.5", true},
                    {"killRangeMax", "2.5", true},
                    {"maxSizeRangeMin", "2", true},
                    {"maxSizeRangeMax", "2", true},
                    {"maxLifetimeRangeMin", "0.1", true},
                    {"maxLifetimeRangeMax", "1", true},
                    {"speedFactor", "1", true},
                    {"windVariationFactorUp", "0.1", true},
                    {"windVariationFactorRight", "0.1", true},
                    {"outOfBoundsVariationAllowance", "0", true}});
    // The text keeps six places, so the smallest default is checked as the float itself.
    Windzone zone;
    EXPECT_EQ(zone.lerpStrengthMin, 0.0001f);
    // The container does not appear in the table above, so a new object is asked directly.
    EXPECT_TRUE(zone.trailPaths.empty());

    // The nested record is registered as a type of its own and is looked up like a component
    // class.
    ExpectDefaults(typeid(Windzone::TrailMovement),
                   {{"startColor", white, true},
                    {"endColor", white, true},
                    {"spawnRatio", "-1", true},
                    {"killRatio", "2", true},
                    {"maxLifetime", "0", true},
                    {"maxSize", "0", true},
                    {"pathTime", "0", true},
                    {"currUp", "0", true},
                    {"goalUp", "0", true},
                    {"currRight", "0", true},
                    {"goalRight", "0", true}});
}

TEST_F(WorldComponentTest, TheFallingObjectAndTheButterfliesHoldTheirDefaults)
{
    ExpectDefaults(typeid(FallingObject),
                   {{"timeToFall", "0", true},
                    {"fallSpeed", "0", true},
                    {"timeToDisappear", "0", true},
                    {"state", "DEFAULT", false},
                    {"timerSinceCollision", "0", false},
                    {"timerSinceFalling", "0", false}});
    // Obstacle registers no variables, so there is no table of defaults to compare, only the fact
    // that the list is empty.
    EXPECT_TRUE(ClassOf(typeid(Obstacle)).variables.empty());
    ExpectDefaults(typeid(ButterflyFlock),
                   {{"targetTransform", null, false},
                    {"speedRange", "1600.000000, 2000.000000", true},
                    {"target", null, true},
                    {"num", "0", true},
                    {"originalDirStrength", "0.8", true},
                    {"goalDirStrength", "0.15", true},
                    {"randDirStrength", "0.05", true}});
    ExpectDefaults(typeid(ButterflyMovement),
                   {{"radius", "0", true},
                    {"speed", "0", true},
                    {"originalPos", "0.000000, 0.000000, 0.000000", false},
                    {"currentPos", "0.000000, 0.000000, 0.000000", false}});
    ExpectDefaults(typeid(ButterflySpawn),
                   {{"playerTransform", null, false},
                    {"player", null, false},
                    {"timer", "20", false},
                    {"flying", "false", false}});
    // Two separately registered types share this table; if one of them gains a member, they need a
    // table each.
    const std::vector<Default> butterfly = {{"dir", "0.000000, 0.000000, 0.000000", true},
                                            {"goal", "0.000000, 0.000000, 0.000000", true},
                                            {"speed", "0", true},
                                            {"currSpeed", "0", true},
                                            {"go", null, true},
                                            {"mesh", null, true}};
    ExpectDefaults(typeid(ButterflyFlock::Butterfly), butterfly);
    ExpectDefaults(typeid(ButterflySpawn::Bfly), butterfly);
}

TEST_F(WorldComponentTest, TheGuidesAndTheChaseHoldTheirDefaults)
{
    ExpectDefaults(typeid(GuideManager),
                   {{"trailMaxIndex", "0", false},
                    {"trailCurrIndex", "0", false},
                    {"state", "LANTERN", false},
                    {"fading", "false", false},
                    {"hiding", "false", false},
                    {"flying", "false", false},
                    {"startEmission", "2", true},
                    {"numOfBflies", "15", true},
                    {"playerTransform", null, false},
                    {"player", null, false}});
    // Boid has no goal, unlike the butterfly records, and adds trailing, so it needs its own
    // table.
    ExpectDefaults(typeid(GuideManager::Boid),
                   {{"dir", "0.000000, 0.000000, 0.000000", true},
                    {"speed", "0", true},
                    {"currSpeed", "0", true},
                    {"go", null, true},
                    {"mesh", null, true},
                    {"trailing", "false", true}});
    ExpectDefaults(typeid(ChaseFlyerAI),
                   {{"chaseLvlRef", null, false},
                    {"audioSrc", null, false},
                    {"nodesHit", "0", true},
                    {"initLeashDist", "0", true},
                    {"currLeashDist", "0", true},
                    {"baseFlightSpeed", "20", true},
                    {"speedModifier", "1", false},
                    {"interpType", "24", false},
                    {"leashTension", "0", false}});
    // A new save state has a speedModifier of 0 where a new flyer has 1. A record therefore does
    // not describe a usable flyer until it has been filled.
    ExpectDefaults(typeid(ChaseFlyerAI::FlyerSaveState),
                   {{"nextnode", null, true},
                    {"initLeashDist", "0", true},
                    {"currLeashDist", "0", true},
                    {"speedModifier", "0", true},
                    {"position", "0.000000, 0.000000, 0.000000", true},
                    {"rotation", "0.000000, 0.000000, 0.000000", true}});
    ExpectDefaults(typeid(FlightPathNode),
                   {{"nodeID", "0", true},
                    {"explosionTrigger", "false", true},
                    {"speedMod", "0", true},
                    {"dispatchEventName", "", true},
                    {"easeType", "24", false}});
    ExpectDefaults(typeid(ChaseLevel),
                   {{"playerController", null, true},
                    {"playerCam", null, true},
                    {"chaseFlyerRef", null, true},
                    {"levelCode", "0", true}});
    // The flyer's path is its own, unseen by the registry and the files.
    const ClassData& flyer = ClassOf(typeid(ChaseFlyerAI));
    EXPECT_EQ(flyer.FindVariable("remainingNodes"), nullptr);
    EXPECT_EQ(flyer.FindVariable("passedNodes"), nullptr);
    // The registry cannot report on containers it does not know, so their initial emptiness is
    // read from an object.
    ChaseFlyerAI fresh;
    EXPECT_TRUE(fresh.remainingNodes.empty());
    EXPECT_TRUE(fresh.passedNodes.empty());
    EXPECT_TRUE(fresh.exploEmitters.empty());
}
// [SECTION] Copies and moves

// A stand-in link: records only carry it, nothing follows it.
template<typename T>
T* Link(int i)
{
    // Gives distinct, non-null addresses: 1 becomes 0x1010 and 9 becomes 0x1090. They may be
    // copied and compared, but not dereferenced or deleted, so the classes tested with them must
    // not delete what these links point to.
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x1000 + 0x10 * i));
}

// What a record holds that a copy must repeat: a number and a link.
using Key = std::pair<float, const void*>;

// One owning container of a class: how to mark its i-th element and read the mark back.
template<class C, class Container>
struct Owning
{
    // A pointer to member lets the same helpers work on lists, vectors and deques of different
    // classes.
    Container C::*member;
    std::function<void(typename Container::value_type&, int)> mark;
    // Has to return what mark wrote. If the two disagreed, different elements would have equal
    // keys and a faulty copy would pass.
    std::function<Key(const typename Container::value_type&)> key;
};

// Reads the keys in the container's order, so comparing two results checks number, order and
// content at once.
template<class C, class Container>
std::vector<Key> Keys(const C& object, const Owning<C, Container>& owning)
{
    std::vector<Key> keys;
    for (const auto& element : object.*owning.member)
        keys.push_back(owning.key(element));
    return keys;
}

// Replaces the content with count elements marked first, first + 1 and so on: a count of 3 from 1
// gives 1, 2, 3. Sources start at 1 and targets at 5, so leftovers of a target can be told from
// copied elements.
template<class C, class Container>
void Fill(C& object, const Owning<C, Container>& owning, int count, int first)
{
    (object.*owning.member).clear();
    for (int i = 0; i < count; ++i)
    {
        // The braces value-initialise the element, so a pointer starts as null and not with an
        // undefined value.
        typename Container::value_type element{};
        owning.mark(element, first + i);
        (object.*owning.member).push_back(element);
    }
}

// Copy construction, copy assignment three onto one and one onto three, and both moves: equal
// marks and links, a container of its own, and a moved-from object with none.
template<class C, class Container>
void ExpectOwningCopiesAndMoves(const Owning<C, Container>& owning)
{
    C source;
    Fill(source, owning, 3, 1);
    // Taken before the first copy, this is the state that the source must still have after each
    // change to a copy.
    const std::vector<Key> three = Keys(source, owning);
    {
        // The copy is destroyed at the end of this block while the source lives on, so a copy that
        // owned the source's elements would damage what the later steps read.
        C copy(source);
        EXPECT_EQ(Keys(copy, owning), three);
        // 9 lies outside the marks that Fill gives here, 1 to 3 and 5 to 7. If the element were
        // shared, the source's keys would change.
        owning.mark((copy.*owning.member).front(), 9);
        EXPECT_EQ(Keys(source, owning), three) << "the copy shares the source's elements";
    }
    // Assigning one element onto three has to drop the surplus, and three onto one has to add
    // elements. In neither case may a mark from 5 upwards survive.
    for (const auto& [sourceCount, targetCount] : {std::pair{3, 1}, std::pair{1, 3}})
    {
        SCOPED_TRACE(std::to_string(sourceCount) + " onto " + std::to_string(targetCount));
        C from;
        C onto;
        Fill(from, owning, sourceCount, 1);
        Fill(onto, owning, targetCount, 5);
        const std::vector<Key> before = Keys(from, owning);
        onto = from;
        EXPECT_EQ(Keys(onto, owning), before);
        owning.mark((onto.*owning.member).front(), 9);
        EXPECT_EQ(Keys(from, owning), before) << "the target shares the source's elements";
    }
    // The elements travel on from source to moved and from there to target, so both moves are
    // checked against the same three keys.
    C moved(std::move(source));
    EXPECT_EQ(Keys(moved, owning), three);
    // For a moved-from object the standard library in general promises only a valid, unspecified
    // state. These classes have to promise more, namely an empty container.
    EXPECT_TRUE((source.*owning.member).empty());
    C target;
    // The target starts with elements marked 5 and 6, which the move assignment has to replace and
    // not extend.
    Fill(target, owning, 2, 5);
    target = std::move(moved);
    EXPECT_EQ(Keys(target, owning), three);
    EXPECT_TRUE((moved.*owning.member).empty());
}

// The records of the flock and the spawn have the same members.
template<class Record>
void MarkButterfly(Record& record, int i)
{
    // The same number goes into speed and dir.x, which lets ButterflyKey notice a copy that
    // carries one and loses the other.
    record.speed = static_cast<float>(i);
    record.dir = Vec3D(static_cast<float>(i), 0.0f, 0.0f);
    record.go = Link<GameObject>(i);
    record.mesh = Link<MeshRenderer>(i);
}

template<class Record>
Key ButterflyKey(const Record& record)
{
    // A key has room for one number only, so the direction is checked here against the speed: the
    // element marked 3 must have 3 in both.
    EXPECT_EQ(record.dir.x, record.speed);
    return {record.speed, record.go};
}

TEST_F(WorldComponentTest, OwningContainersAreCopiedElementByElementAndMovedLeavingTheSourceEmpty)
{
    // Each row runs the same helper for one container. The Owning type is spelled out because C
    // and Container are deduced from it, and wrapping the calls in std::function lets rows of
    // different types share one vector.
    const std::vector<std::pair<const char*, std::function<void()>>> rows = {
        {"flock", [] {
             ExpectOwningCopiesAndMoves(Owning<ButterflyFlock, std::list<ButterflyFlock::Butterfly>>{
                 &ButterflyFlock::guideTrail, MarkButterfly<ButterflyFlock::Butterfly>,
                 ButterflyKey<ButterflyFlock::Butterfly>});
         }},
        {"spawn", [] {
             ExpectOwningCopiesAndMoves(Owning<ButterflySpawn, std::list<ButterflySpawn::Bfly>>{
                 &ButterflySpawn::guideTrail, MarkButterfly<ButterflySpawn::Bfly>, ButterflyKey<ButterflySpawn::Bfly>});
         }},
        {"zone", [] {
             // A path record has no link, so pathTime alone identifies it and the pointer part of
             // the key stays null.
             ExpectOwningCopiesAndMoves(Owning<Windzone, std::vector<Windzone::TrailMovement>>{
                 &Windzone::trailPaths,
                 [](Windzone::TrailMovement& path, int i) { path.pathTime = static_cast<float>(i); },
                 [](const Windzone::TrailMovement& path) { return Key{path.pathTime, nullptr}; }});
         }},
        {"guide swarm", [] {
             // Boid has the four members that MarkButterfly writes, so the same pair of functions
             // serves it although its defaults differ.
             ExpectOwningCopiesAndMoves(Owning<GuideManager, std::list<GuideManager::Boid>>{
                 &GuideManager::guideTrail, MarkButterfly<GuideManager::Boid>, ButterflyKey<GuideManager::Boid>});
         }},
        {"guide path", [] {
             // A second container of the same class: GuideManager has to hand on both its swarm
             // and its path.
             ExpectOwningCopiesAndMoves(Owning<GuideManager, std::vector<Vec3D>>{
                 &GuideManager::nodePositions, [](Vec3D& point, int i) { point = Vec3D(0.0f, static_cast<float>(i), 0.0f); },
                 [](const Vec3D& point) { return Key{point.y, nullptr}; }});
         }},
        {"flyer emitters", [] {
             // The elements are bare pointers, so the address itself is the mark and the number
             // stays 0. Copying the flyer copies the addresses, not the objects behind them.
             ExpectOwningCopiesAndMoves(Owning<ChaseFlyerAI, std::vector<ParticleEmitter*>>{
                 &ChaseFlyerAI::exploEmitters, [](ParticleEmitter*& emitter, int i) { emitter = Link<ParticleEmitter>(i); },
                 [](ParticleEmitter* const& emitter) { return Key{0.0f, emitter}; }});
         }},
        {"flyer path ahead", [] {
             // The nodes ahead and the nodes behind are separate members, so each has its own row.
             ExpectOwningCopiesAndMoves(Owning<ChaseFlyerAI, std::deque<GameObject*>>{
                 &ChaseFlyerAI::remainingNodes, [](GameObject*& node, int i) { node = Link<GameObject>(i); },
                 [](GameObject* const& node) { return Key{0.0f, node}; }});
         }},
        {"flyer path behind", [] {
             ExpectOwningCopiesAndMoves(Owning<ChaseFlyerAI, std::deque<GameObject*>>{
                 &ChaseFlyerAI::passedNodes, [](GameObject*& node, int i) { node = Link<GameObject>(i); },
                 [](GameObject* const& node) { return Key{0.0f, node}; }});
         }},
    };
    for (const auto& [name, run] : rows)
    {
        // A failed check is reported at a line inside the shared helper; the trace tells which
        // container it belongs to.
        SCOPED_TRACE(name);
        run();
    }
}

TEST_F(WorldComponentTest, ACopiedNodeOrFallingObjectKeepsItsStateAndLinks)
{
    PullNode node;
    // Differs from the default DORMANT, so a copy that fell back to its defaults would be caught.
    node.nodeState = ACTIVE;
    // The links are compared by address: a copied node refers to the same player and mesh as its
    // source.
    node.player = Link<ThirdPersonController>(1);
    node.lanternMesh = Link<MeshRenderer>(2);
    PullNode copy(node);
    EXPECT_EQ(copy.nodeState, ACTIVE);
    EXPECT_EQ(copy.player, node.player);
    EXPECT_EQ(copy.lanternMesh, node.lanternMesh);

    FallingObject falling;
    falling.state = FallingObject::FALLING;
    falling.timerSinceFalling = 0.25f;
    FallingObject other;
    // The node above is copied by construction, this object by assignment into one that already
    // exists.
    other = falling;
    EXPECT_EQ(other.state, FallingObject::FALLING);
    EXPECT_EQ(other.timerSinceFalling, 0.25f);
}

// [SECTION] The lantern nodes' state change

class LanternNodeTest : public WorldComponentTest
{
protected:
    void SetUp() override
    {
        WorldComponentTest::SetUp();
        // Bound after the base fixture is ready, so its own set-up leaves nothing in the
        // recording.
        recording.Bind();
    }

    void TearDown() override
    {
        // Unbound before the base fixture is torn down, so components destroyed there no longer
        // call into the recording.
        RecordingBlock::Unbind();
        WorldComponentTest::TearDown();
    }

    RecordingBlock recording;
};

TEST_F(LanternNodeTest, ChangeStateHandsTheSlotTheAddressOfACopy)
{
    PullNode node;
    NodeState state = ACTIVE;
    NodeState seen = DORMANT;
    const void* seenAt = nullptr;
    // The handler runs inside the slot call. The copy can be relied on only that long, so its
    // value is read here and the address is kept merely for a comparison.
    recording.during = [&](recording::SlotCall& call) {
        seenAt = call.addresses.at(0);
        seen = *static_cast<NodeState*>(call.addresses.at(0));
        *static_cast<NodeState*>(call.addresses.at(0)) = RELEASED;
    };
    node.ChangeState(state);
    // The handler refers to local variables of this test, while recording outlives them, so it is
    // removed as soon as the call is over.
    recording.during = nullptr;
    ASSERT_EQ(recording.CallsOf(dllslot::PullNode_ChangeState).size(), 1u);
    // One call in total also shows that constructing the node used no slot, since the recording
    // was already bound by then.
    EXPECT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls.front().component, static_cast<const void*>(&node));
    EXPECT_EQ(seen, ACTIVE);
    EXPECT_NE(seenAt, static_cast<const void*>(&state));
    // The handler wrote RELEASED through the address it was given. Had that been the caller's
    // variable, state would no longer be ACTIVE.
    EXPECT_EQ(state, ACTIVE);
    // Storing the state is the plug-in's work.
    EXPECT_EQ(node.nodeState, DORMANT);
}

TEST_F(LanternNodeTest, ChangeStateByNameTakesAnEnumeratorNameOrANumberAndAnswersNothing)
{
    SwingNode node;
    const ClassMemberFunctionData* change = ClassOf(typeid(SwingNode)).FindFunction("ChangeState");
    ASSERT_NE(change, nullptr);
    // IN_RANGE has the value 2, so the name and the number must arrive as the same state.
    for (const std::string argument : {"IN_RANGE", "2"})
    {
        SCOPED_TRACE(argument);
        recording.calls.clear();
        // Starts as a different state, so a handler that was not reached cannot look like a
        // success.
        NodeState seen = DORMANT;
        recording.during = [&](recording::SlotCall& call) { seen = *static_cast<NodeState*>(call.addresses.at(0)); };
        EXPECT_EQ(InvokeFunction(&node, *change, {argument}), "");
        recording.during = nullptr;
        ASSERT_EQ(recording.CallsOf(dllslot::SwingNode_ChangeState).size(), 1u);
        EXPECT_EQ(seen, IN_RANGE);
    }
}

// A node with the hooks it leaves to Behaviour opened up, as the engine calls them.
template<class Node>
class OpenNode : public Node
{
public:
    using Behaviour::OnDisabled;
    using Behaviour::OnEnabled;
};

TEST_F(LanternNodeTest, EnablingDisablingOrTouchingANodeCallsNoneOfItsSlots)
{
    // The using-declarations in OpenNode change access only, so these objects run the same hooks
    // as plain nodes.
    OpenNode<PullNode> pull;
    OpenNode<SwingNode> swing;
    const Collision3D collision;
    SphereCollider collider;
    // A generic lambda, because the two node types differ and the hooks opened by OpenNode are
    // reachable only through the exact type.
    auto touch = [&](auto& node) {
        node.OnEnabled();
        node.OnDisabled();
        node.OnCollisionEnter3D(collision);
        node.OnGhostCollisionEnter3D(collider);
        node.OnCollisionExit3D(collider);
    };
    touch(pull);
    touch(swing);
    // Other slots, such as Behaviour's own, may well be called. Only those of the two node classes
    // are ruled out, and because each class has its slots in one unbroken run, a comparison with
    // the first and last is enough. Slots added outside ChangeState to OnDestroy would escape this
    // check.
    for (const recording::SlotCall& call : recording.calls)
    {
        EXPECT_FALSE(call.slot >= dllslot::PullNode_ChangeState && call.slot <= dllslot::PullNode_OnDestroy) << call.slot;
        EXPECT_FALSE(call.slot >= dllslot::SwingNode_ChangeState && call.slot <= dllslot::SwingNode_OnDestroy) << call.slot;
    }
}
} // namespace

namespace
{
// [SECTION] Stub kinds at the edges

TEST_F(LanternNodeTest, TheSpawnsCallsByNameReachTheirSlotsAndChangeNothing)
{
    ButterflySpawn spawn;
    for (const auto& [name, slot] : {std::pair{"Spawn", dllslot::ButterflySpawn_Spawn}, std::pair{"FlyOff", dllslot::ButterflySpawn_FlyOff}})
    {
        SCOPED_TRACE(name);
        // Drops the call of the previous row, so that exactly one is expected for each name.
        recording.calls.clear();
        Call(&spawn, name);
        ASSERT_EQ(recording.calls.size(), 1u);
        EXPECT_EQ(recording.calls.front().slot, slot);
        // The recording slot does no work of its own, so unchanged members show that the
        // component's functions merely pass the call on.
        EXPECT_EQ(spawn.timer, 20.0f);
        EXPECT_FALSE(spawn.flying);
        EXPECT_TRUE(spawn.guideTrail.empty());
    }
}

// The collision handlers of a class, in Behaviour's order, reach their own run of slots.
template<class C>
std::vector<std::size_t> CollisionSlots(C& object, const Collision2D& collision2D, Collider2D& collider2D,
                                        const Collision3D& collision3D, Collider3D& collider3D, RecordingBlock& block)
{
    // The same block serves several objects in turn, so earlier calls are dropped before this
    // object's are collected.
    block.calls.clear();
    // Calling through the base reference lets virtual dispatch choose: a handler the class
    // overrides reaches its own slot, one it leaves alone reaches Behaviour's.
    Behaviour& behaviour = object;
    // The order of these twelve calls is part of the check: 2D before 3D, contacts before ghosts,
    // and enter, persist, exit within each group. The expected lists are ascending runs of slots,
    // so swapping two calls would break the comparison.
    behaviour.OnCollisionEnter2D(collision2D);
    behaviour.OnCollisionPersist2D(collision2D);
    behaviour.OnCollisionExit2D(collider2D);
    behaviour.OnGhostCollisionEnter2D(collider2D);
    behaviour.OnGhostCollisionPersist2D(collider2D);
    behaviour.OnGhostCollisionExit2D(collider2D);
    behaviour.OnCollisionEnter3D(collision3D);
    behaviour.OnCollisionPersist3D(collision3D);
    behaviour.OnCollisionExit3D(collider3D);
    behaviour.OnGhostCollisionEnter3D(collider3D);
    behaviour.OnGhostCollisionPersist3D(collider3D);
    behaviour.OnGhostCollisionExit3D(collider3D);
    std::vector<std::size_t> slots;
    for (const recording::SlotCall& call : block.calls)
        slots.push_back(call.slot);
    return slots;
}

// Both ends belong to the run: 5 and 8 give 5, 6, 7, 8. last must not lie before first, because
// the subtraction is unsigned.
std::vector<std::size_t> SlotRun(std::size_t first, std::size_t last)
{
    std::vector<std::size_t> slots(last - first + 1);
    std::iota(slots.begin(), slots.end(), first);
    return slots;
}

TEST_F(LanternNodeTest, CollisionsReachTheClassesOwnSlotsInBehavioursOrder)
{
    const Collision2D collision2D;
    const Collision3D collision3D;
    SphereCollider collider3D;
    SpriteCollider collider2D;
    Obstacle obstacle;
    GuideManager guides;
    ButterflyMovement movement;
    // The obstacle and the movement leave the 2D contacts to Behaviour's own slots.
    std::vector<std::size_t> behaviours2D = SlotRun(dllslot::Behaviour_OnCollisionEnter2D, dllslot::Behaviour_OnGhostCollisionExit2D);
    // Builds the expected list for a class that handles only 3D contacts: Behaviour's six 2D
    // slots, then the class's own six. The common part is copied each time, so one call does not
    // add to the list of the next.
    auto then = [&](std::size_t first, std::size_t last) {
        std::vector<std::size_t> slots = behaviours2D;
        for (std::size_t k : SlotRun(first, last))
            slots.push_back(k);
        return slots;
    };
    EXPECT_EQ(CollisionSlots(obstacle, collision2D, collider2D, collision3D, collider3D, recording),
              then(dllslot::Obstacle_OnCollisionEnter3D, dllslot::Obstacle_OnGhostCollisionExit3D));
    EXPECT_EQ(CollisionSlots(movement, collision2D, collider2D, collision3D, collider3D, recording),
              then(dllslot::ButterflyMovement_OnCollisionEnter3D, dllslot::ButterflyMovement_OnGhostCollisionExit3D));
    // GuideManager handles 2D and 3D contacts itself, so its twelve slots form a single run and
    // none of Behaviour's appears.
    EXPECT_EQ(CollisionSlots(guides, collision2D, collider2D, collision3D, collider3D, recording),
              SlotRun(dllslot::GuideManager_OnCollisionEnter2D, dllslot::GuideManager_OnGhostCollisionExit3D));
}
} // namespace
