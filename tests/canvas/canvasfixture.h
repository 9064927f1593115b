#pragma once

// A running level for the canvas tests: the engine's registry, a game engine whose load state
// is running, a 1920 by 1200 window (so canvas pixels of the default canvas are window pixels
// with y upwards), key states and the mouse fed straight into Input, and textures that only
// carry a size.

#include "support/runninggame.h"
#include "support/scratchfolder.h"
#include "systems/core/debug/debug.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "systems/input/input.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/button.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace canvastest
{
// The target of the widgets' events: counts the calls by name.
class Recorder : public Behaviour
{
public:
    void Hovered() { calls.push_back("Hovered"); }
    void Clicked() { calls.push_back("Clicked"); }
    void Changed() { calls.push_back("Changed"); }
    void Cancelled() { calls.push_back("Cancelled"); }

    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& call : calls)
            n += call == name ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;

    VESPER_ALLOCATION_FAMILY(Recorder, "class Recorder");
};

class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Debug::logList.clear();
        Debug::logIDList.clear();
        running.emplace();
        engine = running->engine.get();
        game = running->game.get();
        level = running->level;
        engine->windowSize = Vec2D(1920.0f, 1200.0f);
        ResetCanvasSystem();
        for (KeyState& state : Input::inputMap)
            state = KeyState::Up;
        Input::mousePosition = Vec2D(0.0f, 0.0f);

        RTTISystem& registry = engine->rttiSys();
        recorderClass = registry.MakeClassData<Recorder>();
        recorderClass->AddBase(BaseClassInfo::Of<Recorder, Behaviour>(AccessPublic));
        hovered = AddFunction<&Recorder::Hovered>("Hovered");
        clicked = AddFunction<&Recorder::Clicked>("Clicked");
        changed = AddFunction<&Recorder::Changed>("Changed");
        cancelled = AddFunction<&Recorder::Cancelled>("Cancelled");
    }

    void TearDown() override
    {
        running.reset();
        engine = nullptr;
        game = nullptr;
        ResetCanvasSystem();
        for (KeyState& state : Input::inputMap)
            state = KeyState::Up;
    }

    static void ResetCanvasSystem()
    {
        CanvasSystem::canvases.clear();
        CanvasSystem::currWidget = nullptr;
        CanvasSystem::overWidget = nullptr;
        CanvasSystem::running = false;
        CanvasSystem::disabled = false;
        CanvasSystem::overriding = false;
        CanvasSystem::prevMousePos = Vec2D(0.0f, 0.0f);
        Slider::dragging = false;
        Slider::dragAnchorX = 0.0f;
    }

    template<auto F>
    ClassMemberFunctionData* AddFunction(const char* name)
    {
        RTTISystem& registry = engine->rttiSys();
        FunctionData* type = registry.GetFunction<F>(name);
        auto* member = static_cast<ClassMemberFunctionData*>(
            registry.CreateMember(type, recorderClass, name, AccessPublic, 0, false, true, true, false, false));
        recorderClass->AddMember(member);
        return member;
    }

    FunctionEvent EventOf(ClassMemberFunctionData* function)
    {
        FunctionEvent event;
        event.SetTarget(&recorder);
        event.SetFunction(function);
        return event;
    }

    // An object of the running level at canvas position (x, y) from the screen's centre.
    GameObject* ObjectAt(const std::string& name, float x, float y)
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->GetTransform()->SetWorldPosition(Vec3D(x, y, 0.0f));
        return object;
    }

    static Texture Sized(int width, int height)
    {
        Texture t;
        t.width = width;
        t.height = height;
        return t;
    }

    // The mouse at window pixel (x, y), y downwards, with the given keys in their states and every
    // other key up, then one canvas update.
    static void Frame(float x, float y, std::initializer_list<std::pair<KeyCode, KeyState>> keys = {})
    {
        for (KeyState& state : Input::inputMap)
            state = KeyState::Up;
        for (const auto& [code, state] : keys)
            Input::inputMap[static_cast<int>(code)] = state;
        Input::mousePosition = Vec2D(x, y);
        CanvasSystem::update();
    }

    // Window pixel of canvas pixel (cx, cy) from the centre of a 1920 by 1200 canvas.
    static std::pair<float, float> Window(float cx, float cy) { return {960.0f + cx, 600.0f - cy}; }

    ScratchFolder folder;
    std::optional<RunningGame> running;
    VesperEngine* engine = nullptr;
    GameEngine* game = nullptr;
    Level* level = nullptr;
    Recorder recorder;
    ClassData* recorderClass = nullptr;
    ClassMemberFunctionData* hovered = nullptr;
    ClassMemberFunctionData* clicked = nullptr;
    ClassMemberFunctionData* changed = nullptr;
    ClassMemberFunctionData* cancelled = nullptr;
};
} // namespace canvastest
