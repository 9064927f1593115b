// The player's components as the registry sees them: their defaults and editor flags read by
// member name, the grapple candidate's refresh and the headband's node-tree helpers called by
// name or directly, and the containers copies and moves hand on.

#include "componentfixture.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/ptrdata.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/cameraeffects.h"
#include "vesperengines/components/constplayeroffset.h"
#include "vesperengines/components/firstpersoncontroller.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/resetzone.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/wallrunnable.h"

#include <cstdlib>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
using namespace componenttest;

using PlayerComponentTest = ComponentTest;

// The tables in this file's default tests pair a member's registered name with its default as text
// and the editor flag it should carry. A changed default in the component therefore has to be
// changed here too.
TEST_F(PlayerComponentTest, TheControllerHoldsItsDefaultsAndShowsOnlyItsTuning)
{
    // The texts come from each type's own formatting: enumerators read by name, jumpStrength of 6
    // reads "6", while a vector's components carry six decimals. Null links go through
    // PointerText, so the spelling of a null pointer stands in one place and not in every row.
    ExpectDefaults(typeid(ThirdPersonController),
                   {{"controllerMode", "CTRL_ACTIVE", false},
                    {"overrideInput", "false", false},
                    {"mouseDown", "0", false},
                    {"movementInput", "0.000000, 0.000000", false},
                    {"rigidbody", PointerText(nullptr), false},
                    {"cameraTransform", PointerText(nullptr), true},
                    {"oldCheckpoint", PointerText(nullptr), false},
                    {"movementState", "ON_GROUND", false},
                    {"currPullState", "PULL_LANDING", false},
                    {"swingDir", "1", false},
                    {"moveSpeedDampener", "1", false},
                    {"currRunModifier", "1", false},
                    {"jumpStrength", "6", true},
                    {"horiVeloPercAddedToJump", "0.5", true},
                    {"idealGravityScale", "200", true},
                    {"stateGravityScale", "0", true},
                    {"dragWhileFloating", "0.999", true},
                    {"timeToRelax", "2", true},
                    {"maxRunSpeed", "450", true},
                    {"getDblJumpOnJump", "false", true},
                    {"floatStaminaDuration", "9999999", true},
                    {"swingAttachRange", "500", true},
                    {"useSwingDesiredVerticalPeak", "true", true},
                    {"outwardArcMaxValue", "0.55", true},
                    {"pullVerticalLaunchBoost", "0", true},
                    {"pullRecoilForce", "50000", true},
                    {"postPullGravityScale", "50", true}});
    // These entries have no row in the table above, so they are looked up one at a time, and apart
    // from oldCheckpoint's type only their presence or their editor flag is checked.
    const ClassData& cls = ClassOf(typeid(ThirdPersonController));
    EXPECT_FALSE(cls.FindVariable("GeneralMovementVariables") == nullptr);
    EXPECT_TRUE(cls.FindVariable("PullRelated")->showInEditor);
    EXPECT_FALSE(cls.FindVariable("nodeSearchData")->showInEditor);
    EXPECT_FALSE(cls.FindVariable("swingNodes")->showInEditor);
    // The registered type name is the text MSVC gives a 64-bit pointer, with "class" in front and
    // "__ptr64" behind, so this line holds only for that compiler's spelling.
    EXPECT_EQ(cls.FindVariable("oldCheckpoint")->type->name, "class Checkpoint * __ptr64");

    // The candidate starts all zero: only Refresh gives the largest distance.
    ThirdPersonController* controller = AllocationFamilyAccess::Allocate<ThirdPersonController>();
    // A distance of 0 here and the largest float after Refresh are two different empty states.
    // Code that looks for a nearer node cannot treat a fresh candidate and a refreshed one alike.
    EXPECT_EQ(controller->nodeSearchData.node, nullptr);
    EXPECT_EQ(controller->nodeSearchData.nodeType, NodeSearchData::NONE);
    EXPECT_EQ(controller->nodeSearchData.nodeDist, 0.0f);
    // The rumble is read straight from the object because the controller does not register this
    // member, so no lookup by name would reach it.
    EXPECT_EQ(controller->vibController.duration, 0.0f);
    EXPECT_FALSE(controller->vibController.stopped);
    // The object came from Allocate, so it goes back through Deallocate and not through delete.
    AllocationFamilyAccess::Deallocate(controller);

    // The rumble is a registered type the editor has nothing to show of.
    const auto* rumble = static_cast<const ClassData*>(engine->rttiSys().FindType("struct VibrationParameters"));
    // The lookup key includes the word "struct", as in the registered name. The assertion ends the
    // test here if the type is not registered, before the next line reads through the pointer.
    ASSERT_NE(rumble, nullptr);
    EXPECT_TRUE(rumble->variables.empty());
}

// Besides the table, this test reads the two guide records directly from an object, since their
// fields belong to a type of their own with its own descriptor.
TEST_F(PlayerComponentTest, TheCameraHoldsItsDefaultsAndBothGuideRecordsTheirCurve)
{
    // currentFOV and cinematicFOV start at the same 90 as idealFOV but are hidden from the editor:
    // they are running values, not tuning. The same split holds for camGuideOn, which is hidden,
    // beside permitGuideBreak, which is shown.
    ExpectDefaults(typeid(PlayerCamera),
                   {{"horiRotMultiplier", "1", true},
                    {"upperVerticalRotationLimit", "30", true},
                    {"idealFOV", "90", true},
                    {"maximumFOV", "120", true},
                    {"fovVelocityUpperLimit", "600", true},
                    {"fovVelocityLowerLimit", "1000", true},
                    {"idealArmLength", "0", true},
                    {"minArmLength", "0", true},
                    {"maxArmLength", "0", true},
                    {"idealArmHeight", "0", true},
                    {"followElasticMaxDispPerFrame", "20", true},
                    {"permitGuideBreak", "true", true},
                    {"permitGuideRenew", "true", true},
                    {"disableGuideRenewOnNewTarget", "false", true},
                    {"pullingVertGuidingSpeed", "2.5", true},
                    {"cameraMode", "DEFAULT", false},
                    {"cameraFollowMode", "FOLLOW", false},
                    {"currentFOV", "90", false},
                    {"cinematicFOV", "90", false},
                    {"cinematicIdealArmLength", "0", false},
                    {"speedlineDir", "0.000000, 0.000000, 0.000000", false},
                    {"camGuideOn", "true", false},
                    {"profile", PointerText(nullptr), false},
                    {"maxWaitingOnGround", "10", false},
                    {"maxWaitingInAir", "1", false},
                    {"onGround", "false", false}});
    const ClassData& cls = ClassOf(typeid(PlayerCamera));
    EXPECT_TRUE(cls.FindVariable("Settings")->showInEditor);
    EXPECT_FALSE(cls.FindVariable("speedlineList")->showInEditor);
    // Being found by name is all that is asked here; the stub tests call the method itself.
    EXPECT_NE(cls.FindFunction("StopSpeedlines"), nullptr);

    // One live object is needed because ToString further down reads a value from memory and not
    // from the descriptor.
    PlayerCamera* camera = AllocationFamilyAccess::Allocate<PlayerCamera>();
    // The list holds addresses, so both records are checked in place inside the camera, and a
    // default given to only one of them fails.
    for (const GuideTargetData* guide : {&camera->guideData, &camera->guideOverrideData})
    {
        EXPECT_EQ(guide->guideInterpTime, 1.0f);
        // The curve is compared by number, cast to its enum, and the same 24 has to come out as
        // text below.
        EXPECT_EQ(guide->easeType, Math::Easing::FunctionType(24));
        EXPECT_FALSE(guide->guideActive);
        EXPECT_EQ(guide->guideType, GuideTargetData::NONE);
        EXPECT_EQ(guide->objReference, nullptr);
    }
    // The curve has no registered name: it is stored as its number.
    const ClassData& guide = ClassOf(typeid(GuideTargetData));
    const ClassMemberVarData* ease = guide.FindVariable("easeType");
    // The pointer is used on the next line, so a missing member must end the test here.
    ASSERT_NE(ease, nullptr);
    // ToString is given the address of the field itself, not of the record around it: the type's
    // descriptor reads whatever lies at that address as its own type.
    EXPECT_EQ(ease->type->ToString(&camera->guideData.easeType), "24");
    // In contrast to the curve, this enum has registered names, so its value 'NONE' reads as a
    // word. Both forms end up in saved text, so registering names for the curve would change what
    // is written.
    EXPECT_EQ(guide.FindVariable("guideType")->type->ToString(&camera->guideData.guideType), "NONE");
    AllocationFamilyAccess::Deallocate(camera);
}

// The components with few members share one test: four tables first, then the three classes that
// register no variables.
TEST_F(PlayerComponentTest, TheSmallerComponentsHoldTheirDefaults)
{
    ExpectDefaults(typeid(AvennaAnimController), {{"mesh", PointerText(nullptr), false},
                                                  {"blendCtrl", PointerText(nullptr), false},
                                                  {"currAnim", "0", false}});
    // headbandRoot and meshRenderer are hidden while characterBody is shown, so of the three links
    // only the last is offered in the editor.
    ExpectDefaults(typeid(AvennaHeadbandSimulator), {{"timer", "0", false},
                                                     {"rootNodeIndex", "0", true},
                                                     {"characterBody", PointerText(nullptr), true},
                                                     {"jointRotationMag", "1", true},
                                                     {"jointTranslateFreq", "1", true},
                                                     {"maxBaseVertRotation", "65", true},
                                                     {"baseVertRotationLerpSpeed", "0.25", true},
                                                     {"headbandRoot", PointerText(nullptr), false},
                                                     {"meshRenderer", PointerText(nullptr), false},
                                                     {"lastRootTranslation", "0.000000, 0.000000, 0.000000", false}});
    // The text expected for VibrationParameters is one character long and that character is NUL.
    // It is built with a count because a "\0" literal would be read as a C string and give a
    // length of 0, which does not compare equal.
    ExpectDefaults(typeid(CameraEffects), {{"camera", PointerText(nullptr), false},
                                           {"vibrationActive", "false", false},
                                           {"magnitudeDecay", "0", false},
                                           {"VibrationParameters", std::string(1, '\0'), true},
                                           {"vibrationWindMinSpdThreshold", "0", true},
                                           {"vibrationLandingMaxDuration", "0", true},
                                           {"vibrationLandingMaxSpdThreshold", "0", true}});
    ExpectDefaults(typeid(ConstPlayerOffset), {{"darkenWithProximity", "false", true},
                                               {"maxBrightness", "0", true},
                                               {"startOffset", "0.000000, 0.000000, 0.000000", false},
                                               {"playerTransform", PointerText(nullptr), false}});
    // The markers and the first-person controller register nothing of their own.
    for (const std::type_info* type : {&typeid(ResetZone), &typeid(WallRunnable), &typeid(FirstPersonController)})
    {
        // The loop goes over pointers because a std::type_info cannot be copied into a list.
        const ClassData& cls = ClassOf(*type);
        EXPECT_TRUE(cls.variables.empty()) << cls.name;
        // Exactly one direct base is expected. A second one would change what the registry walks
        // for these classes even though they still list no variables.
        ASSERT_EQ(cls.bases.size(), 1u) << cls.name;
    }
    // Functions are checked for emptiness on ResetZone only. The loop above cannot do it for all
    // three, since FirstPersonController does register its Update.
    EXPECT_TRUE(ClassOf(typeid(ResetZone)).functions.empty());
    const ClassMemberFunctionData* update = ClassOf(typeid(FirstPersonController)).FindFunction("Update");
    ASSERT_NE(update, nullptr);
    // Update is registered with the access it has in the class. Private does not keep the registry
    // from calling it, as the stub tests do by name.
    EXPECT_EQ(update->access, AccessPrivate);
    EXPECT_TRUE(update->isVirtual);
}

// All three fields are first given values that Refresh does not produce, so a field it left alone
// would show up as the Lantern, SWING or 12.
TEST_F(PlayerComponentTest, RefreshByNameForgetsTheCandidate)
{
    GameObject* node = Object("Lantern");
    NodeSearchData search;
    search.node = node;
    search.nodeType = NodeSearchData::SWING;
    search.nodeDist = 12.0f;
    const ClassData& cls = ClassOf(typeid(NodeSearchData));
    const ClassMemberFunctionData* refresh = cls.FindFunction("Refresh");
    ASSERT_NE(refresh, nullptr);
    // The function is run through its descriptor with an empty argument list, the way a caller
    // that knows only the name would reach it.
    InvokeFunction(&search, *refresh, {});
    EXPECT_EQ(search.node, nullptr);
    EXPECT_EQ(search.nodeType, NodeSearchData::NONE);
    // With the largest finite float as the starting distance, a real distance such as 12 compares
    // as smaller, so the first node measured can take the place.
    EXPECT_EQ(search.nodeDist, std::numeric_limits<float>::max());
}

// [SECTION] The headband's node-tree helpers

// A matrix that tells nodes apart: value on the diagonal.
Mtx44 Marked(float value)
{
    Mtx44 matrix;
    // Steps of five walk the diagonal of sixteen elements laid out in fours: 0, 5, 10 and 15.
    for (int i = 0; i < 4; ++i)
        matrix.m[i * 5] = value;
    return matrix;
}

// The children are taken by value and moved into the node, so nested calls can build a whole tree
// in one expression. The index and the mark are separate arguments, which lets a test give two
// nodes the same index but different matrices.
NodeHierarchy Node(int index, float mark, std::vector<NodeHierarchy> children = {})
{
    NodeHierarchy node;
    node.m_nodeIndexRef = index;
    node.m_extraTransform = Marked(mark);
    node.m_children = std::move(children);
    return node;
}

// 1 ( 2 ( 4 ), 3 ( 5, 6 ) ): pre-order 1 2 4 3 5 6.
NodeHierarchy SmallTree()
{
    // Each mark is ten times the index, so node 4 carries 40 and a list of marks can be read back
    // as a list of nodes.
    return Node(1, 10.0f, {Node(2, 20.0f, {Node(4, 40.0f)}), Node(3, 30.0f, {Node(5, 50.0f), Node(6, 60.0f)})});
}

// Every node's matrix mark, in pre-order.
void Marks(const NodeHierarchy& node, std::vector<float>& out)
{
    // Element 0 stands for the whole matrix, because Marked puts the same value on all of the
    // diagonal. Pushing before descending gives the pre-order that the expected lists below are
    // written in.
    out.push_back(node.m_extraTransform.m[0]);
    for (const NodeHierarchy& child : node.m_children)
        Marks(child, out);
}

// This overload starts with an empty list, so results of two calls can be compared directly
// without marks of an earlier walk in them.
std::vector<float> Marks(const NodeHierarchy& node)
{
    std::vector<float> out;
    Marks(node, out);
    return out;
}

// Adding to each mark, instead of setting one value, keeps the nodes distinguishable after the
// change: 10 and 20 become 11 and 21. It plays the part of an animation that has moved the joints
// since they were stored.
void Repaint(NodeHierarchy& node, float add)
{
    node.m_extraTransform = Marked(node.m_extraTransform.m[0] + add);
    for (NodeHierarchy& child : node.m_children)
        Repaint(child, add);
}

// Results are compared as addresses, so findNode must return the node inside the given tree and
// not a copy of it.
TEST_F(PlayerComponentTest, FindNodeSearchesThePreOrderAndStopsAtTheFirstMatch)
{
    AvennaHeadbandSimulator headband;
    NodeHierarchy tree = SmallTree();
    // The root's own index is answered before any child is looked at, even one with that index.
    tree.m_children[0].m_nodeIndexRef = 1;
    EXPECT_EQ(headband.findNode(tree, 1), &tree);
    EXPECT_EQ(headband.findNode(tree, 6), &tree.m_children[1].m_children[1]);
    // Node 4 hangs under the child that was just renumbered to 1, so the search has to go on below
    // a node that does not match.
    EXPECT_EQ(headband.findNode(tree, 4), &tree.m_children[0].m_children[0]);
    EXPECT_EQ(headband.findNode(tree, 7), nullptr);
    // A subtree is searched on its own.
    EXPECT_EQ(headband.findNode(tree.m_children[1], 4), nullptr);
}

// The tree is changed and reverted three times with the same simulator, so each step builds on the
// map the step before left behind.
TEST_F(PlayerComponentTest, StoreThenRevertRestoresTheSubtreeByIndex)
{
    AvennaHeadbandSimulator headband;
    NodeHierarchy tree = SmallTree();
    const std::vector<float> original = Marks(tree);

    // Reverting what was never stored changes nothing.
    headband.revertToOriginalTransforms(tree);
    EXPECT_EQ(Marks(tree), original);

    headband.storeOriginalTransforms(tree);
    // Six nodes with six different indices give six entries.
    EXPECT_EQ(headband.originalTransforms.size(), 6u);
    // The marks go from 10, 20, 40 to 11, 21, 41 and so on. Without this change the revert below
    // could do nothing and still pass.
    Repaint(tree, 1.0f);
    headband.revertToOriginalTransforms(tree);
    EXPECT_EQ(Marks(tree), original);

    // A node whose index has no entry keeps its matrix; the others are restored.
    tree.m_children[1].m_children.push_back(Node(9, 90.0f));
    // Node 9 goes from 90 to 91 here and has no entry from the earlier store, so 91 is what must
    // remain while the root goes from 11 back to 10.
    Repaint(tree, 1.0f);
    headband.revertToOriginalTransforms(tree);
    EXPECT_EQ(Marks(tree), (std::vector<float>{10, 20, 40, 30, 50, 60, 91}));

    // Storing again keeps the second set only.
    Repaint(tree, 5.0f);
    // At this point the root is at 15 and node 9 at 96, and both are stored. Had the first set
    // survived, the revert would bring the root back to 10 instead of 15.
    headband.storeOriginalTransforms(tree);
    Repaint(tree, 1.0f);
    headband.revertToOriginalTransforms(tree);
    EXPECT_EQ(Marks(tree), (std::vector<float>{15, 25, 45, 35, 55, 65, 96}));
}

// The map is keyed by index and not by node, so this test fixes what happens when a tree has
// duplicate indices.
TEST_F(PlayerComponentTest, NodesSharingAnIndexShareOneEntryAndTheLaterWins)
{
    AvennaHeadbandSimulator headband;
    // Two nodes of index 2: the second in pre-order is the one saved, and both get it back.
    NodeHierarchy tree = Node(1, 10.0f, {Node(2, 20.0f), Node(2, 70.0f)});
    headband.storeOriginalTransforms(tree);
    // Three nodes were walked but only the indices 1 and 2 exist.
    EXPECT_EQ(headband.originalTransforms.size(), 2u);
    // The second store for index 2 overwrites the 20 with 70. Filling the map with a plain insert
    // would keep the 20 and fail here.
    EXPECT_EQ(headband.originalTransforms.at(2).m[0], 70.0f);
    // No repaint is needed: the first node of index 2 changes from its own 20 to 70, so a store
    // followed by a revert is not neutral for such a tree.
    headband.revertToOriginalTransforms(tree);
    EXPECT_EQ(Marks(tree), (std::vector<float>{10, 70, 70}));
}

// Only the registration is checked here: name, access and being non-virtual. The results of the
// three helpers are covered by the tests above.
TEST_F(PlayerComponentTest, TheHelpersAreRegisteredForThePlugin)
{
    const ClassData& cls = ClassOf(typeid(AvennaHeadbandSimulator));
    for (const char* name : {"findNode", "storeOriginalTransforms", "revertToOriginalTransforms"})
    {
        const ClassMemberFunctionData* function = cls.FindFunction(name);
        ASSERT_NE(function, nullptr) << name;
        EXPECT_EQ(function->access, AccessPublic);
        EXPECT_FALSE(function->isVirtual);
    }
}

// [SECTION] Copies and moves

TEST_F(PlayerComponentTest, CopiesHoldNewContainersWithTheSamePointersAndMovesLeaveTheSourceEmpty)
{
    // The two objects serve only as addresses to put into the containers; nothing is read from
    // them.
    GameObject* swing = Object("Swing");
    GameObject* pull = Object("Pull");

    ThirdPersonController* controller = AllocationFamilyAccess::Allocate<ThirdPersonController>();
    // The lists have different lengths, so a copy that mixed them up would not compare equal.
    controller->swingNodes = {swing, pull};
    controller->pullNodes = {pull};
    controller->jumpStrength = 8.0f;
    ThirdPersonController* clone = controller->clone();
    // Emptying the source after the clone shows that the clone has storage of its own; the
    // pointers inside are still the same two objects.
    controller->swingNodes.clear();
    EXPECT_EQ(clone->swingNodes, (std::vector<GameObject*>{swing, pull}));
    EXPECT_EQ(clone->pullNodes, (std::vector<GameObject*>{pull}));
    EXPECT_EQ(clone->jumpStrength, 8.0f);
    // Moving takes the contents but not the object: clone stays allocated, with empty lists, and
    // still has to be deallocated below.
    ThirdPersonController moved(std::move(*clone));
    EXPECT_EQ(moved.swingNodes.size(), 2u);
    EXPECT_TRUE(clone->swingNodes.empty());
    EXPECT_TRUE(clone->pullNodes.empty());
    AllocationFamilyAccess::Deallocate(clone);
    AllocationFamilyAccess::Deallocate(controller);

    PlayerCamera camera;
    camera.speedlineList = {swing};
    camera.speedlineLife = {0.5f, 1.5f};
    PlayerCamera copy(camera);
    // The two lists are changed in different ways, one cleared and one shortened, and the copy
    // must notice neither.
    camera.speedlineList.clear();
    camera.speedlineLife.pop_front();
    EXPECT_EQ(copy.speedlineList, (std::list<GameObject*>{swing}));
    EXPECT_EQ(copy.speedlineLife, (std::list<float>{0.5f, 1.5f}));
    PlayerCamera assigned;
    // This covers move assignment, where the controller above covers move construction. The target
    // already exists, so its own lists are replaced.
    assigned = std::move(copy);
    EXPECT_EQ(assigned.speedlineList.size(), 1u);
    EXPECT_TRUE(copy.speedlineList.empty());
    EXPECT_TRUE(copy.speedlineLife.empty());

    AvennaHeadbandSimulator headband;
    NodeHierarchy tree = SmallTree();
    headband.storeOriginalTransforms(tree);
    AvennaHeadbandSimulator headbandCopy(headband);
    // The copied map must hold its six matrices after the source has dropped them, and the move
    // below must then hand on all six.
    headband.originalTransforms.clear();
    EXPECT_EQ(headbandCopy.originalTransforms.size(), 6u);
    AvennaHeadbandSimulator headbandMoved(std::move(headbandCopy));
    EXPECT_EQ(headbandMoved.originalTransforms.size(), 6u);
    EXPECT_TRUE(headbandCopy.originalTransforms.empty());

    // Links are shared, not their targets.
    AvennaAnimController animation;
    animation.currAnim = 5;
    // The cast only supplies a recognisable non-null address. The pointer is compared and never
    // used as a renderer, because the object behind it is not one.
    animation.mesh = reinterpret_cast<MeshRenderer*>(swing);
    AvennaAnimController* animationClone = animation.clone();
    EXPECT_EQ(animationClone->mesh, animation.mesh);
    EXPECT_EQ(animationClone->currAnim, 5);
    AllocationFamilyAccess::Deallocate(animationClone);
}
} // namespace
