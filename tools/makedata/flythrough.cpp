// The fly-through's recorded path and its level.

#include "helpers.h"
#include "writers.h"

#include "systems/core/files/filehelpers.h"
#include "systems/core/math/mathfunctions.h"
#include "vesperengines/components/motionplayback.h"
#include "vesperengines/components/testbehaviour.h"

#include <cmath>
#include <filesystem>
#include <list>
#include <string>
#include <system_error>

namespace makedata
{
constexpr const char* flythroughLevel = "data/levels/Flythrough.vpl";
constexpr const char* flythroughPath = "data/paths/flythrough.vpp";

// Ten seconds once round the start level's cube at 15 steps a second, 400 from it and 100 above
// it, always looking at it; it starts on the camera's side of the cube.
bool WriteFlythroughPath(const fs::path& dataFolder)
{
    const Vec3D cube(250.0f, 50.0f, 150.0f);
    constexpr int rate = 15;
    constexpr int steps = 10 * rate;
    std::list<PathStep> path;
    for (int i = 0; i <= steps; ++i)
    {
        const float angle = 2.0f * Math::PI * static_cast<float>(i) / static_cast<float>(steps);
        const Vec3D position(cube.x + 400.0f * std::sin(angle), cube.y + 100.0f, cube.z - 400.0f * std::cos(angle));
        path.push_back(PathStep{position, LookAt(position, cube, Vec3D(0.0f, 1.0f, 0.0f))});
    }
    // Path names are relative to the working folder, so the file is written from the data folder's parent.
    const fs::path target = dataFolder / fs::path(flythroughPath).lexically_relative("data");
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    const fs::path previous = fs::current_path();
    fs::current_path(target.parent_path(), error);
    const bool written = !error && MotionRecorder::saveRecordedPath(path, rate, target.filename().string());
    fs::current_path(previous, error);
    return written;
}

// The start level's scene whose camera flies the recorded path round the cube from the first frame.
bool WriteFlythroughLevel(const fs::path& dataFolder)
{
    Level* level = MakeStartLevel();
    level->root.SetName(FileNameOnly(flythroughLevel));
    GameObject* camera = level->GetRootGameObjectList().front();
    MotionPlayback playback;
    RegisteredMember<bool>(playback, "playing") = true;
    RegisteredMember<bool>(playback, "setActiveCam") = true;
    RegisteredMember<std::string>(playback, "filename") = flythroughPath;
    camera->AddComponent(playback);
    // Its debug keys reach the other test levels; it fades the exposure in as the flight starts.
    AddObject(level->root, "TestKeys", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent<TestBehaviour>();
    return SaveMadeLevel(level, dataFolder, flythroughLevel);
}
} // namespace makedata
