/*
 * Builds the reflection data of Probe by hand in SetUp, so that the editors reach its members
 * through ClassData by name, type and byte offset. A test takes a member from Member and its
 * targets from Objects, and passes a callback that draws them to Frame or to an input helper. The
 * input helpers change the mouse or key state in ImGui's IO and run whole frames around each
 * change. Every frame draws first and runs its tasks afterwards, and LastStep and Undo then look
 * at what was recorded. The counters in ProbeNested and Probe are static, so SetUp zeroes them for
 * each test.
 */
#pragma once

// The property editors' tests: a component class with a member of every kind the editors handle,
// registered by hand, on three objects of a level, drawn in a headless Dear ImGui window whose
// frames run the frame's tasks as the editor frame does.

#include "editortaskfixture.h"

#include "support/imguiheadless.h"
#include "systems/core/math/color.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/light.h"
#include "systems/graphics/texture.h"
#include "vesperengines/asset.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/functionevent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace propertytest
{
using namespace editortest;

// The values leave gaps, so a value differs from its position in the list: High is third here but
// holds 5.
enum class ProbeMode : int
{
    Off = 0,
    Low = 2,
    High = 5,
};

} // namespace propertytest

// The namespace is closed around this line, so the enum is named in full, while the registered
// name carries no namespace.
VESPER_TYPE_NAME(propertytest::ProbeMode, "enum ProbeMode");

namespace propertytest
{
// A nested value whose changes its owner hears of.
class ProbeNested : public PrimoraClass
{
public:
    float weight = 1.0f;
    // Shared by all instances, so a test can count the calls for several selected objects in one
    // number.
    static inline int callbacks = 0;
    void editorVarCallback(const ClassMemberVarData&) override { ++callbacks; }

    VESPER_ALLOCATION_FAMILY(ProbeNested, "class ProbeNested");
};

// An asset class that loads any file, so references to assets need no renderer.
class ProbeAsset : public Asset
{
public:
    // Succeeds without reading anything, so the contents of the file do not matter.
    bool OnLoad() override { return true; }
    void OnUnload() override {}
    void AfterFilePathChanged() override {}

    VESPER_ALLOCATION_FAMILY(ProbeAsset, "class ProbeAsset");
};

// An asset of another class, which no probe reference takes.
class ForeignAsset : public Asset
{
public:
    // Loads just as ProbeAsset does, so when a reference refuses it, only the class can be the
    // reason.
    bool OnLoad() override { return true; }
    void OnUnload() override {}
    void AfterFilePathChanged() override {}

    VESPER_ALLOCATION_FAMILY(ForeignAsset, "class ForeignAsset");
};

// A member added here stays unknown to the reflection data until SetUp registers it with Add.
class Probe : public Behaviour
{
public:
    // The integers differ in width and sign, so their limits differ too: small holds -128 to 127,
    // byte 0 to 255.
    std::int8_t small = 0;
    std::int16_t medium = 0;
    int count = 0;
    long long big = 0;
    unsigned char byte = 0;
    unsigned int unsignedCount = 0;
    char letter = 'a';
    bool flag = false;
    float speed = 0.0f;
    double precise = 0.0;
    std::string label;
    Vec2D flat;
    Vec3D place;
    Vec4D quad;
    Color tint;
    ProbeMode mode = ProbeMode::Off;
    ProbeNested nested;
    std::vector<float> list;
    // Add deduces the type float[5] for this member, so the length is part of the type it asks
    // for.
    float fixed[5] = {};
    // This pointer and those after it start null and are only borrowed: Probe frees none of them.
    GameObject* friendObject = nullptr;
    Behaviour* peer = nullptr;
    Texture* picture = nullptr;
    ProbeAsset* asset = nullptr;
    Light* lamp = nullptr;
    int* raw = nullptr;
    FunctionEvent onPing;
    int hidden = 0;
    // Stands for a member of function type.
    int handler = 0;

    static inline int pings = 0;
    // Adds its first argument to the shared counter, so a test sees both that the call came and
    // with which number: Ping(3, x) after SetUp leaves pings at 3.
    void Ping(int times, float strength)
    {
        pings += times;
        (void)strength;
    }
    // Registered as not shown in the editor; its function type also serves for the member handler.
    void Quiet() {}

    VESPER_ALLOCATION_FAMILY(Probe, "class Probe");
};

// Another behaviour class, and a component class that is no behaviour, for the drops.
class OtherBehaviour : public Behaviour
{
    VESPER_ALLOCATION_FAMILY(OtherBehaviour, "class OtherBehaviour");
};

class PropertyEditorTest : public EditorTaskTest
{
protected:
    void SetUp() override
    {
        // Must come first, since the lines below already use the engine's type system.
        EditorTaskTest::SetUp();
        RTTISystem& rtti = engine->rttiSys();
        probeClass = static_cast<ClassData*>(rtti.GetType<Probe>());
        probeClass->AddBase(BaseClassInfo::Of<Probe, Behaviour>(AccessPublic));
        auto* other = static_cast<ClassData*>(rtti.GetType<OtherBehaviour>());
        other->AddBase(BaseClassInfo::Of<OtherBehaviour, Behaviour>(AccessPublic));
        auto* assetClass = static_cast<ClassData*>(rtti.GetType<ProbeAsset>());
        assetClass->AddBase(BaseClassInfo::Of<ProbeAsset, Asset>(AccessPublic));
        static_cast<ClassData*>(rtti.GetType<ForeignAsset>())->AddBase(BaseClassInfo::Of<ForeignAsset, Asset>(AccessPublic));
        // The behaviour class lists its new derived classes, as the registry's start-up links them.
        auto* behaviourClass = static_cast<ClassData*>(rtti.FindTypeByIndex(typeid(Behaviour)));
        // AddBase above links a class only to its base; this list is the way from the base down.
        // The entry comes from the same call as the upward link, so its typeName is then set to
        // the derived class by hand.
        behaviourClass->derived.push_back(BaseClassInfo::Of<Probe, Behaviour>(AccessPublic));
        behaviourClass->derived.back().typeName = "class Probe";
        behaviourClass->derived.push_back(BaseClassInfo::Of<OtherBehaviour, Behaviour>(AccessPublic));
        behaviourClass->derived.back().typeName = "class OtherBehaviour";
        auto* nestedClass = static_cast<ClassData*>(rtti.GetType<ProbeNested>());
        nestedClass->AddBase(BaseClassInfo::Of<ProbeNested, PrimoraClass>(AccessPublic));
        Add(nestedClass, "weight", &ProbeNested::weight);

        auto* mode = static_cast<EnumData*>(rtti.GetType<ProbeMode>());
        // Added out of numeric order on purpose of the data: the order here is 5, 0, 2, so neither
        // value order nor declaration order can be taken for granted.
        mode->AddValue(5, "High");
        mode->AddValue(0, "Off");
        mode->AddValue(2, "Low");

        Add(probeClass, "small", &Probe::small);
        Add(probeClass, "medium", &Probe::medium);
        Add(probeClass, "count", &Probe::count);
        Add(probeClass, "big", &Probe::big);
        Add(probeClass, "byte", &Probe::byte);
        Add(probeClass, "unsignedCount", &Probe::unsignedCount);
        Add(probeClass, "letter", &Probe::letter);
        Add(probeClass, "flag", &Probe::flag);
        Add(probeClass, "speed", &Probe::speed);
        Add(probeClass, "precise", &Probe::precise);
        Add(probeClass, "label", &Probe::label);
        Add(probeClass, "flat", &Probe::flat);
        Add(probeClass, "place", &Probe::place);
        Add(probeClass, "quad", &Probe::quad);
        Add(probeClass, "tint", &Probe::tint);
        Add(probeClass, "mode", &Probe::mode);
        Add(probeClass, "nested", &Probe::nested);
        Add(probeClass, "list", &Probe::list);
        Add(probeClass, "fixed", &Probe::fixed);
        Add(probeClass, "friendObject", &Probe::friendObject);
        Add(probeClass, "peer", &Probe::peer);
        Add(probeClass, "picture", &Probe::picture);
        Add(probeClass, "asset", &Probe::asset);
        Add(probeClass, "lamp", &Probe::lamp);
        Add(probeClass, "raw", &Probe::raw);
        Add(probeClass, "onPing", &Probe::onPing);
        Add(probeClass, "hidden", &Probe::hidden)->showInEditor = false;
        // Add registers an int with its offset, then the type is replaced by a function type,
        // while the offset stays that of the int.
        ClassMemberVarData* handler = Add(probeClass, "handler", &Probe::handler);
        handler->type = rtti.GetFunction<&Probe::Quiet>("Quiet");

        AddFunction("Ping", rtti.GetFunction<&Probe::Ping>("Ping"), true);
        AddFunction("Quiet", rtti.GetFunction<&Probe::Quiet>("Quiet"), false);

        Level* level = AddLevel("Level");
        for (const char* name : {"A", "B", "C"})
        {
            GameObject* object = Spawn(name, &level->root);
            Probe prototype;
            // The pointer kept is the one AddComponent returns; prototype ends with each pass of
            // the loop.
            probes.push_back(static_cast<Probe*>(object->AddComponent(prototype)));
        }

        ImGuiIO& io = imgui.IO();
        // ImGui finds its named keys through this map, as indices into KeysDown. Press(13, draw)
        // therefore acts as Enter, and SelectAll relies on the entry for 'A'.
        io.KeyMap[ImGuiKey_Enter] = 13;
        io.KeyMap[ImGuiKey_A] = 'A';
        io.KeyMap[ImGuiKey_Escape] = 27;
        ProbeNested::callbacks = 0;
        Probe::pings = 0;
    }

    void TearDown() override
    {
        // Assets are unloaded before the base class tears down, and the borrowed probe pointers
        // are dropped with them.
        AssetEngine::UnloadAll();
        probes.clear();
        EditorTaskTest::TearDown();
    }

    // Deduces the member's type from the member pointer, so name and pointer are all a caller
    // gives. The new variable is handed to cls; the returned pointer lets SetUp adjust it
    // afterwards, as it does for hidden and handler.
    template<typename C, typename M>
    ClassMemberVarData* Add(ClassData* cls, const char* name, M C::*member)
    {
        auto* variable = new ClassMemberVarData();
        variable->name = name;
        variable->type = engine->rttiSys().GetType<M>();
        variable->ownerClass = cls;
        variable->access = AccessPublic;
        variable->offset = static_cast<std::uint64_t>(MemberOffsetOf(member));
        cls->AddMember(variable);
        return variable;
    }

    // Takes a finished type, because GetFunction needs the method as a template argument. The
    // owner is Probe's class in each case.
    void AddFunction(const char* name, TypeData* type, bool shown)
    {
        auto* function = new ClassMemberFunctionData();
        function->name = name;
        function->type = type;
        function->ownerClass = probeClass;
        function->access = AccessPublic;
        function->showInEditor = shown;
        probeClass->AddMember(function);
    }

    // The name must be one that SetUp registered, because the result is dereferenced at once.
    ClassMemberVarData& Member(const std::string& name) { return *probeClass->FindVariable(name); }

    // Gives the first count probes in spawn order: 2 gives A and B, and 5 still gives just the
    // three.
    std::vector<void*> Objects(std::size_t count) const
    {
        std::vector<void*> objects;
        for (std::size_t i = 0; i < count && i < probes.size(); ++i)
            objects.push_back(probes[i]);
        return objects;
    }

    // One editor frame: the slot counter reset, the window drawn, then the frame's tasks run.
    void Frame(const std::function<void()>& draw)
    {
        IMGUI::nextTargetID = 0;
        imgui.Frame([&] { InWindow(draw); });
        RunFrame();
    }

    // Needs three frames, as ImGui reads the mouse state when a frame begins: one to hover, one to
    // press, one to release. An ordinary button reports its click on the release.
    void Click(ImVec2 at, const std::function<void()>& draw)
    {
        imgui.MoveMouse(at);
        Frame(draw);
        imgui.IO().MouseDown[0] = true;
        Frame(draw);
        imgui.IO().MouseDown[0] = false;
        Frame(draw);
    }

    void Press(int key, const std::function<void()>& draw)
    {
        imgui.IO().KeysDown[key] = true;
        Frame(draw);
        imgui.IO().KeysDown[key] = false;
        Frame(draw);
    }

    // The field must already be active. Going through unsigned char keeps a byte above 127 from
    // being sign-extended: 0xE9 arrives as 233.
    void Type(const std::string& text, const std::function<void()>& draw)
    {
        for (char c : text)
            imgui.IO().AddInputCharacter(static_cast<unsigned int>(static_cast<unsigned char>(c)));
        Frame(draw);
    }

    // Ctrl+A: the whole text of the active field selected, so typing replaces it.
    void SelectAll(const std::function<void()>& draw)
    {
        imgui.IO().KeyCtrl = true;
        imgui.IO().KeysDown['A'] = true;
        Frame(draw);
        imgui.IO().KeysDown['A'] = false;
        imgui.IO().KeyCtrl = false;
        Frame(draw);
    }

    // The text is collected before the tasks run, so it shows the state from before any change
    // those tasks make.
    std::vector<std::string> TextLines(const std::function<void()>& draw)
    {
        IMGUI::nextTargetID = 0;
        auto lines = imgui.TextLines([&] { InWindow(draw); });
        RunFrame();
        return lines;
    }

    // Position and size are fixed and no settings are saved, so a rectangle noted in one frame
    // still fits the next. Both must be set before Begin, which uses them up.
    static void InWindow(const std::function<void()>& draw)
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(600.0f, 700.0f));
        ImGui::Begin("W", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoSavedSettings);
        draw();
        ImGui::End();
    }

    // Draws row, then notes the rectangle of the last item it drew.
    std::function<void()> Noting(std::function<void()> row)
    {
        // Captures row by value but the fixture by pointer. Draw it in a frame first; then
        // ItemMiddle gives the point for Click.
        return [this, row] {
            row();
            item[0] = ImGui::GetItemRectMin();
            item[1] = ImGui::GetItemRectMax();
        };
    }
    ImVec2 ItemMiddle() const { return Middle(item[0], item[1]); }

    static ImVec2 Middle(ImVec2 min, ImVec2 max) { return ImVec2((min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f); }

    // The names of the tasks of the last undo step, in recording order.
    static std::vector<std::string> LastStep()
    {
        std::vector<std::string> names;
        // Calling back() on an empty container is undefined, so no undo step gives an empty list.
        if (EditorTaskSystem::undoGroups.empty())
            return names;
        for (const EditorTaskSystem::Task& task : EditorTaskSystem::undoGroups.back())
            names.push_back(task.name);
        return names;
    }

    static void Undo()
    {
        EditorTaskSystem::Undo();
        RunFrame();
    }

    // Whether the window drew anything in exactly that colour so far.
    static bool DrewColour(const ImVec4& colour)
    {
        // Compares packed colours with 8 bits a channel, so 0.5 counts as 128. Call it inside the
        // draw callback, where the window is current.
        const ImU32 wanted = ImGui::ColorConvertFloat4ToU32(colour);
        for (const ImDrawVert& vertex : ImGui::GetWindowDrawList()->VtxBuffer)
            if (vertex.col == wanted)
                return true;
        return false;
    }

    ImGuiHeadless imgui;
    ImVec2 item[2];
    ClassData* probeClass = nullptr;
    std::vector<Probe*> probes;
};
} // namespace propertytest
