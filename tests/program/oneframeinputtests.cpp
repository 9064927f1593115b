// Clicks and taps that come whole between two frames, as they do at the frame rates of a slow
// machine: the shipped game on the real platform layer, its frames 0.2 s and 0.5 s long, each
// click pushed as one motion, press and release into the queue the next pump reads.

#include "programfixture.h"
#include "sdlinput.h"

#include "systems/engines/time.h"
#include "systems/graphics/2d/canvassystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace programtest;

bool Shown(const char* name)
{
    GameObject* object = GameObject::Find(name);
    return object != nullptr && object->GetActiveInHierachy();
}

// The page is up and no transition holds the canvas.
bool Settled(const char* name)
{
    return Shown(name) && !CanvasSystem::disabled;
}

// The next pump brings the whole click: onto the widget, press, release.
void ClickOnce(const char* name)
{
    GameObject* target = GameObject::Find(name);
    if (target == nullptr)
        return;
    const SDL_Point at = WindowPoint(target);
    PushFocus();
    PushMotion(at);
    PushButton(SDL_MOUSEBUTTONDOWN, at);
    PushButton(SDL_MOUSEBUTTONUP, at);
}

void TapOnce(SDL_Scancode key)
{
    PushFocus();
    PushKey(SDL_KEYDOWN, key);
    PushKey(SDL_KEYUP, key);
}

class OneFrameInputTest : public ShippedGameTest, public ::testing::WithParamInterface<float>
{
protected:
    struct Action
    {
        const char* what;
        // What must stand before the action is given.
        std::function<bool()> ready;
        std::function<void()> give;
        // Its effect; none for the action that ends the game.
        std::function<bool()> done;
    };

    // Gives each action once, when it is ready, and waits for its effect: the first action that
    // never became ready or showed no effect, or empty.
    std::string Play(const std::vector<Action>& actions)
    {
        constexpr int patience = 60;
        std::size_t next = 0;
        int waited = 0;
        bool given = false;
        std::string failed;
        const bool clean = PlayFrames(
            [&](int) {
                HoldFocus();
                const Action& action = actions[next];
                if (given && action.done && action.done())
                {
                    given = false;
                    waited = 0;
                    return ++next < actions.size();
                }
                if (++waited > patience)
                {
                    failed = std::string(action.what) + (given ? ": no effect" : ": never ready");
                    return false;
                }
                if (!given && action.ready())
                {
                    action.give();
                    given = true;
                    waited = 0;
                }
                return true;
            },
            GetParam());
        if (!failed.empty() || next == actions.size())
            return failed;
        if (given && !actions[next].done)
            return clean ? std::string() : "the game did not end cleanly";
        return std::string(actions[next].what) + ": the game ended before it";
    }

    static Action Click(const char* what, const char* widget, const char* page, std::function<bool()> done)
    {
        return {what, [page] { return Settled(page); }, [widget] { ClickOnce(widget); }, std::move(done)};
    }
};

TEST_P(OneFrameInputTest, EveryButtonOfTheMainMenuActsOnAClickOfOneFrame)
{
    const std::vector<Action> actions = {
        Click("credits", "m_Credits", "PlayGame", [] { return Shown("Credits"); }),
        Click("back from the credits", "c_Back", "Credits", [] { return !Shown("Credits"); }),
        Click("how to play", "m_HowToPlay", "PlayGame", [] { return Shown("HowToPlay"); }),
        Click("back from how to play", "h_Back", "HowToPlay", [] { return !Shown("HowToPlay"); }),
        Click("options", "m_Options", "PlayGame", [] { return Shown("Options"); }),
        Click("back from the options", "o_Back", "Options", [] { return !Shown("Options"); }),
        Click("quit", "m_Quit", "PlayGame", nullptr),
    };
    EXPECT_EQ(Play(actions), "");
}

TEST_P(OneFrameInputTest, PlayOpensTheHubAndOneFrameOfThePauseKeyPausesIt)
{
    const std::vector<Action> actions = {
        Click("play", "PlayGame", "PlayGame", [] { return Shown("Avenna"); }),
        {"pause",
         [] { return Shown("Avenna") && !CanvasSystem::disabled && Time::GetTime().timeScale == 1.0f; },
         [] { TapOnce(SDL_SCANCODE_P); },
         [] { return Time::GetTime().timeScale == 0.0f; }},
    };
    EXPECT_EQ(Play(actions), "");
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, OneFrameInputTest, ::testing::Values(0.2f, 0.5f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::to_string(static_cast<int>(info.param * 1000.0f + 0.5f)) + "ms";
                         });
} // namespace
