#include "floormesh.h"
#include "physicsfixture.h"
#include "restingpile.h"

#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/meshcollider.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace physicstest;

enum class Shape
{
    Sphere,
    Box,
    Capsule
};

enum class Ground
{
    BoxFloor,
    MeshFloor,
    StackOfThree
};

// Bodies dropped a little above a floor: each must touch once and then keep touching, not
// bounce between exit and enter, and come to rest where it landed.
class RestingBodyTest : public MeshFloorTest
{
protected:
    // A body of the shape whose lowest point is 0.05 above height y.
    GameObject* Drop(const std::string& name, Shape shape, float x, float y, float z)
    {
        // Every shape reaches 0.5 below its centre: unit boxes, spheres of radius 0.5 and upright
        // capsules of radius 0.3 and tip-to-tip height 1.
        GameObject* object = Object(name, Vec3D(x, y + 0.55f, z));
        if (shape == Shape::Sphere)
            Sphere(object);
        else if (shape == Shape::Box)
            Box(object);
        else
        {
            CapsuleCollider upright;
            upright.radius = 0.3f;
            upright.height = 1.0f;
            object->AddComponent(upright);
        }
        Body(object);
        Recorder(object);
        return object;
    }
};

TEST_F(RestingBodyTest, ABodyOnAFloorEntersOnceThenPersistsAndStaysPut)
{
    struct Case
    {
        const char* name;
        Ground ground;
        Shape shape;
        float x, z;
    };
    const Case cases[] = {
        {"sphere on a box floor", Ground::BoxFloor, Shape::Sphere, 0.0f, 0.0f},
        // Ten units out, where the contact normal tilted and the re-entries slid the sphere away.
        {"sphere off a box floor's centre", Ground::BoxFloor, Shape::Sphere, 8.0f, 6.0f},
        {"box on a box floor", Ground::BoxFloor, Shape::Box, 0.0f, 0.0f},
        {"capsule on a box floor", Ground::BoxFloor, Shape::Capsule, 0.0f, 0.0f},
        {"sphere on a mesh floor", Ground::MeshFloor, Shape::Sphere, 1.0f, 0.5f},
        {"box on a mesh floor", Ground::MeshFloor, Shape::Box, 1.0f, 0.5f},
        {"capsule on a mesh floor", Ground::MeshFloor, Shape::Capsule, 1.0f, 0.5f},
        {"stack of three boxes", Ground::StackOfThree, Shape::Box, 0.0f, 0.0f},
    };
    constexpr int steps = 3 * 240;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.ground == Ground::MeshFloor)
            MeshFloor();
        else
            Floor();
        std::vector<GameObject*> bodies;
        const int count = c.ground == Ground::StackOfThree ? 3 : 1;
        for (int i = 0; i < count; ++i)
            bodies.push_back(Drop("body" + std::to_string(i), c.shape, c.x, 1.05f * static_cast<float>(i), c.z));
        std::vector<Vec3D> start;
        for (GameObject* body : bodies)
            start.push_back(body->GetTransform()->GetWorldPosition());

        // Per "object:other", the hooks heard and the step of the first.
        std::map<std::string, std::vector<std::string>> heard;
        std::map<std::string, int> firstStep;
        std::vector<Vec3D> before;
        float fastest = 0.0f;
        for (int step = 0; step < steps; ++step)
        {
            before.clear();
            for (GameObject* body : bodies)
                before.push_back(body->GetTransform()->GetWorldPosition());
            EventLog().clear();
            Steps(1);
            for (const std::string& entry : EventLog())
            {
                const std::size_t first = entry.find(':');
                const std::size_t second = entry.rfind(':');
                const std::string pair = entry.substr(0, first) + ":" + entry.substr(second + 1);
                if (!heard.count(pair))
                    firstStep[pair] = step;
                heard[pair].push_back(entry.substr(first + 1, second - first - 1));
            }
            // The last second: the bodies have settled.
            if (step >= steps - 240)
                for (std::size_t i = 0; i < bodies.size(); ++i)
                    fastest = std::max(fastest, std::fabs(Y(bodies[i]) - before[i].y));
        }

        // Every body touches what is below it (and in the stack what is above it).
        EXPECT_EQ(heard.size(), c.ground == Ground::StackOfThree ? 5u : 1u);
        for (const auto& [pair, hooks] : heard)
        {
            SCOPED_TRACE(pair);
            ASSERT_FALSE(hooks.empty());
            EXPECT_EQ(hooks.front(), "Enter");
            EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Enter"), 1);
            EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Exit"), 0);
            // One persist in every step after the enter.
            EXPECT_EQ(static_cast<int>(hooks.size()), steps - firstStep[pair]);
        }
        EXPECT_LT(fastest, 0.001f) << "vertical speed per step in the last second";
        for (std::size_t i = 0; i < bodies.size(); ++i)
        {
            const Vec3D at = bodies[i]->GetTransform()->GetWorldPosition();
            EXPECT_LT(std::hypot(at.x - start[i].x, at.z - start[i].z), 0.01f) << "drift of body " << i;
            EXPECT_NEAR(at.y, 0.5f + static_cast<float>(i), 0.01f) << "rest height of body " << i;
        }

        for (GameObject* object : std::vector<GameObject*>(level->GetRootGameObjectList().begin(),
                                                           level->GetRootGameObjectList().end()))
            GameObject::Destroy(object);
        game->DestroyQueuedObjects();
    }
}
// The benchmark's pile of 1,600 bodies needs about 1,600 contacts a step once it has landed: every
// body must keep the contact below it, or it falls through the floor.
TEST_F(PhysicsTest, APileOf1600BodiesKeepsEveryContactAndRestsAboveTheFloor)
{
    const std::vector<GameObject*> bodies = restingpile::Build(1600);
    std::uint32_t most = 0;
    // Two thirds of a second: every column has landed, and a body without its contact would be a
    // foot below the floor.
    for (int step = 0; step < 160; ++step)
    {
        Steps(1);
        most = std::max(most, World().contacts.count);
    }
    EXPECT_GT(most, 1024u);
    EXPECT_EQ(World().limitedSteps, 0u);
    EXPECT_GE(restingpile::LowestBottom(bodies), -restingpile::floorTolerance);
}
} // namespace
