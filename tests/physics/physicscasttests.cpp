/*
 * Checks the ray and sphere casts of PhysicsCast against colliders placed by hand; the tests run
 * no physics step between placing and casting. A full cast searches the world's colliders, while a
 * partial cast tests the entries of a hit list from an earlier cast and leaves that list as it
 * was. Both take the same filters: whether ghosts count, an object to ignore, a flag that reports
 * that object after all, and a list of layers to leave out. Most tests compare the names of the
 * hit objects in order, so the order in which a scene creates its colliders matters.
 */
#include "castfixture.h"

#include <cmath>

namespace
{
using namespace physicstest;
using Strings = std::vector<std::string>;

const Vec3D Down(0.0f, -1.0f, 0.0f);
const Vec3D Right(1.0f, 0.0f, 0.0f);
// Given to SphereCast as the direction, this asks for an overlap test at the origin instead of a
// sweep.
const Vec3D Zero(0.0f, 0.0f, 0.0f);

// Casts along the line at height y and z = 0 from x = -10 to x = 30, which covers the rows of
// objects in the tests below. The layers are those to leave out, and ignored = true reports the
// ignore object in spite of its being named.
std::list<CastHit> RayRight(float y = 0.0f, const std::vector<unsigned>* layers = nullptr, bool ghosts = false,
                            bool ignored = false, GameObject* ignore = nullptr)
{
    return PhysicsCast::RayCast(Vec3D(-10.0f, y, 0.0f), Right, 40.0f, ghosts, ignored, ignore, layers);
}

TEST_F(CastTest, HitsComeInRegistrationOrderNotByDistance)
{
    Sphere(Object("far", Vec3D(8.0f, 0.0f, 0.0f)));
    Box(Object("near", Vec3D(-4.0f, 0.0f, 0.0f)));
    Capsule(Object("middle", Vec3D(2.0f, 0.0f, 0.0f)));
    // Five units above the ray, so it must be missing from the hits.
    Sphere(Object("aside", Vec3D(2.0f, 5.0f, 0.0f)));
    const std::list<CastHit> hits = RayRight();
    // By distance the order would be near (-4), middle (2), far (8). Code that wants the closest
    // hit has to compare distances itself.
    EXPECT_EQ(Names(hits), (Strings{"far", "near", "middle"}));
    for (const CastHit& hit : hits)
    {
        EXPECT_EQ(hit.transform, hit.collider->GetGameObject()->GetTransform());
        // An object without a body gives a null rigidbody, so users of a hit must check it.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
    EXPECT_EQ(Names(PhysicsCast::SphereCast(Vec3D(-10.0f, 0.0f, 0.0f), 0.25f, Right, 40.0f, false, false, nullptr,
                                            nullptr)),
              (Strings{"far", "near", "middle"}));
}

TEST_F(CastTest, HitsCarryTheObjectsBodyWhateverItsState)
{
    GameObject* resting = Object("resting", Vec3D(0.0f, 0.0f, 0.0f));
    Sphere(resting);
    Rigidbody3D* body = Body(resting, Rigidbody3D::BodyType3D::Static);
    // Neither the Static type nor being disabled hides the body from the hit.
    body->SetIsEnabled(false);
    const std::list<CastHit> hits = RayRight();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front().rigidbody, body);
}

TEST_F(CastTest, GhostIgnoredObjectAndLayerFilters)
{
    GameObject* caster = Object("caster", Vec3D(-6.0f, 0.0f, 0.0f));
    Capsule(caster);
    Sphere(Object("trigger", Vec3D(-2.0f, 0.0f, 0.0f)), 0.5f, true);
    BoxCollider* layered = Box(Object("layered", Vec3D(2.0f, 0.0f, 0.0f)));
    // The layer is changed after the collider was added, and the next cast already goes by the new
    // value.
    layered->layer = 1;
    Sphere(Object("plain", Vec3D(6.0f, 0.0f, 0.0f)));

    EXPECT_EQ(Names(RayRight(0.0f, nullptr, false, false, caster)), (Strings{"layered", "plain"}));
    EXPECT_EQ(Names(RayRight(0.0f, nullptr, true, false, caster)), (Strings{"trigger", "layered", "plain"}));
    EXPECT_EQ(Names(RayRight(0.0f, nullptr, false, true, caster)), (Strings{"caster", "layered", "plain"}));
    // An empty list leaves out nothing, just like a null pointer.
    const std::vector<unsigned> none;
    const std::vector<unsigned> one{1};
    const std::vector<unsigned> others{0, 3};
    EXPECT_EQ(Names(RayRight(0.0f, &none, true, true)), (Strings{"caster", "trigger", "layered", "plain"}));
    // Layer 1 is left out, which removes layered and keeps the three others.
    EXPECT_EQ(Names(RayRight(0.0f, &one, true, true)), (Strings{"caster", "trigger", "plain"}));
    // The three other colliders were left on layer 0, so listing 0 removes them; an entry that
    // matches no collider, here 3, does no harm.
    EXPECT_EQ(Names(RayRight(0.0f, &others, true, true)), (Strings{"layered"}));

    const std::list<CastHit> all = RayRight(0.0f, nullptr, true, true);
    std::list<CastHit> candidates = all;
    // Each filter takes out one of the four candidates: caster is the ignored object, trigger is a
    // ghost and layered is on layer 1.
    EXPECT_EQ(Names(PhysicsCast::PartialRayCast(candidates, Vec3D(-10.0f, 0.0f, 0.0f), Right, 40.0f, false, false,
                                                caster, &one)),
              (Strings{"plain"}));
    EXPECT_EQ(Names(PhysicsCast::PartialSphereCast(candidates, Vec3D(-10.0f, 0.0f, 0.0f), 0.1f, Right, 40.0f, true,
                                                   true, nullptr, &none)),
              (Strings{"caster", "trigger", "layered", "plain"}));
    // Neither partial cast has changed its input, so one candidate list can serve several casts.
    EXPECT_EQ(Names(candidates), Names(all));
}

TEST_F(CastTest, DisabledCollidersAndInactiveObjectsAreNeverReported)
{
    SphereCollider* disabled = Sphere(Object("disabled", Vec3D(-6.0f, 0.0f, 0.0f)));
    GameObject* inactive = Object("inactive", Vec3D(-2.0f, 0.0f, 0.0f));
    Box(inactive);
    GameObject* parent = Object("parent", Vec3D(0.0f, 20.0f, 0.0f));
    GameObject* child = Object("child", Vec3D(2.0f, 0.0f, 0.0f));
    Capsule(child);
    child->SetParent(parent);
    // Set again after SetParent so that the child is on the ray in world space, although its
    // parent is at y = 20.
    child->GetTransform()->SetWorldPosition(Vec3D(2.0f, 0.0f, 0.0f));
    Sphere(Object("plain", Vec3D(6.0f, 0.0f, 0.0f)));

    // Taken while all four are active. The partial casts below get this list after the changes, so
    // they must check the state of each collider anew and not rely on the earlier hit.
    std::list<CastHit> candidates = RayRight();
    ASSERT_EQ(Names(candidates), (Strings{"disabled", "inactive", "child", "plain"}));

    disabled->SetIsEnabled(false);
    inactive->SetActive(false);
    // Only the parent is switched off, yet the child's collider drops out as well.
    parent->SetActive(false);
    EXPECT_EQ(Names(RayRight()), (Strings{"plain"}));
    EXPECT_EQ(Names(PhysicsCast::SphereCast(Vec3D(-10.0f, 0.0f, 0.0f), 0.3f, Right, 40.0f, true, true, nullptr,
                                            nullptr)),
              (Strings{"plain"}));
    EXPECT_EQ(Names(PhysicsCast::PartialRayCast(candidates, Vec3D(-10.0f, 0.0f, 0.0f), Right, 40.0f, true, true,
                                                nullptr, nullptr)),
              (Strings{"plain"}));
    EXPECT_EQ(Names(PhysicsCast::PartialSphereCast(candidates, Vec3D(-10.0f, 0.0f, 0.0f), 0.3f, Right, 40.0f, true,
                                                   true, nullptr, nullptr)),
              (Strings{"plain"}));
}

TEST_F(CastTest, PartialCastsTestEachEntryAndSkipEntriesWithoutCollider)
{
    Sphere(Object("ball", Vec3D(0.0f, 0.0f, 0.0f)));
    std::list<CastHit> candidates = RayRight();
    ASSERT_EQ(candidates.size(), 1u);
    // A default CastHit has no collider. The partial casts must step over it.
    candidates.push_front(CastHit{});
    // The list now holds an empty entry and the ball twice. Duplicates are kept, so two hits come
    // back.
    candidates.push_back(candidates.back());
    // This ray comes from above and is not the one that built the list: the candidates are tested
    // against the new ray, and their old points are not reused.
    EXPECT_EQ(Names(PhysicsCast::PartialRayCast(candidates, Vec3D(0.0f, 5.0f, 0.0f), Down, 10.0f, false, false,
                                                nullptr, nullptr)),
              (Strings{"ball", "ball"}));
    EXPECT_EQ(Names(PhysicsCast::PartialSphereCast(candidates, Vec3D(0.0f, 5.0f, 0.0f), 0.2f, Down, 10.0f, false,
                                                   false, nullptr, nullptr)),
              (Strings{"ball", "ball"}));
    std::list<CastHit> empty;
    EXPECT_TRUE(PhysicsCast::PartialRayCast(empty, Zero, Right, 1.0f, true, true, nullptr, nullptr).empty());
}

TEST_F(CastTest, ShapeHitsThroughTheWorld)
{
    Sphere(Object("ball", Vec3D(0.0f, 0.0f, 0.0f)), 1.0f);
    Box(Object("crate", Vec3D(10.0f, 0.0f, 0.0f)));

    std::list<CastHit> hits = PhysicsCast::RayCast(Vec3D(0.0f, 5.0f, 0.0f), Down, 10.0f, false, false, nullptr, nullptr);
    ASSERT_EQ(Names(hits), (Strings{"ball"}));
    // For a sphere the hit is the point of the ray nearest the centre, not the entry on the
    // surface. With radius 1 the surface would be at y = 1 and distance 4; the reported values are
    // about 0 and 5.
    EXPECT_NEAR(hits.front().point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hits.front().distance, 5.0f, 0.03f);

    hits = PhysicsCast::RayCast(Vec3D(10.0f, 5.0f, 0.0f), Down, 10.0f, false, false, nullptr, nullptr);
    ASSERT_EQ(Names(hits), (Strings{"crate"}));
    // A box reports the face itself: its top is at y = 0.5, which is 4.5 below the start at y = 5.
    EXPECT_NEAR(hits.front().point.y, 0.5f, 1e-5f);
    // The box's axes are normalised by the fast length, 0.17 % short.
    EXPECT_NEAR(hits.front().normal.y, 1.0f, 2e-3f);
    EXPECT_NEAR(hits.front().distance, 4.5f, 0.01f);

    // From inside the box: the face it leaves by.
    hits = PhysicsCast::RayCast(Vec3D(10.0f, 0.0f, 0.0f), Right, 10.0f, false, false, nullptr, nullptr);
    ASSERT_EQ(Names(hits), (Strings{"crate"}));
    // The box spans x = 9.5 to 10.5, so the ray to the right leaves it at 10.5.
    EXPECT_NEAR(hits.front().point.x, 10.5f, 1e-4f);
    EXPECT_NEAR(hits.front().normal.x, 1.0f, 2e-3f);

    // A segment that ends before the box reports nothing, though its line runs through it.
    EXPECT_TRUE(PhysicsCast::RayCast(Vec3D(10.0f, 5.0f, 0.0f), Down, 4.0f, false, false, nullptr, nullptr).empty());
    // The 4 units above end at y = 1, short of the top at 0.5. With length 0 just the start point
    // at y = 5 is left, outside the box.
    EXPECT_TRUE(PhysicsCast::RayCast(Vec3D(10.0f, 5.0f, 0.0f), Down, 0.0f, false, false, nullptr, nullptr).empty());
}

TEST_F(CastTest, SphereCastWithoutDirectionTestsOverlapAtTheOrigin)
{
    // The radii add up to 0.5 + 0.5 = 1.0, more than the distance of 0.8.
    Sphere(Object("ball", Vec3D(0.8f, 0.0f, 0.0f)));
    // The near face is at -0.9 + 0.5 = -0.4, within the radius of 0.5.
    Box(Object("crate", Vec3D(-0.9f, 0.0f, 0.0f)));
    // The offset puts the centre at (-0.9, 0.9, 0). The nearest corner is (-0.4, 0.4, 0), about
    // 0.57 from the origin and so beyond the radius, although 0.9 is less than the grown half size
    // of 1.0 on both axes.
    Box(Object("corner", Vec3D(0.0f, 0.0f, 0.9f)), Vec3D(1.0f, 1.0f, 1.0f))->offset = Vec3D(-0.9f, 0.9f, -0.9f);
    Capsule(Object("post", Vec3D(0.0f, 0.0f, -0.9f)));
    Sphere(Object("far", Vec3D(0.0f, 3.0f, 0.0f)));
    const std::list<CastHit> hits =
        PhysicsCast::SphereCast(Zero, 0.5f, Zero, 0.0f, false, false, nullptr, nullptr);
    // The corner box lies within the grown box but its nearest point is farther than the radius.
    EXPECT_EQ(Names(hits), (Strings{"ball", "crate", "post"}));
    // A zero direction cannot be normalised, so the hits are also checked for NaN and infinity.
    for (const CastHit& hit : hits)
        EXPECT_TRUE(std::isfinite(hit.point.x) && std::isfinite(hit.normal.x) && std::isfinite(hit.distance));
}

TEST_F(CastTest, CapsuleCastsThroughTheWorld)
{
    GameObject* pole = Object("pole", Vec3D(0.0f, 0.0f, 0.0f));
    Capsule(pole, 0.5f, 4.0f);

    std::list<CastHit> hits =
        PhysicsCast::RayCast(Vec3D(-10.0f, 0.5f, 0.3f), Right, 20.0f, false, false, nullptr, nullptr);
    ASSERT_EQ(Names(hits), (Strings{"pole"}));
    // As with the sphere, the hit is where the ray passes closest to the axis: x is about 0 and z
    // keeps the ray's 0.3. The normal therefore points along z, away from the axis, and the
    // distance is about 10.
    EXPECT_NEAR(hits.front().point.x, 0.0f, 0.1f);
    EXPECT_NEAR(hits.front().point.z, 0.3f, 1e-5f);
    EXPECT_GT(hits.front().normal.z, 0.98f);
    EXPECT_NEAR(hits.front().distance, 10.0f, 0.1f);
    // The height of 4 includes the round ends, so the tip is at y = 2.0 and a ray at 2.2 passes
    // over it. If the ends came on top, the tip would be at 2.5 and be hit.
    EXPECT_TRUE(PhysicsCast::RayCast(Vec3D(-10.0f, 2.2f, 0.0f), Right, 20.0f, false, false, nullptr, nullptr).empty());
    // Five units from x = -10 end at x = -5, well before the pole.
    EXPECT_TRUE(PhysicsCast::RayCast(Vec3D(-10.0f, 0.0f, 0.0f), Right, 5.0f, false, false, nullptr, nullptr).empty());

    // A sweep straight across the middle of the long axis meets it.
    hits = PhysicsCast::SphereCast(Vec3D(-5.0f, 0.0f, 0.0f), 0.25f, Right, 10.0f, false, false, nullptr, nullptr);
    ASSERT_EQ(Names(hits), (Strings{"pole"}));
    EXPECT_NEAR(hits.front().distance, 5.0f, 0.05f);

    // Ghost and ignored-object rules hold for capsules too.
    EXPECT_TRUE(PhysicsCast::RayCast(Vec3D(-10.0f, 0.0f, 0.0f), Right, 20.0f, false, false, pole, nullptr).empty());
    // The flag is set on the collider already in the world. From here the cast needs ghosts
    // enabled as well: reporting the ignored object does not lift the ghost filter.
    pole->GetComponent<CapsuleCollider>()->isGhost = true;
    EXPECT_TRUE(PhysicsCast::SphereCast(Vec3D(-5.0f, 0.0f, 0.0f), 0.25f, Right, 10.0f, false, true, pole, nullptr)
                    .empty());
    EXPECT_EQ(PhysicsCast::SphereCast(Vec3D(-5.0f, 0.0f, 0.0f), 0.25f, Right, 10.0f, true, true, pole, nullptr).size(),
              1u);
}

TEST_F(CastTest, ATurnedCapsuleIsFoundWhereItsBoxMustReach)
{
    // At this turn the rotated stored size reaches less far along y than the capsule's tip.
    GameObject* turned = Object("turned", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 1.0f, 1.0f), Vec3D(285.0f, 255.0f, 90.0f));
    CapsuleCollider* capsule = Capsule(turned);
    const WorldCapsule world = capsule->GetWorldCapsule();
    // The highest point of a capsule is the upper end of its axis plus the radius, however the
    // capsule is turned.
    const float tipY = std::fmax(world.a0.y, world.a1.y) + world.radius;
    // Half the bounding box must reach at least that far, or the box would leave out part of the
    // capsule.
    EXPECT_GE(capsule->GetBoundingBoxSize().y / 2.0f, tipY);
    const Vec3D top = world.a0.y > world.a1.y ? world.a0 : world.a1;
    // The ray runs 0.1 below the tip at the z of the upper end, so it crosses the round end there.
    const std::list<CastHit> hits =
        PhysicsCast::RayCast(Vec3D(-10.0f, tipY - 0.1f, top.z), Right, 20.0f, false, false, nullptr, nullptr);
    EXPECT_EQ(Names(hits), (Strings{"turned"}));
}

TEST_F(CastTest, DegenerateCastsGiveNoNaN)
{
    // A point, a box without height and an empty capsule all lie at the start of the casts, so
    // lengths and distances of zero turn up in each shape's test.
    Sphere(Object("dot", Vec3D(0.0f, 0.0f, 0.0f)), 0.0f);
    Box(Object("flat", Vec3D(0.0f, 0.0f, 0.0f)), Vec3D(1.0f, 0.0f, 1.0f));
    Capsule(Object("empty", Vec3D(0.0f, 0.0f, 0.0f)), 0.0f, 0.0f);
    // Three directions with two lengths give six combinations, among them a zero direction with a
    // length of 5.
    for (const Vec3D& direction : {Zero, Right, Down})
        for (float length : {0.0f, 5.0f})
        {
            std::list<CastHit> hits =
                PhysicsCast::RayCast(Vec3D(0.0f, 0.0f, 0.0f), direction, length, true, true, nullptr, nullptr);
            // Moves the sphere hits behind the ray hits so that one loop checks both. No number of
            // hits is demanded, so an empty result passes too.
            hits.splice(hits.end(), PhysicsCast::SphereCast(Vec3D(0.0f, 0.0f, 0.0f), 0.0f, direction, length, true,
                                                            true, nullptr, nullptr));
            for (const CastHit& hit : hits)
                EXPECT_TRUE(std::isfinite(hit.point.x) && std::isfinite(hit.point.y) && std::isfinite(hit.normal.x) &&
                            std::isfinite(hit.normal.y) && std::isfinite(hit.distance))
                    << hit.collider->GetGameObject()->GetName() << " direction " << direction << " length " << length;
        }
}
} // namespace
