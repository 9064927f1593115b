// The falling platform's tint and fall, the emissive trigger's ramp and pulse, and the particle
// range modifier's factor, each driven frame by frame at a fixed frame time.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/materials.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/emissivetrigger.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particlerangemodifier.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/components/thirdpersoncontroller.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace gamesourcestest;

// The member of object registered under name, for what only the level data sets.
template<typename T, typename C>
T& RegisteredMember(C& object, const char* name)
{
    // Finds the field by its registered offset instead of by C++ access, so protected members can
    // be reached too. The name must be registered for C and T must be the field's exact type: the
    // look-up result is dereferenced directly and the cast checks nothing.
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<C>());
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&object) + cls->FindVariable(name)->offset);
}

void SetTag(GameObject& object, const std::string& tag)
{
    RegisteredMember<std::string>(object, "tag") = tag;
}

// [SECTION] Falling platforms

class FallingObjectTest : public BoundGameTest
{
protected:
    // Builds a platform at height 100 whose numbers keep the expected values easy to work out. The
    // renderer goes on before the FallingObject. With withRenderer false, mesh is left as it was,
    // so it may still point to the renderer of an earlier platform.
    FallingObject* MakePlatform(float timeToFall, bool withRenderer = true)
    {
        GameObject* object = Spawn("Platform");
        object->GetTransform()->SetWorldPosition(Vec3D(0.0f, 100.0f, 0.0f));
        if (withRenderer)
            mesh = object->AddComponent<MeshRenderer>();
        auto* platform = object->AddComponent<FallingObject>();
        platform->timeToFall = timeToFall;
        platform->fallSpeed = 100.0f;
        platform->timeToDisappear = 0.5f;
        return platform;
    }

    // Calls the collision handler directly with a hand-made record, so no physics step is
    // involved. A new visitor is spawned for each touch, which lets a test touch the same platform
    // more than once.
    void TouchBy(FallingObject* platform, const std::string& tag)
    {
        GameObject* visitor = Spawn("Visitor");
        SetTag(*visitor, tag);
        Collision3D collision;
        collision.collider = visitor->AddComponent<BoxCollider>();
        FallingObject_OnCollisionEnter3D(platform, collision);
    }

    static float Height(FallingObject* platform)
    {
        return platform->GetGameObject()->GetTransform()->GetWorldPosition().y;
    }

    // The renderer of the platform made last, or null until one has been made with a renderer.
    MeshRenderer* mesh = nullptr;
};

TEST_F(FallingObjectTest, OnlyATouchTaggedExactlyPlayerTriggersThePlatform)
{
    // The near misses rule out a comparison that ignores case, one that matches a prefix and one
    // that lets an empty tag through.
    const std::pair<const char*, FallingObject::FallingState> cases[] = {
        {"Player", FallingObject::TRIGGERED},
        {"player", FallingObject::DEFAULT},
        {"Player2", FallingObject::DEFAULT},
        {"", FallingObject::DEFAULT},
    };
    for (const auto& [tag, state] : cases)
    {
        // Each tag gets its own platform, because one that is already TRIGGERED would hide the
        // result of the next touch.
        FallingObject* platform = MakePlatform(1.0f);
        TouchBy(platform, tag);
        EXPECT_EQ(platform->state, state) << tag;
    }
    // A record without a collider is no touch at all.
    FallingObject* platform = MakePlatform(1.0f);
    FallingObject_OnCollisionEnter3D(platform, Collision3D());
    EXPECT_EQ(platform->state, FallingObject::DEFAULT);
}

TEST_F(FallingObjectTest, APlatformReddensOverItsTimeThenFallsFasterAndGoes)
{
    // A quarter second is exact in binary floating point, so the tints and times below add up
    // without rounding and can be compared with EXPECT_EQ.
    game->time.deltaTime = 0.25f;
    FallingObject* platform = MakePlatform(1.0f);
    FallingObject_Update(platform);
    EXPECT_EQ(mesh->colorModulation, Color(1.0f, 1.0f, 1.0f, 1.0f)) << "untouched";
    TouchBy(platform, "Player");

    // Green and blue per frame; the sixth frame, past the time to fall, tints once more below 0.
    const float tints[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, -0.25f};
    // The tint is 1 - t / timeToFall, with t the time since the touch before this frame is added:
    // 0 gives 1, 0.25 gives 0.75 and so on. The fifth frame has t exactly 1.0 and the platform
    // still waits, so the time must be strictly past the limit. The sixth has t = 1.25, tints to
    // -0.25 and only then changes the state.
    for (float k : tints)
    {
        EXPECT_EQ(platform->state, FallingObject::TRIGGERED);
        FallingObject_Update(platform);
        EXPECT_EQ(mesh->colorModulation, Color(1.0f, k, k, 1.0f)) << k;
        // The height must not move while the platform is tinting, not even in the frame that
        // switches it to FALLING.
        EXPECT_EQ(Height(platform), 100.0f);
    }
    EXPECT_EQ(platform->state, FallingObject::FALLING);

    // Each frame drops dt * fallSpeed * the time fallen so far; past the time to disappear it goes.
    const float drops[] = {6.25f, 12.5f, 18.75f, 25.0f};
    float height = 100.0f;
    for (float drop : drops)
    {
        ASSERT_TRUE(platform->GetGameObject()->GetIsActive());
        FallingObject_Update(platform);
        height -= drop;
        EXPECT_FLOAT_EQ(Height(platform), height);
    }
    EXPECT_FALSE(platform->GetGameObject()->GetIsActive());
}

TEST_F(FallingObjectTest, ATouchWhileFallingTintsOnceMoreAndTheFallGoesOn)
{
    game->time.deltaTime = 0.25f;
    FallingObject* platform = MakePlatform(0.25f);
    // Long enough that the platform cannot disappear while the test is still measuring its fall.
    platform->timeToDisappear = 10.0f;
    TouchBy(platform, "Player");
    // With the time to fall equal to one frame, the three updates tint at t = 0, 0.25 and 0.5, and
    // just the last is past the limit.
    for (int frame = 0; frame < 3; ++frame)
        FallingObject_Update(platform);
    ASSERT_EQ(platform->state, FallingObject::FALLING);
    FallingObject_Update(platform);
    // Kept for comparison after the second touch: 0.25 s fallen and a height of 100 - 6.25 =
    // 93.75.
    const float fallen = platform->timerSinceFalling;
    const float height = Height(platform);

    TouchBy(platform, "Player");
    EXPECT_EQ(platform->state, FallingObject::TRIGGERED);
    // The second touch restarts neither timer. The time since the first touch is still past the
    // limit, so one update tints below zero and returns to FALLING without moving the platform.
    FallingObject_Update(platform);
    EXPECT_EQ(platform->state, FallingObject::FALLING);
    EXPECT_LT(mesh->colorModulation.g, 0.0f);
    EXPECT_EQ(Height(platform), height);
    // The fall resumes with the old speed built up: the time goes from 0.25 to 0.5, so this frame
    // drops 12.5, to 81.25. A timer reset by the touch would drop 6.25 again.
    FallingObject_Update(platform);
    EXPECT_FLOAT_EQ(platform->timerSinceFalling, fallen + 0.25f);
    EXPECT_FLOAT_EQ(Height(platform), height - 0.25f * 100.0f * (fallen + 0.25f));
}

// A zero time to fall must not turn the tint into 0 / 0: a NaN channel would fail the exact colour
// comparison. The second pass has no renderer and shows that the state and the fall do not depend
// on one. The frame time is the fixture's own and has to be above zero for the last height check
// to hold.
TEST_F(FallingObjectTest, NoTimeToFallIsRedAtOnceAndFallsTheNextFrame)
{
    for (bool withRenderer : {true, false})
    {
        FallingObject* platform = MakePlatform(0.0f, withRenderer);
        TouchBy(platform, "Player");
        FallingObject_Update(platform);
        if (withRenderer)
        {
            EXPECT_EQ(mesh->colorModulation, Color(1.0f, 0.0f, 0.0f, 1.0f));
        }
        EXPECT_EQ(platform->state, FallingObject::FALLING);
        EXPECT_EQ(Height(platform), 100.0f);
        FallingObject_Update(platform);
        EXPECT_LT(Height(platform), 100.0f) << withRenderer;
    }
}

// [SECTION] Emissive triggers

class EmissiveTriggerTest : public BoundGameTest
{
protected:
    // A rune whose first mesh's second material glows.
    EmissiveTrigger* MakeRune()
    {
        // The material list is filled through reflection with one ShaderPair whose sdr side has
        // two texture entries. Index 1 is therefore the last valid one, which the out-of-range
        // test below relies on.
        GameObject* object = Spawn("Rune");
        mesh = object->AddComponent<MeshRenderer>();
        ShaderPair set;
        set.sdr.texVec.resize(2);
        RegisteredMember<std::vector<ShaderPair>>(*mesh, "mMaterials").push_back(set);
        auto* rune = object->AddComponent<EmissiveTrigger>();
        rune->emissiveTexIndex = 1;
        return rune;
    }

    // The child's name is what marks it as a source of the event, since a child named otherwise is
    // ignored. Add the boxes before EmissiveTrigger_Awake and EmissiveTrigger_Start, which the
    // tests run before they announce anything.
    GameObject* AddTriggerBox(EmissiveTrigger* rune)
    {
        GameObject* box = Spawn("TriggerBox");
        box->SetParent(rune->GetGameObject());
        return box;
    }

    // Sends the event from the box itself, so it reaches the rune just when the rune is listening
    // to that box.
    static void Announce(GameObject* from) { from->dispatchEvent(MakeLevelEvent("Rune")); }

    // The emission after each of frames frames.
    std::vector<float> Run(EmissiveTrigger* rune, int frames)
    {
        // Nothing is reset here: a second call carries on from the emission where the first one
        // stopped.
        std::vector<float> seen;
        for (int frame = 0; frame < frames; ++frame)
        {
            EmissiveTrigger_Update(rune);
            seen.push_back(rune->currentEmissive);
        }
        return seen;
    }

    // The renderer of the rune made last, kept so that the emission written into its material can
    // be read.
    MeshRenderer* mesh = nullptr;
};

TEST_F(EmissiveTriggerTest, TheDefaultsRampForASecondThenPulseEveryFourBetweenOneAndThree)
{
    game->time.deltaTime = 0.25f;
    EmissiveTrigger* rune = MakeRune();
    GameObject* box = AddTriggerBox(rune);
    EmissiveTrigger_Awake(rune);
    EmissiveTrigger_Start(rune);
    EXPECT_EQ(Run(rune, 8), std::vector<float>(8, 0.0f)) << "resting until the event";

    Announce(box);
    ASSERT_TRUE(rune->activated);
    // Four frames of 0.25 s cover the one-second ramp up to the low end, and 32 more cover 8 s,
    // which is two whole pulses of 16 frames.
    const std::vector<float> seen = Run(rune, 4 + 32);
    const std::vector<float> ramp(seen.begin(), seen.begin() + 4);
    EXPECT_EQ(ramp, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    // Each starts at the opposite end of the range, so a pulse that falls short of 1 or 3 shows
    // up, and so does one that overshoots.
    float low = 3.0f, high = 1.0f;
    for (std::size_t k = 4; k < seen.size(); ++k)
    {
        low = std::min(low, seen[k]);
        high = std::max(high, seen[k]);
        // Frames 4 to 19 have a partner one period later in the list; the later ones would read
        // past its end.
        if (k + 16 < seen.size())
        {
            EXPECT_FLOAT_EQ(seen[k], seen[k + 16]) << "a period of 4 s at frame " << k;
        }
    }
    EXPECT_FLOAT_EQ(low, 1.0f);
    EXPECT_FLOAT_EQ(high, 3.0f);
    ASSERT_NE(mesh->GetTextureShader(0), nullptr);
    // The value must also arrive in the material that is drawn, at the index chosen in MakeRune,
    // and not just in the component.
    EXPECT_EQ(mesh->GetTextureShader(0)->texVec[1].emission, seen.back());
}

TEST_F(EmissiveTriggerTest, OnlyTheFirstTriggerBoxIsHeardAndALaterEventDoesNotRestart)
{
    game->time.deltaTime = 0.25f;
    EmissiveTrigger* rune = MakeRune();
    // Two children share the name, and the order in which they are added decides which one counts
    // as the first.
    GameObject* first = AddTriggerBox(rune);
    GameObject* second = AddTriggerBox(rune);
    GameObject* other = Spawn("Other");
    other->SetParent(rune->GetGameObject());
    EmissiveTrigger_Awake(rune);
    EmissiveTrigger_Start(rune);
    Announce(second);
    Announce(other);
    EXPECT_FALSE(rune->activated);

    Announce(first);
    Run(rune, 2);
    Announce(first);
    // Two frames have brought the ramp to 0.5, so the third gives 0.75. A ramp restarted by the
    // second event would give 0.25.
    EXPECT_FLOAT_EQ(Run(rune, 1).back(), 0.75f);
}

TEST_F(EmissiveTriggerTest, AFlatOrTimelessPulseHoldsItsLowEndOnceActivated)
{
    struct PulseCase
    {
        float minEmissive, maxEmissive, fadePeriod;
    };
    // In order: equal ends, a zero period, a negative period, then equal ends with a zero period.
    // None of them leaves a pulse to compute, and the emission must equal the low end from the
    // first frame on, without a visible ramp.
    const PulseCase cases[] = {{1.0f, 1.0f, 2.0f}, {1.0f, 3.0f, 0.0f}, {1.0f, 3.0f, -1.0f}, {2.0f, 2.0f, 0.0f}};
    for (const PulseCase& c : cases)
    {
        EmissiveTrigger* rune = MakeRune();
        rune->minEmissive = c.minEmissive;
        rune->maxEmissive = c.maxEmissive;
        rune->fadePeriod = c.fadePeriod;
        EmissiveTrigger_Awake(rune);
        // Handing the event straight to the receiver makes a trigger box unnecessary here.
        EmissiveTrigger_ReceiveCollisionEvent(rune, Event());
        for (float seen : Run(rune, 10))
            EXPECT_EQ(seen, c.minEmissive) << c.minEmissive << " " << c.maxEmissive << " " << c.fadePeriod;
    }
    // A material index the mesh lacks only drives nothing.
    EmissiveTrigger* rune = MakeRune();
    rune->emissiveTexIndex = 7;
    EmissiveTrigger_Awake(rune);
    EmissiveTrigger_ReceiveCollisionEvent(rune, Event());
    EXPECT_FALSE(std::isnan(Run(rune, 3).back()));
}

// [SECTION] Particle range modifiers

class ParticleRangeModifierTest : public BoundGameTest
{
protected:
    // The colour ends differ per channel, so a factor f reads back as (f, f / 2, f / 4, f) and
    // swapped channels would show. Without an emitter the emitter field keeps its previous value.
    ParticleRangeModifier* MakeModifier(bool withEmitter)
    {
        GameObject* object = Spawn("Mist");
        if (withEmitter)
            emitter = object->AddComponent<ParticleEmitter>();
        auto* modifier = object->AddComponent<ParticleRangeModifier>();
        modifier->affectAlphaModifier = true;
        modifier->minAlpha = 0.2f;
        modifier->maxAlpha = 1.0f;
        modifier->affectColor = true;
        modifier->minColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
        modifier->maxColor = Color(1.0f, 0.5f, 0.25f, 1.0f);
        return modifier;
    }

    // The emitter of the modifier made last with one, or null before that.
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleRangeModifierTest, TheFactorFollowsHeightOrDistanceWithinItsRange)
{
    GameObject* marker = Spawn("Marker");
    struct RangeCase
    {
        PR_KEY_SETTING key;
        float low, high;
        Vec3D player;
        float factor;
    };
    // The factor is (value - low) / (high - low), held between 0 and 1: a distance of 200 in 100
    // to 300 gives 0.5, while 50 gives 0 and 900 gives 1. In the first height case the player's x
    // of 400 must not count. The reversed range is not interpolated, or height 200 would give 0.5.
    const RangeCase cases[] = {
        {PR_DIST, 100.0f, 300.0f, Vec3D(50.0f, 0.0f, 0.0f), 0.0f},
        {PR_DIST, 100.0f, 300.0f, Vec3D(0.0f, 200.0f, 0.0f), 0.5f},
        {PR_DIST, 100.0f, 300.0f, Vec3D(0.0f, 0.0f, 300.0f), 1.0f},
        {PR_DIST, 100.0f, 300.0f, Vec3D(900.0f, 0.0f, 0.0f), 1.0f},
        {PR_YVAL, -50.0f, 50.0f, Vec3D(400.0f, 0.0f, 0.0f), 0.5f},
        {PR_YVAL, 0.0f, 400.0f, Vec3D(0.0f, 100.0f, 0.0f), 0.25f},
        {PR_YVAL, 0.0f, 400.0f, Vec3D(0.0f, -10.0f, 0.0f), 0.0f},
        // A reversed range: anything above its low end is the full factor.
        {PR_YVAL, 400.0f, 0.0f, Vec3D(0.0f, 401.0f, 0.0f), 1.0f},
        {PR_YVAL, 400.0f, 0.0f, Vec3D(0.0f, 200.0f, 0.0f), 0.0f},
    };
    for (const RangeCase& c : cases)
    {
        ParticleRangeModifier* modifier = MakeModifier(true);
        // Set before Start, because an empty reference makes Start look for the player instead.
        modifier->refTransform = marker->GetTransform();
        modifier->keyToUse = c.key;
        // Both pairs of limits get the same numbers, so the key alone decides whether height or
        // distance is measured.
        modifier->minY = modifier->minDist = c.low;
        modifier->maxY = modifier->maxDist = c.high;
        marker->GetTransform()->SetWorldPosition(c.player);
        ParticleRangeModifier_Start(modifier);
        EXPECT_EQ(modifier->refTransform, marker->GetTransform()) << "a reference set in the level stays";
        ParticleRangeModifier_Update(modifier);
        // The distance is the fast length, within about 0.2 %.
        EXPECT_NEAR(emitter->AlphaModifier, 0.2f + 0.8f * c.factor, 2e-3f) << c.key << " " << c.low;
        const Color expected(c.factor, 0.5f * c.factor, 0.25f * c.factor, c.factor);
        // Both entries of the start colour and of the end colour receive the same blended colour.
        for (const Color* colour : {&emitter->particleStartColor[0], &emitter->particleStartColor[1],
                                    &emitter->particleEndColor[0], &emitter->particleEndColor[1]})
            for (int channel = 0; channel < 4; ++channel)
                EXPECT_NEAR(colour->v[channel], expected.v[channel], 2e-3f);
    }
}

TEST_F(ParticleRangeModifierTest, StartFindsThePlayerOrDisablesTheModifier)
{
    // This part has to come before the controller is spawned, so that the search finds nobody.
    ParticleRangeModifier* lonely = MakeModifier(true);
    ParticleRangeModifier_Start(lonely);
    EXPECT_EQ(lonely->refTransform, nullptr);
    EXPECT_FALSE(lonely->IsEnabled());

    GameObject* avenna = Spawn("Avenna");
    avenna->AddComponent<ThirdPersonController>();
    avenna->GetTransform()->SetWorldPosition(Vec3D(0.0f, 10.0f, 0.0f));
    ParticleRangeModifier* modifier = MakeModifier(false);
    modifier->maxY = 20.0f;
    ParticleRangeModifier_Start(modifier);
    EXPECT_EQ(modifier->refTransform, avenna->GetTransform());
    EXPECT_TRUE(modifier->IsEnabled());
    // Without an emitter there is nothing to fade, and nothing fails.
    ParticleRangeModifier_Update(modifier);
}
} // namespace
