// The property editors of values that are not single numbers or texts: the colour picker's
// session, arrays, references with their popups and drops, function events and asset paths.

#include "propertyeditorfixture.h"

#include "support/scratchfolder.h"
#include "support/stdoutcapture.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"

#include <algorithm>
#include <stdexcept>

namespace
{
using namespace propertytest;

// The comparison is exact, alpha included. That suits these tests because the colours they compare
// are meant to be copies of one another, and a value that had been recomputed with rounding would
// count as different.
bool SameColour(const Color& a, const Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Puts a bar after each line, the last one too, so a failed expectation prints the drawn text with
// its line borders visible: "A" and "B" give "A|B|".
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "|";
    return all;
}

// Finds text inside a single line, so "first" is found in "[ first ]", but a text that is spread
// over two lines is not found. HasLine below is the stricter form, which wants the whole line to
// be equal.
bool Shows(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Gives the topmost open popup. The result is null when no popup is open, and also while a popup
// has been requested but not yet begun, because ImGui fills in the window of a stack entry when
// the popup is first drawn. Callers check for null before they use its position.
ImGuiWindow* OpenPopup()
{
    const auto& stack = ImGui::GetCurrentContext()->OpenPopupStack;
    return stack.empty() ? nullptr : stack.back().Window;
}

// [SECTION] Colour

class ColourTest : public PropertyEditorTest
{
protected:
    void SetUp() override
    {
        PropertyEditorTest::SetUp();
        // Three different colours, so that a live copy of the first one shows on the others, and
        // an undo that gave all of them the same colour would be noticed.
        const Color start[] = {Color(1.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f)};
        for (int i = 0; i < 3; ++i)
        {
            probes[i]->tint = start[i];
            before[i] = start[i];
        }
    }

    // The drawing step is returned as a closure that reads the fixture anew in each frame. A test
    // can therefore change selected between two frames and keep the same closure, as if the user
    // had changed the selection while the picker stays open.
    std::function<void()> Draw(std::size_t count)
    {
        return [this, count] {
            // EditMember stands on the left of the "or" so that it is called in each frame. With
            // the operands swapped, a result that is already true would skip the drawing and the
            // row would vanish from the frame.
            result = IMGUI::EditMember(Objects(selected != 0 ? selected : count), Member("tint")) || result;
            swatch[0] = ImGui::GetItemRectMin();
            swatch[1] = ImGui::GetItemRectMax();
        };
    }

    // A click inside the open picker's colour square, where the picker changes the colour.
    void ClickInPicker(const std::function<void()>& draw)
    {
        // An ASSERT in a helper leaves the helper and not the test, so a missing popup is reported
        // here while the calling test goes on with its next statement.
        ImGuiWindow* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        Click(ImVec2(popup->Pos.x + 60.0f, popup->Pos.y + 80.0f), draw);
    }

    Color before[3];
    ImVec2 swatch[2];
    // Stays true once a frame has reported a change, so a click or key press that takes several
    // frames can be checked afterwards. A test clears it right before the action it wants to
    // measure.
    bool result = false;
    // Zero means that the count given to Draw applies; another value replaces that count from the
    // next frame on.
    std::size_t selected = 0;
};

// Follows one session from the opening click to the close: the colours change while the picker is
// open, the undo step appears when it closes, and a single undo and redo cover the three objects
// together.
TEST_F(ColourTest, APickerSessionChangesEveryColourLiveAndLeavesOneStep)
{
    const auto draw = Draw(3);
    Frame(draw);
    Click(Middle(swatch[0], swatch[1]), draw);
    ASSERT_NE(OpenPopup(), nullptr);
    ClickInPicker(draw);
    // Live: all three took the first's new colour, and nothing was recorded yet.
    EXPECT_FALSE(SameColour(probes[0]->tint, before[0]));
    // Comparing with the first object's colour avoids a fixed expected value, since the colour
    // under the click depends on the picker's layout.
    EXPECT_TRUE(SameColour(probes[1]->tint, probes[0]->tint));
    EXPECT_TRUE(SameColour(probes[2]->tint, probes[0]->tint));
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    // Kept for the redo check, because the undo further down puts the earlier colours back into
    // the probes.
    const Color chosen = probes[0]->tint;

    // Cleared here because the live change may already have set it; what is checked next is the
    // report that comes with the close.
    result = false;
    // This point lies away from the popup, so the click closes it without choosing another colour.
    Click(ImVec2(590.0f, 690.0f), draw);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_TRUE(result);
    EXPECT_EQ(LastStep(), std::vector<std::string>{"Edit Color"});
    ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u);
    Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SameColour(probes[i]->tint, before[i])) << i;
    // Redo is called directly on the task system, so a frame is run before the colours are read.
    EditorTaskSystem::Redo();
    RunFrame();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SameColour(probes[i]->tint, chosen)) << i;
}

TEST_F(ColourTest, OpeningAndClosingWithoutAChangeRecordsNothing)
{
    const auto draw = Draw(3);
    Frame(draw);
    Click(Middle(swatch[0], swatch[1]), draw);
    ASSERT_NE(OpenPopup(), nullptr);
    result = false;
    Click(ImVec2(590.0f, 690.0f), draw);
    // Closing the picker reports true even though no colour changed. A true result therefore does
    // not prove that an undo step exists, which the empty list of groups confirms.
    EXPECT_TRUE(result);
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
}

TEST_F(ColourTest, AnObjectSelectedWhileThePickerIsOpenIsUndoneWithTheOthers)
{
    // A nonzero value takes precedence over the 3 passed to Draw, so the picker is opened with the
    // first probe alone.
    selected = 1;
    const auto draw = Draw(3);
    Frame(draw);
    Click(Middle(swatch[0], swatch[1]), draw);
    ASSERT_NE(OpenPopup(), nullptr);
    // Two more objects join the selection; then the colour is changed and the picker closed.
    selected = 3;
    // One frame with three objects is drawn before the colour changes, so the two newcomers are
    // part of the session while they still hold their own colours.
    Frame(draw);
    ClickInPicker(draw);
    Click(ImVec2(590.0f, 690.0f), draw);
    ASSERT_EQ(LastStep(), std::vector<std::string>{"Edit Color"});
    // The third object was not selected when the picker opened, yet it follows the live change
    // like the others.
    EXPECT_TRUE(SameColour(probes[2]->tint, probes[0]->tint));
    Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SameColour(probes[i]->tint, before[i])) << i;

    // Fewer objects than the snapshot holds: the undo still reads only what the snapshot took.
    selected = 3;
    // The reverse case starts from the colours that the undo above restored: the picker opens with
    // three objects, and the selection shrinks to one before the change.
    Frame(draw);
    Click(Middle(swatch[0], swatch[1]), draw);
    selected = 1;
    Frame(draw);
    ClickInPicker(draw);
    Click(ImVec2(590.0f, 690.0f), draw);
    Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SameColour(probes[i]->tint, before[i])) << i;
}

// [SECTION] Lights

TEST_F(PropertyEditorTest, LightsShowTheirClassOrMultipleTypeAndANullLightShowsNone)
{
    // The light members of real light components, each its own light class.
    GameObject* one = Spawn("One", &game->currentLevel->root);
    GameObject* two = Spawn("Two", &game->currentLevel->root);
    auto* first = one->AddComponent<LightComponent>();
    auto* second = two->AddComponent<LightComponent>();
    // The editor is given the reflected member itself, looked up by the name of the field. The
    // type is cast to ClassData because FindVariable is called on a class description.
    ClassMemberVarData* light = static_cast<ClassData*>(engine->rttiSys().GetType<LightComponent>())->FindVariable("mLight");
    ASSERT_NE(light, nullptr);
    // The check has to come before the typeid below, which throws std::bad_typeid when a null
    // pointer to a polymorphic class is dereferenced in it.
    ASSERT_NE(first->GetLight(), nullptr);
    // Dereferencing the pointer makes typeid give the light's actual class, not the declared class
    // of the pointer, so the expected name is that of the concrete light.
    const std::string className = engine->rttiSys().FindTypeByIndex(typeid(*first->GetLight()))->name;

    auto lines = TextLines([&] { IMGUI::EditMember({first, second}, *light); });
    EXPECT_TRUE(Shows(lines, className)) << Joined(lines);
    // Picks a type that differs from the first light's whatever the default is: Point becomes
    // Spot, and anything else becomes Point.
    second->SetLight(first->getLightType() == Point ? Spot : Point);
    lines = TextLines([&] { IMGUI::EditMember({first, second}, *light); });
    EXPECT_TRUE(Shows(lines, "Multiple Type")) << Joined(lines);

    lines = TextLines([&] { IMGUI::EditMember(Objects(2), Member("lamp")); });
    EXPECT_TRUE(Shows(lines, "None")) << Joined(lines);
}

// [SECTION] Arrays

class ArrayTest : public PropertyEditorTest
{
protected:
    std::function<void()> Draw(const char* member, std::size_t count)
    {
        return [this, member, count] { result = IMGUI::EditMember(Objects(count), Member(member)) || result; };
    }

    // The middle of the size field on the row's first line: after the member's name, the node's
    // arrow and its text "Size: ".
    ImVec2 SizeField(const char* member) const
    {
        // Positions come from the window as it was last drawn, so a frame has to be drawn before
        // this is called. The final 15 pixels move the point from the field's left edge into the
        // field.
        ImGuiWindow* window = ImGuiHeadless::Window("W");
        const ImGuiStyle& style = ImGui::GetStyle();
        const float x = window->DC.CursorStartPos.x + ImGui::CalcTextSize(member).x + style.ItemSpacing.x +
                        ImGui::GetTreeNodeToLabelSpacing() + ImGui::CalcTextSize("Size: ").x + style.ItemSpacing.x + 15.0f;
        return ImVec2(x, window->DC.CursorStartPos.y + ImGui::GetFrameHeight() / 2.0f);
    }

    // Plays the whole edit: draw once so the layout exists, click the field, type, then press the
    // key that commits. The result is cleared after the click, so it tells whether the typing and
    // the commit changed anything.
    void TypeSize(const char* member, std::size_t count, const char* typed)
    {
        const auto draw = Draw(member, count);
        Frame(draw);
        Click(SizeField(member), draw);
        result = false;
        Type(typed, draw);
        Press(13, draw);
    }

    bool result = false;
};

// Stands in for a container's resize function. It throws the kind of exception std::vector throws
// for an impossible length and leaves the array alone, so the editor has to catch it and keep the
// old size.
void ThrowingResize(void*, std::size_t)
{
    throw std::length_error("vector::_M_default_append");
}

// Each case sets both arrays, types a size into the shared row and compares both lengths. The
// first array may change, the second has to keep its length, and no outcome may leave an undo
// step.
TEST_F(ArrayTest, TheSizeFieldResizesTheFirstArrayOnlyAndRefusesWhatItCannotTake)
{
    // A container that refuses every size.
    auto* refusing = new ArrayData();
    const auto* list = static_cast<const ArrayData*>(Member("list").type);
    refusing->name = "refusing";
    refusing->kind = Array;
    // The accessors are borrowed from the real list type, so the refusing type reads the same
    // vector of floats. Its resize function is what makes it behave differently.
    refusing->typeInfo = list->typeInfo;
    refusing->at = list->at;
    refusing->count = list->count;
    refusing->erase = list->erase;
    refusing->elementType = list->elementType;
    refusing->isResizable = 1;
    refusing->resize = ThrowingResize;
    // A second member description over the same field: the "refused" row shows and edits
    // Probe::list, and the expectations below can read that list for both members.
    ClassMemberVarData* refused = Add(probeClass, "refused", &Probe::list);
    refused->type = refusing;

    struct Case
    {
        const char* name;
        const char* member;
        std::vector<float> first;
        std::vector<float> second;
        const char* typed;
        std::size_t firstAfter;
        std::size_t secondAfter;
        bool changed;
    };
    // In the second case the first list goes from 2 to 7 elements while the second stays at 5. In
    // the last two cases the size stays at 2 and the editor reports no change, once for a negative
    // number and once for the exception.
    const Case cases[] = {
        {"an empty array grows", "list", {}, {}, "3", 3, 0, true},
        {"only the first resizes", "list", {1.0f, 2.0f}, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, "7", 7, 5, true},
        {"a negative size", "list", {1.0f, 2.0f}, {}, "-4", 2, 0, false},
        {"a size the container refuses", "refused", {1.0f, 2.0f}, {}, "9", 2, 0, false},
    };
    for (const Case& c : cases)
    {
        probes[0]->list = c.first;
        probes[1]->list = c.second;
        TypeSize(c.member, 2, c.typed);
        EXPECT_EQ(probes[0]->list.size(), c.firstAfter) << c.name;
        EXPECT_EQ(probes[1]->list.size(), c.secondAfter) << c.name;
        EXPECT_EQ(result, c.changed) << c.name;
        EXPECT_TRUE(EditorTaskSystem::undoGroups.empty()) << c.name << ": sizes are not undoable";
        ResetTasks();
    }
    delete refusing;
}

// The number of rows follows the longest array: lengths 2 and 5 give the rows 0 to 4. A row beyond
// the end of a shorter array must not hold a target for that array, or an edit there would write
// past its end.
TEST_F(ArrayTest, RowsShowTheLongestArrayAndLeaveShorterOnesOut)
{
    probes[0]->list = {1.0f, 2.0f};
    probes[1]->list = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    auto lines = TextLines(Draw("list", 2));
    EXPECT_TRUE(Shows(lines, "Element 4:")) << Joined(lines);
    EXPECT_FALSE(Shows(lines, "Element 5:")) << Joined(lines);
    // The fifth row reaches only the second object.
    std::size_t targetsOfRow = 0;
    std::size_t rowsOfFirst = 0;
    // Looks through the target slots that drawing the rows registered, which shows what an edit
    // would reach without making one.
    for (const auto& [id, slot] : IMGUI::targetAddresses)
    {
        // Matched by the address of the second list's last element, so a hit proves that the fifth
        // row points at that very float.
        if (slot.valueAddress == &probes[1]->list[4])
            ++targetsOfRow;
        // Counts the element targets that belong to the first probe. With two elements the count
        // is 2 * 2 = 4; if the three missing elements had been registered as well, it would be 10.
        if (slot.owner == probes[0] && slot.type == static_cast<const ArrayData*>(Member("list").type)->elementType)
            ++rowsOfFirst;
    }
    EXPECT_GT(targetsOfRow, 0u);
    // Each of its two elements has an indirect and a direct target.
    EXPECT_EQ(rowsOfFirst, 4u);

    // A fixed-size array: its five rows, its size greyed, no "X".
    lines = TextLines(Draw("fixed", 2));
    EXPECT_TRUE(Shows(lines, "Element 4:")) << Joined(lines);
    EXPECT_FALSE(Shows(lines, "[X]")) << Joined(lines);
    probes[0]->fixed[0] = 3.0f;
    // Typing into the greyed size field must have no effect. TypeSize clears the result itself, so
    // the false below belongs to this attempt.
    TypeSize("fixed", 1, "2");
    EXPECT_FALSE(result);
}

TEST_F(ArrayTest, XErasesTheElementFromEveryArrayAndAnElementEditRecordsItsOwnTask)
{
    probes[0]->list = {1.0f, 2.0f, 3.0f};
    probes[1]->list = {4.0f, 5.0f};
    const auto draw = [&] { result = IMGUI::EditMember(Objects(2), Member("list")) || result; };
    Frame(draw);
    ImGuiWindow* window = ImGuiHeadless::Window("W");
    // Rows follow the first line, one frame height plus spacing each.
    const ImGuiStyle& style = ImGui::GetStyle();
    // Distance from the top of one row to the top of the next. Element 1 is therefore at firstRow
    // plus one rowHeight, and half a frame height more gives its middle.
    const float rowHeight = ImGui::GetFrameHeight() + style.ItemSpacing.y;
    const float firstRow = window->DC.CursorStartPos.y + rowHeight;
    // The fields start after the indent, the row's label and one gap; the last 30 pixels move the
    // point into the field. The position of the "X" is worked out from this value later.
    const float fieldX = window->DC.CursorStartPos.x + style.IndentSpacing + ImGui::CalcTextSize("Element 0:").x +
                         style.ItemSpacing.x + 30.0f;
    Click(ImVec2(fieldX, firstRow + rowHeight + ImGui::GetFrameHeight() / 2.0f), draw);
    result = false;
    Type("9", draw);
    Press(13, draw);
    EXPECT_EQ(LastStep(), std::vector<std::string>{"Edit float"});
    EXPECT_TRUE(result);
    // One typed value goes to element 1 of both lists, which held 2 and 5. The undo then has to
    // give back two different numbers, so a step that remembered a single old value would fail.
    EXPECT_EQ(probes[0]->list[1], 9.0f);
    EXPECT_EQ(probes[1]->list[1], 9.0f);
    Undo();
    EXPECT_EQ(probes[0]->list[1], 2.0f);
    EXPECT_EQ(probes[1]->list[1], 5.0f);

    // The "X" after element 1's field erases element 1 of both at once, with no undo step.
    ResetTasks();
    // Takes off the 30 pixels to get back to the field's left edge, adds 60 for the field's width
    // and one gap, then goes 6 pixels into the "X".
    const float crossX = fieldX - 30.0f + 60.0f + style.ItemSpacing.x + 6.0f;
    result = false;
    Click(ImVec2(crossX, firstRow + rowHeight + ImGui::GetFrameHeight() / 2.0f), draw);
    EXPECT_TRUE(result);
    // Element 1 leaves both lists and the rest move up: {1, 2, 3} becomes {1, 3} and {4, 5}
    // becomes {4}.
    EXPECT_EQ(probes[0]->list, (std::vector<float>{1.0f, 3.0f}));
    EXPECT_EQ(probes[1]->list, (std::vector<float>{4.0f}));
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
}

// [SECTION] References

class ReferenceTest : public PropertyEditorTest
{
protected:
    void SetUp() override
    {
        PropertyEditorTest::SetUp();
        for (const char* path : {"data/probe/first.prb", "data/probe/second.prb", "data/probe/third.prb"})
        {
            // The file is written before the load so that the path exists. The order of the paths
            // fixes the indices in assets: 0 is first, 1 is second and 2 is third.
            ScratchFolder::Write(path, "x");
            assets.push_back(AssetEngine::Load<ProbeAsset>(path));
        }
    }

    // The button of a reference row: the last item the row draws while its popup is closed.
    std::function<void()> Draw(const char* member, std::size_t count)
    {
        return [this, member, count] {
            result = IMGUI::EditMember(Objects(count), Member(member)) || result;
            // While the popup is open, the last item drawn belongs to the popup, and recording it
            // would lose the button's place. OpenList sets the flag; a test that goes on to
            // another row has to clear it, or the old row's button would be clicked.
            if (!popupShown)
            {
                button[0] = ImGui::GetItemRectMin();
                button[1] = ImGui::GetItemRectMax();
            }
            // Taken anew in each draw, unlike result, so it tells whether the latest frame drew
            // the red that marks differing references.
            mixed = DrewColour(ImVec4(1.0f, 0.0f, 0.0f, 1.0f));
        };
    }

    // Opens the row's popup and gives the text it lists.
    std::vector<std::string> OpenList(const std::function<void()>& draw)
    {
        // The first frame is needed to learn where the button is. The flag is then set before the
        // text is collected, so the frames with the open popup leave the button's rectangle alone.
        Frame(draw);
        Click(Middle(button[0], button[1]), draw);
        popupShown = OpenPopup() != nullptr;
        return TextLines(draw);
    }

    // Clicks entry index of the open popup's icon grid, in the middle of its icon.
    void Pick(std::size_t index, const std::function<void()>& draw)
    {
        ImGuiWindow* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        ImGuiWindow* grid = nullptr;
        // The grid is a child window of the popup and is recognised by a part of its name. Its own
        // child windows are the entries, in the order in which they are listed.
        for (ImGuiWindow* child : popup->DC.ChildWindows)
            if (std::string(child->Name).find("Scrollable") != std::string::npos)
                grid = child;
        ASSERT_NE(grid, nullptr);
        // Checked before the element access below. ImGui keeps the size as an int, hence the casts
        // in both directions.
        ASSERT_LT(index, static_cast<std::size_t>(grid->DC.ChildWindows.Size));
        const ImVec2 cell = grid->DC.ChildWindows[static_cast<int>(index)]->Pos;
        Click(ImVec2(cell.x + 40.0f, cell.y + 40.0f), draw);
    }

    // Being a member, the folder exists before SetUp writes into it and lasts until after
    // TearDown.
    ScratchFolder folder;
    std::vector<ProbeAsset*> assets;
    ImVec2 button[2];
    bool result = false;
    bool mixed = false;
    bool popupShown = false;
};

// Needed where a substring would mislead: "Ping" is also a part of "onPing", so Shows could find
// it without the function being listed.
bool HasLine(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST_F(ReferenceTest, AnAssetButtonNamesTheFirstAssetAndIsRedWhenTheObjectsDiffer)
{
    probes[0]->asset = assets[0];
    probes[1]->asset = assets[1];
    const auto draw = Draw("asset", 2);
    auto lines = TextLines(draw);
    EXPECT_TRUE(Shows(lines, "[ first ]")) << Joined(lines);
    Frame(draw);
    EXPECT_TRUE(mixed);
    probes[1]->asset = assets[0];
    Frame(draw);
    EXPECT_FALSE(mixed);
}

TEST_F(ReferenceTest, TheAssetPopupListsNoneAndTheLoadedAssetsOfItsClass)
{
    // With the third asset unloaded while its file stays on disk, the check tells a list of loaded
    // assets from a list of files.
    AssetEngine::Unload<ProbeAsset>("data/probe/third.prb");
    const auto lines = OpenList(Draw("asset", 2));
    EXPECT_TRUE(popupShown);
    EXPECT_TRUE(Shows(lines, "None")) << Joined(lines);
    EXPECT_TRUE(Shows(lines, "first")) << Joined(lines);
    EXPECT_TRUE(Shows(lines, "second")) << Joined(lines);
    EXPECT_FALSE(Shows(lines, "third")) << Joined(lines);
}

TEST_F(ReferenceTest, PickingAnAssetRecordsTheChangeAndPickingNoneForAComponentIsImmediate)
{
    // The second probe's asset stays null, so the two references differ before the pick and the
    // undo has to restore an asset for one and null for the other.
    probes[0]->asset = assets[0];
    auto draw = Draw("asset", 2);
    OpenList(draw);
    ASSERT_TRUE(popupShown);
    result = false;
    // Entry 0 is "None" and the assets follow it, so index 2 is the second asset, assets[1].
    Pick(2, draw);
    EXPECT_TRUE(result);
    EXPECT_EQ(OpenPopup(), nullptr) << "the pick closes the popup";
    EXPECT_EQ(LastStep(), std::vector<std::string>{"Change Asset"});
    EXPECT_EQ(probes[0]->asset, assets[1]);
    EXPECT_EQ(probes[1]->asset, assets[1]);
    Undo();
    EXPECT_EQ(probes[0]->asset, assets[0]);
    EXPECT_EQ(probes[1]->asset, nullptr);

    ResetTasks();
    probes[0]->peer = probes[2];
    probes[1]->peer = probes[2];
    // Lets the next draw record the button of the "peer" row in place of that of the "asset" row.
    popupShown = false;
    draw = Draw("peer", 2);
    OpenList(draw);
    ASSERT_TRUE(popupShown);
    // Entry 0 clears both references at once. Unlike the asset pick above, this leaves no undo
    // step.
    Pick(0, draw);
    EXPECT_EQ(probes[0]->peer, nullptr);
    EXPECT_EQ(probes[1]->peer, nullptr);
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
}

TEST_F(ReferenceTest, ADestroyedOrForeignReferenceShowsNoneAndStaysAsItWas)
{
    Probe* gone = probes[2];
    GameObject::Destroy(gone->GetGameObject());
    // Destroy puts the object in a queue; this call carries the destruction out, so that gone is a
    // stale address from here on.
    game->DestroyQueuedObjects();
    // Takes the destroyed probe out of the list so that later code which goes through probes does
    // not touch it.
    probes.pop_back();
    probes[0]->peer = gone;
    auto lines = TextLines(Draw("peer", 1));
    EXPECT_TRUE(Shows(lines, "[ None ]")) << Joined(lines);
    // Compares addresses without following them. Drawing must show "None" for a stale reference
    // but must not overwrite the stored value.
    EXPECT_EQ(probes[0]->peer, gone);

    // An address that an object of another class holds now: a transform is no behaviour.
    auto* foreign = reinterpret_cast<Behaviour*>(probes[1]->GetGameObject()->GetTransform());
    probes[0]->peer = foreign;
    lines = TextLines(Draw("peer", 1));
    EXPECT_TRUE(Shows(lines, "[ None ]")) << Joined(lines);
    EXPECT_EQ(probes[0]->peer, foreign);

    // The counterpart of the two cases above: a live probe is shown by the name of its object,
    // "B".
    probes[0]->peer = probes[1];
    lines = TextLines(Draw("peer", 1));
    EXPECT_TRUE(Shows(lines, "[ B ]")) << Joined(lines);
}

TEST_F(ReferenceTest, DroppedComponentsAndObjectsAreStoredOnlyWhenTheyFit)
{
    // The lists the buttons hand the drop, as the dispatch builds them.
    const auto listOf = [&](const char* member) {
        IMGUI::EditTargets targets;
        for (Probe* probe : {probes[0], probes[1]})
        {
            IMGUI::EditTarget target;
            target.object = probe;
            target.member = &Member(member);
            target.type = Member(member).type;
            // The address of the field inside the probe, made from the object's address and the
            // member's reflected offset, so one helper serves members of different types.
            target.value = reinterpret_cast<char*>(probe) + Member(member).offset;
            IMGUI::RegisterTarget(target, false);
            targets.push_back(target);
        }
        return targets;
    };
    // Numbering starts again at zero, as these targets are registered by hand and not while a row
    // is being drawn.
    IMGUI::nextTargetID = 0;
    IMGUI::EditTargets peers = listOf("peer");
    // The drop receives the list through an untyped pointer, so the list has to stay alive and in
    // place until the call returns.
    void* data = &peers;
    IMGUI::EditReferenceDrop(probes[2], data);
    EXPECT_EQ(probes[0]->peer, probes[2]);
    EXPECT_EQ(probes[1]->peer, probes[2]);
    // A component of another class leaves the references as they are.
    IMGUI::EditReferenceDrop(probes[2]->GetGameObject()->GetTransform(), data);
    EXPECT_EQ(probes[0]->peer, probes[2]);
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());

    // A hierarchy drag sets the dragged row's object, not the others that go with it.
    IMGUI::EditTargets friends = listOf("friendObject");
    data = &friends;
    HierarchyDragPayload payload;
    payload.sourceObject = probes[1]->GetGameObject();
    // The source is the second of the dragged objects on purpose: code that took the first one
    // would store the object of probes[0] and fail the checks below.
    payload.draggedObjects = {probes[0]->GetGameObject(), probes[1]->GetGameObject()};
    IMGUI::EditReferenceDrop(&payload, data);
    EXPECT_EQ(probes[0]->friendObject, probes[1]->GetGameObject());
    // The object dropped is the probe's own, so a reference back to its own object is accepted.
    EXPECT_EQ(probes[1]->friendObject, probes[1]->GetGameObject());
}

TEST_F(ReferenceTest, ThePopupsListTheCandidatesTheirKindNames)
{
    auto* other = static_cast<OtherBehaviour*>(Spawn("Other", &game->currentLevel->root)->AddComponent(OtherBehaviour()));
    ASSERT_NE(other, nullptr);
    auto lines = OpenList(Draw("peer", 2));
    // Behaviours of the base class's derived classes, each by its object's name.
    for (const char* name : {"None", "A", "B", "C", "Other"})
        EXPECT_TRUE(Shows(lines, name)) << name << " in " << Joined(lines);

    ImGui::CloseCurrentPopup();
    popupShown = false;
    // Draws the other row once with the popup closed, so that its button is recorded before
    // OpenList clicks it. The separate closures work together because they keep their state in the
    // fixture.
    Frame(Draw("friendObject", 1));
    lines = OpenList(Draw("friendObject", 1));
    for (const char* name : {"None", "A", "B", "C", "Other"})
        EXPECT_TRUE(Shows(lines, name)) << name << " in " << Joined(lines);
    EXPECT_FALSE(Shows(lines, "Level")) << "the level's root is no candidate: " << Joined(lines);
}

// [SECTION] Function events

class FunctionTest : public PropertyEditorTest
{
protected:
    // The combo on the second line of the row, after "Function".
    ImVec2 Combo() const
    {
        // Reads the layout of the last drawn frame, so a frame has to come first. The row's second
        // line starts one frame height and one gap below the first, and the last 20 pixels lead
        // into the combo.
        ImGuiWindow* window = ImGuiHeadless::Window("W");
        const ImGuiStyle& style = ImGui::GetStyle();
        const float y = window->DC.CursorStartPos.y + ImGui::GetFrameHeight() + style.ItemSpacing.y + ImGui::GetFrameHeight() / 2.0f;
        const float x = window->DC.CursorStartPos.x + style.IndentSpacing + ImGui::CalcTextSize("Function").x +
                        style.ItemSpacing.x + 20.0f;
        return ImVec2(x, y);
    }

    std::function<void()> Draw(std::size_t count)
    {
        return [this, count] { result = IMGUI::EditMember(Objects(count), Member("onPing")) || result; };
    }

    bool result = false;
};

TEST_F(FunctionTest, ChoosingAFunctionRebuildsTheFirstEventsArguments)
{
    // The target decides which functions the combo can offer, so it is set before the popup is
    // opened; the next test shows the list without one.
    probes[0]->onPing.SetTarget(probes[1]);
    const auto draw = Draw(1);
    Frame(draw);
    Click(Combo(), draw);
    ImGuiWindow* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    auto lines = TextLines(draw);
    EXPECT_TRUE(HasLine(lines, "Ping")) << Joined(lines);
    EXPECT_FALSE(Shows(lines, "Quiet")) << "hidden from the editor: " << Joined(lines);

    // Asked for again because collecting the text drew the popup once more, and the click needs
    // its current position.
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    result = false;
    // Aims at the first entry: past the window's top padding and half a text line down, which is
    // the middle of "Ping".
    Click(ImVec2(popup->Pos.x + 20.0f, popup->Pos.y + popup->WindowPadding.y + ImGui::GetTextLineHeight() / 2.0f), draw);
    EXPECT_TRUE(result);
    ASSERT_NE(probes[0]->onPing.GetFunction(), nullptr);
    EXPECT_EQ(probes[0]->onPing.GetFunction()->name, "Ping");
    // Choosing the function builds one argument for each of its parameters, an int and then a
    // float, and the rows "Var 0:" and "Var 1:" follow from them.
    ASSERT_EQ(probes[0]->onPing.GetArguments().size(), 2u);
    EXPECT_EQ(*probes[0]->onPing.GetArguments()[0].type->typeInfo, typeid(int));
    EXPECT_EQ(*probes[0]->onPing.GetArguments()[1].type->typeInfo, typeid(float));
    lines = TextLines(draw);
    EXPECT_TRUE(Shows(lines, "Var 0:")) << Joined(lines);
    EXPECT_TRUE(Shows(lines, "Var 1:")) << Joined(lines);
}

TEST_F(FunctionTest, EventsWithDifferentTargetsHideTheArgumentsAndANullTargetChangesNothing)
{
    for (Probe* probe : {probes[0], probes[1]})
    {
        // Both events get the same function and the same argument, so the target is what differs
        // between them when the arguments are hidden.
        probe->onPing.SetFunction(probeClass->FindFunction("Ping"));
        probe->onPing.AddArgument(engine->rttiSys().GetType<int>(), "1");
    }
    probes[0]->onPing.SetTarget(probes[1]);
    probes[1]->onPing.SetTarget(probes[2]);
    auto lines = TextLines(Draw(2));
    EXPECT_FALSE(Shows(lines, "Var 0:")) << Joined(lines);
    probes[1]->onPing.SetTarget(probes[1]);
    lines = TextLines(Draw(2));
    EXPECT_TRUE(Shows(lines, "Var 0:")) << Joined(lines);

    // No target: the combo offers "None" alone.
    probes[0]->onPing = FunctionEvent();
    const auto draw = Draw(1);
    Frame(draw);
    Click(Combo(), draw);
    lines = TextLines(draw);
    EXPECT_FALSE(HasLine(lines, "Ping")) << Joined(lines);
    EXPECT_EQ(probes[0]->onPing.GetFunction(), nullptr);
}

// [SECTION] Asset paths

class AssetPathTest : public ReferenceTest
{
protected:
    // Builds the list that an asset row hands to its drop. Besides the address of the field, each
    // target carries an identity made from the object and the member's offset; it is null for an
    // object outside a level, as a later test shows.
    IMGUI::EditTargets AssetList(std::vector<Probe*> owners)
    {
        IMGUI::EditTargets targets;
        for (Probe* probe : owners)
        {
            IMGUI::EditTarget target;
            target.object = probe;
            target.member = &Member("asset");
            target.type = Member("asset").type;
            target.value = &probe->asset;
            target.identity = IMGUI::ObjectIdentity(probe, Member("asset").offset);
            IMGUI::RegisterTarget(target, false);
            targets.push_back(target);
        }
        return targets;
    }

    // Performs the drop and runs the frame at whose end the change takes effect, so callers can
    // read the result at once. A null asset stands for dropping none.
    void Drop(Asset* asset, IMGUI::EditTargets& targets)
    {
        EditorProjectSystem::AssetInfo file;
        file.asset = asset;
        void* data = &targets;
        IMGUI::EditAssetPathDrop(&file, data);
        RunFrame();
    }
};

// Does the drop by hand instead of through Drop, because that helper runs the frame straight away
// and would hide the moment in which nothing has changed yet.
TEST_F(AssetPathTest, ADropChangesEveryAssetAtTheEndOfTheFrameAndOneUndoGivesEachItsOwn)
{
    probes[0]->asset = assets[0];
    probes[1]->asset = nullptr;
    IMGUI::nextTargetID = 0;
    IMGUI::EditTargets targets = AssetList({probes[0], probes[1]});
    EditorProjectSystem::AssetInfo file;
    file.asset = assets[2];
    void* data = &targets;
    IMGUI::EditAssetPathDrop(&file, data);
    EXPECT_EQ(probes[1]->asset, nullptr) << "nothing changes before the frame's run";
    RunFrame();
    EXPECT_EQ(LastStep(), std::vector<std::string>{"Change Asset"});
    EXPECT_EQ(probes[0]->asset, assets[2]);
    EXPECT_EQ(probes[1]->asset, assets[2]);
    Undo();
    EXPECT_EQ(probes[0]->asset, assets[0]);
    EXPECT_EQ(probes[1]->asset, nullptr);
}

TEST_F(AssetPathTest, UnloadedNoneForeignAndPlayingCases)
{
    struct Case
    {
        const char* name;
        // A function and not a pointer, so each row can give its asset in its own type, null
        // included, and have it converted to Asset*.
        std::function<Asset*()> dropped;
        bool playing;
        ProbeAsset* after;
        std::size_t steps;
    };
    ScratchFolder::Write("data/probe/other.txt", "x");
    auto* foreign = AssetEngine::Load<ForeignAsset>("data/probe/other.txt");
    // Dropping none is a real change with one undo step. A file of another class changes nothing
    // and leaves no step. While the game plays, the asset does change, but without a step.
    const Case cases[] = {
        {"none", [] { return nullptr; }, false, nullptr, 1},
        {"a file of another asset class", [&] { return foreign; }, false, assets[0], 0},
        {"while playing", [&] { return assets[1]; }, true, assets[1], 0},
    };
    for (const Case& c : cases)
    {
        ResetTasks();
        probes[0]->asset = assets[0];
        // Has to be set before the drop is carried out, and is put back at the end of the pass so
        // that the following cases and the teardown see a stopped game.
        gameWindow->isPlaying = c.playing;
        IMGUI::nextTargetID = 0;
        IMGUI::EditTargets targets = AssetList({probes[0]});
        Drop(c.dropped(), targets);
        EXPECT_EQ(probes[0]->asset, c.after) << c.name;
        EXPECT_EQ(EditorTaskSystem::undoGroups.size(), c.steps) << c.name;
        gameWindow->isPlaying = false;
    }

    // An undo after the earlier asset left the registry gives no asset.
    ResetTasks();
    probes[0]->asset = assets[0];
    IMGUI::nextTargetID = 0;
    IMGUI::EditTargets targets = AssetList({probes[0]});
    Drop(assets[1], targets);
    // Unloads the asset the undo would return to. Writing back a remembered address would leave
    // the probe with a reference to an unloaded asset, so null is expected.
    AssetEngine::Unload<ProbeAsset>("data/probe/first.prb");
    Undo();
    EXPECT_EQ(probes[0]->asset, nullptr);
}

TEST_F(AssetPathTest, AnObjectOutsideALevelIsReachedByItsSlotAndHasNoLocator)
{
    // An archetype's object: its own parent, in no level.
    auto* loose = new GameObject();
    Probe prototype;
    auto* probe = static_cast<Probe*>(loose->AddComponent(prototype));
    ASSERT_NE(probe, nullptr);
    IMGUI::nextTargetID = 0;
    IMGUI::EditTargets targets = AssetList({probe, probes[0]});
    // Without an identity the drop has to find the object through its registered slot, which the
    // changed asset further down proves.
    EXPECT_EQ(targets[0].identity, nullptr);
    const std::vector<ComponentLocator> locators = IMGUI::MakeComponentLocators(targets);
    // An object without a locator still takes a place in the list, so index i of the locators goes
    // with index i of the targets.
    ASSERT_EQ(locators.size(), 2u);
    EXPECT_TRUE(locators[0].archetypePath.empty());
    // The last number is the component's place on its object: the transform is 0 and the probe is
    // 1.
    EXPECT_EQ(locators[1].hierarchyInfo.back(), 1u) << "the probe follows the transform";
    Drop(assets[1], targets);
    EXPECT_EQ(probe->asset, assets[1]);
    EXPECT_EQ(probes[0]->asset, assets[1]);
    // The object belongs to no level that would destroy it, so the test deletes it, after the last
    // read of its probe.
    delete loose;
}

// Mesh renderers of in-memory models: a renderer without GL holds them, the asset registry lists them.
class ModelPathTest : public AssetPathTest
{
protected:
    void SetUp() override
    {
        AssetPathTest::SetUp();
        // Captures what is printed while the graphic engine is created; the text is taken and
        // dropped to keep the test output clear.
        testsupport::StdoutCapture quiet;
        graphics = GraphicEngine::GetGraphicEngine();
        quiet.Take();
        for (const char* path : {"data/models/Old.qx", "data/models/New.qx"})
        {
            Model* model = AllocationFamilyAccess::Construct<Model>();
            model->SetAssetPath(path);
            model->GetRootNode().m_meshes.emplace_back();
            model->GetRootNode().m_meshes.back().mID = 0;
            // Comes after the mesh has been added to the root node, so that there is a mesh to
            // collect.
            model->CollectMeshes();
            // The model is entered in two places: the engine's map under the path written here,
            // and the asset registry under the path the model itself reports. TearDown has to
            // clear both.
            graphics->m_ModelMap[path] = model;
            AssetEngine::loadedAssets[model->GetFilePath()] = model;
            models.push_back(model);
        }
        for (const char* name : {"Old", ""})
        {
            MeshRenderer prototype;
            // The name is set on the prototype before the component is added. The empty string
            // gives the second renderer no model, so the two start out different and the undo has
            // two states to restore.
            prototype.GetModelName() = *name != 0 ? models[0]->GetFilePath() : std::string();
            GameObject* object = Spawn(std::string("Renderer") + name, &game->currentLevel->root);
            renderers.push_back(static_cast<MeshRenderer*>(object->AddComponent(prototype)));
        }
    }

    void TearDown() override
    {
        // The order matters: the renderers go first because they refer to the models, then the
        // models, then the engine, and the base fixture last because the renderers' objects live
        // in its level.
        for (MeshRenderer* renderer : renderers)
            renderer->GetGameObject()->RemoveComponent(renderer);
        for (Model* model : models)
        {
            // Erased before the delete, since the key is read from the model and the registry must
            // not keep a pointer to a deleted one.
            AssetEngine::loadedAssets.erase(model->GetFilePath());
            delete model;
        }
        // Emptied before the shutdown, because its pointers refer to models that the loop above
        // has deleted.
        graphics->m_ModelMap.clear();
        GraphicEngine::Shutdown();
        AssetPathTest::TearDown();
    }

    GraphicEngine* graphics = nullptr;
    std::vector<Model*> models;
    std::vector<MeshRenderer*> renderers;
};

TEST_F(ModelPathTest, AModelDroppedOnTwoRenderersSetsBothAndOneUndoGivesEachItsOwn)
{
    // Confirms the starting state, one renderer with a model and one without; otherwise the checks
    // after the undo would prove nothing.
    ASSERT_EQ(renderers[0]->GetModel(), models[0]);
    ASSERT_EQ(renderers[1]->GetModel(), nullptr);
    ClassMemberVarData* member = static_cast<ClassData*>(engine->rttiSys().GetType<MeshRenderer>())->FindVariable("mModel");
    ASSERT_NE(member, nullptr);
    IMGUI::nextTargetID = 0;
    IMGUI::EditTargets targets;
    for (MeshRenderer* renderer : renderers)
    {
        IMGUI::EditTarget target;
        target.object = renderer;
        target.member = member;
        target.type = member->type;
        target.value = reinterpret_cast<char*>(renderer) + member->offset;
        target.identity = IMGUI::ObjectIdentity(renderer, member->offset);
        IMGUI::RegisterTarget(target, false);
        targets.push_back(target);
    }
    Drop(models[1], targets);
    // A model drop leaves two tasks in one step, the path change and then the asset change. They
    // are undone together, so a single undo is enough to bring back the first renderer's model and
    // the second's empty state.
    EXPECT_EQ(LastStep(), (std::vector<std::string>{"Change Model Path", "Change Asset"}));
    EXPECT_EQ(renderers[0]->GetModel(), models[1]);
    EXPECT_EQ(renderers[1]->GetModel(), models[1]);
    Undo();
    EXPECT_EQ(renderers[0]->GetModel(), models[0]);
    EXPECT_EQ(renderers[1]->GetModel(), nullptr);
}
} // namespace
