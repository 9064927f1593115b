#include "systems/engines/editoridle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace
{
using namespace std::chrono_literals;
using Clock = EditorIdle::Clock;

class EditorIdleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        idle.now = [this] { return at; };
    }

    // Whether a view drawn last with key must be drawn again now (and remembers key).
    bool Draws(const EditorIdle::ViewKey& key) { return idle.ViewNeedsDrawing(drawnWith, key); }

    EditorIdle idle;
    Clock::time_point at{};
    std::optional<EditorIdle::ViewKey> drawnWith;
    const EditorIdle::ViewKey still{1, 2, 3, 0, 90, 0, 400, 300, 60};
};

TEST_F(EditorIdleTest, ViewsAreDrawnWhileTheSceneChangesAndForAMomentAfterThenKeptUntilTheyChange)
{
    // Before any frame noted anything, and for a first picture, a view is drawn.
    EXPECT_TRUE(Draws(still));
    idle.Note(false, false);
    EXPECT_TRUE(Draws(still));
    at += 400ms;
    EXPECT_TRUE(Draws(still));
    at += 100ms;
    EXPECT_FALSE(Draws(still));
    at += 10s;
    EXPECT_FALSE(Draws(still));

    // The mouse moving over the editor changes no picture.
    idle.Note(false, true);
    EXPECT_FALSE(Draws(still));

    // A camera moved or a view resized: that view is drawn, once.
    EditorIdle::ViewKey moved = still;
    moved[2] = 3.5f;
    EXPECT_TRUE(Draws(moved));
    EXPECT_FALSE(Draws(moved));
    EditorIdle::ViewKey wider = moved;
    wider[6] = 401.0f;
    EXPECT_TRUE(Draws(wider));

    // A change of the scene: every view is drawn until it has settled.
    idle.Note(true, false);
    at += 499ms;
    EXPECT_TRUE(Draws(wider));
    at += 1ms;
    EXPECT_FALSE(Draws(wider));

    // A new view (a copy of a window) draws its first picture whatever the scene did.
    std::optional<EditorIdle::ViewKey> fresh;
    EXPECT_TRUE(idle.ViewNeedsDrawing(fresh, wider));
}

TEST_F(EditorIdleTest, TheLoopWaitsOnlyWhenNeitherTheSceneNorTheEditorChangedForAMoment)
{
    EXPECT_FALSE(idle.MayWait());
    idle.Note(false, false);
    EXPECT_FALSE(idle.MayWait());
    at += 500ms;
    EXPECT_TRUE(idle.MayWait());

    idle.Note(false, true);
    EXPECT_FALSE(idle.MayWait());
    at += 300ms;
    idle.Note(true, false);
    at += 300ms;
    EXPECT_FALSE(idle.MayWait());
    at += 200ms;
    EXPECT_TRUE(idle.MayWait());
}
} // namespace
