#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"

#include <cstddef>
#include <vector>

class Shader;

// One end of a debug line: position, then colour; the vertex layout of the lines program.
struct _Point
{
    Vec3D pnts;
    Vec3D col;
};

// Two ends, uploaded unchanged as two 24-byte line vertices.
struct _LineSegment
{
    _Point start;
    _Point end;
};

static_assert(sizeof(_Point) == 24);
static_assert(sizeof(_LineSegment) == 48);
static_assert(offsetof(_LineSegment, end) == 24);

VESPER_STRUCT_NAME(_Point);
VESPER_STRUCT_NAME(_LineSegment);

// A wire sphere of debug lines: its radius, the number of rings and the angle between them, its
// centre and its colour.
struct _SphereSegment
{
    float radius = 0.0f;
    int iterations = 0;
    float angle = 0.0f;
    Vec3D position;
    Vec3D color;
};

VESPER_STRUCT_NAME(_SphereSegment);

// Coloured line segments drawn as GL lines. The static Draw operations add wire shapes to the
// frame's batch frameLines, which the frame draws once and the game loop empties; an object can
// also keep a persistent set of its own.
class LineData
{
public:
    LineData() = default;
    LineData(const LineData&) = default;
    LineData(LineData&&) = default;
    LineData& operator=(const LineData&) = default;
    LineData& operator=(LineData&&) = default;

    // [SECTION] The frame's batch
    // Keeps the lines program, makes the shared buffers and reserves room for 250 segments.
    static void InitLineData(Shader* shader);
    static void DeleteBuffer();
    // Both ends take colour's r, g, b; alpha is dropped.
    static void DrawLine(const Vec3D& from, const Vec3D& to, const Vec4D& colour);
    // Three circles in the world's XY, ZY and ZX planes.
    static void DrawSphere(const Vec3D& centre, float radius, const Vec3D& colour);
    // Two rings, two domes and four side lines; nothing when height is below twice the radius.
    static void DrawCapsule(const Vec3D& centre, const float& height, const float& radius, const Vec3D& sideA,
                            const Vec3D& up, const Vec3D& sideB, const Vec3D& colour);
    // The base circle and four lines to the apex; angle is the full opening in radians.
    static void DrawCone(const Vec3D& apex, const Vec3D& direction, const float& length, const float& angle);
    static void RenderLines();
    // Empties the batch, keeping its storage.
    static void RenderedDataClean();

    // [SECTION] This object's segments
    // Appends a black segment.
    void AddLineSegment(const Vec3D& from, const Vec3D& to);
    void AddLineSegment(float x1, float y1, float z1, float x2, float y2, float z2);
    // Keeps the order of the others; an index at or past the end does nothing.
    void RemoveLineSegment(unsigned index);
    // Throws std::out_of_range for an index outside the set.
    _LineSegment& GetLineSegment(int index);
    // Adds offset to both ends of every segment.
    void UpdateLineData(const Vec3D& offset);
    // Adds offset to both ends of one segment; an index outside the set does nothing.
    void UpdateLineSegment(const Vec3D& offset, int index);
    // Moves the set so that the mean of all its end points lies at position; an empty set stays.
    void UpdateLineDataAbsolute(const Vec3D& position);
    // Draws the segments with the current program into the bound target; nothing when empty.
    void Render();

    std::vector<_LineSegment> m_lineSegVec;

    // The lines program (not owned) and the buffer and vertex array every LineData draws with.
    static inline Shader* mShader = nullptr;
    static inline unsigned m_vbo = 0;
    static inline unsigned m_vao = 0;

    VESPER_ALLOCATION_FAMILY(LineData, "class LineData");
};

// The frame's debug lines, filled by anyone during a frame.
extern LineData frameLines;
