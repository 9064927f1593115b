// The sequencer and the two composites with actions that record which frame runs each of their
// operations, and what goes when the sequencer is destroyed or Game is reloaded.

#include "boundgamefixture.h"
#include "cinematicactions.h"
#include "dllbodies.h"

#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/cinematicsequencer.h"

#include <string>
#include <vector>

namespace
{
using namespace gamesourcestest;

// What the recording actions did, as "name:Operation@frame".
struct Journal
{
    // Stays 0 until the first call of Frames, so what the sequencer's own Start sets off is noted
    // as "@0".
    int frame = 0;
    std::vector<std::string> lines;
    void Note(const std::string& name, const char* operation)
    {
        lines.push_back(name + ":" + operation + "@" + std::to_string(frame));
    }
};

// Finishes in Start when updates is 0, after that many of its Updates otherwise, never when -1.
struct RecordingAction : Action
{
    // The journal is held by reference and written to by the destructor as well, so it must
    // outlive the action.
    RecordingAction(Journal& journal, std::string name, int updates) : journal(journal), name(std::move(name)), updates(updates) {}
    ~RecordingAction() override { journal.Note(name, "Delete"); }
    void Start() override
    {
        journal.Note(name, "Start");
        if (updates == 0)
            readyToDelete = readyToContinue = true;
    }
    void Update() override
    {
        journal.Note(name, "Update");
        // The count goes up before it is compared, so it is at least 1 and can match neither 0 nor
        // -1. With 2, the second Update finishes the action.
        if (++updated == updates)
            readyToDelete = readyToContinue = true;
    }
    void End() override { journal.Note(name, "End"); }

    Journal& journal;
    std::string name;
    int updates = 0;
    int updated = 0;
};

// Drives one sequencer by hand and compares the whole journal, so the order of the operations and
// their frames are checked together.
class CinematicSequencerTest : public BoundGameTest
{
protected:
    void SetUp() override
    {
        BoundGameTest::SetUp();
        sequencer = Spawn("Script")->AddComponent<CinematicSequencer>();
        ASSERT_NE(sequencer, nullptr);
    }

    // What is still queued goes as a level unload takes it.
    void TearDown() override
    {
        // Must come before the base tear-down, while the sequencer still exists. The journal is a
        // member and is alive to take the deletions. After a test that has emptied the queue this
        // finds nothing to delete.
        CinematicSequencer_OnDestroy(sequencer);
        BoundGameTest::TearDown();
    }

    // The caller hands the pointer to the sequencer or to a composite, which deletes it; the test
    // must not.
    RecordingAction* Record(const std::string& name, int updates) { return new RecordingAction(journal, name, updates); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Counted up before the update, so all that happens within the update carries that
            // frame's number.
            ++journal.frame;
            CinematicSequencer_Update(sequencer);
        }
    }

    std::vector<std::string> Lines(std::initializer_list<const char*> lines) { return {lines.begin(), lines.end()}; }

    Journal journal;
    CinematicSequencer* sequencer = nullptr;
};

TEST_F(CinematicSequencerTest, ASequenceStartsEachChildAsTheOneBeforeGoesAndIsDeletedInTheFrameItEnds)
{
    auto* sequence = new ActionSequence();
    // Each child is ready after its Start but still gets one Update. Its successor starts in that
    // same frame and is first updated in the next, so three children take three frames.
    for (const char* name : {"a", "b", "c"})
        sequence->actions.push_back(Record(name, 0));
    sequencer->AddActionToEnd(sequence);
    sequencer->Start();
    Frames(4);
    EXPECT_EQ(journal.lines, Lines({"a:Start@0", "a:Update@1", "a:End@1", "a:Delete@1", "b:Start@1", "b:Update@2",
                                    "b:End@2", "b:Delete@2", "c:Start@2", "c:Update@3", "c:End@3", "c:Delete@3"}));
    EXPECT_TRUE(sequencer->actions.empty());
    EXPECT_FALSE(sequencer->IsEnabled());
}

TEST_F(CinematicSequencerTest, AParallelSetStartsEveryChildAtOnceAndIsDoneWhenAllMayGoOn)
{
    auto* set = new ActionParallelSet();
    // The finished child is ended and deleted in frame 1 while its sibling goes on; the set itself
    // stays queued until frame 2.
    set->actions.push_back(Record("a", 0));
    set->actions.push_back(Record("b", 2));
    sequencer->AddActionToEnd(set);
    sequencer->Start();
    Frames(1);
    EXPECT_EQ(journal.lines, Lines({"a:Start@0", "b:Start@0", "a:Update@1", "a:End@1", "a:Delete@1", "b:Update@1"}));
    EXPECT_EQ(sequencer->actions.size(), 1u) << "b has not finished";
    Frames(1);
    EXPECT_EQ(journal.lines.back(), "b:Delete@2");
    EXPECT_TRUE(sequencer->actions.empty());

    // With no children it is done in its first Update.
    ActionParallelSet empty;
    empty.Update();
    EXPECT_TRUE(empty.readyToDelete && empty.readyToContinue);
}

TEST_F(CinematicSequencerTest, AnEmptySequencerSaysSoOnceAndStopsAndABackInsertionWaitsItsTurn)
{
    // Earlier lines are dropped, so the text found below was logged by this sequencer's run.
    Debug::logList.clear();
    sequencer->Start();
    Frames(1);
    EXPECT_EQ(LastLogText(), "Actions emptied");
    EXPECT_FALSE(sequencer->IsEnabled());

    // Numbering begins again at 0, so the journal below reads like that of a new sequencer.
    journal.frame = 0;
    sequencer->AddActionToEnd(Record("a", 2));
    sequencer->Start();
    Frames(1);
    sequencer->AddActionToEnd(Record("b", 1));
    // Starting again while "a" is under way must not start it twice. "b" stays unstarted until "a"
    // is deleted in frame 2 and gets its first Update in frame 3.
    sequencer->Start();
    Frames(2);
    EXPECT_EQ(journal.lines, Lines({"a:Start@0", "a:Update@1", "a:Update@2", "a:Delete@2", "b:Start@2", "b:Update@3",
                                    "b:Delete@3"}))
        << "the sequencer deletes its own actions without End";
}

// A death during a running sequence puts its sequence in front: it is started before its first
// Update, and the interrupted action goes on where it was without a second Start.
TEST_F(CinematicSequencerTest, AFrontInsertionStartsTheNewActionOnceAndResumesTheInterruptedOne)
{
    sequencer->AddActionToEnd(Record("a", 3));
    sequencer->Start();
    Frames(1);
    sequencer->AddActionToStart(Record("b", 2));
    sequencer->Start();
    // Frames 2 and 3 belong to "b". Frames 4 and 5 give "a" its second and third Update, which
    // shows that its count was kept.
    Frames(4);
    EXPECT_EQ(journal.lines, Lines({"a:Start@0", "a:Update@1", "b:Start@1", "b:Update@2", "b:Update@3", "b:Delete@3",
                                    "a:Update@4", "a:Update@5", "a:Delete@5"}));

    // A fog lerp put in front reads the fog it captured, never an unset start value.
    GraphicEngine* graphics = GraphicEngine::GetGraphicEngine();
    // The fog already stands at the targets set below, so a right start value keeps it unchanged
    // throughout the lerp, while any other would show in the first update.
    graphics->minFogClampValue = 0.3f;
    graphics->fogDensity = 0.02f;
    // Never finishes, so it is sure to be the running action that the fog lerp interrupts.
    sequencer->AddActionToEnd(Record("c", -1));
    sequencer->Start();
    Frames(1);
    auto* fog = new FogLerpAction(false, 1.0f);
    fog->targetMinClamp = 0.3f;
    fog->targetDensity = 0.02f;
    sequencer->AddActionToStart(fog);
    sequencer->Start();
    Frames(1);
    EXPECT_FLOAT_EQ(graphics->minFogClampValue, 0.3f);
    EXPECT_FLOAT_EQ(graphics->fogDensity, 0.02f);
}

TEST_F(CinematicSequencerTest, DestroyingDeletesEveryQueuedActionAndTheUnfinishedChildrenWithoutEnd)
{
    auto* sequence = new ActionSequence();
    // The first child has been started when the sequencer goes and the second has not; both belong
    // to the sequence and must be deleted with it.
    sequence->actions.push_back(Record("child1", -1));
    sequence->actions.push_back(Record("child2", -1));
    sequencer->AddActionToEnd(sequence);
    sequencer->AddActionToEnd(Record("b", -1));
    sequencer->AddActionToEnd(Record("c", -1));
    sequencer->Start();
    Frames(1);
    // Drops the starts and updates, leaving the deletions alone to compare. An End would show up
    // as an extra line.
    journal.lines.clear();
    CinematicSequencer_OnDestroy(sequencer);
    EXPECT_EQ(journal.lines, Lines({"child1:Delete@1", "child2:Delete@1", "b:Delete@1", "c:Delete@1"}));
    EXPECT_TRUE(sequencer->actions.empty());
}

TEST_F(CinematicSequencerTest, BeforeGameIsUnloadedTheQueuedActionsGoWithALine)
{
    sequencer->AddActionToEnd(Record("a", -1));
    sequencer->AddActionToEnd(Record("b", -1));
    sequencer->Start();
    RunBeforeUnloadSteps();
    // "b" was never started and is deleted all the same; neither action gets an End.
    EXPECT_EQ(journal.lines, Lines({"a:Start@0", "a:Delete@0", "b:Delete@0"}));
    EXPECT_TRUE(sequencer->actions.empty());
    EXPECT_EQ(LastLogText(), "2 queued cinematic actions deleted before Game is reloaded");
}
} // namespace
