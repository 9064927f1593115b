// The menus' program halves on a level built in the test: the options screen against the player
// profile, the null window and the audio groups; the main menu's cursor and fire textures; the
// pause menu's sound text; the menu scripts' full-screen box; the credits' lists.

#include "componentfixture.h"

#include "support/recordingblock.h"
#include "support/scratchfolder.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "systems/core/debug/debug.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/settingsfiles.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "systems/input/input.h"
#include "systems/platform/nullplatform.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/components/creditscontroller.h"
#include "vesperengines/components/mainmenu.h"
#include "vesperengines/components/menuscripts.h"
#include "vesperengines/components/pausemenu.h"
#include "vesperengines/components/settings.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/components/textrenderer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

// Gives the fixture a way to put its own window into the engine. The argument is moved on, so
// ownership passes to the engine and the caller must take any raw pointer it needs beforehand.
struct VesperEngineTestAccess
{
    static void SetWindow(VesperEngine& engine, std::unique_ptr<PlatformWindow> window)
    {
        engine.window = std::move(window);
    }
};

// Reads the widget pointers the Settings component has bound. The missing-widget test walks Bound
// and Options() with the same index, so a new or moved entry must change place in both, or a null
// would be checked against the wrong option.
struct SettingsTestAccess
{
    // The eleven bound members in the order of their object names below.
    static std::vector<const void*> Bound(const Settings& settings)
    {
        // Checkbox and slider pointers share one list as const void*, which is enough because the
        // tests compare them with null and never follow them.
        return {settings.fullscreenCheckbox, settings.masterSlider,       settings.bgmSlider,
                settings.sfxSlider,          settings.voiceSlider,        settings.xAxisCheckbox,
                settings.yAxisCheckbox,      settings.xSensitivitySlider, settings.ySensitivitySlider,
                settings.xGuidingSlider,     settings.yGuidingSlider};
    }
    static const void* Gamma(const Settings& settings) { return settings.gammaSlider; }
};

namespace
{
namespace fs = std::filesystem;
using componenttest::ComponentTest;
using recording::RecordingBlock;
using recording::SlotCall;

// One widget of the options screen: its object's name, its kind and the profile value it shows
// (for an axis box, the gamepad member; for a slider, the mouse member or the volume).
struct Option
{
    const char* object;
    bool checkbox;
    std::function<float(const PlayerProfile&)> shown;
    // The channel group a volume slider sets, or null.
    const char* group = nullptr;
};

// The table that drives both BuildOptions and the missing-widget test. Its order has to match
// SettingsTestAccess::Bound, and its names are the ones the tests pass to GameObject::Find.
std::vector<Option> Options()
{
    // The boxes hold bools, compared as 0 and 1.
    auto flag = [](bool PlayerProfile::*member) {
        // Captures the member pointer and turns the bool into 1 or 0, so boxes and sliders can go
        // through the same float comparisons.
        return [member](const PlayerProfile& p) { return (p.*member) ? 1.0f : 0.0f; };
    };
    // The four volume rows also name their channel group. The others leave it null, and the group
    // check skips them for that reason.
    return {
        {"d_Fullscreen_Checkbox", true, flag(&PlayerProfile::fullScreen)},
        {"a_Master_Slider", false, [](const PlayerProfile& p) { return p.masterVol; }, "Master"},
        {"a_Slider2", false, [](const PlayerProfile& p) { return p.bgmVol; }, "BGM"},
        {"a_Slider3", false, [](const PlayerProfile& p) { return p.sfxVol; }, "SFX"},
        {"a_Slider4", false, [](const PlayerProfile& p) { return p.voiceVol; }, "Voice"},
        {"g_xAxis_Checkbox", true, flag(&PlayerProfile::crtlerHoriInverted)},
        {"g_yAxis_Checkbox", true, flag(&PlayerProfile::crtlerVertInverted)},
        {"g_xSensitivity_Slider", false, [](const PlayerProfile& p) { return p.mseHoriSensitivity; }},
        {"g_ySensitivity_Slider", false, [](const PlayerProfile& p) { return p.mseVertSensitivity; }},
        {"g_xGuiding_Slider", false, [](const PlayerProfile& p) { return p.mouseHoriMasterGuidingMul; }},
        {"g_yGuiding_Slider", false, [](const PlayerProfile& p) { return p.mouseVertMasterGuidingMul; }},
    };
}

// Both lookups are dereferenced unchecked, so the object must exist and hold the kind of widget
// asked for. Tests that leave a widget out skip it before calling this or SetShown.
float Shown(GameObject* object, bool checkbox)
{
    if (checkbox)
        return object->GetComponent<Checkbox>()->active ? 1.0f : 0.0f;
    return object->GetComponent<Slider>()->currValue;
}

// Assigns the widget's member directly. The new value reaches the profile, the window or the
// channel groups when the test then calls Save, AudioUpdate or FullscreenUpdate, which lets a test
// see what each of them does by itself.
void SetShown(GameObject* object, bool checkbox, float value)
{
    if (checkbox)
        object->GetComponent<Checkbox>()->active = value != 0.0f;
    else
        object->GetComponent<Slider>()->currValue = value;
}

// Reads the volume held by the audio layer's group, which is separate from the static volumes in
// AudioSystem. AudioUpdate changes both, Save changes the group alone, so tests look at the two
// apart.
float GroupVolume(const char* group)
{
    return AudioSystem::fmodInterface.groups.at(group).volume;
}

// Reads in binary so that two versions of a file compare byte for byte. A file that cannot be
// opened gives an empty string, so a caller comparing contents should first assert that the text
// is not empty.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Searches the whole log for an entry of that type containing the part. Older entries count too,
// so a test with several cases has to clear the log before each one, or a message from an earlier
// case would satisfy it.
bool Logged(Debug::Type type, const std::string& part)
{
    for (const Debug* entry : Debug::logList)
        if (entry->type == type && entry->text.find(part) != std::string::npos)
            return true;
    return false;
}

// A running level with the null window, in a scratch folder with an empty data/.
class MenuTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        // The scratch folder comes first because data/ is created by a relative path and the
        // profile file is written and looked up during the tests.
        folder.emplace();
        fs::create_directories("data");
        ComponentTest::SetUp();
        auto made = std::make_unique<NullWindow>(WindowSettings{"menus", "", 1280, 720, true},
                                                 NullPlatform::DefaultScreenSize);
        // The raw pointer is taken before the move, since made is null afterwards. The engine owns
        // the window and this pointer only watches it.
        window = made.get();
        VesperEngineTestAccess::SetWindow(*engine, std::move(made));
        // A static that outlives each test. Starting from false while the default profile asks for
        // full screen makes Start switch the window exactly once, which the first Settings test
        // counts.
        Settings::appliedFullScreen = false;
        Debug::logList.clear();
        Debug::logIDList.clear();
    }

    void TearDown() override
    {
        // The base goes first, so the level is taken down while the folder still exists. The
        // audio, cursor and canvas values below are statics that the next test would otherwise
        // inherit.
        ComponentTest::TearDown();
        for (const char* group : {"Master", "SFX", "BGM", "Voice"})
            AudioSystem::setChannelGroupVolume(group, 1.0f);
        AudioSystem::masterVolume = AudioSystem::sfxVolume = AudioSystem::bgmVolume = AudioSystem::voiceVolume = 1.0f;
        Settings::appliedFullScreen = false;
        Input::cursorVisibility = true;
        Input::cursorLock = false;
        Input::mousePosition = Input::mouseLockPosition = Vec2D();
        CanvasSystem::prevMousePos = Vec2D();
        folder.reset();
    }

    PlayerProfile& Profile() { return game->profile; }

    // The options screen's widget objects, leaving out the one named without (and giving the one
    // named wrongKind the other kind of widget), then the Settings component, which starts at once.
    Settings* BuildOptions(const std::string& without = "", const std::string& wrongKind = "")
    {
        for (const Option& option : Options())
        {
            if (option.object == without)
                continue;
            GameObject* object = Object(option.object);
            // For the object named wrongKind the kind is flipped: a slider's object gets a
            // checkbox and the reverse. The object is then found by name but lacks the component
            // Settings wants.
            const bool checkbox = option.object == wrongKind ? !option.checkbox : option.checkbox;
            if (checkbox)
                object->AddComponent<Checkbox>();
            else
            {
                auto* slider = object->AddComponent<Slider>();
                // An upper bound of 5 leaves room for the values the tests set, and puts the 9 of
                // the out-of-range test clearly beyond it.
                slider->maxValue = 5.0f;
            }
        }
        // Added last because Settings binds its widgets when it starts. An object created after
        // this line would count as missing.
        return Object("Options")->AddComponent<Settings>();
    }

    // Destroys every object of the level at once, for the next case.
    void ClearLevel()
    {
        // Loops over a copy of the list, so objects leaving the level's own list cannot invalidate
        // the iteration.
        const std::list<GameObject*> objects = level->GetRootGameObjectList();
        for (GameObject* object : objects)
            GameObject::Destroy(object);
        // Destroy puts the objects in a queue. Without emptying it here, the next case could find
        // the previous case's widgets under the same names.
        game->DestroyQueuedObjects();
    }

    bool ProfileFileExists() const { return fs::exists(playerProfileFile); }

    PlayerProfile ReadProfileFile() const
    {
        PlayerProfile read;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. After a failed read the caller still gets a profile, and
        // the failure is already recorded.
        EXPECT_EQ(LoadPlayerProfile(read, playerProfileFile), SettingsReadResult::Read);
        return read;
    }

    // Optional so that SetUp and TearDown decide when the folder is made and removed, instead of
    // the fixture's constructor and destructor.
    std::optional<ScratchFolder> folder;
    NullWindow* window = nullptr;
};

// [SECTION] Settings

TEST_F(MenuTest, StartShowsTheDefaultProfileInItsWidgetsAndAppliesFullScreenAndTheVolumes)
{
    // Off the defaults, so that Start visibly sets them.
    AudioSystem::masterVolume = AudioSystem::sfxVolume = AudioSystem::bgmVolume = AudioSystem::voiceVolume = 0.3f;
    // The groups are moved away from 1 as well as the statics above. Otherwise the later checks
    // for 1 would pass even if Start applied nothing.
    for (const char* group : {"Master", "SFX", "BGM", "Voice"})
        AudioSystem::setChannelGroupVolume(group, 0.3f);
    Settings* settings = BuildOptions();

    struct Shown
    {
        const char* object;
        bool checkbox;
        float value;
    };
    const Shown expected[] = {
        {"d_Fullscreen_Checkbox", true, 1.0f}, {"a_Master_Slider", false, 1.0f},
        {"a_Slider2", false, 1.0f},            {"a_Slider3", false, 1.0f},
        {"a_Slider4", false, 1.0f},            {"g_xAxis_Checkbox", true, 0.0f},
        {"g_yAxis_Checkbox", true, 0.0f},      {"g_xSensitivity_Slider", false, 1.0f},
        {"g_ySensitivity_Slider", false, 1.0f}, {"g_xGuiding_Slider", false, 1.0f},
        {"g_yGuiding_Slider", false, 1.0f},
    };
    // The local struct hides the helper function of the same name, so the call needs the leading
    // scope operator.
    for (const Shown& widget : expected)
        EXPECT_EQ(::Shown(GameObject::Find(widget.object), widget.checkbox), widget.value) << widget.object;
    for (const char* group : {"Master", "SFX", "BGM", "Voice"})
        EXPECT_EQ(GroupVolume(group), 1.0f) << group;
    for (float applied : {AudioSystem::masterVolume, AudioSystem::sfxVolume, AudioSystem::bgmVolume,
                          AudioSystem::voiceVolume})
        EXPECT_EQ(applied, 1.0f);
    EXPECT_TRUE(window->IsFullScreen());
    // One switch: SetUp left the last applied state at false and the default profile wants full
    // screen, so Start found a difference.
    EXPECT_EQ(window->FullScreenSwitches(), 1);
    EXPECT_TRUE(game->runInFullScreen);
    EXPECT_TRUE(Settings::appliedFullScreen);
    EXPECT_EQ(SettingsTestAccess::Gamma(*settings), nullptr);
    EXPECT_FALSE(ProfileFileExists()) << "Start writes no file";
}

TEST_F(MenuTest, TheGamepadsInversionIsShownAndCopiedToTheMouseBeforeAnySave)
{
    // The two devices start out disagreeing on both axes, one in each direction. Horizontal shows
    // a set gamepad flag being copied over a cleared mouse flag, vertical a cleared one over a set
    // one.
    Profile().crtlerHoriInverted = true;
    Profile().mseHoriInverted = false;
    Profile().mseVertInverted = true;
    Profile().mseHoriSensitivity = 2.0f;
    BuildOptions();
    EXPECT_TRUE(GameObject::Find("g_xAxis_Checkbox")->GetComponent<Checkbox>()->active);
    EXPECT_TRUE(Profile().mseHoriInverted);
    // The mouse follows the gamepad's box, also where that clears it.
    EXPECT_FALSE(Profile().mseVertInverted);
    // The gamepad's sensitivity is the mouse's times 3.5, here 2.0 * 3.5 = 7.0, and Start already
    // works it out without a save.
    EXPECT_EQ(Profile().crtlerHoriSensitivity, 7.0f);
    EXPECT_FALSE(ProfileFileExists());
}

TEST_F(MenuTest, SaveWritesTheProfileWithEachOptionForBothDevices)
{
    Settings* settings = BuildOptions();
    SetShown(GameObject::Find("g_xSensitivity_Slider"), false, 2.0f);
    SetShown(GameObject::Find("g_ySensitivity_Slider"), false, 0.5f);
    SetShown(GameObject::Find("g_xGuiding_Slider"), false, 1.5f);
    SetShown(GameObject::Find("g_yGuiding_Slider"), false, 0.0f);
    SetShown(GameObject::Find("g_yAxis_Checkbox"), true, 1.0f);
    SetShown(GameObject::Find("a_Slider4"), false, 0.25f);
    // Changed in the profile itself, as no widget in the options table shows it. Save has to carry
    // it through to the file.
    Profile().gamma = 1.7f;
    settings->Save();

    const PlayerProfile read = ReadProfileFile();
    EXPECT_EQ(read.mseHoriSensitivity, 2.0f);
    EXPECT_EQ(read.crtlerHoriSensitivity, 7.0f);
    EXPECT_EQ(read.mseVertSensitivity, 0.5f);
    // The same factor of 3.5 as above: 0.5 * 3.5 = 1.75. The guiding multipliers below are copied
    // to the gamepad unscaled, so 1.5 stays 1.5 and 0 stays 0.
    EXPECT_EQ(read.crtlerVertSensitivity, 1.75f);
    EXPECT_EQ(read.mouseHoriMasterGuidingMul, 1.5f);
    EXPECT_EQ(read.crtlHoriMasterGuidingMul, 1.5f);
    EXPECT_EQ(read.mouseVertMasterGuidingMul, 0.0f);
    EXPECT_EQ(read.crtlVertMasterGuidingMul, 0.0f);
    EXPECT_FALSE(read.mseHoriInverted);
    EXPECT_FALSE(read.crtlerHoriInverted);
    EXPECT_TRUE(read.mseVertInverted);
    EXPECT_TRUE(read.crtlerVertInverted);
    EXPECT_EQ(read.voiceVol, 0.25f);
    EXPECT_EQ(GroupVolume("Voice"), 0.25f);
    // The static volumes are AudioUpdate's; Save leaves them.
    EXPECT_EQ(AudioSystem::voiceVolume, 1.0f);
    // A member without a widget is written as it stands in memory.
    EXPECT_EQ(read.gamma, 1.7f);
}

// Switches counted on the window after Start, which switched once to the profile's full screen.
TEST_F(MenuTest, SaveSwitchesTheWindowOnlyWhenTheBoxDiffersFromWhatWasLastApplied)
{
    enum class Step
    {
        Untick,
        Save,
        FullscreenUpdate,
    };
    struct Case
    {
        const char* name;
        std::vector<std::pair<Step, int>> steps; // each step with the switches counted after it
        bool appliedAtEnd;
    };
    // In the last case FullscreenUpdate turns the window off, which is switch 1, but leaves the
    // applied state at true. Save then compares the unticked box with that true and switches
    // again, giving 2 although the window was already off. In the second case the first Save
    // records false, so the next one finds no difference.
    const Case cases[] = {
        {"box as Start left it", {{Step::Save, 0}, {Step::Save, 0}}, true},
        {"changed once, two saves", {{Step::Untick, 0}, {Step::Save, 1}, {Step::Save, 1}}, false},
        {"FullscreenUpdate, then Save", {{Step::Untick, 0}, {Step::FullscreenUpdate, 1}, {Step::Save, 2}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearLevel();
        Settings* settings = BuildOptions();
        // Taken after BuildOptions so that a switch made by Start is not counted among the steps.
        const int atStart = window->FullScreenSwitches();
        for (const auto& [step, switches] : c.steps)
        {
            if (step == Step::Untick)
                SetShown(GameObject::Find("d_Fullscreen_Checkbox"), true, 0.0f);
            else if (step == Step::Save)
                settings->Save();
            else
            {
                settings->FullscreenUpdate();
                EXPECT_TRUE(Settings::appliedFullScreen) << "FullscreenUpdate leaves what Save compares with";
            }
            EXPECT_EQ(window->FullScreenSwitches() - atStart, switches);
        }
        EXPECT_EQ(Settings::appliedFullScreen, c.appliedAtEnd);
        EXPECT_EQ(window->IsFullScreen(), c.appliedAtEnd);
        // Save stored the unticked box in the profile. Without this reset the next case would
        // start with its box already off, and unticking it would change nothing.
        Profile() = PlayerProfile();
    }
}

TEST_F(MenuTest, ANegativeVolumeIsStoredAsItIsAndSilencesOnlyItsGroup)
{
    Settings* settings = BuildOptions();
    SetShown(GameObject::Find("a_Slider3"), false, -0.5f);
    settings->AudioUpdate();
    // The group is held at 0 while the static and, after Save, the profile keep -0.5. The lower
    // limit therefore applies to the group's volume and not to the stored setting.
    EXPECT_EQ(GroupVolume("SFX"), 0.0f);
    EXPECT_EQ(AudioSystem::sfxVolume, -0.5f);
    EXPECT_EQ(Profile().sfxVol, 1.0f) << "AudioUpdate leaves the profile";

    // Raises the group again so that the 0 expected after Save comes from Save and is not left
    // over from AudioUpdate.
    AudioSystem::setChannelGroupVolume("SFX", 1.0f);
    settings->Save();
    EXPECT_EQ(Profile().sfxVol, -0.5f);
    EXPECT_EQ(ReadProfileFile().sfxVol, -0.5f);
    EXPECT_EQ(GroupVolume("SFX"), 0.0f);
}

TEST_F(MenuTest, OnlySaveWritesTheProfileFileAndItWritesItEveryTime)
{
    Settings* settings = BuildOptions();
    SetShown(GameObject::Find("d_Fullscreen_Checkbox"), true, 0.0f);
    settings->AudioUpdate();
    settings->FullscreenUpdate();
    EXPECT_FALSE(ProfileFileExists());
    for (int save = 0; save < 2; ++save)
    {
        settings->Save();
        EXPECT_TRUE(ProfileFileExists()) << "save " << save;
        // Removing the file makes the second round prove a fresh write, even though no option has
        // changed since the first.
        fs::remove(playerProfileFile);
    }
}

TEST_F(MenuTest, AProfileValueOutsideTheSlidersRangeIsShownAndSavedUnclamped)
{
    Profile().mseHoriSensitivity = 9.0f;
    Settings* settings = BuildOptions();
    EXPECT_EQ(GameObject::Find("g_xSensitivity_Slider")->GetComponent<Slider>()->currValue, 9.0f);
    settings->Save();
    const PlayerProfile read = ReadProfileFile();
    EXPECT_EQ(read.mseHoriSensitivity, 9.0f);
    // The value derived for the gamepad is not clamped either: 9 * 3.5 = 31.5.
    EXPECT_EQ(read.crtlerHoriSensitivity, 31.5f);
}

// Every widget is set off its shown value before Save: the missing one's profile value and group
// stay as they were, every other one is saved.
TEST_F(MenuTest, AMissingObjectOrWidgetIsLoggedByNameAndLeavesItsOptionAsItWas)
{
    struct Case
    {
        std::string without;
        std::string wrongKind;
    };
    std::vector<Case> cases;
    for (const Option& option : Options())
        cases.push_back({option.object, ""});
    // Two further cases where the object exists but holds the other kind of widget, one for each
    // direction. They must behave just like a missing object.
    cases.push_back({"", "a_Slider2"});
    cases.push_back({"", "g_yAxis_Checkbox"});
    const std::vector<Option> options = Options();
    for (const Case& c : cases)
    {
        const std::string missing = c.without.empty() ? c.wrongKind : c.without;
        SCOPED_TRACE(missing);
        ClearLevel();
        Profile() = PlayerProfile();
        Debug::logList.clear();
        Debug::logIDList.clear();
        Settings* settings = BuildOptions(c.without, c.wrongKind);
        EXPECT_TRUE(Logged(Debug::Warning, "\"" + missing + "\""));

        const std::vector<const void*> bound = SettingsTestAccess::Bound(*settings);
        std::vector<float> before;
        for (std::size_t i = 0; i < options.size(); ++i)
        {
            // Recorded after Start but before the widgets are changed, so it is the value a
            // missing option must still have after all three calls below.
            before.push_back(options[i].shown(Profile()));
            const bool isMissing = options[i].object == missing;
            EXPECT_EQ(bound[i] == nullptr, isMissing) << options[i].object;
            if (!isMissing)
                SetShown(GameObject::Find(options[i].object), options[i].checkbox, options[i].checkbox ? 0.0f : 0.25f);
            // A box that already shows 0 would not change with the line above, so it is ticked
            // instead. Full screen goes from 1 to 0, an axis box from 0 to 1 and a slider from 1
            // to 0.25, so each saved option differs from before.
            if (options[i].checkbox && !isMissing && before.back() == 0.0f)
                SetShown(GameObject::Find(options[i].object), true, 1.0f);
        }
        const int switches = window->FullScreenSwitches();
        settings->Save();
        settings->AudioUpdate();
        settings->FullscreenUpdate();
        for (std::size_t i = 0; i < options.size(); ++i)
        {
            const float now = options[i].shown(Profile());
            if (options[i].object == missing)
            {
                EXPECT_EQ(now, before[i]) << options[i].object << " keeps its value";
                // The previous case left this group at 0.25, so it has to be brought back to the
                // profile's 1 during this case, without a slider, for the check to hold.
                if (options[i].group != nullptr)
                    EXPECT_EQ(GroupVolume(options[i].group), before[i]) << options[i].group;
            }
            else
                EXPECT_NE(now, before[i]) << options[i].object << " is saved";
        }
        if (missing == "d_Fullscreen_Checkbox")
            EXPECT_EQ(window->FullScreenSwitches(), switches) << "no box, no switch";
        EXPECT_TRUE(ProfileFileExists());
        // Removed so that the next case's existence check cannot be met by this case's file.
        fs::remove(playerProfileFile);
    }
}

TEST_F(MenuTest, AProfileThatCannotBeWrittenIsLoggedWithItsNameAndTheOldFileStays)
{
    Settings* settings = BuildOptions();
    settings->Save();
    const std::string old = ReadText(playerProfileFile);
    ASSERT_FALSE(old.empty());

    SetShown(GameObject::Find("a_Master_Slider"), false, 0.4f);
    // Writes beyond a few bytes fail: the file size limit holds for every user, the superuser too.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, and that error is what Save has to report.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    settings->Save();
    // The limit covers the whole process, including any file the test output goes to, so it is
    // lifted before the checks below can print anything.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(Logged(Debug::Error, playerProfileFile));
    // The old text surviving whole shows that a failed save neither empties nor partly overwrites
    // the existing file.
    EXPECT_EQ(ReadText(playerProfileFile), old);
    EXPECT_EQ(Profile().masterVol, 0.4f) << "the value stays in memory for the shut-down save";
}

// [SECTION] Main menu

TEST_F(MenuTest, TheMainMenuWritesTheFireTexturesThatAreSetByTheirPaths)
{
    // Declared before the menu, so they are destroyed after it and the pointers it holds stay
    // valid throughout.
    Texture second, fifth;
    second.SetFilePath("data/images/MenuFire/UI_Screen_2.png");
    fifth.SetFilePath("data/images/MenuFire/UI_Screen_5.png");
    MainMenu menu;
    menu.fire2 = &second;
    menu.fire5 = &fifth;
    DataObject element;
    menu.onSerialize(element);
    // The whole attribute map is compared, so a texture left null must add no attribute at all,
    // not even an empty one.
    const std::map<std::string, std::string> expected = {
        {"fire2", "data/images/MenuFire/UI_Screen_2.png"},
        {"fire5", "data/images/MenuFire/UI_Screen_5.png"},
    };
    EXPECT_EQ(element.getAttributes(), expected);
}

TEST_F(MenuTest, TheMainMenuReadsOnlyTheFireTexturesItsElementNames)
{
    Texture kept;
    MainMenu menu;
    menu.fire1 = &kept;
    menu.onUnserialize(DataObject());
    EXPECT_EQ(menu.fire1, &kept) << "a missing attribute keeps the texture";
    for (Texture* fire : {menu.fire2, menu.fire3, menu.fire4, menu.fire5, menu.fire6})
        EXPECT_EQ(fire, nullptr);

    DataObject element;
    // No such image exists in the scratch folder. The texture stays null and reading the element
    // carries on.
    element.set("fire3", "data/images/MenuFire/NoSuchFrame.png");
    MainMenu read;
    read.onUnserialize(element);
    EXPECT_EQ(read.fire3, nullptr);
}

TEST_F(MenuTest, WakingTheMainMenuShowsAHiddenCursorOnceAndFreesIt)
{
    struct Case
    {
        const char* name;
        bool visible;
        int shows;
    };
    const Case cases[] = {{"hidden and locked", false, 1}, {"already visible", true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input::cursorVisibility = c.visible;
        Input::cursorLock = !c.visible;
        // Brings the window into the same state as the Input statics. The show count is read after
        // this, because this call may add to it.
        window->ShowCursor(c.visible);
        window->LockCursor(!c.visible);
        // The two positions differ on purpose: waking the menu should replace the lock position
        // 640, 360 with the current mouse position 321, 123.
        Input::mousePosition = Vec2D(321.0f, 123.0f);
        Input::mouseLockPosition = Vec2D(640.0f, 360.0f);
        const int shows = window->CursorShows();
        Object("MainMenu")->AddComponent<MainMenu>();
        EXPECT_EQ(window->CursorShows() - shows, c.shows);
        EXPECT_TRUE(window->IsCursorShown());
        EXPECT_FALSE(window->IsCursorLocked());
        EXPECT_TRUE(Input::cursorVisibility);
        EXPECT_FALSE(Input::cursorLock);
        EXPECT_EQ(Input::mouseLockPosition.x, 321.0f);
        EXPECT_EQ(Input::mouseLockPosition.y, 123.0f);
    }
}

// The methods that take a text hand the plug-in a copy: what the slot does to it stays there.
TEST_F(MenuTest, TheTextsHandedToThePlugInAreCopies)
{
    RecordingBlock recording;
    recording.Bind();
    // Overwrites each string the slot receives, through the address it was given. If a method
    // passed its caller's string itself, the change would show in text after the call.
    recording.during = [](SlotCall& call) {
        for (std::size_t i = 0; i < call.arguments.size(); ++i)
            if (call.arguments[i].type() == typeid(std::string))
                *static_cast<std::string*>(call.addresses[i]) = "changed by the plug-in";
    };
    MainMenu menu;
    PauseMenu pause;
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> calls = {
        {"PauseMenu::playSound", [&](std::string& text) { pause.playSound(text); }},
        {"MainMenu::playSound", [&](std::string& text) { menu.playSound(text); }},
        {"MainMenu::loadLevel", [&](std::string& text) { menu.loadLevel(text); }},
        {"MainMenu::lerp", [&](std::string& text) { menu.lerp(Vec3D(), Vec3D(1.0f, 1.0f, 1.0f), 0.5f, text, true); }},
    };
    for (const auto& [name, call] : calls)
    {
        SCOPED_TRACE(name);
        recording.calls.clear();
        std::string text = "event:/UI/Click";
        call(text);
        ASSERT_EQ(recording.calls.size(), 1u);
        // The sound and level methods take the text as their one argument, at index 0. lerp passes
        // it fourth, after two vectors and a number, hence index 3.
        EXPECT_EQ(recording.calls.front().Argument<std::string>(recording.calls.front().arguments.size() == 1 ? 0 : 3),
                  "event:/UI/Click");
        EXPECT_EQ(text, "event:/UI/Click");
    }
    recording.during = nullptr;
}

TEST_F(MenuTest, ANewPauseMenuHoldsItsDefaultsAndWritesNoTable)
{
    // Allocated and released through the same access helper, so the two calls must stay paired.
    // The checks between them are all EXPECT, which does not leave the function, so the release is
    // reached even after a failure.
    PauseMenu* menu = AllocationFamilyAccess::Allocate<PauseMenu>();
    EXPECT_EQ(menu->fadeDuration, 1.5f);
    EXPECT_EQ(menu->colorGrading, nullptr);
    EXPECT_EQ(menu->audioSrc, nullptr);
    for (const auto* list : {&menu->mainElems, &menu->HTPelems, &menu->QTDelems, &menu->QTMelems})
        EXPECT_TRUE(list->empty());
    DataObject element;
    menu->onSerialize(element);
    EXPECT_FALSE(element.exists("LUT"));
    AllocationFamilyAccess::Deallocate(menu);
}

// [SECTION] Menu scripts

TEST_F(MenuTest, TheMenuScriptsTickTheirBoxToMatchTheWindowAfterThePlugInsStart)
{
    RecordingBlock recording;
    recording.Bind();
    for (bool fullScreen : {true, false})
    {
        SCOPED_TRACE(fullScreen);
        game->runInFullScreen = fullScreen;
        GameObject* object = Object("Fullscreen Box");
        auto* box = object->AddComponent<Checkbox>();
        // The box starts opposite to the window's state, so the tick has to change it in both
        // rounds.
        box->active = !fullScreen;
        // Starts at the value the check below rejects. If the plug-in's Start were never called,
        // the variable would keep it and the test would fail rather than pass unnoticed.
        bool boxWhenCalled = fullScreen;
        recording.calls.clear();
        recording.during = [&](SlotCall& call) {
            if (call.slot == dllslot::MenuScripts_Start)
                boxWhenCalled = box->active;
        };
        testing::internal::CaptureStdout();
        object->AddComponent<MenuScripts>();
        const std::string printed = testing::internal::GetCapturedStdout();
        // The hook refers to this round's box and boxWhenCalled, which go out of scope at the end
        // of the loop body, so it must not stay installed.
        recording.during = nullptr;
        EXPECT_EQ(boxWhenCalled, !fullScreen) << "the plug-in's Start runs first";
        EXPECT_EQ(printed, std::string("Setting checkbox active to ") + (fullScreen ? "true" : "false") + "\n");
        EXPECT_EQ(box->active, fullScreen);
    }
}

TEST_F(MenuTest, ToggleFullscreenFollowsAnUntickedBoxAndLeavesIt)
{
    game->runInFullScreen = true;
    window->SetFullScreen(true);
    GameObject* object = Object("Fullscreen Box");
    auto* box = object->AddComponent<Checkbox>();
    auto* scripts = object->AddComponent<MenuScripts>();
    // Unticked after the scripts were added, since their start sets the box to match the window
    // and would tick it again.
    box->active = false;
    Input::mousePosition = Vec2D(50.0f, 60.0f);
    // Called twice because the name suggests flipping. The second call must leave the window off,
    // as the box still says so.
    for (int call = 0; call < 2; ++call)
    {
        SCOPED_TRACE(call);
        testing::internal::CaptureStdout();
        scripts->toggleFullscreen();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Calling toggle fullscreen\n");
        EXPECT_FALSE(window->IsFullScreen());
        EXPECT_FALSE(game->runInFullScreen);
        EXPECT_FALSE(box->active);
        EXPECT_EQ(CanvasSystem::prevMousePos.x, 50.0f);
        EXPECT_EQ(CanvasSystem::prevMousePos.y, 60.0f);
    }
}

TEST_F(MenuTest, MenuScriptsWithoutACheckboxOnlySayTheyWereCalled)
{
    // A plug-in in place, so the hooks' guards print nothing of their own.
    RecordingBlock recording;
    recording.Bind();
    game->runInFullScreen = true;
    testing::internal::CaptureStdout();
    auto* scripts = Object("Lonely")->AddComponent<MenuScripts>();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const int switches = window->FullScreenSwitches();
    Input::mousePosition = Vec2D(5.0f, 6.0f);
    testing::internal::CaptureStdout();
    scripts->toggleFullscreen();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Calling toggle fullscreen\n");
    EXPECT_EQ(window->FullScreenSwitches(), switches);
    EXPECT_TRUE(game->runInFullScreen);
    // The mouse is at 5, 6 but the canvas still holds the 0 from the reset in TearDown, so without
    // a box the method does not reach the step that copies the position.
    EXPECT_EQ(CanvasSystem::prevMousePos.x, 0.0f);
}

// [SECTION] Credits

TEST_F(MenuTest, CreditsCopiesShareTheirTextRenderersAndMovesLeaveTheListsEmpty)
{
    CreditsController* fresh = AllocationFamilyAccess::Allocate<CreditsController>();
    EXPECT_EQ(fresh->timer, 0.0f);
    EXPECT_TRUE(fresh->headers.empty());
    EXPECT_TRUE(fresh->names.empty());
    AllocationFamilyAccess::Deallocate(fresh);

    // These live on the stack and outlast the controllers declared after them. The lists hold
    // plain pointers to them, so copying a controller duplicates the pointers and not the
    // renderers.
    TextRenderer heading, name;
    CreditsController credits;
    credits.timer = 3.5f;
    credits.headers = {&heading};
    credits.names = {&name};
    CreditsController copy(credits);
    EXPECT_EQ(copy.timer, 3.5f);
    EXPECT_EQ(copy.headers, credits.headers);
    EXPECT_EQ(copy.names, credits.names);

    CreditsController moved(std::move(copy));
    EXPECT_EQ(moved.headers.front(), &heading);
    EXPECT_EQ(moved.names.front(), &name);
    // Reads the moved-from object deliberately: empty lists show that the move took them over
    // instead of copying them. The same is checked for move assignment below.
    EXPECT_TRUE(copy.headers.empty());
    EXPECT_TRUE(copy.names.empty());
    CreditsController assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.headers.front(), &heading);
    EXPECT_TRUE(moved.headers.empty());
    EXPECT_TRUE(moved.names.empty());
}
} // namespace
