/*
 * Builds a camera's matrices, axes and view volume, and uploads them for drawing. Position and
 * rotation come from the owning game object: UpdateCamera turns them into m_camMtx, and CameraDraw
 * multiplies that by m_projMtx and writes the product to the renderer's uniform buffer. The
 * product and the eye are static, so the screen conversions answer for whichever camera drew last.
 * m_width and m_height describe the view plane, and a change to them reaches the picture once
 * ComputeProjMtx has run.
 */
#include "systems/graphics/camera.h"

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/quaternion4d.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

Mtx44 Camera::sharedTranslation;
Mtx44 Camera::sharedViewProj;
Mtx44 Camera::sharedViewProjTransposed;
Vec3D Camera::sharedEye;

namespace
{
constexpr float SixteenByNine = 1.7777778f;
// The view plane the width and height describe lies this far from the eye, whatever m_dist says.
constexpr float ViewPlaneDistance = 5.0f;
// The edge length of a view volume that no owner has placed yet.
constexpr float UnplacedEdgeLength = 200.0f;
// One step of the timed turn, in seconds: the single-precision value of 1/60.
constexpr float TurnStep = 1.0f / 60.0f;

float ToRadians(float degrees)
{
    return degrees * Math::PI / 180.0f;
}

float ToDegrees(float radians)
{
    return radians * 180.0f / Math::PI;
}

Vec4D Normalized4(const Vec4D& v)
{
    Vec4D out;
    vec4Normalize(out, v);
    return out;
}

Vec3D Normalized3(const Vec3D& v)
{
    Vec3D out;
    vec3Normalize(out, v);
    return out;
}

Vec3D Xyz(const Vec4D& v)
{
    return Vec3D(v.x, v.y, v.z);
}

// The axes, yaw and pitch (degrees) of a camera looking along direction.
struct DirectionAngles
{
    Vec3D right;
    Vec3D up;
    Vec3D back;
    float yaw;
    float pitch;
};

// Direction needs a horizontal part, because right comes from its cross product with world up.
// Looking along (0, 0, -1) gives yaw 0 and pitch 0.
DirectionAngles AnglesOfDirection(const Vec3D& direction)
{
    const Vec3D worldRight(1.0f, 0.0f, 0.0f);
    const Vec3D worldUp(0.0f, 1.0f, 0.0f);
    const Vec3D d = Normalized3(direction);
    DirectionAngles result;
    result.right = Normalized3(vec3CrossProduct(d, worldUp));
    result.back = Normalized3(-d);
    result.up = Normalized3(vec3CrossProduct(result.back, result.right));
    result.yaw = ToDegrees(std::atan2(vec3Length(vec3CrossProduct(result.right, worldRight)),
                                      vec3DotProduct(result.right, worldRight)));
    // The atan2 above yields 0 to 180 without a side; the sign of right.z extends it to 360.
    // Direction (1, 0, 0) has right (0, 0, 1), so 90 becomes 270, while (-1, 0, 0) stays at 90.
    if (worldRight.z * result.right.x - worldRight.x * result.right.z < 0.0f)
        result.yaw = 360.0f - result.yaw;
    // The angle from world up is taken from 90, so pitch is positive above the horizon: (0, 0.6,
    // -0.8) gives about 36.9.
    result.pitch = 90.0f - ToDegrees(std::atan2(vec3Length(vec3CrossProduct(d, worldUp)), vec3DotProduct(worldUp, d)));
    return result;
}

// The renderer stops drawing from camera when it was its camera; never creates the renderer.
void ForgetActive(const Camera* camera)
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (renderer != nullptr && renderer->m_activeCam == camera)
        renderer->m_activeCam = nullptr;
}

// asin of a ratio made with the fast square root, which can overshoot 1 by a hair.
float ClampedAsinDegrees(float ratio)
{
    return ToDegrees(std::asin(std::clamp(ratio, -1.0f, 1.0f)));
}
} // namespace

// [SECTION] Construction

Camera::Camera() : m_width(10.0f * std::tan(ToRadians(30.0f))), m_height(m_width / SixteenByNine)
{
    // The initialisers make a 60 degree view, about 5.77 wide and 3.25 high. m_height reads
    // m_width, so m_width must be declared first in the class.
    ComputeProjMtx();
    FillViewVolume(Vec3D(0.0f, 0.0f, 0.0f), UnplacedEdgeLength);
}

// Delegates for the defaults, then replaces axes, angles and view size; the projection is rebuilt
// because the first one used the default size.
Camera::Camera(const Vec3D& direction, float fovDegrees) : Camera()
{
    const DirectionAngles angles = AnglesOfDirection(direction);
    m_right = Vec4D(angles.right, 0.0f);
    m_up = Vec4D(angles.up, 0.0f);
    m_back = Vec4D(angles.back, 0.0f);
    m_pyrAngle = Vec3D(angles.yaw, angles.pitch, 0.0f);
    fieldOfView = fovDegrees;
    m_width = 10.0f * std::tan(ToRadians(fovDegrees) / 2.0f);
    Vec2D resolution(16.0f, 9.0f);
    if (GameEngine::gameEngine)
        resolution = GameEngine::gameEngine->resolution;
    m_height = m_width / (resolution.x / resolution.y);
    ComputeProjMtx();
}

Camera::~Camera()
{
    // A camera deleted without its destroy hook must not stay the renderer's camera.
    ForgetActive(this);
}

// [SECTION] Owner

Vec3D Camera::OwnerPosition() const
{
    // A camera without an owner or transform sits at the world origin, and OwnerRotation treats it
    // as unrotated.
    const GameObject* owner = GetGameObject();
    if (owner == nullptr || owner->GetTransform() == nullptr)
        return Vec3D(0.0f, 0.0f, 0.0f);
    return owner->GetTransform()->GetWorldPosition();
}

Vec3D Camera::OwnerRotation() const
{
    const GameObject* owner = GetGameObject();
    if (owner == nullptr || owner->GetTransform() == nullptr)
        return Vec3D(0.0f, 0.0f, 0.0f);
    return owner->GetTransform()->GetWorldRotation();
}

// [SECTION] View and projection

void Camera::ComputeProjMtx()
{
    // Row-major perspective for column vectors. Row 2 sends a view z of -m_near to depth -1 and
    // -m_far to +1, and the -1 in the last row makes w equal to -z. Width and height must not be
    // zero, nor near equal far.
    m_projMtx.Identity();
    m_projMtx.m[0] = 2.0f * m_dist / m_width;
    m_projMtx.m[5] = 2.0f * m_dist / m_height;
    m_projMtx.m[10] = (m_near + m_far) / (m_near - m_far);
    m_projMtx.m[11] = 2.0f * m_near * m_far / (m_near - m_far);
    m_projMtx.m[14] = -1.0f;
    m_projMtx.m[15] = 0.0f;
}

// edgeLength runs along the slanted edges, so it is the distance from the eye to each far corner,
// not the depth of the far face. The axes and view size must be current.
void Camera::FillViewVolume(const Vec3D& eye, float edgeLength)
{
    const Vec3D back = Xyz(m_back);
    const Vec3D up = Xyz(m_up) * (m_height / 2.0f);
    const Vec3D right = Xyz(m_right) * (m_width / 2.0f);
    const Vec3D ahead = back * -ViewPlaneDistance;
    const Vec3D topLeft = eye + Normalized3(ahead + up - right) * edgeLength;
    const Vec3D topRight = eye + Normalized3(ahead + up + right) * edgeLength;
    const Vec3D bottomLeft = eye + Normalized3(ahead - up - right) * edgeLength;
    const Vec3D bottomRight = eye + Normalized3(ahead - up + right) * edgeLength;
    // Even slots repeat the eye so that each pair is one edge; DrawDebug reads the corners from
    // the odd slots.
    m_frustumPoints[0] = eye;
    m_frustumPoints[1] = topLeft;
    m_frustumPoints[2] = eye;
    m_frustumPoints[3] = topRight;
    m_frustumPoints[4] = eye;
    m_frustumPoints[5] = bottomLeft;
    m_frustumPoints[6] = eye;
    m_frustumPoints[7] = bottomRight;
    // Top, right, left, bottom, then the far face.
    m_frustumPlanes[0] = constructPlane(eye, topLeft, topRight);
    m_frustumPlanes[1] = constructPlane(eye, topRight, bottomRight);
    m_frustumPlanes[2] = constructPlane(eye, bottomLeft, topLeft);
    m_frustumPlanes[3] = constructPlane(eye, bottomRight, bottomLeft);
    m_frustumPlanes[4] = constructPlane(topLeft, bottomLeft, bottomRight);
}

// With keepRotation the rotation already in m_camMtx is reused; otherwise it is rebuilt from the
// owner. Axes, translation and view volume are refreshed either way.
void Camera::UpdateCamera(bool keepRotation)
{
    if (!keepRotation)
    {
        const Vec3D rotation = OwnerRotation();
        // The owner's angles are in degrees. Transposing the rotation inverts it, which turns
        // camera-to-world into world-to-camera.
        const Quaternion4D q = YPRToQuat(ToRadians(rotation.z), ToRadians(rotation.y), ToRadians(rotation.x));
        mtx44Transpose(m_camMtx, Mtx44(q.ToMat3()));
    }
    // The rows of the view rotation are the camera's own axes in world space.
    m_right = Normalized4(Vec4D(m_camMtx.m[0], m_camMtx.m[1], m_camMtx.m[2], 0.0f));
    m_up = Normalized4(Vec4D(m_camMtx.m[4], m_camMtx.m[5], m_camMtx.m[6], 0.0f));
    m_back = Normalized4(Vec4D(m_camMtx.m[8], m_camMtx.m[9], m_camMtx.m[10], 0.0f));

    const Vec3D eye = OwnerPosition();
    sharedTranslation.Identity();
    mtx44Translate(sharedTranslation, -eye);
    // With the translation on the right, a point is first moved relative to the eye and then
    // rotated.
    m_camMtx = m_camMtx * sharedTranslation;

    FillViewVolume(eye, m_far);
}

void Camera::CameraDraw(bool keepRotation)
{
    UpdateCamera(keepRotation);
    // Column 3 holds the negated eye, so an eye at x 4 is stored as -4 and negated back.
    // UpdateCamera must come first, as any camera's update overwrites this shared matrix.
    sharedEye = Vec3D(-sharedTranslation.m[3], -sharedTranslation.m[7], -sharedTranslation.m[11]);
    sharedViewProj = m_projMtx * m_camMtx;
    // GL reads matrices by columns by default while these are stored by rows, hence the transposed
    // copy.
    mtx44Transpose(sharedViewProjTransposed, sharedViewProj);

    // Without a GL context the renderer has no uniform buffer, and there is nothing to write.
    const GraphicEngine* renderer = GraphicEngine::GetExisting();
    const unsigned ubo = renderer != nullptr ? renderer->m_ubo : 0;
    if (ubo == 0)
        return;
    glBindBuffer(GL_UNIFORM_BUFFER, ubo);
    // The shader's block must match this layout: 64 bytes of matrix, then the eye's three floats
    // at offset 64.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, 64, sharedViewProjTransposed.m);
    glBufferSubData(GL_UNIFORM_BUFFER, 64, 12, sharedEye.v);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

Vec3D Camera::GetViewportGeometry() const
{
    return Vec3D(m_width, m_height, m_dist);
}

const Vec4D Camera::GetEye() const
{
    return Vec4D(OwnerPosition(), 0.0f);
}

void Camera::SetYawAngle(float angle)
{
    m_pyrAngle.x = angle;
    if (GameObject* owner = GetGameObject(); owner != nullptr && owner->GetTransform() != nullptr)
        owner->GetTransform()->worldRotation.x = angle;
}

void Camera::SetPitchAngle(float angle)
{
    m_pyrAngle.y = angle;
    if (GameObject* owner = GetGameObject(); owner != nullptr && owner->GetTransform() != nullptr)
        owner->GetTransform()->worldRotation.y = angle;
}

// [SECTION] Movement helpers

namespace
{
void PlaceOwner(GameObject* owner, const Vec3D& position)
{
    if (owner != nullptr && owner->GetTransform() != nullptr)
        owner->GetTransform()->SetWorldPosition(position);
}
} // namespace

Camera& Camera::MoveForward(float x)
{
    PlaceOwner(GetGameObject(), Xyz(m_back) * x);
    return *this;
}

Camera& Camera::MoveSide(float x)
{
    PlaceOwner(GetGameObject(), Xyz(m_right) * x);
    return *this;
}

Camera& Camera::MoveUp(float x)
{
    PlaceOwner(GetGameObject(), Xyz(m_up) * x);
    return *this;
}

Camera& Camera::Zoom(float)
{
    return *this;
}

// [SECTION] Field of view and view plane

void Camera::ChangeFov(float fovDegrees, float aspect)
{
    // The angle spans the width: 90 degrees gives 10 * tan(45) = 10, and at 16:9 a height of about
    // 5.63. A negative aspect selects 16:9; zero must not be passed.
    m_width = std::tan(fovDegrees * Math::PI / 180.0f / 2.0f) * 10.0f;
    m_height = m_width / (aspect < 0.0f ? SixteenByNine : aspect);
    ComputeProjMtx();
    FillViewVolume(Vec3D(0.0f, 0.0f, 0.0f), UnplacedEdgeLength);
}

void Camera::ChangeHeight(float aspect)
{
    m_height = m_width / aspect;
    ComputeProjMtx();
}

void Camera::ChangeWidth(float distance)
{
    // Changes the width alone; m_height and the projection keep their values until ChangeHeight
    // derives them again.
    m_width = 2.0f * distance * std::tan(ToRadians(fieldOfView) / 2.0f);
}

void Camera::ChangeDistance(float distance)
{
    m_dist = distance;
}

Camera& Camera::CameraRotation()
{
    // Starts from the unrotated world axes on each call, so rounding does not build up over a long
    // turn. Yaw about world Y comes first.
    const float yaw = ToRadians(m_pyrAngle.x);
    const float cy = std::cos(yaw);
    const float sy = std::sin(yaw);
    FinalRotMtx = Mtx44(cy, 0.0f, sy, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -sy, 0.0f, cy, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    m_up = FinalRotMtx * Vec4D(0.0f, 1.0f, 0.0f, 0.0f);
    m_right = FinalRotMtx * Vec4D(1.0f, 0.0f, 0.0f, 0.0f);
    m_back = FinalRotMtx * Vec4D(0.0f, 0.0f, 1.0f, 0.0f);

    const float pitch = ToRadians(m_pyrAngle.y);
    const float cp = std::cos(pitch);
    const float sp = std::sin(pitch);
    // Pitch then turns up and back about the right axis, a positive angle lifting the view. Both
    // results go to locals because each needs the other's old value.
    const Vec4D up = m_up * cp + m_back * sp;
    const Vec4D back = m_up * -sp + m_back * cp;
    m_up = Normalized4(up);
    m_right = Normalized4(m_right);
    m_back = Normalized4(back);
    return *this;
}

void Camera::LookAt(GameObject* target)
{
    if (target == nullptr || target->GetTransform() == nullptr)
        return;
    GameObject* owner = GetGameObject();
    if (owner == nullptr || owner->GetTransform() == nullptr)
        return;
    const Vec3D d = Normalized3(target->GetTransform()->GetWorldPosition() - owner->GetTransform()->GetWorldPosition());
    // A target offset by (3, 4, 0) has a height ratio of 0.8 and a sideways ratio of 1, giving
    // pitch 53.1 and yaw -90.
    const float pitch = ClampedAsinDegrees(d.y * fastInvSqrt(vec3DotProduct(d, d)));
    const float yaw = -ClampedAsinDegrees(d.x * fastInvSqrt(d.x * d.x + d.z * d.z));
    owner->GetTransform()->SetWorldRotation(pitch, yaw, 0.0f);
}

// [SECTION] Screen and world

Vec3D Camera::ScreenToWorldPoint(const Vec2D& screen) const
{
    const Vec2D window = VesperEngine::GetWindowSize();
    Mtx44 inverse;
    mtx44Inverse(inverse, sharedViewProj, nullptr);
    // Screen coordinates count from the window's centre: at 1920 wide, x 960 becomes 1.
    const Vec4D q(screen.x / (window.x / 2.0f), screen.y / (window.y / 2.0f), m_near, 1.0f);
    const Vec4D p = inverse * q;
    return Vec3D(p.x / p.w, p.y / p.w, p.z / p.w);
}

Vec2D Camera::WorldToScreenPoint(const Vec3D& world) const
{
    const Vec2D window = VesperEngine::GetWindowSize();
    const Vec4D p(world, 1.0f);
    const float* m = sharedViewProj.m;
    const float x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3] * p.w;
    const float y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7] * p.w;
    const float divisor = m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11] * p.w;
    return Vec2D(x / divisor * m_near * window.x / 2.0f, y / divisor * m_near * window.y / 2.0f);
}

// [SECTION] Timed turn

void Camera::StartInterpolate(float seconds)
{
    // Just arms the turn; the first CamInterpolate after this works out the steps from the angles
    // held at that time.
    m_interpDuration = seconds;
    m_startInterpolate = true;
    m_interpReady = false;
}

// Each call advances a fixed 1/60 second whatever time has really passed. direction counts on the
// first call after StartInterpolate and is ignored on later ones.
void Camera::CamInterpolate(const Vec3D& direction)
{
    if (!m_startInterpolate)
        return;
    if (!m_interpReady)
    {
        m_lockCam = true;
        const DirectionAngles target = AnglesOfDirection(direction);
        m_targetYaw = target.yaw;
        m_targetPitch = target.pitch;
        float dy = m_targetYaw - m_pyrAngle.x;
        // Takes the short way round: from 5 to 355 the difference of 350 becomes -10.
        if (dy > 180.0f)
            dy = -(360.0f - dy);
        // The share of the turn made per step: for 0.5 seconds it is 1/30, so a 90 degree yaw
        // moves 3 degrees a call.
        const float k = TurnStep / m_interpDuration;
        m_yawStep = k * dy;
        m_pitchStep = k * (m_targetPitch - m_pyrAngle.y);
        m_interpReady = true;
        m_interpElapsed = 0.0f;
    }
    // A duration of 0 fails this test at once and ends the turn without moving. The lock is
    // released on the call after the last step.
    if (m_interpElapsed < m_interpDuration)
    {
        m_pyrAngle.x += m_yawStep;
        m_pyrAngle.y += m_pitchStep;
        m_interpElapsed += TurnStep;
        CameraRotation();
    }
    else
    {
        m_startInterpolate = false;
        m_lockCam = false;
    }
}

// [SECTION] Debug drawing and hooks

void Camera::DrawDebug()
{
    // m_camMtx already holds the eye's translation: refreshing the volume from it would apply
    // the translation a second time, so the view matrix is kept as it was.
    const Mtx44 view = m_camMtx;
    UpdateCamera(true);
    m_camMtx = view;
    const Vec4D cyan(0.0f, 1.0f, 1.0f, 1.0f);
    const Vec3D& eye = m_frustumPoints[0];
    const Vec3D& topLeft = m_frustumPoints[1];
    const Vec3D& topRight = m_frustumPoints[3];
    const Vec3D& bottomLeft = m_frustumPoints[5];
    const Vec3D& bottomRight = m_frustumPoints[7];
    LineData::DrawLine(eye, topLeft, cyan);
    LineData::DrawLine(eye, topRight, cyan);
    LineData::DrawLine(eye, bottomLeft, cyan);
    LineData::DrawLine(eye, bottomRight, cyan);
    LineData::DrawLine(topLeft, topRight, cyan);
    LineData::DrawLine(topLeft, bottomLeft, cyan);
    LineData::DrawLine(bottomLeft, bottomRight, cyan);
    LineData::DrawLine(topRight, bottomRight, cyan);
}

void Camera::editorVarCallback(const ClassMemberVarData&)
{
    ComputeProjMtx();
}

void Camera::VirtualOnAwake()
{
    // Only a camera of a running level may draw: archetype prototypes wake without one.
    if (GetGameObject() == nullptr || GetGameObject()->GetCurrentLevel() == nullptr)
        return;
    UpdateCamera(false);
    ComputeProjMtx();
    // The camera that wakes last becomes the active one.
    GraphicEngine::GetGraphicEngine()->m_activeCam = this;
}

void Camera::VirtualOnDestroy()
{
    // Only the camera that draws leaves the renderer without one; destroying another changes nothing.
    ForgetActive(this);
}
