// The title screen: the fire, the page fades through the transition image, the options sub-pages
// behind the curtain with the hand and the background sliding, the two credits pages, the menu
// sounds, the level start and the quit.

#include "mainmenu.h"

#include "dllbinding.h"
#include "dllbodies.h"
#include "menuwidgets.h"
#include "transition.h"

#include "systems/audio/audiosource.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/2d/canvassystem.h"
#include "vesperengines/components/mainmenu.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <numbers>
#include <string>
#include <utility>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\mainmenu.cpp";
constexpr int fireFrameCount = 12;
// The options background and the curtain slide this far above the hand's path.
constexpr float backgroundRaise = 250.0f;
// The curtain's fade each way, whatever the slide's length.
constexpr float curtainFade = 0.5f;

MainMenuState& state = MainMenuStatics();

float UnscaledDelta()
{
    return Time::GetTime().GetDeltaTime();
}

GameObject* Look(const char* name)
{
    return FindMenuObject(name, "MainMenu", "MainMenu_Start", sourceFile, __LINE__);
}

// The first sprite of object, with a warning when the object is there without one.
SpriteRenderer2D* SpriteOf(GameObject* object)
{
    if (object == nullptr)
        return nullptr;
    auto* sprite = object->GetComponent<SpriteRenderer2D>();
    if (sprite == nullptr)
    {
        const std::string text = "MainMenu: \"" + object->GetName() + "\" has no SpriteRenderer2D; its fade is skipped";
        Debug::Log(Debug::Warning, text.c_str(), "MainMenu_Start", sourceFile, __LINE__);
    }
    return sprite;
}

void SetAlpha(SpriteRenderer2D* sprite, float alpha)
{
    if (sprite != nullptr)
        sprite->color.a = alpha;
}

void SetWorldPosition(GameObject* object, const Vec3D& position)
{
    if (object != nullptr && object->GetTransform() != nullptr)
        object->GetTransform()->SetWorldPosition(position);
}

// Over a copy of the list, since a child that changes its active flag may touch its parent.
void SetChildrenActive(GameObject* owner, bool active)
{
    const std::list<GameObject*> children = owner->GetChildrens();
    for (GameObject* child : children)
        child->SetActive(active);
}

void BeginPageFade(float duration, int page)
{
    state.transitionDuration = duration;
    state.transitionTimer = duration;
    state.targetPage = page;
    state.pageFadingIn = true;
    CanvasSystem::disabled = true;
}

// The switch while the transition image is opaque.
void ShowTargetPage(GameObject* owner)
{
    switch (state.targetPage)
    {
    case 1:
        SetChildrenActive(owner, false);
        SetActiveIfThere(state.optionsPage, true);
        // The first button of the list, as on every page opened by the keys.
        HighlightWidget("Display");
        break;
    case 2:
        SetChildrenActive(owner, false);
        SetActiveIfThere(state.howToPlayPage, true);
        HighlightWidget("h_Back");
        break;
    case 3:
        SetChildrenActive(owner, false);
        SetActiveIfThere(state.creditsPage, true);
        break;
    case 4:
        for (GameObject* page : {state.optionsPage, state.howToPlayPage, state.creditsPage})
            if (page != nullptr && page->GetIsActive())
                page->SetActive(false);
        SetChildrenActive(owner, true);
        HighlightWidget("PlayGame");
        break;
    default:
        break;
    }
}

void ShowRequestedSubPage()
{
    SetActiveIfThere(state.optionsMainPage, false);
    const auto open = [](GameObject* page, const char* focus) {
        if (page != nullptr && !page->GetIsActive())
        {
            page->SetActive(true);
            HighlightWidget(focus);
        }
    };
    if (state.optionsSubPage == "display")
        open(state.displaySubPage, "d_Fullscreen_Checkbox");
    else if (state.optionsSubPage == "gameplay")
        open(state.gameplaySubPage, "g_xAxis_Checkbox");
    else if (state.optionsSubPage == "audio")
        open(state.audioSubPage, "a_Master_Slider");
    else if (state.optionsSubPage == "back")
    {
        // The focus goes back to the list's button of the sub-page left: left on that page's
        // Back, now hidden, the keys would move it among hidden widgets.
        const char* cameFrom = nullptr;
        const std::pair<GameObject*, const char*> pages[] = {
            {state.audioSubPage, "Audio"}, {state.gameplaySubPage, "Gameplay"}, {state.displaySubPage, "Display"}};
        for (const auto& [page, button] : pages)
            if (page != nullptr && page->GetIsActive())
            {
                page->SetActive(false);
                cameFrom = button;
            }
        SetActiveIfThere(state.optionsMainPage, true);
        if (cameFrom != nullptr)
            HighlightWidget(cameFrom);
    }
}

void AnimateFire(float dt)
{
    if (state.fireFrameTimer >= 0.0f)
    {
        state.fireFrameTimer -= dt;
        return;
    }
    state.fireFrameTimer = state.fireFrameDuration;
    state.fireFrameIndex += 1.0f;
    if (state.fireFrameIndex >= static_cast<float>(fireFrameCount))
        state.fireFrameIndex = 0.0f;
    if (state.fireSprite != nullptr)
        state.fireSprite->setSprite(MainMenuFireFrame(static_cast<int>(state.fireFrameIndex)));
}

void FadePageIn(GameObject* owner, float dt)
{
    CanvasSystem::overriding = false;
    if (state.transitionTimer > 0.0f)
    {
        state.transitionTimer = CountDown(state.transitionTimer, dt);
        SetAlpha(state.transitionSprite, 1.0f - CosineRamp(ShareLeft(state.transitionTimer, state.transitionDuration)));
        return;
    }
    state.pageFadingIn = false;
    ShowTargetPage(owner);
    state.pageFadingOut = true;
    state.transitionTimer = state.transitionDuration;
}

void FadePageOut(float dt)
{
    if (state.transitionTimer > 0.0f)
    {
        state.transitionTimer = CountDown(state.transitionTimer, dt);
        SetAlpha(state.transitionSprite, CosineRamp(ShareLeft(state.transitionTimer, state.transitionDuration)));
        return;
    }
    state.pageFadingOut = false;
    SetAlpha(state.transitionSprite, 0.0f);
    state.transitionTimer = 0.0f;
    CanvasSystem::disabled = false;
}

// The curtain's ramps run half a cosine period in 0.5 s each way.
void FadeCurtainIn(float dt)
{
    if (state.transitionTimer > 0.0f)
    {
        state.transitionTimer = CountDown(state.transitionTimer, dt);
        SetAlpha(state.curtainSprite, 1.0f - CosineRamp(ShareLeft(state.transitionTimer, curtainFade)));
        return;
    }
    state.curtainFadingIn = false;
    ShowRequestedSubPage();
    state.curtainFadingOut = true;
    state.transitionTimer = curtainFade;
}

void FadeCurtainOut(float dt)
{
    if (state.transitionTimer > 0.0f)
    {
        state.transitionTimer = CountDown(state.transitionTimer, dt);
        SetAlpha(state.curtainSprite, CosineRamp(ShareLeft(state.transitionTimer, curtainFade)));
        return;
    }
    state.curtainFadingOut = false;
    state.transitionTimer = 0.0f;
}

// The slide counts up; its last step is taken at its end, however far the last frame overran it,
// so the hand and the background stop exactly where they were sent.
void Slide(float dt)
{
    const float s = CosineRamp(std::min(state.slideProgress, 1.0f));
    SetAlpha(state.handSprite, state.slideFadeHandIn ? 0.7f * s + 0.3f : 1.0f - 0.7f * s);
    SetWorldPosition(state.optionsHand, state.handStart + (state.handEnd - state.handStart) * s);
    const Vec3D background = state.backgroundStart + (state.backgroundEnd - state.backgroundStart) * s;
    SetWorldPosition(state.optionsBackground, background);
    SetWorldPosition(state.optionsCurtain, background);
    if (state.slideProgress >= 1.0f)
    {
        state.slideActive = false;
        CanvasSystem::disabled = false;
        return;
    }
    // A slide of no length is over in the next frame.
    state.slideProgress += TransitionProgress(dt, state.transitionDuration);
}
} // namespace

MainMenuState& MainMenuStatics()
{
    static MainMenuState statics;
    return statics;
}

std::string MainMenuFireFrame(int index)
{
    return "data/images/MenuFire/UI_Screen_" + std::to_string(index + 1) + ".png";
}

// [SECTION] Hooks

namespace
{
// The menu's objects, sprites and sound, by name.
void FindMenuParts(MainMenu* self)
{
    // Looked up for the warning only: the steps reach them by name.
    Look("MainMenu");
    state.optionsPage = Look("Options");
    state.howToPlayPage = Look("HowToPlay");
    Look("PlayGame");
    state.creditsPage = Look("Credits");
    state.transitionBackground = Look("transitionBG");
    state.optionsCurtain = Look("OptionsBGCurtain");
    state.optionsHand = Look("OptionsBGHand");
    state.optionsBackground = Look("OptionsBGMain");
    state.transitionSprite = SpriteOf(state.transitionBackground);
    state.curtainSprite = SpriteOf(state.optionsCurtain);
    state.audioSubPage = Look("Audio_Sub");
    state.displaySubPage = Look("Display_Sub");
    state.gameplaySubPage = Look("Gameplay_Sub");
    state.optionsMainPage = Look("Options_Main");
    state.handSprite = SpriteOf(state.optionsHand);
    state.bgmObject = Look("BGM");
    state.menuAudio = self->GetGameObject()->GetComponent<AudioSource>();
    if (state.menuAudio == nullptr)
        Debug::Log(Debug::Warning, "MainMenu: its object has no AudioSource; the menu sounds are skipped",
                   "MainMenu_Start", sourceFile, __LINE__);
    state.fireSprite = SpriteOf(Look("m_Background_Fire"));
    state.fireFrameDuration = 1.0f / self->fps;
    state.fireFrameTimer = state.fireFrameDuration;
}

// A reload starts the statics empty while the menu stays on screen: its objects are found again
// and the fire burns on. A page or curtain change in flight lost its timers with them, so it ends
// where it stands: the transition images clear and the menu takes input again. The credits page
// on show tells which one "back" leaves.
void FindAgainAfterReload(Component* component)
{
    FindMenuParts(static_cast<MainMenu*>(component));
    if (CanvasSystem::disabled)
    {
        SetAlpha(state.transitionSprite, 0.0f);
        SetAlpha(state.curtainSprite, 0.0f);
        CanvasSystem::disabled = false;
    }
    const GameObject* secondPage = GameObject::Find("c_Page2");
    state.creditsPageIndex = secondPage != nullptr && secondPage->GetIsActive() ? 2 : 1;
}

[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class MainMenu", nullptr, &FindAgainAfterReload);
} // namespace

void MainMenu_Start(MainMenu* self)
{
    FindMenuParts(self);
    HighlightWidget("PlayGame");
    state.fireFrameIndex = 0.0f;
}

void MainMenu_Update(MainMenu* self)
{
    const float dt = UnscaledDelta();
    AnimateFire(dt);
    if (state.pageFadingIn)
        FadePageIn(self->GetGameObject(), dt);
    if (state.pageFadingOut)
        FadePageOut(dt);
    if (state.curtainFadingIn)
        FadeCurtainIn(dt);
    if (state.curtainFadingOut)
        FadeCurtainOut(dt);
    if (state.slideActive)
        Slide(dt);
}

// [SECTION] Menu methods

void MainMenu_loadLevel(MainMenu* self, std::string level)
{
    (void)self;
    AudioSource* music = state.bgmObject != nullptr ? state.bgmObject->GetComponent<AudioSource>() : nullptr;
    if (music != nullptr)
        music->stop();
    CanvasSystem::disabled = true;
    LevelManager::LoadLevel(level);
}

void MainMenu_quitGame(MainMenu* self)
{
    (void)self;
    LevelManager::Quit();
}

void MainMenu_loadHowToPlay(MainMenu* self)
{
    (void)self;
    BeginPageFade(0.7f, 2);
}

void MainMenu_loadOptions(MainMenu* self)
{
    (void)self;
    BeginPageFade(0.5f, 1);
}

void MainMenu_loadCredits(MainMenu* self)
{
    (void)self;
    BeginPageFade(0.5f, 3);
    state.creditsPageIndex = 1;
    HighlightWidget("c_Back");
}

void MainMenu_returnToMainMenu(MainMenu* self)
{
    (void)self;
    BeginPageFade(0.5f, 4);
}

void MainMenu_playSound(MainMenu* self, std::string clip)
{
    (void)self;
    if (state.menuAudio == nullptr)
        return;
    state.menuAudio->setClip(clip);
    state.menuAudio->play();
}

void MainMenu_lerp(MainMenu* self, Vec3D handStart, Vec3D handEnd, float duration, std::string subPage, bool fadeHandIn)
{
    (void)self;
    const Vec3D raise(0.0f, backgroundRaise, 0.0f);
    state.handStart = handStart;
    state.handEnd = handEnd;
    state.backgroundStart = handStart + raise;
    state.backgroundEnd = handEnd + raise;
    state.transitionDuration = duration;
    state.transitionTimer = curtainFade;
    state.slideActive = true;
    state.slideProgress = 0.0f;
    state.optionsSubPage = subPage;
    state.curtainFadingIn = true;
    state.slideFadeHandIn = fadeHandIn;
    CanvasSystem::disabled = true;
}

void MainMenu_creditsBack(MainMenu* self)
{
    (void)self;
    if (state.creditsPageIndex == 1)
    {
        BeginPageFade(0.5f, 4);
        return;
    }
    --state.creditsPageIndex;
    SetActiveIfThere(GameObject::Find("c_Page1"), true);
    SetActiveIfThere(GameObject::Find("c_Page2"), false);
    SetActiveIfThere(GameObject::Find("c_Next"), true);
    HighlightWidget("c_Next");
}

void MainMenu_creditsNext(MainMenu* self)
{
    (void)self;
    const bool toSecond = state.creditsPageIndex == 1;
    state.creditsPageIndex = toSecond ? 2 : 1;
    SetActiveIfThere(GameObject::Find("c_Page1"), !toSecond);
    SetActiveIfThere(GameObject::Find("c_Page2"), toSecond);
}
