/*
 * Checks random draws, rotation about an axis, the search for components by class and the reset of
 * a rumble. Several of these work on state shared by the whole process: the seed source, the
 * generator behind the choices and the global engine pointer. A test that replaces the seed source
 * or the engine pointer therefore puts it back before it ends. The random tests predict exact
 * values by fixing the seed, and fall back on ranges and counts where the device supplies it.
 */
#include "utilities.h"

#include "input/inputfixture.h"
#include "scene/scenefixture.h"

#include "vesperengines/components/thirdpersoncontroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <vector>

namespace
{
// The default seed of the 32-bit Mersenne Twister: its first two outputs are 3499211612 and
// 581869302, which make the canonical draw 0.135477.
std::uint32_t StandardSeed()
{
    return 5489u;
}

// Puts a fixed seed in place for one test and gives the random device back after it.
class FixedSeed
{
public:
    explicit FixedSeed(RandomSeedSource source) { SetRandomSeedSource(source); }
    ~FixedSeed() { SetRandomSeedSource(nullptr); }
    // A copy would reset the source in its own destructor, while the first object still counts on
    // the fixed seed.
    FixedSeed(const FixedSeed&) = delete;
    FixedSeed& operator=(const FixedSeed&) = delete;
};

// [SECTION] Random numbers

TEST(RandomFloatTest, AFixedSeedGivesTheKnownDrawScaledOntoTheBounds)
{
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement and the
    // draws below would use the device.
    const FixedSeed fixed(&StandardSeed);
    struct Case
    {
        float a;
        float b;
        float expected;
    };
    // Each call starts again from the seed, so the rows share one draw: 1 - 0.135477 = 0.864523,
    // and -10 + 20 * 0.135477 = -7.29046.
    const Case cases[] = {
        {0.0f, 1.0f, 0.135477f},
        {1.0f, 0.0f, 0.864523f}, // reversed: a is the start, the draw moves toward b
        {-10.0f, 10.0f, -7.290459f},
        {2.5f, 2.5f, 2.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RandomFloat(c.a, c.b), c.expected, 1e-6) << c.a << " to " << c.b;
}

TEST(RandomFloatTest, TheDeviceKeepsEveryDrawBetweenTheBoundsEitherWayRound)
{
    for (int draw = 0; draw < 200; ++draw)
    {
        const float up = RandomFloat(-3.0f, 7.0f);
        EXPECT_TRUE(up >= -3.0f && up <= 7.0f) << up;
        const float down = RandomFloat(7.0f, -3.0f);
        EXPECT_TRUE(down >= -3.0f && down <= 7.0f) << down;
        EXPECT_EQ(RandomFloat(4.25f, 4.25f), 4.25f);
    }
    // A fresh seed per call: the device does not repeat one draw over and over.
    std::set<float> seen;
    for (int draw = 0; draw < 20; ++draw)
        seen.insert(RandomFloat(0.0f, 1.0f));
    // Twenty draws from one repeated seed would leave a single value in the set; asking for more
    // than 10 leaves room for chance repeats.
    EXPECT_GT(seen.size(), 10u);
}

TEST(RandomVectorTest, ThreeDrawsOfOneGeneratorGoToZThenYThenX)
{
    const FixedSeed fixed(&StandardSeed);
    std::mt19937 reference(StandardSeed());
    std::vector<double> draws;
    for (int k = 0; k < 3; ++k)
    {
        // Low and high are read in separate statements because C++ does not fix the order in which
        // the operands of one sum are evaluated.
        const double low = reference();
        const double high = reference();
        // Two 32-bit outputs form one 64-bit fraction, the second being the high half: 581869302 /
        // 2^32 is about 0.135477, and the low half adds less than 1e-9.
        draws.push_back((low + high * 4294967296.0) / 18446744073709551616.0);
    }

    // The three components have different ranges and take different draws, so a changed draw order
    // shows up in the results.
    const Vec3D v = RandomVector(Vec3D(0.0f, 10.0f, -1.0f), Vec3D(1.0f, 20.0f, 1.0f));
    EXPECT_NEAR(v.z, -1.0 + 2.0 * draws[0], 1e-6);
    EXPECT_NEAR(v.y, 10.0 + 10.0 * draws[1], 1e-5);
    EXPECT_NEAR(v.x, draws[2], 1e-6);
    EXPECT_NEAR(v.z, -1.0f + 2.0f * 0.135477f, 1e-5);

    const Vec3D flat = RandomVector(Vec3D(1.0f, 2.0f, 3.0f), Vec3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(flat.x, 1.0f);
    EXPECT_EQ(flat.y, 2.0f);
    EXPECT_EQ(flat.z, 3.0f);
}

TEST(RandomChoiceTest, ChoicesCoverEveryCaseAndRepeatFromTheSameSeed)
{
    SeedRandomChoices(7);
    std::vector<int> first;
    std::vector<int> counts(6, 0);
    for (int draw = 0; draw < 600; ++draw)
    {
        const int choice = RandomChoice(6);
        ASSERT_TRUE(choice >= 0 && choice < 6) << choice;
        ++counts[choice];
        first.push_back(choice);
    }
    // An even spread would be 100 per case; 50 is a loose floor that still catches a case that is
    // rarely chosen.
    for (int count : counts)
        EXPECT_GT(count, 50);
    // Drawn before the second seeding, so it cannot shift the sequence compared below.
    EXPECT_EQ(RandomChoice(1), 0);

    // The choices continue one generator from call to call, so only seeding again replays them
    // from the start.
    SeedRandomChoices(7);
    std::vector<int> again;
    for (int draw = 0; draw < 600; ++draw)
        again.push_back(RandomChoice(6));
    EXPECT_EQ(again, first);
}

// [SECTION] Geometry

TEST(RotateAroundAxisTest, RotatesAboutTheAxisAndScalesWithANonUnitAxis)
{
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    struct Case
    {
        const char* what;
        Vec3D axis;
        float angle;
        Vec3D v;
        Vec3D expected;
    };
    const Case cases[] = {
        {"no angle", Vec3D(0.0f, 1.0f, 0.0f), 0.0f, Vec3D(0.3f, -2.0f, 5.0f), Vec3D(0.3f, -2.0f, 5.0f)},
        {"a quarter turn of x about up", Vec3D(0.0f, 1.0f, 0.0f), quarter, Vec3D(1.0f, 0.0f, 0.0f),
         Vec3D(0.0f, 0.0f, -1.0f)},
        {"a quarter turn of z about up", Vec3D(0.0f, 1.0f, 0.0f), quarter, Vec3D(0.0f, 0.0f, 1.0f),
         Vec3D(1.0f, 0.0f, 0.0f)},
        {"a half turn keeps the height", Vec3D(0.0f, 1.0f, 0.0f), 2.0f * quarter, Vec3D(2.0f, 3.0f, 0.0f),
         Vec3D(-2.0f, 3.0f, 0.0f)},
        {"along the axis", Vec3D(0.0f, 1.0f, 0.0f), 1.0f, Vec3D(0.0f, 4.0f, 0.0f), Vec3D(0.0f, 4.0f, 0.0f)},
        {"about x", Vec3D(1.0f, 0.0f, 0.0f), quarter, Vec3D(0.0f, 1.0f, 0.0f), Vec3D(0.0f, 0.0f, 1.0f)},
        // Not a rotation: the length doubles.
        {"an axis of length 2", Vec3D(0.0f, 2.0f, 0.0f), quarter, Vec3D(1.0f, 0.0f, 0.0f), Vec3D(0.0f, 0.0f, -2.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Vec3D r = RotateAroundAxis(c.axis, c.angle, c.v);
        // The float quarter turn is not exactly pi / 2, so its cosine is a tiny non-zero number
        // and exact comparison would fail.
        EXPECT_NEAR(r.x, c.expected.x, 1e-5);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5);
        EXPECT_NEAR(r.z, c.expected.z, 1e-5);
    }
}

// [SECTION] Scene look-ups

// A subclass is filed under its own name.
class LoudRecorder : public scenetest::RecordingBehaviour
{
    VESPER_ALLOCATION_FAMILY(LoudRecorder, "class LoudRecorder");
};

class FindComponentsOfTypeTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        RegisterTestClass<LoudRecorder, scenetest::RecordingBehaviour>();
    }

    static std::multiset<GameObject*> Found()
    {
        const std::vector<GameObject*> found = FindComponentsOfType<scenetest::RecordingBehaviour>();
        // A multiset drops the order of the results but keeps repeats, so an object with two
        // recorders must appear twice.
        return std::multiset<GameObject*>(found.begin(), found.end());
    }
};

TEST_F(FindComponentsOfTypeTest, FindsTheOwnersOfLiveComponentsOfExactlyTheClass)
{
    GameObject* one = Spawn("one");
    GameObject* two = Spawn("two");
    GameObject* gone = Spawn("gone");
    GameObject* derived = Spawn("derived");
    AddRecorder(*one, "one");
    AddRecorder(*two, "first");
    AddRecorder(*two, "second");
    scenetest::RecordingBehaviour* removed = AddRecorder(*gone, "gone");
    derived->AddComponent<LoudRecorder>();
    GameObject archetypeObject;
    AddRecorder(archetypeObject, "archetype");
    AddRecorder(level->root, "root");

    // Left out are the subclass's owner, the object built directly instead of spawned, and the
    // level's root, though the last two carry recorders of the searched class.
    EXPECT_EQ(Found(), (std::multiset<GameObject*>{one, two, two, gone}));

    gone->RemoveComponent(removed);
    EXPECT_EQ(Found(), (std::multiset<GameObject*>{one, two, two}));
    EXPECT_EQ(FindComponentsOfType<LoudRecorder>(), (std::vector<GameObject*>{derived}));
}

TEST_F(FindComponentsOfTypeTest, AClassWithoutLiveComponentsFindsNothingAndAddsNoKey)
{
    EXPECT_TRUE(FindComponentsOfType<scenetest::RefusingComponent>().empty());
    // Uses count because operator[] on a map would insert the very key whose absence is checked.
    EXPECT_EQ(game->componentsByType.count("class RefusingComponent"), 0u);

    GameEngine* running = GameEngine::gameEngine;
    // The checks up to the restore are EXPECT, not ASSERT, since a failed ASSERT would return
    // early and leave the global pointer null.
    GameEngine::gameEngine = nullptr;
    EXPECT_TRUE(FindComponentsOfType<scenetest::RecordingBehaviour>().empty());
    GameEngine::gameEngine = running;
}

// [SECTION] Rumble

class ResetVibrationTest : public inputtest::InputTest
{
};

TEST_F(ResetVibrationTest, StopsBothMotorsAtOnceAndKeepsTheFadeStart)
{
    pads.Plug(0);
    InputProfile* profile = Input::GetProfile();
    Frame();
    // Starts the motors first, so the zeros expected later differ from the last speeds set.
    profile->vibrate(0.8f, 0.6f);

    VibrationParameters record;
    // Every field gets a value other than its expected one, except the fade start, which must
    // survive at 0.75.
    record.duration = 1.5f;
    record.fadeStart = 0.75f;
    record.elapsed = 0.5f;
    record.startMotors = Vec2D(0.8f, 0.6f);
    record.endMotors = Vec2D(0.2f, 0.1f);
    record.stopped = true;
    ResetVibration(record);

    // ASSERT stops the test here, as back() on an empty container is undefined.
    ASSERT_FALSE(pads.vibrations.empty());
    EXPECT_EQ(pads.vibrations.back().slot, 0);
    EXPECT_EQ(pads.vibrations.back().left, 0.0f);
    EXPECT_EQ(pads.vibrations.back().right, 0.0f);
    EXPECT_EQ(record.duration, 0.0f);
    EXPECT_EQ(record.elapsed, 0.0f);
    EXPECT_EQ(record.fadeStart, 0.75f);
    for (const Vec2D& motors : {record.startMotors, record.endMotors})
    {
        EXPECT_EQ(motors.x, 0.0f);
        EXPECT_EQ(motors.y, 0.0f);
    }
    EXPECT_FALSE(record.stopped);
    Input::ReturnProfile(profile);
}
} // namespace
