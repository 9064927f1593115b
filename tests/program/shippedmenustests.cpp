// The shipped menus as a player uses them, at the frame lengths of this machine (1/60 s, 0.2 s and
// 0.5 s, the last in a 4:3 window): every page of the main menu and the pause pages of the playable levels are seen after
// their transitions, each button acts on a one-frame click in one run and by the keys (the arrows
// along the page's links, then Enter) in another, a click's sound ends with its clip, the loading
// screen covers the window, and "Yes" leads back to the main menu within the fade and the load.
// The built data set and Game on the real platform layer under Xvfb, in a small window. The three
// runs take about 3, 1.5 and 1 minutes here.

#include "programfixture.h"
#include "sdlinput.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/audio/audiosource.h"
#include "systems/audio/fmodlayer.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/button.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/canvaswidget.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/transform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;
using Clock = std::chrono::steady_clock;

constexpr const char* mainMenuLevel = "data/levels/mainMenu.vpl";
// The window of the run: 16:9 as the shipped configuration, 4:3 in the half-second run, so the
// pages and the loading screen are looked at in a window of another shape too.
int windowWidth = 640, windowHeight = 360;

GameObject* Named(const std::string& name)
{
    return GameObject::Find(name);
}

bool Shown(const std::string& name)
{
    GameObject* object = Named(name);
    return object != nullptr && object->GetActiveInHierachy();
}

// Shown, with no fade holding the canvas.
bool Settled(const std::string& name)
{
    return Shown(name) && !CanvasSystem::disabled;
}

// The button's page has faded in whole: the pause menu's pages hold the canvas only while a phase
// runs, and free it for a frame between the two phases of a change.
bool Whole(const std::string& button)
{
    GameObject* object = Named(button);
    const auto* widget = object != nullptr ? object->GetComponent<Button>() : nullptr;
    return widget != nullptr && widget->color.a == 1.0f && Settled(button);
}

// The options page's curtain is clear: a sub-page switch has ended.
bool CurtainClear()
{
    GameObject* curtain = Named("OptionsBGCurtain");
    const auto* sprite = curtain != nullptr ? curtain->GetComponent<SpriteRenderer2D>() : nullptr;
    return sprite != nullptr && sprite->color.a == 0.0f;
}

// The loading screen's black backdrop, when it is up.
SpriteRenderer2D* LoadingBackdrop()
{
    for (GameObject* object : GameObject::FindAll("Empty GameObject"))
        if (auto* sprite = object->GetComponent<SpriteRenderer2D>())
            if (sprite->color.r + sprite->color.g + sprite->color.b == 0.0f && sprite->color.a == 1.0f)
                return sprite;
    return nullptr;
}

// Whether the backdrop is drawn over its canvas's whole working area, which the canvas spreads
// over the window at any size; behind it the fade's own black hides what a smaller one leaves.
bool BackdropCoversTheCanvas(SpriteRenderer2D& backdrop)
{
    const Canvas* canvas = backdrop.getCanvas();
    const Texture* image = backdrop.sprite;
    if (canvas == nullptr || image == nullptr)
        return false;
    const Vec3D& scale = backdrop.GetGameObject()->GetTransform()->GetLocalScale();
    return scale.x * static_cast<float>(image->width) >= canvas->workingResolution.x &&
           scale.y * static_cast<float>(image->height) >= canvas->workingResolution.y;
}

// The share of the frame's pixels that are all but black.
double DarkShare(const Frame& frame)
{
    std::size_t dark = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            dark += frame.Luminance(x, y) < 0.05f ? 1 : 0;
    return frame.width * frame.height == 0 ? 0.0 : static_cast<double>(dark) / (frame.width * frame.height);
}

std::string LevelName()
{
    const GameEngine* game = GameEngine::gameEngine;
    return game != nullptr && game->currentLevel != nullptr && GameEngine::loadState == 1 ? game->currentLevel->GetName()
                                                                                          : std::string();
}

std::string Focused()
{
    const CanvasWidget* over = CanvasSystem::overWidget;
    return over != nullptr && over->GetGameObject() != nullptr ? over->GetGameObject()->GetName() : std::string();
}

// [SECTION] Looking at a page

// A page as a player meets it: the object whose widget holds it, what tells the player what it
// is (a heading), and its buttons, checkboxes and sliders.
struct Page
{
    std::string root;
    std::vector<std::string> headings;
    std::vector<std::string> widgets;
};

// The window pixels (bottom row 0) of a box of w by h canvas pixels centred at canvas point
// (cx, cy) from the centre of the working area, on a canvas of area.
ScreenBox CanvasBox(float cx, float cy, float w, float h, const Vec2D& area)
{
    const float sx = windowWidth / area.x, sy = windowHeight / area.y;
    ScreenBox box;
    box.left = static_cast<int>((area.x / 2.0f + cx - w / 2.0f) * sx);
    box.right = static_cast<int>((area.x / 2.0f + cx + w / 2.0f) * sx);
    box.bottom = static_cast<int>((area.y / 2.0f + cy - h / 2.0f) * sy);
    box.top = static_cast<int>((area.y / 2.0f + cy + h / 2.0f) * sy);
    return box;
}

// The box a widget draws in: its texture's size at its place; text by its size and length.
std::optional<ScreenBox> BoxOf(GameObject* object)
{
    const Vec2D area = Canvas().workingResolution;
    const Vec3D& at = object->GetTransform()->GetWorldPosition();
    const Texture* texture = nullptr;
    if (const auto* button = object->GetComponent<Button>())
        texture = button->defaultState;
    else if (const auto* box = object->GetComponent<Checkbox>())
        texture = box->defaultState;
    else if (const auto* slider = object->GetComponent<Slider>())
        texture = slider->background;
    if (texture != nullptr)
        return CanvasBox(at.x, at.y, static_cast<float>(texture->width), static_cast<float>(texture->height), area);
    if (const auto* text = object->GetComponent<TextRenderer>())
    {
        // An em of half the size; the line stands on its place.
        const float em = text->GetFontSize() / 2.0f;
        const float width = 0.5f * em * static_cast<float>(text->text.size());
        return CanvasBox(at.x, at.y + 0.35f * em, width, 0.7f * em, area);
    }
    return std::nullopt;
}

// The share of the box's pixels that differ between the two frames.
double ChangedShare(const Frame& a, const Frame& b, const ScreenBox& box)
{
    std::size_t changed = 0, all = 0;
    for (int y = std::max(box.bottom, 0); y <= std::min(box.top, a.height - 1); ++y)
        for (int x = std::max(box.left, 0); x <= std::min(box.right, a.width - 1); ++x)
        {
            ++all;
            changed += a.Differs(b, x, y) ? 1 : 0;
        }
    return all == 0 ? 0.0 : static_cast<double>(changed) / static_cast<double>(all);
}

double ClippedShare(const Frame& frame)
{
    const std::size_t pixels = static_cast<std::size_t>(frame.width) * frame.height;
    std::size_t clipped = 0;
    for (std::size_t i = 0; i < pixels; ++i)
        clipped += frame.ClippedWhite(i) ? 1 : 0;
    return pixels == 0 ? 1.0 : static_cast<double>(clipped) / static_cast<double>(pixels);
}

// What is wrong with the page as shown against the frame drawn without it; empty when nothing is.
std::string Judge(const Page& page, const Frame& shown, const Frame& behind)
{
    std::string faults;
    if (const double clipped = ClippedShare(shown); clipped > 0.05)
        faults += " " + std::to_string(100.0 * clipped) + " % clipped white;";
    for (const std::string& name : page.headings)
    {
        GameObject* object = Named(name);
        const std::optional<ScreenBox> box = object != nullptr ? BoxOf(object) : std::nullopt;
        if (!box || ChangedShare(shown, behind, *box) < 0.05)
            faults += " heading " + name + " unseen;";
    }
    for (const std::string& name : page.widgets)
    {
        GameObject* object = Named(name);
        const std::optional<ScreenBox> box = object != nullptr ? BoxOf(object) : std::nullopt;
        if (!box || ChangedShare(shown, behind, *box) < 0.3)
            faults += " " + name + " unseen;";
    }
    return faults;
}

// The widgets whose drawing the comparison frame leaves out: the page's and its headings'.
std::vector<Component*> Drawers(const Page& page)
{
    std::vector<Component*> drawers;
    for (const std::string& name : page.headings)
        if (GameObject* object = Named(name))
            if (auto* text = object->GetComponent<TextRenderer>())
                drawers.push_back(text);
    if (GameObject* root = Named(page.root))
        if (auto* widget = root->GetComponent<CanvasWidget>())
            drawers.push_back(widget);
    return drawers;
}

// [SECTION] The player's hands

// The arrow keys that carry the focus from the widget named from to the one named to along the
// links of shown widgets; nothing when there is no way. A slider passes the focus on up and down
// only: its left and right step its value.
std::optional<std::vector<SDL_Scancode>> KeysBetween(const std::string& from, const std::string& to)
{
    GameObject* start = Named(from);
    auto* first = start != nullptr ? start->GetComponent<InteractiveWidget>() : nullptr;
    if (first == nullptr)
        return std::nullopt;
    std::map<InteractiveWidget*, std::vector<SDL_Scancode>> reached{{first, {}}};
    std::deque<InteractiveWidget*> open{first};
    while (!open.empty())
    {
        InteractiveWidget* at = open.front();
        open.pop_front();
        if (at->GetGameObject()->GetName() == to)
            return reached[at];
        const bool slider = dynamic_cast<Slider*>(at) != nullptr;
        const std::pair<InteractiveWidget*, SDL_Scancode> moves[] = {
            {at->upNeighbour, SDL_SCANCODE_UP},
            {at->downNeighbour, SDL_SCANCODE_DOWN},
            {slider ? nullptr : at->leftNeighbour, SDL_SCANCODE_LEFT},
            {slider ? nullptr : at->rightNeighbour, SDL_SCANCODE_RIGHT}};
        for (const auto& [next, key] : moves)
            if (next != nullptr && reached.count(next) == 0 && next->GetGameObject()->GetActiveInHierachy())
            {
                reached[next] = reached[at];
                reached[next].push_back(key);
                open.push_back(next);
            }
    }
    return std::nullopt;
}

// A key pressed and let go between two frames.
void Tap(SDL_Scancode key)
{
    PushFocus();
    PushKey(SDL_KEYDOWN, key);
    PushKey(SDL_KEYUP, key);
}

// A click between two frames, the pointer moved onto the widget first.
void ClickOn(GameObject* object, int nudge)
{
    SDL_Point at = WindowPoint(object);
    at.x += nudge;
    PushFocus();
    PushMotion(at);
    PushButton(SDL_MOUSEBUTTONDOWN, at);
    PushButton(SDL_MOUSEBUTTONUP, at);
}

// [SECTION] The tour

// One thing the player does and what shows that the game took it: act runs once, done in every
// frame after it until it holds, for at most the stage's game time.
struct Stage
{
    std::string what;
    std::function<void()> act;
    std::function<bool()> done;
    float seconds = 4.0f;
};

class ShippedMenusTest : public ShippedGameTest, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (IsSkipped())
            return;
        // The shipped configuration in a small window, opening on the main menu.
        windowWidth = FrameTime() > 0.3f ? 480 : 640;
        windowHeight = 360;
        EditEngineConfig([](GameEngine& game, GraphicEngine&) {
            game.defaultLevel = mainMenuLevel;
            game.windowSize = Vec2D(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
            game.runInFullScreen = false;
        });
    }

    void TearDown() override
    {
        VesperEngine::stepObserver = nullptr;
        ShippedGameTest::TearDown();
    }

    float FrameTime() const { return GetParam(); }

    // [SECTION] Stages

    // The page after its transition, drawn with and without it.
    Stage Look(const Page& page)
    {
        auto frames = std::make_shared<std::vector<Frame>>();
        return {"look at " + page.root,
                [frames] { frames->clear(); },
                [this, page, frames] {
                    // Drawn in the frame before: the page, then the frame without it.
                    frames->push_back(ReadWindow());
                    const std::vector<Component*> drawers = Drawers(page);
                    if (frames->size() == 1)
                    {
                        for (Component* drawer : drawers)
                            drawer->SetIsEnabled(false);
                        return false;
                    }
                    for (Component* drawer : drawers)
                        drawer->SetIsEnabled(true);
                    const std::string faults = Judge(page, (*frames)[0], (*frames)[1]);
                    if (!faults.empty())
                        failures.push_back(LevelName() + ", " + page.root + ":" + faults);
                    return true;
                },
                1.0f};
    }

    // The widget named name acted on by a one-frame click or by the keys from the focus; then done.
    Stage Act(const std::string& name, bool byClick, std::function<bool()> done)
    {
        auto keys = std::make_shared<std::vector<SDL_Scancode>>();
        auto started = std::make_shared<bool>(false);
        return {name + (byClick ? " clicked" : " by the keys"),
                [=, this] {
                    *started = false;
                    keys->clear();
                    if (byClick)
                    {
                        if (GameObject* object = Named(name))
                        {
                            nudge = -nudge;
                            ClickOn(object, nudge);
                            ListenToTheClick();
                        }
                        *started = true;
                        return;
                    }
                    const std::optional<std::vector<SDL_Scancode>> path = KeysBetween(Focused(), name);
                    if (!path)
                    {
                        failures.push_back("no keys lead from \"" + Focused() + "\" to " + name);
                        return;
                    }
                    *keys = *path;
                    keys->push_back(SDL_SCANCODE_RETURN);
                },
                [=, this] {
                    if (!*started)
                    {
                        // One key a frame, the focus checked before Enter.
                        if (keys->empty())
                            return false;
                        const SDL_Scancode key = keys->front();
                        keys->erase(keys->begin());
                        Tap(key);
                        if (key == SDL_SCANCODE_RETURN)
                        {
                            if (Focused() != name)
                                failures.push_back("the keys brought the focus to \"" + Focused() + "\", not " + name);
                            ListenToTheClick();
                            *started = true;
                        }
                        return false;
                    }
                    return done();
                }};
    }

    // The profile written by the widget's Save, acted on as Act does.
    Stage Saving(const std::string& name, bool byClick)
    {
        auto before = std::make_shared<fs::file_time_type>();
        Stage stage = Act(name, byClick, [before] {
            std::error_code error;
            const fs::file_time_type now = fs::last_write_time(playerProfileFile, error);
            return !error && now != *before;
        });
        const std::function<void()> act = stage.act;
        stage.act = [before, act] {
            std::error_code error;
            *before = fs::last_write_time(playerProfileFile, error);
            act();
        };
        return stage;
    }

    // A wait of seconds of game time.
    Stage Wait(const std::string& what, float seconds)
    {
        auto waited = std::make_shared<float>(0.0f);
        return {what, [waited] { *waited = 0.0f; }, [this, waited, seconds] {
                    *waited += FrameTime();
                    return *waited >= seconds;
                }, seconds + 1.0f};
    }

    // Until every click heard so far was looked at once its clip was over.
    Stage Hush()
    {
        return {"the clicks heard out", [] {}, [this] { return clicks.empty(); }, 10.0f};
    }

    // A key of the game, as the pause key.
    static Stage Press(const std::string& what, SDL_Scancode key, std::function<bool()> done)
    {
        return {what, [key] { Tap(key); }, std::move(done)};
    }

    // Waits for what done tells.
    static Stage Until(const std::string& what, std::function<bool()> done, float seconds = 4.0f)
    {
        return {what, [] {}, std::move(done), seconds};
    }

    // The menu sound a click plays, looked at once its clip is over.
    void ListenToTheClick()
    {
        for (const char* owner : {"MainMenu", "PauseMenu"})
            if (GameObject* object = Named(owner))
                if (auto* source = object->GetComponent<AudioSource>())
                {
                    // A click on the same source before the last one's clip was over plays anew.
                    std::erase_if(clicks, [source](const Click& click) { return click.source == source; });
                    clicks.push_back({source, GameEngine::gameEngine->currentLevel, Clock::now()});
                }
    }

    void CheckTheClicks()
    {
        const auto now = Clock::now();
        for (auto click = clicks.begin(); click != clicks.end();)
        {
            if (GameEngine::gameEngine->currentLevel != click->level || GameEngine::loadState != 1)
            {
                // The level and its source went; the data test and the wave-file check cover it.
                click = clicks.erase(click);
                continue;
            }
            // The clip lasts 0.25 s; the sound is over well within twice that.
            if (now - click->at < std::chrono::milliseconds(600))
            {
                ++click;
                continue;
            }
            bool playing = false;
            if (FMOD::Channel* channel = click->source->getChannel())
                channel->isPlaying(&playing);
            if (playing)
                failures.push_back("the click's sound plays on after its clip");
            click = clicks.erase(click);
        }
    }

    // Plays the stages at the test's frame time.
    void Play(const std::vector<Stage>& stages)
    {
        std::size_t index = 0;
        int inStage = 0, frame = 0;
        bool entered = false;
        const float frameTime = FrameTime();
        VesperEngine::stepObserver = [&](Step step) {
            if (step == Step::RendererReady)
                KeepDisplayDriversLoaded();
            if (step == Step::FrameInputEarly)
            {
                HoldFocus();
                Time::GetTime().deltaTime = frameTime;
                // A full-screen switch would take the shared display's whole screen.
                if (GameEngine::gameEngine != nullptr)
                    GameEngine::gameEngine->profile.fullScreen = false;
            }
            if (step != Step::FrameRender)
                return;
            ++frame;
            CheckTheClicks();
            if (index >= stages.size() || frame < 3)
                return;
            const Stage& stage = stages[index];
            if (!entered)
            {
                stage.act();
                entered = true;
                inStage = 0;
                return;
            }
            ++inStage;
            if (stage.done())
            {
                ++index;
                entered = false;
                return;
            }
            // Some frames for the level loads, whose frames are long but count as one.
            if (static_cast<float>(inStage) * frameTime > stage.seconds && inStage > 40)
            {
                stoppedAt = stage.what;
                index = stages.size();
                VesperEngine::RequestQuit();
            }
        };
        VesperEngine engine;
        status = VesperEngine::Start(*platform);
        VesperEngine::stepObserver = nullptr;
        reached = index;
    }

    struct Click
    {
        AudioSource* source;
        Level* level;
        Clock::time_point at;
    };

    std::vector<std::string> failures;
    std::vector<Click> clicks;
    std::string stoppedAt;
    std::size_t reached = 0;
    int status = -1;
    int nudge = 2;
};

TEST_P(ShippedMenusTest, EveryPageShowsAndEveryButtonAnswersTheMouseAndTheKeys)
{
    // Each button by a click in one run and by the keys in the next; the 0.5 s run alternates the
    // other way round from the 0.2 s one.
    const int run = FrameTime() < 0.1f ? 0 : FrameTime() < 0.3f ? 1 : 0;
    int turn = run;
    const auto way = [&turn] { return (turn++ % 2) == 0; };
    const auto onMain = [] { return Settled("PlayGame") && LevelName() == "mainMenu"; };
    const auto onOptions = [] {
        return Settled("Options_Main") && CurtainClear() && !Shown("Display_Sub") && !Shown("Audio_Sub") &&
               !Shown("Gameplay_Sub");
    };
    const auto paused = [] { return Whole("p_Main_Resume") && Time::GetTime().timeScale == 0.0f; };
    const Page mainPage{"MainMenu", {"Title"}, {"PlayGame", "m_HowToPlay", "m_Options", "m_Credits", "m_Quit"}};
    const Page pausePage{"Main", {"Main Heading"}, {"p_Main_Resume", "p_Main_HTP", "p_Main_QTM", "p_Main_QTD"}};
    Clock::time_point yesClock;
    double backOnTheMenuSeconds = -1.0;
    int backOnTheMenuFrames = -1;
    int framesSinceYes = 0;
    bool loadingScreenSeen = false;

    std::vector<Stage> stages = {
        Until("the main menu", onMain, 10.0f),
        Look(mainPage),
        Act("m_Options", way(), onOptions),
        Hush(),
        Look({"Options_Main", {"Title", "Options Heading"}, {"Display", "Gameplay", "Audio", "o_Back", "o_Save"}}),
        Act("Display", way(), [] { return Settled("Display_Sub") && CurtainClear() && !Shown("Options_Main"); }),
        Look({"Display_Sub", {"Options Heading"}, {"d_Fullscreen_Checkbox", "d_Back", "d_Save"}}),
        Saving("d_Save", way()),
        Act("d_Back", way(), onOptions),
        Act("Gameplay", way(), [] { return Settled("Gameplay_Sub") && CurtainClear(); }),
        Look({"Gameplay_Sub",
              {"Options Heading"},
              {"g_xAxis_Checkbox", "g_yAxis_Checkbox", "g_xSensitivity_Slider", "g_ySensitivity_Slider",
               "g_xGuiding_Slider", "g_yGuiding_Slider", "g_Back", "g_Save"}}),
        Saving("g_Save", way()),
        Act("g_Back", way(), onOptions),
        Act("Audio", way(), [] { return Settled("Audio_Sub") && CurtainClear(); }),
        Look({"Audio_Sub", {"Options Heading"}, {"a_Master_Slider", "a_Slider2", "a_Slider3", "a_Slider4", "a_Back", "a_Save"}}),
        Saving("a_Save", way()),
        Act("a_Back", way(), onOptions),
        Saving("o_Save", way()),
        Act("o_Back", way(), onMain),
        Act("m_Credits", way(), [] { return Settled("Credits") && Shown("c_Page1"); }),
        Look({"Credits", {"Title"}, {"c_Next", "c_Back"}}),
        Act("c_Next", way(), [] { return Shown("c_Page2") && !Shown("c_Page1"); }),
        Look({"Credits", {"Tools Heading"}, {"c_Next", "c_Back"}}),
        Act("c_Back", way(), [] { return Shown("c_Page1") && !Shown("c_Page2"); }),
        Act("c_Back", way(), onMain),
        Act("m_HowToPlay", way(), [] { return Settled("HowToPlay"); }),
        Look({"HowToPlay", {"How To Play Line 1"}, {"h_Back"}}),
        Act("h_Back", way(), onMain),
        Act("PlayGame", way(), [] { return LevelName() == "hub" && Shown("Avenna"); }),
        Wait("the hub under way", 0.2f),

        Press("paused with P", SDL_SCANCODE_P, paused),
        Look(pausePage),
        Act("p_Main_Resume", way(), [] { return !Shown("Main") && Time::GetTime().timeScale == 1.0f && !CanvasSystem::disabled; }),
        Hush(),
        Press("paused again", SDL_SCANCODE_P, paused),
    };
    // At 60 frames a second a page change takes 60 frames, which this build draws at a few a
    // second: how to play and the desktop's confirmation, pages like the others, are seen at the
    // long frames only, and so are the chase's and the third level's pause pages, the hub's own.
    const bool longFrames = FrameTime() > 0.1f;
    if (longFrames)
        stages.insert(stages.end(),
                      {Act("p_Main_HTP", way(), [] { return Whole("p_HTP_Back") && !Shown("Main"); }),
                       Look({"p_HTP", {"p_HTP Heading"}, {"p_HTP_Back"}}), Act("p_HTP_Back", way(), paused),
                       Act("p_Main_QTD", way(), [] { return Whole("p_QTD_Yes") && !Shown("Main"); }),
                       Look({"QuitToDesktop_Confirmation", {"QuitToDesktop_Confirmation Heading"}, {"p_QTD_Yes", "p_QTD_No"}}),
                       Act("p_QTD_No", way(), paused)});
    stages.insert(stages.end(),
                  {Act("p_Main_QTM", way(), [] { return Whole("p_QTM_Yes") && !Shown("Main"); }),
                   Look({"QuitToMainMenu_Confirmation", {"QuitToMainMenu_Confirmation Heading"}, {"p_QTM_Yes", "p_QTM_No"}})});
    if (longFrames)
        stages.insert(stages.end(), {Act("p_QTM_No", way(), paused), Act("p_Main_QTM", way(), [] { return Whole("p_QTM_Yes"); })});
    // "Yes" to the main menu's first frame: the fade, the loading screen's wait, the load.
    Stage yes = Act("p_QTM_Yes", way(), [&] {
        ++framesSinceYes;
        // The loading screen covers the whole window: smaller, the paused level shows at its sides.
        SpriteRenderer2D* backdrop = loadingScreenSeen ? nullptr : LoadingBackdrop();
        if (backdrop != nullptr)
        {
            loadingScreenSeen = true;
            if (const double dark = DarkShare(ReadWindow()); dark < 0.95)
                failures.push_back("the loading screen leaves " + std::to_string(100.0 * (1.0 - dark)) +
                                   " % of the window showing the level");
            if (!BackdropCoversTheCanvas(*backdrop))
                failures.push_back("the loading screen's backdrop is smaller than the window");
        }
        if (!onMain())
            return false;
        backOnTheMenuFrames = framesSinceYes;
        backOnTheMenuSeconds = std::chrono::duration<double>(Clock::now() - yesClock).count();
        return true;
    });
    const std::function<void()> yesAct = yes.act;
    yes.act = [&, yesAct] {
        yesAct();
        yesClock = Clock::now();
        framesSinceYes = 0;
    };
    yes.seconds = 10.0f;
    stages.push_back(yes);
    if (!longFrames)
        stages.push_back(Act("m_Quit", way(), [] { return false; }));
    else
    {
        // The chase and the third level, opened as their levels' ends open them.
        for (const char* level : {"Kite", "Level3"})
        {
            const std::string path = std::string("data/levels/") + level + ".vpl";
            stages.push_back({std::string("open ") + level, [path] { LevelManager::LoadLevel(path); },
                              [level] { return LevelName() == level && Shown("Avenna"); }, 10.0f});
            stages.push_back(Wait(std::string(level) + " under way", 0.2f));
            stages.push_back(Press(std::string("paused in ") + level, SDL_SCANCODE_P, paused));
            stages.push_back(Look(pausePage));
            stages.push_back(Act("p_Main_Resume", way(), [] { return !Shown("Main") && !CanvasSystem::disabled; }));
        }
        stages.push_back(Press("paused to quit", SDL_SCANCODE_P, paused));
        stages.push_back(Act("p_Main_QTD", way(), [] { return Whole("p_QTD_Yes"); }));
        stages.push_back(Act("p_QTD_Yes", way(), [] { return false; }));
    }

    Play(stages);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(reached, stages.size() - 1) << "stopped at \"" << stoppedAt << "\"";
    EXPECT_TRUE(stoppedAt.empty()) << stoppedAt;
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    // The fader's 0.5 s, the loading screen's 0.75 s, the level change's frames.
    EXPECT_GT(backOnTheMenuFrames, 0);
    EXPECT_LE(backOnTheMenuFrames, static_cast<int>(std::ceil(0.5f / FrameTime())) +
                                       static_cast<int>(std::ceil(0.75f / FrameTime())) + 4);
    EXPECT_TRUE(loadingScreenSeen);
    std::printf("At %.3f s a frame: from \"Yes\" to the main menu's first frame %d frames, %.1f s here\n",
                FrameTime(), backOnTheMenuFrames, backOnTheMenuSeconds);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ShippedMenusTest, ::testing::Values(1.0f / 60.0f, 0.2f, 0.5f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param < 0.1f ? std::string("Sixtieth") : info.param < 0.3f ? "Fifth" : "Half";
                         });
} // namespace
