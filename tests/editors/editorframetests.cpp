// Parts of the editor frame on their own: the input the game may see while it plays in the game
// window, and the asset loader's one entry a frame.

#include "editortaskfixture.h"

#include "support/imguiheadless.h"
#include "support/scratchfolder.h"
#include "systems/core/reflection/baseclassinfo.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editorprojectsystem/tree.h"
#include "systems/input/input.h"
#include "vesperengines/behaviour.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace
{
using namespace editortest;

// Notes what the game's frame saw of the input.
class InputSpy : public Behaviour
{
public:
    // Static, so the test can read what was seen without finding the attached component. The
    // values outlive each test and have to be reset by hand.
    static inline int updates = 0;
    static inline KeyState keyA = KeyState::Up;
    // No case gives the controller -1, so a value of -1 after a frame means Update never wrote it.
    static inline float controller = -1.0f;
    static inline Vec2D mouse;
    static inline Vec2D previousMouse;

protected:
    void Update() override
    {
        ++updates;
        keyA = Input::inputMap['A'];
        controller = Input::controllerMap[3];
        mouse = Input::mousePosition;
        previousMouse = Input::prevMousePosition;
        // Whatever the game changes is the game's alone.
        Input::inputMap['B'] = KeyState::Pressed;
        // The test puts the mouse at (300, 200) before the frame. If the editor's copy were not
        // put back afterwards, this -7 would show up in its checks.
        Input::mousePosition = Vec2D(-7.0f, -7.0f);
    }

    VESPER_ALLOCATION_FAMILY(InputSpy, "class InputSpy");
};

// Runs one InputSpy inside a level so that a game frame has an observer. Input is static state
// shared by all tests, so both ends of the fixture put it back to neutral.
class GameViewInputTest : public EditorTaskTest
{
protected:
    void SetUp() override
    {
        EditorTaskTest::SetUp();
        // The spy's class data, with Behaviour as its base, is registered before a component of
        // that type is attached below.
        engine->rttiSys().MakeClassData<InputSpy>()->AddBase(BaseClassInfo::Of<InputSpy, Behaviour>(AccessPublic));
        Level* level = AddLevel("Level");
        GameObject* object = Spawn("Spy", &level->root);
        InputSpy prototype;
        object->AddComponent(prototype);
        InputSpy::updates = 0;
        // Whole arrays are cleared, not just the entries used here, since a key left down
        // elsewhere would reach the spy as well.
        std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
        std::fill(std::begin(Input::controllerMap), std::end(Input::controllerMap), 0.0f);
        game->time.deltaTime = 0.01f;
        // The game's render resolution the picture maps to.
        engine->screenSize = Vec2D(1920.0f, 1080.0f);
    }
    void TearDown() override
    {
        std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
        std::fill(std::begin(Input::controllerMap), std::end(Input::controllerMap), 0.0f);
        // The test cases leave a wheel value behind and switch the lock on. Both are cleared
        // before the base fixture goes down.
        Input::cursorLock = false;
        Input::mWheel = 0;
        EditorTaskTest::TearDown();
    }
};

// Each case gives the editor the same input and varies only the state of the game window. One call
// runs the frame, then both sides are checked: what the spy saw, and what the editor has left.
TEST_F(GameViewInputTest, TheGameSeesItsInputOnlyWhileItsWindowIsSelectedAndTheEditorGetsItsOwnBack)
{
    struct Case
    {
        const char* name;
        bool playing;
        bool selected;
        bool visible;
        bool lock;
        Vec2D pictureSize;
        // Stays 1 for a hidden or unselected window: the game goes on running there and only its
        // input is blanked. It is 0 only when the game is not playing.
        int updates;
        KeyState keyA;
        float controller;
        Vec2D mouse;
    };
    // The picture's corner is (100, 50), so this point lies 200 right of it and 150 below. A 960 x
    // 540 picture of a 1920 x 1080 game doubles that to (400, 300). With an empty picture there is
    // no scale, and the plain offset (200, 150) arrives.
    const Vec2D inPicture(300.0f, 200.0f);
    const Case cases[] = {
        {"active", true, true, true, false, {960.0f, 540.0f}, 1, KeyState::Pressed, 0.5f, {400.0f, 300.0f}},
        {"active, locked", true, true, true, true, {960.0f, 540.0f}, 1, KeyState::Pressed, 0.5f, {400.0f, 300.0f}},
        {"active, no picture", true, true, true, false, {0.0f, 0.0f}, 1, KeyState::Pressed, 0.5f, {200.0f, 150.0f}},
        {"another window selected", true, false, true, false, {960.0f, 540.0f}, 1, KeyState::Up, 0.0f, {0.0f, 0.0f}},
        {"hidden", true, true, false, false, {960.0f, 540.0f}, 1, KeyState::Up, 0.0f, {0.0f, 0.0f}},
        {"not playing", false, true, true, false, {960.0f, 540.0f}, 0, KeyState::Up, -1.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        InputSpy::updates = 0;
        // Reset for each case, so that an expected 0.0 must have been read in this frame and is
        // not left over from the last one.
        InputSpy::controller = -1.0f;
        gameWindow->isPlaying = c.playing;
        WindowAccess::SetVisible(*gameWindow, c.visible);
        // No selected window at all stands in for another window being selected.
        editor->windowSystem.selectedWindow = c.selected ? gameWindow : nullptr;
        gameWindow->imagePosition = Vec2D(100.0f, 50.0f);
        gameWindow->imageSize = c.pictureSize;
        Input::inputMap['A'] = KeyState::Pressed;
        Input::controllerMap[3] = 0.5f;
        Input::mousePosition = inPicture;
        Input::prevMousePosition = inPicture;
        Input::mWheel = 240;
        Input::cursorLock = c.lock;
        // A marker: it must survive when the cursor is free and be overwritten when it is locked.
        Input::mouseLockPosition = Vec2D(1.0f, 1.0f);

        editor->UpdateGameViewInput();

        EXPECT_EQ(InputSpy::updates, c.updates) << c.name;
        // Without an update the spy's fields still hold the values of an earlier case, so
        // comparing them would mean nothing.
        if (c.updates == 0)
            continue;
        EXPECT_EQ(InputSpy::keyA, c.keyA) << c.name;
        EXPECT_EQ(InputSpy::controller, c.controller) << c.name;
        EXPECT_EQ(InputSpy::mouse.x, c.mouse.x) << c.name;
        EXPECT_EQ(InputSpy::mouse.y, c.mouse.y) << c.name;
        EXPECT_EQ(InputSpy::previousMouse.x, c.mouse.x) << c.name;
        // The editor's own input, as it was: the game's changes are dropped, the wheel was never touched.
        EXPECT_EQ(Input::inputMap['A'], KeyState::Pressed) << c.name;
        EXPECT_EQ(Input::inputMap['B'], KeyState::Up) << c.name;
        EXPECT_EQ(Input::controllerMap[3], 0.5f) << c.name;
        EXPECT_EQ(Input::mousePosition.x, inPicture.x) << c.name;
        EXPECT_EQ(Input::prevMousePosition.y, inPicture.y) << c.name;
        EXPECT_EQ(Input::mWheel, 240) << c.name;
        // A locked cursor is held at the picture's centre; that one stays.
        const Vec2D lockAt = c.lock ? Vec2D(100.0f + 480.0f, 50.0f + 270.0f) : Vec2D(1.0f, 1.0f);
        // Locked, the centre is 100 + 960 / 2 = 580 and 50 + 540 / 2 = 320. Otherwise the marker
        // (1, 1) is still there.
        EXPECT_EQ(Input::mouseLockPosition.x, lockAt.x) << c.name;
        EXPECT_EQ(Input::mouseLockPosition.y, lockAt.y) << c.name;
    }
}

TEST_F(GameViewInputTest, ReselectionPathsBecomeTheSelectionAndThoseThatFindNothingAreDropped)
{
    GameObject* first = Spawn("First", &game->currentLevel->root);
    GameObject* second = Spawn("Second", &game->currentLevel->root);
    // Selecting First beforehand tells replacing from appending: an appended result would start
    // with First, but the expected order is Second, First.
    editor->GetSelection().push_back(first);
    // The middle path leads to no object. It sits between two good ones to show that a miss does
    // not end the lookup.
    editor->reselectPaths = {second->GetHierarchyInfoWithLevel(), {0, 99}, first->GetHierarchyInfoWithLevel()};
    editor->UpdateGameViewInput();
    EXPECT_EQ(Names(editor->GetSelection()), (std::vector<std::string>{"Second", "First"}));
    EXPECT_TRUE(editor->reselectPaths.empty());
    // Without paths the selection stays.
    editor->UpdateGameViewInput();
    EXPECT_EQ(editor->GetSelection().size(), 2u);
    editor->GetSelection().clear();
}

using LoaderEntries = std::vector<std::unique_ptr<EditorProjectSystem::Node>>;

// Queues entries that load nothing here: a level, a shader and a source file.
LoaderEntries QueueEntriesThatLoadNothing(EditorEngine& editor)
{
    using Types = EditorProjectSystem::FileTypes;
    // Owns the nodes, while the load queue gets plain pointers to them. The caller must keep the
    // returned vector for as long as the queue is in use.
    LoaderEntries nodes;
    for (auto [type, path] : std::vector<std::pair<Types, std::string>>{
             {Types::Level, "data/levels/A.vpl"}, {Types::Shader, "data/shaders/x.glsl"}, {Types::Cpp, "data/x.cpp"}})
    {
        EditorProjectSystem::AssetInfo info;
        info.type = type;
        info.path = path;
        // A marker value: the loader test checks that it is unchanged once the entry has been
        // processed.
        info.icon = 9;
        nodes.push_back(std::make_unique<EditorProjectSystem::Node>(info));
        editor.projectSystem.loadQueue.push_back(nodes.back().get());
    }
    return nodes;
}

TEST_F(EditorTaskTest, TheLoaderTakesOneQueuedEntryAFrameAndThenResets)
{
    ScratchFolder folder;
    ImGuiHeadless imgui;
    const LoaderEntries nodes = QueueEntriesThatLoadNothing(*editor);
    editor->showAssetLoader = true;
    std::vector<std::string> texts;
    std::vector<std::string> lines;
    for (int frame = 0; frame < 3; ++frame)
    {
        // Taken before rendering, because RenderAssetLoader moves the index on. The text names the
        // entry that this frame is about to take.
        texts.push_back(editor->GetAssetLoaderText());
        const std::vector<std::string> shown = imgui.TextLines([&] { editor->RenderAssetLoader(); });
        const auto counts = std::find_if(shown.begin(), shown.end(),
                                         [](const std::string& line) { return line.rfind("Loading", 0) == 0; });
        // A frame without such a line adds an empty string, so the later comparison shows which
        // frame lacked it.
        lines.push_back(counts != shown.end() ? *counts : "");
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading ... data/levels/A.vpl", "Loading ... data/shaders/x.glsl",
                                               "Loading ... data/x.cpp"}));
    // The index has reached the queue's size, but the queue is still full: clearing it takes one
    // more frame.
    EXPECT_EQ(editor->assetLoadIndex, 3u);
    for (const auto& node : nodes)
    {
        EXPECT_EQ(node->data.asset, nullptr);
        EXPECT_EQ(node->data.icon, 9u);
    }
    // The fourth frame empties the queue, resets the index and shows the popup for the next batch.
    editor->showAssetLoader = false;
    imgui.Frame([&] { editor->RenderAssetLoader(); });
    EXPECT_TRUE(editor->projectSystem.loadQueue.empty());
    EXPECT_EQ(editor->assetLoadIndex, 0u);
    EXPECT_TRUE(editor->showAssetLoader);
    EXPECT_EQ(editor->GetAssetLoaderText(), "");
    // The count shown starts at one, so index 0 of three entries reads (1 / 3).
    EXPECT_EQ(lines, (std::vector<std::string>{"Loading ... (1 / 3)", "Loading ... (2 / 3)", "Loading ... (3 / 3)"}));
}

// The first batch loads without the popup: a menu the designer opens meanwhile stays open.
TEST_F(EditorTaskTest, AHiddenLoaderLeavesAMenuOpenWhileItLoads)
{
    ScratchFolder folder;
    ImGuiHeadless imgui;
    const LoaderEntries nodes = QueueEntriesThatLoadNothing(*editor);
    editor->showAssetLoader = false;
    std::vector<bool> open;
    // The menu is opened in the first frame only. If the loader closed it in one frame, the next
    // frame's BeginPopup would return false.
    for (int frame = 0; frame < 3; ++frame)
        imgui.Frame([&] {
            if (frame == 0)
                ImGui::OpenPopup("Menu");
            open.push_back(ImGui::BeginPopup("Menu"));
            // Dear ImGui wants EndPopup only after a BeginPopup that returned true.
            if (open.back())
                ImGui::EndPopup();
            editor->RenderAssetLoader();
        });
    EXPECT_EQ(open, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(editor->assetLoadIndex, 3u);
    // Three frames only use up the entries. The reset that turns the popup on would come with a
    // fourth.
    EXPECT_FALSE(editor->showAssetLoader);
}
} // namespace

namespace
{
TEST_F(EditorTaskTest, LoadMultiLevelAppendsEveryLevelTheFileHoldsAfterThoseOpen)
{
    ScratchFolder folder;
    Level* plain = AddLevel("Plain");
    Spawn("Plain object", &plain->root);
    ASSERT_TRUE(Serializer::saveLevelToFile(plain, "plain.vpl"));
    Level* other = AddLevel("Other");
    const std::list<Level*> two = {plain, other};
    ASSERT_TRUE(EditorTaskSystem::WriteMultiLevel(two.begin(), two.end(), "two.vpas"));
    // An empty range still writes a file. Reading it must succeed and append nothing, unlike the
    // missing file, which must fail.
    ASSERT_TRUE(EditorTaskSystem::WriteMultiLevel(two.end(), two.end(), "none.vpas"));
    // A level element the reader refuses beside a good one: it is appended all the same.
    {
        std::ifstream in("two.vpas", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find("type_name=\"class Level\"");
        // Stops here if the text is not found, since replace would throw on npos.
        ASSERT_NE(at, std::string::npos);
        // 23 is the length of the searched text, quotes included. Only the first level element is
        // changed, so the second stays readable.
        text.replace(at, 23, "type_name=\"class Transform\"");
        ScratchFolder::Write("refused.vpas", text);
    }

    struct Case
    {
        const char* path;
        bool read;
        // Names expected behind the level already open. The refused file is checked by count
        // instead, so its empty list is not compared.
        std::vector<std::string> appended;
    };
    const Case cases[] = {
        {"plain.vpl", true, {"Plain"}},
        {"two.vpas", true, {"Plain", "Other"}},
        {"none.vpas", true, {}},
        {"missing.vpas", false, {}},
        {"refused.vpas", false, {}},
    };
    for (const Case& c : cases)
    {
        Level* open = Level::CreateDefault("Open");
        std::list<Level*> levels = {open};
        const bool read = EditorEngine::LoadMultiLevel(levels, c.path);
        EXPECT_EQ(read, c.read) << c.path;
        std::vector<std::string> appended;
        for (auto level = std::next(levels.begin()); level != levels.end(); ++level)
            appended.push_back((*level)->GetName());
        EXPECT_EQ(levels.front(), open) << c.path;
        // A refused element makes the call return false, yet both elements end up in the list. A
        // false result therefore does not mean that nothing was appended. The path is compared as
        // a std::string, because two char pointers would compare by address.
        if (c.path != std::string("refused.vpas"))
            EXPECT_EQ(appended, c.appended) << c.path;
        else
            EXPECT_EQ(appended.size(), 2u);
        // The list's levels belong to the caller after loading, so the open one and those appended
        // are deleted here. The levels used for writing are not among them.
        for (Level* level : levels)
            delete level;
    }
}
} // namespace
