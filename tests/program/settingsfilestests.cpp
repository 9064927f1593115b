/*
 * Checks that player profile and engine configuration survive a trip through their files, and that
 * missing, damaged or partly unreadable files leave the settings in a known state. Each test
 * writes a file, through the save functions or as raw text, then loads it into a fresh object and
 * compares the fields, the returned SettingsReadResult and the log. All paths are relative, so the
 * tests depend on the fixture's folder, and what one step leaves on disk is the input of the next.
 * A damaged profile is set aside under another name, while a damaged configuration stays where it
 * is.
 */
#include "programfixture.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/playerprofile.h"
#include "systems/graphics/graphicengine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
using namespace programtest;

class SettingsFilesTest : public ::testing::Test
{
protected:
    // gtest runs this after the members are constructed and before each test body, so messages
    // logged while the engine was being built can't satisfy a later LogHas.
    void SetUp() override
    {
        ClearLog();
        engine.rttiSys().Initialize();
    }

    // Declared before engine on purpose: members are built in order and destroyed in reverse, so
    // the folder is there for the engine's whole life.
    WorkingFolder folder;
    VesperEngine engine;
};

TEST_F(SettingsFilesTest, AMissingProfileIsWrittenWithTheDefaultsAndReadsBack)
{
    ASSERT_FALSE(fs::exists(playerProfileFile));
    {
        // Constructing the engine is enough to write the file: the check below runs while game is
        // still alive, so nothing here relies on its destructor.
        GameEngine game(playerProfileFile);
        EXPECT_TRUE(fs::exists(playerProfileFile));
    }
    PlayerProfile read;
    // These four fields start away from the values expected below, 0 against 3.5 or 7 against 0
    // for instance, so the test passes only if the load really assigns them.
    read.crtlerHoriSensitivity = 0.0f;
    read.fullScreen = false;
    read.adaptiveGuiding = false;
    read.adaptiveMul = 7.0f;
    ASSERT_EQ(LoadPlayerProfile(read, playerProfileFile), SettingsReadResult::Read);
    EXPECT_EQ(read.crtlerHoriSensitivity, 3.5f);
    EXPECT_TRUE(read.fullScreen);
    EXPECT_TRUE(read.adaptiveGuiding);
    EXPECT_EQ(read.adaptiveMul, 0.0f);

    PlayerProfile changed;
    changed.mseVertInverted = true;
    changed.voiceVol = 0.125f;
    ASSERT_TRUE(SavePlayerProfile(changed, playerProfileFile));
    EXPECT_FALSE(fs::exists(std::string(playerProfileFile) + ".tmp"));
    // A profile now exists, so this constructor must read it and not put the defaults over it.
    // 0.125 is a power of two and comes back exactly, which allows the plain comparison.
    GameEngine game(playerProfileFile);
    EXPECT_TRUE(game.profile.mseVertInverted);
    EXPECT_EQ(game.profile.voiceVol, 0.125f);
}

TEST_F(SettingsFilesTest, ADamagedProfileIsKeptAsideBeforeTheDefaultsAreWritten)
{
    const std::pair<const char*, const char*> cases[] = {
        {"not a data file", "\x01\x02garbage"},
        {"another class", "<x type_name=\"class Transform\" gamma=\"2.0\"/>"},
        {"empty", ""},
    };
    for (const auto& [label, text] : cases)
    {
        SCOPED_TRACE(label);
        ClearLog();
        // Clears the copy kept by the previous case. With it still there, the next file would be
        // kept under a numbered name and the check for the plain ".damaged" would fail.
        fs::remove_all("data");
        fs::create_directories("data");
        WriteText(playerProfileFile, text);
        {
            GameEngine game(playerProfileFile);
            // The "another class" case carries a gamma of 2.0, so 1.0 here shows that no value is
            // taken from an element of the wrong type.
            EXPECT_EQ(game.profile.gamma, 1.0f);
        }
        const std::string kept = std::string(playerProfileFile) + ".damaged";
        ASSERT_TRUE(fs::exists(kept));
        EXPECT_EQ(ReadText(kept), text);
        EXPECT_TRUE(LogHas(Debug::Error, "kept as"));
        PlayerProfile read;
        // The engine has put a readable profile back at the original path, so the next start
        // doesn't meet the damaged one again.
        EXPECT_EQ(LoadPlayerProfile(read, playerProfileFile), SettingsReadResult::Read);
    }
}

TEST_F(SettingsFilesTest, ASecondDamagedProfileDoesNotReplaceTheFirstOneKept)
{
    WriteText(playerProfileFile, "first");
    WriteText(std::string(playerProfileFile) + ".damaged", "older");
    PlayerProfile profile;
    // The load itself moves the bad file aside, without a GameEngine. As ".damaged" is taken,
    // "first" goes to ".damaged1" and "older" stays untouched.
    EXPECT_EQ(LoadPlayerProfile(profile, playerProfileFile), SettingsReadResult::Damaged);
    EXPECT_EQ(ReadText(std::string(playerProfileFile) + ".damaged"), "older");
    EXPECT_EQ(ReadText(std::string(playerProfileFile) + ".damaged1"), "first");
}

TEST_F(SettingsFilesTest, AnUnreadableNumberInTheProfileIsLoggedAndTheValueKept)
{
    PlayerProfile saved;
    saved.sfxVol = 0.5f;
    ASSERT_TRUE(SavePlayerProfile(saved, playerProfileFile));
    std::string text = ReadText(playerProfileFile);
    const std::string number = "sfxVol=\"0.500000\"";
    // Guards the replacement below: if the number were written in another format, find would
    // return npos and replace would throw.
    ASSERT_NE(text.find(number), std::string::npos);
    text.replace(text.find(number), number.size(), "sfxVol=\"loud\"");
    WriteText(playerProfileFile, text);

    PlayerProfile read;
    // Differs from the 0.5 that was saved, so finding 0.75 afterwards shows the field kept what it
    // held before the load.
    read.sfxVol = 0.75f;
    LoadPlayerProfile(read, playerProfileFile);
    EXPECT_EQ(read.sfxVol, 0.75f);
    EXPECT_TRUE(LogHas(Debug::Error, "loud"));
}

TEST_F(SettingsFilesTest, TheConfigurationSetsWhatItHoldsAndKeepsTheRest)
{
    GameEngine written;
    written.defaultLevel = "data/levels/Only.vpl";
    written.windowSize = Vec2D(1000.0f, 500.0f);
    EngineConfig config(&written);
    ASSERT_TRUE(SaveEngineConfig(config, engineConfigFile));
    EXPECT_FALSE(fs::exists(std::string(engineConfigFile) + ".tmp"));

    // Only "defaultLevel" is kept in the file, and "windowSize" is damaged.
    DataObject root;
    ASSERT_TRUE(root.readFromFile(engineConfigFile));
    DataObject kept;
    // Adds copies, so the tree in root keeps its own children while kept is built up.
    for (DataObject* child : root.getChildren())
        if (child->name == "defaultLevel")
            kept.addChild(new DataObject(*child));
    DataObject& size = kept.createChild();
    size.name = "windowSize";
    size.set("windowSize", "wide, tall");
    std::string text;
    kept.writeToXmlString(text);
    WriteText(engineConfigFile, text);

    GameEngine game;
    game.windowSize = Vec2D(640.0f, 480.0f);
    game.runInFullScreen = true;
    EngineConfig reader(&game);
    // One unreadable value doesn't make the file damaged: the rest is applied, windowSize stays at
    // 640 x 480 and the bad text is logged.
    EXPECT_EQ(LoadEngineConfig(reader, engineConfigFile), SettingsReadResult::Read);
    EXPECT_EQ(game.defaultLevel, "data/levels/Only.vpl");
    EXPECT_EQ(game.windowSize.x, 640.0f);
    EXPECT_EQ(game.windowSize.y, 480.0f);
    EXPECT_TRUE(game.runInFullScreen);
    EXPECT_EQ(game.resolution.x, 16.0f);
    EXPECT_TRUE(LogHas(Debug::Error, "wide"));

    fs::remove(engineConfigFile);
    EXPECT_EQ(LoadEngineConfig(reader, engineConfigFile), SettingsReadResult::Missing);
}
TEST_F(SettingsFilesTest, AConfigurationThatDoesNotParseIsReportedAndNothingIsRead)
{
    GameEngine written;
    written.defaultLevel = "data/levels/Damaged.vpl";
    EngineConfig config(&written);
    ASSERT_TRUE(SaveEngineConfig(config, engineConfigFile));
    // The stray end of a tag follows an otherwise complete document. The temporary stream is
    // closed at the end of the statement, so the text is on disk before the load.
    std::ofstream(engineConfigFile, std::ios::app) << "/>";

    GameEngine game;
    game.defaultLevel = "data/levels/Kept.vpl";
    EngineConfig reader(&game);
    EXPECT_EQ(LoadEngineConfig(reader, engineConfigFile), SettingsReadResult::Damaged);
    // The level name stands intact ahead of the stray text, yet it isn't applied: the whole file
    // has to parse before any setting changes.
    EXPECT_EQ(game.defaultLevel, "data/levels/Kept.vpl");
    EXPECT_TRUE(LogHas(Debug::Error, engineConfigFile));
    EXPECT_TRUE(fs::exists(engineConfigFile));

    // The loader is now called directly, below LoadEngineConfig. Without clearing, the message
    // from the first attempt would satisfy the last check.
    ClearLog();
    EXPECT_FALSE(Serializer::loadObjectsFromFile(reader.settings, engineConfigFile));
    EXPECT_EQ(game.defaultLevel, "data/levels/Kept.vpl");
    EXPECT_TRUE(LogHas(Debug::Error, engineConfigFile));
}

// The shipped configuration cut or with a line taken out: each refusal says on which line, in
// which element and why, and no setting changes.
TEST_F(SettingsFilesTest, EachRefusedConfigurationNamesTheLineTheElementAndWhy)
{
    std::ifstream in(fs::path(VESPER_SOURCE_DIR) / engineConfigFile, std::ios::binary);
    // Braces keep this a variable; in parentheses the same line could be parsed as a function
    // declaration. The binary stream leaves line ends as they are, which the search for "\n" below
    // needs.
    const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The case that takes this line out needs it to be there, since erasing at npos would throw.
    ASSERT_NE(shipped.find("\t<defaultLevel/>\n"), std::string::npos);
    auto without = [&](const std::string& line) {
        std::string text = shipped;
        text.erase(text.find(line), line.size());
        return text;
    };
    auto cutAfter = [&](const std::string& part) { return shipped.substr(0, shipped.find(part) + part.size()); };
    // The keyword form of the same tree, cut inside its first setting.
    DataObject tree;
    ASSERT_TRUE(tree.readFromString(shipped, engineConfigFile));
    ASSERT_TRUE(tree.saveToFile("keyword.vps", true, false));
    std::ifstream keywordIn("keyword.vps", std::ios::binary);
    const std::string keyword{std::istreambuf_iterator<char>(keywordIn), std::istreambuf_iterator<char>()};

    const struct
    {
        const char* name;
        std::string text;
        std::string why;
    } cases[] = {
        {"cut inside a value", cutAfter("value=\"data/levels/main"),
         "Error: File ended prematurely at line 5, in element \"defaultLevel\""},
        {"cut inside a tag name", cutAfter("<m_gam"), "Error: File ended prematurely at line 8, in element \"m_gam\""},
        // The element stays open to the end of the file, which is where the reader stops.
        {"a closing line taken out", without("\t<defaultLevel/>\n"),
         "Error: File ended prematurely at line 41, in element \"defaultLevel\""},
        {"a line's end taken out", without("\"16.000000, 9.000000\"/>"),
         "Error: Param value has no opening quote at line 2, in element \"resolution\""},
        // The keyword form has no lines: the element is where it stopped.
        {"the keyword form cut", keyword.substr(0, 60),
         "Corrupt Data! File ended prematurely! in element \"resolution\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteText(engineConfigFile, c.text);
        // Cleared for each case, so the message matched below comes from this text and not from an
        // earlier one.
        ClearLog();
        GameEngine game;
        game.defaultLevel = "data/levels/Kept.vpl";
        EngineConfig reader(&game);
        EXPECT_EQ(LoadEngineConfig(reader, engineConfigFile), SettingsReadResult::Damaged);
        EXPECT_EQ(game.defaultLevel, "data/levels/Kept.vpl");
        EXPECT_TRUE(LogHas(Debug::Error,
                           "\"data/EngineConfig.vps\" could not be parsed: " + c.why + "; no setting is read from it"));
    }
}
} // namespace

namespace
{
using namespace programtest;

// Adds nothing to the fixture; it only groups the graphics test under a suite name of its own.
class GraphicsSettingsTest : public SettingsFilesTest
{
};

TEST_F(GraphicsSettingsTest, TheConfigurationCarriesTheGraphicsSettingsIntoTheRenderer)
{
    GameEngine game;
    GraphicEngine written;
    written.m_gamma = 1.8f;
    written.ShadowQuality = Mid;
    written.fogColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
    written.HasShadows = false;
    EngineConfig config(&game, &written);
    // With a renderer given, four settings come before the graphics ones: m_gamma at index 4 to
    // HasShadows at index 28 makes 25, and 4 + 25 = 29. The size is asserted first so that index
    // 28 is in bounds, and adding or reordering settings means updating these numbers.
    ASSERT_EQ(config.settings.size(), 29u);
    EXPECT_EQ(config.settings[4].name, "m_gamma");
    EXPECT_EQ(config.settings[28].name, "HasShadows");
    ASSERT_TRUE(SaveEngineConfig(config, engineConfigFile));

    // A second object takes the values, so whatever it holds came through the file and not from
    // written.
    GraphicEngine read;
    EngineConfig reader(&game, &read);
    LoadEngineConfig(reader, engineConfigFile);
    // 1.8 has no exact binary form and passes through text, so it is compared within float
    // tolerance.
    EXPECT_FLOAT_EQ(read.m_gamma, 1.8f);
    EXPECT_EQ(read.ShadowQuality, Mid);
    EXPECT_EQ(read.fogColor, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FALSE(read.HasShadows);

    // The second half of the way: values go from the object that was loaded to the one that draws,
    // by CopyGraphicsSettings and without the file.
    GraphicEngine renderer;
    CopyGraphicsSettings(read, renderer);
    EXPECT_FLOAT_EQ(renderer.m_gamma, 1.8f);
    EXPECT_EQ(renderer.ShadowQuality, Mid);
    EXPECT_EQ(renderer.fogColor, Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FALSE(renderer.HasShadows);
    // Outside the 25: the renderer keeps its own.
    EXPECT_TRUE(renderer.m_lightList.empty());
}
} // namespace
