// The fly-through level as a player sees it: the game started on it under Xvfb, with frames of a
// fixed length, flies its camera along the recorded path round the cube, looking at the cube,
// says "Finished Replay" when the path ends, and draws the scene without washing it out.

#include "programfixture.h"

#include "support/displaydrivers.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/motionrecorder.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

constexpr const char* flythroughLevel = "data/levels/Flythrough.vpl";
constexpr const char* flythroughPath = "data/paths/flythrough.vpp";
const Vec3D cube(250.0f, 50.0f, 150.0f);

std::size_t FinishedReplays()
{
    for (const Debug* entry : Debug::logList)
        if (entry->text == "Finished Replay" && entry->functionName == "MotionPlayback::Update")
            return entry->count;
    return 0;
}

TEST(FlythroughRunTest, TheCameraFliesThePathRoundTheCubeLookingAtItAndTheReplayFinishes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    WorkingFolder folder;
    CopyShippedData();
    WriteEngineConfig([](GameEngine& game) {
        game.defaultLevel = flythroughLevel;
        game.windowSize = Vec2D(320.0f, 180.0f);
        game.runInFullScreen = false;
    });
    std::list<PathStep> path;
    int rate = 0;
    ASSERT_TRUE(MotionRecorder::loadRecordedPath(path, rate, flythroughPath));
    ASSERT_EQ(rate, 15);
    ASSERT_GE(path.size(), 140u);
    ClearLog();

    std::string why;
    std::unique_ptr<Platform> platform = AnsweringSdlPlatform(why);
    if (!platform)
        GTEST_SKIP() << why;

    // Frames of a tenth of a second: longer than a step, so every frame moves on by one step.
    std::vector<Vec3D> positions;
    std::vector<float> facing;
    int frames = 0;
    int finishedAt = -1;
    std::size_t pixels = 0;
    std::size_t whitePixels = 0;
    std::size_t distinctColours = 0;
    VesperEngine::stepObserver = [&](Step step) {
        // Once the window's context has loaded them, so that their leak suppressions apply.
        if (step == Step::WindowReady)
            KeepDisplayDriversLoaded();
        if (step == Step::FrameInputEarly)
            Time::GetTime().deltaTime = 0.1f;
        if (step == Step::FrameGameUpdate)
        {
            GameObject* camera = GameObject::Find("Main Camera");
            GraphicEngine* renderer = GraphicEngine::GetExisting();
            if (camera != nullptr && renderer != nullptr && renderer->GetActiveCam() == camera->GetComponent<Camera>())
            {
                const Vec3D position = camera->GetTransform()->GetWorldPosition();
                positions.push_back(position);
                Camera* view = renderer->GetActiveCam();
                view->UpdateCamera(false);
                const Vec4D back = view->GetBack();
                const Vec3D towardsCube = (cube - position).normalized();
                facing.push_back(-(back.x * towardsCube.x + back.y * towardsCube.y + back.z * towardsCube.z));
            }
            if (finishedAt < 0 && FinishedReplays() > 0)
                finishedAt = frames;
        }
        // A frame in the middle of the flight, as it reached the window.
        if (step == Step::FrameRender && frames == 60)
        {
            GLint viewport[4] = {};
            glGetIntegerv(GL_VIEWPORT, viewport);
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(viewport[2]) * viewport[3] * 4);
            glReadBuffer(GL_BACK);
            glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            std::vector<std::uint32_t> colours;
            for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            {
                ++pixels;
                if (rgba[i] >= 250 && rgba[i + 1] >= 250 && rgba[i + 2] >= 250)
                    ++whitePixels;
                colours.push_back(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
            }
            std::sort(colours.begin(), colours.end());
            distinctColours = static_cast<std::size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
        }
        if (step == Step::FrameTimed)
        {
            ++frames;
            // A few frames past the end show the pose is kept; a bound keeps a broken replay from running on.
            if ((finishedAt >= 0 && frames == finishedAt + 3) || frames == 400)
            {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
    };
    std::optional<VesperEngine> engine;
    engine.emplace();
    const int status = VesperEngine::Start(*platform);
    VesperEngine::stepObserver = nullptr;
    engine.reset();
    platform.reset();

    EXPECT_EQ(status, 0);
    ASSERT_GE(finishedAt, 0) << "no \"Finished Replay\" after " << frames << " frames";
    EXPECT_EQ(FinishedReplays(), 1u);
    // From the first frame that runs the level's behaviours, frame by frame, the camera stands on
    // one step after the other. A frame longer than a step always leaves a step at its start, so
    // the last pose is that of the step before the last, where the camera then stays.
    std::size_t index = 0;
    while (index < positions.size() && vec3Distance(positions[index], path.front().position) > 0.01f)
        ++index;
    ASSERT_LE(index, 2u) << "the flight starts with the level";
    ASSERT_GE(positions.size(), index + path.size());
    const PathStep& lastPose = *std::prev(path.end(), 2);
    for (auto step = path.begin(); step != std::prev(path.end()); ++step, ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_NEAR(vec3Distance(positions[index], step->position), 0.0f, 0.01f);
        EXPECT_GT(facing[index], 0.99f) << "the camera looks at the cube";
    }
    for (; index < positions.size(); ++index)
        EXPECT_NEAR(vec3Distance(positions[index], lastPose.position), 0.0f, 0.01f);
    ASSERT_GT(pixels, 0u);
    EXPECT_LE(whitePixels, pixels / 20) << "at most 5 % of the frame clips white";
    EXPECT_GT(distinctColours, 50u) << "the scene is drawn, not one flat colour";
}
} // namespace
