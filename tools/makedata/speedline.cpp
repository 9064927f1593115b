// The camera's speed line archetype.

#include "helpers.h"
#include "writers.h"

#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/transform.h"

#include <filesystem>

namespace makedata
{
// One thin, long streak along the view, tinted far above white so the bloom makes it glow.
bool WriteSpeedlineArchetype(const fs::path& dataFolder)
{
    GameObject line;
    line.SetName("Speedline");
    line.AddComponent<Transform>()->SetLocalScale(1.5f, 1.5f, 160.0f);
    MeshRenderer streak;
    streak.GetModelName() = "data/primitives/Cube.qx";
    streak.colorModulation = Color(6.0f, 6.5f, 8.0f, 1.0f);
    line.AddComponent(streak);
    return SaveArchetype(line, dataFolder, "data/Archetypes/Speedline.vpa");
}
} // namespace makedata
