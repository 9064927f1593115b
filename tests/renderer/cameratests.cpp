// The camera's maths and lifecycle without a GL context: the renderer has no GL objects here,
// so CameraDraw fills the shared matrices and writes no buffer.

#include "systems/core/math/mathfunctions.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/graphicengine.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/linedata.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Drives Camera through its projection, view volume, owner-bound moves, timed turn, shared
// matrices and its hold on the renderer's active camera. The fixture builds an engine, a game and
// one level for each test, and SpawnCamera puts a camera on an object of that level, while other
// tests use a bare Camera without owner. Much of the state is static (the game pointer, the shared
// view-projection, the renderer, the frame's lines), so set-up and tear-down reset it in a fixed
// order. This struct opens the private constructor, yaw and yaw step to the tests.
struct CameraTestAccess
{
    static Camera FromDirection(const Vec3D& direction, float fov) { return Camera(direction, fov); }
    static float YawStep(const Camera& camera) { return camera.m_yawStep; }
    static void SetYaw(Camera& camera, float yaw) { camera.m_pyrAngle.x = yaw; }
};

namespace
{
// The fast inverse square root keeps lengths within about 0.2 percent.
constexpr float FastTolerance = 4e-3f;

void ExpectNear3(const Vec3D& actual, const Vec3D& expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Signed distance of p from the plane, positive on the inner side. For the default far plane,
// normal (0, 0, 1) and w about -166.7, a point at z = -50 gives about 116.7 and one at z = -200
// about -33.3.
float PlaneSide(const Vec4D& plane, const Vec3D& p)
{
    return plane.x * p.x + plane.y * p.y + plane.z * p.z - plane.w;
}

Vec3D Xyz(const Vec4D& v)
{
    return Vec3D(v.x, v.y, v.z);
}

class CameraTest : public ::testing::Test
{
protected:
    // The type registry is filled before any object exists, and the game and its level are in
    // place before a test spawns anything. The shared view-projection is static and would
    // otherwise carry over from the test before.
    void SetUp() override
    {
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
        engine->windowSize = Vec2D(1280.0f, 720.0f);
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        level = new Level();
        game->currentLevel = level;
        game->allLevels.push_back(level);
        GameEngine::loadState = 1;
        Camera::sharedViewProj.Identity();
    }

    // The game goes while its static pointer still leads to it, and the pointer is cleared
    // afterwards. The renderer is shut down before the engine, so each test begins without one.
    // The line list is static as well and is emptied so that no test counts another's segments.
    void TearDown() override
    {
        GameEngine::loadState = 0;
        game.reset();
        GameEngine::gameEngine = nullptr;
        GraphicEngine::Shutdown();
        engine.reset();
        LineData::RenderedDataClean();
    }

    // A woken object of the running level with a camera, placed and turned.
    Camera* SpawnCamera(const char* name, const Vec3D& position = Vec3D(0.0f, 0.0f, 0.0f),
                        const Vec3D& rotation = Vec3D(0.0f, 0.0f, 0.0f))
    {
        // Position and rotation are set before the camera is added, because a camera builds its
        // view from the owner as it wakes. The object holds the camera, so the returned pointer is
        // valid until the component or its object is destroyed.
        GameObject* object = GameObject::InstantiateEmpty(name);
        object->GetTransform()->SetWorldPosition(position);
        object->GetTransform()->SetWorldRotation(rotation);
        return object->AddComponent<Camera>();
    }

    std::unique_ptr<VesperEngine> engine;
    std::unique_ptr<GameEngine> game;
    // A plain pointer to the level registered with the game in SetUp; the fixture itself never
    // deletes it.
    Level* level = nullptr;
};

// [SECTION] Projection and view volume

TEST_F(CameraTest, DefaultProjectionAndViewVolumeMatchTheHandValues)
{
    const Camera camera;
    const float* p = camera.GetPersProjMtx();
    // The width is 2 x 5 x tan 30 = 5.7735 and the height that width over 16/9 = 3.2476. The two
    // scales follow as 10 / 5.7735 = 1.732 and 10 / 3.2476 = 3.079.
    EXPECT_FLOAT_EQ(p[0], 1.7320509f);
    EXPECT_FLOAT_EQ(p[5], 3.0792017f);
    EXPECT_NEAR(p[10], -1.0001f, 1e-6f);
    EXPECT_NEAR(p[11], -10.0005f, 1e-4f);
    // The matrix is stored by rows: 14 lies in the last row and makes the clip w equal to -z, and
    // 11 ends the third row with the depth offset.
    EXPECT_EQ(p[14], -1.0f);
    EXPECT_EQ(p[15], 0.0f);
    EXPECT_EQ(p[1], 0.0f);
    EXPECT_EQ(p[3], 0.0f);
    EXPECT_FLOAT_EQ(camera.GetWidth(), 5.7735023f);
    EXPECT_FLOAT_EQ(camera.GetHeight(), 3.2475951f);

    // Corner directions (+-a, +-b, -5) with a, b the half width and height of the view plane at 5.
    const double a = camera.GetWidth() / 2.0, b = camera.GetHeight() / 2.0;
    const double side = std::sqrt(25.0 + a * a), top = std::sqrt(25.0 + b * b);
    const Vec4D* planes = camera.GetFrustumPlanes();
    const Vec3D expected[] = {
        Vec3D(0.0f, static_cast<float>(-5.0 / top), static_cast<float>(-b / top)),  // top
        Vec3D(static_cast<float>(-5.0 / side), 0.0f, static_cast<float>(-a / side)), // right
        Vec3D(static_cast<float>(5.0 / side), 0.0f, static_cast<float>(-a / side)),  // left
        Vec3D(0.0f, static_cast<float>(5.0 / top), static_cast<float>(-b / top)),   // bottom
        Vec3D(0.0f, 0.0f, 1.0f),                                                    // far
    };
    for (int i = 0; i < 5; ++i)
        ExpectNear3(Xyz(planes[i]), expected[i], FastTolerance, "plane normal");
    // The four side planes pass through the eye, which is still at the origin, so their offsets
    // are zero.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(planes[i].w, 0.0f, 1e-5f);
    // The far corners lie 200 along their directions until an owner places the camera.
    const double farZ = -200.0 * 5.0 / std::sqrt(a * a + b * b + 25.0);
    // The corner direction has length sqrt(a² + b² + 25), about 5.997, so 200 along it reaches a
    // depth of 200 x 5 / 5.997, about 166.7. The far plane therefore lies nearer than 200.
    EXPECT_NEAR(planes[4].w, farZ, std::abs(farZ) * FastTolerance);
    const Vec3D* points = camera.GetFrustumPoints();
    // Even entries hold the eye and entry 1 a far corner, the pairing the debug lines draw from.
    for (int i = 0; i < 8; i += 2)
        EXPECT_EQ(points[i], Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(vec3Length(points[1]), 200.0f, 200.0f * FastTolerance);
}

TEST_F(CameraTest, PlanesFollowAMovedAndTurnedOwner)
{
    const Vec3D eye(10.0f, 2.0f, -3.0f);
    Camera* camera = SpawnCamera("cam", eye, Vec3D(20.0f, 45.0f, 10.0f));
    ASSERT_NE(camera, nullptr);
    // Spawning already built the view once; this call runs the per-frame path, which must give the
    // same placement when nothing has moved.
    camera->UpdateCamera(false);

    // The view axes are the owner's own axes, so the camera looks along its Transform's forward.
    const Transform* transform = camera->GetGameObject()->GetTransform();
    ExpectNear3(Xyz(camera->GetBack()), transform->GetBackVector(), FastTolerance, "back");
    ExpectNear3(Xyz(camera->GetUp()), transform->GetUpVector(), FastTolerance, "up");
    ExpectNear3(Xyz(camera->GetRight()), transform->GetRightVector(), FastTolerance, "right");

    const Vec4D* planes = camera->GetFrustumPlanes();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(PlaneSide(planes[i], eye), 0.0f, 1e-3f) << "eye on side plane " << i;
    const Vec3D ahead = eye - Xyz(camera->GetBack()) * 50.0f;
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(PlaneSide(planes[i], ahead), 0.0f) << "point ahead inside plane " << i;
    // The vertical parts of the top and bottom normals cancel, leaving the part along the view
    // axis. Each plane contributes about -0.309 x 50 = -15.4 for this point, so the sum is clearly
    // negative.
    const Vec3D behind = eye + Xyz(camera->GetBack()) * 50.0f;
    EXPECT_LT(PlaneSide(planes[0], behind) + PlaneSide(planes[3], behind), 0.0f);

    // The view matrix takes the eye to the origin and the point ahead onto -z.
    Mtx44 view(camera->GetCameraMtx());
    ExpectNear3(view * eye, Vec3D(0.0f, 0.0f, 0.0f), 1e-4f, "eye in view space");
    ExpectNear3(view * ahead, Vec3D(0.0f, 0.0f, -50.0f), 50.0f * FastTolerance, "ahead in view space");
    ExpectNear3(camera->GetFrustumPoints()[0], eye, 0.0f, "eye point");
    EXPECT_EQ(camera->GetEye(), Vec4D(eye, 0.0f));
}

TEST_F(CameraTest, WidthAndDistanceWaitForTheNextRecomputation)
{
    Camera camera;
    const Mtx44 before(camera.GetPersProjMtx());
    camera.ChangeWidth(10.0f);
    camera.ChangeDistance(7.0f);
    // The argument takes the place of the view distance in the width formula and is not the width
    // itself: 10 at 60 degrees gives 2 x 10 x tan 30 = 11.547.
    EXPECT_NEAR(camera.GetWidth(), 2.0f * 10.0f * std::tan(30.0f * Math::PI / 180.0f), 1e-5f);
    EXPECT_EQ(Mtx44(camera.GetPersProjMtx()), before);
    EXPECT_EQ(camera.GetViewportGeometry(), Vec3D(camera.GetWidth(), camera.GetHeight(), 7.0f));

    // The argument divides the width, 11.547 / 2 = 5.7735, and this call also recomputes the
    // projection. It picks up the pending distance of 7, so the scales become 14 / 11.547 = 1.212
    // and 14 / 5.7735 = 2.425.
    camera.ChangeHeight(2.0f);
    EXPECT_FLOAT_EQ(camera.GetHeight(), camera.GetWidth() / 2.0f);
    EXPECT_FLOAT_EQ(camera.GetPersProjMtx()[0], 2.0f * 7.0f / camera.GetWidth());
    EXPECT_FLOAT_EQ(camera.GetPersProjMtx()[5], 2.0f * 7.0f / camera.GetHeight());
}

TEST_F(CameraTest, ChangeFovRecomputesAndRefillsTheUnplacedVolume)
{
    Camera* camera = SpawnCamera("cam", Vec3D(50.0f, 0.0f, 0.0f));
    camera->UpdateCamera(false);
    ASSERT_EQ(camera->GetFrustumPoints()[0], Vec3D(50.0f, 0.0f, 0.0f));

    // A negative aspect falls back to 16:9, so the width 2 x 5 x tan 45 = 10 gives a height of
    // 5.625. The stored field of view stays at 60, and the volume loses the owner's position,
    // returning to the origin.
    camera->ChangeFov(90.0f, -1.0f);
    EXPECT_NEAR(camera->GetWidth(), 10.0f, 1e-5f);
    EXPECT_NEAR(camera->GetHeight(), 10.0f / 1.7777778f, 1e-5f);
    EXPECT_NEAR(camera->GetPersProjMtx()[0], 1.0f, 1e-6f);
    EXPECT_EQ(camera->GetFOV(), 60.0f);
    EXPECT_EQ(camera->GetFrustumPoints()[0], Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(vec3Length(camera->GetFrustumPoints()[7]), 200.0f, 200.0f * FastTolerance);

    // A positive aspect is used as given: 10 / 2 = 5.
    camera->ChangeFov(90.0f, 2.0f);
    EXPECT_NEAR(camera->GetHeight(), 5.0f, 1e-5f);
}

TEST_F(CameraTest, ConstructedFromADirectionNeedsNoOwner)
{
    // Has to be set before the camera is built, since the constructor takes its aspect from here:
    // 10 / (4 / 3) = 7.5.
    game->resolution = Vec2D(4.0f, 3.0f);
    // The direction has length 3 on purpose: the back axis must still come out with unit length.
    const Camera camera = CameraTestAccess::FromDirection(Vec3D(0.0f, 0.0f, -3.0f), 90.0f);
    EXPECT_EQ(camera.GetFOV(), 90.0f);
    EXPECT_NEAR(camera.GetWidth(), 10.0f, 1e-5f);
    EXPECT_NEAR(camera.GetHeight(), 7.5f, 1e-5f);
    EXPECT_NEAR(camera.GetPersProjMtx()[5], 2.0f * 5.0f / 7.5f, 1e-5f);
    EXPECT_NEAR(camera.GetYawAngle(), 0.0f, 0.1f);
    EXPECT_NEAR(camera.GetPitchAngle(), 0.0f, 0.1f);
    ExpectNear3(Xyz(camera.GetBack()), Vec3D(0.0f, 0.0f, 1.0f), FastTolerance, "back");
}

// [SECTION] Owner operations

TEST_F(CameraTest, MovesSetThePositionAndAnglesStoreIntoTheTransform)
{
    Camera* camera = SpawnCamera("cam", Vec3D(7.0f, 8.0f, 9.0f));
    Transform* transform = camera->GetGameObject()->GetTransform();
    // Set, not added; the woken camera's axes carry the fast normalisation.
    camera->MoveForward(2.0f);
    ExpectNear3(transform->GetWorldPosition(), Vec3D(0.0f, 0.0f, 2.0f), 2.0f * FastTolerance, "forward");
    // Each move replaces the whole position, so nothing of the side move survives the move up and
    // x ends at 0.
    camera->MoveSide(3.0f).MoveUp(4.0f);
    ExpectNear3(transform->GetWorldPosition(), Vec3D(0.0f, 4.0f, 0.0f), 4.0f * FastTolerance, "up");

    const Mtx44 matrix = transform->getTransformMatrix();
    camera->SetYawAngle(30.0f);
    camera->SetPitchAngle(-15.0f);
    EXPECT_EQ(camera->GetYawAngle(), 30.0f);
    EXPECT_EQ(camera->GetPitchAngle(), -15.0f);
    EXPECT_EQ(transform->GetWorldRotation(), Vec3D(30.0f, -15.0f, 0.0f));
    // Storing the angles changes the rotation values alone; the matrix read before the two calls
    // is still the current one.
    EXPECT_EQ(transform->getTransformMatrix(), matrix);

    // A camera without owner keeps its own angles and reads as standing at the origin.
    Camera loose;
    loose.SetYawAngle(5.0f);
    loose.MoveForward(3.0f);
    loose.UpdateCamera(false);
    EXPECT_EQ(loose.GetYawAngle(), 5.0f);
    EXPECT_EQ(loose.GetEye(), Vec4D(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(CameraTest, LookAtTurnsTheOwnerTowardsTheTarget)
{
    Camera* camera = SpawnCamera("cam", Vec3D(1.0f, 1.0f, 1.0f));
    Transform* transform = camera->GetGameObject()->GetTransform();
    GameObject* target = GameObject::InstantiateEmpty("target");

    struct Case
    {
        // Added to the camera's position (1, 1, 1), so every case is seen relative to the camera
        // and not to the origin.
        Vec3D targetOffset;
        Vec3D rotation;
        // Near a quarter turn asin magnifies the fast square root's error.
        float tolerance;
    };
    const Case cases[] = {
        {Vec3D(0.0f, 0.0f, 5.0f), Vec3D(0.0f, 0.0f, 0.0f), 0.2f},   // straight behind: keeps facing -z
        {Vec3D(4.0f, 0.0f, 0.0f), Vec3D(0.0f, 270.0f, 0.0f), 4.0f}, // to the right: a quarter turn
        {Vec3D(0.0f, 5.0f, -5.0f), Vec3D(45.0f, 0.0f, 0.0f), 0.3f}, // ahead and up: pitched up
        {Vec3D(0.0f, 3.0f, 0.0f), Vec3D(90.0f, 0.0f, 0.0f), 4.0f},  // straight up: no not-a-number
    };
    for (const Case& c : cases)
    {
        target->GetTransform()->SetWorldPosition(Vec3D(1.0f, 1.0f, 1.0f) + c.targetOffset);
        camera->LookAt(target);
        const Vec3D r = transform->GetWorldRotation();
        // Shifting by half a degree around the modulo lets an angle just below a full turn count
        // as near zero: 359.9 becomes 360.4, then 0.4, then -0.1.
        EXPECT_NEAR(std::fmod(r.x + 0.5f, 360.0f) - 0.5f, c.rotation.x, c.tolerance);
        EXPECT_NEAR(std::fmod(r.y + 0.5f, 360.0f) - 0.5f, c.rotation.y, c.tolerance);
        EXPECT_EQ(r.z, 0.0f);
    }

    // Looking to the right, the camera's forward is +x.
    target->GetTransform()->SetWorldPosition(Vec3D(5.0f, 1.0f, 1.0f));
    camera->LookAt(target);
    camera->UpdateCamera(false);
    // A yaw error of 4 degrees, the tolerance of the quarter-turn case, moves the forward axis by
    // sin 4 = 0.07.
    ExpectNear3(-Xyz(camera->GetBack()), Vec3D(1.0f, 0.0f, 0.0f), 0.07f, "forward");

    const Vec3D before = transform->GetWorldRotation();
    // A null target is ignored and leaves the rotation as it was.
    camera->LookAt(nullptr);
    EXPECT_EQ(transform->GetWorldRotation(), before);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip)
{
    Camera* camera = SpawnCamera("cam", Vec3D(3.0f, -2.0f, 10.0f), Vec3D(10.0f, 30.0f, 0.0f));
    camera->CameraDraw(false);
    // Screen points count from the centre of the 1280 x 720 window set in the fixture, so (-640,
    // 360) is a corner.
    const Vec2D screens[] = {Vec2D(0.0f, 0.0f), Vec2D(100.0f, -50.0f), Vec2D(-640.0f, 360.0f), Vec2D(321.0f, 7.0f)};
    for (const Vec2D& s : screens)
    {
        const Vec3D world = camera->ScreenToWorldPoint(s);
        const Vec2D back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, s.x, 0.05f);
        EXPECT_NEAR(back.y, s.y, 0.05f);
    }
    // The centre of the screen lies on the camera's line of sight (the depth input m_near is
    // beyond the far plane, so the point falls behind the eye).
    const Vec3D centre = camera->ScreenToWorldPoint(Vec2D(0.0f, 0.0f));
    const Vec3D toCentre = centre - Vec3D(3.0f, -2.0f, 10.0f);
    // The absolute value accepts a point on either side of the eye; what matters is that it lies
    // on the view axis.
    EXPECT_NEAR(std::abs(vec3DotProduct(toCentre.normalized(), Xyz(camera->GetBack()))), 1.0f, 1e-2f);
}

// [SECTION] Timed turn

int StepsOfTurn(Camera& camera, float seconds, const Vec3D& direction)
{
    camera.StartInterpolate(seconds);
    // Counts the calls that left the turn running, so the call that ends it is not included. A
    // turn of 0.5 s counts 30 and finishes on call 31.
    int steps = 0;
    camera.CamInterpolate(direction);
    while (camera.GetStartInterpolate())
    {
        EXPECT_TRUE(camera.GetLockCam());
        ++steps;
        camera.CamInterpolate(direction);
    }
    return steps;
}

TEST_F(CameraTest, TimedTurnRunsFixedStepsAndUnlocks)
{
    Camera camera;
    const Vec3D ahead(0.0f, 0.0f, -1.0f);
    EXPECT_EQ(StepsOfTurn(camera, 0.5f, ahead), 30);
    EXPECT_FALSE(camera.GetLockCam());
    // 60 single-precision steps of 1/60 stay just below 1.
    EXPECT_EQ(StepsOfTurn(camera, 1.0f, ahead), 61);
    EXPECT_FALSE(camera.GetLockCam());

    // Idle: a call without StartInterpolate changes nothing.
    camera.SetLockCam(true);
    // The lock was set by hand, so an idle call that ran the end of a turn would show up by
    // releasing it.
    camera.CamInterpolate(ahead);
    EXPECT_TRUE(camera.GetLockCam());
}

TEST_F(CameraTest, TimedTurnWrapsTheYawOnOneSideOnly)
{
    const float s = std::sin(10.0f * Math::PI / 180.0f), c = std::cos(10.0f * Math::PI / 180.0f);
    // Yaw y faces (-sin y, 0, -cos y), so yaw 10 has x = -s, and yaw 350, the same heading as -10,
    // has x = +s.
    const Vec3D towardsYaw10(-s, 0.0f, -c);
    const Vec3D towardsYaw350(s, 0.0f, -c);

    Camera camera;
    CameraTestAccess::SetYaw(camera, 350.0f);
    camera.StartInterpolate(0.5f);
    camera.CamInterpolate(towardsYaw10);
    // The step is per call, and 30 calls make up half a second, so the product is the whole turn.
    // From 350 to 10 it goes the long way, 10 - 350 = -340, with no wrap.
    EXPECT_NEAR(CameraTestAccess::YawStep(camera) * 30.0f, -340.0f, 0.2f);
    while (camera.GetStartInterpolate())
        camera.CamInterpolate(towardsYaw10);
    EXPECT_NEAR(camera.GetYawAngle(), 10.0f, 0.2f);

    CameraTestAccess::SetYaw(camera, 10.0f);
    camera.StartInterpolate(0.5f);
    camera.CamInterpolate(towardsYaw350);
    // In this direction the turn does wrap: from 10 towards 350 it goes -20 and not +340, and the
    // yaw ends at -10 without being brought back into 0 to 360.
    EXPECT_NEAR(CameraTestAccess::YawStep(camera) * 30.0f, -20.0f, 0.2f);
    while (camera.GetStartInterpolate())
        camera.CamInterpolate(towardsYaw350);
    EXPECT_NEAR(camera.GetYawAngle(), -10.0f, 0.2f);
    // The turn rebuilt the axes from yaw and pitch: forward is the target direction.
    ExpectNear3(-Xyz(camera.GetBack()), towardsYaw350, 1e-2f, "forward");
}

// [SECTION] Shared state and the renderer's camera

TEST_F(CameraTest, TwoCamerasInOneFrameLeaveTheSecondsViewProjection)
{
    Camera* first = SpawnCamera("first", Vec3D(0.0f, 0.0f, 10.0f));
    Camera* second = SpawnCamera("second", Vec3D(5.0f, 5.0f, 5.0f), Vec3D(0.0f, 90.0f, 0.0f));
    first->CameraDraw(false);
    // Copied out before the second draw, because the getter answers with the matrix all cameras
    // share and the next draw replaces its contents.
    const Mtx44 firstViewProj(first->GetCamPersProjMtx());
    second->CameraDraw(false);
    const Mtx44 expected = Mtx44(second->GetPersProjMtx()) * Mtx44(second->GetCameraMtx());
    // Asked of the first camera, yet the answer is the second's product, since that one drew last.
    EXPECT_EQ(Mtx44(first->GetCamPersProjMtx()), expected);
    EXPECT_NE(Mtx44(first->GetCamPersProjMtx()), firstViewProj);
    EXPECT_EQ(Camera::sharedViewProjTransposed, expected.transposed());
    EXPECT_EQ(Camera::sharedEye, Vec3D(5.0f, 5.0f, 5.0f));
}

TEST_F(CameraTest, DebugDrawingAddsTheEightVolumeEdges)
{
    Camera* camera = SpawnCamera("cam", Vec3D(1.0f, 2.0f, 3.0f), Vec3D(0.0f, 30.0f, 0.0f));
    camera->UpdateCamera(false);
    const Mtx44 view(camera->GetCameraMtx());
    // Empties the list so that the count below covers the lines of this one call.
    LineData::RenderedDataClean();
    camera->DrawDebug();
    // The view is not translated a second time.
    EXPECT_EQ(Mtx44(camera->GetCameraMtx()), view);
    EXPECT_EQ(camera->GetFrustumPoints()[0], Vec3D(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(frameLines.m_lineSegVec.size(), 8u);
    for (const _LineSegment& segment : frameLines.m_lineSegVec)
    {
        EXPECT_EQ(segment.start.col, Vec3D(0.0f, 1.0f, 1.0f));
        EXPECT_EQ(segment.end.col, Vec3D(0.0f, 1.0f, 1.0f));
    }
    // The first segment runs from the eye to a far corner, points 0 and 1 of the volume.
    EXPECT_EQ(frameLines.m_lineSegVec[0].start.pnts, camera->GetFrustumPoints()[0]);
    EXPECT_EQ(frameLines.m_lineSegVec[0].end.pnts, camera->GetFrustumPoints()[1]);
}
TEST_F(CameraTest, TheLastCameraWokenInALevelDraws)
{
    Camera* first = SpawnCamera("first");
    // GetExisting reports the renderer without making one, so a result here shows that waking a
    // camera in the level created it.
    ASSERT_NE(GraphicEngine::GetExisting(), nullptr);
    EXPECT_EQ(GraphicEngine::GetExisting()->GetActiveCam(), first);
    Camera* second = SpawnCamera("second", Vec3D(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(GraphicEngine::GetExisting()->GetActiveCam(), second);
    // Woken with its view built from the owner.
    EXPECT_EQ(second->GetFrustumPoints()[0], Vec3D(0.0f, 3.0f, 0.0f));

    // An object outside any level (an archetype's prototype) never takes over.
    GameObject* prototype = AllocationFamilyAccess::Allocate<GameObject>();
    // This object is allocated directly and not instantiated into the level, so the test has to
    // delete it itself.
    prototype->AddComponent<Transform>();
    Camera* loose = prototype->AddComponent<Camera>();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(GraphicEngine::GetExisting()->GetActiveCam(), second);
    delete prototype;
    // Destroying a camera that was not the active one must leave the active one in place.
    EXPECT_EQ(GraphicEngine::GetExisting()->GetActiveCam(), second);
}

TEST_F(CameraTest, DestroyingACameraClearsTheRenderersCameraOnlyWhenItDrew)
{
    Camera* idle = SpawnCamera("idle");
    Camera* drawing = SpawnCamera("drawing");
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    ASSERT_EQ(renderer->GetActiveCam(), drawing);

    // The pointer dies with this call and must not be used afterwards; the renderer keeps the
    // camera that woke last.
    idle->GetGameObject()->RemoveComponent(idle);
    EXPECT_EQ(renderer->GetActiveCam(), drawing);

    drawing->GetGameObject()->RemoveComponent(drawing);
    // The renderer holds a plain pointer, which would dangle if the dying camera did not clear it.
    // The idle camera was removed above, and nothing else is promoted in its place.
    EXPECT_EQ(renderer->GetActiveCam(), nullptr);

    // The editor's or the motion recorder's choice holds until another camera wakes.
    Camera* third = SpawnCamera("third");
    renderer->SetActiveCamera(nullptr);
    EXPECT_EQ(renderer->GetActiveCam(), nullptr);
    renderer->SetActiveCamera(third);
    EXPECT_EQ(renderer->GetActiveCam(), third);
}

TEST_F(CameraTest, DestroyingACameraNeverCreatesTheRenderer)
{
    GameObject* prototype = AllocationFamilyAccess::Allocate<GameObject>();
    prototype->AddComponent<Transform>();
    prototype->AddComponent<Camera>();
    delete prototype;
    // Holds because the previous test's tear-down shut the renderer down and neither adding nor
    // deleting the prototype's camera asks for a new one.
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);

    // Nor does drawing without one: the shared values are filled, no buffer is written.
    Camera camera;
    camera.CameraDraw(false);
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);
    EXPECT_EQ(Camera::sharedViewProj, Mtx44(camera.GetPersProjMtx()) * Mtx44(camera.GetCameraMtx()));
}

TEST_F(CameraTest, IsRegisteredWithItsStoredMembers)
{
    // The lookup depends on the registry having been initialised in SetUp.
    const auto* cls = static_cast<const ClassData*>(VesperEngine::RTTISys().LookupType<Camera>());
    ASSERT_NE(cls, nullptr);
    // Members are found by their registered names, so renaming one in the class registration fails
    // here with the missing name in the message.
    for (const char* name : {"m_width", "m_height", "m_dist", "m_near", "m_far", "fieldOfView", "m_right", "m_up",
                             "m_back", "m_pyrAngle", "m_camMtx", "m_projMtx", "FinalRotMtx", "m_lineInit", "m_lockCam"})
        EXPECT_NE(cls->FindVariable(name), nullptr) << name;
    // The two flags are independent: the back axis is saved with the object but kept out of the
    // editor.
    EXPECT_FALSE(cls->FindVariable("m_back")->showInEditor);
    EXPECT_TRUE(cls->FindVariable("m_back")->serialize);
    EXPECT_TRUE(cls->FindVariable("fieldOfView")->showInEditor);

    // An editor edit recomputes the projection from the edited values.
    Camera camera;
    camera.ChangeWidth(20.0f);
    const float before = camera.GetPersProjMtx()[0];
    // Plays the part of the editor after it has written the field. ChangeWidth left the projection
    // waiting at 1.732 with the width at 2 x 20 x tan 30 = 23.094, and the callback brings it to
    // 10 / 23.094 = 0.433.
    camera.editorVarCallback(*cls->FindVariable("m_width"));
    EXPECT_NE(camera.GetPersProjMtx()[0], before);
    EXPECT_FLOAT_EQ(camera.GetPersProjMtx()[0], 2.0f * camera.GetDistance() / camera.GetWidth());
}
} // namespace
