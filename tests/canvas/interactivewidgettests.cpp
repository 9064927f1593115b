// A scripted menu: hover and its events, keyboard focus along neighbours, clicks, checkbox
// toggles, slider steps by keys and arrows, drag and release, overriding and disabled.

#include "canvasfixture.h"
#include "input/inputfixture.h"

#include "systems/input/gamepad.h"
#include "systems/input/inputprofile.h"

#include <cstdint>

using namespace canvastest;

namespace
{
class MenuTest : public CanvasTest
{
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        playObject = ObjectAt("Play", 0.0f, 100.0f);
        play = playObject->AddComponent<Button>();
        canvasObject = playObject->GetParent();
        quitObject = ObjectAt("Quit", 0.0f, -100.0f);
        quitObject->SetParent(canvasObject);
        quit = quitObject->AddComponent<Button>();
        for (Button* b : {play, quit})
        {
            b->defaultState = &normal;
            b->hoverState = &hover;
            b->currentTexture = &normal;
            b->onMouseOver.push_back(EventOf(hovered));
        }
        play->onClick.push_back(EventOf(clicked));
        quit->onCancel.push_back(EventOf(cancelled));
        play->downNeighbour = quit;
        quit->upNeighbour = play;
    }

    Texture normal = Sized(200, 80);
    Texture hover = Sized(200, 80);
    GameObject* playObject = nullptr;
    GameObject* quitObject = nullptr;
    GameObject* canvasObject = nullptr;
    Button* play = nullptr;
    Button* quit = nullptr;
};

TEST_F(MenuTest, MovingTheMouseOntoAButtonHoversItAndRunsItsMouseOverOnce)
{
    auto [x, y] = Window(0.0f, 100.0f);
    Frame(x, y);
    EXPECT_EQ(play->state, ButtonState::Hover);
    EXPECT_EQ(play->currentTexture, &hover);
    EXPECT_EQ(CanvasSystem::overWidget, play);
    EXPECT_EQ(CanvasSystem::currWidget, play);
    Frame(x + 5.0f, y);
    Frame(x + 5.0f, y);
    EXPECT_EQ(recorder.Count("Hovered"), 1);

    // Leaving it keeps the hover; the other button taking the focus ends it.
    Frame(10.0f, 10.0f);
    EXPECT_EQ(play->state, ButtonState::Hover);
    EXPECT_EQ(CanvasSystem::currWidget, nullptr);
    auto [qx, qy] = Window(0.0f, -100.0f);
    Frame(qx, qy);
    EXPECT_EQ(play->state, ButtonState::Default);
    EXPECT_EQ(play->currentTexture, &normal);
    EXPECT_EQ(quit->state, ButtonState::Hover);
    EXPECT_EQ(recorder.Count("Hovered"), 2);
}

TEST_F(MenuTest, NavigationKeysMoveTheFocusWithoutMouseOverEvents)
{
    play->setCurrWidget(false);
    Frame(0.0f, 0.0f, {{KeyCode::DownArrow, KeyState::Pressed}});
    EXPECT_EQ(CanvasSystem::overWidget, quit);
    EXPECT_EQ(play->state, ButtonState::Default);
    // Up and down together act as up alone.
    Frame(0.0f, 0.0f, {{KeyCode::UpArrow, KeyState::Pressed}, {KeyCode::DownArrow, KeyState::Pressed}});
    EXPECT_EQ(CanvasSystem::overWidget, play);
    EXPECT_EQ(recorder.Count("Hovered"), 0);
    // Held keys are not presses.
    Frame(0.0f, 0.0f, {{KeyCode::DownArrow, KeyState::Held}});
    EXPECT_EQ(CanvasSystem::overWidget, play);

    Frame(0.0f, 0.0f, {{KeyCode::KeypadEnter, KeyState::Pressed}});
    Frame(0.0f, 0.0f, {{KeyCode::Space, KeyState::Pressed}});
    EXPECT_EQ(recorder.Count("Clicked"), 2);
    quit->setCurrWidget(false);
    Frame(0.0f, 0.0f, {{KeyCode::Escape, KeyState::Pressed}});
    EXPECT_EQ(recorder.Count("Cancelled"), 1);
}

TEST_F(MenuTest, AClickActivatesTheHoveredButtonOnlyWhileItIsAlsoTheCurrentWidget)
{
    auto [x, y] = Window(0.0f, 100.0f);
    Frame(x, y);
    Frame(x, y, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_EQ(recorder.Count("Clicked"), 1);

    // The mouse moved off: currWidget clears, so a click does nothing though play stays hovered.
    Frame(10.0f, 10.0f, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_EQ(CanvasSystem::overWidget, play);
    EXPECT_EQ(recorder.Count("Clicked"), 1);
}

// A page just opened under a pointer at rest: its first widget has the focus from the keys, and
// a press on the button under the pointer presses that button, not the focused one.
TEST_F(MenuTest, APressOnAButtonUnderAStillPointerPressesThatButton)
{
    quit->onClick.push_back(EventOf(changed));
    auto [qx, qy] = Window(0.0f, -100.0f);
    Input::mousePosition = Vec2D(qx, qy);
    CanvasSystem::prevMousePos = Input::mousePosition;
    play->setCurrWidget(false);
    Frame(qx, qy, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_EQ(recorder.Count("Changed"), 1) << "Quit, under the pointer";
    EXPECT_EQ(recorder.Count("Clicked"), 0) << "not Play, which the keys chose";
    EXPECT_EQ(CanvasSystem::overWidget, quit);

    // A click on nothing still presses the widget the keys chose.
    play->setCurrWidget(false);
    Frame(qx, qy + 300.0f);
    Frame(qx, qy + 300.0f);
    play->setCurrWidget(false);
    Frame(qx, qy + 300.0f, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_EQ(recorder.Count("Clicked"), 1);
}

// The player's pad: its A presses the focused button, its stick moves the focus once a push.
TEST_F(MenuTest, ThePadsAPressesAndItsStickMovesTheFocusOnceAPush)
{
    inputtest::FakeGamepads pads;
    Gamepad::SetDevices(&pads);
    pads.Plug(0);
    InputProfile* profile = Input::GetProfile();
    quit->downNeighbour = play;
    play->setCurrWidget(false);
    const auto padFrame = [&](std::uint16_t buttons, std::int16_t stickY) {
        pads.Pad(0).wButtons = buttons;
        pads.Pad(0).sThumbLY = stickY;
        Input::EarlyUpdate();
        CanvasSystem::update();
        Input::LateUpdate();
    };
    padFrame(0, -30000);
    EXPECT_EQ(CanvasSystem::overWidget, quit) << "pushed down";
    padFrame(0, -30000);
    EXPECT_EQ(CanvasSystem::overWidget, quit) << "held down: no new push";
    padFrame(0, 0);
    padFrame(0, 30000);
    EXPECT_EQ(CanvasSystem::overWidget, play) << "pushed up";
    padFrame(GamepadButton::A, 0);
    padFrame(GamepadButton::A, 0);
    EXPECT_EQ(recorder.Count("Clicked"), 1) << "once a press of A";
    EXPECT_EQ(recorder.Count("Cancelled"), 0);
    padFrame(0, 0);
    Input::ReturnProfile(profile);
    Gamepad::SetDevices(nullptr);
    inputtest::ResetInputStatics();
}

TEST_F(MenuTest, DisabledFreezesTheWholeUi)
{
    play->setCurrWidget(false);
    CanvasSystem::disabled = true;
    auto [qx, qy] = Window(0.0f, -100.0f);
    Frame(qx, qy, {{KeyCode::DownArrow, KeyState::Pressed}, {KeyCode::Space, KeyState::Pressed}});
    EXPECT_EQ(CanvasSystem::currWidget, nullptr);
    EXPECT_EQ(CanvasSystem::overWidget, play);
    EXPECT_EQ(quit->state, ButtonState::Default);
    EXPECT_EQ(recorder.Count("Clicked"), 0);
    EXPECT_EQ(CanvasSystem::prevMousePos.x, 0.0f);

    // A finished level load clears it.
    CanvasSystem::disabled = true;
    GameEngine::loadState = 3;
    game->Update();
    EXPECT_FALSE(CanvasSystem::disabled);
}

TEST_F(MenuTest, WhileASliderIsDraggedButtonsIgnoreTheMouse)
{
    CanvasSystem::overriding = true;
    auto [x, y] = Window(0.0f, 100.0f);
    Frame(x, y);
    EXPECT_EQ(play->state, ButtonState::Default);
    EXPECT_EQ(CanvasSystem::overWidget, nullptr);
}

TEST_F(MenuTest, ButtonsWithoutTexturesAreNeverHit)
{
    play->defaultState = nullptr;
    play->currentTexture = nullptr;
    auto [x, y] = Window(0.0f, 100.0f);
    Frame(x, y);
    EXPECT_EQ(play->state, ButtonState::Default);
}

TEST_F(MenuTest, TheInitialWidgetTakesTheFocusWhenTheCanvasIsEnabled)
{
    auto* canvas = canvasObject->GetComponent<Canvas>();
    canvas->SetInitialWidget(quit);
    canvas->SetIsEnabled(false);
    canvas->SetIsEnabled(true);
    EXPECT_EQ(CanvasSystem::overWidget, quit);
    EXPECT_EQ(recorder.Count("Hovered"), 0);
}

class CheckboxTest : public CanvasTest
{
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        box = ObjectAt("Fullscreen", 0.0f, 0.0f)->AddComponent<Checkbox>();
        box->defaultState = &off;
        box->defaultStateHover = &offHover;
        box->selectedState = &on;
        box->selectedStateHover = &onHover;
        box->currentTexture = &off;
        box->onValueChange.push_back(EventOf(changed));
    }

    Texture off = Sized(64, 64);
    Texture offHover = Sized(64, 64);
    Texture on = Sized(64, 64);
    Texture onHover = Sized(64, 64);
    Checkbox* box = nullptr;
};

TEST_F(CheckboxTest, TogglingAHoveredCheckboxRunsItsEventsAndShowsTheSelectedHoverTexture)
{
    Frame(960.0f, 600.0f);
    EXPECT_EQ(box->state, ButtonState::Hover);
    EXPECT_EQ(box->currentTexture, &offHover);
    Frame(960.0f, 600.0f, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_TRUE(box->getBool());
    EXPECT_EQ(recorder.Count("Changed"), 1);
    EXPECT_EQ(box->currentTexture, &onHover);
    box->unsetCurrWidget();
    EXPECT_EQ(box->currentTexture, &on);
    EXPECT_EQ(CanvasSystem::overWidget, nullptr);
}

TEST_F(CheckboxTest, EscapeOnAFocusedCheckboxRunsItsCancelEventsAndLeavesItsValue)
{
    box->onCancel.push_back(EventOf(cancelled));
    box->setCurrWidget(false);
    Frame(0.0f, 0.0f, {{KeyCode::Escape, KeyState::Pressed}});
    EXPECT_EQ(recorder.Count("Cancelled"), 1);
    EXPECT_FALSE(box->getBool());
    EXPECT_EQ(recorder.Count("Changed"), 0);
}

TEST_F(CheckboxTest, ACheckboxOutsideALevelDoesNothingOnStart)
{
    Checkbox loose;
    loose.defaultPath = "textures/missing.png";
    GameObject prefab;
    Component* added = prefab.AddComponent(loose);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(static_cast<Checkbox*>(added)->defaultState, nullptr);
    EXPECT_EQ(prefab.GetParent(), &prefab);
}

class SliderTest : public CanvasTest
{
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        slider = ObjectAt("Volume", 0.0f, 0.0f)->AddComponent<Slider>();
        slider->background = &bar;
        slider->node = &knob;
        slider->nodeHover = &knob;
        slider->nodeActive = &knob;
        slider->leftHandle = &arrow;
        slider->leftHandleHover = &arrow;
        slider->rightHandle = &arrow;
        slider->rightHandleHover = &arrow;
        slider->currentNode = &knob;
        slider->currentLeft = &arrow;
        slider->currentRight = &arrow;
        slider->steps = 4;
        slider->onValueChange.push_back(EventOf(changed));
    }

    // Travel 200: the bar is 220 wide and the node 20.
    Texture bar = Sized(220, 20);
    Texture knob = Sized(20, 20);
    Texture arrow = Sized(30, 30);
    Slider* slider = nullptr;
};

TEST_F(SliderTest, StepsAreClampedToTheRangeAndRunTheValueChange)
{
    slider->currValue = 0.9f;
    slider->sliderState = Slider::State::NodeActive;
    slider->right();
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
    EXPECT_EQ(recorder.Count("Changed"), 1);
    slider->currValue = 0.1f;
    slider->left();
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    slider->setValue(5.0f);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);

    // Stored steps below 1 count as 1 instead of dividing by zero.
    slider->steps = 0;
    slider->currValue = 1.0f;
    slider->left();
    EXPECT_FLOAT_EQ(slider->getValue(), 0.0f);
    slider->editorVarCallback(*static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<Slider>())->FindVariable("steps"));
    EXPECT_EQ(slider->steps, 1);
}

TEST_F(SliderTest, KeysMoveBetweenArrowsAndNodeAndStepTheValueWhenActive)
{
    slider->currValue = 0.5f;
    slider->setCurrWidget(false);
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeHover);
    slider->left();
    EXPECT_EQ(slider->GetSliderState(), Slider::State::LeftHover);
    slider->activate();
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    // Up with an arrow hovered does nothing.
    InteractiveWidget other;
    slider->upNeighbour = &other;
    slider->up();
    EXPECT_EQ(slider->GetSliderState(), Slider::State::LeftHover);
    slider->upNeighbour = nullptr;
    slider->right();
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeHover);
    slider->activate();
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeActive);
    slider->right();
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);

    // Escape lets go of a node made active by the keyboard.
    Frame(0.0f, 0.0f, {{KeyCode::Escape, KeyState::Pressed}});
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeHover);
}

TEST_F(SliderTest, DraggingTheNodeMovesTheValueByWindowPixelsOverTheTravel)
{
    slider->currValue = 0.5f;
    // The node of 0.5 sits at the bar's centre.
    Frame(960.0f, 600.0f);
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeHover);
    EXPECT_EQ(CanvasSystem::overWidget, slider);
    Frame(960.0f, 600.0f, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeActive);
    EXPECT_TRUE(Slider::dragging);
    EXPECT_TRUE(CanvasSystem::overriding);
    Frame(970.0f, 600.0f, {{KeyCode::Mouse0, KeyState::Held}});
    EXPECT_NEAR(slider->getValue(), 0.55f, 1e-5f);
    Frame(970.0f, 600.0f, {{KeyCode::Mouse0, KeyState::Released}});
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeHover);
    EXPECT_FALSE(Slider::dragging);
    EXPECT_FALSE(CanvasSystem::overriding);
}

TEST_F(SliderTest, TheNodeIsHitWhereItIsDrawnAndAnEmptyRangePutsItAtTheBarsStart)
{
    // Range 0.5 to 1 with value 0.5: drawn at the bar's start, not at v/max of the way along.
    slider->minValue = 0.5f;
    slider->currValue = 0.5f;
    Frame(960.0f - 110.0f, 600.0f);
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeHover);

    slider->unsetCurrWidget();
    slider->minValue = 1.0f;
    slider->currValue = 1.0f;
    Frame(960.0f - 110.0f, 601.0f);
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeHover);
    Slider empty;
    empty.maxValue = 0.0f;
    EXPECT_EQ(empty.getNormalizedValue(), 0.0f);
}

// The audio page as it opens: the volume slider has the focus from the keys, a button stands
// below it.
class SliderAndButtonTest : public SliderTest
{
protected:
    void SetUp() override
    {
        SliderTest::SetUp();
        GameObject* backObject = ObjectAt("Back", 0.0f, -200.0f);
        backObject->SetParent(slider->GetGameObject()->GetParent());
        back = backObject->AddComponent<Button>();
        back->defaultState = &button;
        back->hoverState = &button;
        back->currentTexture = &button;
        back->onClick.push_back(EventOf(clicked));
    }

    Texture button = Sized(200, 80);
    Button* back = nullptr;
};

// Moved onto the button and pressed within one frame, as at a few frames a second: the press is
// the button's, and the slider chosen by the keys does not take it as the start of a drag (which
// would hold the mouse from every button for as long as the presses went on).
TEST_F(SliderAndButtonTest, AKeyChosenSliderLeavesAClickOnAButtonToTheButton)
{
    slider->setCurrWidget(false);
    auto [bx, by] = Window(0.0f, -200.0f);
    Frame(bx, by, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_EQ(recorder.Count("Clicked"), 1);
    EXPECT_FALSE(Slider::dragging);
    EXPECT_FALSE(CanvasSystem::overriding);
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NotCurr);
    Frame(bx, by, {{KeyCode::Mouse0, KeyState::Released}});
    Frame(bx, by, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_EQ(recorder.Count("Clicked"), 2) << "and the next press as well";
}

// On a page with buttons the canvas system runs its keys and clicks: a click on a hovered arrow
// is the slider's own, one step.
TEST_F(SliderAndButtonTest, AClickOnAnArrowStepsTheValueOnce)
{
    slider->currValue = 0.5f;
    Frame(960.0f - 160.0f, 600.0f);
    ASSERT_EQ(slider->GetSliderState(), Slider::State::LeftHover);
    Frame(960.0f - 160.0f, 600.0f, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    EXPECT_EQ(recorder.Count("Changed"), 1);
}

// Escape on a taken node only lets it go; Escape on the slider at rest runs its cancel events,
// which leave the page.
TEST_F(SliderAndButtonTest, EscapeLetsGoOfATakenNodeBeforeItCancels)
{
    slider->onCancel.push_back(EventOf(cancelled));
    slider->setCurrWidget(false);
    slider->activate();
    ASSERT_EQ(slider->GetSliderState(), Slider::State::NodeActive);
    Frame(0.0f, 0.0f, {{KeyCode::Escape, KeyState::Pressed}});
    EXPECT_EQ(slider->GetSliderState(), Slider::State::NodeHover);
    EXPECT_EQ(recorder.Count("Cancelled"), 0);
    Frame(0.0f, 0.0f, {{KeyCode::Escape, KeyState::Released}});
    Frame(0.0f, 0.0f, {{KeyCode::Escape, KeyState::Pressed}});
    EXPECT_EQ(recorder.Count("Cancelled"), 1);
}

TEST_F(SliderTest, ClickingAnArrowStepsTheValue)
{
    slider->currValue = 0.5f;
    // The left arrow sits at the bar's half width plus the padding: 110 + 50.
    Frame(960.0f - 160.0f, 600.0f);
    EXPECT_EQ(slider->GetSliderState(), Slider::State::LeftHover);
    Frame(960.0f - 160.0f, 600.0f, {{KeyCode::Mouse0, KeyState::Pressed}});
    EXPECT_FLOAT_EQ(slider->getValue(), 0.25f);
    // Sliders do not set running: the navigation keys do nothing with only sliders on canvases.
    Frame(960.0f - 160.0f, 600.0f, {{KeyCode::RightArrow, KeyState::Pressed}});
    EXPECT_EQ(slider->GetSliderState(), Slider::State::LeftHover);
}
} // namespace
