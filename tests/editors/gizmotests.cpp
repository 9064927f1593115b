/*
 * Checks the gizmo's matrix conversions directly and its mouse handling through simulated drags.
 * An orthographic camera turns world points into whole pixels, the fixture moves the mouse there
 * and draws one gizmo per frame, and the matrix left behind is compared with one composed from the
 * expected translation, angles and scale. The gizmo keeps state between calls: the components last
 * recomposed, which steer later decompositions, and the drag in progress. The order of Compose
 * calls, and of hover, press, move and release frames, is therefore part of what is tested.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "support/imguiheadless.h"
#include "systems/editors/gizmo/imguizmo.h"
#include "vesperengines/transform.h"

namespace
{
using Matrix = std::array<float, 16>;
using Vec = std::array<double, 3>;

// The handles' length on screen for an axis lying across the view.
constexpr float HandlePixels = 80.0f;

// An orthographic camera 20 units across a 400-pixel square at (100, 50): 20 pixels to the unit
// with the origin at (300, 250), so whole world tenths land on whole pixels (Dear ImGui floors the
// mouse). Each view shows two axes face-on: the front view x and y, the side view z and y, the
// top view x and z.
constexpr float RectX = 100.0f;
constexpr float RectY = 50.0f;
constexpr float RectSize = 400.0f;
// Ties world lengths to the handles: 80 pixels are 80 / 20 = 4 units, the length the tests use for
// an arrow and for a ring's radius.
constexpr double PixelsPerUnit = 20.0;

// The values index the table of turns in OrthoView, so the order here and the order of the rows
// there must stay the same.
enum class Facing
{
    Front,
    Side,
    Top,
};

struct OrthoView
{
    Matrix view{};
    // Both matrices are stored column by column, as the gizmo reads them, while turn is kept row
    // by row in doubles for Screen's own arithmetic.
    Matrix projection{};
    // World to camera, row by row: right, up, back.
    double turn[3][3]{};

    explicit OrthoView(Facing facing = Facing::Front)
    {
        // The last row of each turn is the world axis that points at the viewer: z for the front,
        // x for the side, y for the top. In the side view world z runs to the left, so (0, 0, 4)
        // lands at 300 - 80 = 220 across.
        static constexpr double Turns[3][3][3] = {
            {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
            {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
            {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        };
        std::memcpy(turn, Turns[static_cast<int>(facing)], sizeof(turn));
        view.fill(0.0f);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                view[c * 4 + r] = static_cast<float>(turn[r][c]);
        view[15] = 1.0f;
        projection.fill(0.0f);
        // A factor of 0.1 takes 10 units to the edge of clip space, which is half the rectangle,
        // 200 pixels, and so gives the 20 pixels per unit that Screen assumes. The fourth row
        // leaves w at 1, so depth does not change sizes.
        projection[0] = 0.1f;
        projection[5] = 0.1f;
        projection[10] = -0.01f;
        projection[15] = 1.0f;
    }

    // Must agree with view and projection, or presses would miss the handles. Screen y grows
    // downwards, hence the minus: in the front view (0.3, 0.1, -0.2) becomes (306, 248). Rounding
    // removes the tiny errors that flooring would turn into a whole pixel.
    ImVec2 Screen(const std::array<double, 3>& p) const
    {
        const double x = turn[0][0] * p[0] + turn[0][1] * p[1] + turn[0][2] * p[2];
        const double y = turn[1][0] * p[0] + turn[1][1] * p[1] + turn[1][2] * p[2];
        return ImVec2(static_cast<float>(std::round(RectX + RectSize / 2 + PixelsPerUnit * x)),
                      static_cast<float>(std::round(RectY + RectSize / 2 - PixelsPerUnit * y)));
    }
};

Vec Plus(const Vec& a, const Vec& b, double s = 1.0) { return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2]}; }
Vec Unit(int axis) { return {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0}; }

// More than a conversion: the gizmo remembers these components as the last recomposed ones, and a
// later decomposition picks its angles near them. An extra call between two steps of a test can
// change the angles read back.
Matrix Compose(const std::array<float, 3>& t, const std::array<float, 3>& r, const std::array<float, 3>& s)
{
    Matrix m{};
    ImGuizmo::RecomposeMatrixFromComponents(t.data(), r.data(), s.data(), m.data());
    return m;
}

// Columns 0 to 2 are the object's own axes in the world, with their scale, and column 3 is its
// position.
Vec Column(const Matrix& m, int c) { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }

void ExpectMatrixNear(const Matrix& actual, const Matrix& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Drives the gizmo in one rectangle of a headless frame, the mouse moved by hand between frames.
class GizmoLayerTest : public ::testing::Test
{
protected:
    ImGuiHeadless imgui{ImVec2(1280.0f, 720.0f)};
    OrthoView camera;

    struct Result
    {
        bool changed = false;
        bool over = false;
        bool usingIt = false;
    };

    // The rectangle has to be set before Manipulate, which maps the mouse through it, and the two
    // queries are read straight afterwards, while they still speak of this gizmo. The matrix is
    // changed in place. Another x shows the same view elsewhere on the display.
    Result Frame(ImGuizmo::OPERATION operation, ImGuizmo::MODE mode, Matrix& matrix, float x = RectX)
    {
        Result result;
        imgui.Frame([&] {
            ImGuizmo::SetRect(x, RectY, RectSize, RectSize);
            result.changed = ImGuizmo::Manipulate(camera.view.data(), camera.projection.data(), operation, mode,
                                                  matrix.data());
            result.over = ImGuizmo::IsOver();
            result.usingIt = ImGuizmo::IsUsing();
        });
        return result;
    }

    // Rest over from, press, travel to to, release: the matrix as the drag leaves it.
    Matrix Drag(ImGuizmo::OPERATION operation, ImGuizmo::MODE mode, Matrix matrix, ImVec2 from, ImVec2 to)
    {
        imgui.IO().MouseDown[0] = false;
        imgui.MoveMouse(from);
        EXPECT_TRUE(Frame(operation, mode, matrix).over);
        imgui.IO().MouseDown[0] = true;
        EXPECT_FALSE(Frame(operation, mode, matrix).changed);
        imgui.MoveMouse(to);
        EXPECT_TRUE(Frame(operation, mode, matrix).changed);
        imgui.IO().MouseDown[0] = false;
        Frame(operation, mode, matrix);
        return matrix;
    }

    void TearDown() override
    {
        // No drag outlives a test.
        imgui.IO().MouseDown[0] = false;
        // The gizmo notices the release only inside Manipulate, so one more frame runs on a
        // throwaway matrix. It is needed after tests that end with the button still held.
        Matrix matrix = Compose({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
        Frame(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix);
    }
};

// Rotations are in degrees about x, y and z. Scales are non-zero, since a zero scale would wipe
// out an axis and leave no angle to read back.
struct ComponentCase
{
    const char* name;
    std::array<float, 3> translation;
    std::array<float, 3> rotation;
    std::array<float, 3> scale;
};

const ComponentCase ComponentCases[] = {
    {"zero", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {"x only", {1, 2, 3}, {40, 0, 0}, {1, 1, 1}},
    {"y only", {-4, 0, 2}, {0, 75, 0}, {1, 1, 1}},
    {"z only", {0, 0, 0}, {0, 0, 300}, {1, 1, 1}},
    {"mixed", {5, -6, 7}, {30, 20, 110}, {1, 1, 1}},
    {"non-uniform scale", {0.5f, 0.25f, -8}, {15, 45, 60}, {2, 0.5f, 3}},
    {"near straight up", {1, 1, 1}, {10, 89.9f, 20}, {1, 2, 1}},
};

TEST(GizmoComponents, RecomposeBuildsTheTransformsMatrixColumnByColumn)
{
    for (const ComponentCase& c : ComponentCases)
    {
        SCOPED_TRACE(c.name);
        Transform transform;
        transform.SetLocalScale(c.scale[0], c.scale[1], c.scale[2]);
        transform.SetLocalRotation(c.rotation[0], c.rotation[1], c.rotation[2]);
        transform.SetLocalPosition(c.translation[0], c.translation[1], c.translation[2]);
        const Mtx44 engine = transform.getTransformMatrix();
        const Matrix gizmo = Compose(c.translation, c.rotation, c.scale);
        // The two layouts are transposed: the gizmo's element is at col * 4 + r, the engine's at r
        // * 4 + col. The x translation, for example, is gizmo[12] but engine.m[3].
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(gizmo[col * 4 + r], engine.m[r * 4 + col], 1e-5f) << r << "," << col;
    }
}

TEST(GizmoComponents, DecomposeGivesBackTheComponents)
{
    for (const ComponentCase& c : ComponentCases)
    {
        SCOPED_TRACE(c.name);
        const Matrix matrix = Compose(c.translation, c.rotation, c.scale);
        // The matrix just recomposed returns its components to the bit.
        std::array<float, 3> t{}, r{}, s{};
        ImGuizmo::DecomposeMatrixToComponents(matrix.data(), t.data(), r.data(), s.data());
        EXPECT_EQ(t, c.translation);
        EXPECT_EQ(r, c.rotation);
        EXPECT_EQ(s, c.scale);

        // Any other matrix decomposes into components that build it again, the angles on the
        // branch nearest the last recomposed ones.
        Matrix moved = matrix;
        // One unit along x is enough to make the matrix differ from the remembered one, so the
        // components must now be worked out from its elements, and tolerances replace the exact
        // comparison.
        moved[12] += 1.0f;
        ImGuizmo::DecomposeMatrixToComponents(moved.data(), t.data(), r.data(), s.data());
        EXPECT_FLOAT_EQ(t[0], c.translation[0] + 1.0f);
        ExpectMatrixNear(Compose(t, r, s), moved, 2e-4f);
        // Close to 90 degrees about y, the x and z turns act about nearly the same axis, and very
        // different pairs give almost the same matrix. For the 89.9 case only the rebuilt matrix
        // is compared; elsewhere the angles must match too, so 300 has to come back as 300 and not
        // as -60.
        if (std::fabs(c.rotation[1]) < 80.0f)
        {
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(r[i], c.rotation[i], 1e-3f);
        }
    }
}

TEST(GizmoComponents, AngleBranchFollowsTheLastRecomposed)
{
    // Recomposed last at -10 degrees, a matrix turned to -9 decomposes to -9, not to 351, so the
    // window's difference from its pivot is one degree.
    const Matrix turned = Compose({0, 0, 0}, {0, 0, -9}, {1, 1, 1});
    // Called for its side effect, with the result dropped: it makes -10 the remembered angle. It
    // has to come after turned is composed, which would otherwise leave -9 there.
    Compose({0, 0, 0}, {0, 0, -10}, {1, 1, 1});
    std::array<float, 3> r{};
    ImGuizmo::DecomposeMatrixToComponents(turned.data(), nullptr, r.data(), nullptr);
    EXPECT_NEAR(r[2], -9.0f, 1e-3f);
    // And from 350 a turn past the full circle reads as 370.
    const Matrix past = Compose({0, 0, 0}, {0, 0, 10}, {1, 1, 1});
    // Both 10 and 370 describe the matrix in past. Seen from 350 they are 340 and 20 degrees away,
    // so 370 is chosen.
    Compose({0, 0, 0}, {0, 0, 350}, {1, 1, 1});
    ImGuizmo::DecomposeMatrixToComponents(past.data(), nullptr, r.data(), nullptr);
    EXPECT_NEAR(r[2], 370.0f, 1e-3f);
}

TEST_F(GizmoLayerTest, ManipulateWithoutADragLeavesTheMatrixBytes)
{
    Matrix matrix = Compose({0.3f, 0.1f, -0.2f}, {10, 20, 30}, {1, 2, 1});
    const Matrix before = matrix;
    for (ImGuizmo::OPERATION operation : {ImGuizmo::TRANSLATE, ImGuizmo::ROTATE, ImGuizmo::SCALE})
    {
        imgui.MoveMouse(camera.Screen({0.3, 0.1, -0.2}));
        EXPECT_FALSE(Frame(operation, ImGuizmo::LOCAL, matrix).changed);
        // A press held without moving changes nothing either.
        imgui.IO().MouseDown[0] = true;
        EXPECT_FALSE(Frame(operation, ImGuizmo::LOCAL, matrix).changed);
        EXPECT_FALSE(Frame(operation, ImGuizmo::LOCAL, matrix).changed);
        imgui.IO().MouseDown[0] = false;
        Frame(operation, ImGuizmo::LOCAL, matrix);
        // Compares bytes, not values within a tolerance: a matrix taken apart and rebuilt without
        // a drag would show up here even if it differed only in the last bit.
        EXPECT_EQ(std::memcmp(matrix.data(), before.data(), sizeof(matrix)), 0);
    }
}

TEST_F(GizmoLayerTest, TranslateMovesExactlyTheTravelledUnitsAlongTheDraggedAxis)
{
    // A quarter turn about z, so the object's own x runs along the world's y.
    const Matrix start = Compose({1, 0, 0}, {0, 0, 90}, {1, 1, 1});
    const double length = HandlePixels / PixelsPerUnit;
    for (ImGuizmo::MODE mode : {ImGuizmo::WORLD, ImGuizmo::LOCAL})
        for (int axis = 0; axis < 3; ++axis)
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " axis " << axis);
            // An axis pointing at the viewer has no length on screen, so z, which the front view
            // looks along, is dragged in the side view.
            camera = OrthoView(axis == 2 ? Facing::Side : Facing::Front);
            const Vec centre = Column(start, 3);
            const Vec direction = mode == ImGuizmo::LOCAL ? Column(start, axis) : Unit(axis);
            // The press lies at 0.6 * 4 = 2.4 units, or 48 pixels, along the arrow, and the mouse
            // travels 2.5 units, or 50 pixels. For world x that is from (368, 250) to (418, 250),
            // and the object goes from x = 1 to 3.5. In local mode axis 0 is the world's y, so x
            // stays 1 and y becomes 2.5.
            const Matrix end = Drag(ImGuizmo::TRANSLATE, mode, start, camera.Screen(Plus(centre, direction, 0.6 * length)),
                                    camera.Screen(Plus(centre, direction, 0.6 * length + 2.5)));
            const Vec moved = Plus(centre, direction, 2.5);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(end[12 + i], moved[i], 1e-4);
            // Exact equality for the twelve elements before the translation: a move must not
            // recompute rotation or scale, where rounding would creep in with repeated drags.
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(end[i], start[i]) << "element " << i;
        }
}

TEST_F(GizmoLayerTest, RotateTurnsAQuarterAboutTheRingsAxis)
{
    const double radius = HandlePixels / PixelsPerUnit;
    const std::array<std::array<float, 3>, 3> quarter = {{{90, 0, 0}, {0, 90, 0}, {0, 0, 90}}};
    for (int axis = 0; axis < 3; ++axis)
    {
        SCOPED_TRACE(axis);
        const Matrix start = Compose({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
        // The ring seen face-on; from a point at 3:4 between its plane's axes, clear of the
        // other rings, a quarter further round.
        camera = OrthoView(axis == 0 ? Facing::Side : axis == 1 ? Facing::Top : Facing::Front);
        // Taking the next two axes in cyclic order makes the way from j to k a positive turn about
        // the ring's axis; for y they are z and x.
        const Vec j = Unit((axis + 1) % 3);
        const Vec k = Unit((axis + 2) % 3);
        // With a radius of 4 the drag goes from (3.2, 2.4) to (-2.4, 3.2) in the ring's plane.
        // Both points lie on the ring and on whole pixels, and the second is the first turned by
        // 90 degrees.
        const Vec from = Plus(Plus(Vec{0, 0, 0}, j, 0.8 * radius), k, 0.6 * radius);
        const Vec to = Plus(Plus(Vec{0, 0, 0}, j, -0.6 * radius), k, 0.8 * radius);
        const Matrix end = Drag(ImGuizmo::ROTATE, ImGuizmo::WORLD, start, camera.Screen(from), camera.Screen(to));
        ExpectMatrixNear(end, Compose({0, 0, 0}, quarter[axis], {1, 1, 1}), 1e-4f);
    }
}

TEST_F(GizmoLayerTest, ScaleDoublesAnAxisOrTheWholeObject)
{
    const double length = HandlePixels / PixelsPerUnit;
    const Matrix start = Compose({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    for (int axis = 0; axis < 3; ++axis)
    {
        SCOPED_TRACE(axis);
        camera = OrthoView(axis == 2 ? Facing::Side : Facing::Front);
        // The drag runs from the handle's end at 4 units to 8 units, and the factor is the ratio
        // of the two distances, 8 / 4 = 2.
        const Matrix end = Drag(ImGuizmo::SCALE, ImGuizmo::WORLD, start, camera.Screen(Plus({0, 0, 0}, Unit(axis), length)),
                                camera.Screen(Plus({0, 0, 0}, Unit(axis), 2 * length)));
        std::array<float, 3> scale{1, 1, 1};
        scale[axis] = 2;
        ExpectMatrixNear(end, Compose({0, 0, 0}, {0, 0, 0}, scale), 1e-4f);
    }
    // The centre box: a hundred pixels upwards doubles all three.
    const ImVec2 centre = camera.Screen({0, 0, 0});
    const Matrix uniform = Drag(ImGuizmo::SCALE, ImGuizmo::LOCAL, start, centre, ImVec2(centre.x, centre.y - 100.0f));
    ExpectMatrixNear(uniform, Compose({0, 0, 0}, {0, 0, 0}, {2, 2, 2}), 1e-4f);
}

TEST_F(GizmoLayerTest, ScaleActsAlongTheObjectsAxesInWorldModeToo)
{
    const double length = HandlePixels / PixelsPerUnit;
    const Matrix start = Compose({0, 0, 0}, {0, 0, 90}, {1, 1, 1});
    const Vec x = Column(start, 0);
    const Matrix end = Drag(ImGuizmo::SCALE, ImGuizmo::WORLD, start, camera.Screen(Plus({0, 0, 0}, x, length)),
                            camera.Screen(Plus({0, 0, 0}, x, 2 * length)));
    // The quarter turn tells the two readings apart. Scaling along the object's x doubles its
    // first axis, as expected here; scaling along the world's x would stretch the object's y and
    // give {1, 2, 1}.
    ExpectMatrixNear(end, Compose({0, 0, 0}, {0, 0, 90}, {2, 1, 1}), 1e-4f);
}

TEST_F(GizmoLayerTest, IsOverOnAndJustOffAHandle)
{
    Matrix matrix = Compose({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    // Halfway along the arrow, 2 units or 40 pixels from the centre, which is (340, 250) on
    // screen.
    const ImVec2 onArrow = camera.Screen({0.5 * HandlePixels / PixelsPerUnit, 0, 0});
    imgui.MoveMouse(onArrow);
    EXPECT_TRUE(Frame(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix).over);
    // Ten pixels across the x arrow.
    imgui.MoveMouse(ImVec2(onArrow.x, onArrow.y + 10.0f));
    EXPECT_FALSE(Frame(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix).over);
    // The same place seen in another rectangle is not over this one's handles.
    imgui.MoveMouse(onArrow);
    EXPECT_FALSE(Frame(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix, RectX + 500.0f).over);
}

TEST_F(GizmoLayerTest, IsUsingLastsFromPressToRelease)
{
    Matrix matrix = Compose({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    const ImVec2 onArrow = camera.Screen({0, 0.5 * HandlePixels / PixelsPerUnit, 0});
    imgui.MoveMouse(onArrow);
    EXPECT_FALSE(Frame(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix).usingIt);
    imgui.IO().MouseDown[0] = true;
    // Already in use on the press frame, before the matrix has changed, so a caller can tell from
    // the first frame that the mouse belongs to the gizmo.
    EXPECT_TRUE(Frame(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix).usingIt);
    imgui.MoveMouse(ImVec2(onArrow.x + 3.0f, onArrow.y - 40.0f));
    const Result moving = Frame(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix);
    EXPECT_TRUE(moving.usingIt);
    EXPECT_TRUE(moving.over);
    imgui.IO().MouseDown[0] = false;
    EXPECT_FALSE(Frame(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix).usingIt);

    // A press off every handle starts nothing.
    imgui.MoveMouse(ImVec2(RectX + 5.0f, RectY + 5.0f));
    imgui.IO().MouseDown[0] = true;
    EXPECT_FALSE(Frame(ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix).usingIt);
}

TEST_F(GizmoLayerTest, ADragBegunInOneRectangleIsNotTakenByAnother)
{
    const Matrix start = Compose({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Matrix first = start;
    Matrix second = start;
    const float otherX = RectX + 500.0f;
    // Frame draws a single gizmo, but here both must be drawn within the same frame, the way two
    // views of one editor would share the mouse.
    auto frame = [&](bool& firstChanged, bool& secondChanged) {
        imgui.Frame([&] {
            ImGuizmo::SetRect(RectX, RectY, RectSize, RectSize);
            firstChanged = ImGuizmo::Manipulate(camera.view.data(), camera.projection.data(), ImGuizmo::TRANSLATE,
                                                ImGuizmo::WORLD, first.data());
            ImGuizmo::SetRect(otherX, RectY, RectSize, RectSize);
            secondChanged = ImGuizmo::Manipulate(camera.view.data(), camera.projection.data(), ImGuizmo::TRANSLATE,
                                                 ImGuizmo::WORLD, second.data());
        });
    };
    bool firstChanged = false, secondChanged = false;
    const ImVec2 onArrow = camera.Screen({0.5 * HandlePixels / PixelsPerUnit, 0, 0});
    imgui.MoveMouse(onArrow);
    frame(firstChanged, secondChanged);
    imgui.IO().MouseDown[0] = true;
    frame(firstChanged, secondChanged);
    // Into the other rectangle, over where its own x arrow stands.
    imgui.MoveMouse(ImVec2(onArrow.x + 500.0f, onArrow.y));
    frame(firstChanged, secondChanged);
    EXPECT_TRUE(firstChanged);
    EXPECT_FALSE(secondChanged);
    EXPECT_TRUE(ImGuizmo::IsUsing());
    EXPECT_EQ(std::memcmp(second.data(), start.data(), sizeof(start)), 0);
}
} // namespace
