/*
 * Checks trails, the ribbons that follow moving anchors, each kept as a Trails record in
 * TrailRenderer::trailObjs. UpdateTrail works with the frame time that Frame sets: it ages and
 * spawns the points in particles and keeps one buffer entry per point. BuildRibbon turns the
 * points and an eye position into the two side vertices of each entry. A trail's id is its index
 * in trailObjs, so removing one renumbers those behind it. The remaining tests cover the
 * renderer's list, the saved "TrailObj" elements and what the type registry knows of these
 * classes.
 */
#include "componentfixture.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/trailrenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace
{
using namespace componenttest;

class TrailRendererTest : public ComponentTest
{
protected:
    // Returns the component the object holds, not the temporary passed in. The result can be null
    // if the component is refused, so callers check it first.
    TrailRenderer* Trail(GameObject* object)
    {
        return static_cast<TrailRenderer*>(object->AddComponent(TrailRenderer()));
    }

    void Frame(float dt) { game->time.deltaTime = dt; }

    // A count rather than a search, so that a trail listed twice is noticed.
    static long Listed(const std::vector<TrailRenderer*>& list, const TrailRenderer* trail)
    {
        return std::count(list.begin(), list.end(), trail);
    }
};

void ExpectNear(const Vec3D& actual, const Vec3D& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TrailRendererTest, TrailIdsRenumberAndIdsOutOfRangeChangeNothing)
{
    TrailRenderer trails;
    trails.SetTrail(Vec3D(0.0f, 50.0f, 0.0f));
    trails.SetTrail(Vec3D(0.0f, 50.0f, 0.0f));
    // Marks the second trail, so that its green of 0.25 identifies it once the first is removed.
    trails.SetColor(1, Color(0.5f, 0.25f, 0.125f, 1.0f));
    // With two trails the valid ids are 0 and 1. The calls with 5, -1, 2 and 7 must neither alter
    // a trail nor fail.
    trails.SetTrailLifeTime(5, 3.0f);
    trails.SetTrailLifeTime(-1, 3.0f);
    trails.SetColor(2, Color(0.0f, 1.0f, 0.0f, 1.0f));
    trails.RemoveTrail(7);
    trails.RemoveTrail(-1);
    ASSERT_EQ(trails.trailObjs.size(), 2u);
    EXPECT_EQ(trails.trailObjs[0].lifeTime, 1.0f);
    EXPECT_EQ(trails.trailObjs[1].lifeTime, 1.0f);

    trails.RemoveTrail(0);
    ASSERT_EQ(trails.trailObjs.size(), 1u);
    // The second trail is now id 0.
    EXPECT_EQ(trails.GetColor(0).g, 0.25f);
    // An id out of range is answered with a colour of four zeros, not with an exception.
    const Color gone = trails.GetColor(1);
    EXPECT_EQ(gone.r + gone.g + gone.b + gone.a, 0.0f);
    EXPECT_EQ(trails.GetColor(-1).a, 0.0f);
    trails.SetTrailLifeTime(0, 2.0f);
    EXPECT_EQ(trails.trailObjs[0].lifeTime, 2.0f);
}

TEST_F(TrailRendererTest, RibbonSeenFromAboveHasItsSidesAtTheHalfWidthsAndAZeroWidthClosingPair)
{
    Trails trail;
    // The scales are two separate half widths: y = 3 puts vertexPnt1 at z = -3 and x = 2 puts
    // vertexPnt2 at z = 2, which makes the ribbon 5 wide.
    trail.TrailScale = Vec2D(2.0f, 3.0f);
    for (int i = 0; i < 3; ++i)
        trail.particles.push_back({Vec3D(10.0f * static_cast<float>(i), 0.0f, 0.0f), 1.0f});
    TrailRenderer::BuildRibbon(trail, Vec3D(0.0f, 100.0f, 0.0f));

    // (eye - p) x (q - p) points along -z for every point on the x axis seen from above; the
    // side length comes from the approximate square root.
    ASSERT_EQ(trail.buffers.size(), 3u);
    // Stops before the last point, which has no next point to give it a direction and is checked
    // separately below.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const float x = 10.0f * static_cast<float>(i);
        // The tolerances are half a percent of the side lengths: 0.005 * 3 and 0.005 * 2.
        ExpectNear(trail.buffers[i].vertexPnt1, Vec3D(x, 0.0f, -3.0f), 0.015f);
        ExpectNear(trail.buffers[i].vertexPnt2, Vec3D(x, 0.0f, 2.0f), 0.01f);
        // u grows by one per point along the ribbon, while v tells the sides apart: 1 at
        // vertexPnt1 and 0 at vertexPnt2.
        EXPECT_EQ(trail.buffers[i].UV1.x, static_cast<float>(i));
        EXPECT_EQ(trail.buffers[i].UV1.y, 1.0f);
        EXPECT_EQ(trail.buffers[i].UV2.x, static_cast<float>(i));
        EXPECT_EQ(trail.buffers[i].UV2.y, 0.0f);
    }
    // The ribbon ends at the last point but one; the closing pair keeps its texture coordinates.
    EXPECT_EQ(trail.buffers[2].vertexPnt1, trail.buffers[1].vertexPnt1);
    EXPECT_EQ(trail.buffers[2].vertexPnt2, trail.buffers[1].vertexPnt2);
    // Counting on would give 2 here. Only the positions were taken over from entry 1, so the last
    // quad has no area.
    EXPECT_EQ(trail.buffers[2].UV1.x, 0.0f);
    EXPECT_EQ(trail.buffers[2].UV2.x, 0.0f);

    // A single point has no segment: nothing is built.
    Trails lone;
    lone.particles.push_back({Vec3D(1.0f, 2.0f, 3.0f), 1.0f});
    TrailRenderer::BuildRibbon(lone, Vec3D(0.0f, 100.0f, 0.0f));
    // The entry for the point is still made, since buffers match particles in number, but its
    // vertices stay at the origin.
    ASSERT_EQ(lone.buffers.size(), 1u);
    EXPECT_EQ(lone.buffers[0].vertexPnt1, Vec3D(0.0f, 0.0f, 0.0f));
}

TEST_F(TrailRendererTest, EaseOutScaleNarrowsEachSideWithTheRemainingLife)
{
    const float lives[] = {2.0f, 1.0f, 0.5f, 0.0f};
    for (float life : lives)
    {
        SCOPED_TRACE(life);
        Trails trail;
        trail.EaseOutScale = true;
        trail.lifeTime = 2.0f;
        trail.TrailScale = Vec2D(4.0f, 8.0f);
        // Only the first point's life varies; the second point is there to form a segment. A life
        // of 0.5 out of 2 gives the factor 0.25, so the sides of 8 and 4 shrink to 2 and 1.
        trail.particles = {{Vec3D(0.0f, 0.0f, 0.0f), life}, {Vec3D(1.0f, 0.0f, 0.0f), 2.0f}};
        TrailRenderer::BuildRibbon(trail, Vec3D(0.0f, 100.0f, 0.0f));
        // Within the approximate square root's accuracy.
        const float a = life / 2.0f;
        // The tolerance shrinks with the width. The added 1e-5 keeps it above zero for a life of
        // 0, where the relative part vanishes.
        EXPECT_NEAR(trail.buffers[0].vertexPnt1.z, -8.0f * a, 0.005f * 8.0f * a + 1e-5f);
        EXPECT_NEAR(trail.buffers[0].vertexPnt2.z, 4.0f * a, 0.005f * 4.0f * a + 1e-5f);
    }
}

// One run of a single trail: after the given number of updates of dt seconds each, it must hold
// expectedPoints points.
struct SpawnCase
{
    const char* name;
    // Units the anchor moves along x in each of the first movingFrames frames; then it rests.
    float step;
    int movingFrames;
    float spawnDuration;
    float lifeTime;
    float dt;
    int frames;
    std::size_t expectedPoints;
};

TEST_F(TrailRendererTest, PointsSpawnAndDieOnTheirTimers)
{
    // A life of 0.1 s is six of these steps. Points spawned in frame 1 are therefore still there
    // after frame 7 and gone after frame 8.
    constexpr float sixtieth = 1.0f / 60.0f;
    // 1/64 adds up exactly: the timer reaches 0.5 after 32 moving frames and spawns on the 33rd.
    constexpr float sixtyFourth = 1.0f / 64.0f;
    // A moving frame either adds dt to the timer or, once the timer has reached spawnDuration,
    // spawns a point and restarts it without adding its own dt. With 1/64 a cycle thus takes 32 +
    // 1 frames: 65 frames give one point, 66 give two. With spawnDuration 0 the first moving frame
    // leaves two points and each later one adds one, so three frames give four.
    const SpawnCase cases[] = {
        {"a timer short of the interval spawns nothing", 1.0f, 1000, 0.5f, 100.0f, sixtyFourth, 32, 0},
        {"the timer spawns on the frame after it filled", 1.0f, 1000, 0.5f, 100.0f, sixtyFourth, 33, 1},
        {"the spawn frame restarts the timer", 1.0f, 1000, 0.5f, 100.0f, sixtyFourth, 65, 1},
        {"every 33rd moving frame", 1.0f, 1000, 0.5f, 100.0f, sixtyFourth, 66, 2},
        {"at 60 frames a second about every 31st", 1.0f, 1000, 0.5f, 100.0f, sixtieth, 93, 3},
        // 0.25 squared is not above 0.5.
        {"half a unit a frame never spawns", 0.5f, 1000, 0.0f, 100.0f, sixtieth, 100, 0},
        {"an empty trail is seeded with two points", 1.0f, 1000, 0.0f, 100.0f, sixtieth, 1, 2},
        {"then one a frame", 1.0f, 1000, 0.0f, 100.0f, sixtieth, 3, 4},
        {"the timer rests with the anchor", 1.0f, 20, 0.5f, 100.0f, sixtyFourth, 200, 0},
        {"a 0.1 s point lives through six more updates", 5.0f, 1, 0.0f, 0.1f, sixtieth, 7, 2},
        {"and is gone in the seventh", 5.0f, 1, 0.0f, 0.1f, sixtieth, 8, 0},
    };
    for (const SpawnCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TrailRenderer trails;
        trails.SetTrail(Vec3D(0.0f, 0.0f, 0.0f));
        Trails& trail = trails.trailObjs[0];
        // This component belongs to no object, so there is no owner to offset from and position
        // itself has to be the anchor.
        trail.InWorldPosition = true;
        trail.spawnDuration = c.spawnDuration;
        trail.lifeTime = c.lifeTime;
        Frame(c.dt);
        for (int frame = 0; frame < c.frames; ++frame)
        {
            // The anchor moves before the update, which measures the step against lastPosition.
            // After movingFrames the step is zero and the trail rests.
            if (frame < c.movingFrames)
                trail.position.x += c.step;
            trails.UpdateTrail();
        }
        EXPECT_EQ(trail.particles.size(), c.expectedPoints);
        EXPECT_EQ(trail.buffers.size(), trail.particles.size());
        // lastPosition follows the anchor in frames that spawn nothing as well, which is why steps
        // of half a unit never add up to a spawn.
        EXPECT_EQ(trail.lastPosition, trail.position);
    }
}

TEST_F(TrailRendererTest, AnAnchorIsAnOffsetFromTheOwnerAlongTheWorldAxes)
{
    GameObject* owner = Object("owner", Vec3D(100.0f, 0.0f, 0.0f), Vec3D(0.0f, 90.0f, 0.0f));
    TrailRenderer* trails = Trail(owner);
    ASSERT_NE(trails, nullptr);
    trails->SetTrail(Vec3D(0.0f, 5.0f, 0.0f));
    // Without an interval the first update already places points, so one call is enough to find
    // the anchor at the owner's position plus the offset, (100, 5, 0).
    trails->trailObjs[0].spawnDuration = 0.0f;
    Frame(1.0f / 60.0f);
    trails->UpdateTrail();
    ASSERT_EQ(trails->trailObjs[0].particles.size(), 2u);
    EXPECT_EQ(trails->trailObjs[0].particles[1].position, Vec3D(100.0f, 5.0f, 0.0f));

    // The debug view updates once more, then marks the anchor in the frame's lines.
    frameLines.m_lineSegVec.clear();
    // The 10 units are what let the update inside DebugDraw add the third point; an anchor at rest
    // would add none.
    owner->GetTransform()->SetWorldPosition(Vec3D(110.0f, 0.0f, 0.0f));
    Call(trails, "DebugDraw");
    EXPECT_EQ(trails->trailObjs[0].particles.size(), 3u);
    EXPECT_FALSE(frameLines.m_lineSegVec.empty());
    frameLines.m_lineSegVec.clear();
}

TEST_F(TrailRendererTest, JoinsTheRendererOnceInALevelAndLeavesOnDestroy)
{
    GameObject* owner = Object("owner");
    TrailRenderer* trails = Trail(owner);
    ASSERT_NE(trails, nullptr);
    EXPECT_EQ(Listed(Renderer().m_TrailRendererComp, trails), 1);
    // The component was already listed when it was added, so a second wake must leave the count at
    // 1.
    Call(trails, "VirtualOnAwake");
    EXPECT_EQ(Listed(Renderer().m_TrailRendererComp, trails), 1);
    Call(trails, "VirtualOnDestroy");
    EXPECT_EQ(Listed(Renderer().m_TrailRendererComp, trails), 0);

    // An object of no level (an archetype's prototype) stays out.
    GameObject* prototype = AllocationFamilyAccess::Allocate<GameObject>();
    prototype->AddComponent<Transform>();
    TrailRenderer* outside = Trail(prototype);
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(Listed(Renderer().m_TrailRendererComp, outside), 0);
    // No level owns this object, so the test has to delete it.
    delete prototype;
}

// [SECTION] The "TrailObj" elements

TEST_F(TrailRendererTest, TrailsSurviveSaveAndReload)
{
    TrailRenderer trails;
    // Numbers such as 1.5, 3.25 and 0.25 pass through six decimal places unchanged and are
    // compared exactly. The colour parts 0.2 and 0.4 have no exact float form and are compared
    // with EXPECT_FLOAT_EQ.
    trails.SetTrail(Vec3D(1.5f, -2.0f, 3.25f));
    Trails& first = trails.trailObjs[0];
    first.TrailColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    first.spawnDuration = 0.25f;
    first.lifeTime = 3.0f;
    first.EaseOutScale = true;
    first.AlphaTrailing = true;
    first.TrailScale = Vec2D(4.0f, 6.5f);
    trails.SetTrail(Vec3D(0.0f, 0.0f, 0.0f));
    trails.trailObjs[1].InWorldPosition = true;

    DataObject element;
    trails.onSerialize(element);
    ASSERT_EQ(element.getChildren().size(), 2u);
    const DataObject& written = *element.getChildren()[0];
    EXPECT_EQ(written.name, "TrailObj");
    // Without a texture the key is left out altogether, and the trail read back has a null tex.
    EXPECT_FALSE(written.exists("TexPath"));
    EXPECT_EQ(written.get("positionX", ""), "1.500000");
    EXPECT_EQ(written.get("positionZ", ""), "3.250000");
    EXPECT_EQ(written.get("A", ""), "0.400000");
    EXPECT_EQ(written.get("lifeTime", ""), "3.000000");
    // Flags are stored as "1" and "0", not as words.
    EXPECT_EQ(written.get("EaseOutScale", ""), "1");
    EXPECT_EQ(written.get("InWorldPosition", ""), "0");
    EXPECT_EQ(written.get("AlphaTrailing", ""), "1");
    EXPECT_EQ(written.get("TrailScaleY", ""), "6.500000");
    EXPECT_EQ(element.getChildren()[1]->get("InWorldPosition", ""), "1");

    // Trails already present stay; the read ones are appended.
    TrailRenderer read;
    read.SetTrail(Vec3D(9.0f, 9.0f, 9.0f));
    read.onUnserialize(element);
    ASSERT_EQ(read.trailObjs.size(), 3u);
    // The trail set before the load keeps index 0, so the two from the element are found at 1 and
    // 2.
    const Trails& back = read.trailObjs[1];
    EXPECT_EQ(back.position, Vec3D(1.5f, -2.0f, 3.25f));
    EXPECT_EQ(back.tex, nullptr);
    EXPECT_FLOAT_EQ(back.TrailColor.g, 0.2f);
    EXPECT_FLOAT_EQ(back.TrailColor.a, 0.4f);
    EXPECT_EQ(back.spawnDuration, 0.25f);
    EXPECT_EQ(back.lifeTime, 3.0f);
    EXPECT_TRUE(back.EaseOutScale);
    EXPECT_FALSE(back.InWorldPosition);
    EXPECT_TRUE(back.AlphaTrailing);
    EXPECT_EQ(back.TrailScale.x, 4.0f);
    EXPECT_EQ(back.TrailScale.y, 6.5f);
    EXPECT_TRUE(back.particles.empty());
    EXPECT_TRUE(read.trailObjs[2].InWorldPosition);
}

TEST_F(TrailRendererTest, ATexturedTrailWritesItsTexturePath)
{
    Texture* texture = AllocationFamilyAccess::Allocate<Texture>();
    texture->SetFilePath("data/textures/trail.dds");
    TrailRenderer trails;
    trails.SetTrail(Vec3D(0.0f, 0.0f, 0.0f));
    trails.trailObjs[0].tex = texture;
    DataObject element;
    trails.onSerialize(element);
    // Compared with what the texture reports, so the test does not depend on how SetFilePath keeps
    // the path.
    EXPECT_EQ(element.getChildren()[0]->get("TexPath", ""), texture->GetFilePath());
    // The trail only borrows its texture; the test allocated it and deletes it.
    delete texture;
}

TEST_F(TrailRendererTest, MissingKeysReadAsFalseOrFailTheLoad)
{
    TrailRenderer source;
    source.SetTrail(Vec3D(0.0f, 0.0f, 0.0f));
    DataObject complete;
    // A complete element written by onSerialize is the pattern. The trail children below are
    // copies of it with just the keys under test altered, so a failure can be traced to those
    // keys.
    source.onSerialize(complete);
    const DataObject& full = *complete.getChildren()[0];

    DataObject element;
    // A child with another name is passed over: it adds no trail and raises no error.
    element.createChild().name = "SomethingElse";
    // The two later flags may be missing or empty.
    DataObject& lenient = element.createChild();
    // The assignment replaces the whole child, its name included, which makes it a "TrailObj".
    lenient = full;
    lenient.attributes.erase("InWorldPosition");
    lenient.set("AlphaTrailing", "");
    // A trail without "lifeTime" fails the load after the first was appended.
    DataObject& broken = element.createChild();
    broken = full;
    broken.attributes.erase("lifeTime");

    TrailRenderer read;
    try
    {
        read.onUnserialize(element);
        FAIL() << "a missing lifeTime must fail";
    }
    catch (const std::invalid_argument& error)
    {
        // The wording is that of Microsoft's std::stof; other standard libraries phrase it
        // differently.
        EXPECT_STREQ(error.what(), "invalid stof argument");
    }
    ASSERT_EQ(read.trailObjs.size(), 1u);
    EXPECT_FALSE(read.trailObjs[0].InWorldPosition);
    EXPECT_FALSE(read.trailObjs[0].AlphaTrailing);

    // "EaseOutScale" has no default.
    DataObject noEase;
    DataObject& child = noEase.createChild();
    child = full;
    child.attributes.erase("EaseOutScale");
    EXPECT_THROW(read.onUnserialize(noEase), std::invalid_argument);
}

TEST_F(TrailRendererTest, TheTrailTypesAreRegisteredWithTheirMembersInOrder)
{
    // The lookup returns a more general type than ClassData. The downcast holds because the types
    // asked for here are classes.
    const auto* buffer = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(TrailBuffer)));
    ASSERT_NE(buffer, nullptr);
    const auto* renderer = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(TrailRenderer)));
    ASSERT_NE(renderer, nullptr);
    // EXPECT instead of ASSERT, so that one run names all the functions that are not found.
    for (const char* function : {"SetTrail", "GetColor", "SetColor", "SetTrailLifeTime", "RemoveTrail", "RenderTrail",
                                 "UpdateTrail", "DebugDraw", "onSerialize", "onUnserialize"})
        EXPECT_NE(renderer->FindFunction(function), nullptr) << function;
    const ClassMemberVarData* trailObjs = renderer->FindVariable("trailObjs");
    ASSERT_NE(trailObjs, nullptr);
    // Excluded from member-wise saving, because onSerialize writes the trails as child elements.
    EXPECT_FALSE(trailObjs->serialize);
    const auto* trails = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(Trails)));
    ASSERT_NE(trails, nullptr);
    // A pointer has no meaning in a file; the texture is saved through its path instead.
    EXPECT_FALSE(trails->FindVariable("tex")->serialize);
    EXPECT_TRUE(trails->FindVariable("TrailScale")->serialize);
    EXPECT_EQ(trails->FindVariable("lastPosition"), nullptr);

    // The renderer's list functions are reachable by name now that their component classes exist.
    const auto* graphics = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(GraphicEngine)));
    ASSERT_NE(graphics, nullptr);
    for (const char* function : {"AddTrailRenderer", "RemoveTrailRenderer", "AddText3DRenderer", "RemoveText3DRenderer",
                                 "AddInstancedRenderer", "RemoveCloudParticle"})
        EXPECT_NE(graphics->FindFunction(function), nullptr) << function;
}
} // namespace
