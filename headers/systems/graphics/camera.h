#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "vesperengines/component.h"

class GameObject;

// Turns its object's Transform into the view the renderer draws from: a view matrix from the
// owner's world position and rotation, a perspective projection, the camera axes and the outline
// of the view volume (eight points, five planes). The renderer's active camera writes the shared
// view-projection and eye into the camera uniform buffer once a frame.
class Camera : public Component
{
public:
    Camera();
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = default;
    ~Camera() override;

    // [SECTION] Shared state: one copy for every camera, overwritten by the last to update or draw
    // Identity with (-eye) in column 3 of the camera last updated.
    static Mtx44 sharedTranslation;
    // m_projMtx * m_camMtx of the camera last drawn, and its transpose (the GL order).
    static Mtx44 sharedViewProj;
    static Mtx44 sharedViewProjTransposed;
    static Vec3D sharedEye;

    // [SECTION] View and projection
    void ComputeProjMtx();
    // Rebuilds m_camMtx, the axes and the view volume from the owner's Transform; with
    // keepRotation the rotation already in m_camMtx is used.
    void UpdateCamera(bool keepRotation);
    // UpdateCamera, then the shared matrices and eye, then the renderer's uniform buffer.
    void CameraDraw(bool keepRotation);
    const float* GetCameraMtx() const { return m_camMtx.m; }
    const float* GetPersProjMtx() const { return m_projMtx.m; }
    // The shared view-projection, not this camera's own.
    const float* GetCamPersProjMtx() const { return sharedViewProj.m; }
    // (m_width, m_height, m_dist).
    Vec3D GetViewportGeometry() const;
    // The owner's world position with w = 0.
    const Vec4D GetEye() const;
    // Eye and far corner pairs: top-left, top-right, bottom-left, bottom-right.
    const Vec3D* GetFrustumPoints() const { return m_frustumPoints; }
    // Top, right, left, bottom, far; each (n, n.a) with the normal pointing inwards.
    const Vec4D* GetFrustumPlanes() const { return m_frustumPlanes; }

    const Vec4D& GetRight() const { return m_right; }
    const Vec4D& GetUp() const { return m_up; }
    const Vec4D& GetBack() const { return m_back; }
    const float& GetWidth() const { return m_width; }
    const float& GetHeight() const { return m_height; }
    const float& GetDistance() const { return m_dist; }
    const float& GetNearDistance() const { return m_near; }
    const float& GetFarDistance() const { return m_far; }
    const float& GetFOV() const { return fieldOfView; }
    const float& GetYawAngle() const { return m_pyrAngle.x; }
    const float& GetPitchAngle() const { return m_pyrAngle.y; }
    // Kept: stores the yaw into the Transform's world rotation x, as the plug-in expects; nothing is recomputed.
    void SetYawAngle(float angle);
    // Stores the pitch into the Transform's world rotation y; nothing is recomputed.
    void SetPitchAngle(float angle);

    // [SECTION] Movement helpers
    // Kept: these set the owner's world position to x times the axis; they do not add to it.
    Camera& MoveForward(float x);
    Camera& MoveSide(float x);
    Camera& MoveUp(float x);
    Camera& Zoom(float);

    // [SECTION] Field of view and view plane
    // Kept: an aspect of 0 gives an infinite height; a negative aspect stands for 16:9.
    void ChangeFov(float fovDegrees, float aspect);
    void ChangeHeight(float aspect);
    // Does not recompute the projection.
    void ChangeWidth(float distance);
    // Does not recompute the projection.
    void ChangeDistance(float distance);
    // Builds FinalRotMtx and the axes from the yaw and pitch.
    Camera& CameraRotation();
    // Turns the owner towards target; null does nothing.
    void LookAt(GameObject* target);

    // [SECTION] Screen and world
    // A point measured from the window's centre to the world; the depth input is m_near itself.
    Vec3D ScreenToWorldPoint(const Vec2D& screen) const;
    // Kept: divides by row 2 of the view-projection, so the two conversions are exact inverses.
    Vec2D WorldToScreenPoint(const Vec3D& world) const;

    // [SECTION] Controller lock and timed turn
    void SetLockCam(bool lock) { m_lockCam = lock; }
    bool GetLockCam() const { return m_lockCam; }
    void StartInterpolate(float seconds);
    // Kept: advances a fixed 1/60 s per call whatever the frame time, and wraps the yaw on one side only.
    void CamInterpolate(const Vec3D& direction);
    bool GetStartInterpolate() const { return m_startInterpolate; }

    // Draws the view volume as eight cyan debug lines.
    void DrawDebug();

    void editorVarCallback(const ClassMemberVarData& member) override;

private:
    friend class GraphicEngine;
    friend struct RendererTypeRegistration;
    friend struct CameraTestAccess;
    // The scene views size the view plane and write their own projection.
    friend class EditorSceneWindow;

    // Looks along direction with the given horizontal field of view, the game engine's aspect;
    // needs no owner.
    Camera(const Vec3D& direction, float fovDegrees);

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;

    // The owner's world position and rotation, zero when there is no owner or Transform.
    Vec3D OwnerPosition() const;
    Vec3D OwnerRotation() const;
    // The view volume from eye along the current axes with edges of the given length.
    void FillViewVolume(const Vec3D& eye, float edgeLength);

    float m_width;
    float m_height;
    float m_dist = 5.0f;
    float m_near = 5.0f;
    float m_far = 100000.0f;
    float fieldOfView = 60.0f;
    Vec4D m_right{1.0f, 0.0f, 0.0f, 0.0f};
    Vec4D m_up{0.0f, 1.0f, 0.0f, 0.0f};
    Vec4D m_back{0.0f, 0.0f, 1.0f, 0.0f};
    Vec3D m_pyrAngle{0.0f, 0.0f, 0.0f};
    Mtx44 m_camMtx;
    Mtx44 m_projMtx;
    Mtx44 FinalRotMtx;
    // Kept and stored; no camera operation reads it.
    bool m_lineInit = false;
    bool m_lockCam = false;

    // [SECTION] Not reflected
    bool m_interpReady = false;
    float m_yawStep = 0.0f;
    float m_pitchStep = 0.0f;
    float m_targetYaw = 0.0f;
    float m_targetPitch = 0.0f;
    float m_interpDuration = 0.0f;
    float m_interpElapsed = 0.0f;
    bool m_startInterpolate = false;
    Vec3D m_frustumPoints[8];
    Vec4D m_frustumPlanes[5];

    VESPER_ALLOCATION_FAMILY(Camera, "class Camera");
};
