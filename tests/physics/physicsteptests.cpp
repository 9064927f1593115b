#include "physicsfixture.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
using namespace physicstest;

TEST_F(PhysicsTest, ASphereDroppedOnAFloorComesToRestOnItsTop)
{
    Floor();
    GameObject* ball = Object("ball", Vec3D(0.0f, 2.0f, 0.0f));
    Sphere(ball, 0.5f);
    Body(ball);
    Recorder(ball);
    Steps(3 * 240);
    // The fast lengths of the shape tests leave the resting height a few millimetres high.
    EXPECT_NEAR(Y(ball), 0.5f, 0.005f);
    EXPECT_GE(Y(ball), 0.5f - World().penetrationEpsilon);
    EXPECT_NEAR(ball->GetRigidbody3D()->velocity.y, 0.0f, 0.25f);
    ASSERT_FALSE(EventLog().empty());
    EXPECT_EQ(EventLog().front(), "ball:Enter:floor");
}

TEST_F(PhysicsTest, BothWorldsBeginWithTheStepClockAtItsFixedPositions)
{
    const auto offsetIn = [](const auto& world, const auto& field) {
        return reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&world);
    };
    EXPECT_EQ(offsetIn(game->physic3d, game->physic3d.stepRequested), 0);
    EXPECT_EQ(offsetIn(game->physic3d, game->physic3d.singleStepMode), 1);
    EXPECT_EQ(offsetIn(game->physic3d, game->physic3d.accumulator), 4);
    EXPECT_EQ(offsetIn(game->physic2d, game->physic2d.stepRequested), 0);
    EXPECT_EQ(offsetIn(game->physic2d, game->physic2d.singleStepMode), 1);
    EXPECT_EQ(offsetIn(game->physic2d, game->physic2d.accumulator), 4);
}
} // namespace
