#pragma once

// A running game with one level for the render-component tests, without a window: the renderer
// is made without GL objects, so pools and clouds build and nothing draws.

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/functiondata.h"
#include "systems/core/reflection/ptrdata.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace componenttest
{
// A null link as the registry writes it.
inline std::string PointerText(std::nullptr_t)
{
    return PointerToString(nullptr);
}

// One registered member: its value's text in a fresh object and whether the editor shows it.
struct Default
{
    const char* member;
    std::string text;
    bool shown;
};

class ComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        GameEngine::loadState = 1;
        level = new Level();
        level->root.SetName("level");
        game->allLevels.push_back(level);
        game->currentLevel = level;
        GraphicEngine::GetGraphicEngine();
    }

    void TearDown() override
    {
        game.reset();
        GameEngine::gameEngine = nullptr;
        GameEngine::loadState = 0;
        GraphicEngine::Shutdown();
        engine.reset();
    }

    GameObject* Object(const std::string& name, const Vec3D& position = Vec3D(0.0f, 0.0f, 0.0f),
                       const Vec3D& rotation = Vec3D(0.0f, 0.0f, 0.0f))
    {
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->GetTransform()->SetWorldRotation(rotation);
        object->GetTransform()->SetWorldPosition(position);
        return object;
    }

    // Calls a registered function by name, as the editor may (reaches the private wake hooks).
    template<class T>
    void Call(T* object, const std::string& function)
    {
        const ClassData* cls = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(T)));
        ASSERT_NE(cls, nullptr);
        const ClassMemberFunctionData* member = cls->FindFunction(function);
        ASSERT_NE(member, nullptr) << function;
        InvokeFunction(object, *member, {});
    }

    // Makes an object through the class's own create callback, as a level read does, and checks
    // each row against the member registered under its name; every member is saved.
    void ExpectDefaults(const std::type_info& type, const std::vector<Default>& rows)
    {
        const ClassData& cls = ClassOf(type);
        ASSERT_NE(cls.create, nullptr);
        void* object = cls.create();
        for (const Default& row : rows)
        {
            SCOPED_TRACE(row.member);
            const ClassMemberVarData* variable = cls.FindVariable(row.member);
            ASSERT_NE(variable, nullptr);
            EXPECT_EQ(variable->showInEditor, row.shown);
            EXPECT_TRUE(variable->serialize);
            EXPECT_EQ(variable->access, AccessPublic);
            const std::string text = variable->type->ToString(static_cast<const char*>(object) + variable->offset);
            char* end = nullptr;
            const double expected = std::strtod(row.text.c_str(), &end);
            if (!row.text.empty() && *end == '\0')
                EXPECT_FLOAT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), static_cast<float>(expected))
                    << text;
            else
                EXPECT_EQ(text, row.text);
        }
        cls.destroy(object);
    }

    GraphicEngine& Renderer() { return *GraphicEngine::GetGraphicEngine(); }

    // The registered descriptor of a class; throws when the class is not registered.
    const ClassData& ClassOf(const std::type_info& type)
    {
        const auto* cls = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(type));
        if (cls == nullptr)
            throw std::runtime_error(std::string("not registered: ") + type.name());
        return *cls;
    }

    // An object with its transform that belongs to no level yet, as a level being built holds.
    static GameObject* NewObject(const std::string& name)
    {
        auto* object = new GameObject();
        object->SetName(name);
        object->AddComponent<Transform>();
        return object;
    }

    std::unique_ptr<VesperEngine> engine;
    std::unique_ptr<GameEngine> game;
    Level* level = nullptr;
};
} // namespace componenttest
