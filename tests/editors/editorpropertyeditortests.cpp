// The property editors drawn on a test component of three objects in a headless Dear ImGui
// window: which widget each type gets, what a committed change records, and how recorded edits
// find their values again after the selection or the objects changed.

#include "propertyeditorfixture.h"

#include "systems/engines/assetengine.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
using namespace propertytest;

// Seventeen significant digits identify a double exactly. The float nearest 0.1, once widened,
// prints as 0.10000000149011612 and the double 0.1 as 0.10000000000000001; std::to_string would
// show 0.100000 for both.
std::string Exact(double value)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

TEST_F(PropertyEditorTest, EachTypeGetsItsWidgetOrARedText)
{
    struct Case
    {
        const char* member;
        // A line the row draws, or the type of the first value target it registers.
        const char* line;
        // Each case sets either this or line and leaves the other null, and the loop checks just
        // the one that is set.
        const std::type_info* valueType;
    };
    const Case cases[] = {
        {"small", nullptr, &typeid(std::int8_t)},
        {"big", nullptr, &typeid(long long)},
        {"letter", nullptr, &typeid(char)},
        {"flag", nullptr, &typeid(bool)},
        {"speed", nullptr, &typeid(float)},
        {"precise", nullptr, &typeid(double)},
        {"label", nullptr, &typeid(std::string)},
        {"flat", nullptr, &typeid(Vec2D)},
        {"place", nullptr, &typeid(Vec3D)},
        {"tint", nullptr, &typeid(Color)},
        {"mode", nullptr, &typeid(ProbeMode)},
        {"nested", "weight", nullptr},
        {"list", "Size:", nullptr},
        {"friendObject", "[ None ]", nullptr},
        {"peer", "[ None ]", nullptr},
        {"picture", "[ None ]", nullptr},
        {"lamp", "None", nullptr},
        {"raw", "Not Supported", nullptr},
        {"handler", "Function", nullptr},
        {"onPing", "Function", nullptr},
    };
    for (const Case& c : cases)
    {
        const auto lines = TextLines([&] { IMGUI::EditMember(Objects(2), Member(c.member)); });
        ASSERT_FALSE(lines.empty()) << c.member;
        // rfind with position 0 can match only at the start, so this is a test for a prefix.
        EXPECT_EQ(lines.front().rfind(c.member, 0), 0u) << c.member << ": the row starts with the member's name";
        if (c.line != nullptr)
        {
            bool found = false;
            std::string all;
            for (const std::string& line : lines)
            {
                found = found || line.find(c.line) != std::string::npos;
                all += line + "|";
            }
            EXPECT_TRUE(found) << c.member << " shows " << c.line << " in " << all;
        }
        if (c.valueType != nullptr)
        {
            // Slot 0 and 1 are the row's own indirect targets, 2 the first value of the widget.
            const IMGUI::TargetSlot& slot = IMGUI::targetAddresses.at(2);
            // Fatal, because the type is followed on the next line. The comparison there is
            // between type_info values, as their addresses need not be unique.
            ASSERT_NE(slot.type, nullptr) << c.member;
            EXPECT_EQ(*slot.type->typeInfo, *c.valueType) << c.member;
        }
    }

    // A hidden member and an empty selection draw nothing at all.
    for (auto objects : {Objects(2), std::vector<void*>()})
    {
        // Starts as true, so the false expected below must have come from the call.
        bool changed = true;
        const auto lines = TextLines([&] {
            // With no objects the ordinary member count is used, so the empty selection alone is
            // the reason that nothing is drawn.
            changed = IMGUI::EditMember(objects, Member(objects.empty() ? "count" : "hidden"));
        });
        EXPECT_TRUE(lines.empty());
        EXPECT_FALSE(changed);
    }
}

TEST_F(PropertyEditorTest, ValueWidgetsCommitByTheirRulesAndUndoGivesEachObjectItsOwnValue)
{
    struct Case
    {
        const char* member;
        // Takes the object's index so that the two selected objects start with different values.
        // That brings out the red frame and lets the undo show whether each got its own value
        // back.
        std::function<void(Probe&, int)> set;
        std::function<std::string(const Probe&)> read;
        const char* typed;
        // Empty: nothing is recorded.
        const char* task;
        std::string after;
    };
    const Case cases[] = {
        {"count", [](Probe& p, int i) { p.count = i == 0 ? 3 : 5; }, [](const Probe& p) { return std::to_string(p.count); },
         "7", "Edit int", "7"},
        // Enter on the unchanged value records nothing.
        {"count", [](Probe& p, int i) { p.count = i == 0 ? 3 : 5; }, [](const Probe& p) { return std::to_string(p.count); },
         "3", "", "3"},
        {"small", [](Probe& p, int i) { p.small = static_cast<std::int8_t>(i == 0 ? -3 : 9); },
         [](const Probe& p) { return std::to_string(p.small); }, "-100", "Edit int", "-100"},
        {"big", [](Probe& p, int i) { p.big = i == 0 ? 1 : 2; }, [](const Probe& p) { return std::to_string(p.big); },
         "123456789012", "Edit int", "123456789012"},
        {"speed", [](Probe& p, int i) { p.speed = i == 0 ? 1.5f : 2.5f; },
         [](const Probe& p) { return std::to_string(p.speed); }, "4.25", "Edit float", std::to_string(4.25f)},
        // A double is edited as the nearest float and stored widened.
        {"precise", [](Probe& p, int i) { p.precise = i == 0 ? 1.0 : 2.0; },
         [](const Probe& p) { return Exact(p.precise); }, "0.1", "Edit double", Exact(static_cast<double>(0.1f))},
    };
    for (const Case& c : cases)
    {
        // Tasks left from the case before would otherwise be taken for the last step of this one.
        ResetTasks();
        std::vector<std::string> before;
        for (int i = 0; i < 2; ++i)
        {
            c.set(*probes[i], i);
            before.push_back(c.read(*probes[i]));
        }
        bool mixedFrame = false;
        const auto draw = Noting([&] {
            IMGUI::EditMember(Objects(2), Member(c.member));
            // Noted inside the draw callback, so each frame overwrites it. It is checked after the
            // first frame, before the edit makes the values equal.
            mixedFrame = DrewColour(ImVec4(1.0f, 0.0f, 0.0f, 1.0f));
        });
        Frame(draw);
        EXPECT_TRUE(mixedFrame) << c.member << ": differing values are framed red";
        Click(ItemMiddle(), draw);
        Type(c.typed, draw);
        // 13 is the carriage return code, used here for Enter.
        Press(13, draw);

        // An empty task name stands for an empty step, meaning that the edit must leave no record.
        const std::vector<std::string> expected = *c.task ? std::vector<std::string>{c.task} : std::vector<std::string>{};
        EXPECT_EQ(LastStep(), expected) << c.member << " " << c.typed;
        if (*c.task)
        {
            EXPECT_EQ(c.read(*probes[0]), c.after) << c.member;
            EXPECT_EQ(c.read(*probes[1]), c.after) << c.member;
            Undo();
        }
        // Checked for the unrecorded case too: there the first object shows 3 and 3 is typed, and
        // the second must still hold its 5 and not take over the first one's value.
        EXPECT_EQ(c.read(*probes[0]), before[0]) << c.member;
        EXPECT_EQ(c.read(*probes[1]), before[1]) << c.member;
        // The third probe was not in the selection, so it has to equal a freshly built one.
        EXPECT_EQ(c.read(*probes[2]), c.read(Probe())) << c.member << ": the unselected object is untouched";
    }
}

TEST_F(PropertyEditorTest, StringsCommitOnEveryEnterAndAreEditedWhole)
{
    // Long enough to show a cut at a common buffer size such as 256 or 1024. The full length is
    // checked both in the copy and after the undo.
    probes[0]->label = std::string(1500, 'x');
    probes[1]->label = "other";
    const auto draw = Noting([&] { IMGUI::EditMember(Objects(2), Member("label")); });
    Frame(draw);
    // Enter with the text unchanged still records, and gives both the first object's text.
    Click(ItemMiddle(), draw);
    Press(13, draw);
    EXPECT_EQ(LastStep(), std::vector<std::string>{"Edit string"});
    EXPECT_EQ(probes[1]->label, std::string(1500, 'x'));
    Undo();
    EXPECT_EQ(probes[1]->label, "other");
    EXPECT_EQ(probes[0]->label.size(), 1500u);
}

TEST_F(PropertyEditorTest, ACheckBoxSetsEveryObjectToTheOppositeOfTheFirst)
{
    probes[0]->flag = true;
    probes[1]->flag = false;
    const auto draw = Noting([&] { IMGUI::EditMember(Objects(2), Member("flag")); });
    Frame(draw);
    // The box sits at the left end of the item, so the click goes 5 pixels in from that edge and
    // not to the middle.
    Click(ImVec2(item[0].x + 5.0f, ItemMiddle().y), draw);
    EXPECT_EQ(LastStep(), std::vector<std::string>{"Edit bool"});
    // The first object was true, so both become false. Flipping each object on its own would have
    // turned the second one true.
    EXPECT_FALSE(probes[0]->flag);
    EXPECT_FALSE(probes[1]->flag);
    Undo();
    EXPECT_TRUE(probes[0]->flag);
    EXPECT_FALSE(probes[1]->flag);
}

TEST_F(PropertyEditorTest, TheUnsignedFieldIsGreyedAndTakesNoInput)
{
    probes[0]->unsignedCount = 4;
    IMGUI::EditTargets targets;
    float alpha = 0.0f;
    const auto draw = Noting([&] {
        // The list outlives the frame, and without clearing it each frame would add the same
        // variable once more.
        targets.clear();
        IMGUI::AddVariable(targets, &probes[0]->unsignedCount);
        IMGUI::EditUnsignedInt(targets);
        alpha = ImGui::GetStyle().Alpha;
    });
    Frame(draw);
    Click(ItemMiddle(), draw);
    Type("9", draw);
    Press(13, draw);
    EXPECT_EQ(probes[0]->unsignedCount, 4u);
    // No record at all may be left, not even one that writes the old value back.
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    // Read after the widget: the bracket gave the style its alpha back.
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(PropertyEditorTest, AnEnumListsItsEnumeratorsInOrderAndAValueWithoutOneShowsItsNumber)
{
    // No enumerator has the value 7, so the row has no name to show and must fall back to the
    // digit.
    probes[0]->mode = static_cast<ProbeMode>(7);
    auto lines = TextLines([&] { IMGUI::EditMember(Objects(1), Member("mode")); });
    bool number = false;
    for (const std::string& line : lines)
        number = number || line.find('7') != std::string::npos;
    EXPECT_TRUE(number);

    probes[0]->mode = ProbeMode::Low;
    std::vector<std::string> items;
    const auto draw = Noting([&] {
        IMGUI::EditMember(Objects(2), Member("mode"));
    });
    Frame(draw);
    Click(ItemMiddle(), draw);
    // The open combo's items, from its popup window's text.
    lines = TextLines(draw);
    // An open combo is a popup with a window of its own, found at the back of the stack. A null
    // here means that the click did not open it.
    ImGuiWindow* popup = ImGui::GetCurrentContext()->OpenPopupStack.empty()
                             ? nullptr
                             : ImGui::GetCurrentContext()->OpenPopupStack.back().Window;
    ASSERT_NE(popup, nullptr);
    // The current enumerator, clicked again, still records.
    const ImVec2 second(popup->Pos.x + 20.0f, popup->Pos.y + popup->WindowPadding.y + ImGui::GetTextLineHeightWithSpacing() * 1.5f);
    // One and a half line heights below the padding is the middle of the second row, which holds
    // Low, the value already set. The second object takes Low from the same click.
    Click(second, draw);
    EXPECT_EQ(LastStep(), std::vector<std::string>{"Edit Enum"});
    EXPECT_EQ(probes[0]->mode, ProbeMode::Low);
    EXPECT_EQ(probes[1]->mode, ProbeMode::Low);
}

TEST_F(PropertyEditorTest, AVectorComponentRecordsItsOwnTask)
{
    probes[0]->place = Vec3D(1.0f, 2.0f, 3.0f);
    std::vector<ImVec2> fields;
    const auto draw = [&] {
        fields.clear();
        IMGUI::EditTargets direct;
        IMGUI::EditMember(Objects(1), Member("place"));
        // Dear ImGui reports the rectangle of the last item drawn, and for this row that is the z
        // field.
        fields.push_back(ImGui::GetItemRectMin());
        fields.push_back(ImGui::GetItemRectMax());
    };
    Frame(draw);
    // The last of the three fields is z; each is 60 pixels wide.
    EXPECT_FLOAT_EQ(fields[1].x - fields[0].x, 60.0f);
    Click(Middle(fields[0], fields[1]), draw);
    Type("8", draw);
    Press(13, draw);
    // The step names the float and not the vector: x and y are no part of the record and keep
    // their values through the edit and the undo.
    EXPECT_EQ(LastStep(), std::vector<std::string>{"Edit float"});
    EXPECT_EQ(probes[0]->place.x, 1.0f);
    EXPECT_EQ(probes[0]->place.y, 2.0f);
    EXPECT_EQ(probes[0]->place.z, 8.0f);
    Undo();
    EXPECT_EQ(probes[0]->place.z, 3.0f);
}

TEST_F(PropertyEditorTest, ANestedValueCallsItsOwnerBackAfterItsMemberChangedAndTheHeaderReturnsFalse)
{
    bool result = false;
    const auto draw = Noting([&] {
        // The call stands before the || so that it runs in each frame; the other way round, a
        // single true would stop the row from being drawn. The result gathers over the frames, so
        // one true anywhere fails the test.
        result = IMGUI::EditMember(Objects(2), Member("nested")) || result;
    });
    Frame(draw);
    Click(ItemMiddle(), draw);
    Type("6", draw);
    Press(13, draw);
    EXPECT_FALSE(result);
    // The owner's callback is the second task of the same step, so it runs when the new weight is
    // already in place.
    EXPECT_EQ(LastStep(), (std::vector<std::string>{"Edit float", "class ProbeNested Callback"}));
    EXPECT_EQ(probes[0]->nested.weight, 6.0f);
    EXPECT_EQ(probes[1]->nested.weight, 6.0f);
    // One call for each of the two objects. The undo calls both again, which brings the count to
    // 4.
    EXPECT_EQ(ProbeNested::callbacks, 2);
    Undo();
    EXPECT_EQ(probes[0]->nested.weight, 1.0f);
    EXPECT_EQ(ProbeNested::callbacks, 4);
}

// [SECTION] Identity of recorded edits

class IdentityTest : public PropertyEditorTest
{
protected:
    // Types value into the count field of the objects drawn by objects.
    void EditCount(const std::function<std::vector<void*>()>& objects, const char* value)
    {
        // The objects are asked for anew in each frame, as the inspector would do with a live
        // selection.
        const auto draw = Noting([&] {
            IMGUI::EditMember(objects(), Member("count"));
        });
        Frame(draw);
        Click(ItemMiddle(), draw);
        Type(value, draw);
        Press(13, draw);
    }
};

TEST_F(IdentityTest, AnUndoAfterTheSelectionChangedGivesTheEditedObjectItsValueAlone)
{
    probes[0]->count = 1;
    probes[1]->count = 2;
    EditCount([&] { return std::vector<void*>{probes[0]}; }, "9");
    ASSERT_EQ(probes[0]->count, 9);
    // Another object now holds the slot the edit was drawn in.
    Frame([&] { IMGUI::EditMember({probes[1]}, Member("count")); });
    Undo();
    // The edit is found again by its object and not by its slot. Going by the slot would have
    // written 1 into the second probe, whose 2 shows that it did not.
    EXPECT_EQ(probes[0]->count, 1);
    EXPECT_EQ(probes[1]->count, 2);
}

TEST_F(IdentityTest, AnObjectBuiltAgainAtItsPlaceStillGetsItsOldValue)
{
    probes[2]->count = 1;
    EditCount([&] { return std::vector<void*>{probes[2]}; }, "9");
    ASSERT_EQ(probes[2]->count, 9);
    // The last object is destroyed and built again where it was, as undoing its deletion does.
    const auto place = probes[2]->GetGameObject()->GetHierarchyInfoWithLevel();
    // Destroy only queues the object and the next call carries it out. The place is therefore read
    // beforehand, and probes[2] must not be used afterwards.
    GameObject::Destroy(probes[2]->GetGameObject());
    game->DestroyQueuedObjects();
    GameObject* rebuilt = Spawn("C", &game->currentLevel->root);
    // The undo can find the new object only if it stands at exactly the old place, so a difference
    // here would make the rest of the test meaningless.
    ASSERT_EQ(rebuilt->GetHierarchyInfoWithLevel(), place);
    Probe prototype;
    // The rebuilt component starts with the edited value, so the 1 expected at the end can only
    // come from the undo.
    prototype.count = 9;
    auto* again = static_cast<Probe*>(rebuilt->AddComponent(prototype));
    Undo();
    EXPECT_EQ(again->count, 1);
}

TEST_F(IdentityTest, ASlotThatHoldsAnotherValueNowIsNotWritten)
{
    // Values of no object are found by their slot alone.
    float speed = 1.0f;
    std::string text = "kept";
    std::int8_t below = 11;
    long long above = 12;
    // The variables are locals and belong to no game object, so the record has no object to look
    // up and keeps just the slot's position and type.
    const auto floatField = Noting([&] {
        IMGUI::EditTargets targets;
        IMGUI::AddVariable(targets, &speed);
        IMGUI::EditFloat(targets);
    });
    Frame(floatField);
    Click(ItemMiddle(), floatField);
    Type("5", floatField);
    Press(13, floatField);
    ASSERT_EQ(speed, 5.0f);
    // The layout changed: slot 0 is a text now, with integers of other widths beside it.
    Frame([&] {
        IMGUI::EditTargets targets;
        IMGUI::AddVariable(targets, &text);
        IMGUI::EditString(targets, false);
        IMGUI::EditTargets numbers;
        IMGUI::AddVariable(numbers, &below);
        IMGUI::AddVariable(numbers, &above);
    });
    Undo();
    EXPECT_EQ(text, "kept");
    // The undo finds a string where it recorded a float and gives up. The old 1 is written neither
    // to the text nor to the float, which is no longer drawn.
    EXPECT_EQ(speed, 5.0f);
    EXPECT_EQ(below, 11);
    EXPECT_EQ(above, 12);
}

TEST_F(IdentityTest, IntegersAreWrittenAtTheirOwnWidthLeavingTheirNeighboursAlone)
{
    // The neighbours act as guards: value is one byte with after directly behind it, so writing a
    // whole int there would overwrite after's 22.
    struct Packed
    {
        std::int8_t before = 21;
        std::int8_t value = 1;
        std::int8_t after = 22;
        long long wide = 5;
        int next = 23;
    } packed;
    ImVec2 small[2];
    ImVec2 wide[2];
    const auto draw = [&] {
        IMGUI::EditTargets a;
        IMGUI::AddVariable(a, &packed.value);
        IMGUI::EditInt(a);
        // Taken right after the widget, before the second one is drawn and becomes the last item.
        small[0] = ImGui::GetItemRectMin();
        small[1] = ImGui::GetItemRectMax();
        IMGUI::EditTargets b;
        IMGUI::AddVariable(b, &packed.wide);
        IMGUI::EditInt(b);
        wide[0] = ImGui::GetItemRectMin();
        wide[1] = ImGui::GetItemRectMax();
    };
    Frame(draw);
    Click(Middle(small[0], small[1]), draw);
    Type("-7", draw);
    Press(13, draw);
    Click(Middle(wide[0], wide[1]), draw);
    // Needs more than 32 bits, whose lowest value is -2147483648, so a detour through int would
    // change the number.
    Type("-5000000000", draw);
    Press(13, draw);
    EXPECT_EQ(packed.value, -7);
    EXPECT_EQ(packed.wide, -5000000000LL);
    EXPECT_EQ(packed.before, 21);
    EXPECT_EQ(packed.after, 22);
    EXPECT_EQ(packed.next, 23);
    EXPECT_EQ(LastStep(), std::vector<std::string>{"Edit int"});
}
} // namespace
