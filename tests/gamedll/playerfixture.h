#pragma once

// The real Game playing a small level built in code: a floor with a ledge, the level script's
// object and the player "Avenna" with its camera and animated character (an in-memory model, no
// GL), driven frame by frame at a fixed frame time with keys set as the platform layer sets them.

#include "gamefixture.h"
#include "support/playerlevel.h"
#include "systems/engines/assetengine.h"
#include "support/soundfiles.h"

#include "systems/graphics/animation.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "systems/input/input.h"
#include "systems/audio/audiosource.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace gametest
{
inline const char* const figurePath = "data/model/TestFigure.qx";

class PlayerTest : public GameTest
{
protected:
    static constexpr float frameTime = 1.0f / 60.0f;

    void SetUp() override
    {
        GameTest::SetUp();
        Install();
        Load(true);
        ASSERT_NE(engine->getDLLPtrs(), nullptr);
        RunALevel();
        game->currentLevel->root.SetName("level");
        GraphicEngine::GetGraphicEngine();
        MakeFigure();
    }

    void TearDown() override
    {
        ReleaseKeys();
        // The objects leave while Game and the figure are still there.
        if (game)
            game->UnloadAll();
        AssetEngine::UnloadAll();
        GraphicEngine::GetGraphicEngine()->m_ModelMap.clear();
        GraphicEngine::Shutdown();
        GameTest::TearDown();
    }

    void MakeFigure() { playerlevel::MakeFigure(figure, figurePath); }

    GameObject* Box(const std::string& name, const Vec3D& centre, const Vec3D& size)
    {
        return playerlevel::Box(name, centre, size);
    }

    // The level: a floor 2000 wide whose top is at y 0, a ledge whose top is at y 100 and whose
    // edge is at z 300, and the level script's object. The player stands at position.
    void BuildLevel(const Vec3D& position = Vec3D(0.0f, 30.0f, 0.0f), bool withLevelScript = true)
    {
        Box("Floor", Vec3D(0.0f, -5.0f, 0.0f), Vec3D(4000.0f, 10.0f, 4000.0f));
        Box("Ledge", Vec3D(0.0f, 50.0f, 1300.0f), Vec3D(1000.0f, 100.0f, 2000.0f));
        if (withLevelScript)
        {
            levelScriptObject = GameObject::InstantiateEmpty("LevelScript");
            levelScriptObject->AddComponent<LevelScript>();
        }
        player = MakePlayer(position);
    }

    GameObject* MakePlayer(const Vec3D& position)
    {
        const playerlevel::PlayerParts parts = playerlevel::MakePlayer(position, figurePath);
        character = parts.character;
        anim = parts.anim;
        body = parts.body;
        audio = parts.audio;
        controller = parts.controller;
        return parts.avenna;
    }

    // Frames of the game loop: the behaviours and physics, the character's animation clocks, and
    // the key states moving on as at the end of a frame.
    void Frames(int count, float dt = frameTime)
    {
        for (int i = 0; i < count; ++i)
        {
            game->time.deltaTime = dt;
            game->Update();
            if (character != nullptr)
            {
                character->MeshRendererUpdate(false);
                character->MeshRendererPostUpdate(false);
            }
            Input::LateUpdate();
            if (onFrame)
                onFrame();
        }
    }

    // Frames until done says so, at most limit; the number run.
    template<class Done>
    int FramesUntil(Done done, int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Frames(1);
            if (done())
                return i;
        }
        return -1;
    }

    void Press(KeyCode key)
    {
        Input::SetKeystateDown(key);
        held.push_back(key);
    }

    void Release(KeyCode key) { Input::SetKeystateUp(key); }

    void ReleaseKeys()
    {
        for (KeyCode key : held)
            Input::SetKeystateUp(key);
        Input::LateUpdate();
        held.clear();
    }

    // Settles the player onto the floor at rest.
    void Settle()
    {
        ASSERT_GT(FramesUntil([&] { return controller->movementState == IDLE; }, 240), 0)
            << "state " << controller->movementState;
    }

    float HorizontalSpeed() const
    {
        return std::sqrt(body->velocity.x * body->velocity.x + body->velocity.z * body->velocity.z);
    }

    // The track numbers the animation controller announced in the captured text, in order.
    static std::vector<int> Tracks(const std::string& captured)
    {
        std::vector<int> tracks;
        std::istringstream lines(captured);
        std::string line;
        const std::string prefix = "Next animation: ";
        while (std::getline(lines, line))
            if (line.rfind(prefix, 0) == 0)
                tracks.push_back(std::stoi(line.substr(prefix.size())));
        return tracks;
    }

    // Sends a level event with message on object, as the level script does.
    static void SendLevelEvent(GameObject* object, const char* message)
    {
        Event event(EventType::levelEvent);
        std::snprintf(event.levelEvent.message, sizeof(event.levelEvent.message), "%s", message);
        object->dispatchEvent(event);
    }

    // How often text was logged.
    static std::size_t LoggedCount(const std::string& text)
    {
        for (const Debug* entry : Debug::logList)
            if (entry->text == text)
                return entry->count;
        return 0;
    }

    static bool Logged(const std::string& text) { return LoggedCount(text) > 0; }

    Model figure;
    GameObject* levelScriptObject = nullptr;
    GameObject* player = nullptr;
    ThirdPersonController* controller = nullptr;
    AvennaAnimController* anim = nullptr;
    MeshRenderer* character = nullptr;
    Rigidbody3D* body = nullptr;
    AudioSource* audio = nullptr;
    std::vector<KeyCode> held;
    std::function<void()> onFrame;
};
} // namespace gametest
