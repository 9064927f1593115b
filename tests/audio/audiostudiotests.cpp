// Studio banks, events and instances through the layer and through AudioStudio's records.

#include "audiofixture.h"
#include "support/studioteardown.h"
#include "systems/audio/bankfile.h"
#include "systems/core/serialization/dataobject.h"

#include <chrono>
#include <thread>

namespace
{
// These must be the paths that AudioStudio::initialize loads, since one test breaks this file and
// expects initialize to name it.
constexpr const char* bankPath = "data/sounds/Studio/Build/Desktop/Master Bank.bank";
constexpr const char* stringsPath = "data/sounds/Studio/Build/Desktop/Master Bank.strings.bank";

// Sets up a small Studio project of two banks: the master bank holds events under ids, and the
// strings bank maps event paths to those ids. An event is found by its path only while both are
// loaded.
class StudioTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // Has to exist before the banks load, because a bank with a layer whose file is missing is
        // refused.
        ASSERT_TRUE(TestSounds::WriteTone("data/sounds/loop.wav", 0.1));
        BankFile bank;
        bank.events["1"] = BankEvent{"1", 0, false, {BankLayer{"sounds/tone.wav", 1.0f, false, false, ""}}, {}};
        // The layer follows the parameter named in its last field. Intensity runs from 0 to 10 and
        // starts at 5, which the parameter tests count on.
        bank.events["2"] = BankEvent{"2",
                                     80,
                                     true,
                                     {BankLayer{"sounds/loop.wav", 0.5f, true, false, "Intensity"}},
                                     {BankParameter{"Intensity", 0.0f, 10.0f, 5.0f}}};
        bank.events["3"] = BankEvent{"3", 0, false, {BankLayer{"sounds/blip.wav", 1.0f, false, false, ""}}, {}};
        // Uses the same loop file as event 2 with one more flag set, so the cue test can run both
        // kinds of loop.
        bank.events["4"] = BankEvent{"4", 0, false, {BankLayer{"sounds/loop.wav", 1.0f, true, true, ""}}, {}};
        Write(bank, bankPath);
        BankFile strings;
        strings.isStrings = true;
        // The last path leads to an id that no event has, so the name resolves but the event does
        // not.
        strings.paths = {{"event:/gameSFX", "1"}, {"event:/level1BGM", "2"}, {"event:/blip", "3"},
                         {"event:/streamed", "4"}, {"event:/nowhere", "99"}};
        Write(strings, stringsPath);
        FMOD::Studio::System* studio = AudioSystem::fmodInterface.studioSystem;
        ASSERT_EQ(studio->loadBankFile(bankPath, FMOD_STUDIO_LOAD_BANK_NORMAL, &master), FMOD_OK);
        ASSERT_EQ(studio->loadBankFile(stringsPath, FMOD_STUDIO_LOAD_BANK_NORMAL, &names), FMOD_OK);
    }

    void TearDown() override
    {
        // The Studio side goes first, while the level still exists; the base TearDown then
        // destroys the level.
        TakeDownStudio(master, names);
        AudioTest::TearDown();
    }

    // Turns the bank into a tree of data objects, that into XML text, and the text into a file of
    // the scratch folder. The same path string later goes to loadBankFile.
    static void Write(const BankFile& bank, const std::string& path)
    {
        DataObject root;
        WriteBank(bank, root);
        std::string text;
        root.writeToXmlString(text);
        ScratchFolder::Write(path, text);
    }

    // Makes a new instance on each call. It returns null, with a failure recorded, when the path
    // or the creation fails; the checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    static FMOD::Studio::EventInstance* Instance(const char* path)
    {
        FMOD::Studio::EventDescription* description = nullptr;
        EXPECT_EQ(AudioSystem::fmodInterface.studioSystem->getEvent(path, &description), FMOD_OK);
        FMOD::Studio::EventInstance* instance = nullptr;
        if (description)
            EXPECT_EQ(description->createInstance(&instance), FMOD_OK);
        return instance;
    }

    static FMOD_STUDIO_PLAYBACK_STATE State(FMOD::Studio::EventInstance* instance)
    {
        // No test expects this state, so a failed query cannot be mistaken for STOPPED or PLAYING.
        FMOD_STUDIO_PLAYBACK_STATE state = FMOD_STUDIO_PLAYBACK_SUSTAINING;
        // Requests such as start and stop, and the passing of time, are taken up by an update, so
        // one must come before the query.
        AudioSystem::fmodInterface.studioSystem->update();
        instance->getPlaybackState(&state);
        return state;
    }

    // Waits up to two seconds for the instance to reach state.
    static bool Reaches(FMOD::Studio::EventInstance* instance, FMOD_STUDIO_PLAYBACK_STATE state)
    {
        // At most 100 rounds of 20 ms, returning as soon as the state is met. Each round also
        // updates the system through State, without which a fade or a one-shot would not advance.
        for (int wait = 0; wait < 100; ++wait)
        {
            if (State(instance) == state)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    FMOD::Studio::Bank* master = nullptr;
    FMOD::Studio::Bank* names = nullptr;
};

TEST_F(StudioTest, BanksThatCannotBeLoadedAnswerTheirCodes)
{
    FMOD::Studio::System* studio = AudioSystem::fmodInterface.studioSystem;
    FMOD::Studio::Bank* bank = nullptr;
    EXPECT_EQ(studio->loadBankFile("data/none.bank", 0, &bank), FMOD_ERR_FILE_NOTFOUND);
    // The outer element is never closed, so this is not well-formed XML.
    ScratchFolder::Write("data/bad.bank", "<Bank version=\"3\"><Bank/>");
    EXPECT_EQ(studio->loadBankFile("data/bad.bank", 0, &bank), FMOD_ERR_FORMAT);
    // The length covers two control bytes and the seven letters; the second escape ends at the g,
    // which is not a hexadecimal digit.
    ScratchFolder::Write("data/binary.bank", std::string("\x01\x02garbage", 9));
    EXPECT_EQ(studio->loadBankFile("data/binary.bank", 0, &bank), FMOD_ERR_FORMAT);
    BankFile silent;
    // The bank itself is well formed, but its layer names a sound that does not exist. That is
    // found out at load time, not when the event is played.
    silent.events["5"] = BankEvent{"5", 0, false, {BankLayer{"sounds/absent.wav", 1.0f, false, false, ""}}, {}};
    Write(silent, "data/silent.bank");
    EXPECT_EQ(studio->loadBankFile("data/silent.bank", 0, &bank), FMOD_ERR_FILE_NOTFOUND);
    // One variable served all four calls, so none of the failures wrote a handle to it.
    EXPECT_EQ(bank, nullptr);
}

// A start-up bank that does not load says which file it was, after the code.
TEST_F(StudioTest, AStartUpBankThatFailsIsNamedInTheErrorLine)
{
    ScratchFolder::Write(bankPath, "<Bank version=\"3\"><Bank/>");
    // Takes out the entry of the bank loaded in SetUp, so that initialize has to read the broken
    // file.
    AudioSystem::fmodInterface.banks.erase(AudioKey(bankPath));
    // Both are static and initialize overwrites them, so they are saved here and put back at the
    // end for the tests that follow.
    FMOD::Studio::Bank* const started = AudioStudio::mB;
    FMOD::Studio::Bank* const startedStrings = AudioStudio::mBS;
    testing::internal::CaptureStdout();
    AudioStudio::initialize();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The code is printed as a number, followed by the path in parentheses.
    EXPECT_NE(printed.find("FMOD ERROR : " + std::to_string(static_cast<int>(FMOD_ERR_FORMAT)) + " (" + bankPath + ")\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(AudioStudio::mB, nullptr);
    AudioSystem::fmodInterface.banks.erase(AudioKey(bankPath));
    AudioStudio::mB = started;
    AudioStudio::mBS = startedStrings;
}

TEST_F(StudioTest, EventsResolveThroughTheStringsAndAMissIsItsCode)
{
    FMOD::Studio::System* studio = AudioSystem::fmodInterface.studioSystem;
    FMOD::Studio::EventDescription* byPath = nullptr;
    FMOD::Studio::EventDescription* byId = nullptr;
    EXPECT_EQ(studio->getEvent("event:/level1BGM", &byPath), FMOD_OK);
    // Braces mark an id, which needs no strings bank; both ways lead to the same description
    // object.
    EXPECT_EQ(studio->getEvent("{2}", &byId), FMOD_OK);
    EXPECT_EQ(byPath, byId);
    FMOD::Studio::EventDescription* missing = nullptr;
    EXPECT_EQ(studio->getEvent("event:/unknown", &missing), FMOD_ERR_EVENT_NOTFOUND);
    // This path is listed in the strings bank, but its id 99 is in no loaded bank. The code is the
    // same as for a path that is not listed at all.
    EXPECT_EQ(studio->getEvent("event:/nowhere", &missing), FMOD_ERR_EVENT_NOTFOUND);
    EXPECT_EQ(missing, nullptr);
    // An unloaded bank's descriptions are stale.
    ASSERT_EQ(master->unload(), FMOD_OK);
    int count = 0;
    EXPECT_EQ(byPath->getInstanceCount(&count), FMOD_ERR_INVALID_HANDLE);
    // The strings bank is still loaded and still gives id 2, but the event went with the master
    // bank.
    EXPECT_EQ(studio->getEvent("event:/level1BGM", &missing), FMOD_ERR_EVENT_NOTFOUND);
    // Loads the bank again so that master holds a live handle when TearDown passes it on.
    ASSERT_EQ(studio->loadBankFile(bankPath, 0, &master), FMOD_OK);
}

TEST_F(StudioTest, ParametersKeepTheirSetValueAndClampTheFinalOne)
{
    FMOD::Studio::EventInstance* instance = Instance("event:/level1BGM");
    float value = 0.0f, final = 0.0f;
    EXPECT_EQ(instance->getParameterValue("Intensity", &value, &final), FMOD_OK);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(instance->setParameterValue("Intensity", 14.0f), FMOD_OK);
    EXPECT_EQ(instance->getParameterValue("Intensity", &value, &final), FMOD_OK);
    // The value set is kept as given, while the final value is held to the range: 14 stays 14 and
    // is used as 10.
    EXPECT_EQ(value, 14.0f);
    EXPECT_EQ(final, 10.0f);
    EXPECT_EQ(instance->setParameterValue("Missing", 1.0f), FMOD_ERR_PARAMETER_NOTFOUND);
    EXPECT_EQ(instance->getParameterValue("Missing", &value, &final), FMOD_ERR_PARAMETER_NOTFOUND);
}

TEST_F(StudioTest, AnInstancePlaysStopsAfterItsFadeAndGoesStaleOnRelease)
{
    FMOD::Studio::EventInstance* instance = Instance("event:/level1BGM");
    EXPECT_EQ(State(instance), FMOD_STUDIO_PLAYBACK_STOPPED);
    ASSERT_EQ(instance->start(), FMOD_OK);
    EXPECT_EQ(State(instance), FMOD_STUDIO_PLAYBACK_PLAYING);
    EXPECT_EQ(instance->setTimelinePosition(50), FMOD_OK);
    ASSERT_EQ(instance->stop(FMOD_STUDIO_STOP_ALLOWFADEOUT), FMOD_OK);
    // A stop with fade-out does not take effect at once; the instance passes through STOPPING
    // until the fade is over.
    EXPECT_EQ(State(instance), FMOD_STUDIO_PLAYBACK_STOPPING);
    // Both start as the opposite of what is expected below, so a call that wrote nothing would be
    // noticed.
    float volume = 0.0f, final = 1.0f;
    EXPECT_TRUE(Reaches(instance, FMOD_STUDIO_PLAYBACK_STOPPED));
    EXPECT_EQ(instance->getVolume(&volume, &final), FMOD_OK);
    EXPECT_EQ(volume, 1.0f);
    // The fade lowers only the final volume. The volume set by the user stays at 1 for the next
    // start.
    EXPECT_EQ(final, 0.0f);

    // A stopped instance can be started again. The immediate stop then skips STOPPING, as the next
    // state shows.
    ASSERT_EQ(instance->start(), FMOD_OK);
    ASSERT_EQ(instance->stop(FMOD_STUDIO_STOP_IMMEDIATE), FMOD_OK);
    EXPECT_EQ(State(instance), FMOD_STUDIO_PLAYBACK_STOPPED);
    ASSERT_EQ(instance->release(), FMOD_OK);
    // Release ends the handle but the pointer can still be called: it answers with a code instead
    // of failing.
    EXPECT_EQ(instance->start(), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(instance->stop(FMOD_STUDIO_STOP_IMMEDIATE), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(StudioTest, OneShotsEndByThemselvesAndACueLetsLoopsPlayOut)
{
    FMOD::Studio::EventInstance* blip = Instance("event:/blip");
    ASSERT_EQ(blip->start(), FMOD_OK);
    // Nobody stops this one; its sound does not loop, so it ends when the file has been played.
    EXPECT_TRUE(Reaches(blip, FMOD_STUDIO_PLAYBACK_STOPPED));
    for (const char* path : {"event:/level1BGM", "event:/streamed"})
    {
        SCOPED_TRACE(path);
        FMOD::Studio::EventInstance* loop = Instance(path);
        ASSERT_EQ(loop->start(), FMOD_OK);
        // Outlasts the short loop file, so an instance that is still PLAYING has started over at
        // least once.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_EQ(State(loop), FMOD_STUDIO_PLAYBACK_PLAYING);
        // The cue is not a stop: it lets the loop run out, after which the instance stops by
        // itself.
        ASSERT_EQ(loop->triggerCue(), FMOD_OK);
        EXPECT_TRUE(Reaches(loop, FMOD_STUDIO_PLAYBACK_STOPPED));
    }
    // A paused instance keeps its place.
    FMOD::Studio::EventInstance* held = Instance("event:/blip");
    ASSERT_EQ(held->setPaused(true), FMOD_OK);
    ASSERT_EQ(held->start(), FMOD_OK);
    // Without the pause, the blip would be over by now. A paused instance still reports PLAYING,
    // so the pause has to be read separately.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(State(held), FMOD_STUDIO_PLAYBACK_PLAYING);
    bool paused = false;
    EXPECT_EQ(held->getPaused(&paused), FMOD_OK);
    EXPECT_TRUE(paused);
}

TEST_F(StudioTest, AudioStudioKeepsOneEventPerPathAndNumbersItsInstances)
{
    testing::internal::CaptureStdout();
    AudioEvent* event = AudioStudio::getEvent("event:/gameSFX");
    EXPECT_EQ(AudioStudio::getEvent("event:/gameSFX"), event);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("Inserted an event = [event:/gameSFX] @ "), 0u);
    // Searching from position 1 skips the first message. No second one means that the repeated
    // getEvent found the stored event and inserted nothing.
    EXPECT_EQ(printed.find("Inserted an event", 1), std::string::npos);
    ASSERT_NE(event->description, nullptr);
    EXPECT_EQ(event->getEventPath(), "event:/gameSFX");

    testing::internal::CaptureStdout();
    AudioInstance* first = event->createInstance();
    AudioInstance* second = event->createInstance();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(first->getId(), 1);
    EXPECT_EQ(second->getId(), 2);
    EXPECT_EQ(second->path, "event:/gameSFX");
    ASSERT_NE(first->getInstance(), nullptr);

    // After an unload the plug-in's records stay readable, with no instance, and numbering restarts.
    testing::internal::CaptureStdout();
    // Gives the unload a playing instance to stop, which is what the "stopping instance" line
    // reports.
    first->start();
    // The event and both instance records are read after this, so they must outlive the unload;
    // only the FMOD instances behind them go.
    AudioStudio::unload(false);
    const std::string unloading = testing::internal::GetCapturedStdout();
    EXPECT_NE(unloading.find("Audio studio unloading\nUnloading event = [event:/gameSFX] @ "), std::string::npos);
    EXPECT_NE(unloading.find("- Size of instances = 2\nWorking on instance = "), std::string::npos);
    EXPECT_NE(unloading.find("stopping instance of event:/gameSFX ["), std::string::npos);
    EXPECT_EQ(first->getInstance(), nullptr);
    EXPECT_EQ(second->getId(), 2);
    // Calls on a record without an instance do nothing or give a default, so code that kept the
    // pointer may go on using it.
    EXPECT_FALSE(first->isPaused());
    first->setVolume(0.5f);
    testing::internal::CaptureStdout();
    AudioInstance* again = event->createInstance();
    testing::internal::GetCapturedStdout();
    // Numbering follows the event's current instances, which the unload emptied. An id is
    // therefore unique only between unloads: second still says 2, and a later instance could
    // become 2 as well.
    EXPECT_EQ(again->getId(), 1);

    // An unknown path gives an event that plays nothing.
    testing::internal::CaptureStdout();
    AudioEvent* unknown = AudioStudio::getEvent("event:/unknown");
    // The caller gets a record rather than null even for an unknown path. The start is still
    // announced, but no path line follows, as there is no instance to start.
    AudioInstance* silent = AudioStudio::playEvent("event:/unknown");
    const std::string failed = testing::internal::GetCapturedStdout();
    // Position 0 means the error came first, from the lookup inside getEvent.
    EXPECT_EQ(failed.find("FMOD ERROR : 4\n"), 0u);
    EXPECT_NE(failed.find("Audio instance start\n"), std::string::npos);
    EXPECT_EQ(failed.find("- Path = "), std::string::npos);
    EXPECT_EQ(unknown->description, nullptr);
    EXPECT_EQ(silent->getInstance(), nullptr);
    // Without an instance the getters fall back to 0 and STOPPED.
    EXPECT_EQ(silent->getParameterValue("Intensity", true), 0.0f);
    EXPECT_EQ(silent->getPlaybackState(), FMOD_STUDIO_PLAYBACK_STOPPED);
}

TEST_F(StudioTest, InstanceVolumesFollowTheirGroupBothWays)
{
    testing::internal::CaptureStdout();
    AudioInstance* instance = AudioStudio::getEvent("event:/level1BGM")->createInstance();
    testing::internal::GetCapturedStdout();
    instance->start();
    const struct
    {
        const char* group;
        float set;
        // The group's volume enters twice, once when the volume is set and once in the final
        // volume. SFX at 0.4: 0.5 * 0.4 = 0.2 is set and 0.2 * 0.4 = 0.08 is heard. BGM at 0.3:
        // 1.0 * 0.3 = 0.3, then 0.09. Voice and Master are at 1, so 0.5 stays 0.5.
        float heard;
    } cases[] = {{"SFX", 0.2f, 0.08f}, {"BGM", 0.3f, 0.09f}, {"Voice", 0.5f, 0.5f}, {"Master", 0.5f, 0.5f}};
    AudioSystem::sfxVolume = 0.4f;
    AudioSystem::bgmVolume = 0.3f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.group);
        instance->setChannelGroup(c.group);
        // Converted to std::string because comparing two char pointers would compare addresses.
        // The volume must be set after the group, since the group in force at that moment scales
        // it.
        instance->setVolume(c.group == std::string("BGM") ? 1.0f : 0.5f);
        EXPECT_NEAR(instance->getVolume(), c.set, 1e-6);
        EXPECT_NEAR(instance->getFinalVolume(), c.heard, 1e-6);
    }
    instance->setParameterValue("Intensity", 3.0f);
    // With false the value comes back as it was set; with true it is the final one, held to the
    // range, so -3 below gives 0.
    EXPECT_EQ(instance->getParameterValue("Intensity", false), 3.0f);
    instance->setParameterValue("Intensity", -3.0f);
    EXPECT_EQ(instance->getParameterValue("Intensity", true), 0.0f);
    EXPECT_EQ(instance->getPlaybackState(), FMOD_STUDIO_PLAYBACK_PLAYING);
    instance->set3DAttributes(Vec3D(1.0f, 0.0f, 0.0f), Vec3D(), Vec3D(0.0f, 0.0f, 1.0f), Vec3D(0.0f, 1.0f, 0.0f));
    testing::internal::CaptureStdout();
    instance->setPaused(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Pausing instance @ "), 0u);
    EXPECT_TRUE(instance->isPaused());
}

TEST_F(StudioTest, TheAudioSystemCachesOneInstancePerPath)
{
    AudioSystem audio;
    testing::internal::CaptureStdout();
    // Here an unknown path gives null, unlike AudioStudio::getEvent, which returns an event
    // without a description.
    EXPECT_EQ(audio.loadEvent("event:/unknown"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FMOD ERROR : 4\n");
    // Asking about an event that has not been loaded yet answers false.
    EXPECT_FALSE(audio.isEventPlaying("event:/level1BGM"));
    FMOD::Studio::EventInstance* cached = audio.loadEvent("event:/level1BGM");
    ASSERT_NE(cached, nullptr);
    // The second call returns the stored instance, so the play, parameter and stop calls below act
    // on this same one.
    EXPECT_EQ(audio.loadEvent("event:/level1BGM"), cached);
    audio.playEvent("event:/level1BGM");
    EXPECT_TRUE(audio.isEventPlaying("event:/level1BGM"));
    audio.setEventParameter("event:/level1BGM", "Intensity", 7.0f);
    float value = 0.0f;
    audio.getEventParameter("event:/level1BGM", "Intensity", &value);
    EXPECT_EQ(value, 7.0f);
    audio.stopEvent("event:/level1BGM", true);
    // Checked right after the stop, with no wait for a fade.
    EXPECT_FALSE(audio.isEventPlaying("event:/level1BGM"));
    testing::internal::CaptureStdout();
    audio.setEventParameter("event:/level1BGM", "Missing", 1.0f);
    // A missing parameter prints 5, where the missing event above printed 4, so the two misses can
    // be told apart.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FMOD ERROR : 5\n");
}
} // namespace
