/*
 * Checks mesh colliders on a ten by ten floor of two triangles: cached lists and box, ray and
 * sphere casts, contacts with other shapes, resting bodies, serialization, malformed faces,
 * copying and attaching. GetBoundingBoxSize brings the cached lists up to date, so a test calls it
 * before reading vertices, edges or triangles. Contacts go into the world's one set, which a test
 * empties by setting count to 0 and then reads by index in call order. Drawn lines and the log are
 * shared state too and are cleared before anything in them is counted.
 */
#include "floormesh.h"
#include "physicsfixture.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/physics/contact3d.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/meshcollider.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace physicstest;

// The floor at path with a third face whose indices address a vertex the mesh does not hold.
void AddBrokenFloor(Model& model, const std::string& path, const std::vector<unsigned>& indices)
{
    // The tests search the log text for this path, so each caller passes one of its own.
    model.SetAssetPath(path);
    AddFloorMesh(model);
    Meshfaces bad;
    // std::copy does no bounds check, so callers pass exactly three indices. The floor has four
    // vertices, which makes 0 to 3 valid and 99 or 7 out of range.
    std::copy(indices.begin(), indices.end(), bad.mInd);
    // Index 0 is the mesh that AddFloorMesh has just added, which holds only for a model that had
    // no meshes before.
    model.GetRootNode().m_meshes[0].m_faceMesh.push_back(bad);
    // Runs once the third face is in place, in the same order as the fixture's SetUp.
    model.CollectMeshes();
}

// Adds nothing to the floor fixture; it gives the tests below a suite name of their own, as
// GoogleTest wants one fixture class per suite.
class MeshColliderTest : public MeshFloorTest
{
};

// Two identical floors and a mesh of one loose vertex separate the two rules: positions are merged
// across the whole model, while edges and triangles keep one list per mesh.
TEST_F(MeshColliderTest, TheCacheListsSharedEdgesOncePerMeshAndVerticesOnceAcrossMeshes)
{
    Model twoMeshes;
    AddFloorMesh(twoMeshes);
    AddFloorMesh(twoMeshes);
    Mesh& loose = twoMeshes.GetRootNode().m_meshes.emplace_back();
    loose.m_vertices.resize(1);
    loose.m_vertices[0].position = Vec3D(0.0f, 2.0f, 0.0f);
    twoMeshes.CollectMeshes();

    MeshCollider* mesh = MeshOf(Object("mesh", Vec3D(1.0f, 0.0f, 0.0f)), &twoMeshes);
    // This call fills the lists read below, so it has to come first.
    const Vec3D size = mesh->GetBoundingBoxSize();
    // The box is centred on the object's origin, so each side is twice the farthest vertex offset.
    // The vertices span y from 0 to 2, which gives 4 rather than 2.
    EXPECT_EQ(size, Vec3D(10.0f, 4.0f, 10.0f));
    // Four corners, found in both floors but listed once, plus the loose vertex.
    EXPECT_EQ(mesh->vertices.size(), 5u);
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(mesh->edges.size(), 3u);
    // Two triangles have 3 + 3 edges, and the diagonal they share is listed once, leaving 5.
    EXPECT_EQ(mesh->edges[0].size(), 5u);
    EXPECT_EQ(mesh->edges[1].size(), 5u);
    // A mesh without faces still gets an entry, an empty one, so list indices match mesh indices.
    EXPECT_TRUE(mesh->edges[2].empty());
    ASSERT_EQ(mesh->triangles.size(), 3u);
    EXPECT_EQ(mesh->triangles[0].size(), 2u);
    EXPECT_TRUE(mesh->triangles[2].empty());
    // Edges and triangles are placed by the Transform; vertex offsets are not.
    EXPECT_EQ(mesh->edges[0][0].start, Vec3D(-4.0f, 0.0f, -5.0f));
    // The first corner is at x = -5 in the model and the object stands at x = 1, which gives -4.
    EXPECT_EQ(mesh->triangles[0][0].corner, Vec3D(-4.0f, 0.0f, -5.0f));
    EXPECT_EQ(mesh->vertices[0], Vec3D(-5.0f, 0.0f, -5.0f));

    // Lines left over from earlier drawing would be counted below.
    LineData::RenderedDataClean();
    mesh->DebugDraw();
    // Five edges from each floor and none from the loose vertex.
    EXPECT_EQ(frameLines.m_lineSegVec.size(), 10u);
    LineData::RenderedDataClean();
}

// The marker vertex shows whether a rebuild took place: the floor has 4 vertices, 5 means the
// cache was left alone, and 4 again means it was rebuilt.
TEST_F(MeshColliderTest, TheCacheIsRebuiltOnAnyMatrixChangeAndNeverOtherwiseAndItsBoxOnlyGrows)
{
    MeshCollider* mesh = MeshFloor();
    GameObject* object = mesh->GetGameObject();
    mesh->GetBoundingBoxSize();
    // A marker that only a rebuild removes.
    mesh->vertices.push_back(Vec3D(99.0f, 99.0f, 99.0f));
    mesh->GetBoundingBoxSize();
    EXPECT_EQ(mesh->vertices.size(), 5u);
    const Vec3D position = object->GetTransform()->GetWorldPosition();
    // The next float after 0 toward 1 is the smallest step there is, so a matrix comparison with
    // any tolerance would miss the move and leave the marker in place.
    object->GetTransform()->SetWorldPosition(std::nextafter(position.x, 1.0f), position.y, position.z);
    mesh->GetBoundingBoxSize();
    EXPECT_EQ(mesh->vertices.size(), 4u);

    object->GetTransform()->SetWorldRotation(0.0f, 45.0f, 0.0f);
    const Vec3D turned = mesh->GetBoundingBoxSize();
    // Turned by 45 degrees, the corner at (5, 0, 5) reaches 5 * sqrt(2) along one axis, so the
    // side grows from 10 to about 14.14.
    EXPECT_NEAR(turned.x, 10.0f * std::sqrt(2.0f), 1e-3f);
    object->GetTransform()->SetWorldRotation(0.0f, 0.0f, 0.0f);
    // Turning back rebuilds the lists but does not shrink the box; callers get the largest size
    // reached so far.
    EXPECT_EQ(mesh->GetBoundingBoxSize(), turned);

    // A collider with no model and no object must answer with a zero size, and its inertia call
    // must accept a null argument.
    MeshCollider bare;
    EXPECT_EQ(bare.GetBoundingBoxSize(), Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(bare.CalculateInertiaTensor(nullptr).m[4], 1.0f);
}

// The two triangles meet on the diagonal x = z. The origins at x = 1, z = -2 lie over the inside
// of the first triangle, and the one at x = 1, z = 1 lies exactly on the shared edge, which
// neither triangle counts as its own.
TEST_F(MeshColliderTest, RaysHitOneSidedFacesFromTheFrontAndMissEdgesAndBackFaces)
{
    MeshCollider* mesh = MeshFloor();
    struct Case
    {
        const char* name;
        Vec3D origin;
        Vec3D direction;
        // The origins are 5 from the floor, so 10 reaches it and 4 does not. A distance of 0 is a
        // miss for a ray, unlike for a sphere cast.
        float maxDistance;
        bool hits;
    } cases[] = {{"from the front", Vec3D(1.0f, 5.0f, -2.0f), Vec3D(0.0f, -1.0f, 0.0f), 10.0f, true},
                 {"from behind", Vec3D(1.0f, -5.0f, -2.0f), Vec3D(0.0f, 1.0f, 0.0f), 10.0f, false},
                 {"on the shared edge", Vec3D(1.0f, 5.0f, 1.0f), Vec3D(0.0f, -1.0f, 0.0f), 10.0f, false},
                 {"too short", Vec3D(1.0f, 5.0f, -2.0f), Vec3D(0.0f, -1.0f, 0.0f), 4.0f, false},
                 {"no distance", Vec3D(1.0f, 5.0f, -2.0f), Vec3D(0.0f, -1.0f, 0.0f), 0.0f, false}};
    for (const Case& c : cases)
    {
        // A fresh result for each case, so that no hit carries over from the one before.
        CastHit hit;
        EXPECT_EQ(mesh->RaycastDetection(c.origin, c.direction, c.maxDistance, true, true, nullptr, hit), c.hits)
            << c.name;
        // The result is read only after a hit; its contents after a miss are not part of what is
        // checked.
        if (c.hits)
        {
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f) << c.name;
            EXPECT_NEAR(hit.distance, 5.0f, 0.02f) << c.name;
            EXPECT_NEAR(hit.normal.y, 1.0f, 0.01f) << c.name;
            EXPECT_EQ(hit.collider, mesh);
        }
    }
    CastHit hit;
    // Without a model there is nothing to hit, and the cast returns false.
    MeshCollider bare;
    EXPECT_FALSE(bare.RaycastDetection(Vec3D(0.0f, 1.0f, 0.0f), Vec3D(0.0f, -1.0f, 0.0f), 5.0f, true, true, nullptr, hit));
}

// With nothing to sweep, the cast becomes an overlap test: a centre 0.3 above the floor with
// radius 0.5 already touches it. The distance returned is then the one from the centre to the
// point on the floor, 0.3.
TEST_F(MeshColliderTest, AZeroDistanceSphereCastTestsTheSphereAtItsOrigin)
{
    MeshCollider* mesh = MeshFloor();
    CastHit hit;
    ASSERT_TRUE(mesh->SpherecastDetection(Vec3D(1.0f, 0.3f, -2.0f), 0.5f, Vec3D(0.0f, -1.0f, 0.0f), 0.0f, true, true,
                                          nullptr, hit));
    // Normals are normalised with the fast length, so points and depths are close, not exact.
    EXPECT_NEAR(hit.point.y, 0.0f, 2e-3f);
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 0.3f, 3e-3f);
    // From a height of 3 the sphere's underside is 2.5 above the floor, so a cast of length 0
    // misses, while the length of 3 used next covers the gap.
    EXPECT_FALSE(mesh->SpherecastDetection(Vec3D(1.0f, 3.0f, -2.0f), 0.5f, Vec3D(0.0f, -1.0f, 0.0f), 0.0f, true, true,
                                           nullptr, hit));
    // Swept down far enough, the sphere reaches the floor.
    EXPECT_TRUE(mesh->SpherecastDetection(Vec3D(1.0f, 3.0f, -2.0f), 0.5f, Vec3D(0.0f, -1.0f, 0.0f), 3.0f, true, true,
                                          nullptr, hit));
}

// The centre is 0.4 above the floor and the radius 0.5, which makes the contact 0.1 deep.
TEST_F(MeshColliderTest, TheMeshSphereTestGivesOnePointAndDepthInBothOrdersAndOppositeNormals)
{
    MeshCollider* mesh = MeshFloor();
    GameObject* ball = Object("ball", Vec3D(1.0f, 0.4f, -2.0f));
    SphereCollider* sphere = Sphere(ball);
    Body(ball);

    ContactSet3D& set = World().contacts;
    // The set belongs to the world, so it is emptied before the two calls whose contacts are read
    // by index.
    set.count = 0;
    ASSERT_TRUE(mesh->DetectCollision(sphere, &set));
    // The second contact is appended after the first, which is why the count is 2 and the order of
    // the calls decides the indices.
    ASSERT_TRUE(sphere->DetectCollision(mesh, &set));
    ASSERT_EQ(set.count, 2u);
    const Contact3D& meshFirst = set.contacts[0];
    const Contact3D& sphereFirst = set.contacts[1];
    EXPECT_NEAR(meshFirst.penetration, 0.1f, 5e-3f);
    // Depth, point and negated normal are compared exactly: swapping the colliders may flip the
    // normal's sign but must not change any other result, even by rounding.
    EXPECT_EQ(meshFirst.penetration, sphereFirst.penetration);
    EXPECT_EQ(meshFirst.point, sphereFirst.point);
    EXPECT_EQ(meshFirst.normal, -sphereFirst.normal);
    // From the mesh (receiver) toward the sphere (argument).
    EXPECT_NEAR(meshFirst.normal.y, 1.0f, 0.01f);
    // The contact names the collider passed as the argument first.
    EXPECT_EQ(meshFirst.firstCollider, sphere);
}

// The box reaches 0.5 below its centre, so at a height of 0.4 its bottom is 0.1 under the floor.
TEST_F(MeshColliderTest, TheMeshBoxTestGivesOnePointAndDepthInBothOrdersAndOppositeNormals)
{
    MeshCollider* mesh = MeshFloor();
    GameObject* crate = Object("crate", Vec3D(1.0f, 0.4f, -2.0f));
    BoxCollider* box = Box(crate);
    Body(crate);

    ContactSet3D& set = World().contacts;
    set.count = 0;
    ASSERT_TRUE(mesh->DetectCollision(box, &set));
    ASSERT_TRUE(box->DetectCollision(mesh, &set));
    ASSERT_EQ(set.count, 2u);
    const Contact3D& meshFirst = set.contacts[0];
    const Contact3D& boxFirst = set.contacts[1];
    EXPECT_NEAR(meshFirst.penetration, 0.1f, 5e-3f);
    EXPECT_EQ(meshFirst.penetration, boxFirst.penetration);
    EXPECT_EQ(meshFirst.point, boxFirst.point);
    EXPECT_EQ(meshFirst.normal, -boxFirst.normal);
    EXPECT_NEAR(meshFirst.normal.y, 1.0f, 0.01f);

    // Lifted clear of the floor, nothing touches.
    crate->GetTransform()->SetWorldPosition(1.0f, 0.6f, -2.0f);
    // The body is given the same position as the Transform so that the two agree. At 0.6 the
    // bottom is 0.1 above the floor.
    crate->GetRigidbody3D()->SetPosition(Vec3D(1.0f, 0.6f, -2.0f));
    EXPECT_FALSE(mesh->DetectCollision(box, &set));
}

// Height is measured from tip to tip, so the lower tip is 1 below the centre and, from 0.9, lies
// 0.1 under the floor.
TEST_F(MeshColliderTest, TheCapsuleMeshTestGivesOnePointAndDepthInBothOrdersAndOppositeNormals)
{
    MeshCollider* mesh = MeshFloor();
    GameObject* pill = Object("pill", Vec3D(1.0f, 0.9f, -2.0f));
    CapsuleCollider prototype;
    prototype.radius = 0.5f;
    prototype.height = 2.0f;
    // The prototype only supplies the settings; the test uses the component AddComponent returns,
    // which is null when the object refuses it.
    auto* capsule = static_cast<CapsuleCollider*>(pill->AddComponent(prototype));
    ASSERT_NE(capsule, nullptr);
    Body(pill);

    ContactSet3D& set = World().contacts;
    set.count = 0;
    ASSERT_TRUE(mesh->DetectCollision(capsule, &set));
    ASSERT_TRUE(capsule->DetectCollision(mesh, &set));
    ASSERT_EQ(set.count, 2u);
    const Contact3D& meshFirst = set.contacts[0];
    const Contact3D& capsuleFirst = set.contacts[1];
    EXPECT_NEAR(meshFirst.penetration, 0.1f, 5e-3f);
    EXPECT_EQ(meshFirst.penetration, capsuleFirst.penetration);
    EXPECT_EQ(meshFirst.point, capsuleFirst.point);
    EXPECT_EQ(meshFirst.normal, -capsuleFirst.normal);
    EXPECT_NEAR(meshFirst.normal.y, 1.0f, 0.01f);
}

// The three objects stand apart from each other and clear of the diagonal: the ball and the
// capsule over the triangle where x > z, the box over the one where x < z, so both faces have to
// carry something.
TEST_F(MeshColliderTest, ASphereABoxAndAnUprightCapsuleDroppedOnATwoTriangleFloorRestOnIt)
{
    MeshFloor();
    GameObject* ball = Object("ball", Vec3D(1.0f, 2.0f, -2.0f));
    Sphere(ball);
    Body(ball);
    GameObject* crate = Object("crate", Vec3D(-2.0f, 2.0f, 1.0f));
    Box(crate);
    Body(crate);
    GameObject* pill = Object("pill", Vec3D(3.0f, 2.0f, 1.0f));
    CapsuleCollider upright;
    upright.radius = 0.5f;
    upright.height = 2.0f;
    pill->AddComponent(upright);
    Body(pill);
    // Long enough for the objects to fall from a height of 2 and come to rest before their heights
    // are read.
    Steps(600);
    EXPECT_NEAR(Y(ball), 0.5f, 0.01f);
    EXPECT_NEAR(Y(crate), 0.5f, 0.01f);
    // Tip to tip 2: its centre rests 1 above the floor.
    EXPECT_NEAR(Y(pill), 1.0f, 0.01f);
}

// The fin stands upright at z = -2 with its lower edge under the floor, inside the first triangle.
// The same shape is built twice with different stored face normals, so the normal alone decides
// the second outcome.
TEST_F(MeshColliderTest, TheMeshMeshTestCrossesFacingFacesAndDrawsItsNormal)
{
    MeshCollider* floor = MeshFloor();
    // A fin standing across the floor, its corners 0.1 below it.
    auto fin = [](const Vec3D& facing) {
        auto model = std::make_unique<Model>();
        Mesh& mesh = model->GetRootNode().m_meshes.emplace_back();
        for (const Vec3D& p : {Vec3D(0.5f, -0.1f, -2.0f), Vec3D(1.5f, -0.1f, -2.0f), Vec3D(1.0f, 1.0f, -2.0f)})
        {
            Vertex vertex;
            vertex.position = p;
            mesh.m_vertices.push_back(vertex);
        }
        Meshfaces face;
        face.mInd[0] = 0;
        face.mInd[1] = 1;
        face.mInd[2] = 2;
        // The normal is stored as given, not worked out from the corners, which lets an upright
        // triangle claim to face upward.
        face.mNormal = Vec4D(facing.x, facing.y, facing.z, 0.0f);
        mesh.m_faceMesh.push_back(face);
        model->CollectMeshes();
        return model;
    };
    // The models are owned here while the collider holds a plain pointer, so they must outlive its
    // use of them.
    std::unique_ptr<Model> standing = fin(Vec3D(0.0f, 0.0f, 1.0f));
    std::unique_ptr<Model> upward = fin(Vec3D(0.0f, 1.0f, 0.0f));
    MeshCollider* finCollider = MeshOf(Object("fin", Vec3D(0.0f, 0.0f, 0.0f)), standing.get());
    Body(finCollider->GetGameObject());

    ContactSet3D& set = World().contacts;
    set.count = 0;
    LineData::RenderedDataClean();
    ASSERT_TRUE(floor->DetectCollision(finCollider, &set));
    // Two corners of the fin are below the floor, yet the pair gives a single contact.
    ASSERT_EQ(set.count, 1u);
    const Contact3D& contact = set.contacts[0];
    EXPECT_EQ(contact.firstCollider, finCollider);
    EXPECT_NEAR(contact.penetration, 0.1f, 5e-3f);
    EXPECT_NEAR(contact.normal.y, 1.0f, 0.01f);
    EXPECT_NEAR(contact.point.y, 0.0f, 1e-4f);
    // The mesh-mesh test itself draws the contact normal: one line in colour (1, 0, 0), 100 long
    // along the normal. Its length is checked loosely because the normal is only nearly of unit
    // length.
    ASSERT_EQ(frameLines.m_lineSegVec.size(), 1u);
    EXPECT_EQ(frameLines.m_lineSegVec[0].start.col, Vec3D(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(frameLines.m_lineSegVec[0].end.pnts.y - frameLines.m_lineSegVec[0].start.pnts.y, 100.0f, 0.5f);
    LineData::RenderedDataClean();

    // A fin whose face points the same way as the floor's never collides with it.
    finCollider->model = upward.get();
    EXPECT_FALSE(floor->DetectCollision(finCollider, &set));
    finCollider->model = nullptr;
    EXPECT_FALSE(floor->DetectCollision(finCollider, &set));
    // Removed before the two fin models go out of scope.
    finCollider->GetGameObject()->RemoveComponent(finCollider);
}

// Two inputs are kept apart: an element with no "Model" child leaves the pointer as it is, while a
// "Model" child without a path sets it to null. The second input is what a collider without a
// model writes, so that state survives a round trip.
TEST_F(MeshColliderTest, TheModelElementNamesTheModelPathAndAnElementWithoutItLeavesNoModel)
{
    MeshCollider* mesh = MeshFloor();
    DataObject written;
    mesh->onSerialize(written);
    ASSERT_EQ(written.getChildren().size(), 1u);
    EXPECT_EQ(written.getChildren()[0]->name, "Model");
    // The second argument of get is returned when the attribute is absent, so "?" would show that
    // no path was written.
    EXPECT_EQ(written.getChildren()[0]->get("ModelPath", "?"), floorModel->GetFilePath());

    MeshCollider bare;
    DataObject empty;
    bare.onSerialize(empty);
    ASSERT_EQ(empty.getChildren().size(), 1u);
    EXPECT_EQ(empty.getChildren()[0]->get("ModelPath", "none"), "none");

    // No "Model" element: the model stays.
    DataObject nothing;
    mesh->onUnserialize(nothing);
    EXPECT_EQ(mesh->model, floorModel.get());
    Debug::logList.clear();
    mesh->onUnserialize(empty);
    EXPECT_EQ(mesh->model, nullptr);
    // Having no path is a valid state and logs nothing.
    EXPECT_TRUE(Debug::logList.empty());
}

// The error must appear once although the cache is built twice and the mesh-mesh test then runs in
// both orders.
TEST_F(MeshColliderTest, FacesAddressingNoVertexAreLeftOutWithOneErrorNamingTheModel)
{
    Model broken;
    AddBrokenFloor(broken, "models/broken.qx", {0, 99, 1});
    Debug::logList.clear();
    MeshCollider* mesh = MeshOf(Object("broken", Vec3D(0.0f, 0.0f, 0.0f)), &broken);
    mesh->GetBoundingBoxSize();
    // The move forces a second rebuild, which meets the bad face again.
    mesh->GetGameObject()->GetTransform()->SetWorldPosition(0.5f, 0.0f, 0.0f);
    mesh->GetBoundingBoxSize();
    // The bad face is dropped and the two good ones stay, with their five edges.
    EXPECT_EQ(mesh->triangles[0].size(), 2u);
    EXPECT_EQ(mesh->edges[0].size(), 5u);
    const auto errors = std::count_if(Debug::logList.begin(), Debug::logList.end(), [](const Debug* entry) {
        return entry->text.find("models/broken.qx") != std::string::npos;
    });
    // The mesh-mesh test leaves the face out as well, without another error.
    MeshCollider* floor = MeshOf(Object("floor", Vec3D(0.0f, 0.0f, 0.0f)), floorModel.get());
    ContactSet3D& set = World().contacts;
    set.count = 0;
    // The results are ignored; the calls matter only for what they might log or read.
    floor->DetectCollision(mesh, &set);
    mesh->DetectCollision(floor, &set);
    // The log is not cleared in between, so this counts every matching entry since the start of
    // the test.
    const auto after = std::count_if(Debug::logList.begin(), Debug::logList.end(), [](const Debug* entry) {
        return entry->text.find("models/broken.qx") != std::string::npos;
    });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(after, 1);
    // The model is a local of this test, so the collider is removed while the model still exists.
    mesh->GetGameObject()->RemoveComponent(mesh);
}

// A second collider on the same malformed model, in the same process, reports nothing more:
// the error stands once per model, not once per collider.
TEST_F(MeshColliderTest, AMalformedModelIsReportedOnceWhateverTheNumberOfColliders)
{
    Model broken;
    AddBrokenFloor(broken, "models/shared.qx", {7, 1, 2});
    Debug::logList.clear();
    Debug::logIDList.clear();
    MeshCollider* first = MeshOf(Object("first", Vec3D(0.0f, 0.0f, 0.0f)), &broken);
    MeshCollider* second = MeshOf(Object("second", Vec3D(3.0f, 0.0f, 0.0f)), &broken);
    // Every collider is measured, moved and measured again, so the bad face is met in several
    // builds. The first one returns at the end to show that the second has not reset anything.
    for (MeshCollider* mesh : {first, second, first})
    {
        mesh->GetBoundingBoxSize();
        mesh->GetGameObject()->GetTransform()->SetWorldPosition(1.0f, 0.0f, 0.0f);
        mesh->GetBoundingBoxSize();
        EXPECT_EQ(mesh->triangles[0].size(), 2u);
    }
    // The entries' counts are summed rather than the entries, so a repeat that only raises the
    // count of an existing entry is noticed too.
    unsigned int reports = 0;
    for (const Debug* entry : Debug::logList)
        if (entry->text.find("models/shared.qx") != std::string::npos)
            reports += entry->count;
    EXPECT_EQ(reports, 1u);
    // A copy of a collider knows nothing to report either.
    MeshCollider copy(*second);
    copy.GetBoundingBoxSize();
    // Counted again from zero over the whole log, so the total expected stays 1.
    reports = 0;
    for (const Debug* entry : Debug::logList)
        if (entry->text.find("models/shared.qx") != std::string::npos)
            reports += entry->count;
    EXPECT_EQ(reports, 1u);
    for (MeshCollider* mesh : {first, second})
        mesh->GetGameObject()->RemoveComponent(mesh);
}

// A copy can answer without a rebuild because it takes the lists and the model they were built
// for. After a move the source's lists are empty but its model pointer remains.
TEST_F(MeshColliderTest, ACopyStartsWithItsSourcesCacheAndAMoveTakesTheListsOver)
{
    MeshCollider* mesh = MeshFloor();
    mesh->GetBoundingBoxSize();
    MeshCollider copy(*mesh);
    EXPECT_EQ(copy.vertices.size(), 4u);
    EXPECT_EQ(copy.cachedModel, floorModel.get());
    MeshCollider moved(std::move(copy));
    // One list of edges, as the floor is a single mesh.
    EXPECT_EQ(moved.edges.size(), 1u);
    EXPECT_TRUE(copy.vertices.empty());
    EXPECT_TRUE(copy.edges.empty());
    EXPECT_TRUE(copy.triangles.empty());
    EXPECT_EQ(copy.model, floorModel.get());
}

TEST_F(MeshColliderTest, AMeshColliderRefusesAnObjectWith2DPhysics)
{
    GameObject* flat = Object("flat", Vec3D(0.0f, 0.0f, 0.0f));
    Sprite(flat);
    // AddComponent returns null for the refused collider, and the cast in MeshOf keeps null as
    // null.
    EXPECT_EQ(MeshOf(flat, floorModel.get()), nullptr);
}
} // namespace
