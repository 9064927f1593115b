// The dialogue zone's scene file reader and its saved dissolve texture: one small scene per form
// the reader meets, the failures it reports, and what a second or failed read leaves.

#include "support/scratchfolder.h"
#include "support/soundfiles.h"
#include "systems/audio/audioclip.h"
#include "systems/core/debug/debug.h"
#include "systems/core/reflection/linkpositions.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/dialoguezone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Forwards to the zone's scene reader for the tests below. It stands outside the unnamed namespace
// because a type inside that would be a different one from any DialogueZoneTestAccess declared
// elsewhere.
struct DialogueZoneTestAccess
{
    static void LoadSceneFile(DialogueZone& zone) { zone.loadSceneFile(); }
};

namespace
{
namespace fs = std::filesystem;

// A texture that only names its file: what the saved form writes.
class PathOnlyTexture : public Texture
{
public:
    explicit PathOnlyTexture(const std::string& path) { SetFullFilePath(path); }
};

// Searches all entries since the last clear, so an older message can match too. Clear the list
// before a read whose own message matters.
bool Logged(const std::string& part)
{
    for (const Debug* entry : Debug::logList)
        if (entry->text.find(part) != std::string::npos)
            return true;
    return false;
}

// What one line of a scene is expected to give.
struct ExpectedLine
{
    // The scene table fills these fields by position, so their order must match its rows.
    std::string text;
    float fadeIn;
    float fadeOut;
    // The time at full strength, without the fades. A line ends at start + fadeIn + hold +
    // fadeOut.
    float hold;
    // After a successful read this is the time from the start of the scene. After a failed one it
    // is still the raw delay from the file.
    float start;
    float scaleX;
    float scaleY;
    bool voiced = false;
};

struct SceneCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* scene;
    // Compared after a failed read too, including the line that failed, whose unread fields stay
    // 0.
    std::vector<ExpectedLine> lines;
    // The end of the last line; left as it was (-1 here) when the read fails.
    float duration;
    // Empty when the read succeeds.
    std::string failure;
};

class DialogueSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is static and would otherwise carry entries over from earlier tests.
        Debug::logList.clear();
        Debug::logIDList.clear();
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
        ASSERT_TRUE(TestSounds::WriteTone("data/sounds/voice.wav", 0.1));
        // A value no successful read gives: an empty scene sets 0, so -1 afterwards shows that the
        // duration was not touched.
        zone.sceneDuration = -1.0f;
    }

    void TearDown() override
    {
        // Unloads the clips a read brought in while the engine still exists, so the next test
        // loads its own.
        AssetEngine::UnloadAll();
        engine.reset();
    }

    // Writes the scene to scene.txt and reads it into the zone; the failure's text, empty when none.
    std::string Read(const std::string& scene)
    {
        ScratchFolder::Write("scenes/scene.txt", scene);
        zone.sceneFile = "scenes/scene.txt";
        // A malformed scene makes the reader throw. Catching it here lets a test compare the
        // message and then still inspect what the zone holds.
        try
        {
            DialogueZoneTestAccess::LoadSceneFile(zone);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "";
    }

    static void ExpectLines(const DialogueZone& zone, const std::vector<ExpectedLine>& lines)
    {
        // Ends only this helper when the counts differ, which keeps the indexing below in range;
        // the calling test goes on.
        ASSERT_EQ(zone.dialogueItems.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            SCOPED_TRACE(i);
            const DialogueItem& item = zone.dialogueItems[i];
            const ExpectedLine& line = lines[i];
            EXPECT_EQ(item.text, line.text);
            EXPECT_FLOAT_EQ(item.fadeTimes.x, line.fadeIn);
            EXPECT_FLOAT_EQ(item.fadeTimes.y, line.fadeOut);
            EXPECT_FLOAT_EQ(item.duration, line.hold);
            EXPECT_FLOAT_EQ(item.timestamp, line.start);
            EXPECT_FLOAT_EQ(item.scaleMult.x, line.scaleX);
            EXPECT_FLOAT_EQ(item.scaleMult.y, line.scaleY);
            // Checks only whether a clip is attached, not which one.
            EXPECT_EQ(item.audioClip != nullptr, line.voiced);
        }
    }

    // Declared first, so it is built before the zone and destroyed after it.
    ScratchFolder folder;
    std::unique_ptr<VesperEngine> engine;
    DialogueZone zone;
};

class SceneFormTest : public DialogueSceneTest, public ::testing::WithParamInterface<SceneCase>
{
};

TEST_P(SceneFormTest, ReadsTheLinesAndTheirTimes)
{
    const SceneCase& c = GetParam();
    // The read must come first, since the next two checks look at what it left in the zone. An
    // empty failure text means that nothing was thrown.
    EXPECT_EQ(Read(c.scene), c.failure);
    ExpectLines(zone, c.lines);
    EXPECT_FLOAT_EQ(zone.sceneDuration, c.duration);
}

// The form of a line: quoted text, quoted audio name, fade in, fade out, hold, delay, then the
// scale as x,y. This one starts at 0 and ends at 3. It has no line feed, so a scene that continues
// after it must add one.
const char* const line = "\"Hello\" \"\" 1 1 1 0 1,1";

// Two rows worked through. With delays 1 and -0.5, A starts at 1 and ends at 1 + 0.5 + 2 + 0.5 =
// 4, so B starts at 3.5 and the scene ends at 6.5. With negative times, A keeps only its hold of 3
// and starts at 0, B starts at 3 - 2 = 1 and its two fades end at 3. A missing second scale gives
// 0, not a copy of the first. After a failure the reader stops, so line C of that scene never
// appears.
INSTANTIATE_TEST_SUITE_P(
    Forms, SceneFormTest,
    ::testing::Values(
        SceneCase{"Empty", "", {}, 0.0f, ""},
        SceneCase{"CommentsOnly", "# the cast\n#\"Hi\" \"\" 1 1 1 0 1,1\n", {}, 0.0f, ""},
        SceneCase{"BlankLinesAreDropped",
                  "\n\n\"A\" \"\" 1 1 1 0 1,1\n\n\n\"B\" \"\" 1 1 1 0 1,1\n\n",
                  {{"A", 1, 1, 1, 0, 1, 1}, {"B", 1, 1, 1, 3, 1, 1}},
                  6.0f,
                  ""},
        SceneCase{"NoFinalLineFeed", "\"A\" \"\" 0.5 0.5 2 1 1.2,1.2", {{"A", 0.5f, 0.5f, 2, 1, 1.2f, 1.2f}}, 4.0f, ""},
        // Only the first character makes a comment.
        SceneCase{"SpacesThenHashIsALine", "  #\"Hi\" \"\" 1 1 1 0 1,1", {{"Hi", 1, 1, 1, 0, 1, 1}}, 3.0f, ""},
        // The carriage return stays in the last token, where the leading-number rule ignores it;
        // a line of carriage returns alone is blank.
        SceneCase{"CarriageReturnLineEnds",
                  "\"A\" \"\" 1 1 1 0 1,1\r\n\r\n\"B\" \"\" 1 1 1 0 2,3\r\n\r\r\n",
                  {{"A", 1, 1, 1, 0, 1, 1}, {"B", 1, 1, 1, 3, 2, 3}},
                  6.0f,
                  ""},
        SceneCase{"ScaleWithoutComma", "\"A\" \"\" 1 1 1 0 2", {{"A", 1, 1, 1, 0, 2, 0}}, 3.0f, ""},
        SceneCase{"FourNumbersFail", "\"A\" \"\" 1 2 3 4", {{"A", 1, 2, 3, 4, 0, 0}}, -1.0f, "invalid stof argument"},
        // A later line's delay counts from the end of the line before.
        SceneCase{"DelaysFromTheEndOfTheLineBefore",
                  "\"A\" \"\" 0.5 0.5 2 1 1,1\n\"B\" \"\" 0.5 0.5 2 -0.5 1,1\n",
                  {{"A", 0.5f, 0.5f, 2, 1, 1, 1}, {"B", 0.5f, 0.5f, 2, 3.5f, 1, 1}},
                  6.5f,
                  ""},
        // Negative fades and holds become 0; a first negative delay becomes 0; later ones overlap.
        SceneCase{"NegativeTimesAndDelays",
                  "\"A\" \"\" -1 -2 3 -2 1,1\n\"B\" \"\" 1 1 -1 -2 1,1\n",
                  {{"A", 0, 0, 3, 0, 1, 1}, {"B", 1, 1, 0, 1, 1, 1}},
                  3.0f,
                  ""},
        SceneCase{"BackslashNIsALineBreak", "\"A\\nB\" \"\" 1 1 1 0 1,1", {{"A\nB", 1, 1, 1, 0, 1, 1}}, 3.0f, ""},
        SceneCase{"OtherBackslashesStay", "\"C:\\x\\\" \"\" 1 1 1 0 1,1", {{"C:\\x\\", 1, 1, 1, 0, 1, 1}}, 3.0f, ""},
        SceneCase{"TextWithoutAClosingQuoteFails", "\"A 1 1 1 0 1,1", {{"A 1 1 1 0 1,1", 0, 0, 0, 0, 0, 0}}, -1.0f,
                  "invalid stof argument"},
        SceneCase{"NoAudioNameFails", "\"A\" 1 1 1 0 1,1", {{"A", 0, 0, 0, 0, 0, 0}}, -1.0f, "invalid stof argument"},
        SceneCase{"NoQuotesFails", "Hello 1 1 1 0 1,1", {{"", 0, 0, 0, 0, 0, 0}}, -1.0f, "invalid stof argument"},
        SceneCase{"ANumberWithoutDigitsFails", "\"A\" \"\" 1 x 1 0 1,1", {{"A", 1, 0, 0, 0, 0, 0}}, -1.0f,
                  "invalid stof argument"},
        SceneCase{"ANumberBeyondFloatFails", "\"A\" \"\" 1e39 1 1 0 1,1", {{"A", 0, 0, 0, 0, 0, 0}}, -1.0f,
                  "stof argument out of range"},
        // The lines before a failing one stay, their delays not yet turned into start times.
        SceneCase{"LinesBeforeAFailureStay",
                  "\"A\" \"\" 1 1 1 2 1,1\n\"B\" \"\" 1 1\n\"C\" \"\" 1 1 1 0 1,1\n",
                  {{"A", 1, 1, 1, 2, 1, 1}, {"B", 1, 1, 0, 0, 0, 0}},
                  -1.0f,
                  "invalid stof argument"},
        SceneCase{"TheVoiceIsLoadedBelowData", "\"A\" \"sounds/voice.wav\" 1 1 1 0 1,1",
                  {{"A", 1, 1, 1, 0, 1, 1, true}}, 3.0f, ""}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

TEST_F(DialogueSceneTest, AnEmptyAudioNameLoadsNothingAndAMissingClipIsLogged)
{
    // Goes first because the log must still be empty: an empty name may not even report a missing
    // file.
    EXPECT_EQ(Read("\"A\" \"\" 1 1 1 0 1,1\n"), "");
    ASSERT_EQ(zone.dialogueItems.size(), 1u);
    EXPECT_EQ(zone.dialogueItems[0].audioClip, nullptr);
    EXPECT_TRUE(Debug::logList.empty());

    // A missing clip does not fail the read; the line is kept without a voice and the problem only
    // goes to the log.
    EXPECT_EQ(Read("\"A\" \"sounds/missing.wav\" 1 1 1 0 1,1\n"), "");
    ASSERT_EQ(zone.dialogueItems.size(), 1u);
    EXPECT_EQ(zone.dialogueItems[0].audioClip, nullptr);
    EXPECT_TRUE(Logged("File does not exist: sounds/missing.wav"));
}

TEST_F(DialogueSceneTest, AReadReplacesTheLinesSoASecondReadDoesNotDoubleThem)
{
    const std::string scene = std::string(line) + "\n\"B\" \"\" 1 1 1 0 1,1\n";
    ASSERT_EQ(Read(scene), "");
    // If the reader appended, the same scene read twice would give four lines instead of two.
    ASSERT_EQ(Read(scene), "");
    // B has no delay, so it starts at 3, where the first line ends.
    ExpectLines(zone, {{"Hello", 1, 1, 1, 0, 1, 1}, {"B", 1, 1, 1, 3, 1, 1}});
    EXPECT_FLOAT_EQ(zone.sceneDuration, 6.0f);
}

// The plug-in reads the scene through the zone's entry of the link table, not by name.
TEST_F(DialogueSceneTest, ThePluginsEntryOfTheReaderReadsTheSceneAsTheCallDoes)
{
    ASSERT_NE(engine->rttiSys().linkTable, nullptr);
    // The entry is found by its fixed position, so moving it in the table breaks callers that
    // count on that position.
    const LinkMemberFunction entry =
        ReadLinkMemberFunction(*engine->rttiSys().linkTable, LinkPositions::dialogueZoneLoadSceneFile);
    ASSERT_NE(entry.code, nullptr);
    // Zero means the zone's address can be passed as it is, which the call below does. Any other
    // value would have to be added to the pointer first.
    EXPECT_EQ(entry.adjustment, 0);
    // Written by hand because Read would also run the reader through the ordinary call.
    ScratchFolder::Write("scenes/scene.txt", line);
    zone.sceneFile = "scenes/scene.txt";
    // Calls the member function as a plain one with the object as its argument, which relies on
    // the platform passing both in the same way.
    reinterpret_cast<void (*)(DialogueZone*)>(entry.code)(&zone);
    ExpectLines(zone, {{"Hello", 1, 1, 1, 0, 1, 1}});
    EXPECT_FLOAT_EQ(zone.sceneDuration, 3.0f);
}

TEST_F(DialogueSceneTest, AFileThatCannotBeReadOrIsRefusedKeepsTheSavedLines)
{
    DialogueItem saved;
    saved.text = "saved";
    saved.timestamp = 4.0f;
    // Stands for lines already in the zone before the read; neither they nor the duration may
    // change below.
    zone.dialogueItems = {saved, saved};
    zone.sceneDuration = 9.0f;
    // This file really exists, so its case tests the refusal and not a failed open.
    ScratchFolder::Write("../outside-scene.txt", line);
    // One missing file and three refused paths. The last would resolve to a place inside the
    // folder, yet it is refused as well.
    for (const char* name : {"scenes/missing.txt", "../outside-scene.txt", "/etc/hostname", "scenes/../scene.txt"})
    {
        SCOPED_TRACE(name);
        // Cleared for each name, or the refusal logged for one path would satisfy the check for
        // the next.
        Debug::logList.clear();
        Debug::logIDList.clear();
        zone.sceneFile = name;
        // Unlike a malformed scene, a file that cannot be opened or is refused does not throw.
        EXPECT_NO_THROW(DialogueZoneTestAccess::LoadSceneFile(zone));
        ASSERT_EQ(zone.dialogueItems.size(), 2u);
        EXPECT_EQ(zone.dialogueItems[1].text, "saved");
        EXPECT_FLOAT_EQ(zone.dialogueItems[1].timestamp, 4.0f);
        EXPECT_FLOAT_EQ(zone.sceneDuration, 9.0f);
        if (std::string(name) != "scenes/missing.txt")
            EXPECT_TRUE(Logged("Path leaves the data folder, refused: ")) << "refused with the data-path error";
    }
    // The file lies outside the scratch folder, so it is removed by hand. The error code form
    // keeps a failed removal from throwing.
    std::error_code ignored;
    fs::remove("../outside-scene.txt", ignored);
}

TEST_F(DialogueSceneTest, TheShippedIntroSceneStartsItsLinesInTurn)
{
    const fs::path data = fs::path(VESPER_SOURCE_DIR) / "data";
    // Only the dialogue folder has to be made; data/sounds already exists because SetUp wrote its
    // tone there.
    fs::create_directories("data/dialogue");
    fs::copy_file(data / "dialogue" / "intro.txt", "data/dialogue/intro.txt");
    fs::copy_file(data / "sounds" / "chime.wav", "data/sounds/chime.wav");
    zone.sceneFile = "data/dialogue/intro.txt";
    DialogueZoneTestAccess::LoadSceneFile(zone);
    ASSERT_EQ(zone.dialogueItems.size(), 3u);
    // Each line starts its delay after the line before has faded out.
    float end = 0.0f;
    int voiced = 0;
    bool lineBreak = false;
    for (const DialogueItem& item : zone.dialogueItems)
    {
        // No line may start before the one ahead of it has ended, so the shipped scene has no
        // overlaps.
        EXPECT_GE(item.timestamp, end);
        end = item.timestamp + item.fadeTimes.x + item.duration + item.fadeTimes.y;
        voiced += item.audioClip != nullptr ? 1 : 0;
        lineBreak = lineBreak || item.text.find('\n') != std::string::npos;
    }
    EXPECT_FLOAT_EQ(zone.sceneDuration, end);
    EXPECT_EQ(voiced, 1);
    EXPECT_TRUE(lineBreak);
    // These times belong to the shipped intro.txt and must change along with it. The last line
    // starts at 10 and takes 4.5, which gives the 14.5 below.
    EXPECT_FLOAT_EQ(zone.dialogueItems[0].timestamp, 0.5f);
    EXPECT_FLOAT_EQ(zone.dialogueItems[1].timestamp, 5.0f);
    EXPECT_FLOAT_EQ(zone.dialogueItems[2].timestamp, 10.0f);
    EXPECT_FLOAT_EQ(zone.sceneDuration, 14.5f);
}

TEST_F(DialogueSceneTest, TheDissolveTextureIsSavedOnlyWhenSetAndReadOnlyWhenPresent)
{
    DataObject element;
    // With no texture set the attribute is left out altogether, not written as empty text.
    zone.onSerialize(element);
    EXPECT_FALSE(element.exists("dissolveTexture"));

    PathOnlyTexture pattern("data/textures/dissolve.png");
    zone.dissolveTexture = &pattern;
    // Fills the same element that lacked the attribute before; it is read back further down.
    zone.onSerialize(element);
    EXPECT_EQ(element.get("dissolveTexture", ""), "data/textures/dissolve.png");

    // Without the attribute the texture stays; with one that does not load it becomes null.
    DataObject without;
    zone.onUnserialize(without);
    EXPECT_EQ(zone.dissolveTexture, &pattern);
    // The scratch folder has no such image, so the load fails and the old pointer is replaced by
    // null. The zone thus no longer points at the local pattern when the test ends.
    zone.onUnserialize(element);
    EXPECT_EQ(zone.dissolveTexture, nullptr);
}

TEST(DialogueZoneTest, DefaultsAndCopiesCarryEveryMemberTheUnregisteredOnesIncluded)
{
    // No engine is made for this test, so a zone must be constructible, copyable and movable
    // without one.
    DialogueZone zone;
    EXPECT_EQ(zone.noOfLoops, 1u);
    EXPECT_TRUE(zone.playOnTrigger);
    EXPECT_TRUE(zone.canSkip);
    EXPECT_FLOAT_EQ(zone.fogFadeInTime, 3.0f);
    EXPECT_FLOAT_EQ(zone.fogFadeOutTime, 2.0f);
    EXPECT_FLOAT_EQ(zone.fogFadeTarget, 0.1f);
    EXPECT_FALSE(zone.playing);
    EXPECT_EQ(zone.triggeringObj, nullptr);

    float dissolve = 0.5f;
    // The list holds addresses, not amounts, so the float must outlive its use through the zone.
    zone.dissolveAmounts.push_back(&dissolve);
    zone.sceneDuration = 12.0f;
    zone.dialogueItems.resize(2);
    zone.eventString = "Gate";
    DialogueZone copy(zone);
    // Equal lists mean equal addresses: the copy shares the same float and does not get one of its
    // own.
    EXPECT_EQ(copy.dissolveAmounts, zone.dissolveAmounts);
    EXPECT_FLOAT_EQ(copy.sceneDuration, 12.0f);
    EXPECT_EQ(copy.dialogueItems.size(), 2u);
    EXPECT_EQ(copy.eventString, "Gate");
    // Only the new zone is checked from here on; nothing is assumed about what the move leaves in
    // the old one.
    DialogueZone moved(std::move(copy));
    EXPECT_EQ(moved.dissolveAmounts.size(), 1u);
    EXPECT_FLOAT_EQ(moved.sceneDuration, 12.0f);
}
} // namespace
