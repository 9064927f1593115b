#pragma once

// A running level with Game's own slot table bound as initialize binds it, so every program stub
// reaches the bodies linked into this test; a renderer without GL objects, input at its start
// values, a fixed frame time and a scratch working folder.

#include "dllbinding.h"
#include "utilities.h"

#include "input/inputfixture.h"
#include "scene/scenefixture.h"
#include "support/scratchfolder.h"

#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/dllptrs.h"
#include "systems/graphics/graphicengine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace gamesourcestest
{
constexpr float frameTime = 1.0f / 60.0f;

class BoundGameTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        scratch = std::make_unique<ScratchFolder>();
        inputtest::ResetInputStatics();
        SceneTest::SetUp();
        GraphicEngine::GetGraphicEngine();
        block = static_cast<DLLPtrs*>(std::malloc(sizeof(DLLPtrs)));
        ASSERT_EQ(initialize(&engine->rttiSys(), block, nullptr), engine->rttiSys().linkTable);
        scenetest::BoundSlotBlock::Bind(block);
        game->time.deltaTime = frameTime;
    }

    // The level goes while the block still answers its hooks.
    void TearDown() override
    {
        SceneTest::TearDown();
        AssetEngine::UnloadAll();
        block->names.~DLLNameMap();
        std::free(block);
        GraphicEngine::Shutdown();
        SetRandomSeedSource(nullptr);
        inputtest::ResetInputStatics();
        scratch.reset();
    }

    // A key pressed this frame (held as well, as Input::GetKey counts it).
    static void Press(KeyCode code) { Input::SetKeyState(code, KeyState::Pressed); }
    static void Hold(KeyCode code) { Input::SetKeyState(code, KeyState::Held); }
    static void Lift(KeyCode code) { Input::SetKeyState(code, KeyState::Up); }

    // An archetype at path (below the scratch folder) of one object with a transform only.
    static void WriteMarkerArchetype(const std::string& path, const std::string& name)
    {
        GameObject prototype;
        prototype.SetName(name);
        prototype.AddComponent<Transform>();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(Serializer::saveGameObjectToFile(&prototype, path));
    }

    // Objects of the running level named name.
    static std::size_t CountNamed(const std::string& name) { return GameObject::FindAll(name).size(); }

    std::unique_ptr<ScratchFolder> scratch;
    DLLPtrs* block = nullptr;
};
} // namespace gamesourcestest
