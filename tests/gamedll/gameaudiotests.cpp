// The real Game's audio controller in a running level: its instances follow the window's focus.

#include "gamefixture.h"
#include "support/studioteardown.h"

#include "systems/audio/audiostudio.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "vesperengines/components/audiocontroller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using namespace gametest;

class GameAudioTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The shipped banks and the sounds their events play, read where the game reads them.
        fs::create_directory_symlink(fs::path(VESPER_SOURCE_DIR) / "data", "data");
        FMOD::Studio::System* studio = AudioSystem::fmodInterface.studioSystem;
        ASSERT_NE(studio, nullptr);
        ASSERT_EQ(studio->loadBankFile(AudioStudio::masterBankPath, FMOD_STUDIO_LOAD_BANK_NORMAL, &master), FMOD_OK);
        ASSERT_EQ(studio->loadBankFile(AudioStudio::stringsBankPath, FMOD_STUDIO_LOAD_BANK_NORMAL, &names), FMOD_OK);
        Install();
        Load(true);
        RunALevel();
    }

    void TearDown() override
    {
        testing::internal::CaptureStdout();
        if (game)
            game->UnloadAll();
        testing::internal::GetCapturedStdout();
        TakeDownStudio(master, names);
        GameTest::TearDown();
    }

    // The volume of the one instance made of each event, by path.
    static std::map<std::string, float> InstanceVolumes()
    {
        std::map<std::string, float> volumes;
        for (AudioEvent& event : AudioStudio::audioEvents)
            for (AudioInstance& instance : event.instances)
                volumes[event.path] = instance.getVolume();
        return volumes;
    }

    void Focus(PlatformEventType type) { VesperEngineTestAccess::Dispatch(*engine, PlatformEvent::Of(type)); }

    FMOD::Studio::Bank* master = nullptr;
    FMOD::Studio::Bank* names = nullptr;
};

TEST_F(GameAudioTest, AFocusRoundTripMutesAndRestoresTheLevelsThreeInstances)
{
    AudioSystem::sfxVolume = 0.8f;
    AudioSystem::bgmVolume = 0.5f;
    AudioController prototype;
    prototype.currentLevelCode = ACLVL_ONE;
    GameObject* object = GameObject::InstantiateEmpty("Audio");
    testing::internal::CaptureStdout();
    object->AddComponent(prototype);
    game->currentLevel->StartPendingComponents();
    testing::internal::GetCapturedStdout();
    for (AudioEvent& event : AudioStudio::audioEvents)
        for (AudioInstance& instance : event.instances)
            EXPECT_EQ(instance.getPlaybackState(), FMOD_STUDIO_PLAYBACK_PLAYING) << event.path;

    // Game's instances start at the engine's default volume of 1.
    const std::map<std::string, float> started = {
        {"event:/gameSFX", 1.0f}, {"event:/level1BGM", 1.0f}, {"event:/level1AMB", 1.0f}};
    EXPECT_EQ(InstanceVolumes(), started);

    testing::internal::CaptureStdout();
    Focus(PlatformEventType::FocusLost);
    const std::map<std::string, float> muted = {
        {"event:/gameSFX", 0.0f}, {"event:/level1BGM", 0.0f}, {"event:/level1AMB", 0.0f}};
    EXPECT_EQ(InstanceVolumes(), muted);

    Focus(PlatformEventType::FocusGained);
    testing::internal::GetCapturedStdout();
    // Restored at each group's volume: the ambience follows the music's.
    const std::map<std::string, float> restored = InstanceVolumes();
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_FLOAT_EQ(restored.at("event:/gameSFX"), 0.8f);
    EXPECT_FLOAT_EQ(restored.at("event:/level1BGM"), 0.5f);
    EXPECT_FLOAT_EQ(restored.at("event:/level1AMB"), 0.5f);
    for (AudioEvent& event : AudioStudio::audioEvents)
        for (AudioInstance& instance : event.instances)
            EXPECT_EQ(instance.getPlaybackState(), FMOD_STUDIO_PLAYBACK_PLAYING) << event.path;
}
} // namespace
