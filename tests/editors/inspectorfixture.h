#pragma once

// The inspector's tests: three small component classes that note their hooks and the editor's
// callbacks, registered by hand below "class Component", on objects of a running level; the
// inspector drawn alone in a headless Dear ImGui window, each frame followed by the frame's tasks.

#include "editorimguifixture.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/classregistrar.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/input/input.h"
#include "vesperengines/component.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace inspectortest
{
using namespace editortest;

// What the test components heard, in order: "enable First", "var Second", "neighbour Third@A".
inline std::vector<std::string> heard;

#define INSPECTOR_TEST_COMPONENT(Name)                                                                   \
    class Name : public Component                                                                        \
    {                                                                                                    \
    public:                                                                                              \
        int value = 0;                                                                                   \
        int secret = 0;                                                                                  \
        GameObject* link = nullptr;                                                                      \
        /* A component holding this value refuses to wake. */                                           \
        static inline int refuseValue = -1;                                                              \
        void editorVarCallback(const ClassMemberVarData&) override { heard.push_back("var " #Name); }    \
        void editorNeighbourVarCallback(const ClassMemberVarData&, PrimoraClass&) override               \
        {                                                                                                \
            heard.push_back("neighbour " #Name "@" + GetGameObject()->GetName());                        \
        }                                                                                                \
                                                                                                         \
    private:                                                                                             \
        void VirtualOnAwake() override                                                                   \
        {                                                                                                \
            if (value == refuseValue)                                                                    \
                throw std::runtime_error("No " #Name " here");                                           \
        }                                                                                                \
        void VirtualOnEnabled() override { heard.push_back("enable " #Name); }                           \
        void VirtualOnDisabled() override { heard.push_back("disable " #Name); }                         \
                                                                                                         \
        VESPER_ALLOCATION_FAMILY(Name, "class " #Name);                                                  \
    }

INSPECTOR_TEST_COMPONENT(First);
INSPECTOR_TEST_COMPONENT(Second);
INSPECTOR_TEST_COMPONENT(Third);

template<typename T>
T* Get(GameObject* object)
{
    return object->GetComponent<T>();
}

class InspectorTest : public EditorImGuiTest
{
protected:
    void SetUp() override
    {
        EditorImGuiTest::SetUp();
        heard.clear();
        First::refuseValue = Second::refuseValue = Third::refuseValue = -1;
        Register<First>("class First");
        Register<Second>("class Second");
        Register<Third>("class Third");
        level = AddLevel("Level");
        for (int code = 0; code < KeyTableSize; ++code)
            Input::inputMap[code] = KeyState::Up;
        ImGuiIO& io = imgui->IO();
        io.KeyMap[ImGuiKey_Enter] = 13;
        io.KeyMap[ImGuiKey_Backspace] = 8;
        io.KeyMap[ImGuiKey_Escape] = 27;
        io.KeyMap[ImGuiKey_A] = 'A';
    }

    void TearDown() override
    {
        for (int code = 0; code < KeyTableSize; ++code)
            Input::inputMap[code] = KeyState::Up;
        EditorImGuiTest::TearDown();
    }

    template<typename T>
    void Register(const char* name)
    {
        RTTISystem& rtti = engine->rttiSys();
        auto* cls = static_cast<ClassData*>(rtti.GetType<T>());
        cls->AddBase(BaseClassInfo::Of<T, Component>(AccessPublic));
        auto* variable = new ClassMemberVarData();
        variable->name = "value";
        variable->type = rtti.GetType<int>();
        variable->ownerClass = cls;
        variable->access = AccessPublic;
        variable->offset = static_cast<std::uint64_t>(MemberOffsetOf(&T::value));
        cls->AddMember(variable);
        auto* hidden = new ClassMemberVarData(*variable);
        hidden->name = "secret";
        hidden->offset = static_cast<std::uint64_t>(MemberOffsetOf(&T::secret));
        hidden->showInEditor = false;
        cls->AddMember(hidden);
        auto* link = new ClassMemberVarData(*variable);
        link->name = "link";
        link->type = rtti.GetType<GameObject*>();
        link->offset = static_cast<std::uint64_t>(MemberOffsetOf(&T::link));
        cls->AddMember(link);
        // The component class lists the new class, as the registry's start-up links them.
        auto* component = static_cast<ClassData*>(rtti.FindTypeByIndex(typeid(Component)));
        component->derived.push_back(BaseClassInfo::Of<T, Component>(AccessPublic));
        component->derived.back().typeName = name;
    }

    // A woken object of the level with a transform and, after it, one component of each class given.
    template<typename... T>
    GameObject* Make(const std::string& name, GameObject* parent = nullptr)
    {
        GameObject* object = Spawn(name, parent);
        (object->AddComponent<T>(), ...);
        return object;
    }

    void Select(std::initializer_list<GameObject*> objects)
    {
        editor->GetSelection().assign(objects.begin(), objects.end());
    }

    // The inspector's body in a window of its own at the top-left corner.
    void DrawInspector()
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(bodySize);
        ImGui::Begin("InspectorTest", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        if (body)
            body();
        else
            inspector->Render();
        ImGui::End();
    }

    // One editor frame: the slot ids counted afresh, the inspector drawn, the tasks run; keys
    // pressed this frame are held in the next.
    void Draw()
    {
        IMGUI::nextTargetID = 0;
        imgui->Frame([this] { DrawInspector(); });
        RunFrame();
        AgeKeys();
    }

    std::vector<std::string> Lines()
    {
        IMGUI::nextTargetID = 0;
        auto lines = imgui->TextLines([this] { DrawInspector(); });
        RunFrame();
        return lines;
    }

    // Where the item whose id is id stands in window: the mouse walks down at x, a frame each step,
    // until Dear ImGui reports the item hovered. From is where the walk starts; false when not met.
    bool FindItem(ImGuiWindow* window, ImGuiID id, float x, ImVec2& at, float from = -1.0f, float step = 2.0f)
    {
        if (window == nullptr)
            return false;
        const float top = from >= 0.0f ? from : window->Pos.y;
        for (float y = top; y < window->Pos.y + window->Size.y; y += step)
        {
            imgui->MoveMouse(ImVec2(window->Pos.x + x, y));
            Draw();
            if (GImGui->HoveredId == id)
            {
                at = ImVec2(window->Pos.x + x, y);
                return true;
            }
        }
        return false;
    }

    static ImGuiWindow* ListRegion() { return FindChildRegion("InspectorWindow"); }
    static ImGuiWindow* Body() { return ImGui::FindWindowByName("InspectorTest"); }

    // The id of the component's collapsing header, its enable box and its drop strip.
    static ImGuiID HeaderID(Component* c)
    {
        return ListRegion()->GetID((c->GetName() + "##" + Address(c)).c_str());
    }
    static ImGuiID StripID(Component* c) { return ListRegion()->GetID(("##" + Address(c)).c_str()); }

    // The middle of the component's header, found in the list region.
    ImVec2 HeaderOf(Component* c)
    {
        ImVec2 at(-100.0f, -100.0f);
        EXPECT_TRUE(FindItem(ListRegion(), HeaderID(c), 80.0f, at)) << c->GetName();
        return at;
    }

    ImVec2 StripOf(Component* c)
    {
        ImVec2 at(-100.0f, -100.0f);
        EXPECT_TRUE(FindItem(ListRegion(), StripID(c), 80.0f, at, HeaderOf(c).y, 1.0f)) << c->GetName();
        return at;
    }

    void MouseButton(int b, bool down)
    {
        static constexpr KeyCode codes[] = {KeyCode::Mouse0, KeyCode::Mouse1};
        imgui->IO().MouseDown[b] = down;
        Input::inputMap[static_cast<int>(codes[b])] = down ? KeyState::Pressed : KeyState::Released;
    }

    void ClickAt(ImVec2 at, int b = 0)
    {
        imgui->MoveMouse(at);
        Draw();
        MouseButton(b, true);
        Draw();
        MouseButton(b, false);
        Draw();
    }

    // Clicks the field at at, types text (replacing what it held when selectAll) and presses Enter.
    void TypeInto(ImVec2 at, const std::string& text, bool selectAll = false)
    {
        ClickAt(at);
        if (selectAll)
            SelectAll();
        for (char ch : text)
            imgui->IO().AddInputCharacter(static_cast<unsigned char>(ch));
        Draw();
        imgui->IO().KeysDown[13] = true;
        Draw();
        imgui->IO().KeysDown[13] = false;
        Draw();
    }

    // Ctrl+A in the active text field, so typing replaces its text.
    void SelectAll()
    {
        imgui->IO().KeyCtrl = true;
        imgui->IO().KeysDown['A'] = true;
        Draw();
        imgui->IO().KeysDown['A'] = false;
        imgui->IO().KeyCtrl = false;
        Draw();
    }

    static std::vector<std::string> ClassNames(const GameObject& object)
    {
        std::vector<std::string> names;
        for (const Component* c : object.GetAllComponents())
            names.push_back(RuntimeTypeName(*c));
        return names;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    Level* level = nullptr;
    // Drawn in place of the inspector's Render when set.
    std::function<void()> body;
    // The test window's size; wider windows give room to rows of several buttons.
    ImVec2 bodySize = ImVec2(500.0f, 700.0f);
};
} // namespace inspectortest
