// The screen fade and the image fade: their ramps, the frame-time cap, the end events and actions
// fired once, and the loading screen before the level load.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "systems/graphics/2d/canvassystem.h"
#include "systems/core/reflection/rttisystem.h"
#include "vesperengines/components/fade.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/functionevent.h"

#include <cmath>
#include <string>

namespace
{
using namespace gamesourcestest;

// A behaviour whose one reflected function counts the fade's end events.
class Bell : public Behaviour
{
public:
    void Ring() { ++rings; }
    int rings = 0;
    VESPER_ALLOCATION_FAMILY(Bell, "class Bell");
};

class FadeTest : public BoundGameTest
{
protected:
    void TearDown() override
    {
        // The statics of the screen fade outlive a level: each test starts them at rest.
        ActivateFade(0, "");
        for (int i = 0; i < 200; ++i)
            if (lastFade != nullptr)
                Fade_Update(lastFade);
        CanvasSystem::disabled = false;
        BoundGameTest::TearDown();
    }

    Fade* MakeFade(bool fadeIn, bool onAwake, float fadeTime, SpriteRenderer2D** sprite)
    {
        GameObject* object = Spawn("Fader");
        *sprite = object->AddComponent<SpriteRenderer2D>();
        Fade prototype;
        prototype.fadeIn = fadeIn;
        prototype.onAwake = onAwake;
        prototype.fadeTime = fadeTime;
        lastFade = static_cast<Fade*>(object->AddComponent(prototype));
        return lastFade;
    }

    ImageFade* MakeImageFade(float duration)
    {
        GameObject* object = Spawn("LoadingFade");
        sprite = object->AddComponent<SpriteRenderer2D>();
        ImageFade prototype;
        prototype.fadeDuration = duration;
        prototype.startColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
        prototype.endColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
        prototype.startScale = 2.0f;
        prototype.endScale = 1.0f;
        prototype.sRend = sprite;
        auto* fade = static_cast<ImageFade*>(object->AddComponent(prototype));
        // A sprite of the level data, as the shipped fades have; Start hides it.
        fade->sRend = sprite;
        ImageFade_Start(fade);
        return fade;
    }

    // A bell whose Ring the reflection layer can call, as a widget's events do.
    Bell* MakeBell()
    {
        RTTISystem& registry = engine->rttiSys();
        if (bellClass == nullptr)
        {
            bellClass = registry.MakeClassData<Bell>();
            bellClass->AddBase(BaseClassInfo::Of<Bell, Behaviour>(AccessPublic));
            FunctionData* ring = registry.GetFunction<&Bell::Ring>("Ring");
            bellClass->AddMember(
                registry.CreateMember(ring, bellClass, "Ring", AccessPublic, 0, false, true, true, false, false));
        }
        return Spawn("Bell")->AddComponent<Bell>();
    }

    FunctionEvent RingOf(Bell* bell) const
    {
        FunctionEvent event;
        event.SetTarget(bell);
        event.SetFunction(static_cast<ClassMemberFunctionData*>(bellClass->FindFunction("Ring")));
        return event;
    }

    // How often a level whose path holds name was asked for: the files are missing, so each ask
    // leaves its line in the log.
    static int LoadsOf(const std::string& name)
    {
        int loads = 0;
        for (const auto& [id, entry] : Debug::logIDList)
            if (entry.text.find(name) != std::string::npos)
                loads += entry.count;
        return loads;
    }

    // Updates until the screen fade has run out; their number.
    static int UpdatesToRunOut(Fade* fade, SpriteRenderer2D* sprite, float end)
    {
        for (int update = 1; update <= 1000; ++update)
        {
            Fade_Update(fade);
            if (sprite->color.a == end || std::abs(sprite->color.a - end) < 1e-4f)
                return update;
        }
        return 0;
    }

    Fade* lastFade = nullptr;
    SpriteRenderer2D* sprite = nullptr;
    ClassData* bellClass = nullptr;
};

TEST_F(FadeTest, AFadeRunsFromItsStartAlphaToItsEndOverItsTimeAndTwoStartingAddTheirTimes)
{
    struct Case
    {
        bool fadeIn;
        float startAlpha;
        float endAlpha;
    };
    for (const Case c : {Case{true, 1.0f, 0.0f}, Case{false, 0.0f, 1.0f}})
    {
        SpriteRenderer2D* shown = nullptr;
        Fade* fade = MakeFade(c.fadeIn, true, 0.5f, &shown);
        EXPECT_EQ(shown->color.a, c.startAlpha);
        EXPECT_FALSE(shown->IsEnabled()) << "until the fade runs";
        EXPECT_NEAR(UpdatesToRunOut(fade, shown, c.endAlpha), 30, 1) << c.fadeIn;
        EXPECT_TRUE(shown->IsEnabled());
    }

    SpriteRenderer2D* first = nullptr;
    SpriteRenderer2D* second = nullptr;
    MakeFade(true, true, 0.5f, &first);
    Fade* fade = MakeFade(true, true, 0.5f, &second);
    int updates = 0;
    while (second->color.a > 0.0001f && updates < 1000)
    {
        Fade_Update(fade);
        ++updates;
    }
    EXPECT_NEAR(updates, 60, 1) << "one shared timer holding both times";
}

// A fade at one frame longer than the whole of it (the first frame after a level load outlasts
// a short fade) and at frames of 0.3 of it: it ends at its end alpha, where the share left below 0
// would leave the sprite with an alpha that blends the screen to white, and its action runs once.
TEST_F(FadeTest, AtAnyFrameLengthAFadeEndsAtItsEndAlphaAndAsksForItsLevelOnce)
{
    int asked = 0;
    for (const auto& [frames, share] : {std::pair{"one frame longer", 1.3f}, std::pair{"frames of 0.3", 0.3f}})
        for (const auto& [fadeIn, endAlpha] : {std::pair{true, 0.0f}, std::pair{false, 1.0f}})
        {
            SCOPED_TRACE(std::string(frames) + (fadeIn ? ", in" : ", out"));
            SpriteRenderer2D* shown = nullptr;
            Fade* fade = MakeFade(fadeIn, false, 0.15f, &shown);
            game->time.deltaTime = 0.15f * share;
            ActivateFade(1, "data/levels/Missing.vpl");
            int updates = 0;
            for (; updates < 20 && shown->color.a != endAlpha; ++updates)
                Fade_Update(fade);
            EXPECT_LE(updates, static_cast<int>(std::ceil(1.0f / share)));
            EXPECT_TRUE(shown->IsEnabled());
            for (int i = 0; i < 5; ++i)
                Fade_Update(fade);
            EXPECT_EQ(shown->color.a, endAlpha) << "the fade is over";
            EXPECT_EQ(LoadsOf("Missing.vpl"), ++asked) << "the load is asked for once";
        }
    game->time.deltaTime = frameTime;
}

TEST_F(FadeTest, AnArmedFadeRunsItsActionOnceAndLeavesTheNextLevelAlone)
{
    SpriteRenderer2D* shown = nullptr;
    Fade* fade = MakeFade(false, false, 0.25f, &shown);
    for (int i = 0; i < 10; ++i)
        Fade_Update(fade);
    EXPECT_FALSE(shown->IsEnabled()) << "without onAwake nothing runs until armed";

    std::string level = "data/levels/Missing.vpl";
    ActivateFade(1, level);
    EXPECT_EQ(level, "data/levels/Missing.vpl") << "the caller's copy is only read";
    CanvasSystem::disabled = true;
    for (int i = 0; i < 40; ++i)
        Fade_Update(fade);
    // The last step runs a frame past the end, as the fade always has.
    EXPECT_NEAR(shown->color.a, 1.0f, 0.1f);
    EXPECT_FALSE(CanvasSystem::disabled);
    int loads = 0;
    for (const auto& [id, entry] : Debug::logIDList)
        if (entry.text.find("Missing.vpl") != std::string::npos)
            loads += entry.count;
    EXPECT_EQ(loads, 1) << "the load is asked for once, not in every later Update";
}

TEST_F(FadeTest, AnImageFadeRampsColourAndScaleOnTheFrameTimeAndRingsItsEndOnce)
{
    Bell* bell = MakeBell();
    ImageFade* fade = MakeImageFade(0.5f);
    fade->fadeEndCallback.push_back(RingOf(bell));
    EXPECT_EQ(sprite->color.a, 0.0f) << "hidden until started";

    fade->startFade();
    // 20 frames a second, each taken whole.
    game->time.deltaTime = 0.05f;
    ImageFade_Update(fade);
    EXPECT_NEAR(sprite->color.r, 0.9f, 1e-5f) << "one frame of the way";
    EXPECT_NEAR(sprite->color.a, 0.1f, 1e-5f);
    EXPECT_NEAR(fade->GetGameObject()->GetTransform()->GetLocalScale().x, 1.9f, 1e-5f);
    int updates = 1;
    for (; bell->rings == 0 && updates < 1000; ++updates)
        ImageFade_Update(fade);
    EXPECT_NEAR(updates, 10, 1) << "0.5 s of fade at 0.05 s an update";
    EXPECT_EQ(sprite->color.a, 1.0f);
    EXPECT_EQ(sprite->color.b, 1.0f);
    EXPECT_EQ(fade->GetGameObject()->GetTransform()->GetLocalScale().x, 1.0f);
    for (int i = 0; i < 20; ++i)
        ImageFade_Update(fade);
    EXPECT_EQ(bell->rings, 1);
    EXPECT_EQ(fade->currTimer, 0.0f);
    game->time.deltaTime = frameTime;
}

// A loading fade at one frame longer than the whole fade and at frames of 0.3 of it: the image
// ends at its end colour and scale, the end events ring once, the loading screen is built once,
// and after its wait the level is asked for once, with the canvas live again.
TEST_F(FadeTest, ALoadingFadeAtAnyFrameLengthShowsNowLoadingOnceThenAsksForItsLevelOnce)
{
    int asked = 0;
    for (const auto& [frames, share] : {std::pair{"one frame longer", 1.3f}, std::pair{"frames of 0.3", 0.3f}})
    {
        SCOPED_TRACE(frames);
        Bell* bell = MakeBell();
        ImageFade* fade = MakeImageFade(0.25f);
        fade->fadeEndCallback.push_back(RingOf(bell));
        fade->levelToLoad = "data/levels/Next.vpl";
        game->time.deltaTime = 0.25f * share;
        fade->startLoad();
        EXPECT_TRUE(CanvasSystem::disabled);
        int updates = 0;
        for (; updates < 20 && CountNamed("Empty GameObject") == 0; ++updates)
            ImageFade_Update(fade);
        EXPECT_EQ(updates, static_cast<int>(std::ceil(1.0f / share)));
        ASSERT_EQ(CountNamed("Empty GameObject"), 2u) << "the backdrop and the label";
        EXPECT_EQ(bell->rings, 1);
        EXPECT_EQ(sprite->color.r, 0.0f);
        EXPECT_EQ(sprite->color.a, 1.0f);
        EXPECT_EQ(fade->GetGameObject()->GetTransform()->GetLocalScale().x, 1.0f);
        EXPECT_TRUE(CanvasSystem::disabled) << "frozen while the loading screen is drawn";
        EXPECT_EQ(LoadsOf("Next.vpl"), asked) << "not before the loading screen was drawn once";

        TextRenderer* label = nullptr;
        SpriteRenderer2D* backdrop = nullptr;
        for (GameObject* object : GameObject::FindAll("Empty GameObject"))
        {
            if (auto* text = object->GetComponent<TextRenderer>())
                label = text;
            if (auto* black = object->GetComponent<SpriteRenderer2D>())
                backdrop = black;
        }
        ASSERT_NE(label, nullptr);
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(label->GetFontPath(), "data/fonts/LoadingFont.ttf");
        EXPECT_EQ(label->GetFontSize(), 96.0f);
        EXPECT_EQ(label->GetHorizontalAlignment(), TextAlignment::CenterAlign);
        EXPECT_EQ(backdrop->color.r + backdrop->color.g + backdrop->color.b, 0.0f);
        EXPECT_EQ(backdrop->color.a, 1.0f);

        for (int i = 0; i < 40; ++i)
            ImageFade_Update(fade);
        EXPECT_EQ(LoadsOf("Next.vpl"), ++asked) << "asked for once, when the wait is over";
        EXPECT_FALSE(CanvasSystem::disabled);
        EXPECT_EQ(bell->rings, 1);
        EXPECT_EQ(CountNamed("Empty GameObject"), 2u);
        for (GameObject* object : GameObject::FindAll("Empty GameObject"))
            GameObject::Destroy(object);
        game->DestroyQueuedObjects();
    }
    game->time.deltaTime = frameTime;
}

// "Now Loading..." stays up for three quarters of a second of the frame's time at every frame
// rate, the backdrop and the label over the whole wait, and then the level is asked for once.
TEST_F(FadeTest, TheLoadingScreenStaysUpThreeQuartersOfASecondAtEveryFrameRateThenItsLevelLoadsOnce)
{
    int asked = 0;
    for (const float frame : {1.0f / 60.0f, 0.2f, 0.5f})
    {
        SCOPED_TRACE(frame);
        ImageFade* fade = MakeImageFade(0.25f);
        fade->levelToLoad = "data/levels/Next.vpl";
        game->time.deltaTime = frame;
        fade->startLoad();
        for (int i = 0; i < 100 && CountNamed("Empty GameObject") == 0; ++i)
            ImageFade_Update(fade);
        ASSERT_EQ(CountNamed("Empty GameObject"), 2u) << "the backdrop and the label";

        // The screen drawn after each update stays for the next frame's time.
        float shown = 0.0f;
        while (LoadsOf("Next.vpl") == asked && shown < 10.0f)
        {
            EXPECT_TRUE(CanvasSystem::disabled);
            EXPECT_EQ(CountNamed("Empty GameObject"), 2u);
            shown += frame;
            ImageFade_Update(fade);
        }
        EXPECT_NEAR(shown, 0.75f, frame + 1e-4f);
        for (int i = 0; i < 20; ++i)
            ImageFade_Update(fade);
        EXPECT_EQ(LoadsOf("Next.vpl"), ++asked) << "asked for once";
        EXPECT_FALSE(CanvasSystem::disabled);
        for (GameObject* object : GameObject::FindAll("Empty GameObject"))
            GameObject::Destroy(object);
        game->DestroyQueuedObjects();
    }
    game->time.deltaTime = frameTime;
}
} // namespace
