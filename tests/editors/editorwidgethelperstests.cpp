// The windows' editor of one whole value (a setting, a filter) with no object around it: each
// kind of value gets its widget, a change becomes one undoable task, and undo puts the value back.
#include "propertyeditorfixture.h"

#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editorwidgethelpers.h"
#include "systems/graphics/graphicengine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace propertytest;

ImGuiWindow* OpenPopup()
{
    const auto& stack = ImGui::GetCurrentContext()->OpenPopupStack;
    return stack.empty() ? nullptr : stack.back().Window;
}

// The values a window would own, kept across the frames of one case.
struct Values
{
    bool flag = false;
    Vec2D size{1.0f, 2.0f};
    SHADOWQUALITY quality = Mid;
    Color tint{1.0f, 0.0f, 0.0f, 1.0f};
    EditorProjectSystem::FileTypes filter = EditorProjectSystem::Others;

    std::string Describe() const
    {
        return std::to_string(flag) + " " + std::to_string(size.x) + "," + std::to_string(size.y) + " " +
               std::to_string(quality) + " " + std::to_string(tint.r) + "," + std::to_string(tint.g) + "," +
               std::to_string(tint.b) + "," + std::to_string(tint.a) + " " + std::to_string(filter);
    }
};

class EditValueTest : public PropertyEditorTest
{
protected:
    // The row of an open combo's list, counted from 0.
    void ChooseRow(int row, const std::function<void()>& draw)
    {
        ImGuiWindow* list = OpenPopup();
        ASSERT_NE(list, nullptr);
        const float height = ImGui::GetTextLineHeightWithSpacing();
        Click(ImVec2(list->Pos.x + 20.0f, list->Pos.y + list->WindowPadding.y + height * (static_cast<float>(row) + 0.5f)),
              draw);
    }
};

TEST_F(EditValueTest, EachKindOfValueChangesThroughOneUndoableTask)
{
    struct Case
    {
        const char* kind;
        std::function<bool(Values&)> edit;
        std::function<void(const std::function<void()>&)> gesture;
        const char* task;
        std::function<bool(const Values&)> changed;
    };
    const Case cases[] = {
        {"bool", [](Values& v) { return IMGUI::EditValue(&v.flag); },
         [this](const std::function<void()>& draw) { Click(ItemMiddle(), draw); }, "Edit bool",
         [](const Values& v) { return v.flag; }},
        // The last field drawn is y.
        {"Vec2D", [](Values& v) { return IMGUI::EditValue(&v.size); },
         [this](const std::function<void()>& draw) {
             Click(ItemMiddle(), draw);
             Type("8", draw);
             Press(13, draw);
         },
         "Edit float", [](const Values& v) { return v.size.x == 1.0f && v.size.y == 8.0f; }},
        {"SHADOWQUALITY", [](Values& v) { return IMGUI::EditValue(&v.quality); },
         [this](const std::function<void()>& draw) {
             Click(ItemMiddle(), draw);
             ChooseRow(2, draw);
         },
         "Edit Enum", [](const Values& v) { return v.quality == High; }},
        {"FileTypes", [](Values& v) { return IMGUI::EditValue(&v.filter); },
         [this](const std::function<void()>& draw) {
             Click(ItemMiddle(), draw);
             ChooseRow(4, draw);
         },
         "Edit Enum", [](const Values& v) { return v.filter == EditorProjectSystem::Texture; }},
        // A click in the open picker's square changes the colour; a click outside closes i
        {"Color", [](Values& v) { return IMGUI::EditValue(&v.tint); },
         [this](const std::function<void()>& draw) {
             Click(ItemMiddle(), draw);
             ImGuiWindow* picker = OpenPopup();
             ASSERT_NE(picker, nullptr);
             Click(ImVec2(picker->Pos.x + 60.0f, picker->Pos.y + 80.0f), draw);
             Click(ImVec2(590.0f, 690.0f), draw);
         },
         "Edit Color", [](const Values& v) { return v.tint.r != 1.0f || v.tint.g != 0.0f || v.tint.b != 0.0f; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ResetTasks();
        Values values;
        const std::string before = values.Describe();
        bool reported = false;
        const auto draw = Noting([&] { reported = c.edit(values) || reported; });
        Frame(draw);
        c.gesture(draw);
        if (HasFatalFailure())
            return;

        EXPECT_EQ(LastStep(), std::vector<std::string>{c.task});
        EXPECT_TRUE(c.changed(values)) << values.Describe();
        EXPECT_TRUE(reported);
        // Undo puts every value back as it was, redo brings the change again.
        const Values other = values;
        Undo();
        EXPECT_EQ(values.Describe(), before);
        EditorTaskSystem::Redo();
        RunFrame();
        EXPECT_EQ(values.Describe(), other.Describe());
    }
}
} // namespace
