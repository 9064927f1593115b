/*
 * Checks how Transform turns written values into local and world placement. A table of small
 * scenes covers wrapping, zero scales, parents and direction vectors, each returning one vector
 * that is compared within a tolerance. Further tests cover rotations that must change nothing, the
 * refusal of a second transform, storing and writing back world placements, and setting position
 * and rotation in one call. Scenes are built from Spawn and SetParent in the fixture's running
 * level, and a spawned object without a parent acts as its own.
 */
#include "scenefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace scenetest;

namespace
{
class TransformTest : public SceneTest
{
public:
    // A parent with a child, both woken in the level; the child's transform is returned.
    Transform* ChildOf(GameObject*& parentOut)
    {
        parentOut = Spawn("parent");
        GameObject* child = Spawn("child");
        child->SetParent(parentOut);
        return child->GetTransform();
    }
};

// Decomposed lengths come from the fast inverse square root, good to a few parts in a thousand.
void ExpectNear(const Vec3D& actual, const Vec3D& expected)
{
    // The tolerance is 0.004 for values up to 1 and grows with larger ones: an expected 10 allows
    // 0.04 and an expected 270 allows 1.08.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 4e-3f * std::max(1.0f, std::fabs(expected[i])))
            << "component " << i << " of " << actual;
}

TEST_F(TransformTest, SettersGiveTheWrittenResults)
{
    // The lambdas capture nothing and get the fixture as an argument. Objects of earlier cases
    // stay in the level and names such as "a" repeat, so a case must use the pointers it got and
    // not look objects up by name.
    struct Case
    {
        const char* what;
        std::function<Vec3D(TransformTest&)> act;
        Vec3D expected;
    };
    const Case cases[] = {
        {"local rotation is wrapped into [0, 360)",
         [](TransformTest& t) {
             Transform* tf = t.Spawn("a")->GetTransform();
             // Whole turns are added or removed: -90 + 360 = 270, 450 - 360 = 90 and 720 - 720 =
             // 0.
             tf->SetLocalRotation(-90.0f, 450.0f, 720.0f);
             return tf->GetLocalRotation();
         },
         Vec3D(270.0f, 90.0f, 0.0f)},
        {"zero local scale becomes 0.001",
         [](TransformTest& t) {
             Transform* tf = t.Spawn("a")->GetTransform();
             // Only the zero components are replaced; the 2 stays. A scale of zero would give a
             // matrix that has no inverse.
             tf->SetLocalScale(0.0f, 2.0f, 0.0f);
             return tf->GetLocalScale();
         },
         Vec3D(0.001f, 2.0f, 0.001f)},
        {"zero world scale becomes 0.001",
         [](TransformTest& t) {
             Transform* tf = t.Spawn("a")->GetTransform();
             // The world setter applies the same floor, and without a parent the local scale
             // equals the world scale.
             tf->SetWorldScale(Vec3D(3.0f, 0.0f, 1.0f));
             return tf->GetLocalScale();
         },
         Vec3D(3.0f, 0.001f, 1.0f)},
        {"an object that is its own parent has equal local and world position",
         [](TransformTest& t) {
             Transform* tf = t.Spawn("a")->GetTransform();
             tf->SetWorldPosition(1.0f, 2.0f, 3.0f);
             return tf->GetLocalPosition();
         },
         Vec3D(1.0f, 2.0f, 3.0f)},
        {"world = parent * local: rotated parent",
         [](TransformTest& t) {
             GameObject* parent;
             Transform* child = t.ChildOf(parent);
             parent->GetTransform()->SetWorldPosition(10.0f, 0.0f, 0.0f);
             parent->GetTransform()->SetLocalRotation(0.0f, 90.0f, 0.0f);
             // A quarter turn about Y takes (1, 0, 0) to (0, 0, -1); adding the parent's (10, 0,
             // 0) gives (10, 0, -1).
             child->SetLocalPosition(1.0f, 0.0f, 0.0f);
             return child->GetWorldPosition();
         },
         Vec3D(10.0f, 0.0f, -1.0f)},
        {"world = parent * local: scaled parent",
         [](TransformTest& t) {
             GameObject* parent;
             Transform* child = t.ChildOf(parent);
             parent->GetTransform()->SetLocalScale(2.0f, 2.0f, 2.0f);
             // The parent's scale stretches the child's offset as well as its size, so 1 becomes
             // 2.
             child->SetLocalPosition(1.0f, 0.0f, 0.0f);
             return child->GetWorldPosition();
         },
         Vec3D(2.0f, 0.0f, 0.0f)},
        {"a child keeps its local position when the parent moves",
         [](TransformTest& t) {
             GameObject* parent;
             Transform* child = t.ChildOf(parent);
             child->SetWorldPosition(1.0f, 1.0f, 1.0f);
             // The child's local position stays (1, 1, 1), so the parent's move of 5 along X takes
             // it to (6, 1, 1).
             parent->GetTransform()->SetWorldPosition(5.0f, 0.0f, 0.0f);
             return child->GetWorldPosition();
         },
         Vec3D(6.0f, 1.0f, 1.0f)},
        {"world scale under a scaled parent gives the local scale",
         [](TransformTest& t) {
             GameObject* parent;
             Transform* child = t.ChildOf(parent);
             parent->GetTransform()->SetLocalScale(2.0f, 2.0f, 2.0f);
             // The parent's scale is divided out per component: 4 / 2, 6 / 2 and 8 / 2.
             child->SetWorldScale(4.0f, 6.0f, 8.0f);
             return child->GetLocalScale();
         },
         Vec3D(2.0f, 3.0f, 4.0f)},
        {"world rotation under a rotated parent gives the local rotation",
         [](TransformTest& t) {
             GameObject* parent;
             Transform* child = t.ChildOf(parent);
             parent->GetTransform()->SetLocalRotation(0.0f, 0.0f, 30.0f);
             // The parent's turn about the same axis is taken off: 75 - 30 = 45.
             child->SetWorldRotation(0.0f, 0.0f, 75.0f);
             return child->GetLocalRotation();
         },
         Vec3D(0.0f, 0.0f, 45.0f)},
        {"re-parenting keeps the world placement",
         [](TransformTest& t) {
             GameObject* parent = t.Spawn("parent");
             GameObject* child = t.Spawn("child");
             parent->GetTransform()->SetWorldPosition(4.0f, 0.0f, 0.0f);
             child->GetTransform()->SetWorldPosition(1.0f, 2.0f, 3.0f);
             // The child stays where it is in the world, so its local X becomes 1 - 4 = -3 while Y
             // and Z keep their values.
             child->SetParent(parent);
             return child->GetTransform()->GetLocalPosition();
         },
         Vec3D(-3.0f, 2.0f, 3.0f)},
        {"forward of an unrotated transform is -Z",
         [](TransformTest& t) { return t.Spawn("a")->GetTransform()->GetForwardVector(); }, Vec3D(0.0f, 0.0f, -1.0f)},
        {"right of an unrotated transform is +X",
         [](TransformTest& t) { return t.Spawn("a")->GetTransform()->GetRightVector(); }, Vec3D(1.0f, 0.0f, 0.0f)},
        {"directions have unit length whatever the scale",
         [](TransformTest& t) {
             Transform* tf = t.Spawn("a")->GetTransform();
             tf->SetLocalScale(5.0f, 5.0f, 5.0f);
             // A quarter turn about Z takes +X to +Y, and the scale of 5 must not show in the
             // length.
             tf->SetLocalRotation(0.0f, 0.0f, 90.0f);
             return tf->GetRightVector();
         },
         Vec3D(0.0f, 1.0f, 0.0f)},
        {"the axes are the scaled world axes",
         [](TransformTest& t) {
             Transform* tf = t.Spawn("a")->GetTransform();
             tf->SetLocalScale(3.0f, 1.0f, 1.0f);
             // Unlike GetRightVector, the axis keeps the scale, here 3 along X.
             return tf->GetAxes()[0];
         },
         Vec3D(3.0f, 0.0f, 0.0f)},
        {"Rotate turns the local rotation by -angle",
         [](TransformTest& t) {
             GameObject* object = t.Spawn("a");
             // From 0 the turn gives -90, which is wrapped to 270.
             object->Rotate(90.0f, Vec3D::X, false);
             return object->GetTransform()->GetLocalRotation();
         },
         Vec3D(270.0f, 0.0f, 0.0f)},
        {"Translate and Scale work on the world values",
         [](TransformTest& t) {
             GameObject* object = t.Spawn("a");
             object->Translate(Vec3D(1.0f, 2.0f, 3.0f));
             object->Scale(Vec3D(2.0f, 2.0f, 2.0f));
             // Adding both results checks them in one vector: (1, 2, 3) + (2, 2, 2).
             return object->GetTransform()->GetWorldPosition() + object->GetTransform()->GetWorldScale();
         },
         Vec3D(3.0f, 4.0f, 5.0f)},
    };
    for (const Case& c : cases)
    {
        // Names the case in a failure message, since all cases share one assertion.
        SCOPED_TRACE(c.what);
        ExpectNear(c.act(*this), c.expected);
    }
}

TEST_F(TransformTest, RotatingByAWholeTurnOrNothingChangesNothing)
{
    GameObject* parent;
    Transform* child = ChildOf(parent);
    // Taken before the turns and compared with plain equality at the end, so even a small rounding
    // drift in the child would count as a change.
    const Mtx44 before = child->getTransformMatrix();
    parent->Rotate(360.0f, Vec3D::Y, true);
    parent->Rotate(0.0f, Vec3D::Y, false);
    EXPECT_EQ(parent->GetTransform()->GetLocalRotation(), Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(child->getTransformMatrix(), before);
}

TEST_F(TransformTest, ASecondTransformIsRefusedAndTheFirstCanWakeAgain)
{
    GameObject* object = Spawn("a");
    Transform* first = object->GetTransform();
    // The refusal ends inside AddComponent: it logs the error and returns null instead of letting
    // an exception out.
    EXPECT_EQ(object->AddComponent<Transform>(), nullptr);
    EXPECT_EQ(LastLogText(), "No Multiple transform");
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
    EXPECT_EQ(Debug::logList.front()->functionName, "GameObject::AddComponent");
    // The refused component must not stay in the list, nor take the place of the first transform.
    EXPECT_EQ(object->GetAllComponents().size(), 1u);
    EXPECT_EQ(object->GetTransform(), first);
    EXPECT_EQ(first->GetName(), "Transform");
}

TEST_F(TransformTest, StoredWorldTransformsAreWrittenBackAfterTheParentChanged)
{
    GameObject* parent = Spawn("parent");
    GameObject* child = Spawn("child");
    child->SetParent(parent);
    child->GetTransform()->SetWorldPosition(1.0f, 2.0f, 3.0f);
    // All three maps have the same type, so swapping two arguments would still compile; the order
    // is scales, positions, rotations in both calls.
    std::map<GameObject*, Vec3D> scales, positions, rotations;
    parent->StoreGlobalTransforms(scales, positions, rotations);

    // This carries the child along to (8, 2, 3), so without the write-back the check on the child
    // would fail.
    parent->GetTransform()->SetWorldPosition(7.0f, 0.0f, 0.0f);
    parent->WriteGlobalTransforms(scales, positions, rotations);
    ExpectNear(child->GetTransform()->GetWorldPosition(), Vec3D(1.0f, 2.0f, 3.0f));
    // The parent's own placement is stored too, so it returns to the origin and its move is
    // undone.
    ExpectNear(parent->GetTransform()->GetWorldPosition(), Vec3D(0.0f, 0.0f, 0.0f));
}
// The physics writes each body back with both at once; the result must be the two setters'.
TEST_F(TransformTest, SettingPositionAndRotationTogetherLeavesWhatTheTwoSettersLeave)
{
    // Compares exactly and not with ExpectNear: one combined call must end in the very numbers
    // that two separate calls give. The cached matrices and axes are included because they could
    // be stale while the vectors agree.
    const auto expectSame = [](const Transform& a, const Transform& b) {
        EXPECT_EQ(a.GetWorldPosition(), b.GetWorldPosition());
        EXPECT_EQ(a.GetLocalPosition(), b.GetLocalPosition());
        EXPECT_EQ(a.GetWorldRotation(), b.GetWorldRotation());
        EXPECT_EQ(a.GetLocalRotation(), b.GetLocalRotation());
        EXPECT_EQ(a.GetWorldScale(), b.GetWorldScale());
        const Mtx44 ma = a.getTransformMatrix(), mb = b.getTransformMatrix();
        EXPECT_TRUE(std::equal(std::begin(ma.m), std::end(ma.m), std::begin(mb.m)));
        const Mtx44& ra = a.GetLocalRotationMatrix();
        const Mtx44& rb = b.GetLocalRotationMatrix();
        EXPECT_TRUE(std::equal(std::begin(ra.m), std::end(ra.m), std::begin(rb.m)));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(a.GetAxes()[k], b.GetAxes()[k]);
    };
    // Both kinds are needed: moving a parent has to carry its child along, and moving a child has
    // to convert world values into the parent's space.
    for (const bool underParent : {false, true})
    {
        SCOPED_TRACE(underParent ? "a child" : "a parent with a child");
        GameObject* parents[2];
        Transform* children[2];
        // Two identical pairs are built, one for the separate setters and one for the combined
        // call.
        for (int i = 0; i < 2; ++i)
        {
            children[i] = ChildOf(parents[i]);
            // Uneven scale, a turn about all three axes and an offset keep the parent from being
            // neutral, so a skipped conversion would change the child's result.
            parents[i]->GetTransform()->SetWorldScale(2.0f, 1.0f, 0.5f);
            parents[i]->GetTransform()->SetWorldRotation(10.0f, 20.0f, 30.0f);
            parents[i]->GetTransform()->SetWorldPosition(1.0f, 2.0f, 3.0f);
            children[i]->SetWorldPosition(0.5f, -1.0f, 4.0f);
        }
        Transform* moved[2];
        for (int i = 0; i < 2; ++i)
            moved[i] = underParent ? children[i] : parents[i]->GetTransform();
        // The X and Y angles lie outside [0, 360), so both ways must also treat such angles alike.
        const Vec3D position(-3.25f, 0.75f, 8.5f), rotation(-15.0f, 400.0f, 45.0f);
        moved[0]->SetWorldPosition(position);
        moved[0]->SetWorldRotation(rotation);
        moved[1]->SetWorldPositionAndRotation(position, rotation);
        // Parents and children are both compared whichever was moved, to catch a child left behind
        // or a parent changed by its child.
        expectSame(*parents[0]->GetTransform(), *parents[1]->GetTransform());
        expectSame(*children[0], *children[1]);
    }
}
} // namespace
