/*
 * Drives the engine's plug-in loader with real shared objects and checks what it binds, reloads,
 * refuses and releases. A test copies a plug-in build into its own temporary folder under the name
 * the loader looks for, may add the reload marker, and then calls the load. The outcome is read
 * from the bound block, from functions the module exports, from the files left in the folder and
 * from the log. The loader's file names are relative and the log is static, so the fixture changes
 * the working folder of the whole process and empties the log for each test. One test compares
 * layout records directly, without loading anything.
 */
#include "systems/core/debug/debug.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/functiondata.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/dlllayout.h"
#include "systems/engines/dllslots.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/thirdpersoncontroller.h"

#include "support/testplugin/testpluginslots.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <dlfcn.h>

namespace fs = std::filesystem;

// Declared at global scope, because a type inside the unnamed namespace belongs to this source
// alone and VesperEngine could not name it.
struct VesperEngineTestAccess
{
    static void LoadDLL(VesperEngine& engine, bool force) { engine.loadDLL(force); }
    static void UnloadDLL(VesperEngine& engine) { engine.unloadDLL(); }
    static void ShutDownDLL(VesperEngine& engine) { engine.shutDownDLL(); }
    // Null while no module is loaded, which is how the tests tell a refused plug-in from one that
    // is loaded but not bound.
    static void* Module(const VesperEngine& engine) { return engine.gameModule; }
};

namespace
{
using Access = VesperEngineTestAccess;

// Type and text must match in the same entry. The text is searched as a part, so one error that
// lists several differences can be asked for each of them.
bool LogHas(Debug::Type type, const std::string& part)
{
    for (const auto& [id, entry] : Debug::logIDList)
        if (entry.type == type && entry.text.find(part) != std::string::npos)
            return true;
    return false;
}

// True for "<prefix><number>\n<reason>\n" with a reason that is not empty.
bool PrintedCodeAndReason(const std::string& printed, const std::string& prefix)
{
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    if (printed.rfind(prefix, 0) != 0)
        return false;
    // With the prefix "Can't load lib: " of 16 characters and "-12\nbad\n" after it, the sign is
    // at 16, the digits at 17 and 18 and the line break at 19. The reason starts at 20 and its
    // line break at 23 is the last of 24 characters, so the text is accepted.
    std::size_t at = prefix.size();
    if (at < printed.size() && printed[at] == '-')
        ++at;
    const std::size_t digits = at;
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // have.
    while (at < printed.size() && std::isdigit(static_cast<unsigned char>(printed[at])))
        ++at;
    // Refuses a missing number, a sign without digits and anything between the number and the line
    // break.
    if (at == digits || at >= printed.size() || printed[at] != '\n')
        return false;
    const std::size_t reasonEnd = printed.find('\n', at + 1);
    // The second condition refuses an empty reason, the third any output after the reason's line,
    // such as a second failure report.
    return reasonEnd != std::string::npos && reasonEnd > at + 1 && reasonEnd + 1 == printed.size();
}

// Each test runs in a folder of its own as the working folder, with an engine object of its own.
class PluginLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, so it needs a buffer that can
        // be changed.
        std::string pattern = (fs::temp_directory_path() / "vesper-loader-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        previous = fs::current_path();
        fs::current_path(folder);
        // Built after the change of folder, so relative names already lead into the test's own
        // folder, and before the log is cleared, so whatever its construction logs is dropped.
        engine.emplace();
        Debug::logList.clear();
        Debug::logIDList.clear();
    }

    void TearDown() override
    {
        // The engine goes first, while its files still exist and its relative names still reach
        // them. The folder must also stop being the working folder before it is removed.
        engine.reset();
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    // Only puts the file in place, replacing an earlier build; nothing is loaded until Load is
    // called.
    static void Install(const char* plugin)
    {
        fs::copy_file(fs::path(VESPER_TEST_PLUGIN_DIR) / (std::string(plugin) + ".so"), VesperEngine::pluginFile,
                      fs::copy_options::overwrite_existing);
    }

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next load looks for it.
    static void Touch(const char* name) { std::ofstream(name) << "reload"; }

    // What the bound plug-in's answer slot adds to an integer: the build's answer.
    int Answer()
    {
        DLLPtrs* block = engine->getDLLPtrs();
        if (!block)
        {
            ADD_FAILURE() << "no plug-in is bound";
            return 0;
        }
        // The slot adds to this value, so starting from 0 leaves the bare answer: 1 or 2 for the
        // two ordinary builds.
        int value = 0;
        block->dll_test(&value);
        return value;
    }

    // A function the loaded module exports beside its block.
    template<typename Function>
    Function* Exported(const char* name)
    {
        void* module = Access::Module(*engine);
        // A null handle must not reach dlsym: on Linux it stands for the default search scope, and
        // a symbol from somewhere else in the process could be found.
        void* found = module ? dlsym(module, name) : nullptr;
        if (!found)
            ADD_FAILURE() << name << " is not exported by a loaded plug-in";
        // The function lives in the module, so the pointer is dead after an unload or reload and
        // has to be looked up again.
        return reinterpret_cast<Function*>(found);
    }

    int InitializeCalls()
    {
        auto* calls = Exported<int()>(testplugin::initializeCallsName);
        // The count of -1 matches no expectation, so a missing export fails the caller's check as
        // well.
        return calls ? calls() : -1;
    }

    // A forced load needs no marker. An unforced one acts only if the marker is there, and both
    // need the plug-in file.
    void Load(bool force) { Access::LoadDLL(*engine, force); }

    fs::path folder;
    fs::path previous;
    // Optional, so that SetUp and TearDown decide when the engine begins and ends relative to the
    // change of folder.
    std::optional<VesperEngine> engine;
};

TEST_F(PluginLoaderTest, ForcedLoadBindsTheCopyAndHandsOverTheRegistry)
{
    // The registry owns its table as malloc'd storage and frees it.
    engine->rttiSys().linkTable = static_cast<EngineLinkTable*>(std::malloc(16));
    Install("testplugin_answer1");

    Load(true);

    DLLPtrs* block = engine->getDLLPtrs();
    ASSERT_NE(block, nullptr);
    // The static accessor and the engine object must give the same block.
    EXPECT_EQ(VesperEngine::GetDLLPtrs(), block);
    EXPECT_TRUE(fs::exists(VesperEngine::pluginCopyFile));
    EXPECT_EQ(Answer(), 1);
    EXPECT_EQ(InitializeCalls(), 1);
    auto* linkTable = Exported<EngineLinkTable*()>(testplugin::linkTableName);
    ASSERT_NE(linkTable, nullptr);
    // The plug-in reports the table it was handed, which must be the registry's own pointer and
    // not a copy.
    EXPECT_EQ(linkTable(), engine->rttiSys().linkTable);

    // Every slot is filled, and the map leads into the plug-in's own table, whose slots hold what
    // the block's hold.
    ASSERT_EQ(block->names.size(), dllSlotCount);
    for (const DLLSlotRecord& record : dllSlotRecords)
    {
        SCOPED_TRACE(record.name);
        EXPECT_NE(DLLSlotWord(*block, record.number), nullptr);
        const auto own = block->names.find(std::string(record.name));
        // Fatal, since the iterator is followed in the next checks.
        ASSERT_NE(own, block->names.end());
        EXPECT_NE(own->second, DLLSlotAddress(*block, record.number));
        EXPECT_EQ(LoadDLLSlot(own->second), DLLSlotWord(*block, record.number));
    }

    // Logged through the program's own Debug::Log: the plug-in resolved the engine interface.
    EXPECT_TRUE(LogHas(Debug::Message, testplugin::boundMessage));
}

TEST_F(PluginLoaderTest, ThePluginWritesTheRenderersFogAndExposureWhereTheProgramReadsThem)
{
    Install("testplugin_answer1");
    Load(true);
    ASSERT_NE(engine->getDLLPtrs(), nullptr);
    // A stand-alone settings object: the layout is the class's, not the instance's.
    GraphicEngine settings;
    // Never handed to the plug-in, so it supplies the expected values of the fields that must stay
    // as they were.
    const GraphicEngine defaults;
    auto* write = Exported<void(GraphicEngine*)>(testplugin::rendererSettingsName);
    ASSERT_NE(write, nullptr);
    write(&settings);

    // The plug-in and the test use the same named constants, so exact comparison of the floats is
    // right.
    EXPECT_EQ(settings.m_exposure, testplugin::writtenExposure);
    EXPECT_EQ(settings.fogDensity, testplugin::writtenFogDensity);
    EXPECT_EQ(settings.minFogClampValue, testplugin::writtenMinFogClamp);
    EXPECT_EQ(settings.GroundFogAltitude, testplugin::writtenGroundFogAltitude);
    EXPECT_EQ(settings.GroundFogScale, testplugin::writtenGroundFogScale);
    const float fog[3] = {settings.fogColor.r, settings.fogColor.g, settings.fogColor.b};
    const float ground[3] = {settings.GroundFogColor.r, settings.GroundFogColor.g, settings.GroundFogColor.b};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(fog[i], testplugin::writtenFogColor[i]);
        EXPECT_EQ(ground[i], testplugin::writtenGroundFogColor[i]);
    }
    // Nothing beside them moved.
    EXPECT_EQ(settings.m_gamma, defaults.m_gamma);
    // Only three colour channels are written; the alpha beside them has to keep its default.
    EXPECT_EQ(settings.fogColor.a, defaults.fogColor.a);
    EXPECT_EQ(settings.particleClippingBlendThreshold, defaults.particleClippingBlendThreshold);
    EXPECT_EQ(settings.currentColourGradingLUT, defaults.currentColourGradingLUT);
}

TEST_F(PluginLoaderTest, MarkerReloadsWithinOneCallIntoAFreshModule)
{
    Install("testplugin_answer1");
    Load(true);
    ASSERT_EQ(Answer(), 1);

    // Twice in a row: each reload ends with a new block filled by a new module instance.
    for (const auto& [plugin, answer] : {std::pair{"testplugin_answer2", 2}, std::pair{"testplugin_answer1", 1}})
    {
        // The second round goes back to the first build, so a module kept from an earlier load
        // would give the wrong answer in either round.
        Install(plugin);
        Touch(VesperEngine::reloadMarkerFile);
        Load(false);
        // The load uses up the marker; if it stayed, the next unforced load would reload again.
        EXPECT_FALSE(fs::exists(VesperEngine::reloadMarkerFile));
        EXPECT_EQ(Answer(), answer);
        // A module that outlived its unload would count its second initialize.
        EXPECT_EQ(InitializeCalls(), 1);
    }
}

TEST_F(PluginLoaderTest, WithoutMarkerAnUnforcedLoadChangesNothing)
{
    Install("testplugin_answer1");
    Load(true);
    DLLPtrs* block = engine->getDLLPtrs();
    // A newer file alone is no reason to reload. The same block and the answer 1 show that the old
    // module is still the one in use.
    Install("testplugin_answer2");

    Load(false);

    EXPECT_EQ(engine->getDLLPtrs(), block);
    EXPECT_EQ(Answer(), 1);
}

TEST_F(PluginLoaderTest, MarkerStaysAndOldPluginStaysWhileGameDllIsAbsent)
{
    Touch(VesperEngine::reloadMarkerFile);
    Load(false);
    EXPECT_TRUE(fs::exists(VesperEngine::reloadMarkerFile));
    EXPECT_EQ(engine->getDLLPtrs(), nullptr);
    // Forcing the load doesn't help without a plug-in file, and it must not use up the marker
    // either.
    Load(true);
    EXPECT_TRUE(fs::exists(VesperEngine::reloadMarkerFile));
    EXPECT_EQ(engine->getDLLPtrs(), nullptr);

    // Removed so that the next load is an ordinary first one. The second half then repeats the
    // missing file with a plug-in already bound, which must survive.
    fs::remove(VesperEngine::reloadMarkerFile);
    Install("testplugin_answer1");
    Load(true);
    DLLPtrs* block = engine->getDLLPtrs();
    fs::remove(VesperEngine::pluginFile);
    Touch(VesperEngine::reloadMarkerFile);

    Load(false);

    EXPECT_TRUE(fs::exists(VesperEngine::reloadMarkerFile));
    EXPECT_EQ(engine->getDLLPtrs(), block);
    EXPECT_EQ(Answer(), 1);
}

TEST_F(PluginLoaderTest, ForcedLoadDeletesAPresentMarker)
{
    Install("testplugin_answer1");
    Touch(VesperEngine::reloadMarkerFile);

    Load(true);

    // A forced load already brings in the current file, so a marker left behind would only cause a
    // needless second load.
    EXPECT_FALSE(fs::exists(VesperEngine::reloadMarkerFile));
    EXPECT_EQ(Answer(), 1);
}

TEST_F(PluginLoaderTest, UndeletableMarkerPostponesTheReloadInsteadOfSpinning)
{
    Install("testplugin_answer1");
    Load(true);
    Install("testplugin_answer2");
    // unlink refuses a directory, so this marker survives every try.
    fs::create_directories(fs::path(VesperEngine::reloadMarkerFile) / "held");

    // The marker can't be deleted, so the load has to give up with the old build still bound. The
    // folder inside it keeps the directory from being empty, so removing it as an empty directory
    // fails too.
    Load(false);

    EXPECT_TRUE(fs::exists(VesperEngine::reloadMarkerFile));
    EXPECT_EQ(Answer(), 1);
    EXPECT_TRUE(LogHas(Debug::Error, "Can't delete \"reload.arc\""));

    fs::remove_all(VesperEngine::reloadMarkerFile);
    // With an ordinary marker in place the postponed reload goes through, and the answer changes
    // from 1 to 2.
    Touch(VesperEngine::reloadMarkerFile);
    Load(false);
    EXPECT_EQ(Answer(), 2);
}

TEST_F(PluginLoaderTest, UnloadableCopyFallsBackToGameDllInPlace)
{
    Install("testplugin_answer1");
    // A directory in the copy's place: it can be neither deleted nor written, nor loaded.
    fs::create_directories(fs::path(VesperEngine::pluginCopyFile) / "held");

    // The copy can't be used, so the answer must come from the plug-in file itself.
    Load(true);

    EXPECT_EQ(Answer(), 1);
}

TEST_F(PluginLoaderTest, LoadFailuresPrintTheCodeAndTheReason)
{
    struct Case
    {
        const char* what;
        const char* expectedFirstLine;
        const char* reasonPart;
        // A corrupt file never becomes a module, while a plug-in without the initialize function
        // is loaded first and found lacking afterwards, so its module is still there.
        bool moduleStaysLoaded;
    };
    const Case cases[] = {
        {"corrupt", "Can't load lib: ", "Game.dll", false},
        {"testplugin_noinitialize", "Cant load func: ", "initialize", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // There is no build for this case; a text file under the plug-in's name makes the load
        // itself fail.
        if (std::string(c.what) == "corrupt")
            std::ofstream(VesperEngine::pluginFile) << "not a shared object";
        else
            Install(c.what);

        // These failures are printed and not looked up in the log, so standard output is captured,
        // and only around the load.
        testing::internal::CaptureStdout();
        Load(true);
        const std::string printed = testing::internal::GetCapturedStdout();

        EXPECT_TRUE(PrintedCodeAndReason(printed, c.expectedFirstLine)) << printed;
        EXPECT_NE(printed.find(c.reasonPart), std::string::npos) << printed;
        EXPECT_EQ(engine->getDLLPtrs(), nullptr);
        EXPECT_EQ(Access::Module(*engine) != nullptr, c.moduleStaysLoaded);
        // The second case leaves a module loaded, which has to go before the engine ends or
        // another case runs. After the corrupt file there is nothing to unload, and the call must
        // cope with that.
        Access::UnloadDLL(*engine);
    }
}

TEST_F(PluginLoaderTest, ShutDownFreesEverythingAndDeletesTheCopy)
{
    Install("testplugin_answer1");
    Load(true);
    ASSERT_TRUE(fs::exists(VesperEngine::pluginCopyFile));

    Access::ShutDownDLL(*engine);

    // Only the loader's own copy is deleted; the installed plug-in file stays.
    EXPECT_FALSE(fs::exists(VesperEngine::pluginCopyFile));
    EXPECT_TRUE(fs::exists(VesperEngine::pluginFile));
    EXPECT_EQ(engine->getDLLPtrs(), nullptr);
    EXPECT_EQ(Access::Module(*engine), nullptr);
    // Twice is harmless: shut-down may follow a failed reload.
    Access::ShutDownDLL(*engine);
}

TEST_F(PluginLoaderTest, SkewedLayoutIsRefusedBeforeAnyBlockIsHandedOver)
{
    Install("testplugin_skewed");

    // A refusal is not a failed load: nothing may be printed as "Can't load", and the differences
    // go to the log instead.
    testing::internal::CaptureStdout();
    Load(true);
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(engine->getDLLPtrs(), nullptr);
    // The module is unloaded again, unlike the one that merely lacks its initialize function.
    EXPECT_EQ(Access::Module(*engine), nullptr);
    EXPECT_EQ(printed.find("Can't load"), std::string::npos);
    EXPECT_TRUE(LogHas(Debug::Error, "block size"));
    EXPECT_TRUE(LogHas(Debug::Error, "slot count"));
    // The plug-in logs this message once it is bound, so its absence shows that it never got that
    // far.
    EXPECT_FALSE(LogHas(Debug::Message, testplugin::boundMessage));
}

TEST_F(PluginLoaderTest, APluginReadingOtherLinkTablePositionsIsRefused)
{
    Install("testplugin_otherlinks");

    Load(true);

    EXPECT_EQ(engine->getDLLPtrs(), nullptr);
    EXPECT_EQ(Access::Module(*engine), nullptr);
    EXPECT_TRUE(LogHas(Debug::Error, "link positions check"));
    // Only the link positions differ in this build, so the sizes must not be reported.
    EXPECT_FALSE(LogHas(Debug::Error, "block size"));
    EXPECT_FALSE(LogHas(Debug::Message, testplugin::boundMessage));
}

TEST(DLLLayoutTest, MismatchNamesEveryDifferingField)
{
    const DLLLayout same = dllLayoutOfThisBuild;
    EXPECT_EQ(DescribeDLLLayoutMismatch(same, same), "");
    EXPECT_EQ(vesperEngineDLLLayout.blockSize, sizeof(DLLPtrs));

    struct Case
    {
        // A pointer to a member lets one loop change and read each field in turn.
        std::uint32_t DLLLayout::*field;
        const char* expected;
    };
    const Case cases[] = {
        {&DLLLayout::version, "layout version"},   {&DLLLayout::blockSize, "block size"},
        {&DLLLayout::nameMapSize, "name map size"}, {&DLLLayout::slotCount, "slot count"},
        {&DLLLayout::slotSize, "slot size"},        {&DLLLayout::linkTableOffset, "link table offset"},
        {&DLLLayout::linkTableSize, "link table size"},
        {&DLLLayout::linkPositionsCheck, "link positions check"},
        {&DLLLayout::exposureOffset, "exposure offset"},
        {&DLLLayout::fogColorOffset, "fog colour offset"},
        {&DLLLayout::fogDensityOffset, "fog density offset"},
        {&DLLLayout::minFogClampOffset, "fog clamp offset"},
        {&DLLLayout::groundFogAltitudeOffset, "ground fog altitude offset"},
        {&DLLLayout::groundFogScaleOffset, "ground fog scale offset"},
        {&DLLLayout::groundFogColorOffset, "ground fog colour offset"},
    };
    for (const Case& c : cases)
    {
        DLLLayout other = same;
        // Changing one field must give exactly one phrase. A slot size of 8 would become 16 and
        // read "slot size 8 (program) vs 16 (plug-in)"; the first argument is the program's
        // layout, the second the plug-in's.
        other.*c.field += 8;
        const std::string text = DescribeDLLLayoutMismatch(same, other);
        EXPECT_EQ(text, std::string(c.expected) + " " + std::to_string(same.*c.field) + " (program) vs " +
                            std::to_string(other.*c.field) + " (plug-in)");
    }

    DLLLayout two = same;
    two.blockSize += 8;
    two.slotCount += 1;
    const std::string both = DescribeDLLLayoutMismatch(same, two);
    // Two differences are joined by a comma, with the block size before the slot count.
    EXPECT_EQ(both.rfind("block size ", 0), 0u) << both;
    EXPECT_NE(both.find(", slot count "), std::string::npos) << both;
}
// The plug-in drives the character through the program's exported methods: the controller's
// update in the plug-in calls them, and each comes back into the plug-in through its own slot.
TEST_F(PluginLoaderTest, ThePluginsControllerUpdateReachesTheAnimationAndCameraSlotsThroughTheExports)
{
    // The update is looked up through reflection below, so the registry has to be filled first.
    engine->rttiSys().Initialize();
    Install("testplugin_playercalls");
    Load(true);
    ASSERT_NE(engine->getDLLPtrs(), nullptr);
    auto* calls = Exported<const testplugin::PlayerCalls*()>(testplugin::playerCallsName);
    ASSERT_NE(calls, nullptr);

    ThirdPersonController controller;
    AvennaAnimController animation;
    PlayerCamera camera;
    // The plug-in records the component of each call, and these addresses are what it is compared
    // with.
    controller.animController = &animation;
    controller.playerCamera = &camera;
    const auto* cls = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(ThirdPersonController)));
    ASSERT_NE(cls, nullptr);
    const ClassMemberFunctionData* update = cls->FindFunction("Update");
    ASSERT_NE(update, nullptr);
    // Runs Update by its reflected entry, so the call takes the path from the program into the
    // plug-in, back out through the exports and in again through the slots.
    InvokeFunction(&controller, *update, {});

    // Refers to a record inside the plug-in, so it can be read only while the module is loaded.
    const testplugin::PlayerCalls& seen = *calls();
    EXPECT_EQ(seen.trackCalls, 1);
    EXPECT_EQ(seen.trackComponent, &animation);
    EXPECT_EQ(seen.track, testplugin::calledTrack);
    EXPECT_EQ(seen.trackFlag, testplugin::calledTrackFlag);
    EXPECT_EQ(seen.trackSpeed, testplugin::calledTrackSpeed);
    EXPECT_EQ(seen.trackTransition, testplugin::calledTrackTransition);
    EXPECT_EQ(seen.modeCalls, 1);
    EXPECT_EQ(seen.modeComponent, &camera);
    EXPECT_EQ(seen.mode, testplugin::calledCameraMode);
    // A guarded stub swallows a failure and only logs it, so the log must be checked for one that
    // the counts above would not show.
    EXPECT_FALSE(LogHas(Debug::Error, "Unhandled Exception"));
}

} // namespace
