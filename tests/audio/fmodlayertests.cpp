// The sound layer on OpenAL Soft's null output: result codes, stale handles, channels, groups.

#include "support/scratchfolder.h"
#include "support/soundfiles.h"
#include "systems/audio/fmodlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Tests the sound layer directly, below AudioSystem, by the result codes its calls return. The
// fixture creates a studio system, initializes it, takes the low-level system from it and releases
// the studio at the end; sounds, channels and groups are then made through the low-level one.
// Handles are the common thread: once a channel ends, or a sound or system is released, its handle
// must answer FMOD_ERR_INVALID_HANDLE and affect nothing else. Where timing matters, tests poll
// with a limit or start channels paused.
class LayerTest : public ::testing::Test
{
protected:
    void SetUp() override { Open(128); }
    void TearDown() override
    {
        // Still null if creation failed in SetUp, in which case there is nothing to release.
        if (studio)
            EXPECT_EQ(studio->release(), FMOD_OK);
    }

    // Returns void because the ASSERT macros need it. A failed one leaves only this function, and
    // each step depends on the one before.
    void Open(int channels)
    {
        ASSERT_EQ(FMOD::Studio::System::create(&studio), FMOD_OK);
        ASSERT_EQ(studio->initialize(channels, FMOD_STUDIO_INIT_LIVEUPDATE, FMOD_INIT_PROFILE_ENABLE, nullptr), FMOD_OK);
        ASSERT_EQ(studio->getLowLevelSystem(&core), FMOD_OK);
    }

    // Writes a tone file and opens it. It returns a value, so it can only use EXPECT: after a
    // failure the test goes on, with a null sound if none was created.
    FMOD::Sound* Tone(const std::string& path, double seconds, FMOD_MODE mode = FMOD_DEFAULT)
    {
        EXPECT_TRUE(TestSounds::WriteTone(path, seconds));
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(core->createSound(path.c_str(), mode, nullptr, &sound), FMOD_OK);
        return sound;
    }

    static void WaitFor(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

    // As a member it is built before SetUp and destroyed after TearDown, so the folder outlives
    // the system that has its files open.
    ScratchFolder folder;
    FMOD::Studio::System* studio = nullptr;
    FMOD::System* core = nullptr;
};

TEST_F(LayerTest, SoundFilesThatCannotBeUsedAnswerTheirCodes)
{
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(core->createSound("missing.wav", FMOD_DEFAULT, nullptr, &sound), FMOD_ERR_FILE_NOTFOUND);
    ScratchFolder::Write("text.wav", "this is no sound at all");
    EXPECT_EQ(core->createSound("text.wav", FMOD_DEFAULT, nullptr, &sound), FMOD_ERR_FORMAT);
    // Six channels: a readable file, but with more channels than the layer accepts, so it gets the
    // same code as the text file.
    ASSERT_TRUE(TestSounds::WriteTone("surround.wav", 0.1, 440.0, 0.5, 6));
    EXPECT_EQ(core->createSound("surround.wav", FMOD_DEFAULT, nullptr, &sound), FMOD_ERR_FORMAT);
    // None of the failed calls above may leave anything in the out pointer.
    EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(core->createSound(nullptr, FMOD_DEFAULT, nullptr, &sound), FMOD_ERR_INVALID_PARAM);
}

TEST_F(LayerTest, WavFlacAndOggDecodeOrStream)
{
    // Two seconds long, so a loaded machine cannot let a channel play to its end before it is asked.
    ASSERT_TRUE(TestSounds::WriteTone("a.flac", 2.0, 440.0, 0.5, 1, 44100, SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
    ASSERT_TRUE(TestSounds::WriteTone("b.ogg", 2.0, 440.0, 0.5, 2, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    for (const char* path : {"a.flac", "b.ogg"})
        for (FMOD_MODE mode : {FMOD_DEFAULT, FMOD_CREATESTREAM})
        {
            // FMOD_DEFAULT is zero, so a non-zero mode here means streaming.
            SCOPED_TRACE(std::string(path) + (mode ? " streamed" : " decoded"));
            FMOD::Sound* sound = nullptr;
            ASSERT_EQ(core->createSound(path, mode, nullptr, &sound), FMOD_OK);
            unsigned int length = 0;
            EXPECT_EQ(sound->getLength(&length, FMOD::FMOD_TIMEUNIT_MS), FMOD_OK);
            // The length is whole milliseconds, so one unit of rounding is allowed.
            EXPECT_NEAR(length, 2000, 1);
            FMOD::Channel* channel = nullptr;
            ASSERT_EQ(core->playSound(sound, nullptr, false, &channel), FMOD_OK);
            bool playing = false;
            EXPECT_EQ(channel->isPlaying(&playing), FMOD_OK);
            EXPECT_TRUE(playing);
            EXPECT_EQ(sound->release(), FMOD_OK);
            // Releasing a sound ends its channels.
            EXPECT_EQ(channel->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
        }
}

TEST_F(LayerTest, StaleHandlesAnswerInvalidHandleAndTouchNothing)
{
    FMOD::Sound* sound = Tone("tone.wav", 0.5);
    FMOD::Sound* other = Tone("other.wav", 0.5);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(core->playSound(sound, nullptr, false, &channel), FMOD_OK);
    // An explicit stop ends the handle at once, just as playing to the end does.
    ASSERT_EQ(channel->stop(), FMOD_OK);

    // A new channel may reuse the slot; the old handle still names nothing.
    FMOD::Channel* fresh = nullptr;
    ASSERT_EQ(core->playSound(other, nullptr, false, &fresh), FMOD_OK);
    EXPECT_NE(fresh, channel);
    // These three calls would silence, end or pause the new channel if the old handle still
    // reached its slot; the reads below show volume 1 and not paused.
    EXPECT_EQ(channel->setVolume(0.0f), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(channel->stop(), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(channel->setPaused(true), FMOD_ERR_INVALID_HANDLE);
    float volume = 0.0f;
    EXPECT_EQ(fresh->getVolume(&volume), FMOD_OK);
    EXPECT_EQ(volume, 1.0f);
    bool paused = true;
    EXPECT_EQ(fresh->getPaused(&paused), FMOD_OK);
    EXPECT_FALSE(paused);

    ASSERT_EQ(sound->release(), FMOD_OK);
    EXPECT_EQ(sound->release(), FMOD_ERR_INVALID_HANDLE);
    FMOD::Channel* none = nullptr;
    // Playing a released sound fails and leaves the channel pointer null, so a caller has nothing
    // to misuse.
    EXPECT_EQ(core->playSound(sound, nullptr, false, &none), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(none, nullptr);
    // A handle of another kind is no handle either.
    EXPECT_EQ(reinterpret_cast<FMOD::Channel*>(other)->stop(), FMOD_ERR_INVALID_HANDLE);
    // The cast only passes the value on under another type; the layer has to tell the kinds apart
    // by itself.
    EXPECT_EQ(reinterpret_cast<FMOD::Sound*>(fresh)->release(), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(LayerTest, AChannelThatHasPlayedToTheEndGoesStale)
{
    FMOD::Sound* sound = Tone("blip.wav", 0.05);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(core->playSound(sound, nullptr, false, &channel), FMOD_OK);
    bool playing = false;
    // Polls up to 100 times 20 ms, so a 50 ms tone has about two seconds to finish on a slow
    // machine, yet the loop leaves as soon as the handle goes stale.
    for (int wait = 0; wait < 100 && channel->isPlaying(&playing) == FMOD_OK; ++wait)
        WaitFor(20);
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    // The earlier polls saw the channel playing, so the failing call itself must have written
    // false.
    EXPECT_FALSE(playing);
    int count = -1;
    EXPECT_EQ(core->getChannelsPlaying(&count), FMOD_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(LayerTest, APausedOrLoopingChannelDoesNotEnd)
{
    FMOD::Sound* sound = Tone("blip.wav", 0.05, FMOD_LOOP_NORMAL);
    FMOD::Channel* looping = nullptr;
    FMOD::Channel* paused = nullptr;
    ASSERT_EQ(core->playSound(sound, nullptr, false, &looping), FMOD_OK);
    ASSERT_EQ(core->playSound(sound, nullptr, true, &paused), FMOD_OK);
    // Without its loop only the pause keeps this channel alive, so the two reasons for not ending
    // are tested apart.
    ASSERT_EQ(paused->setLoopCount(0), FMOD_OK);
    // Four times the tone's length, enough for an unprotected channel to have ended.
    WaitFor(200);
    bool playing = false;
    EXPECT_EQ(looping->isPlaying(&playing), FMOD_OK);
    EXPECT_EQ(paused->isPlaying(&playing), FMOD_OK);
    // Loop count 0 lets the looping channel finish its pass.
    ASSERT_EQ(looping->setLoopCount(0), FMOD_OK);
    for (int wait = 0; wait < 100 && looping->isPlaying(&playing) == FMOD_OK; ++wait)
        WaitFor(20);
    EXPECT_EQ(looping->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
}

// Sets up its own system instead of using the fixture, because it needs a limit of two channels.
TEST(LayerChannelsTest, ASystemHandsOutAtMostItsChannels)
{
    ScratchFolder folder;
    FMOD::Studio::System* studio = nullptr;
    FMOD::System* core = nullptr;
    ASSERT_EQ(FMOD::Studio::System::create(&studio), FMOD_OK);
    ASSERT_EQ(studio->initialize(2, 0, 0, nullptr), FMOD_OK);
    ASSERT_EQ(studio->getLowLevelSystem(&core), FMOD_OK);
    ASSERT_TRUE(TestSounds::WriteTone("tone.wav", 1.0));
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(core->createSound("tone.wav", FMOD_DEFAULT, nullptr, &sound), FMOD_OK);
    FMOD::Channel* channels[3] = {};
    // Started paused, so no channel can play out and free its place before the third is asked for.
    EXPECT_EQ(core->playSound(sound, nullptr, true, &channels[0]), FMOD_OK);
    EXPECT_EQ(core->playSound(sound, nullptr, true, &channels[1]), FMOD_OK);
    EXPECT_EQ(core->playSound(sound, nullptr, true, &channels[2]), FMOD_ERR_CHANNEL_ALLOC);
    // Stopping one returns its place at once, with no update in between, and the same request then
    // succeeds.
    ASSERT_EQ(channels[0]->stop(), FMOD_OK);
    EXPECT_EQ(core->playSound(sound, nullptr, true, &channels[2]), FMOD_OK);
    EXPECT_EQ(studio->release(), FMOD_OK);
    // Everything of a released system is stale.
    EXPECT_EQ(channels[2]->stop(), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(sound->release(), FMOD_ERR_INVALID_HANDLE);
    // The low-level system belongs to the studio one and goes stale with it.
    EXPECT_EQ(core->update(), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(studio->release(), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(LayerTest, GroupsNestBelowTheMasterGroupAndRefuseCycles)
{
    FMOD::ChannelGroup* master = nullptr;
    FMOD::ChannelGroup* music = nullptr;
    FMOD::ChannelGroup* inner = nullptr;
    ASSERT_EQ(core->getMasterChannelGroup(&master), FMOD_OK);
    ASSERT_EQ(core->createChannelGroup("Music", &music), FMOD_OK);
    ASSERT_EQ(core->createChannelGroup("Inner", &inner), FMOD_OK);
    EXPECT_EQ(music->addGroup(inner), FMOD_OK);
    // Inner already sits below Music, so taking Music in would close a loop; the master group, as
    // the root, cannot go below another group either.
    EXPECT_EQ(inner->addGroup(music), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(inner->addGroup(master), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(music->setVolume(0.25f), FMOD_OK);
    float volume = 0.0f;
    EXPECT_EQ(music->getVolume(&volume), FMOD_OK);
    EXPECT_EQ(volume, 0.25f);

    // Stopping a group stops the channels of the groups below it.
    FMOD::Sound* sound = Tone("tone.wav", 1.0);
    FMOD::Channel* below = nullptr;
    FMOD::Channel* elsewhere = nullptr;
    ASSERT_EQ(core->playSound(sound, inner, false, &below), FMOD_OK);
    ASSERT_EQ(core->playSound(sound, master, false, &elsewhere), FMOD_OK);
    // Paused first, so the stop is also shown to reach channels that are not running.
    EXPECT_EQ(music->setPaused(true), FMOD_OK);
    EXPECT_EQ(music->stop(), FMOD_OK);
    bool playing = false;
    EXPECT_EQ(below->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    // Stopping works downwards only: a channel playing directly in the master group above goes on.
    EXPECT_EQ(elsewhere->isPlaying(&playing), FMOD_OK);
}

TEST_F(LayerTest, ListenerAttributesKeepWhatANullVectorLeaves)
{
    const FMOD_VECTOR position{1.0f, 2.0f, 3.0f};
    const FMOD_VECTOR forward{0.0f, 0.0f, -1.0f};
    const FMOD_VECTOR down{0.0f, -1.0f, 0.0f};
    ASSERT_EQ(core->set3DListenerAttributes(0, &position, nullptr, &forward, &down), FMOD_OK);
    const FMOD_VECTOR moved{4.0f, 5.0f, 6.0f};
    // Only the position is given. The null vectors mean unchanged, not zero, so the facing set
    // above must be read back.
    ASSERT_EQ(core->set3DListenerAttributes(0, &moved, nullptr, nullptr, nullptr), FMOD_OK);
    FMOD_VECTOR readPosition{}, readForward{}, readUp{};
    ASSERT_EQ(core->get3DListenerAttributes(0, &readPosition, nullptr, &readForward, &readUp), FMOD_OK);
    EXPECT_EQ(readPosition.x, 4.0f);
    EXPECT_EQ(readForward.z, -1.0f);
    EXPECT_EQ(readUp.y, -1.0f);
    // Index 0 is the only listener this system accepts here.
    EXPECT_EQ(core->set3DListenerAttributes(1, &position, nullptr, nullptr, nullptr), FMOD_ERR_INVALID_PARAM);
}

TEST_F(LayerTest, ChannelSettersRefuseValuesOutOfRange)
{
    FMOD::Sound* sound = Tone("tone.wav", 0.5, FMOD_3D);
    FMOD::Channel* channel = nullptr;
    // Paused, so the half-second tone cannot end while its setters are tried; a stale handle would
    // give a different code.
    ASSERT_EQ(core->playSound(sound, nullptr, true, &channel), FMOD_OK);
    // The minimum may not exceed the maximum.
    EXPECT_EQ(channel->set3DMinMaxDistance(5.0f, 1.0f), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(channel->set3DMinMaxDistance(0.1f, 5.0f), FMOD_OK);
    // In FMOD -1 stands for looping without end, so -2 is the first value below the valid ones.
    EXPECT_EQ(channel->setLoopCount(-2), FMOD_ERR_INVALID_PARAM);
    // Position 100 is fine, as the next call shows; it is the unit that is refused.
    EXPECT_EQ(channel->setPosition(100, 2), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(channel->setPosition(100, FMOD::FMOD_TIMEUNIT_MS), FMOD_OK);
    for (float level : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(channel->set3DLevel(level), FMOD_OK);
    // Pan 3 and pitch -1 are accepted, unlike the distances above, so callers get no error from
    // such values.
    EXPECT_EQ(channel->setPan(3.0f), FMOD_OK);
    EXPECT_EQ(channel->setPitch(-1.0f), FMOD_OK);
    // The zero is the distance factor, the number of units per metre, which cannot be zero.
    EXPECT_EQ(core->set3DSettings(1.0f, 0.0f, 1.0f), FMOD_ERR_INVALID_PARAM);
}
} // namespace
