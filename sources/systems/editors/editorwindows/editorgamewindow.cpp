/*
 * Shows the game's picture inside the editor and switches between editing and playing. Play copies
 * the open levels through their serialized form, keeps the copies here, shuts the edited
 * hierarchies down and leaves the engine to load the level it runs; Stop removes what ran and
 * hands the kept copies back as the open levels. Render draws the picture, then the toolbar, whose
 * buttons call Play and Stop, then places the image and stores its rectangle, which the next
 * Render needs to map the mouse. The selection crosses both switches as hierarchy paths rather
 * than pointers, with the level index rewritten on the way.
 */
#include "systems/editors/editorwindows/editorgamewindow.h"

#include "systems/audio/audiosystem.h"
#include "systems/core/debug/debug.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/reflection/typedata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "vesperengines/archetype.h"
#include "vesperengines/component.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

namespace
{
// The toolbar labels and the keyboard help spell these keys out as text, so a key changed here
// needs those strings changed with it.
constexpr KeyCode playKey = KeyCode::F5;
constexpr KeyCode pauseKey = KeyCode::F6;
constexpr KeyCode nextFrameKey = KeyCode::F7;
constexpr KeyCode muteKey = KeyCode::F8;
constexpr KeyCode maximiseKey = KeyCode::F9;
constexpr KeyCode escapeKey = KeyCode::Escape;
// OpenPopup, GetID and BeginPopupModal all derive the popup's id from this one string; with
// differing strings the popup would neither be drawn nor found again by LateUpdate.
constexpr const char* maximisedPopup = "Maximised Window";

bool KeyPressed(KeyCode key)
{
    return Input::inputMap[static_cast<int>(key)] == KeyState::Pressed;
}

// A new level of the registered class, or null when the registry cannot make one.
Level* CreateRegisteredLevel()
{
    if (VesperEngine::engineInstance == nullptr)
        return nullptr;
    TypeData* type = VesperEngine::RTTISys().LookupType<Level>();
    if (type == nullptr || type->create == nullptr)
        return nullptr;
    // The cast is unchecked: it relies on the registry entry looked up for Level really making a
    // Level. The caller owns the result.
    return static_cast<Level*>(type->create());
}

// A copy of level through its file form, with its unsaved-changes flag; null when
// the level cannot be written or read back.
Level* Snapshot(Level* level)
{
    DataObject data;
    if (!Serializer::levelToDataObject(level, data))
        return nullptr;
    Level* copy = CreateRegisteredLevel();
    if (copy == nullptr)
        return nullptr;
    if (!Serializer::unserializeLevelData(copy, data))
    {
        // Until it is returned the copy belongs to this function, so a failed read has to free it
        // here.
        delete copy;
        return nullptr;
    }
    // Set after the read, so whatever reading does to the flag is overwritten. Stop thus brings
    // back a level with unsaved edits still marked as such.
    copy->isModified = level->isModified;
    return copy;
}

// The reason completes the sentence begun below, so callers pass lower-case text with its own full
// stop.
void LogPlayRefused(const std::string& why)
{
    const std::string message = "The game cannot start: " + why;
    Debug::Log(Debug::Error, message.c_str(), "EditorGameWindow::Play", __FILE__, __LINE__);
}
} // namespace

EditorGameWindow::EditorGameWindow() : EditorWindow(Vec2D(800.0f, 500.0f), false) {}

// The stored levels are left out on purpose: they are raw pointers that the destructor deletes,
// and two windows holding the same ones would delete them twice.
EditorGameWindow::EditorGameWindow(const EditorGameWindow& other)
    : EditorWindow(other), cursorVisibility(other.cursorVisibility), cursorLock(other.cursorLock),
      isMaximised(other.isMaximised), isPlaying(other.isPlaying), isMuted(other.isMuted),
      imagePosition(other.imagePosition), imageSize(other.imageSize)
{
}

EditorGameWindow::~EditorGameWindow()
{
    FreeSnapshots();
}

// Deletes the copies this window still owns. Stop must empty savedLevels itself after giving the
// levels to the engine, or a later call here would delete levels in use. savedLevel only points
// into that list, so it is nulled and not deleted.
void EditorGameWindow::FreeSnapshots()
{
    for (Level* level : savedLevels)
        delete level;
    savedLevels.clear();
    savedLevel = nullptr;
    heldSelection.clear();
}

// Uses the rectangle stored by the last Render, so the mapping lags one drawing behind when the
// panel is moved or resized.
Vec2D EditorGameWindow::GameMousePosition(Vec2D mouse) const
{
    return IMGUI::MapToGameView(mouse, imagePosition, imageSize, VesperEngine::GetScreenSize());
}

// The fraction is cut off: a frame of 0.016 s gives about 62.5 and returns 62. A frame of 0 s
// gives infinity and returns 0.
int EditorGameWindow::FramesPerSecond(float deltaTime)
{
    const double rate = 1.0 / static_cast<double>(deltaTime);
    // Beyond an int (a zero or tiny frame) the conversion would be undefined.
    if (!std::isfinite(rate) || rate >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0 ||
        rate <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0)
        return 0;
    return static_cast<int>(rate);
}

void EditorGameWindow::Render()
{
    // The clock covers the drawing of the game alone; it is read again before any of the panel is
    // laid out.
    const auto start = std::chrono::steady_clock::now();
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (isPlaying && renderer != nullptr)
        renderer->ModelRendererUpdate();

    // The game reads the mouse in its own screen pixels while it draws.
    const Vec2D editorMouse = Input::mousePosition;
    // Swapped only around the drawing. Everything after the restore below, the toolbar included,
    // works in editor coordinates again.
    Input::mousePosition = GameMousePosition(editorMouse);
    // Not playing, a picture drawn from the same camera at the same size of the same scene is kept;
    // while the scene is edited (a gizmo dragged) the picture follows four times a second, so the
    // Scene view the designer works in gets the frames.
    EditorEngine* editor = EditorEngine::GetRunning();
    // While playing, the first test settles it and the idle check is not consulted. Otherwise the
    // key is made from the active camera and the image size of the previous Render, so a resized
    // panel asks for a new picture one drawing later.
    const bool redraw =
        isPlaying || editor == nullptr ||
        editor->idle.ViewNeedsDrawing(drawnWith, EditorIdle::KeyOf(renderer != nullptr ? renderer->GetActiveCam() : nullptr,
                                                                    imageSize.x, imageSize.y),
                                      std::chrono::milliseconds(250));
    if (renderer != nullptr && redraw)
        renderer->Render(GAME);
    Input::mousePosition = editorMouse;
    if (isPlaying && renderer != nullptr)
        renderer->ModelRendererPostUpdate();

    GameEngine* game = GameEngine::gameEngine;
    // Nanoseconds are divided down to seconds: 16,000,000 ns is stored as 0.016.
    if (game != nullptr)
        game->time.graphicDeltaTime =
            static_cast<float>(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                                       start)
                                   .count()) /
            1000000000.0f;

    // The toolbar can flip isMaximised in the middle of this method. The branch that began the
    // popup or the child must also end it, so the choice is fixed here.
    const bool asPopup = isMaximised;
    bool panelOpen = false;
    if (asPopup)
    {
        ImGui::OpenPopup(maximisedPopup);
        // Taken in the same window as OpenPopup, since the id is hashed with the window's id
        // stack. LateUpdate uses it, with the frame number, to close a popup that is no longer
        // being drawn.
        maximisedPopupId = ImGui::GetID(maximisedPopup);
        maximisedPopupFrame = ImGui::GetFrameCount();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always, ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize, ImGuiCond_Always);
        panelOpen = ImGui::BeginPopupModal(maximisedPopup, nullptr,
                                           ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                               ImGuiWindowFlags_MenuBar);
    }
    else
    {
        // Unlike a popup, a child must be ended whatever BeginChild returns, so its result is
        // ignored and the contents are submitted regardless.
        ImGui::BeginChild("Dummy", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_MenuBar);
        panelOpen = true;
    }

    if (panelOpen)
    {
        const int fps = game != nullptr ? FramesPerSecond(game->time.deltaTime) : 0;
        const std::string fpsLine = "Rendering FPS: " + std::to_string(fps);
        ImGui::TextUnformatted(fpsLine.c_str());

        RenderToolbar();
        // Restored by its own toolbar: the popup goes now, so the next frame's clicks reach the editor.
        if (asPopup && !isMaximised)
            ImGui::CloseCurrentPopup();

        // Measured after the FPS line and the toolbar, so the image is fitted to what they leave
        // free.
        const ImVec2 available = ImGui::GetContentRegionAvail();
        const Vec2D resolution = game != nullptr ? game->resolution : Vec2D(16.0f, 9.0f);
        // The smaller ratio keeps the whole picture visible in its own proportions. With 800 x 500
        // free and a resolution of 16 x 9 the ratios are 50 and 55.6; 50 gives 800 x 450, and the
        // margin leaves 770 x 420.
        const float scale = std::min(available.x / resolution.x, available.y / resolution.y);
        imageSize = Vec2D(resolution.x * scale - 30.0f, resolution.y * scale - 30.0f);
        const ImVec2 panel = ImGui::GetWindowPos();
        const float below = isMaximised ? 52.0f : 27.0f;
        // Centred in the free area and cut to whole pixels. In the example above the image starts
        // 15 pixels right of the panel's edge and 40 + 27 pixels below its top when not maximised.
        imagePosition = Vec2D(std::trunc(panel.x + (available.x - imageSize.x) * 0.5f),
                              std::trunc(panel.y + (available.y - imageSize.y) * 0.5f + below));
        ImGui::SetCursorScreenPos(ImVec2(imagePosition.x, imagePosition.y));

        // Stays 0 when there is no renderer or the game target has no colour texture yet; the
        // image item is still submitted, so the layout does not change.
        std::uint32_t texture = 0;
        if (renderer != nullptr)
            if (ColorBuffer* target = renderer->GetColorBuffer(GAME); target != nullptr && !target->colorTextures.empty())
                texture = target->colorTextures.front();
        // The vertical texture coordinates run from 1 to 0, which flips the picture for a target
        // whose first row is the bottom one.
        ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)),
                     ImVec2(imageSize.x, imageSize.y), ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f),
                     ImVec4(1.0f, 1.0f, 1.0f, 1.0f), ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
    }

    if (asPopup)
    {
        // ImGui allows EndPopup only after a BeginPopupModal that returned true.
        if (panelOpen)
            ImGui::EndPopup();
    }
    else
        ImGui::EndChild();

    // Hands the cursor back to the game with the state that Escape stored in RenderToolbar. Each
    // part is applied only where the cursor is currently visible or unlocked, so a state the game
    // has already taken is not overwritten.
    if (isPlaying && ImGui::IsItemClicked(0))
    {
        if (Input::cursorVisibility)
            Input::setCursorVisibility(cursorVisibility);
        if (!Input::cursorLock)
            Input::setCursorLock(cursorLock);
    }
}

// Closes the maximised popup once Render has stopped running for it, for example after the window
// went away. If Render stored frame 120, a call in frame 120 returns early, while a call in frame
// 121 without another Render closes the popup.
void EditorGameWindow::LateUpdate()
{
    if (maximisedPopupId == 0 || maximisedPopupFrame == ImGui::GetFrameCount())
        return;
    ImGuiContext& context = *ImGui::GetCurrentContext();
    // Other popups may be open below or above this one, so its depth is searched for by id.
    // Closing to that depth also closes the ones opened on top of it.
    for (int level = 0; level < context.OpenPopupStack.Size; ++level)
        if (context.OpenPopupStack[level].PopupId == maximisedPopupId)
        {
            ImGui::ClosePopupToLevel(level, false);
            break;
        }
    // Cleared even when the popup was not found, so the search runs once; the next maximised
    // Render sets it again.
    maximisedPopupId = 0;
}

void EditorGameWindow::RenderToolbar()
{
    ImGui::BeginMenuBar();
    GameEngine* game = GameEngine::gameEngine;
    EditorEngine* editor = EditorEngine::GetRunning();

    if (IMGUI::ToggleButton("Stop (F5)", "Play (F5)", isPlaying, playKey))
    {
        // ToggleButton has already flipped isPlaying, so it holds the state asked for. A refused
        // Play returns false and puts the button back.
        if (isPlaying)
            isPlaying = Play();
        else
            Stop();
    }

    if (game != nullptr)
    {
        Time& time = game->time;
        // Taken before the button can change anything: the colour push and pop must agree, and the
        // click below has to act on the state that was shown.
        const bool paused = stepFrame || time.isPaused;
        ImGui::SameLine();
        const ImGuiStyle& style = ImGui::GetStyle();
        if (paused)
            ImGui::PushStyleColor(ImGuiCol_Button, style.Colors[ImGuiCol_ButtonActive]);
        const bool pauseClicked = ImGui::Button(paused ? "UnPause (F6)" : " Pause (F6) ");
        if (paused)
            ImGui::PopStyleColor();
        if (pauseClicked || KeyPressed(pauseKey))
        {
            time.isPaused = !time.isPaused;
            // Pausing stores the current scale; unpausing restores it, which matters after a
            // single step, as that leaves the scale at zero.
            if (!paused)
                pausedTimeScale = time.timeScale;
            else
                time.timeScale = pausedTimeScale;
        }

        // The frame asked for last editor frame has run: the game stops again.
        if (isPlaying && stepFrame)
        {
            time.isPaused = true;
            time.timeScale = 0.0f;
            stepFrame = false;
        }

        ImGui::SameLine();
        if (ImGui::Button("Next Frame (F7)") || KeyPressed(nextFrameKey))
        {
            // Set after the check above, so the request survives this pass. The game runs with its
            // old scale until the next pass finds stepFrame set, pauses it and zeroes the scale.
            stepFrame = true;
            time.isPaused = false;
            time.timeScale = pausedTimeScale;
        }
    }

    ImGui::SameLine();
    if (IMGUI::ToggleButton("UnMute (F8)", " Mute (F8) ", isMuted, muteKey))
        AudioSystem::setMasterVolume(isMuted ? 0.0f : 1.0f);

    ImGui::SameLine();
    // Only the flag changes here. The next Render opens the popup, while a popup being restored is
    // closed by the current one.
    IMGUI::ToggleButton("Normal (F9)", "Maximise (F9)", isMaximised, maximiseKey);

    if (editor != nullptr && editor->windowSystem.selectedWindow == this && KeyPressed(escapeKey))
    {
        ImGui::SetNextWindowFocus();
        // The game's cursor state has to be stored before the cursor is shown, or the click that
        // returns to the game would restore the editor's state.
        cursorVisibility = Input::cursorVisibility;
        cursorLock = Input::cursorLock;
        Input::setCursorVisibility(true);
    }
    ImGui::EndMenuBar();
}

// Works from the leaves up: a child's descendants lose their components before the child does. The
// root's own components are not touched and no GameObject is deleted; that is left to whoever owns
// the level.
void EditorGameWindow::ShutdownHierarchy(GameObject* root)
{
    if (root == nullptr)
        return;
    // A copy, as is the component list below, so that destroying things may change the live lists
    // without breaking the loops.
    const std::list<GameObject*> children = root->GetChildrens();
    for (GameObject* child : children)
    {
        if (child == nullptr)
            continue;
        if (Archetype* archetype = EditorObjectAccess::GetArchetype(*child))
            archetype->RemoveInstance(*child);
        ShutdownHierarchy(child);
        const std::list<Component*> components = child->GetAllComponents();
        for (Component* component : components)
            if (component != nullptr)
                EditorObjectAccess::DestroyComponent(*component);
    }
}

bool EditorGameWindow::Play()
{
    GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr || game->currentLevel == nullptr)
    {
        LogPlayRefused("no level is open.");
        return false;
    }
    // The position is needed as well as the presence: it becomes savedCurrentIndex, which picks
    // the level out of the copies and translates selection paths.
    const auto current = std::find(game->allLevels.begin(), game->allLevels.end(), game->currentLevel);
    if (current == game->allLevels.end())
    {
        LogPlayRefused("the current level is not running.");
        return false;
    }

    // Every copy is made before anything changes, so a refusal leaves the editor as it was.
    std::vector<Level*> snapshots;
    for (Level* level : game->allLevels)
    {
        Level* copy = Snapshot(level);
        if (copy == nullptr)
        {
            for (Level* made : snapshots)
                delete made;
            LogPlayRefused("the level " + level->GetName() + " could not be copied.");
            return false;
        }
        // Set by hand, as Snapshot itself carries over just the serialized data and the modified
        // flag.
        copy->filePath = level->filePath;
        snapshots.push_back(copy);
    }
    // Has to come before the selection is split below, because it also empties heldSelection.
    FreeSnapshots();
    savedLevels = std::move(snapshots);
    savedCurrentIndex = static_cast<unsigned long long>(std::distance(game->allLevels.begin(), current));
    // The copies were pushed in the order of allLevels, so one index serves both lists.
    savedLevel = savedLevels[savedCurrentIndex];

    game->time.timeScale = 1.0f;
    // The running copy of the current level stands first in the list while playing.
    if (EditorEngine* editor = EditorEngine::GetRunning())
    {
        for (GameObject* object : editor->GetSelection())
        {
            std::list<unsigned long long> path = object->GetHierarchyInfoWithLevel();
            if (path.empty())
                continue;
            // With the current level at index 2, the path 2, 0, 4 becomes 0, 0, 4 and is
            // reselected in the running level. A path such as 1, 3 leads into a level that does
            // not run, so it is held until Stop.
            if (path.front() == savedCurrentIndex)
            {
                path.front() = 0;
                editor->reselectPaths.push_back(std::move(path));
            }
            else
                heldSelection.push_back(std::move(path));
        }
        // The selection holds raw pointers into hierarchies that are shut down below, so it must
        // be empty before that starts.
        editor->GetSelection().clear();
    }
    cursorVisibility = true;
    Input::setCursorVisibility(true);

    // Play is also reached outside a frame (a test, a command): the focus then stays.
    if (ImGui::GetCurrentContext() != nullptr && GImGui->WithinFrameScope)
        ImGui::SetWindowFocus();
    Debug::logList.clear();
    Debug::logIDList.clear();

    Level* edited = game->currentLevel;
    // The level last read from a file has served its load; it would be lost behind the new one.
    if (game->previousLevel != nullptr && game->previousLevel != edited &&
        std::find(game->allLevels.begin(), game->allLevels.end(), game->previousLevel) == game->allLevels.end())
        delete game->previousLevel;
    const std::list<Level*> open = game->allLevels;
    game->allLevels.clear();
    // The edited level is kept alive here for the load that follows, which is why the loop below
    // skips deleting it. Stop deletes whatever previousLevel then holds.
    game->previousLevel = edited;
    // Replaced with an empty index, so no name still leads to an object of a level deleted below.
    game->objectsByName = decltype(game->objectsByName)(8);
    for (Level* level : open)
    {
        ShutdownHierarchy(&level->root);
        if (level != edited)
            delete level;
    }
    game->currentLevel = nullptr;
    GameEngine::loadState = 3;
    return true;
}

// Reverses Play in a fixed order: paths are taken from the running objects first, then those
// objects are unloaded, and only then do the kept levels enter the list.
void EditorGameWindow::Stop()
{
    GameEngine* game = GameEngine::gameEngine;
    EditorEngine* editor = EditorEngine::GetRunning();
    if (game != nullptr)
        game->time.timeScale = 1.0f;
    if (editor != nullptr)
    {
        // The running level stands where the current level stood.
        for (GameObject* object : editor->GetSelection())
        {
            std::list<unsigned long long> path = object->GetHierarchyInfoWithLevel();
            if (path.empty() || path.front() != 0)
                continue;
            // The inverse of the change in Play: 0, 0, 4 becomes 2, 0, 4 again. Selected objects
            // in levels the game opened at other positions have no counterpart among the kept
            // levels and are dropped.
            path.front() = savedCurrentIndex;
            editor->reselectPaths.push_back(std::move(path));
        }
        for (std::list<unsigned long long>& path : heldSelection)
            editor->reselectPaths.push_back(std::move(path));
        heldSelection.clear();
        editor->GetSelection().clear();
    }
    cursorVisibility = true;
    Input::setCursorVisibility(true);
    if (game == nullptr)
    {
        // Without an engine nobody can take the levels over, so they are freed.
        FreeSnapshots();
        return;
    }

    delete game->previousLevel;
    game->previousLevel = nullptr;
    // Must run before the kept levels are added, or they would be unloaded along with the ones
    // that ran.
    game->UnloadAll();
    GameEngine::loadState = 0;
    for (Level* level : savedLevels)
    {
        game->allLevels.push_back(level);
        // Woken only once it stands in the engine's list.
        EditorEngine::WakeLevel(level);
    }
    game->currentLevel = savedLevel;
    // Emptied without deleting, since the engine owns these levels from here on.
    savedLevels.clear();
    savedLevel = nullptr;
    // A pause left over from this run would otherwise hold the next one.
    game->time.isPaused = false;
}

void EditorGameWindow::End()
{
    FreeSnapshots();
}

const char* EditorGameWindow::GetMouseControlHelp()
{
    return "1. Left click the picture while the game plays to give the game its mouse back; Escape hands it "
           "to the editor again.\n\n"
           "2. The game reads the mouse and the keys only while this window is the selected one.";
}

const char* EditorGameWindow::GetKeyboardControlHelp()
{
    return "F5 - Play game\nF6 - Pause game\nF7 - Play next frame\nF8 - Mute\nF9 - Maximise\n"
           "Escape - Give the mouse back to the editor";
}
