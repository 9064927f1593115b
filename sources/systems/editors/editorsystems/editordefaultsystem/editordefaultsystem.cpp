#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"

#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/editors/editorwindows/editorconsolewindow.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/editors/editorwindows/editorinspectorwindow.h"
#include "systems/editors/editorwindows/editorprofilerwindow.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/core/debug/debug.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/engineconfig.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/settingsfiles.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/platform/platform.h"
#include "vesperengines/level.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <vector>

using Node = EditorWindowLayout::EditorWindowNode;

namespace
{
// The Inspector's smallest default width: a Transform's label and its three values, with the
// pane's padding and a scroll bar.
constexpr float inspectorWidth = 340.0f;

EditorWindowSystem* RunningWindowSystem()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    return editor != nullptr ? &editor->windowSystem : nullptr;
}

// The running editor's scene window, or null when its window list has none.
EditorSceneWindow* RunningSceneWindow()
{
    EditorWindowSystem* windowSystem = RunningWindowSystem();
    return windowSystem != nullptr ? EditorSceneWindow::Find(windowSystem->editorWindowList) : nullptr;
}

// The size of the editor's user interface: Dear ImGui's display once it exists, else the window's client area.
Vec2D DisplaySize()
{
    if (ImGui::GetCurrentContext() != nullptr)
    {
        const ImVec2& size = ImGui::GetIO().DisplaySize;
        return Vec2D(size.x, size.y);
    }
    return VesperEngine::GetWindowSize();
}
} // namespace

// [SECTION] Layout

void EditorDefaultSystem::ResetLayout()
{
    if (EditorWindowSystem* windowSystem = RunningWindowSystem())
        ResetLayout(*windowSystem);
}

void EditorDefaultSystem::ResetLayout(EditorWindowSystem& windowSystem)
{
    // Fetched first: a window list that lacks one of them throws before anything has changed.
    EditorWindow* hierarchy = windowSystem.GetWindow<EditorHierarchyWindow>();
    EditorWindow* game = windowSystem.GetWindow<EditorGameWindow>();
    EditorWindow* inspector = windowSystem.GetWindow<EditorInspectorWindow>();
    EditorWindow* project = windowSystem.GetWindow<EditorProjectWindow>();
    EditorWindow* scene = windowSystem.GetWindow<EditorSceneWindow>();
    EditorWindow* profiler = windowSystem.GetWindow<EditorProfilerWindow>();
    EditorWindow* console = windowSystem.GetWindow<EditorConsoleWindow>();

    for (EditorWindow* window : windowSystem.editorWindowList)
    {
        window->isOpen = false;
        window->dockNode = nullptr;
    }
    EditorWindowLayout& layout = windowSystem.windowLayout;
    layout.Clear(layout.head);
    layout.head = nullptr;
    windowSystem.freeWindowList.clear();

    const Vec2D display = DisplaySize();
    const float width = display.x;
    const float height = display.y;
    layout.masterAreaSize = Vec2D(width, height);

    const Vec2D fill(0.0f, 0.0f);
    const Vec2D right(1.0f, 0.0f);
    const Vec2D left(-1.0f, 0.0f);
    const Vec2D down(0.0f, 1.0f);
    layout.AddWindow(nullptr, hierarchy, fill);
    Node* head = layout.head;
    layout.AddWindow(head, game, right);
    layout.AddWindow(head->middleWindow, inspector, right);
    layout.AddWindow(head->middleWindow->minWindow, project, down);
    layout.AddWindow(head->middleWindow->minWindow->minWindow, scene, left);
    Node* projectPane = head->middleWindow->minWindow->middleWindow;
    layout.AddWindow(projectPane, profiler, fill);
    layout.AddWindow(projectPane, console, right);

    // Hierarchy 15 % of the width, the Scene and Game row 60 % of the height, the central block
    // 65 % of the width with the Inspector beside it, but never so narrow an Inspector that a
    // Transform's third value is cut off: the central block gives way.
    layout.Resize(head, Vec2D(0.15f * width, height));
    layout.Resize(head->middleWindow->minWindow, Vec2D(width, 0.6f * height));
    const float beside = head->middleWindow->masterSize.x - EditorWindowLayout::splitGap - inspectorWidth;
    layout.Resize(head->middleWindow, Vec2D(std::min(0.65f * width, beside), height));
}

// [SECTION] Configuration

bool EditorDefaultSystem::SaveEditorConfig()
{
    EditorWindowSystem* windowSystem = RunningWindowSystem();
    return windowSystem != nullptr && windowSystem->WriteConfig(editorConfigFile);
}

std::vector<std::string> EditorDefaultSystem::SaveConfig()
{
    std::vector<std::string> failed;
    if (GameEngine::gameEngine != nullptr)
    {
        // Without a renderer (a test) only the game's settings are bound.
        EngineConfig config(GameEngine::gameEngine, GraphicEngine::GetExisting());
        if (!SaveEngineConfig(config, engineConfigFile))
            failed.emplace_back(engineConfigFile);
    }
    if (!SaveEditorConfig())
        failed.emplace_back(editorConfigFile);
    return failed;
}

// [SECTION] Level commands

namespace
{
constexpr const char* levelFilter = "Level File";
constexpr const char* levelPattern = "*.vpl";
constexpr const char* levelExtension = ".vpl";

bool GameIsPlaying()
{
    EditorWindowSystem* windowSystem = RunningWindowSystem();
    return windowSystem != nullptr && windowSystem->GetWindow<EditorGameWindow>()->isPlaying;
}

MessageBoxResult Ask(const char* text, const char* caption, MessageBoxButtons buttons)
{
    Platform* platform = VesperEngine::GetPlatform();
    if (platform == nullptr)
        return DefaultAnswer(buttons);
    return platform->GetDialogs().ShowMessageBox(text, caption, buttons, MessageBoxIcon::Warning);
}

// True, after the refusal, when the game plays.
bool RefusedWhilePlaying(const char* text)
{
    if (!GameIsPlaying())
        return false;
    Ask(text, "Warning!", MessageBoxButtons::Ok);
    return true;
}

constexpr const char* saveQuestion = "Do you want to save the levels?";

bool AnyLevelModified()
{
    GameEngine* game = GameEngine::gameEngine;
    return game != nullptr && std::any_of(game->allLevels.begin(), game->allLevels.end(),
                                          [](const Level* level) { return level != nullptr && level->isModified; });
}

// Asks the save question with buttons; true when the open levels may go: No, or Yes and every
// level written. Anything else (Cancel, or a box ended unanswered) keeps them.
bool SavedOrDiscarded(MessageBoxButtons buttons)
{
    switch (Ask(saveQuestion, "Are you sure?", buttons))
    {
    case MessageBoxResult::Yes:
        EditorDefaultSystem::SaveLevel();
        // A level left unsaved (its name asked for and not given, or its file not written) is
        // kept, so nothing is lost.
        return !AnyLevelModified();
    case MessageBoxResult::No:
        return true;
    default:
        return false;
    }
}

void ClearSelection()
{
    if (EditorEngine* editor = EditorEngine::GetRunning())
        editor->GetSelection().clear();
}

// Writes level to path; on success its changes are saved and the log says so.
void WriteLevel(Level* level, const std::string& path, const char* function)
{
    if (Serializer::saveLevelToFile(level, path))
    {
        level->isModified = false;
        Debug::Log(Debug::Message, "Level Saved", function, __FILE__, __LINE__);
    }
}
} // namespace

void EditorDefaultSystem::NewLevel()
{
    if (RefusedWhilePlaying("Please stop the game first before creating new level!"))
        return;
    if (!OfferToSaveChanges())
        return;
    GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr)
        return;
    game->UnloadAll();
    EditorTaskSystem::ForgetLevelHistory();
    Level* level = Level::CreateDefault("New Level");
    game->currentLevel = level;
    EditorObjectAccess::Wake(level->root);
    game->allLevels.clear();
    game->allLevels.push_back(level);
    GameEngine::loadState = 0;
}

void EditorDefaultSystem::LoadLevelDialog()
{
    if (RefusedWhilePlaying("Please stop the game first before loading new level!"))
        return;
    if (!OfferToSaveChanges())
        return;
    const std::string chosen = IMGUI::OpenFileDialog();
    if (!chosen.empty())
        LoadLevel(chosen + levelExtension);
}

bool EditorDefaultSystem::OfferToSaveChanges()
{
    return !AnyLevelModified() || SavedOrDiscarded(MessageBoxButtons::YesNo);
}

bool EditorDefaultSystem::MayClose()
{
    if (EditorWindowSystem* windowSystem = RunningWindowSystem())
    {
        EditorGameWindow* gameWindow = windowSystem->GetWindow<EditorGameWindow>();
        if (gameWindow->isPlaying)
        {
            gameWindow->isPlaying = false;
            gameWindow->Stop();
        }
    }
    return !AnyLevelModified() || SavedOrDiscarded(MessageBoxButtons::YesNoCancel);
}

void EditorDefaultSystem::LoadLevel(const std::string& path)
{
    GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr)
        return;
    game->UnloadAll();
    EditorTaskSystem::ForgetLevelHistory();
    std::error_code error;
    bool opened = false;
    if (!path.empty() && std::filesystem::is_regular_file(path, error))
    {
        Level* level = nullptr;
        if (Serializer::loadLevelFile(level, path))
        {
            level->filePath = path;
            game->allLevels.push_back(level);
            EditorEngine::WakeLevel(level);
            opened = true;
        }
        else
        {
            // Bound to nothing: a save never overwrites the file that could not be read.
            delete level;
            const std::string text = "Level file could not be read: " + path + "; a new level is opened instead";
            Debug::Log(Debug::Error, text.c_str(), "EditorDefaultSystem::LoadLevel", __FILE__, __LINE__);
        }
    }
    else
    {
        const std::string text = "Level file not found: " + path;
        Debug::Log(Debug::Warning, text.c_str(), "EditorDefaultSystem::LoadLevel", __FILE__, __LINE__);
    }
    if (!opened)
        NewLevel();
    ClearSelection();
    if (opened && game->currentLevel != nullptr && !game->currentLevel->GetRootGameObjectList().empty())
    {
        if (EditorSceneWindow* scene = RunningSceneWindow())
            EditorSceneWindow::FocusOnObject(game->currentLevel->GetRootGameObjectList().front(),
                                             {&scene->GetSceneCamera(EditorSceneWindow::Free).cameraObject});
    }
    GameEngine::loadState = 0;
}

void EditorDefaultSystem::SaveLevel()
{
    if (RefusedWhilePlaying("Please stop the game first before saving level!"))
        return;
    GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr)
        return;
    // A copy: a save never changes the list, but a dialog's frame must not see it move under it.
    const std::list<Level*> levels = game->allLevels;
    for (Level* level : levels)
    {
        if (level->filePath.empty())
            SaveAsLevel(level);
        else
            WriteLevel(level, level->filePath, "EditorDefaultSystem::SaveLevel");
    }
}

void EditorDefaultSystem::SaveAsLevel(Level* level)
{
    if (level == nullptr)
        return;
    const std::string chosen = IMGUI::SaveFileDialog({{levelFilter, levelPattern}});
    if (chosen.empty())
        return;
    level->filePath = chosen + levelExtension;
    // A level is named after its file: saved under a new name, its root takes that name too.
    level->root.SetName(FileNameOnly(level->filePath));
    WriteLevel(level, level->filePath, "EditorDefaultSystem::SaveAsLevel");
}

void EditorDefaultSystem::SaveLevelCopyAs(Level* level)
{
    if (level == nullptr)
        return;
    // Emptied for the call and put back whatever the dialog gave, so the level keeps its file.
    std::string kept;
    std::swap(level->filePath, kept);
    const bool modified = level->isModified;
    const std::string name = level->GetName();
    SaveAsLevel(level);
    std::swap(level->filePath, kept);
    // The copy carries its own file's name; the level keeps its own.
    level->root.SetName(name);
    // The level's own file was not written: its changes are still unsaved there.
    level->isModified = modified;
}

void EditorDefaultSystem::UnloadLevel(Level* level)
{
    GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr || level == nullptr ||
        std::find(game->allLevels.begin(), game->allLevels.end(), level) == game->allLevels.end())
        return;
    if (level->isModified)
    {
        const MessageBoxResult answer = Ask(saveQuestion, "Are you sure?", MessageBoxButtons::YesNo);
        // A box ended without Yes or No leaves the level loaded.
        if (answer != MessageBoxResult::Yes && answer != MessageBoxResult::No)
            return;
        if (answer == MessageBoxResult::Yes)
        {
            if (level->filePath.empty())
                SaveAsLevel(level);
            else
                WriteLevel(level, level->filePath, "EditorDefaultSystem::UnloadLevel");
        }
    }
    if (game->currentLevel == level)
    {
        game->currentLevel = nullptr;
        for (Level* other : game->allLevels)
            if (other != level)
            {
                game->currentLevel = other;
                break;
            }
    }
    if (EditorEngine* editor = EditorEngine::GetRunning())
    {
        std::unordered_set<const GameObject*> objects;
        std::vector<const GameObject*> pending{&level->root};
        while (!pending.empty())
        {
            const GameObject* object = pending.back();
            pending.pop_back();
            objects.insert(object);
            pending.insert(pending.end(), object->GetChildrens().begin(), object->GetChildrens().end());
        }
        editor->GetSelection().remove_if([&objects](const GameObject* object) { return objects.count(object) != 0; });
    }
    game->UnloadLevel(level);
    // The later levels' indices shift, so no recorded step may run on them again.
    EditorTaskSystem::ForgetLevelHistory();
}
