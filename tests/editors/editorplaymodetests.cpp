// Play mode in the editor, headless: the game window's toolbar driven by its function keys on the
// editor's test levels, one editor frame at a time at a fixed frame time.

#include "editortaskfixture.h"

#include "support/imguiheadless.h"
#include "support/scratchfolder.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "systems/core/reflection/typedata.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "vesperengines/sceneservices.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace
{
using namespace editortest;
namespace fs = std::filesystem;

// Relative paths to copies that SetUp takes from the source tree for each test.
constexpr const char* firstLevel = "data/levels/EditorTest.vpl";
constexpr const char* secondLevel = "data/levels/EditorTest2.vpl";


class PlayModeTest : public EditorTaskTest
{
protected:
    // The scratch folder comes first because the files are then copied to relative paths. The
    // levels are in place before the base fixture starts, and the ImGui context is ready before
    // any test draws a frame.
    void SetUp() override
    {
        scratch.emplace();
        const fs::path source = fs::path(VESPER_SOURCE_DIR) / "data";
        fs::create_directories("data/levels");
        fs::copy(source / "primitives", "data/primitives", fs::copy_options::recursive);
        fs::copy_file(source / "levels" / "EditorTest.vpl", firstLevel);
        fs::copy_file(source / "levels" / "EditorTest2.vpl", secondLevel);
        EditorTaskTest::SetUp();
        SceneServices::Install(&EngineSceneServices::Instance());
        imgui.emplace(ImVec2(1280.0f, 720.0f));
        // The key states and the two step and pause values are static and outlive a test, so they
        // are reset here and again in TearDown.
        std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
        EditorGameWindow::stepFrame = false;
        EditorGameWindow::pausedTimeScale = 0.0f;
    }

    void TearDown() override
    {
        // A failed ASSERT can leave a test while the game is still playing, so it is stopped
        // first, while the levels and the window still exist.
        if (gameWindow->isPlaying)
            gameWindow->Stop();
        gameWindow->End();
        imgui.reset();
        std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
        Input::cursorVisibility = true;
        Input::cursorLock = false;
        EditorGameWindow::stepFrame = false;
        EditorGameWindow::pausedTimeScale = 0.0f;
        // The mute test changes the volume of the shared audio system, so full volume is put back
        // for the next test.
        AudioSystem::setMasterVolume(1.0f);
        // The levels go before the scene services, the assets and the graphics engine, so none of
        // these is taken away while a level is still open. The scratch folder is removed last.
        game->UnloadAll();
        EditorTaskTest::TearDown();
        SceneServices::Install(nullptr);
        AssetEngine::UnloadAll();
        GraphicEngine::Shutdown();
        scratch.reset();
    }

    // Opens the level file beside the ones open, making it current, as the auto-save's levels are.
    void OpenBeside(const std::string& path)
    {
        Level* level = nullptr;
        ASSERT_TRUE(Serializer::loadLevelFile(level, path));
        game->allLevels.push_back(level);
        // The level is in the game's list before it is woken, and afterwards it must be the
        // current one.
        EditorEngine::WakeLevel(level);
        ASSERT_EQ(game->currentLevel, level);
    }

    // One editor frame: the game's update, then the game window drawn, with the keys given
    // pressed in it.
    void Frame(std::initializer_list<KeyCode> pressed = {})
    {
        // The fixed step makes the simulated time depend on the number of frames alone: 30 frames
        // are half a second.
        game->time.deltaTime = 1.0f / 60.0f;
        editor->UpdateGameViewInput();
        // The keys are set after the game's update and before the window is drawn, so the toolbar
        // sees them in this frame and its effect on the game shows from the next update on.
        for (KeyCode key : pressed)
            Input::inputMap[static_cast<int>(key)] = KeyState::Pressed;
        imgui->Frame([this] {
            // A fixed place and size keep the point 400, 300, which the cursor test clicks, inside
            // the window.
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(800.0f, 500.0f));
            ImGui::Begin("Game", nullptr, ImGuiWindowFlags_NoDecoration);
            gameWindow->Render();
            ImGui::End();
        });
        // Released at once, so a press lasts one frame. F5 held over two frames would start the
        // game and stop it again.
        for (KeyCode key : pressed)
            Input::inputMap[static_cast<int>(key)] = KeyState::Up;
    }

    // Every open level written to folder, one file per level in list order.
    std::vector<std::string> SavedForms(const std::string& folder)
    {
        fs::create_directories(folder);
        std::vector<std::string> forms;
        // Files are numbered by list position, "0.vpl" and then "1.vpl", so levels cannot
        // overwrite each other, and comparing two results also compares the order of the levels.
        int index = 0;
        for (Level* level : game->allLevels)
        {
            const std::string path = folder + "/" + std::to_string(index++) + ".vpl";
            EXPECT_TRUE(Serializer::saveLevelToFile(level, path));
            forms.push_back(ScratchFolder::Read(path));
        }
        return forms;
    }

    std::vector<std::string> LevelNames() const
    {
        std::vector<std::string> names;
        for (const Level* level : game->allLevels)
            names.push_back(level->GetName());
        return names;
    }

    static float SphereHeight()
    {
        // The sphere is looked up on every call, because Play and Stop replace the objects. When
        // there is none the result is -1.0e9.
        GameObject* sphere = GameObject::Find("Falling Sphere");
        return sphere != nullptr ? sphere->GetTransform()->GetWorldPosition().y : -1.0e9f;
    }

    // Both are optional so that SetUp and TearDown decide when they begin and end; the scratch
    // folder has to outlive the ImGui context.
    std::optional<ScratchFolder> scratch;
    std::optional<ImGuiHeadless> imgui;
};

TEST_F(PlayModeTest, PlayThenStopGivesBackTheSameLevelSelectionAndOnlyTheNewLog)
{
    EditorDefaultSystem::LoadLevel(firstLevel);
    ASSERT_NE(game->currentLevel, nullptr);
    // The saved text is the reference for the whole level: after Stop a second save must match it
    // exactly.
    const std::vector<std::string> before = SavedForms("before");
    GameObject* branch = GameObject::Find("Branch");
    ASSERT_NE(branch, nullptr);
    // The last child of Branch, and then the first child of that one.
    GameObject* grandchild = branch->GetChildrens().back()->GetChildrens().front();
    // The child is listed before its ancestor, an order that walking the tree down would not give,
    // so the later checks prove that the order is kept.
    editor->GetSelection() = {grandchild, branch};
    Debug::Log(Debug::Message, "before Play", "test", __FILE__, __LINE__);

    Frame({KeyCode::F5});
    ASSERT_TRUE(gameWindow->isPlaying);
    EXPECT_TRUE(Debug::logList.empty());
    // A copied window takes over the playing flag but not the saved levels, which stay with the
    // window that made them.
    const EditorGameWindow copy(*gameWindow);
    EXPECT_TRUE(copy.isPlaying);
    EXPECT_EQ(copy.savedLevel, nullptr) << "a copy holds no snapshot";
    EXPECT_TRUE(copy.savedLevels.empty());
    // At the end of the F5 frame the edited level is put away and the running one is not loaded
    // yet. The next frame loads it, which is why a plain Frame follows.
    EXPECT_EQ(game->currentLevel, nullptr);
    EXPECT_EQ(GameEngine::loadState, 3);
    Frame();
    ASSERT_NE(game->currentLevel, nullptr);
    EXPECT_EQ(game->allLevels.size(), 1u);
    const float start = SphereHeight();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_LT(SphereHeight(), start - 1.0f) << "the sphere falls while playing";
    // The selection was found again in the running copy.
    ASSERT_EQ(Names(editor->GetSelection()), (std::vector<std::string>{"Grandchild", "Branch"}));
    // Same name, different object: the running level is a copy, so the selection must not point to
    // the edited branch.
    EXPECT_NE(editor->GetSelection().back(), branch);
    Debug::Log(Debug::Message, "while playing", "test", __FILE__, __LINE__);

    // The same key stops the game. The edited level has to come back, with the snapshot pointers
    // empty again.
    Frame({KeyCode::F5});
    EXPECT_FALSE(gameWindow->isPlaying);
    EXPECT_EQ(gameWindow->savedLevel, nullptr);
    EXPECT_EQ(game->previousLevel, nullptr);
    EXPECT_EQ(GameEngine::loadState, 0);
    Frame();
    EXPECT_EQ(SavedForms("after"), before);
    EXPECT_NEAR(SphereHeight(), 400.0f, 0.01f) << "the sphere is back where it was edited";
    EXPECT_EQ(Names(editor->GetSelection()), (std::vector<std::string>{"Grandchild", "Branch"}));
    // Play empties the log and Stop does not, so only the message written during play is left.
    EXPECT_FALSE(Logged(Debug::Message, "before Play"));
    EXPECT_TRUE(Logged(Debug::Message, "while playing"));
}

TEST_F(PlayModeTest, EveryOpenLevelComesBackInOrderWithTheCurrentOneAndItsUnsavedMark)
{
    EditorDefaultSystem::LoadLevel(firstLevel);
    Level* first = game->currentLevel;
    // This object was never written to the level's file, so it can come back only from the
    // snapshot taken at Play, not from a reload.
    Spawn("Unsaved Object", &first->root);
    first->isModified = true;
    OpenBeside(secondLevel);
    const std::vector<std::string> before = SavedForms("before");
    // The paths are copied as strings because the level pointers are not valid once Play and Stop
    // have replaced the levels.
    const std::vector<std::string> files = {first->GetFilePath(), game->currentLevel->GetFilePath()};
    editor->GetSelection() = {GameObject::Find("Unsaved Object"), GameObject::Find("Lamp")};

    Frame({KeyCode::F5});
    ASSERT_TRUE(gameWindow->isPlaying);
    // Loads the running level. Only a copy of the current level, the second one, is run; the first
    // stays in the snapshot until Stop.
    Frame();
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"EditorTest2"})) << "only the current level runs";
    EXPECT_EQ(GameObject::Find("Unsaved Object"), nullptr);
    Frame({KeyCode::F5});
    Frame();

    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"EditorTest", "EditorTest2"}));
    // OpenBeside made the second level current and it is last in the list, so after Stop the
    // current level must be the last one again.
    EXPECT_EQ(game->currentLevel, game->allLevels.back());
    EXPECT_TRUE(game->allLevels.front()->isModified);
    EXPECT_FALSE(game->allLevels.back()->isModified);
    EXPECT_EQ(game->allLevels.front()->GetFilePath(), firstLevel);
    EXPECT_EQ(game->allLevels.back()->GetFilePath(), files.back());
    EXPECT_EQ(SavedForms("after"), before);
    // Both objects are selected again, each in its own level.
    std::vector<std::string> selected = Names(editor->GetSelection());
    // Sorted because this test checks which objects are selected, not their order.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::string>{"Lamp", "Unsaved Object"}));
}

TEST_F(PlayModeTest, APlayThatCannotCopyALevelChangesNothing)
{
    EditorDefaultSystem::LoadLevel(firstLevel);
    Level* level = game->currentLevel;
    GameObject* cube = GameObject::Find("Cube");
    editor->GetSelection() = {cube};
    TypeData* type = VesperEngine::RTTISys().LookupType<Level>();
    ASSERT_NE(type, nullptr);
    // Taking away the create callback of the Level type makes copying a level fail. The callback
    // is put back right after the frame, before any check, so that no failure can leave the shared
    // type data without it.
    const CreateCallback create = type->create;
    type->create = nullptr;
    Frame({KeyCode::F5});
    type->create = create;

    EXPECT_FALSE(gameWindow->isPlaying);
    // The very same pointers are expected, not equal copies: a Play that fails must leave the open
    // level in place.
    EXPECT_EQ(game->currentLevel, level);
    EXPECT_EQ(game->allLevels, (std::list<Level*>{level}));
    EXPECT_EQ(gameWindow->savedLevel, nullptr);
    EXPECT_EQ(editor->GetSelection(), (std::list<GameObject*>{cube}));
    EXPECT_TRUE(Logged(Debug::Error, "The game cannot start: the level EditorTest could not be copied."));
    // One more frame shows that no load was left waiting by the failed Play.
    Frame();
    EXPECT_EQ(GameObject::Find("Cube"), cube);
}

TEST_F(PlayModeTest, PauseAndNextFrameLetExactlyOneGameFramePassPerStep)
{
    EditorDefaultSystem::LoadLevel(firstLevel);
    using Keys = std::initializer_list<KeyCode>;
    // An initializer_list does not own its keys, and copying it into a case copies only the
    // reference. These named lists must therefore live as long as the cases.
    const Keys none = {};
    const Keys play = {KeyCode::F5};
    const Keys pause = {KeyCode::F6};
    const Keys step = {KeyCode::F7};
    struct Case
    {
        const char* name;
        std::vector<Keys> frames;
        // Game frames that ran unpaused over the last two editor frames; the pause and scale after.
        int ran;
        bool paused;
        float timeScale;
    };
    // In the first case the updates of the seven frames run unpaused in the third and the sixth
    // only: the third is the one before the pause takes hold, the sixth is the step. The last two
    // frames thus count 1, and the game is paused again afterwards.
    const Case cases[] = {
        {"pause then step", {play, none, pause, none, step, none, none}, 1, true, 0.0f},
        // Next Frame before any pause takes the remembered scale, 0, and Pause after it restores 0.
        {"step before any pause", {play, none, step, none, none}, 1, true, 0.0f},
        {"pause after that step", {play, none, step, none, pause, none, none}, 2, false, 0.0f},
        {"unpause after a paused step", {play, none, pause, step, none, pause, none, none}, 2, false, 1.0f},
        // F7 while stopped leaves a step pending: Play then pauses at scale 0 in the same frame.
        {"step while stopped", {step, play, none, none, none}, 0, true, 0.0f},
        {"pause while stopped", {pause, play, none, none, none}, 0, true, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<bool> ran;
        for (const Keys& keys : c.frames)
        {
            // Taken before the frame, because the game updates before the window handles the keys.
            // A pause pressed in this frame only affects the next one.
            const bool running = gameWindow->isPlaying && GameEngine::loadState == 1 && !game->time.isPaused;
            const bool wasPlaying = gameWindow->isPlaying;
            const std::int32_t count = game->frameCount;
            Frame(keys);
            // The count rises while paused too, and it stays the same in the frame that presses
            // Play, since that update came before the key.
            EXPECT_EQ(game->frameCount - count, wasPlaying ? 1 : 0) << "one game update per editor frame";
            ran.push_back(running);
        }
        // Needs at least two entries; the shortest case has five frames.
        EXPECT_EQ(static_cast<int>(ran[ran.size() - 2]) + static_cast<int>(ran.back()), c.ran);
        EXPECT_EQ(game->time.isPaused, c.paused);
        EXPECT_FLOAT_EQ(game->time.timeScale, c.timeScale);
        // Every case ends while playing, so this F5 stops the game and the next case starts from
        // the stopped state.
        Frame(play);
        EXPECT_FALSE(gameWindow->isPlaying);
        EXPECT_FALSE(game->time.isPaused) << "Stop always clears the pause";
        // Stop does not count on clearing these two statics here, so they are reset by hand to
        // keep a step or scale from reaching the next case.
        EditorGameWindow::stepFrame = false;
        EditorGameWindow::pausedTimeScale = 0.0f;
    }
}

// Asks the FMOD channel group for its volume, so a test sees what is really applied and not just
// the window's flag. The result is -1 if there is no Master group.
float MasterVolume()
{
    const auto found = AudioSystem::fmodInterface.groups.find("Master");
    float volume = -1.0f;
    if (found != AudioSystem::fmodInterface.groups.end() && found->second.group != nullptr)
        found->second.group->getVolume(&volume);
    return volume;
}

TEST_F(PlayModeTest, MuteSetBeforePlayHoldsThroughPlayAndStop)
{
    EditorDefaultSystem::LoadLevel(firstLevel);
    AudioSystem::setMasterVolume(1.0f);
    ASSERT_EQ(MasterVolume(), 1.0f);
    // Muting while stopped must reach the audio system at once, not only when the game starts.
    Frame({KeyCode::F8});
    EXPECT_TRUE(gameWindow->isMuted);
    EXPECT_EQ(MasterVolume(), 0.0f);
    // The first round starts the game and the second stops it. The extra frame lets the level
    // change finish before the volume is read.
    for (int i = 0; i < 2; ++i)
    {
        Frame({KeyCode::F5});
        Frame();
        EXPECT_EQ(MasterVolume(), 0.0f) << (gameWindow->isPlaying ? "playing" : "stopped");
    }
    Frame({KeyCode::F8});
    EXPECT_FALSE(gameWindow->isMuted);
    EXPECT_EQ(MasterVolume(), 1.0f);
}

TEST_F(PlayModeTest, EscapeHandsTheCursorBackOnlyFromTheSelectedGameWindowAndAClickRestoresIt)
{
    EditorDefaultSystem::LoadLevel(firstLevel);
    // A point within the 800 by 500 window drawn by Frame.
    const ImVec2 picture(400.0f, 300.0f);
    imgui->MoveMouse(picture);
    // Stopped, a click on the picture leaves the cursor alone.
    Input::setCursorVisibility(false);
    Frame();
    // A click takes two frames, one with the button down and one with it up.
    imgui->IO().MouseDown[0] = true;
    Frame();
    imgui->IO().MouseDown[0] = false;
    Frame();
    EXPECT_FALSE(Input::cursorVisibility);

    Frame({KeyCode::F5});
    Frame();
    // The game hides and locks its cursor.
    Input::setCursorVisibility(false);
    // With no window selected, Escape must leave the cursor to the game.
    editor->windowSystem.selectedWindow = nullptr;
    Frame({KeyCode::Escape});
    EXPECT_FALSE(Input::cursorVisibility) << "Escape from another window does nothing";
    editor->windowSystem.selectedWindow = gameWindow;
    Frame({KeyCode::Escape});
    EXPECT_TRUE(Input::cursorVisibility);
    EXPECT_FALSE(Input::cursorLock);
    // On Escape the window keeps the state the game had chosen, hidden and locked, while the live
    // input state is freed. The click below restores the cursor from these two values.
    EXPECT_FALSE(gameWindow->cursorVisibility);
    EXPECT_TRUE(gameWindow->cursorLock);

    imgui->IO().MouseDown[0] = true;
    Frame();
    imgui->IO().MouseDown[0] = false;
    Frame();
    EXPECT_FALSE(Input::cursorVisibility) << "the click gives the game its cursor back";
    EXPECT_TRUE(Input::cursorLock);
}
} // namespace
