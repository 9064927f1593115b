#include "componentfixture.h"

#include "systems/core/debug/debug.h"
#include "systems/core/math/mtx44.h"
#include "vesperengines/components/roperenderer.h"

#include <cmath>

namespace
{
using namespace componenttest;

class RopeRendererTest : public ComponentTest
{
protected:
    RopeRenderer* Rope(float thickness)
    {
        RopeRenderer prototype;
        prototype.thickness = thickness;
        return static_cast<RopeRenderer*>(Object("rope")->AddComponent(prototype));
    }
};

// Tolerances: the length comes from one refined step of the fast inverse square root (below
// 0.2 %), and the Transform derives its world scale back from its matrix with the same
// approximate lengths; near a quarter turn the angle is the asin of a value just short of 1, off
// by a few degrees, which moves the far ends by up to sin(4°) of the half length.
constexpr float lengthTolerance = 0.004f;
constexpr float angleTolerance = 4.0f;

// The Transform keeps its world angles in [0, 360).
void ExpectAngleNear(float actual, float expected)
{
    const float difference = std::remainder(actual - expected, 360.0f);
    EXPECT_LE(std::fabs(difference), angleTolerance) << actual << " against " << expected;
}

TEST_F(RopeRendererTest, TheObjectSpansTheRopeBetweenItsEnds)
{
    struct Case
    {
        const char* name;
        Vec3D a, b;
        float thickness;
        Vec3D rotation;
    };
    const Case cases[] = {
        {"upright", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 10.0f, 0.0f), 10.0f, Vec3D(0.0f, 0.0f, 0.0f)},
        {"upright, ends swapped", Vec3D(0.0f, 10.0f, 0.0f), Vec3D(0.0f, 0.0f, 0.0f), 10.0f, Vec3D(0.0f, 0.0f, 0.0f)},
        {"along x", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(10.0f, 0.0f, 0.0f), 2.0f, Vec3D(0.0f, 0.0f, -90.0f)},
        {"along -x", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(-10.0f, 0.0f, 0.0f), 2.0f, Vec3D(0.0f, 0.0f, 90.0f)},
        {"rising in z", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 10.0f, 10.0f), 1.0f, Vec3D(45.0f, 0.0f, 0.0f)},
        {"away from the origin", Vec3D(3.0f, -2.0f, 5.0f), Vec3D(7.0f, 2.0f, 5.0f), 0.5f, Vec3D(0.0f, 0.0f, -45.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RopeRenderer* rope = Rope(c.thickness);
        rope->UpdateRope(c.a, c.b);
        const Transform& t = *rope->GetGameObject()->GetTransform();
        const Vec3D span = c.b - c.a;
        const float half = 0.5f * std::sqrt(vec3DotProduct(span, span));

        EXPECT_NEAR(t.GetWorldScale().x, c.thickness, c.thickness * lengthTolerance);
        EXPECT_NEAR(t.GetWorldScale().z, c.thickness, c.thickness * lengthTolerance);
        EXPECT_NEAR(t.GetWorldScale().y, half, half * lengthTolerance);
        for (int axis = 0; axis < 3; ++axis)
            ExpectAngleNear(t.GetWorldRotation()[axis], c.rotation[axis]);
        const Vec3D middle = (c.a + c.b) * 0.5f;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(t.GetWorldPosition()[axis], middle[axis], 1e-5f) << axis;

        // The model's ends, two units apart along its y axis, reach the rope's ends.
        const Mtx44& world = t.getTransformMatrix();
        const Vec3D lower = c.a.y > c.b.y ? c.b : c.a;
        const Vec3D upper = c.a.y > c.b.y ? c.a : c.b;
        const Vec3D top = world * Vec3D(0.0f, 1.0f, 0.0f);
        const Vec3D bottom = world * Vec3D(0.0f, -1.0f, 0.0f);
        EXPECT_LT(vec3Distance(top, upper), 0.07f * half) << top.x << ", " << top.y << ", " << top.z;
        EXPECT_LT(vec3Distance(bottom, lower), 0.07f * half);
    }
}

TEST_F(RopeRendererTest, DegenerateEndsGetFiniteValues)
{
    struct Case
    {
        const char* name;
        Vec3D a, b;
        Vec3D rotation;
    };
    const Case cases[] = {
        // No direction: the scale shrinks to nearly nothing and the rope stands upright there.
        {"coinciding", Vec3D(1.0f, 2.0f, 3.0f), Vec3D(1.0f, 2.0f, 3.0f), Vec3D(0.0f, 0.0f, 0.0f)},
        // Along z the turn about the cross product is lost: only the tilt about x is left.
        {"along z", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 0.0f, 10.0f), Vec3D(90.0f, 0.0f, 0.0f)},
        {"along -z", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 0.0f, -10.0f), Vec3D(-90.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RopeRenderer* rope = Rope(3.0f);
        rope->UpdateRope(c.a, c.b);
        const Transform& t = *rope->GetGameObject()->GetTransform();
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_TRUE(std::isfinite(t.GetWorldScale()[axis])) << axis;
            EXPECT_TRUE(std::isfinite(t.GetWorldRotation()[axis])) << axis;
            EXPECT_TRUE(std::isfinite(t.GetWorldPosition()[axis])) << axis;
            ExpectAngleNear(t.GetWorldRotation()[axis], c.rotation[axis]);
            EXPECT_NEAR(t.GetWorldPosition()[axis], ((c.a + c.b) * 0.5f)[axis], 1e-5f) << axis;
        }
        const Vec3D span = c.b - c.a;
        const float half = 0.5f * std::sqrt(vec3DotProduct(span, span));
        EXPECT_NEAR(t.GetWorldScale().y, half, half * lengthTolerance + 1e-6f);
        EXPECT_NEAR(t.GetWorldScale().x, 3.0f, 3.0f * lengthTolerance);
    }
}

TEST_F(RopeRendererTest, ARopeWithoutATransformIsLeftAloneWithAMessage)
{
    RopeRenderer loose;
    loose.UpdateRope(Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 1.0f, 0.0f));
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);

    // A copy keeps the thickness, and the rope does nothing of its own in the frame.
    RopeRenderer* rope = Rope(2.5f);
    RopeRenderer copy(*rope);
    EXPECT_EQ(copy.thickness, 2.5f);
    EXPECT_EQ(RopeRenderer().thickness, 10.0f);
    const Vec3D before = rope->GetGameObject()->GetTransform()->GetWorldScale();
    Call(rope, "Start");
    EXPECT_EQ(rope->GetGameObject()->GetTransform()->GetWorldScale(), before);
}

TEST_F(RopeRendererTest, RegistrationListsThicknessStartAndUpdateRope)
{
    const auto* cls = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(RopeRenderer)));
    ASSERT_NE(cls, nullptr);
    ASSERT_EQ(cls->variables.size(), 1u);
    EXPECT_EQ(cls->variables[0]->name, "thickness");
    EXPECT_TRUE(cls->variables[0]->serialize);
    ASSERT_EQ(cls->functions.size(), 2u);
    EXPECT_EQ(cls->functions[0]->name, "Start");
    EXPECT_TRUE(cls->functions[0]->isVirtual);
    EXPECT_EQ(cls->functions[1]->name, "UpdateRope");
}
} // namespace
