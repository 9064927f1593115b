/*
 * Exercises the custom tool window, which in edit mode holds the selected objects within radius or
 * axis bounds around a pivot, and in create mode places instances of an archetype.
 * CustomToolAccess lets the tests set the window's state directly. Frame then runs the tool's
 * update, draws its panel and runs the editor's tasks, in that order, while Lines only draws and
 * reads the text back. Clicks and typing go to positions computed from the ImGui style, so they
 * depend on the panel's row order. The placement fixture adds a scratch folder and a saved
 * archetype to the shared setup.
 */
#include "editorimguifixture.h"

#include "support/scratchfolder.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorwindows/editorcustomtoolwindow.h"
#include "systems/engines/assetengine.h"
#include "vesperengines/archetype.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Hands out references to the tool's fields, so a test can both set a value before a frame and
// read what the tool made of it afterwards.
struct CustomToolAccess
{
    using W = EditorCustomToolWindow;
    static W::ToolMode& Mode(W& w) { return w.toolMode; }
    static W::ConstraintType& Constraint(W& w) { return w.constraintType; }
    static Archetype*& ArchetypeOf(W& w) { return w.archetype; }
    static bool& AutoParenting(W& w) { return w.autoParenting; }
    static bool& AutoSwitch(W& w) { return w.autoSwitchToEdit; }
    static GameObject*& Pivot(W& w) { return w.pivotedObject; }
    static float& MinRadius(W& w) { return w.minRadius; }
    static float& MaxRadius(W& w) { return w.maxRadius; }
    static std::int64_t& MinRadiusTime(W& w) { return w.minRadiusReachedTime; }
    static std::int64_t& MaxRadiusTime(W& w) { return w.maxRadiusReachedTime; }
    // Zeroes the time at which each bound was last reached. Tests with several rows call it
    // between them, because a note from one row would otherwise still show during the next.
    static void ForgetNotes(W& w)
    {
        w.minRadiusReachedTime = w.maxRadiusReachedTime = 0;
        for (int i = 0; i < 3; ++i)
            w.minAxisReachedTime[i] = w.maxAxisReachedTime[i] = 0;
    }
    static Vec3D& MinAxis(W& w) { return w.minAxis; }
    static Vec3D& MaxAxis(W& w) { return w.maxAxis; }
    static void SetVisible(W& w, bool visible) { w.isVisible = visible; }
    static Vec2D MinSize(W& w) { return w.minSize; }
};

namespace editortest
{
namespace
{
using Access = CustomToolAccess;
using Tool = EditorCustomToolWindow;

class CustomToolTest : public EditorImGuiTest
{
protected:
    void SetUp() override
    {
        EditorImGuiTest::SetUp();
        level = AddLevel("Tool");
        tool = new EditorCustomToolWindow();
        Windows().editorWindowList.push_back(tool);
        // Open and floating, editing around a pivot at the origin.
        WindowAccess::SetOpen(*tool, true);
        Access::SetVisible(*tool, true);
        Access::Mode(*tool) = Tool::Edit;
        pivot = Spawn("Pivot");
        Access::Pivot(*tool) = pivot;
        ImGuiIO& io = imgui->IO();
        // ImGui looks keys up in KeysDown through this map. Without these two entries the Enter
        // and Ctrl+A that TypeInto presses would have no effect.
        io.KeyMap[ImGuiKey_Enter] = 13;
        io.KeyMap[ImGuiKey_A] = 'A';
    }

    void TearDown() override
    {
        // The selection holds raw pointers to the level's objects, so it is emptied before the
        // base fixture tears down.
        editor->GetSelection().clear();
        EditorImGuiTest::TearDown();
        // Assets are unloaded before the scratch folder goes, since the archetype was loaded from
        // a file saved during the test. For tests that made no scratch folder the reset does
        // nothing.
        AssetEngine::UnloadAll();
        scratch.reset();
    }

    GameObject* Selected(const std::string& name, const Vec3D& at)
    {
        GameObject* object = Spawn(name);
        object->GetTransform()->SetWorldPosition(at);
        editor->GetSelection().push_back(object);
        return object;
    }

    // One editor frame: the tool's update, its body in a plain window at the top-left corner,
    // then the frame's tasks.
    void Frame()
    {
        tool->Update();
        IMGUI::nextTargetID = 0;
        imgui->Frame([this] { InWindow(); });
        RunFrame();
    }

    // The window sits at the origin without decoration, so a panel position is just the window
    // padding plus the rows and labels before it. FieldAfter and PressCreate rely on that.
    void InWindow()
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(600.0f, 400.0f));
        ImGui::Begin("CustomToolTest", nullptr, ImGuiWindowFlags_NoDecoration);
        tool->Render();
        ImGui::End();
    }

    // Draws without calling Update, so reading the panel does not run the constraint again or
    // renew the time of a note.
    std::vector<std::string> Lines()
    {
        IMGUI::nextTargetID = 0;
        return imgui->TextLines([this] { InWindow(); });
    }

    // The frame's text lines, each ended by "|".
    std::string Joined()
    {
        std::string joined;
        for (const std::string& line : Lines())
            joined += line + "|";
        return joined;
    }

    // What a row shows after its last field: its notes, separated by blanks.
    std::string NotesAfter(const std::string& label)
    {
        for (const std::string& line : Lines())
        {
            if (line.rfind(label, 0) != 0)
                continue;
            // Field values are logged in braces, so the notes begin after the last one. "Min Axis:
            // { 2.0 } X" gives "X", and a row with only blanks after the brace gives an empty
            // string.
            const std::size_t end = line.rfind('}');
            const std::string tail = end == std::string::npos ? line.substr(label.size()) : line.substr(end + 1);
            const std::size_t start = tail.find_first_not_of(' ');
            return start == std::string::npos ? std::string() : tail.substr(start);
        }
        // Differs from every expected note, so a missing row fails the comparison and is not
        // mistaken for a row without notes.
        return "(no row)";
    }

    void ClickAt(ImVec2 at)
    {
        // Hover, press and release each get a whole editor frame, so the tool's update and the
        // tasks started by the click have also run when this returns.
        imgui->MoveMouse(at);
        Frame();
        imgui->IO().MouseDown[0] = true;
        Frame();
        imgui->IO().MouseDown[0] = false;
        Frame();
    }

    // Clicks the field at, selects its text and types text with Enter.
    void TypeInto(ImVec2 at, const std::string& text)
    {
        ClickAt(at);
        // Ctrl+A selects the old value, so the typed characters replace it and are not added to
        // it.
        imgui->IO().KeyCtrl = true;
        imgui->IO().KeysDown['A'] = true;
        Frame();
        imgui->IO().KeysDown['A'] = false;
        imgui->IO().KeyCtrl = false;
        // Going through unsigned char keeps a negative char from turning into a huge character
        // code.
        for (char c : text)
            imgui->IO().AddInputCharacter(static_cast<unsigned int>(static_cast<unsigned char>(c)));
        Frame();
        imgui->IO().KeysDown[13] = true;
        Frame();
        // The key is let go so that the next call's Enter counts as a new press.
        imgui->IO().KeysDown[13] = false;
        Frame();
    }

    // The centre of the field after label on the panel's row (0 for the first row).
    static ImVec2 FieldAfter(const char* label, int row)
    {
        const ImGuiStyle& style = ImGui::GetStyle();
        const float height = ImGui::GetFontSize() + style.FramePadding.y * 2.0f;
        // Aims 20 pixels into the field, past the padding, the label and the gap after it.
        const float x = style.WindowPadding.x + ImGui::CalcTextSize(label).x + style.ItemSpacing.x + 20.0f;
        // With a padding of 8, a height of 19 and a spacing of 4, row 3 gives 8 + 3 * 23 + 9.5 =
        // 86.5.
        const float y = style.WindowPadding.y + static_cast<float>(row) * (height + style.ItemSpacing.y) + height * 0.5f;
        return ImVec2(x, y);
    }

    std::unique_ptr<ScratchFolder> scratch;
    Level* level = nullptr;
    EditorCustomToolWindow* tool = nullptr;
    GameObject* pivot = nullptr;
};

// Compares each component by itself, so a failure names the axis that is off.
void ExpectNear3(const Vec3D& actual, const Vec3D& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CustomToolTest, TheSphereKeepsTheSelectionBetweenItsRadiiAndNotesTheBoundReached)
{
    struct Row
    {
        const char* name;
        Vec3D pivot;
        float minRadius;
        float maxRadius;
        Vec3D start;
        Vec3D end;
        const char* note;
    };
    // In the first row (30, 40, 0) lies 50 from the pivot and the maximum is 10, so the offset is
    // scaled by 0.2 to (6, 8, 0). Around the moved pivot only the offset (0, 0, 5) is shortened,
    // to (0, 0, 2). A minimum of -5 acts as 5.
    const Row rows[] = {
        {"pulled in", Vec3D(), 0.0f, 10.0f, Vec3D(30.0f, 40.0f, 0.0f), Vec3D(6.0f, 8.0f, 0.0f), "Reached Max Radius"},
        {"pushed out", Vec3D(), 5.0f, 1000.0f, Vec3D(1.0f, 0.0f, 0.0f), Vec3D(5.0f, 0.0f, 0.0f), "Reached Min Radius"},
        {"around a moved pivot", Vec3D(10.0f, 0.0f, 0.0f), 0.0f, 2.0f, Vec3D(10.0f, 0.0f, 5.0f),
         Vec3D(10.0f, 0.0f, 2.0f), "Reached Max Radius"},
        {"a negative minimum", Vec3D(), -5.0f, 1000.0f, Vec3D(0.0f, 1.0f, 0.0f), Vec3D(0.0f, 5.0f, 0.0f),
         "Reached Min Radius"},
        {"within the shell", Vec3D(), 1.0f, 10.0f, Vec3D(0.0f, 0.0f, 3.0f), Vec3D(0.0f, 0.0f, 3.0f), nullptr},
    };
    Access::Constraint(*tool) = Tool::Sphere;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Access::ForgetNotes(*tool);
        Access::MinRadius(*tool) = row.minRadius;
        Access::MaxRadius(*tool) = row.maxRadius;
        editor->GetSelection().clear();
        pivot->GetTransform()->SetWorldPosition(row.pivot);
        GameObject* object = Selected(row.name, row.start);
        // Cleared after the object is spawned and placed, so that the flag read below tells only
        // what the frame did.
        level->isModified = false;
        Frame();
        // Lengths go through the fast inverse square root.
        ExpectNear3(object->GetTransform()->GetWorldPosition(), row.end, 0.002f * 50.0f);
        // The level counts as modified exactly when an object was moved. The row within the shell
        // must leave it untouched.
        EXPECT_EQ(level->isModified, row.note != nullptr);
        // The tool writes the corrected bound back, so -5 is no longer negative after the frame.
        EXPECT_GE(Access::MinRadius(*tool), 0.0f);
        const std::string lines = Joined();
        // Checks both notes, so the wrong one showing beside the right one fails too.
        for (const char* note : {"Reached Min Radius", "Reached Max Radius"})
            EXPECT_EQ(lines.find(note) != std::string::npos, row.note != nullptr && std::string(row.note) == note)
                << note << " in " << lines;
    }

    // The pivot itself, selected, has no direction to be pushed along: it stays.
    editor->GetSelection() = {pivot};
    pivot->GetTransform()->SetWorldPosition(Vec3D(3.0f, 0.0f, 0.0f));
    Access::MinRadius(*tool) = 5.0f;
    Frame();
    ExpectNear3(pivot->GetTransform()->GetWorldPosition(), Vec3D(3.0f, 0.0f, 0.0f), 1e-6f);
}

TEST_F(CustomToolTest, TheAxisBoundsClampEachOffsetWithItsSignAndAZeroOffsetGoesPositive)
{
    struct Row
    {
        const char* name;
        Vec3D pivot;
        Vec3D minAxis;
        Vec3D maxAxis;
        Vec3D start;
        Vec3D end;
        const char* minNotes;
        const char* maxNotes;
    };
    // In the first row x = -1 is smaller in size than 2 and becomes -2, keeping its sign, while y
    // = 7 is cut to 5. In the second the y offset from the pivot is 0, so it takes the positive
    // side: 1 + 3 = 4. In the third the bounds -1 and -4 act as 1 and 4, so z goes from 0.5 to 1
    // and x from -6 to -4.
    const Row rows[] = {
        {"one below, one above", Vec3D(), Vec3D(2.0f, 0.0f, 0.0f), Vec3D(5.0f, 5.0f, 5.0f), Vec3D(-1.0f, 7.0f, 3.0f),
         Vec3D(-2.0f, 5.0f, 3.0f), "X", "Y"},
        {"a zero offset with a minimum", Vec3D(1.0f, 1.0f, 1.0f), Vec3D(0.0f, 3.0f, 0.0f), Vec3D(9.0f, 9.0f, 9.0f),
         Vec3D(2.0f, 1.0f, 1.0f), Vec3D(2.0f, 4.0f, 1.0f), "Y", ""},
        {"negative bounds", Vec3D(), Vec3D(0.0f, 0.0f, -1.0f), Vec3D(-4.0f, 9.0f, 9.0f), Vec3D(-6.0f, 0.0f, 0.5f),
         Vec3D(-4.0f, 0.0f, 1.0f), "Z", "X"},
        {"within every bound", Vec3D(), Vec3D(), Vec3D(9.0f, 9.0f, 9.0f), Vec3D(1.0f, -2.0f, 3.0f),
         Vec3D(1.0f, -2.0f, 3.0f), "", ""},
    };
    // No constraint type is set in this test, so it also relies on a new tool starting with the
    // axis bounds.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Access::ForgetNotes(*tool);
        Access::MinAxis(*tool) = row.minAxis;
        Access::MaxAxis(*tool) = row.maxAxis;
        editor->GetSelection().clear();
        pivot->GetTransform()->SetWorldPosition(row.pivot);
        GameObject* object = Selected(row.name, row.start);
        level->isModified = false;
        Frame();
        ExpectNear3(object->GetTransform()->GetWorldPosition(), row.end, 1e-5f);
        // The two strings joined are empty only when no axis reached a bound, and then the level
        // must stay unmodified.
        EXPECT_EQ(level->isModified, std::string(row.minNotes) + row.maxNotes != "");
        // Negative bounds are written back without their sign, in the minimum as well as the
        // maximum.
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(Access::MinAxis(*tool).v[i], 0.0f);
            EXPECT_GE(Access::MaxAxis(*tool).v[i], 0.0f);
        }
        // A red note per axis reached, after the bound's three fields.
        EXPECT_EQ(NotesAfter("Min Axis: "), row.minNotes);
        EXPECT_EQ(NotesAfter("Max Axis: "), row.maxNotes);
    }
}

TEST_F(CustomToolTest, ANoteShowsForOneSecondAfterTheLastFrameTheBoundWasReached)
{
    Access::Constraint(*tool) = Tool::Sphere;
    Access::MaxRadius(*tool) = 10.0f;
    EXPECT_EQ(Joined().find("Reached"), std::string::npos) << "nothing at the start";
    Selected("Far", Vec3D(30.0f, 40.0f, 0.0f));
    // The object is 50 away with a maximum of 10, so this frame reaches the bound and stamps its
    // time.
    Frame();
    EXPECT_NE(Joined().find("Reached Max Radius"), std::string::npos);
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The stamp is moved back instead of waiting. At 0.9 seconds the note still shows, with 0.1
    // seconds left for the draw itself, and at 1.1 seconds it is gone. Joined does not update the
    // tool, so it cannot renew the stamp in between.
    Access::MaxRadiusTime(*tool) = now - 900'000'000;
    EXPECT_NE(Joined().find("Reached Max Radius"), std::string::npos);
    Access::MaxRadiusTime(*tool) = now - 1'100'000'000;
    EXPECT_EQ(Joined().find("Reached Max Radius"), std::string::npos);
}

TEST_F(CustomToolTest, TypingOneRadiusPastTheOtherMovesTheOtherWithIt)
{
    Access::Constraint(*tool) = Tool::Sphere;
    Access::MinRadius(*tool) = 2.0f;
    Access::MaxRadius(*tool) = 10.0f;
    // Nothing is selected, so the frames here only draw the panel and take the input.
    Frame();
    // The panel's rows: tool type, pivot, constraint type, minimum, maximum.
    TypeInto(FieldAfter("Min Radius: ", 3), "25");
    // The minimum of 25 passes the maximum of 10 and raises it to 25. Next, a maximum of 7 falls
    // below that minimum and pulls it down to 7.
    EXPECT_FLOAT_EQ(Access::MinRadius(*tool), 25.0f);
    EXPECT_FLOAT_EQ(Access::MaxRadius(*tool), 25.0f);
    TypeInto(FieldAfter("Max Radius: ", 4), "7");
    EXPECT_FLOAT_EQ(Access::MaxRadius(*tool), 7.0f);
    EXPECT_FLOAT_EQ(Access::MinRadius(*tool), 7.0f);
    // Within the other bound nothing else moves.
    TypeInto(FieldAfter("Min Radius: ", 3), "3");
    EXPECT_FLOAT_EQ(Access::MinRadius(*tool), 3.0f);
    EXPECT_FLOAT_EQ(Access::MaxRadius(*tool), 7.0f);
}

TEST_F(CustomToolTest, TheConstraintRunsOnlyWhileTheToolEditsOpenInFrontAroundALivePivot)
{
    EditorWindow* other = AddWindow("Other");
    // Two panes with the same windows in opposite order. The first window listed is the one in
    // front, so the tool is in front only in the first pane.
    EditorWindowLayout::EditorWindowNode first({tool, other});
    EditorWindowLayout::EditorWindowNode second({other, tool});
    struct Row
    {
        const char* name;
        bool open;
        bool visible;
        Tool::ToolMode mode;
        EditorWindowLayout::EditorWindowNode* node;
        bool moves;
    };
    // Beside the two rows that move the object, each row breaks a single condition, so a failure
    // points at the condition that was not checked.
    const Row rows[] = {
        {"floating", true, true, Tool::Edit, nullptr, true},
        {"first in its pane", true, true, Tool::Edit, &first, true},
        {"second in its pane", true, true, Tool::Edit, &second, false},
        {"closed", false, true, Tool::Edit, nullptr, false},
        {"hidden", true, false, Tool::Edit, nullptr, false},
        {"creating", true, true, Tool::Create, nullptr, false},
    };
    Access::Constraint(*tool) = Tool::Axis;
    Access::MaxAxis(*tool) = Vec3D(1.0f, 1.0f, 1.0f);
    GameObject* object = Selected("Far", Vec3D());
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Put back for every row, because a row that moves the object leaves it at 1.
        object->GetTransform()->SetWorldPosition(Vec3D(5.0f, 0.0f, 0.0f));
        WindowAccess::SetOpen(*tool, row.open);
        Access::SetVisible(*tool, row.visible);
        Access::Mode(*tool) = row.mode;
        WindowAccess::SetDockNode(*tool, row.node);
        // Update alone is called, with no drawing, which shows that the constraint does not depend
        // on the panel being rendered.
        tool->Update();
        EXPECT_FLOAT_EQ(object->GetTransform()->GetWorldPosition().x, row.moves ? 1.0f : 5.0f);
    }
    // The nodes are locals of this test, so the tool must not keep a pointer to them when it ends.
    WindowAccess::SetDockNode(*tool, nullptr);
    WindowAccess::SetOpen(*tool, true);
    Access::SetVisible(*tool, true);
    Access::Mode(*tool) = Tool::Edit;

    // A deleted pivot is let go of, and the constraint stops.
    EditorObjectAccess::DestroyAndDelete(*pivot);
    object->GetTransform()->SetWorldPosition(Vec3D(5.0f, 0.0f, 0.0f));
    // The tool's pivot field still holds the deleted object here, and it is this update that has
    // to clear it.
    tool->Update();
    EXPECT_EQ(Access::Pivot(*tool), nullptr);
    EXPECT_FLOAT_EQ(object->GetTransform()->GetWorldPosition().x, 5.0f);
}

// [SECTION] Placement

class CustomToolPlacementTest : public CustomToolTest
{
protected:
    void SetUp() override
    {
        CustomToolTest::SetUp();
        scratch = std::make_unique<ScratchFolder>();
        std::filesystem::create_directories("data/Archetypes");
        GameObject* source = Spawn("Crate");
        path = source->SaveAsArchetype("Crate", "data/Archetypes");
        ASSERT_FALSE(path.empty());
        // The source object is needed only to write the file. Crates searches by name and would
        // count it as an instance if it stayed.
        EditorObjectAccess::DestroyAndDelete(*source);
        Access::ArchetypeOf(*tool) = Archetype::Load(path);
        ASSERT_NE(Access::ArchetypeOf(*tool), nullptr);
        Access::Mode(*tool) = Tool::Create;
        // Dropped so that a pivot seen later can only have been set by creating.
        Access::Pivot(*tool) = nullptr;
        // Draws the create panel once, so its button is in place before the first click.
        Frame();
    }

    // The "Create" button, the panel's fifth row after the three fields and their labels.
    void PressCreate()
    {
        const ImGuiStyle& style = ImGui::GetStyle();
        // The button is in row 4 counted from 0. With a padding of 8, a height of 19 and a spacing
        // of 4 the click lands at y = 8 + 4 * 23 + 9.5 = 109.5.
        const float height = ImGui::GetFontSize() + style.FramePadding.y * 2.0f;
        ClickAt(ImVec2(style.WindowPadding.x + 10.0f,
                       style.WindowPadding.y + 4.0f * (height + style.ItemSpacing.y) + height * 0.5f));
    }

    // Walks the level depth first, with an object ahead of its children, so the result follows the
    // order of the hierarchy. The tests compare it by index with the anchors and the selection. It
    // is a separate list, so a caller may destroy the objects while going through it.
    std::vector<GameObject*> Crates() const
    {
        std::vector<GameObject*> found;
        // Held in a std::function because the lambda has to call itself by name.
        std::function<void(GameObject*)> walk = [&](GameObject* object) {
            for (GameObject* child : object->GetChildrens())
            {
                if (child->GetName() == "Crate")
                    found.push_back(child);
                walk(child);
            }
        };
        walk(&level->root);
        return found;
    }

    std::string path;
};

TEST_F(CustomToolPlacementTest, CreatePlacesOneInstancePerSelectedObjectUnderItOrTheLevel)
{
    for (const bool parenting : {false, true})
    {
        SCOPED_TRACE(parenting ? "parenting" : "at the top level");
        // Removes the instances of the first pass, which would otherwise make the count 6 in the
        // second.
        for (GameObject* crate : Crates())
            EditorObjectAccess::DestroyAndDelete(*crate);
        editor->GetSelection().clear();
        std::vector<GameObject*> anchors;
        // The anchors of the first pass remain in the level, so those of the second get a "p"
        // added to keep the names apart.
        for (const char* name : {"A", "B", "C"})
            anchors.push_back(Selected(parenting ? std::string(name) + "p" : name, Vec3D()));
        Access::AutoParenting(*tool) = parenting;
        PressCreate();
        const std::vector<GameObject*> crates = Crates();
        ASSERT_EQ(crates.size(), 3u);
        // With parenting, instance i hangs under the i-th selected object. Without it, all of them
        // hang directly under the level's root.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(crates[i]->GetParent(), parenting ? anchors[i] : &level->root);
        // Made at once: no undo step, and the selection stays.
        EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
        // Automatic switching has not been turned on here, so the tool stays in create mode, ready
        // for another press.
        EXPECT_EQ(Access::Mode(*tool), Tool::Create);
        EXPECT_EQ(editor->GetSelection().size(), 3u);
    }
}

TEST_F(CustomToolPlacementTest, SwitchingToEditSelectsTheInstancesAroundTheFirst)
{
    Access::AutoSwitch(*tool) = true;
    Selected("A", Vec3D());
    Selected("B", Vec3D());
    PressCreate();
    const std::vector<GameObject*> crates = Crates();
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(Access::Mode(*tool), Tool::Edit);
    // Copied into a vector to compare with crates, which checks the order as well as the members.
    EXPECT_EQ(std::vector<GameObject*>(editor->GetSelection().begin(), editor->GetSelection().end()), crates);
    EXPECT_EQ(Access::Pivot(*tool), crates.front());
    // The selection change alone is undoable.
    ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u);

    // With nothing selected the tool switches, nothing is placed and the pivot is cleared.
    Access::Mode(*tool) = Tool::Create;
    // The pivot is still the first instance from the first press, so the null check at the end
    // proves that it was cleared.
    editor->GetSelection().clear();
    // The mode was changed from outside, so the create panel has to be drawn again before its
    // button can be clicked.
    Frame();
    PressCreate();
    EXPECT_EQ(Crates().size(), 2u);
    EXPECT_EQ(Access::Mode(*tool), Tool::Edit);
    EXPECT_TRUE(editor->GetSelection().empty());
    EXPECT_EQ(Access::Pivot(*tool), nullptr);
}

TEST_F(CustomToolPlacementTest, WithoutAnArchetypeOrItsFileCreateMakesNothing)
{
    Selected("A", Vec3D());
    // Switching is on for both halves, so the mode shows whether the press was carried out at all.
    Access::AutoSwitch(*tool) = true;
    Access::ArchetypeOf(*tool) = nullptr;
    Frame();
    PressCreate();
    EXPECT_TRUE(Crates().empty());
    EXPECT_EQ(Access::Mode(*tool), Tool::Create) << "the button does nothing";

    // An archetype of no loadable file is logged and lists nothing.
    Archetype missing;
    // Unlike a null archetype, this one lets the press go ahead: the failed load is logged,
    // nothing is placed, and the tool still switches to edit without a pivot.
    Access::ArchetypeOf(*tool) = &missing;
    Frame();
    PressCreate();
    EXPECT_TRUE(Crates().empty());
    EXPECT_TRUE(Logged(Debug::Error, "Archetype not found: "));
    EXPECT_EQ(Access::Pivot(*tool), nullptr);
    EXPECT_EQ(Access::Mode(*tool), Tool::Edit);
    // The archetype is a local, so the tool must drop it before the test ends and TearDown runs.
    Access::ArchetypeOf(*tool) = nullptr;
}
} // namespace
} // namespace editortest
