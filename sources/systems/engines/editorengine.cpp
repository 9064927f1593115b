/*
 * Runs the editor from the creation of the Dear ImGui context to its destruction. EditorAwake
 * prepares the context and reads the window configuration, EditorStart initialises the subsystems
 * and opens a level, EditorUpdate runs one frame and EditorEnd saves and tears down. Within a
 * frame, engine input is fed to Dear ImGui, the windows update, the game steps on its own view of
 * the input, and then the windows are drawn and at most one queued asset is loaded. Selection, key
 * states and the load queue are shared by these steps, so their order matters.
 */
#include "systems/engines/editorengine.h"

#include "systems/audio/audioclip.h"
#include "systems/core/debug/debug.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/profiling/profilescope.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/gizmo/imguizmo.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/cubemap.h"
#include "systems/graphics/font.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "systems/input/input.h"
#include "systems/platform/platform.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/meshrenderer.h"

#include <GL/glew.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include "systems/core/debug/exceptionmessage.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/level.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

EditorEngine::~EditorEngine()
{
    GetSelection().clear();
}

// Rebuilds the selection from the entries that are still non-null after the lookup, which reports
// through its argument. The loop variable is a copy, so the list being walked is not changed until
// the finished one replaces it.
void EditorEngine::PurgeSelection()
{
    std::list<GameObject*> alive;
    for (GameObject* selected : GetSelection())
    {
        IMGUI::GetGameObjectByID(selected);
        if (selected != nullptr)
            alive.push_back(selected);
    }
    GetSelection() = std::move(alive);
}

// Null without an engine; otherwise the engine's editorEngine, which ManageEditorWindow points at
// its local editor and sets back to null after EditorEnd.
EditorEngine* EditorEngine::GetRunning()
{
    return VesperEngine::engineInstance != nullptr ? VesperEngine::GetEngine().editorEngine : nullptr;
}

void EditorEngine::ReadEditorConfig()
{
    std::string problem;
    if (windowSystem.ReadConfig(editorConfigFile, &problem) != EditorWindowSystem::ConfigRead::Unreadable)
        return;
    // A file that did not read has been reported by the reader; only what it cannot know is told here.
    if (!problem.empty())
    {
        const std::string reason = std::string(editorConfigFile) + " is not used: " + problem;
        Debug::Log(Debug::Message, reason.c_str(), "EditorEngine::EditorAwake", __FILE__, __LINE__);
    }
    Debug::Log(Debug::Warning, "Editor Config outdated. Default configuration is used.", "EditorEngine::EditorAwake",
               __FILE__, __LINE__);
    // A fresh object replaces the window system, so nothing a failed read may have put there
    // remains.
    windowSystem = EditorWindowSystem();
}

namespace
{
void LogLoadError(const std::string& text)
{
    Debug::Log(Debug::Error, text.c_str(), "EditorEngine::LoadMultiLevel", __FILE__, __LINE__);
}

// One level of a "MultiLevel" tree with its own pointer table; pointers are fixed whatever the
// read met, so no slot keeps a file's key.
bool ReadLevel(Level& level, const DataObject& element)
{
    OldAddressMap oldAddresses;
    LoadedObjectMap loaded;
    PointerSlotList slots;
    Serializer::readPointerTable(element, oldAddresses);
    bool ok = false;
    try
    {
        ok = Serializer::unserializeLevel(&level, element, &loaded, &slots);
    }
    catch (const std::exception& error)
    {
        LogLoadError("A level of the file could not be read: " + ExceptionMessage(error));
    }
    Serializer::fixPointers(std::move(oldAddresses), std::move(loaded), std::move(slots));
    return ok;
}
} // namespace

// Appends to levels and leaves existing entries alone, so a caller that noted the length can find
// the new ones. The result is false if one level failed, yet that level is appended as well: a
// file of two levels with a broken first one adds both and returns false.
bool EditorEngine::LoadMultiLevel(std::list<Level*>& levels, std::string path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    DataObject root;
    // The last character alone picks the reader: a path ending in 'l', as .xml does, is read as
    // XML, another one through readFromFile. The emptiness test keeps back() from being called on
    // an empty string.
    const bool parsed = !path.empty() && path.back() == 'l' ? root.readAsXml(path) : root.readFromFile(path);
    if (!parsed)
    {
        LogLoadError("\"" + path + "\" could not be read; no level is taken from it");
        return false;
    }
    // A root of another name is taken as a single-level file; createLevelFromFile gets the path
    // again, and the tree parsed here served only to tell the two kinds apart.
    if (root.name != "MultiLevel")
    {
        Level* level = Serializer::createLevelFromFile(path);
        if (level == nullptr)
            return false;
        levels.push_back(level);
        return true;
    }

    const TypeData* type = VesperEngine::RTTISys().LookupType<Level>();
    if (type == nullptr || type->create == nullptr)
    {
        LogLoadError("class Level cannot be created");
        return false;
    }
    bool result = true;
    for (const DataObject* child : root.children)
    {
        auto* level = static_cast<Level*>(type->create());
        // ReadLevel stands to the left of && so that it still runs for the children after a failed
        // one; the other way round the rest would be appended unread.
        result = ReadLevel(*level, *child) && result;
        levels.push_back(level);
    }
    return result;
}

// [SECTION] The editor frame

namespace
{
constexpr const char* autoSaveQuestion = "Auto Save File detected, Do you want to load it?";

// Dear ImGui's clipboard through the platform; the IO's user data is the main window.
const char* ClipboardText(void*)
{
    // Static, because the returned pointer must outlive the call; the next call overwrites the
    // text.
    static std::string text;
    Platform* platform = VesperEngine::GetPlatform();
    text = platform != nullptr ? platform->GetClipboardText() : std::string();
    return text.c_str();
}

void SetClipboard(void*, const char* text)
{
    IMGUI::CopyToClipboard(text != nullptr ? text : "");
}

bool KeyDown(int code)
{
    return KeyStateIsDown(Input::inputMap[code]);
}

bool KeyPressed(int code)
{
    return Input::inputMap[code] == KeyState::Pressed;
}

// Whether modifier was down when this frame's press of code came. Keys typed quickly arrive a few
// milliseconds apart, so the modifier can go down in one frame and come up in the next together
// with the letter's press and release: its state at the end of the frame would miss the chord.
bool DownAtPress(int modifier, int code)
{
    // Held or Released is taken as down before the frame's first change, and the changes are then
    // replayed in order. With 17 down, 'N' down, 17 up in one frame, the first entry sets down to
    // true and the second returns it, before the release is reached.
    const KeyState state = Input::inputMap[modifier];
    bool down = state == KeyState::Held || state == KeyState::Released;
    for (const Input::KeyChange& change : Input::GetKeyChanges())
    {
        if (change.code == modifier)
            down = change.down;
        else if (change.code == code && change.down)
            return down;
    }
    // No press of code is in the change list, so the modifier's state at the end of the frame has
    // to decide.
    return KeyDown(modifier);
}

// Ctrl and the key, pressed in this frame.
bool ControlShortcut(int code)
{
    return KeyPressed(code) && DownAtPress(17, code);
}

EditorGameWindow* GameWindowOf(const EditorWindowSystem& windowSystem)
{
    return windowSystem.GetWindow<EditorGameWindow>();
}

// The game window maximised, open, shown and the front window of its pane: the frame draws it
// alone, without the master window.
bool GameDrawnAlone(const EditorWindowSystem& windowSystem)
{
    const EditorGameWindow* game = GameWindowOf(windowSystem);
    // A window without a dock node, or whose node has an empty list, counts as the front one. The
    // order of the tests keeps front() from being called on an empty list.
    const bool frontOfItsPane = game->GetDockNode() == nullptr || game->GetDockNode()->windowList.empty() ||
                                game->GetDockNode()->windowList.front() == game;
    return game->isMaximised && game->IsOpen() && game->IsVisible() && frontOfItsPane;
}
} // namespace

void EditorEngine::EditorAwake()
{
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // The layout is the editor configuration's: Dear ImGui keeps no file of its own.
    io.IniFilename = nullptr;
    io.ClipboardUserData = VesperEngine::GetWindow();
    io.GetClipboardTextFn = ClipboardText;
    io.SetClipboardTextFn = SetClipboard;
    const PlatformWindow* window = VesperEngine::GetWindow();
    // This flag decides for the whole run whether the OpenGL back end is used: EditorUpdate and
    // EditorEnd test it before each back end call, so it must not change in between.
    drawsWithOpenGL = window != nullptr && window->GetContextInfo().glewInitialised;
    if (drawsWithOpenGL)
    {
        ImGui_ImplOpenGL3_Init("#version 130");
        ImGui_ImplOpenGL3_CreateDeviceObjects();
    }
    else
    {
        // Without a renderer the font atlas is still built, so frames can be laid out.
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    const Vec2D size = VesperEngine::GetWindowSize();
    io.DisplaySize = ImVec2(size.x, size.y);

    EditorImGuiInput::MapKeys(io);

    // Key states gathered before the editor started are dropped, so no key seems held in its first
    // frame.
    std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
    // This may replace windowSystem as a whole, so it has to come before windowSystem.Init in
    // EditorStart.
    ReadEditorConfig();
}

void EditorEngine::EditorStart()
{
    windowSystem.Init();
    projectSystem.Init();
    dragDropSystem.Init();

    std::error_code error;
    bool loadAutoSave = false;
    if (std::filesystem::is_regular_file(autoSaveFile, error))
    {
        Platform* platform = VesperEngine::GetPlatform();
        // Without a platform nobody can be asked, and the answer counts as no.
        loadAutoSave = platform != nullptr &&
                       platform->GetDialogs().ShowMessageBox(autoSaveQuestion, "Are you sure?", MessageBoxButtons::YesNo,
                                                             MessageBoxIcon::Warning) == MessageBoxResult::Yes;
    }
    GameEngine* game = GameEngine::gameEngine;
    if (loadAutoSave && game != nullptr)
    {
        // LoadMultiLevel appends, so the old length marks the first new level: with 2 levels
        // before and 3 loaded, the iterator is advanced by 2 and the loop wakes the last three.
        const std::size_t before = game->allLevels.size();
        LoadMultiLevel(game->allLevels, autoSaveFile);
        auto level = game->allLevels.begin();
        std::advance(level, static_cast<std::ptrdiff_t>(before));
        for (; level != game->allLevels.end(); ++level)
            WakeLevel(*level);
        return;
    }
    EditorDefaultSystem::LoadLevel(game != nullptr ? game->defaultLevel : std::string());
}

void EditorEngine::WakeLevel(Level* level)
{
    if (level == nullptr)
        return;
    // currentLevel is set before OnAwake, so code woken by it finds its own level as the current
    // one. When several levels are woken in turn, the last stays current.
    if (GameEngine* game = GameEngine::gameEngine)
        game->currentLevel = level;
    level->root.currentLevel = level;
    level->root.OnAwake();
    level->StartPendingComponents();
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
    {
        // This goes over the instances of the models in the renderer's map whatever their level,
        // so renderers of levels woken earlier are updated again.
        for (const auto& [name, model] : renderer->m_ModelMap)
        {
            if (model == nullptr)
                continue;
            // A copy: an update may take a renderer off its model.
            const std::vector<MeshRenderer*> instances = model->GetInstances();
            for (MeshRenderer* instance : instances)
                if (instance != nullptr)
                    instance->MeshRendererUpdate(false);
        }
    }
}

void EditorEngine::EditorUpdate()
{
    VESPER_PROFILE_FUNCTION("EditorEngine::EditorUpdate", nullptr);
    const auto frameStart = std::chrono::steady_clock::now();
    // The request is cleared before MayClose is asked, so a refusal stands until a new request
    // comes instead of being asked again each frame. Once allowed, the rest of this frame still
    // runs; RunEditorFrame ends the loop after it.
    if (std::exchange(closeRequested, false) && EditorDefaultSystem::MayClose())
        if (VesperEngine* engine = VesperEngine::engineInstance)
            engine->isRunning = false;
    // The commands that may ask whether to save run before this frame clears or draws anything:
    // the question stands over the editor's last picture, still in the window's back buffer.
    if (ControlShortcut('N'))
        levelCommand = &EditorDefaultSystem::NewLevel;
    if (ControlShortcut('L'))
        levelCommand = &EditorDefaultSystem::LoadLevelDialog;
    // The pointer is cleared before the call, so a command runs once and one set during the call
    // waits for the next frame. If both shortcuts are pressed together, 'L' wins, being assigned
    // last.
    if (auto* command = std::exchange(levelCommand, nullptr))
        command();
    ImGuiIO& io = ImGui::GetIO();
    const Vec2D size = VesperEngine::GetWindowSize();
    io.DisplaySize = ImVec2(size.x, size.y);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    imguiInput.Feed(io);
    io.MouseWheel = static_cast<float>(Input::mWheel) / 10.0f;
    const auto& changes = Input::GetKeyChanges();
    const bool typed = std::any_of(changes.begin(), changes.end(), [](const Input::KeyChange& change) { return change.IsTyped(); });
    // Input still waiting for Dear ImGui keeps the editor drawing until it has been handed over.
    NoteInput(typed || imguiInput.Waiting() != 0);

    // The back end's new frame comes before ImGui::NewFrame, because it creates the device
    // objects, font texture included, if they are missing.
    if (drawsWithOpenGL)
        ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    // The gizmo's layer: transparent, over the whole display, behind every editor window.
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, 0u);
    ImGui::PushStyleColor(ImGuiCol_Border, 0u);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin("gizmo", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus);
    // Takes the draw list of the window being built, so it has to stand between Begin and End of
    // the gizmo window.
    ImGuizmo::SetDrawlist();
    ImGui::End();
    // One style variable and two colours were pushed; the pops must match, or the transparent look
    // would carry over to the windows drawn later.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);

    if (drawsWithOpenGL)
    {
        glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Shortcuts read the engine's key states, also while a text field has the keyboard (Ctrl+N
    // and Ctrl+L are read at the start of the frame).
    if (ControlShortcut('S'))
    {
        // The state of 16 is taken at the moment 'S' went down, as for Ctrl, so releasing it
        // quickly still leads to SaveAsLevel.
        if (DownAtPress(16, 'S'))
            EditorDefaultSystem::SaveAsLevel(GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->currentLevel
                                                                                : nullptr);
        else
            EditorDefaultSystem::SaveLevel();
    }
    if (ControlShortcut('Z'))
        EditorTaskSystem::Undo();
    if (ControlShortcut('Y'))
        EditorTaskSystem::Redo();

    // The slot counter starts afresh every frame, so an unchanged layout keeps its ids.
    IMGUI::nextTargetID = 0;

    // Runs after the level commands and after undo and redo, so objects they removed are out of
    // the selection before the windows update.
    PurgeSelection();

    for (EditorWindow* window : windowSystem.editorWindowList)
        window->Update();
    projectSystem.OnUpdate();
    // The game steps before the windows are drawn, so its view can show this frame's state.
    UpdateGameViewInput();

    if (GameDrawnAlone(windowSystem))
        GameWindowOf(windowSystem)->Render();
    else
        windowSystem.RenderMasterWindow();
    RenderAssetLoader();
    for (EditorWindow* window : windowSystem.editorWindowList)
        window->LateUpdate();
    // Taken before RunPendingTasks, so tasks still queued at this point count as work and keep the
    // editor from idling.
    NoteWork();
    EditorTaskSystem::AutoSave();
    EditorTaskSystem::RunPendingTasks();
    EditorTaskSystem::RenderHistoryWindow();
    ImGui::Render();
    // Dear ImGui 1.86 has no draw callback in its IO: the back end draws right after the render.
    if (drawsWithOpenGL)
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Measures the editor's own work; the idle wait, the input steps and the buffer swap in
    // RunEditorFrame lie outside it, so DeltaTime is shorter than the real distance between
    // frames.
    const float elapsed = std::chrono::duration<float>(std::chrono::steady_clock::now() - frameStart).count();
    // Dear ImGui refuses a frame time of 0.
    io.DeltaTime = std::max(elapsed, 1e-6f);
}

// Sorts input into two kinds for the idle logic. Keys, wheel, resizing and a close request count
// as scene changes, which make kept views redraw; a mere mouse move counts as an editor change,
// which keeps frames coming but leaves settled views alone.
void EditorEngine::NoteInput(bool typedOrWaiting)
{
    bool down = typedOrWaiting || Input::mWheel != 0;
    // A held key counts in each frame it is down, not just when pressed, so the editor does not
    // settle while a key is held.
    for (const KeyState state : Input::inputMap)
        down = down || state != KeyState::Up;
    const Vec2D display = VesperEngine::GetWindowSize();
    const bool resized = !(display == lastDisplay);
    const bool moved = !(Input::mousePosition == lastMouse);
    lastDisplay = display;
    lastMouse = Input::mousePosition;
    idle.Note(down || resized || closeRequested, moved);
}

void EditorEngine::NoteWork()
{
    const std::list<GameObject*>& selection = GetSelection();
    // The form of std::equal with both ends also tells lists of different length apart. Only
    // pointers are compared, so an object that is already gone is not touched.
    const bool reselected = !std::equal(selection.begin(), selection.end(), lastSelection.begin(), lastSelection.end());
    if (reselected)
        lastSelection.assign(selection.begin(), selection.end());
    // Work still waiting counts as a scene change. Without it the editor could go idle with assets
    // queued, and as the loader takes one a frame, each would then wait for an event or the time
    // limit.
    idle.Note(reselected || !EditorTaskSystem::pendingTasks.empty() || EditorTaskSystem::IsPlaying() ||
                  !projectSystem.loadQueue.empty() || !reselectPaths.empty(),
              false);
}

// Saves the engine's input, puts in its place what the game may see, steps the game and restores
// the original, so windows drawn later read the real input. A return added between the two halves
// would leave the editor with the game's input.
void EditorEngine::UpdateGameViewInput()
{
    savedMouse = Input::mousePosition;
    savedPreviousMouse = Input::prevMousePosition;
    savedWheel = Input::mWheel;
    EditorGameWindow* game = GameWindowOf(windowSystem);
    // This governs the input only. The game's Update below asks for isPlaying alone, so a playing
    // game whose window is not selected runs on, with blank input.
    const bool active = windowSystem.selectedWindow == game && game->IsVisible() && game->isPlaying;

    std::copy(std::begin(Input::inputMap), std::end(Input::inputMap), std::begin(savedKeys));
    std::copy(std::begin(Input::controllerMap), std::end(Input::controllerMap), std::begin(savedControllers));
    if (active)
    {
        const Vec2D screen = VesperEngine::GetScreenSize();
        // The previous position is mapped just like the current one; otherwise their difference
        // would mix window and game coordinates and the game would see a false mouse movement.
        Input::prevMousePosition =
            IMGUI::MapToGameView(Input::prevMousePosition, game->imagePosition, game->imageSize, screen);
        Input::mousePosition = IMGUI::MapToGameView(Input::mousePosition, game->imagePosition, game->imageSize, screen);
        // The lock position is the centre of the game image in window coordinates: an image at x
        // 100 that is 800 wide gives 100 + 800 * 0.5 = 500. It is not among the values restored
        // below.
        if (Input::cursorLock)
            Input::mouseLockPosition = Vec2D(game->imagePosition.x + game->imageSize.x * 0.5f,
                                             game->imagePosition.y + game->imageSize.y * 0.5f);
    }
    else
    {
        std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
        std::fill(std::begin(Input::controllerMap), std::end(Input::controllerMap), 0.0f);
        Input::prevMousePosition = Vec2D(0.0f, 0.0f);
        Input::mousePosition = Vec2D(0.0f, 0.0f);
    }
    if (game->isPlaying && GameEngine::gameEngine != nullptr)
        GameEngine::gameEngine->Update();

    // The selection to restore is held as hierarchy paths, not pointers, and resolved after the
    // game's update. A path that no longer leads to an object is skipped, and the list is emptied
    // so this happens once.
    if (!reselectPaths.empty())
    {
        std::list<GameObject*> selection;
        for (const std::list<unsigned long long>& path : reselectPaths)
            if (GameObject* object = GameObject::GetByHierarchyInfoWithLevel(path))
                selection.push_back(object);
        GetSelection() = std::move(selection);
        reselectPaths.clear();
    }

    // Whatever the game wrote to the wheel, mouse position, keys or controller axes during its
    // update is discarded here.
    Input::mWheel = savedWheel;
    Input::prevMousePosition = savedPreviousMouse;
    Input::mousePosition = savedMouse;
    std::copy(std::begin(savedKeys), std::end(savedKeys), std::begin(Input::inputMap));
    std::copy(std::begin(savedControllers), std::end(savedControllers), std::begin(Input::controllerMap));
}

// Loads one queued asset per call and shows the progress, so a long queue is spread over many
// frames. Entries stay in the queue until all are done, which keeps the total in the display
// steady.
void EditorEngine::RenderAssetLoader()
{
    std::vector<EditorProjectSystem::Node*>& queue = projectSystem.loadQueue;
    const std::size_t count = queue.size();
    // True after the last asset and also for an empty queue, as 0 >= 0. The reset makes the next
    // batch start at its first entry with the popup shown, even if this one was dismissed.
    if (assetLoadIndex >= count)
    {
        showAssetLoader = true;
        assetLoadIndex = 0;
        queue.clear();
        return;
    }
    // The queue holds pointers to nodes, so asset and icon set below land in the node itself. A
    // node must therefore outlive its place in the queue.
    EditorProjectSystem::AssetInfo& entry = queue[assetLoadIndex]->data;
    // Opening a popup closes the open menus: a hidden loader leaves them to the designer, who would
    // otherwise find every menu shut while the first batch loads, a frame an asset. Nor is it opened
    // over the game drawn alone: two popups opened at the frame's top level close each other, so the
    // maximised game view stayed black while the project's assets loaded.
    if (showAssetLoader && !GameDrawnAlone(windowSystem))
        ImGui::OpenPopup("Loader");
    ImGui::SetNextWindowSize(ImVec2(400.0f, 100.0f), ImGuiCond_Always);
    // Closing the popup just sets showAssetLoader to false. The loading stands outside this block
    // and goes on without the display.
    if (ImGui::BeginPopupModal("Loader", &showAssetLoader, ImGuiWindowFlags_NoResize))
    {
        // The index counts from 0 and the display from 1: the first of 4 assets shows (1 / 4) and
        // a bar at 0.25.
        const std::string counts =
            "Loading ... (" + std::to_string(assetLoadIndex + 1) + " / " + std::to_string(count) + ")";
        ImGui::TextUnformatted(counts.c_str());
        ImGui::TextUnformatted(entry.path.c_str());
        ImGui::ProgressBar(static_cast<float>(assetLoadIndex + 1) / static_cast<float>(count), ImVec2(-1.0f, 0.0f));
        ImGui::EndPopup();
    }

    using Types = EditorProjectSystem::FileTypes;
    switch (entry.type)
    {
    case Types::Model:
    {
        Model* model = AssetEngine::Load<Model>(entry.path);
        entry.asset = model;
        if (model != nullptr)
            entry.icon = model->GetMetaId();
        break;
    }
    // Unlike the other loading cases, this one goes through the renderer instead of AssetEngine
    // and sets neither asset nor icon. Without a renderer the entry is passed over.
    case Types::Fbx:
    {
        const std::string name = FileNameOnly(entry.path);
        if (GraphicEngine* renderer = GraphicEngine::GetExisting())
            renderer->LoadFBXModel(name.c_str(), entry.path.c_str(), ("data/model/" + name).c_str());
        break;
    }
    case Types::Texture:
    {
        Texture* texture = AssetEngine::Load<Texture>(entry.path);
        entry.asset = texture;
        if (texture != nullptr)
            entry.icon = texture->id;
        break;
    }
    case Types::Font:
        entry.asset = AssetEngine::Load<Font>(entry.path);
        break;
    case Types::Audio:
        entry.asset = AssetEngine::Load<AudioClip>(entry.path);
        break;
    case Types::Archetype:
    {
        Archetype* archetype = AssetEngine::Load<Archetype>(entry.path);
        entry.asset = archetype;
        if (archetype != nullptr)
            entry.icon = archetype->GetMetaFileId();
        break;
    }
    case Types::LUT:
        entry.asset = AssetEngine::Load<ColourGradingLUT>(entry.path);
        break;
    case Types::SkyBox:
    {
        Cubemap* cubemap = AssetEngine::Load<Cubemap>(entry.path);
        entry.asset = cubemap;
        if (cubemap != nullptr)
            entry.icon = 0;
        break;
    }
    // A type without a loader uses up its frame and is then stepped over, so it cannot hold up the
    // queue.
    default:
        break;
    }
    // Moves on after a failed load too, so a broken asset is tried once per batch and the end is
    // still reached.
    ++assetLoadIndex;
}

// Empty when nothing is left to load. RenderAssetLoader has already moved the index on, so after
// its call the text names the next asset, not the one just loaded.
std::string EditorEngine::GetAssetLoaderText() const
{
    if (assetLoadIndex >= projectSystem.loadQueue.size())
        return std::string();
    return "Loading ... " + projectSystem.loadQueue[assetLoadIndex]->data.path;
}

// The name holds just the day, month and year, so all archives of one day share a path: tm_mday 7
// with tm_mon 0 gives a name that starts with 07-01.
std::string EditorEngine::AutoSaveArchivePath(const std::tm& day)
{
    char date[32] = {};
    std::strftime(date, sizeof(date), "%d-%m-%Y", &day);
    return std::string("data/AutoSave/") + date + ".vpas";
}

// True means that no auto-save is left in place, whether it was moved or never existed. After a
// failure the file stays, and EditorStart will ask about it next time.
bool EditorEngine::ArchiveAutoSave()
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(autoSaveFile, error))
        return true;
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    const std::string archive = AutoSaveArchivePath(local);
    // A folder that already exists is no error here, and success clears the error code; the rename
    // is tried only then.
    std::filesystem::create_directories("data/AutoSave", error);
    // On POSIX systems a rename replaces an existing target, so a second archive on the same day
    // takes the place of the first.
    if (!error)
        std::filesystem::rename(autoSaveFile, archive, error);
    if (error)
    {
        const std::string text = std::string(autoSaveFile) + " could not be moved to " + archive + " (" +
                                 error.message() + "); it stays where it is";
        Debug::Log(Debug::Warning, text.c_str(), "EditorEngine::EditorEnd", __FILE__, __LINE__);
        return false;
    }
    return true;
}

void EditorEngine::EditorEnd()
{
    // The writer may still be writing the file that is about to move.
    EditorTaskSystem::WaitForAutoSave();
    ArchiveAutoSave();
    // The layout belongs to the configuration, so it is saved while the windows still exist; they
    // are deleted right below.
    EditorDefaultSystem::SaveConfig();
    for (EditorWindow* window : windowSystem.editorWindowList)
    {
        window->End();
        delete window;
    }
    // These lists and selectedWindow hold plain pointers to windows just deleted, so they are
    // emptied before anything can follow them.
    windowSystem.editorWindowList.clear();
    windowSystem.freeWindowList.clear();
    windowSystem.selectedWindow = nullptr;
    GetSelection().clear();
    // Without a context there is nothing to shut down, and GetIO would have nothing to return. The
    // back end goes first, since it keeps its data in the context that DestroyContext frees.
    if (ImGui::GetCurrentContext() != nullptr)
    {
        if (drawsWithOpenGL)
            ImGui_ImplOpenGL3_Shutdown();
        ImGui::GetIO().Fonts->SetTexID(nullptr);
        ImGui::DestroyContext();
    }
    drawsWithOpenGL = false;
}
