/*
 * Drives a component's context menu and the Add Component popup through a headless ImGui context
 * with simulated mouse, text and keys, then checks the object's component order, values, log and
 * level mark. A button press only queues a task; the frame step after the drawing runs it, so the
 * helpers pair the two and tests check afterwards. OpenMenu has to come before Choose, and
 * OpenAddComponent before Type or PressEnter, because the later helpers take the open popup from
 * ImGui's stack. Replaced or removed components leave old pointers stale, so tests look components
 * up again after a change.
 */
#include "inspectorfixture.h"

#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "vesperengines/components/meshrenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <list>

namespace inspectortest
{
namespace
{
class InspectorMenuTest : public InspectorTest
{
protected:
    // The menu of c under an anchor button of the test's own, which a right click opens.
    void DrawMenu(Component* c)
    {
        // The number restarts for each frame, here and in OpenMenu, so that the same widgets get
        // the same numbers from one frame to the next.
        IMGUI::nextTargetID = 0;
        imgui->Frame([this, c] { AnchorFrame(c); });
        RunFrame();
    }

    void AnchorFrame(Component* c)
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(500.0f, 700.0f));
        ImGui::Begin("InspectorTest", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        // The menu belongs to the item drawn just before it, so nothing may come between this
        // button and the menu call.
        ImGui::Button("anchor", ImVec2(100.0f, 20.0f));
        inspector->RenderComponentContextMenu(c);
        ImGui::End();
    }

    // Opens c's menu with a right click on the anchor and returns the buttons it shows.
    std::vector<std::string> OpenMenu(Component* c)
    {
        imgui->MoveMouse(ImVec2(50.0f, 10.0f));
        DrawMenu(c);
        // Hover, press and release each take a frame of their own, because ImGui detects a click
        // from the change between frames.
        imgui->IO().MouseDown[1] = true;
        DrawMenu(c);
        imgui->IO().MouseDown[1] = false;
        DrawMenu(c);
        IMGUI::nextTargetID = 0;
        // TextLines draws a frame itself, so this one does not go through DrawMenu and needs its
        // own RunFrame afterwards.
        std::vector<std::string> lines = imgui->TextLines([this, c] { AnchorFrame(c); });
        RunFrame();
        lines.erase(std::remove(lines.begin(), lines.end(), "[ anchor ]"), lines.end());
        return lines;
    }

    // Presses the menu's button label (the menu is open) and runs the frame's tasks; before runs
    // just before the frame in which the button reports its press. c is not drawn afterwards.
    void Choose(Component* c, const std::string& label, const std::function<void()>& before = nullptr)
    {
        // The innermost open popup is the menu. If none is open, the assertion ends this helper
        // only, and the calling test goes on.
        ImGuiWindow* popup = GImGui->OpenPopupStack.empty() ? nullptr : GImGui->OpenPopupStack.back().Window;
        ASSERT_NE(popup, nullptr);
        ImVec2 at(-1.0f, -1.0f);
        // A button's ID is its label hashed with the window's ID, so asking the popup gives the ID
        // that its button will have.
        const ImGuiID id = popup->GetID(label.c_str());
        // The button's position is not known, so the mouse steps down the popup 2 pixels at a
        // time, 15 in from its left edge, until the hovered ID matches. If no row matches, at.x
        // stays -1 and the assertion below names the label.
        for (float y = popup->Pos.y; y < popup->Pos.y + popup->Size.y && at.x < 0.0f; y += 2.0f)
        {
            imgui->MoveMouse(ImVec2(popup->Pos.x + 15.0f, y));
            DrawMenu(c);
            if (GImGui->HoveredId == id)
                at = ImVec2(popup->Pos.x + 15.0f, y);
        }
        ASSERT_GE(at.x, 0.0f) << label;
        imgui->IO().MouseDown[0] = true;
        DrawMenu(c);
        imgui->IO().MouseDown[0] = false;
        // The button reports its press in the frame that sees the release. A task queued here
        // therefore stands in the queue ahead of the menu's own.
        if (before)
            before();
        DrawMenu(c);
    }

    // The leaf classes below name in the registry's derived-class order, depth first.
    void Leaves(const std::string& name, std::vector<std::string>& out)
    {
        const auto* cls = static_cast<const ClassData*>(engine->rttiSys().FindType(name));
        // Classes with derived ones are not listed themselves, and a leaf without a create
        // function is left out. If A has B and E below it, and B has C and D, the result is C, D,
        // E.
        if (cls->derived.empty())
        {
            if (cls->create != nullptr)
                out.push_back(name);
            return;
        }
        for (const BaseClassInfo& entry : cls->derived)
            Leaves(entry.typeName, out);
    }

    std::vector<std::string> Popup(const std::string& filter)
    {
        std::list<std::string> names;
        // The filter is handed over as it is, so callers pass it in lower case, as the popup does.
        inspector->CollectComponentClasses(names, filter, "class Component");
        return std::vector<std::string>(names.begin(), names.end());
    }

    void OpenAddComponent()
    {
        Draw();
        ImVec2 at;
        ASSERT_TRUE(FindItem(Body(), Body()->GetID("Add Component"), 250.0f, at, ListRegion()->Pos.y + ListRegion()->Size.y));
        ClickAt(at);
        ASSERT_FALSE(GImGui->OpenPopupStack.empty());
        // Draws the popup once more after the click, so that its window can be used by the caller.
        Draw();
    }

    // Clicks into the popup's search box, which the popup does not focus itself, and types text.
    void Type(const std::string& text)
    {
        // The popup settles inside the display one frame after it opened.
        Draw();
        ImGuiWindow* popup = GImGui->OpenPopupStack.back().Window;
        ClickAt(ImVec2(popup->Pos.x + 40.0f, popup->Pos.y + 15.0f));
        // The cast to unsigned char keeps a character with its high bit set from turning into a
        // huge code.
        for (char ch : text)
            imgui->IO().AddInputCharacter(static_cast<unsigned char>(ch));
        Draw();
    }

    void PressEnter()
    {
        // The popup reads Enter from the engine's key map, not from ImGui's input, so it is set
        // there.
        Input::inputMap[static_cast<int>(KeyCode::KeypadEnter)] = KeyState::Pressed;
        Draw();
        Draw();
    }
};

// [SECTION] The menu's buttons

TEST_F(InspectorMenuTest, MoveButtonsFollowThePositionAndTransformCannotMove)
{
    GameObject* a = Make<First, Second, Third>("A");
    const std::vector<Component*> list(a->GetAllComponents().begin(), a->GetAllComponents().end());
    // Row i belongs to component i. Transform stays first and can be neither moved nor removed, so
    // First may not move up past it, and Third, being last, has no way down.
    const std::vector<std::vector<std::string>> expected = {
        {"[ Reset ]", "[ Copy Component ]"},
        {"[ Reset ]", "[ Move Down ]", "[ Copy Component ]", "[ Remove Component ]"},
        {"[ Reset ]", "[ Move Up ]", "[ Move Down ]", "[ Copy Component ]", "[ Remove Component ]"},
        {"[ Reset ]", "[ Move Up ]", "[ Copy Component ]", "[ Remove Component ]"},
    };
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(OpenMenu(list[i]), expected[i]);
        // A click inside the window but away from the menu closes it, so the next component starts
        // without an open popup.
        imgui->MoveMouse(ImVec2(400.0f, 650.0f));
        imgui->IO().MouseDown[0] = true;
        DrawMenu(list[i]);
        imgui->IO().MouseDown[0] = false;
        DrawMenu(list[i]);
    }
}

TEST_F(InspectorMenuTest, MovesAndRemovalRunAsTasksOutsideTheHistoryAndMarkTheLevel)
{
    // This object only stands by: its order is checked at the end, to show that the menu acted on
    // the other object alone.
    GameObject* a = Make<First, Second, Third>("A");
    struct Case
    {
        const char* label;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"Move Up", {"class Transform", "class Second", "class First", "class Third"}},
        {"Move Down", {"class Transform", "class First", "class Third", "class Second"}},
        {"Remove Component", {"class Transform", "class First", "class Third"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ResetTasks();
        level->isModified = false;
        // Each case gets a fresh object, so the expected order always starts from Transform,
        // First, Second, Third.
        GameObject* b = Make<First, Second, Third>("B");
        Component* second = Get<Second>(b);
        OpenMenu(second);
        Choose(second, c.label);
        EXPECT_EQ(ClassNames(*b), c.after);
        EXPECT_TRUE(level->isModified);
        // No undo group was made, so these actions cannot be taken back through the history.
        EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
    }
    EXPECT_EQ(ClassNames(*a), (std::vector<std::string>{"class Transform", "class First", "class Second", "class Third"}));
}

// [SECTION] Copy and paste

TEST_F(InspectorMenuTest, PasteRowsFollowTheCopiedClassAndPasteWhereTheyShould)
{
    GameObject* a = Make<First, Second>("A");
    GameObject* b = Make<Second, First>("B");
    GameObject* c = Make<Second>("C");
    Get<First>(a)->value = 7;
    Get<First>(b)->value = 1;

    const auto before = OpenMenu(Get<Second>(b));
    // rfind from position 0 can match only at the start of the line, so this asks whether a row
    // begins with "[ Paste".
    EXPECT_FALSE(std::any_of(before.begin(), before.end(), [](const std::string& line) { return line.rfind("[ Paste", 0) == 0; }))
        << "no paste row before a copy";

    OpenMenu(Get<First>(a));
    Choose(Get<First>(a), "Copy Component");
    // The copy keeps the full registry name, and the paste row for another class shows that same
    // name.
    EXPECT_EQ(inspector->copiedComponent.name, "class First");

    // Same class: the value is pasted in place.
    auto lines = OpenMenu(Get<First>(b));
    EXPECT_TRUE(Has(lines, "[ Paste As Value ]"));
    Choose(Get<First>(b), "Paste As Value");
    EXPECT_EQ(ClassNames(*b), (std::vector<std::string>{"class Transform", "class Second", "class First"}));
    // The component is looked up again because a paste may replace the object, which would leave
    // an earlier pointer stale.
    EXPECT_EQ(Get<First>(b)->value, 7);

    // Another class's menu overwrites the object's First, or adds one at the end.
    Get<First>(b)->value = 2;
    lines = OpenMenu(Get<Second>(b));
    EXPECT_TRUE(Has(lines, "[ Paste class First ]"));
    EXPECT_FALSE(Has(lines, "[ Paste As Value ]"));
    Choose(Get<Second>(b), "Paste class First");
    // The menu was Second's, but the object already had a First, so that one was overwritten where
    // it stood and no second First was added.
    EXPECT_EQ(ClassNames(*b), (std::vector<std::string>{"class Transform", "class Second", "class First"}));
    EXPECT_EQ(Get<First>(b)->value, 7);

    level->isModified = false;
    OpenMenu(Get<Second>(c));
    Choose(Get<Second>(c), "Paste class First");
    // This object had no First, so the copy was added as a new component at the end.
    EXPECT_EQ(ClassNames(*c), (std::vector<std::string>{"class Transform", "class Second", "class First"}));
    EXPECT_EQ(Get<First>(c)->value, 7);
    EXPECT_TRUE(level->isModified);
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
}

TEST_F(InspectorMenuTest, ResetKeepsThePositionAndRestoresTheDefaults)
{
    GameObject* a = Make<First, Second, Third>("A");
    Get<Second>(a)->value = 12;
    Get<Second>(a)->secret = 3;
    level->isModified = false;
    OpenMenu(Get<Second>(a));
    Choose(Get<Second>(a), "Reset");
    // A reset component that was added anew would stand last. The order shows that it went back
    // between First and Third.
    EXPECT_EQ(ClassNames(*a), (std::vector<std::string>{"class Transform", "class First", "class Second", "class Third"}));
    EXPECT_EQ(Get<Second>(a)->value, 0);
    EXPECT_EQ(Get<Second>(a)->secret, 0);
    EXPECT_TRUE(level->isModified);
}

TEST_F(InspectorMenuTest, ARefusedReplacementKeepsTheOldComponentWhereItWas)
{
    GameObject* a = Make<First, Second>("A");
    Get<First>(a)->value = 7;
    inspector->CopyComponent(Get<First>(a));
    // Changed after the copy was taken, so the copied value 7 and the component's own 3 can be
    // told apart when the paste is refused.
    Get<First>(a)->value = 3;
    // First now refuses data that carries 7, so the replacement fails while it is being built and
    // the old component has to survive.
    First::refuseValue = 7;
    level->isModified = false;
    EXPECT_FALSE(inspector->PasteComponent(Get<First>(a), inspector->copiedComponent));
    EXPECT_EQ(ClassNames(*a), (std::vector<std::string>{"class Transform", "class First", "class Second"}));
    EXPECT_EQ(Get<First>(a)->value, 3);
    EXPECT_TRUE(Logged(Debug::Warning, "The class First of A could not be replaced; the old one is kept"));
    EXPECT_TRUE(Logged(Debug::Error, "No First here"));
    EXPECT_FALSE(level->isModified);
}

TEST_F(InspectorMenuTest, TasksWhoseComponentWentOrMovedAreSkipped)
{
    GameObject* a = Make<First, Second, Third>("A");
    // A removal queued earlier in the frame: the menu's move then finds another class at First's place.
    OpenMenu(Get<First>(a));
    Choose(Get<First>(a), "Move Down",
           [a] { EditorTaskSystem::QueueTask("Elsewhere", [a] { a->RemoveComponent(Get<First>(a)); }); });
    // After the removal Second stands at the index that First had. Had the queued move gone by
    // index alone, Second and Third would have changed places.
    EXPECT_EQ(ClassNames(*a), (std::vector<std::string>{"class Transform", "class Second", "class Third"}));

    // A member edit, then the component removed; the undo in a later frame skips both tasks.
    Select({a});
    Draw();
    Second* second = Get<Second>(a);
    ImVec2 at;
    // The field's ID is built from the member's address, so it has to be computed while the
    // component is still alive.
    ASSERT_TRUE(FindItem(ListRegion(), ListRegion()->GetID(("##" + Address(&second->value)).c_str()), 80.0f, at, -1.0f, 3.0f));
    TypeInto(at, "6");
    ASSERT_EQ(second->value, 6);
    // Removed directly and not through a task, so the history still holds the edit of a component
    // that no longer exists.
    a->RemoveComponent(second);
    heard.clear();
    EditorTaskSystem::Undo();
    Draw();
    Draw();
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_EQ(ClassNames(*a), (std::vector<std::string>{"class Transform", "class Third"}));
    // Third has moved to the index that Second had. Its value is still 0, so the undo did not
    // write into the component that took the place.
    EXPECT_EQ(Get<Third>(a)->value, 0);
}

// [SECTION] Add Component

TEST_F(InspectorMenuTest, ThePopupListsTheRegistrysLeafClassesFilteredWithoutRegardToCase)
{
    std::vector<std::string> leaves;
    // The expected list comes from the registry itself, so a newly registered component class does
    // not break the comparison.
    Leaves("class Component", leaves);
    EXPECT_EQ(Popup(""), leaves);
    // Fixed names guard against both lists being wrong in the same way, for example both empty.
    for (const char* kept : {"class First", "class Second", "class Third", "class MeshRenderer"})
        EXPECT_NE(std::find(leaves.begin(), leaves.end(), kept), leaves.end()) << kept;
    EXPECT_EQ(std::find(leaves.begin(), leaves.end(), "class Behaviour"), leaves.end());
    EXPECT_EQ(std::find(leaves.begin(), leaves.end(), "class Component"), leaves.end());

    // The popup lowers what was typed; the short names are compared lowered.
    std::vector<std::string> lights;
    for (const std::string& name : leaves)
    {
        // Cuts the leading word: "class MeshRenderer" becomes "MeshRenderer". For a name without a
        // space, find gives npos, adding 1 wraps it to 0, and the whole name stays.
        std::string lowered = name.substr(name.find(' ') + 1);
        for (char& ch : lowered)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lowered.find("light") != std::string::npos)
            lights.push_back(name);
    }
    ASSERT_FALSE(lights.empty());
    EXPECT_EQ(Popup("light"), lights);

    GameObject* a = Make<>("A");
    Select({a});
    OpenAddComponent();
    Type("LIGHT");
    // The filter keeps the text as it was typed; lowering happens only for the comparison.
    EXPECT_EQ(inspector->componentFilter, "LIGHT");
    ImGuiWindow* popup = GImGui->OpenPopupStack.back().Window;
    EXPECT_EQ(popup->Size.x, 300.0f);
    EXPECT_EQ(popup->Size.y, 400.0f);
    const auto lines = Lines();
    for (const std::string& name : lights)
        EXPECT_TRUE(Has(lines, "[ " + name.substr(name.find(' ') + 1) + " ]")) << name;
    EXPECT_FALSE(Has(lines, "[ First ]"));
}

TEST_F(InspectorMenuTest, EnterAddsTheOneListedClassToEverySelectedObject)
{
    GameObject* a = Make<First>("A");
    GameObject* b = Make<Second>("B");
    GameObject* c = Make<>("C");
    Select({a, b, c});

    // Two or more entries: Enter adds nothing.
    OpenAddComponent();
    ASSERT_GE(Popup("").size(), 2u);
    PressEnter();
    // Still Transform and First, so Enter chose nothing while several classes were listed.
    EXPECT_EQ(a->GetAllComponents().size(), 2u);

    Type("seCOnd");
    ASSERT_EQ(Popup("second"), std::vector<std::string>{"class Second"});
    level->isModified = false;
    PressEnter();
    for (GameObject* object : {a, b, c})
    {
        SCOPED_TRACE(object->GetName());
        EXPECT_EQ(RuntimeTypeName(*object->GetAllComponents().back()), "class Second");
    }
    // A goes from 2 components to 3 and C from 1 to 2, so each object got exactly one. B already
    // had a Second and got another.
    EXPECT_EQ(a->GetAllComponents().size(), 3u);
    EXPECT_EQ(c->GetAllComponents().size(), 2u);
    EXPECT_TRUE(inspector->componentFilter.empty());
    EXPECT_TRUE(level->isModified);
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());
}

TEST_F(InspectorMenuTest, ASecondRendererIsRefusedAndLoggedWithTheLevelStillMarked)
{
    GameObject* a = Make<MeshRenderer>("A");
    Select({a});
    OpenAddComponent();
    ImGuiWindow* popup = GImGui->OpenPopupStack.back().Window;
    // The entry's button sits under an ID pushed from the full class name, so its ID takes two
    // hashes: the class name on the popup's ID, then the short label on that result.
    const ImGuiID entry = ImHashStr("MeshRenderer", 0, ImHashStr("class MeshRenderer", 0, popup->ID));
    ImVec2 at;
    ASSERT_TRUE(FindItem(popup, entry, 20.0f, at, -1.0f, 2.0f));
    level->isModified = false;
    ClickAt(at);
    EXPECT_EQ(a->GetComponents<MeshRenderer>().size(), 1u);
    EXPECT_TRUE(Logged(Debug::Error, "No Multiple MeshRenderer"));
    // The level is marked as modified even though the object kept its single renderer.
    EXPECT_TRUE(level->isModified);
}
} // namespace
} // namespace inspectortest
