/*
 * Drives Game's audio control code through a real FMOD Studio system fed with small banks that the
 * test writes itself. A bank pair goes to the scratch folder, the studio loads it, and Game's slot
 * table is bound so that engine components reach Game's bodies. The calls under test then change
 * shared statics: an event and an instance for effects, music and ambience, a controller count and
 * two eased values. The tests read those statics back, along with the instances' parameters, the
 * log list and captured standard output. The statics outlive a test, so they are reset before
 * binding, and the level is unloaded before the binding goes.
 */
#include "audiocontroller.h"
#include "dllbinding.h"
#include "dllbodies.h"
#include "utilities.h"

#include "audio/audiofixture.h"
#include "scene/scenefixture.h"
#include "support/studioteardown.h"

#include "systems/audio/bankfile.h"
#include "systems/core/serialization/dataobject.h"
#include "vesperengines/components/audiocontroller.h"
#include "vesperengines/components/chaselevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The path that Game's log entries carry as their origin. Several tests compare it with an entry's
// filePath, so moving or renaming that source means changing this string too.
constexpr const char* sourceLocation = "gamedll\\dllproject\\audiocontroller.cpp";

// Every event a level code names, in banks of the test's own: the effects carry the four
// parameters Game steers, the first level's music its area and intensity.
void WriteBanks()
{
    // Two trees make up the pair: bank maps a key to its event, and strings maps an event path to
    // that same key. An event missing from either one could not be found by its path.
    BankFile bank;
    BankFile strings;
    strings.isStrings = true;
    // The ranges must contain each value the tests read back, such as 3880 and -480 for
    // SwingSpeed, -12 for TunnelVolume and 4.0 for Area. A narrower range risks a clamped value,
    // and the comparison would then fail although the easing is right.
    const std::vector<BankParameter> wide = {
        {"TunnelVolume", -1000.0f, 1000.0f, 0.0f},
        {"SwingSpeed", -10000.0f, 10000.0f, 0.0f},
        {"FlameVolume", 0.0f, 10.0f, 0.0f},
        {"Area", 0.0f, 5.0f, 0.0f},
        {"Intensity", 0.0f, 5.0f, 0.0f},
    };
    int id = 1;
    for (const char* path :
         {"event:/gameSFX", "event:/level1BGM", "event:/level1AMB", "event:/level2BGM", "event:/level2AMB",
          "event:/level3BGM", "event:/level3AMB", "event:/level4AMB", "event:/blankBGM", "event:/blankAMB",
          "event:/chaseLevelFlames"})
    {
        const std::string key = std::to_string(id++);
        // Each event gets the whole parameter list and the same tone, so events differ only in key
        // and path. An event the code newly asks for needs only its path added to the list above.
        bank.events[key] = BankEvent{key, 0, false, {BankLayer{"sounds/tone.wav", 1.0f, true, false, ""}}, wide};
        strings.paths[path] = key;
    }
    // Both trees take the same route: into a DataObject, out as XML text, then to the path the
    // studio loads from. The pairs hold pointers, so the trees are not copied.
    for (const auto& [file, tree] : {std::pair{AudioStudio::masterBankPath, &bank},
                                     std::pair{AudioStudio::stringsBankPath, &strings}})
    {
        DataObject root;
        WriteBank(*tree, root);
        std::string text;
        root.writeToXmlString(text);
        ScratchFolder::Write(file, text);
    }
}

// Game's own slot table bound to the engine, so the program's AudioController reaches the bodies
// through its stubs, with Game's audio statics back at their start values.
class AudioControlTest : public AudioTest
{
protected:
    // The order matters: the base fixture comes first, the banks are written before they are
    // loaded, and the statics are cleared before Game is bound, so no component runs against
    // values left by an earlier test.
    void SetUp() override
    {
        AudioTest::SetUp();
        WriteBanks();
        FMOD::Studio::System* studio = AudioSystem::fmodInterface.studioSystem;
        ASSERT_EQ(studio->loadBankFile(AudioStudio::masterBankPath, FMOD_STUDIO_LOAD_BANK_NORMAL, &master), FMOD_OK);
        ASSERT_EQ(studio->loadBankFile(AudioStudio::stringsBankPath, FMOD_STUDIO_LOAD_BANK_NORMAL, &names), FMOD_OK);
        // The count and the handles are plain globals. Left alone, a count of 1 would make the
        // next test's first controller a duplicate, and an old instance would keep its role from
        // being filled.
        audioControllerCount = 0;
        sfxEvent = bgmEvent = ambEvent = nullptr;
        sfxInstance = bgmInstance = ambInstance = nullptr;
        currentTunnelVolume = 0.0f;
        currentSwingSpeed = 0.0f;
        scenetest::BoundSlotBlock::Bind(&registerDLLFunctions());
    }

    // Works backwards from SetUp: unload the level, unbind Game, take down the studio with its two
    // banks, then the base fixture. Output from the unload is captured and dropped.
    void TearDown() override
    {
        // The level goes while Game is bound, so its controller forgets the handles.
        testing::internal::CaptureStdout();
        running->game->UnloadAll();
        testing::internal::GetCapturedStdout();
        scenetest::BoundSlotBlock::Bind(nullptr);
        TakeDownStudio(master, names);
        AudioTest::TearDown();
    }

    // A woken and started controller on an object of the running level.
    AudioController* AddController(AC_LEVELREFERENCE code)
    {
        // The level code is set on a prototype before the component is added, because waking and
        // starting happen inside this helper and the caller could only change the code afterwards.
        // StartPendingComponents runs Start without a frame having to pass. The log list is not
        // cleared here, unlike in Quietly.
        AudioController prototype;
        prototype.currentLevelCode = code;
        GameObject* object = GameObject::InstantiateEmpty("Audio");
        testing::internal::CaptureStdout();
        auto* controller = static_cast<AudioController*>(object->AddComponent(prototype));
        running->level->StartPendingComponents();
        printed = testing::internal::GetCapturedStdout();
        return controller;
    }

    // Runs call with the log cleared and its standard output kept in printed.
    void Quietly(const std::function<void()>& call)
    {
        // Clearing first means that LogTexts afterwards holds only what this one call logged, so
        // tests can compare the whole list rather than search it.
        Debug::logList.clear();
        Debug::logIDList.clear();
        testing::internal::CaptureStdout();
        call();
        printed = testing::internal::GetCapturedStdout();
    }

    // The log list keeps its newest entry at the front, so it is walked from the back to give the
    // texts in the order they were logged. After SetTunnelVolume and then SetWindSpeed, the
    // tunnel's line comes first here while logList.front() is the wind's.
    static std::vector<std::string> LogTexts()
    {
        std::vector<std::string> texts;
        for (auto entry = Debug::logList.rbegin(); entry != Debug::logList.rend(); ++entry)
            texts.push_back((*entry)->text);
        return texts;
    }

    // Both bank handles are kept from SetUp because TearDown has to hand them to TakeDownStudio.
    FMOD::Studio::Bank* master = nullptr;
    FMOD::Studio::Bank* names = nullptr;
    // Standard output of the latest Quietly or AddController call; each call replaces it.
    std::string printed;
};

// [SECTION] Level codes and roles

TEST_F(AudioControlTest, EachLevelCodeStartsItsThreeEventsInTheirGroups)
{
    struct Case
    {
        int code;
        const char* bgm;
        const char* amb;
    };
    // Codes four, five and none share the blank music, and five borrows level two's ambience, so a
    // row cannot be derived from its number.
    const Case cases[] = {
        {ACLVL_ONE, "event:/level1BGM", "event:/level1AMB"},   {ACLVL_TWO, "event:/level2BGM", "event:/level2AMB"},
        {ACLVL_THREE, "event:/level3BGM", "event:/level3AMB"}, {ACLVL_FOUR, "event:/blankBGM", "event:/level4AMB"},
        {ACLVL_FIVE, "event:/blankBGM", "event:/level2AMB"},   {ACLVL_NONE, "event:/blankBGM", "event:/blankAMB"},
    };
    // The two group volumes differ on purpose: the volume heard on an instance then tells which
    // group it belongs to.
    AudioSystem::sfxVolume = 0.8f;
    AudioSystem::bgmVolume = 0.5f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // A role that already has an instance keeps it, so without this reset the second row would
        // still find level one's music. Only the handles are dropped here; nothing is stopped.
        sfxInstance = bgmInstance = ambInstance = nullptr;
        Quietly([&] { SetFMODLevelBGM(c.code); });
        ASSERT_NE(sfxEvent, nullptr);
        ASSERT_NE(sfxInstance, nullptr);
        ASSERT_NE(bgmInstance, nullptr);
        ASSERT_NE(ambInstance, nullptr);
        EXPECT_EQ(sfxEvent->path, "event:/gameSFX");
        EXPECT_EQ(bgmEvent->path, c.bgm);
        EXPECT_EQ(ambEvent->path, c.amb);
        EXPECT_EQ(sfxInstance->path, "event:/gameSFX");
        EXPECT_EQ(bgmInstance->path, c.bgm);
        EXPECT_EQ(ambInstance->path, c.amb);
        for (AudioInstance* instance : {sfxInstance, bgmInstance, ambInstance})
            EXPECT_EQ(instance->getPlaybackState(), FMOD_STUDIO_PLAYBACK_PLAYING) << instance->path;
        // The ambience follows the music's group: a volume of 1 is heard at each group's level.
        for (AudioInstance* instance : {sfxInstance, bgmInstance, ambInstance})
            instance->setVolume(1.0f);
        // The volume read back is the instance's own times its group's: 1.0 x 0.8 for effects and
        // 1.0 x 0.5 for music. The ambience reading 0.5 places it in the music's group.
        EXPECT_FLOAT_EQ(sfxInstance->getVolume(), 0.8f);
        EXPECT_FLOAT_EQ(bgmInstance->getVolume(), 0.5f);
        EXPECT_FLOAT_EQ(ambInstance->getVolume(), 0.5f);
        EXPECT_EQ(LogTexts(), (std::vector<std::string>{"SetBGM called"}));
        // rfind with position 0 can match only at the start, so this checks a prefix and leaves
        // the lines after it free.
        EXPECT_EQ(printed.rfind("SetBGM called\nStart\n", 0), 0u);
        // Counts the instance traces, one for each role.
        std::size_t traces = 0;
        for (std::size_t at = printed.find("Audio instance = "); at != std::string::npos;
             at = printed.find("Audio instance = ", at + 1))
            ++traces;
        EXPECT_EQ(traces, 3u);
    }
}

// The call is logged before the code is looked up, so an unknown code leaves exactly one line and
// no event or instance.
TEST_F(AudioControlTest, CodesOutsideTheTableOnlyLog)
{
    for (int code : {-1, 6, 1000})
    {
        Quietly([&] { SetFMODLevelBGM(code); });
        EXPECT_EQ(LogTexts(), (std::vector<std::string>{"SetBGM called"})) << code;
        EXPECT_EQ(Debug::logList.front()->functionName, "SetFMODLevelBGM");
        EXPECT_EQ(Debug::logList.front()->filePath, sourceLocation);
        EXPECT_EQ(printed, "SetBGM called\n");
        EXPECT_EQ(sfxEvent, nullptr);
        EXPECT_EQ(sfxInstance, nullptr);
    }
}

// SetFMODEvent fills the effects role whatever the path says: the music path given second still
// lands in sfxEvent. The event pointer moves on, but the instance made first stays, so the two can
// name different paths.
TEST_F(AudioControlTest, ASecondEventForARoleKeepsWhatPlays)
{
    Quietly([] { SetFMODEvent("event:/gameSFX"); });
    AudioInstance* playing = sfxInstance;
    ASSERT_NE(playing, nullptr);
    Quietly([] { SetFMODEvent("event:/level2BGM"); });
    EXPECT_EQ(sfxEvent->path, "event:/level2BGM");
    EXPECT_EQ(sfxInstance, playing);
    EXPECT_EQ(sfxInstance->path, "event:/gameSFX");
    // Prints the pointer through a stream to get the same text as the trace, which shows that the
    // second call reported the instance already held.
    EXPECT_NE(printed.find("Audio instance = " + [&] {
        std::ostringstream text;
        text << static_cast<const void*>(playing);
        return text.str();
    }()),
              std::string::npos);
}

TEST_F(AudioControlTest, TheDefaultControllerPlaysTheBlankEventsAndADuplicateOnlyLogs)
{
    AddController(ACLVL_NONE);
    EXPECT_EQ(audioControllerCount, 1);
    ASSERT_NE(bgmEvent, nullptr);
    EXPECT_EQ(sfxEvent->path, "event:/gameSFX");
    EXPECT_EQ(bgmEvent->path, "event:/blankBGM");
    EXPECT_EQ(ambEvent->path, "event:/blankAMB");
    AudioInstance* music = bgmInstance;

    // AddController leaves the log alone, so the first controller's entries are cleared by hand
    // before the second one is added.
    Debug::logList.clear();
    Debug::logIDList.clear();
    AudioController* second = AddController(ACLVL_ONE);
    EXPECT_EQ(audioControllerCount, 2);
    ASSERT_FALSE(Debug::logList.empty());
    // Searched for rather than taken from the front, because the second controller's Start logs
    // more after the duplicate message.
    const auto duplicate = std::find_if(Debug::logList.begin(), Debug::logList.end(), [](const Debug* entry) {
        return entry->text == "Duplicate AudioControllers in this level!";
    });
    ASSERT_NE(duplicate, Debug::logList.end());
    EXPECT_EQ((*duplicate)->functionName, "AudioController_Awake");
    EXPECT_EQ((*duplicate)->type, Debug::Message);
    EXPECT_EQ((*duplicate)->filePath, sourceLocation);
    // The second still asks for its level's events; the playing instances stay.
    EXPECT_EQ(bgmEvent->path, "event:/level1BGM");
    EXPECT_EQ(bgmInstance, music);

    // Destroying one forgets every handle without stopping what plays.
    AudioInstance* effects = sfxInstance;
    // The count falls from 2 to 1, yet all six handles become null: destroying either controller
    // clears them, even while another remains. The effects instance was copied beforehand because
    // the static can no longer reach it.
    Destroy(second->GetGameObject());
    EXPECT_EQ(audioControllerCount, 1);
    EXPECT_EQ(sfxEvent, nullptr);
    EXPECT_EQ(bgmEvent, nullptr);
    EXPECT_EQ(ambEvent, nullptr);
    EXPECT_EQ(sfxInstance, nullptr);
    EXPECT_EQ(bgmInstance, nullptr);
    EXPECT_EQ(ambInstance, nullptr);
    EXPECT_EQ(effects->getPlaybackState(), FMOD_STUDIO_PLAYBACK_PLAYING);
}

TEST_F(AudioControlTest, PausingSilencesTheThreeInstancesAndResumingRestoresThemWithoutARestart)
{
    AudioSystem::sfxVolume = 0.8f;
    AudioSystem::bgmVolume = 0.5f;
    AddController(ACLVL_ONE);
    // The underlying FMOD instances are remembered so that the comparison at the end can tell a
    // restored volume from a newly created instance.
    std::vector<FMOD::Studio::EventInstance*> before;
    for (AudioInstance* instance : {sfxInstance, bgmInstance, ambInstance})
        before.push_back(instance->getInstance());

    // Pausing here means silence: the volume reads 0 while the playback state stays PLAYING, so
    // the music moves on in the meantime.
    AudioController::SetAudioInstancedPaused(true);
    for (AudioInstance* instance : {sfxInstance, bgmInstance, ambInstance})
    {
        EXPECT_EQ(instance->getVolume(), 0.0f) << instance->path;
        EXPECT_EQ(instance->getPlaybackState(), FMOD_STUDIO_PLAYBACK_PLAYING) << instance->path;
    }

    AudioSystem::resumeAllChannels();
    EXPECT_FLOAT_EQ(sfxInstance->getVolume(), 0.8f);
    EXPECT_FLOAT_EQ(bgmInstance->getVolume(), 0.5f);
    EXPECT_FLOAT_EQ(ambInstance->getVolume(), 0.5f);
    std::vector<FMOD::Studio::EventInstance*> after;
    for (AudioInstance* instance : {sfxInstance, bgmInstance, ambInstance})
    {
        after.push_back(instance->getInstance());
        EXPECT_EQ(instance->getPlaybackState(), FMOD_STUDIO_PLAYBACK_PLAYING) << instance->path;
    }
    EXPECT_EQ(after, before);

    // Without a level's instances there is nothing to change.
    sfxInstance = bgmInstance = ambInstance = nullptr;
    // Nothing is asserted after these calls; the test passes if both return with all three
    // instance handles null.
    AudioSystem::pauseAllChannels();
    AudioSystem::resumeAllChannels();
}

// [SECTION] Wind and tunnel

struct EasingCase
{
    // One easing step: the value before the call, the target given to it and the value expected
    // after it. The wind and tunnel tables share this type.
    float from;
    float target;
    float expected;
};

// A step is 1 % of the gap when rising and 3 % when falling, and is cut to 10 only if the
// magnitude would grow by more than that. From 4000 toward 0 the step is -120 and stands, giving
// 3880. From -500 toward 1500 it is 20, but the magnitude shrinks to 480, so it stands too.
TEST_F(AudioControlTest, WindSpeedRisesSlowlyFallsFasterAndCutsBigRises)
{
    const EasingCase cases[] = {
        {0.0f, 100.0f, 1.0f},       // 1 % of the gap from below
        {100.0f, 0.0f, 97.0f},      // 3 % from above
        {250.0f, 250.0f, 250.0f},   // on target
        {0.0f, 2000.0f, 10.0f},     // a rise of 20 is cut to 10
        {0.0f, -2000.0f, -10.0f},   // in magnitude too
        {4000.0f, 0.0f, 3880.0f},   // a fall of 120 is never cut
        {-500.0f, 1500.0f, -480.0f} // a step that shrinks the magnitude
    };
    Quietly([] { SetFMODEvent("event:/gameSFX"); });
    for (const EasingCase& c : cases)
    {
        // The start value is written straight into the static, so each row tests a single step and
        // does not depend on the row before.
        currentSwingSpeed = c.from;
        SetWindSpeed(c.target);
        EXPECT_FLOAT_EQ(currentSwingSpeed, c.expected) << c.from << " toward " << c.target;
        EXPECT_FLOAT_EQ(sfxInstance->getParameterValue("SwingSpeed", false), c.expected);
    }

    // Repeated calls close the same share of what is left each time.
    currentSwingSpeed = 0.0f;
    // Three steps give 1, then 1.99, then 2.9701, because each one takes 1 % of the gap still
    // open. The speed therefore depends on how often the function is called.
    for (int call = 0; call < 3; ++call)
        SetWindSpeed(100.0f);
    EXPECT_NEAR(currentSwingSpeed, 100.0f * (1.0f - 0.99f * 0.99f * 0.99f), 1e-4);
}

// The step is a fifth of the gap. The limit looks at growth in magnitude, not at the step's size:
// from 10 toward -100 the step is -22, but the magnitude only goes from 10 to 12, so -12 stands.
// From 0 toward 100 it would grow by 20, so the step becomes 1.
TEST_F(AudioControlTest, TunnelVolumeEasesByAFifthAndCutsARiseAboveFiveToAStepOfOne)
{
    const EasingCase cases[] = {
        {0.0f, 0.9f, 0.18f},
        {0.9f, 0.0f, 0.72f},
        {0.5f, 0.5f, 0.5f},
        {0.0f, 25.0f, 5.0f},    // a rise of exactly 5 stands
        {0.0f, 100.0f, 1.0f},   // 20 is cut to a step of 1
        {0.0f, -100.0f, -1.0f}, // toward the target's side
        {10.0f, -100.0f, -12.0f},
    };
    Quietly([] { SetFMODEvent("event:/gameSFX"); });
    for (const EasingCase& c : cases)
    {
        currentTunnelVolume = c.from;
        SetTunnelVolume(c.target);
        EXPECT_FLOAT_EQ(currentTunnelVolume, c.expected) << c.from << " toward " << c.target;
        EXPECT_FLOAT_EQ(sfxInstance->getParameterValue("TunnelVolume", false), c.expected);
    }
}

TEST_F(AudioControlTest, WithoutEffectsTheSteeringLogsAndStillKeepsItsValue)
{
    // The easing runs even with no effects instance: 0.9 / 5 gives 0.18, and 1 % of 100 gives 1.
    // Only sending the parameter is skipped, with a log line in its place.
    Quietly([] {
        SetTunnelVolume(0.9f);
        SetWindSpeed(100.0f);
    });
    EXPECT_FLOAT_EQ(currentTunnelVolume, 0.18f);
    EXPECT_FLOAT_EQ(currentSwingSpeed, 1.0f);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"SetTunnelVolume Failed: No AudioController!",
                                                    "SetWindSpeed Failed: No AudioController!"}));
    EXPECT_EQ(Debug::logList.front()->functionName, "SetWindSpeed");
    EXPECT_EQ(Debug::logList.front()->filePath, sourceLocation);
}

TEST_F(AudioControlTest, StopWindZeroesBothAndStopsTheEffectsAtOnceKeepingTheEasedValues)
{
    Quietly([] { SetFMODEvent("event:/gameSFX"); });
    // Start value and target are equal, so the two calls send 40 and 0.6 without changing the
    // statics. Both parameters are then nonzero before StopWind, and the zeros read afterwards
    // must come from it.
    currentSwingSpeed = 40.0f;
    currentTunnelVolume = 0.6f;
    SetWindSpeed(40.0f);
    SetTunnelVolume(0.6f);
    StopWind();
    EXPECT_EQ(sfxInstance->getParameterValue("SwingSpeed", false), 0.0f);
    EXPECT_EQ(sfxInstance->getParameterValue("TunnelVolume", false), 0.0f);
    EXPECT_EQ(sfxInstance->getPlaybackState(), FMOD_STUDIO_PLAYBACK_STOPPED);
    // Only the parameters are zeroed. The next SetWindSpeed eases on from 40, not from 0.
    EXPECT_FLOAT_EQ(currentSwingSpeed, 40.0f);
    EXPECT_FLOAT_EQ(currentTunnelVolume, 0.6f);
}

// [SECTION] Music area, intensity and flames

TEST_F(AudioControlTest, AreaIntensityAndFlamesSetTheirParameterAndLog)
{
    struct Case
    {
        void (*call)();
        const char* parameter;
        float value;
        const char* logged;
        const char* function;
        // What follows the log line on the console.
        const char* printed;
    };
    // The area calls print a second console line with the value they set, while the intensity
    // calls print only their log line; the last column holds that difference.
    const Case cases[] = {
        {&SetFMODArea1, "Area", 1.1f, "Parameter Set Area 1", "SetFMODArea1", "Parameter Set to 1.100000\n"},
        {&SetFMODArea2, "Area", 2.1f, "Parameter Set Area 2", "SetFMODArea2", "Parameter Set to 2.100000\n"},
        {&SetFMODArea3, "Area", 3.1f, "Parameter Set Area 3", "SetFMODArea3", "Parameter Set to 3.100000\n"},
        {&SetFMODArea4, "Area", 4.0f, "Parameter Set Area 4", "SetFMODArea4", "Parameter Set to 4.000000\n"},
        {&SetFMODIntensityLow, "Intensity", 1.0f, "Parameter Set Intensity Low", "SetFMODIntensityLow", ""},
        {&SetFMODIntensityMed, "Intensity", 2.5f, "Parameter Set Intensity Med", "SetFMODIntensityMed", ""},
        {&SetFMODIntensityHigh, "Intensity", 3.5f, "Parameter Set Intensity High", "SetFMODIntensityHigh", ""},
    };
    AddController(ACLVL_ONE);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.function);
        Quietly(c.call);
        EXPECT_FLOAT_EQ(bgmInstance->getParameterValue(c.parameter, false), c.value);
        EXPECT_EQ(LogTexts(), (std::vector<std::string>{c.logged}));
        EXPECT_EQ(Debug::logList.front()->functionName, c.function);
        EXPECT_EQ(printed, std::string(c.logged) + "\n" + c.printed);
    }
    // The flames are steered on the effects instance, not the music, and a successful call logs
    // nothing.
    Quietly([] { SetFlameVolume(5); });
    EXPECT_EQ(sfxInstance->getParameterValue("FlameVolume", false), 5.0f);
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(AudioControlTest, TheChaseLevelOfCodeOneStartsTheFlamesAtVolumeFiveAndOtherCodesNothing)
{
    // The matching code comes last because its event stays in the static; placed earlier, the null
    // checks for the other codes would fail.
    for (const int code : {0, 2, 1})
    {
        ChaseLevel prototype;
        prototype.levelCode = code;
        // No StartPendingComponents is needed: the flames start while the component is being
        // added.
        Quietly([&] { GameObject::InstantiateEmpty("Chase")->AddComponent(prototype); });
        if (code != 1)
            EXPECT_EQ(sfxEvent, nullptr) << code;
    }
    ASSERT_NE(sfxEvent, nullptr);
    EXPECT_EQ(sfxEvent->path, "event:/chaseLevelFlames");
    EXPECT_EQ(sfxInstance->getParameterValue("FlameVolume", false), 5.0f);
}

// A reload starts Game's statics afresh while the level's instances play on: the new module finds
// each role's instance again, the effects one wherever it came from (here the chase's flames,
// which start before the controller), with the values the player last sent.
TEST_F(AudioControlTest, AReloadFindsEachRolesInstanceAgainAndTheWindEasesOnFromItsValue)
{
    ChaseLevel chase;
    chase.levelCode = 1;
    GameObject* object = GameObject::InstantiateEmpty("Chase");
    AudioController prototype;
    prototype.currentLevelCode = ACLVL_TWO;
    Quietly([&] {
        // The chase is added first and starts its flames at once, so they take the effects role.
        // The controller's Start later asks for event:/gameSFX, but the flames instance stays.
        object->AddComponent(chase);
        object->AddComponent(prototype);
        running->level->StartPendingComponents();
    });
    ASSERT_NE(sfxInstance, nullptr);
    ASSERT_EQ(sfxInstance->path, "event:/chaseLevelFlames");
    // Toward 3000 each rise would be at least 27 and is cut to 10, so 30 calls bring the wind to
    // 300. The tunnel ends just under 0.9. Both are far from 0, so a value lost in the reload
    // would show.
    Quietly([] {
        for (int call = 0; call < 30; ++call)
        {
            SetWindSpeed(3000.0f);
            SetTunnelVolume(0.9f);
        }
    });
    // Copies of the handles and eased values, taken because the statics are wiped next.
    AudioInstance* const effects = sfxInstance;
    AudioInstance* const music = bgmInstance;
    AudioInstance* const ambience = ambInstance;
    const float wind = currentSwingSpeed;
    const float tunnel = currentTunnelVolume;

    // Stands in for a freshly loaded module by putting the statics back at their start values
    // while the level, its components and the playing instances remain.
    audioControllerCount = 0;
    sfxEvent = bgmEvent = ambEvent = nullptr;
    sfxInstance = bgmInstance = ambInstance = nullptr;
    currentTunnelVolume = currentSwingSpeed = 0.0f;
    Quietly(&RunAfterReloadSteps);

    EXPECT_EQ(sfxInstance, effects);
    EXPECT_EQ(bgmInstance, music);
    EXPECT_EQ(ambInstance, ambience);
    EXPECT_EQ(bgmInstance->path, "event:/level2BGM");
    EXPECT_EQ(ambInstance->path, "event:/level2AMB");
    // The events the controller's Start asked for last.
    ASSERT_NE(sfxEvent, nullptr);
    EXPECT_EQ(sfxEvent->path, "event:/gameSFX");
    EXPECT_EQ(bgmEvent->path, "event:/level2BGM");
    EXPECT_EQ(ambEvent->path, "event:/level2AMB");
    // The count started again from 0, so 1 means the level's one controller was counted once more,
    // and only once.
    EXPECT_EQ(audioControllerCount, 1);
    EXPECT_FLOAT_EQ(currentSwingSpeed, wind);
    EXPECT_FLOAT_EQ(currentTunnelVolume, tunnel);

    // From 300 the step would be 27 and is cut to 10, so the parameter should read 310. The empty
    // log shows that the effects instance was found, since a missing one leaves a failure line.
    Quietly([] { SetWindSpeed(3000.0f); });
    EXPECT_TRUE(LogTexts().empty());
    // From where it was, one step of at most 10, not the first step from 0.
    EXPECT_FLOAT_EQ(effects->getParameterValue("SwingSpeed", false), wind + 10.0f);
}

TEST_F(AudioControlTest, CallsThatNeedAnInstanceBeforeALevelStartedAreSkippedWithALogLine)
{
    struct Case
    {
        std::function<void()> call;
        const char* function;
    };
    const Case cases[] = {
        {&SetFMODArea1, "SetFMODArea1"},
        {&SetFMODArea4, "SetFMODArea4"},
        {&SetFMODIntensityLow, "SetFMODIntensityLow"},
        {&SetFMODIntensityHigh, "SetFMODIntensityHigh"},
        {&StopWind, "StopWind"},
        {[] { SetFlameVolume(5); }, "SetFlameVolume"},
    };
    // No controller is added in this test, so the handles are still null from SetUp. Each call
    // must return after one line built from its own function name.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.function);
        Quietly(c.call);
        EXPECT_EQ(LogTexts(), (std::vector<std::string>{std::string(c.function) + " Failed: No AudioController!"}));
        EXPECT_EQ(Debug::logList.front()->functionName, c.function);
        EXPECT_EQ(Debug::logList.front()->filePath, sourceLocation);
        EXPECT_EQ(printed, std::string(c.function) + " Failed: No AudioController!\n");
    }
}

// [SECTION] One-shot sounds

class OneShotTest : public AudioControlTest
{
protected:
    // The clips are written after the base SetUp and before any test plays them. The fixed seed
    // makes the random choices repeat from run to run, which the count limits in the reel launch
    // test rely on.
    void SetUp() override
    {
        AudioControlTest::SetUp();
        for (const char* clip : {"data/sounds/SFX/Avenna/sfx_jump_1.wav", "data/sounds/SFX/Avenna/sfx_jump_2.wav",
                                 "data/sounds/SFX/Avenna/sfx_jump_3.wav", "data/sounds/SFX/Avenna/sfx_jump_4.wav",
                                 "data/sounds/SFX/Avenna/sfx_landing_1-1.wav",
                                 "data/sounds/SFX/Avenna/sfx_landing_2-1.wav", "data/sounds/SFX/Avenna/sfx_death_1.wav",
                                 "data/sounds/SFX/Avenna/sfx_swing_release_1.wav",
                                 "data/sounds/SFX/Avenna/sfx_swing_release_2.wav",
                                 "data/sounds/SFX/Avenna/sfx_swing_release_3.wav"})
            ASSERT_TRUE(TestSounds::WriteTone(clip, 0.05));
        source = SourceAt(Vec3D(), Prototype("sounds/tone.wav", false));
        SeedRandomChoices(11);
    }

    AudioSource* source = nullptr;
};

TEST_F(OneShotTest, EachSoundPicksAmongItsClipsWithItsVolume)
{
    struct Case
    {
        void (*play)(AudioSource*);
        float volume;
        std::set<std::string> clips;
    };
    const Case cases[] = {
        {&playRandomJump,
         0.3f,
         {"data/sounds/SFX/Avenna/sfx_jump_1.wav", "data/sounds/SFX/Avenna/sfx_jump_2.wav",
          "data/sounds/SFX/Avenna/sfx_jump_3.wav"}},
        {&playRandomLanding,
         1.0f,
         {"data/sounds/SFX/Avenna/sfx_landing_1-1.wav", "data/sounds/SFX/Avenna/sfx_landing_2-1.wav"}},
        {&playRandomDeath, 0.3f, {"data/sounds/SFX/Avenna/sfx_death_1.wav"}},
    };
    for (const Case& c : cases)
    {
        std::set<std::string> heard;
        for (int call = 0; call < 60; ++call)
        {
            // 0.9 matches no row's volume, so the check below proves that each call sets the
            // volume itself.
            source->setVolume(0.9f);
            Quietly([&] { c.play(source); });
            heard.insert(source->soundPath);
            EXPECT_FLOAT_EQ(source->getVolume(), c.volume);
            EXPECT_TRUE(source->isPlaying);
        }
        // Comparing whole sets checks both ways: no clip from outside the list was played, and
        // each listed clip came up within the 60 calls. sfx_jump_4 exists on disk but must not
        // appear among the jumps.
        EXPECT_EQ(heard, c.clips);
    }
}

TEST_F(OneShotTest, AReelLaunchReplaysTheClipItHoldsInAThirdOfTheCalls)
{
    const std::set<std::string> launches = {
        "data/sounds/SFX/Avenna/sfx_swing_release_1.wav", "data/sounds/SFX/Avenna/sfx_swing_release_2.wav",
        "data/sounds/SFX/Avenna/sfx_swing_release_3.wav", "data/sounds/SFX/Avenna/sfx_jump_4.wav"};
    std::map<std::string, int> heard;
    int replays = 0;
    const int calls = 600;
    for (int call = 0; call < calls; ++call)
    {
        // The death clip is not among the launch clips, so finding it afterwards means the call
        // kept the held clip. The volume of 0.7 marks the same thing, since a newly picked clip
        // plays at 0.3.
        source->setClip("data/sounds/SFX/Avenna/sfx_death_1.wav");
        source->setVolume(0.7f);
        Quietly([&] { playReelLaunch(source); });
        EXPECT_TRUE(source->isPlaying);
        if (source->soundPath == "data/sounds/SFX/Avenna/sfx_death_1.wav")
        {
            EXPECT_FLOAT_EQ(source->getVolume(), 0.7f);
            ++replays;
            continue;
        }
        EXPECT_EQ(launches.count(source->soundPath), 1u) << source->soundPath;
        EXPECT_FLOAT_EQ(source->getVolume(), 0.3f);
        ++heard[source->soundPath];
    }
    EXPECT_EQ(heard.size(), launches.size());
    // A third of 600 calls is 200; the limits accept 151 to 249 replays, which leaves room for
    // chance but rules out a half or a fifth.
    EXPECT_GT(replays, calls / 4);
    EXPECT_LT(replays, calls * 5 / 12);
}
} // namespace
