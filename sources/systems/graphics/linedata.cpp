/*
 * Collects coloured line segments and draws them with OpenGL. The Draw methods append to the
 * shared frameLines batch, which RenderLines draws and RenderedDataClean empties; without that
 * clearing the segments pile up from frame to frame. AddLineSegment and the Update methods work on
 * the object's own list instead, which Render draws. InitLineData must run on an object before its
 * Render can show anything, and that includes frameLines.
 */
#include "systems/graphics/linedata.h"

#include "systems/core/math/vec3d.h"

#include <GL/glew.h>

#include <cmath>
#include <stdexcept>

namespace
{
// Every circle is 45 segments of 8 degrees.
constexpr int CircleSteps = 45;
constexpr float StepAngle = 0.13962634f;
constexpr float HalfTurn = 3.1415927f;
constexpr std::size_t ReservedFrameSegments = 250;

Vec3D Normalized(const Vec3D& v)
{
    Vec3D out;
    vec3Normalize(out, v);
    return out;
}

// Angle 0 lies on u and a quarter turn on v. The two must be perpendicular unit vectors, or the
// circle comes out as an ellipse.
Vec3D CirclePoint(const Vec3D& centre, float radius, const Vec3D& u, const Vec3D& v, float angle)
{
    return centre + (u * std::cos(angle) + v * std::sin(angle)) * radius;
}

void AddSegment(const Vec3D& from, const Vec3D& to, const Vec3D& colour)
{
    frameLines.m_lineSegVec.push_back(_LineSegment{_Point{from, colour}, _Point{to, colour}});
}

void AddArc(const Vec3D& centre, float radius, const Vec3D& u, const Vec3D& v, float from, float to,
            const Vec3D& colour)
{
    AddSegment(CirclePoint(centre, radius, u, v, from), CirclePoint(centre, radius, u, v, to), colour);
}

void AddCircle(const Vec3D& centre, float radius, const Vec3D& u, const Vec3D& v, const Vec3D& colour)
{
    for (int i = 0; i < CircleSteps; ++i)
    {
        // The angle is computed from i instead of being summed up, so rounding errors do not grow
        // around the circle.
        const float t = static_cast<float>(i) * StepAngle;
        AddArc(centre, radius, u, v, t, t + StepAngle, colour);
    }
}

void Offset(_LineSegment& segment, const Vec3D& offset)
{
    segment.start.pnts += offset;
    segment.end.pnts += offset;
}
} // namespace

// [SECTION] The frame's batch

void LineData::InitLineData(Shader* shader)
{
    mShader = shader;
    // Existing names are kept, so calling this again only replaces the shader and leaks no
    // buffers.
    if (m_vbo == 0)
        glGenBuffers(1, &m_vbo);
    if (m_vao == 0)
        glGenVertexArrays(1, &m_vao);
    if (frameLines.m_lineSegVec.capacity() < ReservedFrameSegments)
        frameLines.m_lineSegVec.reserve(ReservedFrameSegments);
}

void LineData::DeleteBuffer()
{
    if (m_vbo != 0)
        glDeleteBuffers(1, &m_vbo);
    if (m_vao != 0)
        glDeleteVertexArrays(1, &m_vao);
    // Zeroed names make Render skip drawing and let InitLineData create new objects.
    m_vbo = 0;
    m_vao = 0;
}

void LineData::DrawLine(const Vec3D& from, const Vec3D& to, const Vec4D& colour)
{
    AddSegment(from, to, Vec3D(colour.x, colour.y, colour.z));
}

void LineData::DrawSphere(const Vec3D& centre, float radius, const Vec3D& colour)
{
    const Vec3D x(1.0f, 0.0f, 0.0f);
    const Vec3D y(0.0f, 1.0f, 0.0f);
    const Vec3D z(0.0f, 0.0f, 1.0f);
    // Three great circles, one in each coordinate plane, make 3 * 45 = 135 segments.
    AddCircle(centre, radius, x, y, colour);
    AddCircle(centre, radius, z, y, colour);
    AddCircle(centre, radius, z, x, colour);
}

void LineData::DrawCapsule(const Vec3D& centre, const float& height, const float& radius, const Vec3D& sideA,
                           const Vec3D& up, const Vec3D& sideB, const Vec3D& colour)
{
    // The height includes both caps, so one below the diameter has no valid shape and draws
    // nothing. A height equal to the diameter draws a sphere.
    if (height - 2.0f * radius < 0.0f)
        return;
    const Vec3D a = Normalized(up);
    const Vec3D s1 = Normalized(sideA);
    const Vec3D s2 = Normalized(sideB);
    // This is half the straight part: height 4 and radius 1 give h = 1, so the cap centres lie 1
    // from the centre and the tips 2.
    const float h = (height - 2.0f * radius) / 2.0f;
    const Vec3D top = centre + a * h;
    const Vec3D bottom = centre - a * h;
    const float fullTurn = 2.0f * HalfTurn;
    for (int i = 0; i < CircleSteps; ++i)
    {
        const float t = static_cast<float>(i) * StepAngle;
        AddArc(top, radius, s2, s1, t, t + StepAngle, colour);
        AddArc(bottom, radius, s2, s1, t, t + StepAngle, colour);
        // The domes: 23 steps each, from 0 to 184 degrees.
        if (t < HalfTurn)
        {
            AddArc(top, radius, s2, a, t, t + StepAngle, colour);
            AddArc(top, radius, s1, a, t, t + StepAngle, colour);
            // Running backwards from the full turn makes the sine negative, which bends the lower
            // dome away from up.
            AddArc(bottom, radius, s2, a, fullTurn - t, fullTurn - t - StepAngle, colour);
            AddArc(bottom, radius, s1, a, fullTurn - t, fullTurn - t - StepAngle, colour);
        }
    }
    // Four straight lines join the rings where they cross the two side axes.
    AddSegment(top + s2 * radius, bottom + s2 * radius, colour);
    AddSegment(top - s2 * radius, bottom - s2 * radius, colour);
    AddSegment(top + s1 * radius, bottom + s1 * radius, colour);
    AddSegment(top - s1 * radius, bottom - s1 * radius, colour);
}

void LineData::DrawCone(const Vec3D& apex, const Vec3D& direction, const float& length, const float& angle)
{
    const Vec3D colour(0.0f, 1.0f, 0.5f);
    const Vec3D n = Normalized(direction);
    // Any vector perpendicular to the axis will do as the first side, so the cross product with x
    // is tried first.
    Vec3D side = vec3CrossProduct(n, Vec3D(1.0f, 0.0f, 0.0f));
    // A direction along x has no cross product with it to build on.
    side = vec3SquareLength(side) < 0.005f ? Vec3D(0.0f, 1.0f, 0.0f) : Normalized(side);
    const Vec3D up = Normalized(vec3CrossProduct(side, n));
    // The direction is used as passed, not normalized, so length is a true distance only when
    // direction has unit length.
    const Vec3D base = apex + direction * length;
    // The angle is the full opening in radians: a right angle and length 2 give a radius of tan(45
    // degrees) * 2 = 2.
    const float r = std::tan(angle / 2.0f) * length;
    AddCircle(base, r, up, side, colour);
    AddSegment(base + up * r, apex, colour);
    AddSegment(base - up * r, apex, colour);
    AddSegment(base + side * r, apex, colour);
    AddSegment(base - side * r, apex, colour);
}

void LineData::RenderLines()
{
    // Drawing leaves the batch filled; emptying it is a separate call.
    frameLines.Render();
}

void LineData::RenderedDataClean()
{
    frameLines.m_lineSegVec.clear();
}

// [SECTION] This object's segments

void LineData::AddLineSegment(const Vec3D& from, const Vec3D& to)
{
    const Vec3D black(0.0f, 0.0f, 0.0f);
    m_lineSegVec.push_back(_LineSegment{_Point{from, black}, _Point{to, black}});
}

void LineData::AddLineSegment(float x1, float y1, float z1, float x2, float y2, float z2)
{
    AddLineSegment(Vec3D(x1, y1, z1), Vec3D(x2, y2, z2));
}

void LineData::RemoveLineSegment(unsigned index)
{
    if (index >= m_lineSegVec.size())
        return;
    // Segments after the removed one move down by one, so indices held by a caller shift too.
    m_lineSegVec.erase(m_lineSegVec.begin() + index);
}

// The reference points into the vector, so adding or removing segments can invalidate it.
_LineSegment& LineData::GetLineSegment(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_lineSegVec.size())
        throw std::out_of_range("LineData::GetLineSegment: no segment at that index");
    return m_lineSegVec[static_cast<std::size_t>(index)];
}

void LineData::UpdateLineData(const Vec3D& offset)
{
    for (_LineSegment& segment : m_lineSegVec)
        Offset(segment, offset);
}

void LineData::UpdateLineSegment(const Vec3D& offset, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_lineSegVec.size())
        return;
    Offset(m_lineSegVec[static_cast<std::size_t>(index)], offset);
}

void LineData::UpdateLineDataAbsolute(const Vec3D& position)
{
    // An empty list has no centre, and the division below would be by zero.
    if (m_lineSegVec.empty())
        return;
    Vec3D sum(0.0f, 0.0f, 0.0f);
    for (const _LineSegment& segment : m_lineSegVec)
        sum += segment.start.pnts + segment.end.pnts;
    // The centre is the mean of all end points, where a point shared by two segments counts twice.
    // A segment from x = 0 to x = 2 has its centre at 1, so moving it to 5 shifts it by 4, to 4
    // and 6.
    const Vec3D centre = sum / static_cast<float>(2 * m_lineSegVec.size());
    UpdateLineData(position - centre);
}

void LineData::Render()
{
    // No vertex array means no GL set-up (no context): there is nothing to draw with.
    if (m_lineSegVec.empty() || m_vao == 0)
        return;
    // No shader is bound here, so the caller must have the right program in use.
    glLineWidth(3.5f);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // The whole list is uploaded on each call, so changes to the segments need no separate update.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_lineSegVec.size() * sizeof(_LineSegment)),
                 m_lineSegVec.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The position is read from the start of _Point and the colour from col, with one _Point as
    // the stride.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(_Point), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(_Point), reinterpret_cast<const void*>(offsetof(_Point, col)));
    // Each segment supplies two vertices.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(2 * m_lineSegVec.size()));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}
