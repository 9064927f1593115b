#include "systems/engines/editoridle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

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
    EditorIdle::ViewPicture drawnWith;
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
    EditorIdle::ViewPicture fresh;
    EXPECT_TRUE(idle.ViewNeedsDrawing(fresh, wider));
}

TEST_F(EditorIdleTest, AViewGivenAnIntervalFollowsAChangingSceneThatOftenAndOnceMoreWhenItStops)
{
    const auto draws = [this](std::chrono::milliseconds step) {
        at += step;
        return idle.ViewNeedsDrawing(drawnWith, still, 250ms);
    };
    idle.Note(true, false);
    EXPECT_TRUE(draws(0ms));
    at += 1s;
    EXPECT_FALSE(draws(0ms));
    // A gizmo dragged, a frame every 100 ms for a second: the button is noted before the views
    // draw, the frame's task after them.
    std::vector<bool> drawn;
    for (int frame = 0; frame < 10; ++frame)
    {
        at += 100ms;
        idle.Note(true, false);
        drawn.push_back(draws(0ms));
        at += 1ms;
        idle.Note(true, false);
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, false, true, false, false, true, false, false, true}));
    // The drag ends: the last change is shown once it has settled, and then nothing.
    EXPECT_FALSE(draws(200ms));
    EXPECT_TRUE(draws(300ms));
    EXPECT_FALSE(draws(100ms));
    // Another camera is drawn at once.
    idle.Note(true, false);
    EditorIdle::ViewKey turned = still;
    turned[4] = 45.0f;
    EXPECT_TRUE(idle.ViewNeedsDrawing(drawnWith, turned, 250ms));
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
