/*
 * SetUp builds the platform, the engine object and the window in that order, and TearDown undoes
 * them once the renderer is shut down. The window and platform are set through an access struct
 * instead of the engine's own start-up. Derived tests use the engine and platform members
 * directly.
 */
#pragma once

// Shared by the renderer tests: an engine object with a hidden window and its GL context on the
// real platform layer (under Xvfb), and read-back helpers.

#include "support/displaydrivers.h"
#include "support/sdldisplay.h"
#include "support/stdoutcapture.h"

#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/platform/platform.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct VesperEngineTestAccess
{
    // The engine takes ownership of the window, so passing null destroys the one it held. The
    // platform is a plain pointer that stays with the caller.
    static void SetWindow(VesperEngine& engine, std::unique_ptr<PlatformWindow> window)
    {
        engine.window = std::move(window);
    }
    static void SetPlatform(VesperEngine& engine, Platform* platform) { engine.platform = platform; }
    static bool RunGameFrame(VesperEngine& engine) { return engine.RunGameFrame(); }
};

namespace renderertest
{
using testsupport::StdoutCapture;

// A hidden window of width x height with its context current; skips the test without a display.
class RendererTest : public ::testing::Test
{
protected:
    static constexpr int width = 64;
    static constexpr int height = 48;

    void SetUp() override
    {
        std::string failure;
        platform = testsupport::OpenOnTestDisplay(
            [] {
                PlatformSettings settings;
                settings.answerDialogs = true;
                return CreatePlatform(PlatformKind::Sdl, settings);
            },
            failure);
        // The skip returns with engine still empty. TearDown runs all the same, hence its check.
        if (!platform)
            GTEST_SKIP() << failure;
        engine.emplace();
        VesperEngineTestAccess::SetPlatform(*engine, platform.get());
        WindowSettings window;
        window.title = "renderer test";
        window.width = width;
        window.height = height;
        window.visible = false;
        VesperEngineTestAccess::SetWindow(*engine, platform->CreateWindow(window));
        engine->windowSize = Vec2D(static_cast<float>(width), static_cast<float>(height));
        ASSERT_TRUE(VesperEngine::GetWindow()->GetContextInfo().glewInitialised);
        KeepDisplayDriversLoaded();
        // Errors left by setting up the context are thrown away, so later checks see only the
        // test's own.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    void TearDown() override
    {
        if (engine)
        {
            // The renderer goes first, while the context still exists, and the platform that made
            // the window goes last.
            GraphicEngine::Shutdown();
            VesperEngineTestAccess::SetWindow(*engine, nullptr);
            VesperEngineTestAccess::SetPlatform(*engine, nullptr);
            engine.reset();
        }
        platform.reset();
    }

    static GLenum DrainErrors()
    {
        // glGetError clears one recorded error per call, so all are read and the first is
        // returned.
        GLenum first = GL_NO_ERROR;
        for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
            if (first == GL_NO_ERROR)
                first = error;
        return first;
    }

    // Declared before engine, so it outlives it if the members are destroyed without TearDown.
    std::unique_ptr<Platform> platform;
    std::optional<VesperEngine> engine;
};
} // namespace renderertest
