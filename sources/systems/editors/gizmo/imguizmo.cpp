/*
 * Draws a translate, rotate or scale gizmo through ImGui and turns mouse drags on its handles into
 * a new matrix. Manipulate builds a camera from the caller's matrices, finds the handle under the
 * mouse, applies or starts a drag, then draws the result. One static context carries the
 * rectangle, draw list, hover and drag between calls, so SetRect has to come before the Manipulate
 * it is meant for, and IsOver and IsUsing report what Manipulate left there. Recomposing a matrix
 * stores its components in the same context, and decomposing uses them to give back steady
 * numbers.
 */
#include "systems/editors/gizmo/imguizmo.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"

namespace ImGuizmo
{
namespace
{
// Handle sizes in pixels, whatever the distance of the camera.
constexpr float AxisPixels = 80.0f;
// Greatest distance between the mouse and a handle's line that still picks it, the limit included.
constexpr float PickPixels = 6.0f;
// Half the side of a box, so a box is 10 pixels wide; picking allows one pixel more on each side.
constexpr float BoxPixels = 5.0f;
constexpr float ArrowPixels = 10.0f;
constexpr float LineThickness = 3.0f;
// A closed ring of 64 segments takes 65 points, the last repeating the first.
constexpr int RingSegments = 64;
// Vertical mouse travel that doubles a uniform scale.
constexpr float UniformPixels = 100.0f;
// The least factor a scale drag leaves, so the matrix never loses an axis.
constexpr double LeastScale = 0.001;
// Angles and scales this close to the last recomposed ones are taken as those, so a gizmo at rest
// gives exactly zero change.
constexpr float RestTolerance = 1e-4f;

constexpr double Pi = 3.14159265358979323846;

using V3 = std::array<double, 3>;
using M4 = std::array<double, 16>; // column-major

V3 Add(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V3 Sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 Mul(const V3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 Cross(const V3& a, const V3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Length(const V3& a) { return std::sqrt(Dot(a, a)); }
// A zero vector stays zero instead of becoming NaN, and callers test for a zero length to detect
// it.
V3 Normalised(const V3& a)
{
    const double length = Length(a);
    return length > 0.0 ? Mul(a, 1.0 / length) : V3{0.0, 0.0, 0.0};
}

M4 Load(const float* m)
{
    M4 out{};
    for (int i = 0; i < 16; ++i)
        out[i] = m[i];
    return out;
}

// With column vectors the product applies b first and a second, which is why the camera is built
// as projection times view.
M4 Multiply(const M4& a, const M4& b)
{
    M4 out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
    return out;
}

// A general inverse by cofactors; nullopt for a singular matrix.
std::optional<M4> Inverted(const M4& m)
{
    // Holds the transposed cofactors until the end, when dividing them by the determinant makes
    // them the inverse.
    M4 inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Written as a negated comparison so that a NaN determinant is rejected as well as one close
    // to zero.
    if (!(std::fabs(det) > 1e-30))
        return std::nullopt;
    for (double& value : inv)
        value /= det;
    return inv;
}

std::array<double, 4> Transform4(const M4& m, const std::array<double, 4>& v)
{
    std::array<double, 4> out{};
    for (int r = 0; r < 4; ++r)
        out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
    return out;
}

// Leaves out the fourth element. Columns 0 to 2 are the matrix's axes with their scale, column 3
// is its position.
V3 Column(const M4& m, int c) { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }

// The three axis values must stay consecutive and in x, y, z order, because the code converts
// between them and the indices 0 to 2 by arithmetic.
enum class Handle
{
    None,
    AxisX,
    AxisY,
    AxisZ,
    Uniform,
};

// Meaningful for the axis handles only: None would give -1 and Uniform 3, so callers deal with
// those before using the result as an index.
int AxisOf(Handle handle) { return static_cast<int>(handle) - static_cast<int>(Handle::AxisX); }

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Exact comparison is intended: the rectangle is what identifies a view, so a drag goes on
    // only while its view passes the very same numbers.
    bool operator==(const Rect&) const = default;
    // The right and bottom edges are outside, so two views side by side never both claim the
    // mouse.
    bool Contains(ImVec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// One drag of the program: what it was started on and the values it started from.
struct Drag
{
    bool active = false;
    Rect rect;
    OPERATION operation = TRANSLATE;
    Handle handle = Handle::None;
    M4 start{};
    V3 axis{};          // the dragged axis in world space, unit length
    // World length of a handle at the press. Dragging a scale handle by this length changes the
    // factor by 1.
    double axisLength = 1.0;
    double startParam = 0.0; // translate and scale: the nearest point's place on the axis
    V3 startVector{};   // rotate: from the centre to the pressed point, in the ring's plane
    ImVec2 pressMouse{};
    // Mouse position at the last evaluation, kept so that a resting mouse does not write the
    // matrix again.
    ImVec2 lastMouse{};
};

// Where the gizmo draws, the view it covers and its one drag.
struct GizmoContext
{
    // Belongs to ImGui and is used only while the context and frame recorded below still match.
    ImDrawList* drawList = nullptr;
    // The draw list lives for one frame of one ImGui context.
    ImGuiContext* drawListContext = nullptr;
    int drawListFrame = -1;
    Rect rect;
    Drag drag;
    // The handle under the mouse at the last Manipulate and the rectangle it was made in.
    Handle hovered = Handle::None;
    Rect hoveredRect;
    // The last recomposed components and matrix, so decomposing that matrix returns them unchanged.
    float lastTranslation[3] = {0.0f, 0.0f, 0.0f};
    float lastRotation[3] = {0.0f, 0.0f, 0.0f};
    float lastScale[3] = {1.0f, 1.0f, 1.0f};
    float lastMatrix[16] = {};
    // Stays false until the first recompose; before that the last values are mere defaults and
    // decomposing ignores them.
    bool hasLast = false;
    bool enabled = true;
};

GizmoContext& Context()
{
    // One instance serves all views, so there is at most one drag at a time.
    static GizmoContext context;
    return context;
}

// The view as the gizmo sees it this call: world to screen and the mouse's ray.
struct Camera
{
    M4 viewProjection{};
    std::optional<M4> inverse;
    Rect rect;

    std::optional<ImVec2> Project(const V3& p) const
    {
        const std::array<double, 4> clip = Transform4(viewProjection, {p[0], p[1], p[2], 1.0});
        // A point at or behind the camera has no place on screen; dividing by a negative w would
        // mirror it into view.
        if (clip[3] <= 1e-9)
            return std::nullopt;
        const double nx = clip[0] / clip[3];
        const double ny = clip[1] / clip[3];
        // Screen y grows downwards while clip y grows upwards, hence the opposite signs. In a
        // rectangle at (100, 50) of 800 by 600, clip position (0.5, 0.5) lands at x = 100 + 0.75 *
        // 800 = 700 and y = 50 + 0.25 * 600 = 200.
        return ImVec2(static_cast<float>(rect.x + (nx * 0.5 + 0.5) * rect.width),
                      static_cast<float>(rect.y + (0.5 - ny * 0.5) * rect.height));
    }

    // The mouse's ray from the near plane towards the far one; false when the view is singular.
    bool Ray(ImVec2 mouse, V3& origin, V3& direction) const
    {
        if (!inverse || rect.width <= 0.0f || rect.height <= 0.0f)
            return false;
        // Undoes the mapping of Project, so a projected point and the ray through its pixel agree.
        const double nx = (mouse.x - rect.x) / rect.width * 2.0 - 1.0;
        const double ny = 1.0 - (mouse.y - rect.y) / rect.height * 2.0;
        // Depths -1 and 1 are the near and far planes in OpenGL's clip space. Two points are
        // needed because the ray starts at a different place for each pixel.
        const std::array<double, 4> nearPoint = Transform4(*inverse, {nx, ny, -1.0, 1.0});
        const std::array<double, 4> farPoint = Transform4(*inverse, {nx, ny, 1.0, 1.0});
        if (nearPoint[3] == 0.0 || farPoint[3] == 0.0)
            return false;
        origin = {nearPoint[0] / nearPoint[3], nearPoint[1] / nearPoint[3], nearPoint[2] / nearPoint[3]};
        const V3 end = {farPoint[0] / farPoint[3], farPoint[1] / farPoint[3], farPoint[2] / farPoint[3]};
        direction = Normalised(Sub(end, origin));
        return Length(direction) > 0.0;
    }

    // The world length that shows as pixels on screen at p.
    double WorldLength(const V3& p, float pixels) const
    {
        const std::array<double, 4> clip = Transform4(viewProjection, {p[0], p[1], p[2], 1.0});
        // Length of the matrix's first row: how much clip x changes for one world unit in the
        // direction that moves a point sideways on screen.
        const double horizontal = std::hypot(viewProjection[0], std::hypot(viewProjection[4], viewProjection[8]));
        if (horizontal <= 0.0 || rect.width <= 0.0f)
            return 1.0;
        // The rectangle's width spans 2 units after the division by w, hence the factor 2. With w
        // = 10, a horizontal factor of 1 and a width of 800, 80 pixels come to 80 * 2 * 10 / 800 =
        // 2 world units.
        return pixels * 2.0 * std::fabs(clip[3]) / (horizontal * rect.width);
    }
};

// The place on the line origin + axis * t nearest the ray; nullopt when they run parallel.
std::optional<double> NearestOnAxis(const V3& origin, const V3& axis, const V3& rayOrigin, const V3& rayDirection)
{
    // Solves for the closest points of two lines and keeps the one on the axis. For the x axis
    // through the origin and a ray from (3, 0, 10) towards -z, d = -3, b = 0 and the denominator
    // is 1, so the result is 3. With a unit axis it is a world distance.
    const V3 w = Sub(origin, rayOrigin);
    const double a = Dot(axis, axis);
    const double b = Dot(axis, rayDirection);
    const double c = Dot(rayDirection, rayDirection);
    const double d = Dot(axis, w);
    const double e = Dot(rayDirection, w);
    // For unit directions this is the squared sine of the angle between the lines, so it nears
    // zero as they become parallel.
    const double denominator = a * c - b * b;
    if (std::fabs(denominator) < 1e-9)
        return std::nullopt;
    return (b * e - c * d) / denominator;
}

// Where the ray meets the plane through origin with that normal.
std::optional<V3> OnPlane(const V3& origin, const V3& normal, const V3& rayOrigin, const V3& rayDirection)
{
    // Near zero when the plane is seen edge-on; the hit point would then run off to infinity.
    const double facing = Dot(normal, rayDirection);
    if (std::fabs(facing) < 1e-9)
        return std::nullopt;
    const double t = Dot(normal, Sub(origin, rayOrigin)) / facing;
    return Add(rayOrigin, Mul(rayDirection, t));
}

float DistanceToSegment(ImVec2 p, ImVec2 a, ImVec2 b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // A segment of no length is treated as its single point, which avoids dividing by zero.
    float t = lengthSquared > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0f;
    // Past either end the distance is taken to that end, so a handle is not picked along the
    // extension of its line.
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool InBox(ImVec2 p, ImVec2 centre, float half)
{
    return std::fabs(p.x - centre.x) <= half && std::fabs(p.y - centre.y) <= half;
}

// Rodrigues' rotation of v about a unit axis.
V3 Rotated(const V3& v, const V3& axis, double angle)
{
    // The axis has to be of unit length, or the result is scaled as well. A positive angle turns x
    // towards y about z.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Add(Add(Mul(v, c), Mul(Cross(axis, v), s)), Mul(axis, Dot(axis, v) * (1.0 - c)));
}

// The three axes the handles stand on: the matrix's own for LOCAL and for scale, the world's else.
std::array<V3, 3> HandleAxes(const M4& matrix, OPERATION operation, MODE mode)
{
    // Scaling multiplies the matrix's own columns, so its handles must follow them even in world
    // mode.
    if (mode == LOCAL || operation == SCALE)
    {
        std::array<V3, 3> axes{};
        for (int i = 0; i < 3; ++i)
        {
            axes[i] = Normalised(Column(matrix, i));
            // An axis scaled to nothing has no direction left, so the world axis of the same index
            // stands in and the handle can still be drawn and picked.
            if (Length(axes[i]) == 0.0)
                axes[i] = V3{i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0};
        }
        return axes;
    }
    return {V3{1.0, 0.0, 0.0}, V3{0.0, 1.0, 0.0}, V3{0.0, 0.0, 1.0}};
}

// Two unit vectors spanning the plane whose normal is axis.
std::pair<V3, V3> PlaneBasis(const V3& axis)
{
    // The helper must not be parallel to the axis, or the cross product vanishes. For the x axis
    // the y axis is taken, giving u = z and v = -y.
    const V3 helper = std::fabs(axis[0]) < 0.9 ? V3{1.0, 0.0, 0.0} : V3{0.0, 1.0, 0.0};
    const V3 u = Normalised(Cross(axis, helper));
    // No normalising is needed, as axis and u are perpendicular unit vectors.
    return {u, Cross(axis, u)};
}

ImU32 AxisColour(int axis, bool hovered)
{
    if (hovered)
        return IM_COL32(255, 255, 0, 255);
    static constexpr ImU32 Colours[3] = {IM_COL32(255, 0, 0, 255), IM_COL32(0, 255, 0, 255),
                                         IM_COL32(0, 0, 255, 255)};
    return Colours[axis];
}

// The projected ring of an axis: points on screen, empty where a point falls behind the camera.
std::vector<ImVec2> RingPoints(const Camera& camera, const V3& centre, const V3& axis, double radius)
{
    const auto [u, v] = PlaneBasis(axis);
    std::vector<ImVec2> points;
    for (int i = 0; i <= RingSegments; ++i)
    {
        const double angle = 2.0 * Pi * i / RingSegments;
        const V3 p = Add(centre, Add(Mul(u, std::cos(angle) * radius), Mul(v, std::sin(angle) * radius)));
        // One point behind the camera drops the whole ring. Drawing and picking both loop from
        // index 1, so an empty list simply gives neither.
        const std::optional<ImVec2> screen = camera.Project(p);
        if (!screen)
            return {};
        points.push_back(*screen);
    }
    return points;
}

// Which handle of the gizmo lies under the mouse, nearest kind first: boxes, then lines.
Handle HandleUnder(const Camera& camera, ImVec2 mouse, OPERATION operation, const V3& centre,
                   const std::array<V3, 3>& axes, double length)
{
    const std::optional<ImVec2> origin = camera.Project(centre);
    if (!origin)
        return Handle::None;
    // Tested before the axes because all three lines start in this box and would otherwise take
    // the click.
    if (operation == SCALE && InBox(mouse, *origin, BoxPixels + 1.0f))
        return Handle::Uniform;
    Handle best = Handle::None;
    float bestDistance = PickPixels;
    for (int i = 0; i < 3; ++i)
    {
        // Starts beyond the current limit, so a ring that yields no points cannot be chosen.
        float distance = bestDistance + 1.0f;
        if (operation == ROTATE)
        {
            const std::vector<ImVec2> ring = RingPoints(camera, centre, axes[i], length);
            for (std::size_t k = 1; k < ring.size(); ++k)
                distance = std::min(distance, DistanceToSegment(mouse, ring[k - 1], ring[k]));
        }
        else
        {
            const std::optional<ImVec2> end = camera.Project(Add(centre, Mul(axes[i], length)));
            if (!end)
                continue;
            // The box at the end counts as a direct hit, which beats another axis whose line
            // merely passes close by.
            if (operation == SCALE && InBox(mouse, *end, BoxPixels + 1.0f))
                distance = 0.0f;
            else
                distance = DistanceToSegment(mouse, *origin, *end);
        }
        // On a tie the later axis wins: with the mouse exactly on the centre of a translate gizmo
        // all three distances are 0 and AxisZ is returned.
        if (distance <= bestDistance)
        {
            bestDistance = distance;
            best = static_cast<Handle>(static_cast<int>(Handle::AxisX) + i);
        }
    }
    return best;
}

void DrawGizmo(ImDrawList* drawList, const Camera& camera, OPERATION operation, const V3& centre,
               const std::array<V3, 3>& axes, double length, Handle highlighted)
{
    const std::optional<ImVec2> origin = camera.Project(centre);
    if (drawList == nullptr || !origin)
        return;
    // Keeps the handles inside the view, intersected with the clip already in force. Every path
    // after this has to reach PopClipRect, so the early return comes before it.
    drawList->PushClipRect(ImVec2(camera.rect.x, camera.rect.y),
                           ImVec2(camera.rect.x + camera.rect.width, camera.rect.y + camera.rect.height), true);
    for (int i = 0; i < 3; ++i)
    {
        const bool lit = highlighted == static_cast<Handle>(static_cast<int>(Handle::AxisX) + i);
        const ImU32 colour = AxisColour(i, lit);
        if (operation == ROTATE)
        {
            const std::vector<ImVec2> ring = RingPoints(camera, centre, axes[i], length);
            for (std::size_t k = 1; k < ring.size(); ++k)
                drawList->AddLine(ring[k - 1], ring[k], colour, LineThickness);
            continue;
        }
        const std::optional<ImVec2> end = camera.Project(Add(centre, Mul(axes[i], length)));
        if (!end)
            continue;
        drawList->AddLine(*origin, *end, colour, LineThickness);
        if (operation == TRANSLATE)
        {
            const float dx = end->x - origin->x;
            const float dy = end->y - origin->y;
            const float span = std::hypot(dx, dy);
            // An axis pointing almost straight at the camera has no usable direction on screen, so
            // it gets no arrowhead.
            if (span > 0.5f)
            {
                const ImVec2 along(dx / span, dy / span);
                const ImVec2 across(-along.y, along.x);
                const ImVec2 tip(end->x + along.x * ArrowPixels, end->y + along.y * ArrowPixels);
                const ImVec2 points[3] = {tip,
                                          ImVec2(end->x + across.x * ArrowPixels * 0.5f, end->y + across.y * ArrowPixels * 0.5f),
                                          ImVec2(end->x - across.x * ArrowPixels * 0.5f, end->y - across.y * ArrowPixels * 0.5f)};
                drawList->AddConvexPolyFilled(points, 3, colour);
            }
        }
        else
        {
            drawList->AddRectFilled(ImVec2(end->x - BoxPixels, end->y - BoxPixels),
                                    ImVec2(end->x + BoxPixels, end->y + BoxPixels), colour);
        }
    }
    // Drawn after the axes so that the centre box covers the ends of their lines.
    if (operation == SCALE)
    {
        const ImU32 colour = highlighted == Handle::Uniform ? IM_COL32(255, 255, 0, 255) : IM_COL32(255, 255, 255, 255);
        drawList->AddRectFilled(ImVec2(origin->x - BoxPixels, origin->y - BoxPixels),
                                ImVec2(origin->x + BoxPixels, origin->y + BoxPixels), colour);
    }
    drawList->PopClipRect();
}

// Starts the drag on the handle under the mouse.
void BeginDrag(GizmoContext& context, const Camera& camera, OPERATION operation, const M4& matrix,
               const std::array<V3, 3>& axes, double length, Handle handle, ImVec2 mouse)
{
    // Built in a local and stored only at the end, so a press whose ray gives no answer leaves the
    // context without a drag.
    Drag drag;
    drag.rect = context.rect;
    drag.operation = operation;
    drag.handle = handle;
    drag.start = matrix;
    drag.axisLength = length;
    drag.pressMouse = mouse;
    drag.lastMouse = mouse;
    const V3 centre = Column(matrix, 3);
    // Uniform scaling depends on vertical mouse travel alone and needs neither an axis nor a ray.
    if (handle != Handle::Uniform)
    {
        drag.axis = axes[AxisOf(handle)];
        V3 rayOrigin{}, rayDirection{};
        if (!camera.Ray(mouse, rayOrigin, rayDirection))
            return;
        if (operation == ROTATE)
        {
            const std::optional<V3> hit = OnPlane(centre, drag.axis, rayOrigin, rayDirection);
            if (!hit)
                return;
            drag.startVector = Sub(*hit, centre);
        }
        else
        {
            const std::optional<double> t = NearestOnAxis(centre, drag.axis, rayOrigin, rayDirection);
            if (!t)
                return;
            drag.startParam = *t;
        }
    }
    drag.active = true;
    context.drag = drag;
}

// The matrix the drag makes of its starting one with the mouse where it is now; nullopt when the
// mouse's ray gives no answer (parallel to the axis or the plane). What the drag does not move is
// kept as current has it, so the caller's rounding of its own values never reads as a change.
std::optional<M4> Dragged(const Drag& drag, const Camera& camera, ImVec2 mouse, const M4& current)
{
    // Each result is worked out from the starting matrix, not from the last result, so rounding
    // does not pile up and moving the mouse back restores the start.
    M4 out = drag.start;
    const V3 centre = Column(drag.start, 3);
    if (drag.handle == Handle::Uniform)
    {
        // Moving up enlarges: 100 pixels up gives 2, 50 down gives 0.5, and 100 or more down is
        // held at 0.001.
        const double factor = std::max(LeastScale, 1.0 + (drag.pressMouse.y - mouse.y) / UniformPixels);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                out[c * 4 + r] = drag.start[c * 4 + r] * factor;
        return out;
    }
    V3 rayOrigin{}, rayDirection{};
    if (!camera.Ray(mouse, rayOrigin, rayDirection))
        return std::nullopt;
    if (drag.operation == ROTATE)
    {
        const std::optional<V3> hit = OnPlane(centre, drag.axis, rayOrigin, rayDirection);
        if (!hit)
            return std::nullopt;
        const V3 now = Sub(*hit, centre);
        // Signed angle about the axis. Both arguments carry the product of the two lengths, which
        // cancels out, so the distance from the centre does not matter. About z, from (2, 0, 0) to
        // (0, 3, 0), it is atan2(6, 0), or 90 degrees.
        const double angle = std::atan2(Dot(drag.axis, Cross(drag.startVector, now)), Dot(drag.startVector, now));
        // Turns the three axis columns and leaves the position alone, so the object rotates about
        // its own centre and keeps its scale.
        for (int c = 0; c < 3; ++c)
        {
            const V3 column = Rotated(Column(drag.start, c), drag.axis, angle);
            for (int r = 0; r < 3; ++r)
                out[c * 4 + r] = column[r];
        }
        return out;
    }
    const std::optional<double> t = NearestOnAxis(centre, drag.axis, rayOrigin, rayDirection);
    if (!t)
        return std::nullopt;
    if (drag.operation == TRANSLATE)
    {
        // Subtracting the parameter of the press keeps the centre from jumping to the mouse:
        // pressed at 1.5 and now at 4, it moves by 2.5 from where it started.
        const V3 moved = Add(centre, Mul(drag.axis, *t - drag.startParam));
        out = current;
        // Along the world x axis only x is written, while y and z keep the caller's exact values.
        for (int r = 0; r < 3; ++r)
            if (drag.axis[r] != 0.0)
                out[12 + r] = moved[r];
        return out;
    }
    const int axis = AxisOf(drag.handle);
    // With a handle 2 units long, pressed at 2 and dragged to 3, the factor is 1 + 1 / 2 = 1.5.
    // Dragging through the centre stops at the least factor instead of mirroring the axis.
    const double factor = std::max(LeastScale, 1.0 + (*t - drag.startParam) / drag.axisLength);
    out = current;
    for (int r = 0; r < 3; ++r)
        out[axis * 4 + r] = drag.start[axis * 4 + r] * factor;
    return out;
}

// The angle nearest reference among angle + k * 360.
float NearestTurn(float angle, float reference)
{
    // For angle -170 and reference 185 the difference of 355 rounds to one turn, giving 190.
    return angle + 360.0f * std::round((reference - angle) / 360.0f);
}
} // namespace

void SetDrawlist()
{
    // The context and frame number are stored with the list so that Manipulate can tell a list of
    // an earlier frame, which must not be drawn into, from a current one.
    GizmoContext& context = Context();
    context.drawList = ImGui::GetWindowDrawList();
    context.drawListContext = ImGui::GetCurrentContext();
    context.drawListFrame = ImGui::GetFrameCount();
}

void SetRect(float x, float y, float width, float height)
{
    Context().rect = Rect{x, y, width, height};
}

// Returns true only when a drag has written the matrix in this call; the call that starts a drag
// returns false.
bool Manipulate(const float* view, const float* projection, OPERATION operation, MODE mode, float* matrix,
                float*, const float*)
{
    GizmoContext& context = Context();
    // Reset before the pointer check, so a call that returns early does not leave an old hover
    // behind.
    context.hovered = Handle::None;
    context.hoveredRect = context.rect;
    if (view == nullptr || projection == nullptr || matrix == nullptr)
        return false;

    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 mouse = io.MousePos;
    // Done before the rectangles are compared, so releasing the button ends the drag whichever
    // view is handled first.
    if (context.drag.active && !io.MouseDown[0])
        context.drag.active = false;

    Camera camera;
    camera.viewProjection = Multiply(Load(projection), Load(view));
    camera.inverse = Inverted(camera.viewProjection);
    camera.rect = context.rect;

    const M4 current = Load(matrix);
    const V3 centre = Column(current, 3);
    const double length = camera.WorldLength(centre, AxisPixels);
    const std::array<V3, 3> axes = HandleAxes(current, operation, mode);

    // While a drag belongs to another rectangle, this view neither moves its matrix nor picks a
    // handle.
    const bool dragHere = context.drag.active && context.drag.rect == context.rect;
    Handle under = Handle::None;
    if (context.enabled && !context.drag.active && context.rect.Contains(mouse))
        under = HandleUnder(camera, mouse, operation, centre, axes, length);
    context.hovered = dragHere ? context.drag.handle : under;

    bool changed = false;
    if (dragHere && context.drag.operation == operation)
    {
        if (mouse.x != context.drag.lastMouse.x || mouse.y != context.drag.lastMouse.y)
        {
            // Recorded even if the ray gives no answer; the matrix then stays as it is until the
            // mouse moves again.
            context.drag.lastMouse = mouse;
            if (const std::optional<M4> next = Dragged(context.drag, camera, mouse, current))
            {
                for (int i = 0; i < 16; ++i)
                    matrix[i] = static_cast<float>((*next)[i]);
                changed = true;
            }
        }
    }
    else if (!context.drag.active && under != Handle::None && ImGui::IsMouseClicked(0))
    {
        // Only records the starting state; the matrix first changes in a later call, once the
        // mouse has moved.
        BeginDrag(context, camera, operation, current, axes, length, under, mouse);
    }

    // Read again because the drag may just have changed it, so the gizmo is drawn at the new place
    // without lagging a call behind.
    const M4 shown = Load(matrix);
    const bool setThisFrame =
        context.drawListContext == ImGui::GetCurrentContext() && context.drawListFrame == ImGui::GetFrameCount();
    DrawGizmo(setThisFrame && context.drawList != nullptr ? context.drawList : ImGui::GetWindowDrawList(), camera, operation,
              Column(shown, 3), HandleAxes(shown, operation, mode), camera.WorldLength(Column(shown, 3), AxisPixels),
              context.hovered);
    return changed;
}

// Disabling stops hovering and new drags, while a drag already under way carries on until the
// button is released.
void Enable(bool enable)
{
    Context().enabled = enable;
}

bool IsOver()
{
    const GizmoContext& context = Context();
    // The rectangle check limits the answer to the view the hover was found in: after SetRect for
    // another view it is false until Manipulate runs there.
    return context.hovered != Handle::None && context.hoveredRect == context.rect;
}

bool IsUsing()
{
    // Holds for a drag in any view. The flag is cleared only inside Manipulate, so it stays set
    // until a call there sees the button up.
    return Context().drag.active;
}

// Scale is applied first, then rotation, then translation. Angles are in degrees, and the first
// three arrays need three floats each, the matrix sixteen.
void RecomposeMatrixFromComponents(const float* translation, const float* rotation, const float* scale, float* matrix)
{
    Mtx44 rotationMatrix;
    mtx44RotRad(rotationMatrix, rotation[0] * Math::DEG_TO_RAD, rotation[1] * Math::DEG_TO_RAD,
                rotation[2] * Math::DEG_TO_RAD);
    Mtx44 scaleMatrix;
    mtx44Scale(scaleMatrix, scale[0], scale[1], scale[2]);
    Mtx44 translationMatrix;
    mtx44Translate(translationMatrix, translation[0], translation[1], translation[2]);
    // The engine keeps its matrices row by row; the gizmo reads them column by column.
    const Mtx44 composed = translationMatrix * (rotationMatrix * scaleMatrix);
    // Transposes while copying: the x translation at composed.m[3] ends up in matrix[12].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix[c * 4 + r] = composed.m[r * 4 + c];

    GizmoContext& context = Context();
    std::memcpy(context.lastTranslation, translation, sizeof(context.lastTranslation));
    std::memcpy(context.lastRotation, rotation, sizeof(context.lastRotation));
    std::memcpy(context.lastScale, scale, sizeof(context.lastScale));
    std::memcpy(context.lastMatrix, matrix, sizeof(context.lastMatrix));
    context.hasLast = true;
}

// Takes the column-major layout that recomposing writes. Each of the three outputs may be null if
// the caller does not need it.
void DecomposeMatrixToComponents(const float* matrix, float* translation, float* rotation, float* scale)
{
    GizmoContext& context = Context();
    const M4 m = Load(matrix);
    // Exact lengths: the engine's own decomposition goes through the approximate square root.
    const V3 sizes = {Length(Column(m, 0)), Length(Column(m, 1)), Length(Column(m, 2))};
    // A column of zero length yields zeros instead of a division by zero.
    auto unit = [&](int c, int r) { return sizes[c] > 0.0 ? m[c * 4 + r] / sizes[c] : 0.0; };
    // R = Rz * Ry * Rx: its first column is (cz cy, sz cy, -sy), its last row (-sy, cy sx, cy cx).
    const double a = unit(0, 0);
    const double b = unit(0, 1);
    // This is the size of cos y. Being non-negative, it keeps y between -90 and 90 degrees.
    const double across = std::sqrt(a * a + b * b);
    double x = 0.0;
    const double y = std::atan2(-unit(0, 2), across);
    double z = 0.0;
    // With cos y near zero, x and z turn about the same line and cannot be told apart. With z held
    // at 0, the elements read here are sin x and cos x.
    if (across < 1e-6)
        x = std::atan2(-unit(2, 1), unit(1, 1)); // straight up or down: all of the turn goes into x
    else
    {
        z = std::atan2(b, a);
        x = std::atan2(unit(1, 2), unit(2, 2));
    }
    Vec3D angles(static_cast<float>(x * 180.0 / Pi), static_cast<float>(y * 180.0 / Pi),
                 static_cast<float>(z * 180.0 / Pi));
    correctAngleDomains(angles);
    // One orientation has several sets of angles, (0, 0, 0) and (180, 180, 180) for instance, so
    // the last recomposed set is passed along as the reference.
    if (context.hasLast)
        orientRotationToOldRotation(angles, Vec3D(context.lastRotation[0], context.lastRotation[1], context.lastRotation[2]));

    // An identical matrix gives back the exact components it was made from, even the angles of an
    // axis scaled to zero, which the matrix no longer holds.
    const bool sameAsLast = context.hasLast && std::memcmp(matrix, context.lastMatrix, sizeof(context.lastMatrix)) == 0;
    for (int i = 0; i < 3; ++i)
    {
        float angle = angles.v[i];
        float size = static_cast<float>(sizes[i]);
        if (context.hasLast)
        {
            // Keeps full turns the matrix cannot express: with 370 stored, a decomposed 10 becomes
            // 370 again.
            angle = NearestTurn(angle, context.lastRotation[i]);
            if (sameAsLast || std::fabs(angle - context.lastRotation[i]) < RestTolerance)
                angle = context.lastRotation[i];
            // The tolerance is relative, so it suits large and small scales alike: 0.01 at a scale
            // of 100, 0.0001 at 1.
            if (sameAsLast || std::fabs(size - context.lastScale[i]) < RestTolerance * std::fabs(context.lastScale[i]))
                size = context.lastScale[i];
        }
        if (translation != nullptr)
            translation[i] = sameAsLast ? context.lastTranslation[i] : matrix[12 + i];
        if (rotation != nullptr)
            rotation[i] = angle;
        if (scale != nullptr)
            scale[i] = size;
    }
}
} // namespace ImGuizmo
