// The shipped hub through reloads of the built Game while it plays, as "To change Game while
// playing" does them: the opening fade, the level's sound and the player's wind go on.

#include "programfixture.h"
#include "support/studioteardown.h"

#include "systems/audio/audiostudio.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace programtest;

class HubReloadTest : public ShippedHubTest
{
protected:
    // The game reads its banks as the process starts in its folder; the test's process started
    // elsewhere, so they are read from the working folder's copy of the data set.
    void SetUp() override
    {
        ShippedHubTest::SetUp();
        if (IsSkipped())
            return;
        FMOD::Studio::System* studio = AudioSystem::fmodInterface.studioSystem;
        ASSERT_NE(studio, nullptr);
        ASSERT_EQ(studio->loadBankFile(AudioStudio::masterBankPath, FMOD_STUDIO_LOAD_BANK_NORMAL, &master), FMOD_OK);
        ASSERT_EQ(studio->loadBankFile(AudioStudio::stringsBankPath, FMOD_STUDIO_LOAD_BANK_NORMAL, &names), FMOD_OK);
    }

    void TearDown() override
    {
        TakeDownStudio(master, names);
        ShippedHubTest::TearDown();
    }

    // A rebuilt Game as the build writes it, and the marker: the next frame's check reloads it.
    static void AskForReload()
    {
        fs::copy_file(VESPER_GAME_DLL, "Game.dll.part", fs::copy_options::overwrite_existing);
        fs::rename("Game.dll.part", VesperEngine::pluginFile);
        WriteText(VesperEngine::reloadMarkerFile, "reload");
    }

    // The level's Studio instances of a volume group, in the program's lists.
    static std::vector<AudioInstance*> Instances(const std::string& group)
    {
        std::vector<AudioInstance*> found;
        for (AudioEvent& event : AudioStudio::audioEvents)
            for (AudioInstance& instance : event.instances)
                if (instance.getChannelGroup() == group)
                    found.push_back(&instance);
        return found;
    }

    static int LoggedCount(const std::string& part)
    {
        int count = 0;
        for (const auto& [id, entry] : Debug::logIDList)
            count += entry.text.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    FMOD::Studio::Bank* master = nullptr;
    FMOD::Studio::Bank* names = nullptr;
};

TEST_F(HubReloadTest, TheOpeningFadeTheLevelsSoundAndTheWindGoOnThroughReloads)
{
    // The first reload comes while the opening fade (0.15 s) runs; from frame 10 the player is held
    // high above the hub at a steady speed, which the wind follows; the second reload comes at
    // frame 45 and the wind is read again 20 frames on.
    constexpr int holdFrom = 10, secondReload = 45, lastFrame = 65;
    constexpr float heldSpeed = 800.0f;
    int fadeReloadAt = 0;
    float fadeAlphaAfter = -1.0f;
    float windBefore = 0.0f, windAfter = 0.0f;
    int effectsBefore = 0, effectsAfter = 0, musicAfter = 0;
    AudioInstance* effects = nullptr;
    const bool played = PlayHub(lastFrame + 1, [&](int frame) {
        SpriteRenderer2D* fadeSprite = nullptr;
        const auto fades = GameEngine::gameEngine->componentsByType.find("class Fade");
        if (fades != GameEngine::gameEngine->componentsByType.end() && !fades->second.empty())
            fadeSprite = (*fades->second.begin())->GetGameObject()->GetComponent<SpriteRenderer2D>();
        if (fadeReloadAt == 0 && fadeSprite != nullptr && fadeSprite->IsEnabled() && fadeSprite->color.a > 0.0f &&
            fadeSprite->color.a < 1.0f)
        {
            fadeReloadAt = frame;
            AskForReload();
        }
        if (fadeReloadAt != 0 && frame == fadeReloadAt + 15 && fadeSprite != nullptr)
            fadeAlphaAfter = fadeSprite->color.a;

        GameObject* avenna = GameObject::Find("Avenna");
        auto* body = avenna != nullptr ? avenna->GetComponent<Rigidbody3D>() : nullptr;
        if (frame >= holdFrom && body != nullptr)
        {
            avenna->GetTransform()->SetWorldPosition(Vec3D(0.0f, 4000.0f, 0.0f));
            body->velocity = Vec3D(heldSpeed, 0.0f, 0.0f);
        }
        if (frame == secondReload)
        {
            const std::vector<AudioInstance*> found = Instances("SFX");
            effectsBefore = static_cast<int>(found.size());
            effects = found.empty() ? nullptr : found.front();
            windBefore = effects != nullptr ? effects->getParameterValue("SwingSpeed", false) : 0.0f;
            ClearLog();
            AskForReload();
        }
        if (frame == lastFrame)
        {
            const std::vector<AudioInstance*> found = Instances("SFX");
            effectsAfter = static_cast<int>(found.size());
            musicAfter = static_cast<int>(Instances("BGM").size());
            windAfter = effects != nullptr ? effects->getParameterValue("SwingSpeed", false) : 0.0f;
            VesperEngine::RequestQuit();
        }
    });
    ASSERT_TRUE(played);

    ASSERT_NE(fadeReloadAt, 0) << "the opening fade was never seen running";
    EXPECT_EQ(fadeAlphaAfter, 0.0f) << "the fade taken up after the reload ends clear";

    // Still the one effects instance, and the music and ambience: no second set was made.
    EXPECT_EQ(effectsBefore, 1);
    EXPECT_EQ(effectsAfter, 1);
    EXPECT_EQ(musicAfter, 2);
    EXPECT_EQ(LoggedCount("No AudioController!"), 0);
    // The wind eased on from where it was toward the speed: neither frozen nor started from 0.
    EXPECT_GT(windBefore, 100.0f);
    EXPECT_GT(windAfter, windBefore + 20.0f);
    EXPECT_LT(windAfter, heldSpeed);
}
} // namespace
