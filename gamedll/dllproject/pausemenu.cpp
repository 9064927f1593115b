// The pause menu: the pause key, the two-phase cross-fades of its pages on unscaled time, how to
// play, the two confirmations, the quit to the main menu through the fader and to the desktop.

#include "pausemenu.h"

#include "dllbinding.h"
#include "dllbodies.h"
#include "linkaccess.h"
#include "menuwidgets.h"
#include "transition.h"

#include "systems/audio/audiosource.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"
#include "vesperengines/components/canvaswidget.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/pausemenu.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/levelmanager.h"

#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\pausemenu.cpp";

PauseMenuState& state = PauseMenuStatics();

using WidgetList = std::vector<CanvasWidget*>;

GameObject* Look(const char* name)
{
    return FindMenuObject(name, "PauseMenu", "PauseMenu_Awake", sourceFile, __LINE__);
}

void AppendWidget(GameObject* object, WidgetList& list)
{
    // An object without a widget has nothing to fade.
    if (auto* widget = object->GetComponent<CanvasWidget>())
        list.push_back(widget);
}

// The root unless listed, its children always, and their children as roots again: so the levels
// two, four, ... below the page are skipped when a level above already listed them.
void CollectWidgets(GameObject* root, WidgetList& list)
{
    if (root == nullptr)
        return;
    const bool listed =
        std::any_of(list.begin(), list.end(), [root](CanvasWidget* widget) { return widget->GetGameObject() == root; });
    if (!listed)
        AppendWidget(root, list);
    for (GameObject* child : root->GetChildrens())
    {
        AppendWidget(child, list);
        for (GameObject* grandchild : child->GetChildrens())
            CollectWidgets(grandchild, list);
    }
}

void SetListAlpha(const WidgetList& list, float alpha)
{
    for (CanvasWidget* widget : list)
        widget->setColor(1.0f, 1.0f, 1.0f, alpha);
}

void SetListsAlpha(std::initializer_list<const WidgetList*> lists, float alpha)
{
    for (const WidgetList* list : lists)
        SetListAlpha(*list, alpha);
}

ThirdPersonController* Player()
{
    GameObject* avenna = GameObject::Find("Avenna");
    return avenna != nullptr ? avenna->GetComponent<ThirdPersonController>() : nullptr;
}

// While paused the game stays stopped, so a cinematic on unscaled time cannot undo the pause.
void HoldPause(const PauseMenu& menu)
{
    if (ThirdPersonController* player = Player())
        player->SetControllerMode(CTRL_DISABLED);
    Time::GetTime().timeScale = 0.0f;
    if (menu.colorGrading != nullptr)
        CanvasSystem::toggleSaturation(menu.colorGrading->id, true);
}

// Records what is in force once, on the way into a pause; a pause pressed again while resuming
// keeps the first record, since the values in force then are the pause's own.
void BeginHold(const PauseMenu& menu)
{
    if (!state.holdingPause)
    {
        ThirdPersonController* player = Player();
        state.heldControllerMode = player != nullptr ? player->controllerMode : CTRL_ACTIVE;
        state.heldTimeScale = Time::GetTime().timeScale;
        const GraphicEngine* renderer = GraphicEngine::GetExisting();
        state.heldColourTable = renderer != nullptr ? renderer->currentColourGradingLUT : 0;
        state.holdingPause = true;
    }
    HoldPause(menu);
}

void EndHold(const PauseMenu& menu)
{
    if (!state.holdingPause)
        return;
    state.holdingPause = false;
    if (ThirdPersonController* player = Player())
        player->SetControllerMode(state.heldControllerMode);
    Time::GetTime().timeScale = state.heldTimeScale;
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (menu.colorGrading != nullptr && renderer != nullptr)
        renderer->currentColourGradingLUT = state.heldColourTable;
}

bool PausePressed()
{
    if (linkaccess::InputGetKeyDown(LinkTable(), KeyCode::P))
        return true;
    return state.pauseInputProfile != nullptr && state.pauseInputProfile->GetKeyDown("Pause");
}

// Starts the first phase of a change to one of the three pages over the pause page.
void OpenPage(PauseMenu* self, const char* page, GameObject* root, const char* focus, const WidgetList& widgets)
{
    state.pausePage = page;
    state.pauseFadeTimer = self->fadeDuration;
    state.pauseFadeOutPhase = true;
    SetActiveIfThere(root, true);
    HighlightWidget(focus);
    SetListAlpha(widgets, 0.0f);
}

void FadePages(PauseMenu* self, float a)
{
    const std::string& page = state.pausePage;
    if (page == "resume")
        SetListsAlpha({&self->QTDelems, &self->QTMelems, &self->HTPelems, &self->mainElems}, a);
    else if (page == "QTD" || page == "QTM" || page == "HTP")
    {
        if (state.pauseFadeOutPhase)
            SetListAlpha(self->mainElems, a);
        else
            SetListAlpha(page == "QTD" ? self->QTDelems : page == "QTM" ? self->QTMelems : self->HTPelems, 1.0f - a);
    }
    else if (state.pauseFadeOutPhase)
        SetListsAlpha({&self->QTDelems, &self->QTMelems, &self->HTPelems}, a);
    else
        SetListAlpha(self->mainElems, 1.0f - a);
}

void SetPages(PauseMenu* self)
{
    const std::string& page = state.pausePage;
    if (page == "resume")
    {
        SetActiveIfThere(state.pauseMainPage, false);
        Input::setCursorVisibility(false);
        EndHold(*self);
        return;
    }
    const bool shown[4] = {page != "QTD" && page != "QTM" && page != "HTP" && state.gamePaused, page == "HTP",
                           page == "QTM", page == "QTD"};
    GameObject* pages[4] = {state.pauseMainPage, state.pauseHowToPlayPage, state.quitToMenuPage, state.quitToDesktopPage};
    for (int k = 0; k < 4; ++k)
        SetActiveIfThere(pages[k], shown[k]);
}
} // namespace

PauseMenuState& PauseMenuStatics()
{
    static PauseMenuState statics;
    return statics;
}

namespace
{
// The four pages and the fader, by name.
void FindPages()
{
    state.pauseMainPage = Look("Main");
    state.pauseHowToPlayPage = Look("p_HTP");
    state.quitToMenuPage = Look("QuitToMainMenu_Confirmation");
    state.quitToDesktopPage = Look("QuitToDesktop_Confirmation");
    state.pauseFader = Look("p_Fader");
    if (state.pauseFader != nullptr && state.pauseFader->GetComponent<ImageFade>() == nullptr)
        Debug::Log(Debug::Warning, "PauseMenu: \"p_Fader\" has no ImageFade; quitting to the main menu is skipped",
                   "PauseMenu_Awake", sourceFile, __LINE__);
}

bool Shown(const GameObject* page)
{
    return page != nullptr && page->GetIsActive();
}

// A reload starts the statics empty while the pages and a pause stay in the level: the pages are
// found again, and a pause in force (a page shown, the game stopped) is taken up with the page
// shown, so the next press resumes. What the pause found in force went with the old statics; the
// resume gives back what a pause from play finds: the player's control, time at its pace and the
// default colour table.
void FindPagesAfterReload(Component*)
{
    FindPages();
    state.pausePage = Shown(state.pauseHowToPlayPage) ? "HTP"
                      : Shown(state.quitToMenuPage)   ? "QTM"
                      : Shown(state.quitToDesktopPage) ? "QTD"
                                                       : "back";
    const bool anyShown = Shown(state.pauseMainPage) || state.pausePage != "back";
    if (!anyShown || Time::GetTime().timeScale != 0.0f)
        return;
    state.gamePaused = true;
    state.holdingPause = true;
    state.heldControllerMode = CTRL_ACTIVE;
    state.heldTimeScale = 1.0f;
    state.heldColourTable = defaultColourGradingLUT;
}

[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class PauseMenu", nullptr, &FindPagesAfterReload);
} // namespace

// [SECTION] Hooks

void PauseMenu_Awake(PauseMenu* self)
{
    state.gamePaused = false;
    state.holdingPause = false;
    FindPages();
    for (GameObject* page : {state.pauseMainPage, state.pauseHowToPlayPage, state.quitToMenuPage, state.quitToDesktopPage})
        SetActiveIfThere(page, false);
    CollectWidgets(state.pauseMainPage, self->mainElems);
    CollectWidgets(state.pauseHowToPlayPage, self->HTPelems);
    CollectWidgets(state.quitToMenuPage, self->QTMelems);
    CollectWidgets(state.quitToDesktopPage, self->QTDelems);
    state.pausePage = "back";
}

void PauseMenu_Start(PauseMenu* self)
{
    state.gamePaused = false;
    Time::GetTime().timeScale = 1.0f;
    self->audioSrc = self->GetGameObject()->GetComponent<AudioSource>();
}

void PauseMenu_Update(PauseMenu* self)
{
    if (state.pauseInputProfile == nullptr)
        state.pauseInputProfile = Input::GetProfile();
    if (state.gamePaused)
        HoldPause(*self);

    if (PausePressed())
    {
        if (state.pausePage == "HTP")
            PauseMenu_HTP_Back(self);
        else
        {
            state.gamePaused = !state.gamePaused;
            if (state.gamePaused)
            {
                SetActiveIfThere(state.pauseMainPage, true);
                HighlightWidget("p_Main_Resume");
                Input::setCursorVisibility(true);
                BeginHold(*self);
                state.pausePage = "back";
                state.pauseFadeTimer = self->fadeDuration;
            }
            else
                PauseMenu_resume(self);
        }
    }

    if (state.pauseFadeTimer > 0.0f)
    {
        CanvasSystem::disabled = true;
        // Counted down before the alphas are set, so the frame that outlasts the phase shows its
        // end: set first, a phase one frame long would leave a page at its start, clear.
        state.pauseFadeTimer = CountDown(state.pauseFadeTimer, Time::GetTime().GetDeltaTime());
        FadePages(self, ShareLeft(state.pauseFadeTimer, self->fadeDuration));
        return;
    }
    CanvasSystem::disabled = false;
    if (state.pauseFadeOutPhase)
    {
        state.pauseFadeOutPhase = false;
        state.pauseFadeTimer = self->fadeDuration;
    }
    SetPages(self);
}

void PauseMenu_OnDestroy(PauseMenu* self)
{
    state.holdingPause = false;
    Time::GetTime().timeScale = 1.0f;
    if (self->colorGrading != nullptr)
        CanvasSystem::toggleSaturation(self->colorGrading->id, false);
}

// [SECTION] Page methods

void PauseMenu_resume(PauseMenu* self)
{
    state.pausePage = "resume";
    state.pauseFadeTimer = self->fadeDuration;
    state.pauseFadeOutPhase = true;
    state.gamePaused = false;
}

void PauseMenu_toggleHTP(PauseMenu* self)
{
    OpenPage(self, "HTP", state.pauseHowToPlayPage, "p_HTP_Back", self->HTPelems);
}

void PauseMenu_toggleQTM(PauseMenu* self)
{
    OpenPage(self, "QTM", state.quitToMenuPage, "p_QTM_Yes", self->QTMelems);
}

void PauseMenu_toggleQTD(PauseMenu* self)
{
    OpenPage(self, "QTD", state.quitToDesktopPage, "p_QTD_Yes", self->QTDelems);
}

void PauseMenu_QTM_Yes(PauseMenu* self)
{
    (void)self;
    std::cout << "Going to main menu" << std::endl;
    auto* fade = state.pauseFader != nullptr ? state.pauseFader->GetComponent<ImageFade>() : nullptr;
    if (fade != nullptr)
        fade->startLoad();
}

void PauseMenu_QTD_Yes(PauseMenu* self)
{
    (void)self;
    LevelManager::Quit();
}

void PauseMenu_HTP_Back(PauseMenu* self)
{
    state.pausePage = "back";
    state.pauseFadeTimer = self->fadeDuration;
    state.pauseFadeOutPhase = true;
    SetActiveIfThere(state.pauseMainPage, true);
    HighlightWidget("p_Main_Resume");
    SetListsAlpha({&self->HTPelems, &self->QTDelems, &self->QTMelems}, 0.0f);
}

void PauseMenu_playSound(PauseMenu* self, std::string clip)
{
    if (self->audioSrc == nullptr)
        return;
    self->audioSrc->setClip(clip);
    self->audioSrc->play();
}
