// The headband simulator: the chain roots it finds, the base turned the short way round, the
// joints written down each chain of first children, and the model put back when it goes.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/rigidbody3d.h"

#include <cmath>

namespace
{
using namespace gamesourcestest;

// The key for the model map, the renderers' model and the clean-up in TearDown, so all three have
// to use the same path.
constexpr const char* modelPath = "data/model/Headband.qx";

// Returns the matrix that the maths function writes through its argument, so rotations can be
// multiplied within one expression.
Mtx44 RotDeg(float x, float y, float z)
{
    Mtx44 m;
    mtx44RotDeg(m, x, y, z);
    return m;
}

// Through the approximate inverse: compared within a small tolerance.
void ExpectNear(const Mtx44& actual, const Mtx44& expected, const char* label)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 2e-3f) << label << " element " << i;
}

// The reference points into the parent's own list of children. SetUp finishes a node's whole
// subtree before it adds the next sibling, so no reference is used after its list has grown.
NodeHierarchy& AddNode(NodeHierarchy& parent, int index)
{
    NodeHierarchy& node = parent.m_children.emplace_back();
    node.m_nodeIndexRef = index;
    return node;
}

class HeadbandTest : public BoundGameTest
{
protected:
    // Node 0 holds a chain 5 -> 6 -> 7 (5 also has a second child, 8), a lone 9, and a later
    // second node numbered 5 that the search must not reach first.
    void SetUp() override
    {
        BoundGameTest::SetUp();
        model.SetAssetPath(modelPath);
        NodeHierarchy& root = model.GetRootNode();
        root.m_nodeIndexRef = 0;
        NodeHierarchy& head = AddNode(root, 1);
        NodeHierarchy& chain = AddNode(head, 5);
        AddNode(AddNode(chain, 6), 7);
        AddNode(chain, 8);
        AddNode(root, 9);
        AddNode(root, 5);
        // Gives the chain's root a matrix that is not the identity. Keeping it on waking and
        // putting it back on destroy can then be told apart from a plain clearing.
        mtx44Translate(Chain().m_extraTransform, 1.0f, 2.0f, 3.0f);
        GraphicEngine::GetGraphicEngine()->m_ModelMap[modelPath] = &model;
    }

    void TearDown() override
    {
        // The renderers and the map entry refer to the fixture's own model, so they go before the
        // base class takes the level down. A figure made without a model has no renderer to
        // remove.
        for (GameObject* object : owners)
            if (auto* renderer = object->GetComponent<MeshRenderer>())
                object->RemoveComponent(renderer);
        GraphicEngine::GetGraphicEngine()->m_ModelMap.erase(modelPath);
        BoundGameTest::TearDown();
    }

    // Goes from the root to node 1 and on to its first child, 5. Looking it up by position keeps
    // it independent of the search by number that is being tested.
    NodeHierarchy& Chain() { return model.GetRootNode().m_children[0].m_children[0]; }
    NodeHierarchy& Lone() { return model.GetRootNode().m_children[1]; }

    // The simulator on a model object below a body, awake.
    AvennaHeadbandSimulator* MakeSimulator(int first, int second, bool withModel = true)
    {
        GameObject* player = Spawn("Avenna");
        // The body sits on the parent, not on the figure that carries the simulator, because the
        // simulator takes its body from the parent.
        body = player->AddComponent<Rigidbody3D>();
        GameObject* figure = Spawn("CharacterModel");
        figure->SetParent(player);
        owners.push_back(figure);
        if (withModel)
            figure->AddComponent<MeshRenderer>()->SetModel(modelPath, false);
        AvennaHeadbandSimulator prototype;
        // Set on the prototype, because the search for the two roots runs on waking and needs the
        // numbers by then.
        prototype.rootNodeIndex = first;
        prototype.rootNodeIndex2 = second;
        // At a speed of 1 the base covers the whole turn in one update, so a test can compare with
        // the final angle right away.
        prototype.baseVertRotationLerpSpeed = 1.0f;
        auto* simulator = static_cast<AvennaHeadbandSimulator*>(figure->AddComponent(prototype));
        // Waking twice finds the same roots and stores the same matrices.
        AvennaHeadbandSimulator_Awake(simulator);
        return simulator;
    }

    Model model;
    Rigidbody3D* body = nullptr;
    // Figures that may carry a renderer on the fixture's model; TearDown goes through them.
    std::vector<GameObject*> owners;
};

TEST_F(HeadbandTest, AwakeFindsTheRootsDepthFirstAndTakesTheParentsBody)
{
    AvennaHeadbandSimulator* simulator = MakeSimulator(5, 9);
    // The other node numbered 5 is a direct child of the root. A breadth-first search would reach
    // it before this one, which lies a level deeper.
    EXPECT_EQ(simulator->headbandRoot, &Chain());
    EXPECT_EQ(simulator->headband2Root, &Lone());
    EXPECT_EQ(simulator->characterBody, body);
    // Every node of both chains is kept, the root's moved matrix among them.
    EXPECT_EQ(simulator->originalTransforms.size(), 5u);
    // The map is keyed by node number, and element 3 is the x translation of 1 from SetUp.
    EXPECT_EQ(simulator->originalTransforms.at(5)[3], 1.0f);

    // No node has these numbers, so both roots stay null and nothing is stored.
    AvennaHeadbandSimulator* missing = MakeSimulator(42, 43);
    EXPECT_EQ(missing->headbandRoot, nullptr);
    EXPECT_EQ(missing->headband2Root, nullptr);
    EXPECT_TRUE(missing->originalTransforms.empty());
}

TEST_F(HeadbandTest, AtRestTheChainHangsAtTheLowestPitchWithOnlyTheLiftAndItsSmallWave)
{
    AvennaHeadbandSimulator* simulator = MakeSimulator(5, 9);
    // Copied before the update to show afterwards that the second child was left alone.
    const Mtx44 chainSibling = Chain().m_children[1].m_extraTransform;
    AvennaHeadbandSimulator_Update(simulator);

    EXPECT_NEAR(simulator->lastRotationAngles.y, 0.0f, 1e-4f);
    EXPECT_NEAR(simulator->lastRotationAngles.z, -75.0f, 1e-4f);
    // The inverse of the model root's transform comes first, then the rotation to the resting
    // pitch of -75 degrees.
    const Mtx44 base = model.GetRootNode().m_transform.inversed() * RotDeg(0.0f, 0.0f, -75.0f);
    // The tilt of (-75 + 75) / 180 * 14 - 7 = -7 degrees; the wave's height is 0.15.
    const auto joint = [&](float index) {
        Mtx44 m = RotDeg(0.0f, 0.0f, -7.0f);
        // The lift of 2 is the same for each joint, while the wave grows along the chain: up to
        // 0.15 for the first, 0.3 for the second and 0.45 for the third.
        mtx44Translate(m, 0.0f, std::sin(simulator->timer * 4.0f + index) * (index * 0.15f) + 2.0f, 0.0f);
        return m;
    };
    // Only the chain's root takes the base. The joints below hang from it, so their matrices hold
    // just the tilt and the wave.
    ExpectNear(Chain().m_extraTransform, joint(1.0f) * base, "root");
    ExpectNear(Chain().m_children[0].m_extraTransform, joint(2.0f), "first child");
    ExpectNear(Chain().m_children[0].m_children[0].m_extraTransform, joint(3.0f), "end of the chain");
    EXPECT_EQ(Chain().m_children[1].m_extraTransform, chainSibling) << "only first children are walked";
    // A root without children takes the base alone.
    ExpectNear(Lone().m_extraTransform, base, "lone root");
}

TEST_F(HeadbandTest, TheBaseTurnsTheShortWayAcrossTheBackOfTheCircle)
{
    const float degree = 3.1415927f / 180.0f;
    // From 170 to -170 the start moves to -190, and a quarter of the way to -170 is -185. From
    // -170 to 170 the target becomes -190, which gives -175. From 10 to 60 nothing moves, which
    // gives 22.5.
    const std::pair<float, float> cases[] = {{170.0f, -170.0f}, {-170.0f, 170.0f}, {10.0f, 60.0f}};
    for (const auto& [from, to] : cases)
    {
        AvennaHeadbandSimulator* simulator = MakeSimulator(5, 9);
        simulator->baseVertRotationLerpSpeed = 0.25f;
        // With the sine in x and the cosine in z, the wind's heading about the vertical axis is
        // exactly the angle wanted.
        simulator->windDirection = Vec3D(std::sin(to * degree), 0.0f, std::cos(to * degree)) * 1000.0f;
        // The wind of one frame bends the next.
        AvennaHeadbandSimulator_Update(simulator);
        // Set after the first update, since that update turns the base as well and would overwrite
        // an earlier value.
        simulator->lastRotationAngles.y = from;
        AvennaHeadbandSimulator_Update(simulator);
        // The far end of the turn moves by a whole circle; the angle is not wrapped back.
        const float target = to - from >= 270.0f ? to - 360.0f : to;
        const float start = to - from <= -270.0f ? from - 360.0f : from;
        EXPECT_NEAR(simulator->lastRotationAngles.y, start + (target - start) * 0.25f, 0.05f) << from << " to " << to;
    }
}

TEST_F(HeadbandTest, TheBodysMotionIsTakenWithItsHeightFlipped)
{
    AvennaHeadbandSimulator* simulator = MakeSimulator(5, 9);
    // Three different values with mixed signs, so a swap of axes or a flip of the wrong one would
    // show.
    body->velocity = Vec3D(100.0f, 200.0f, -300.0f);
    AvennaHeadbandSimulator_Update(simulator);
    EXPECT_EQ(simulator->lastBodyVelocity, Vec3D(100.0f, -200.0f, -300.0f));
}

TEST_F(HeadbandTest, DestroyPutsEveryStoredMatrixBack)
{
    AvennaHeadbandSimulator* simulator = MakeSimulator(5, 9);
    // Taken after waking but before any update, so this is the matrix that the simulator stored.
    const Mtx44 rootBefore = Chain().m_extraTransform;
    const Mtx44 endBefore = Chain().m_children[0].m_children[0].m_extraTransform;
    simulator->windDirection = Vec3D(300.0f, 100.0f, 0.0f);
    // Several frames, to show that the stored matrices stay those from waking and are not replaced
    // by bent ones.
    for (int frame = 0; frame < 3; ++frame)
        AvennaHeadbandSimulator_Update(simulator);
    // Makes sure the chain was really bent. Otherwise the comparisons after the destroy would hold
    // even if nothing were put back.
    ASSERT_NE(Chain().m_extraTransform, rootBefore);
    AvennaHeadbandSimulator_OnDestroy(simulator);
    EXPECT_EQ(Chain().m_extraTransform, rootBefore);
    EXPECT_EQ(Chain().m_children[0].m_children[0].m_extraTransform, endBefore);
    EXPECT_EQ(Lone().m_extraTransform, Mtx44());
}

TEST_F(HeadbandTest, WithoutAModelOrAParentNothingIsBentAndNothingFails)
{
    AvennaHeadbandSimulator* bare = MakeSimulator(5, 9, false);
    EXPECT_EQ(bare->headbandRoot, nullptr);
    AvennaHeadbandSimulator_Update(bare);
    AvennaHeadbandSimulator_OnDestroy(bare);
    // Without a root the update returns before it advances the time.
    EXPECT_EQ(bare->timer, 0.0f);

    GameObject* orphan = Spawn("Orphan");
    // Listed by hand because MakeSimulator was not used, so that TearDown also removes this
    // renderer.
    owners.push_back(orphan);
    orphan->AddComponent<MeshRenderer>()->SetModel(modelPath, false);
    AvennaHeadbandSimulator prototype;
    prototype.rootNodeIndex = 5;
    auto* simulator = static_cast<AvennaHeadbandSimulator*>(orphan->AddComponent(prototype));
    AvennaHeadbandSimulator_Awake(simulator);
    // With no parent there is no body to take motion from, and the update that follows has to cope
    // with the null pointer.
    EXPECT_EQ(simulator->characterBody, nullptr);
    AvennaHeadbandSimulator_Update(simulator);
    EXPECT_NE(Chain().m_extraTransform, Mtx44());
}
} // namespace
