/*
 * Checks how a blend controller poses a mesh renderer from layers of clips, without drawing
 * anything. Layers hold nodes, each with a clip and its own clock, and the controller keeps a list
 * of states that name layers and carry the progress of a transition. A renderer update evaluates
 * the pose from the current clocks, and the post-update then moves clocks and transitions on, so a
 * change in time shows up only in the next update. Since the hip's x equals the play time, most
 * expected poses can be worked out as plain mixes of clip start times.
 */
#include "animatedmodelfixture.h"

#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/blendlayers.h"

#include <vector>

using namespace componenttest;

namespace
{
// A walker posed by a blend controller. Clips are ranges of animation 0, where the hip's x equals
// the play time, so a clip starting at 1 holds the hip at 1 while its node stands still.
class BlendControllerTest : public AnimatedModelTest
{
protected:
    // The base set-up must come first, because it registers the model that the walker looks up by
    // path. Linking the walker explicitly also leaves the controller without layers, so ids in the
    // tests begin at 0.
    void SetUp() override
    {
        AnimatedModelTest::SetUp();
        walker = Walker();
        controller = walker->GetGameObject()->AddComponent<AnimationBlendController>();
        ASSERT_NE(controller, nullptr);
        controller->SetMeshRenderer(walker);
    }

    // A layer of one still clip per start time given.
    BlendLayers* Layer(std::initializer_list<double> starts)
    {
        BlendLayers* layer = controller->AddLayers();
        for (double start : starts)
        {
            AnimationController clip("clip", start, start + 1.0, true);
            // The clip is local to the loop, so the node has to work from its own copy. A speed of
            // 0 keeps its clock at the start, which makes the hip's x equal to that start time.
            layer->AddNode(&clip)->animSpeed = 0.0;
        }
        return layer;
    }

    // Hides the base class's Frame, which takes the renderer as an argument. The order matters:
    // the pose uses the clocks as they were before dt is added.
    void Frame(float dt)
    {
        game->time.deltaTime = dt;
        walker->MeshRendererUpdate(false);
        walker->MeshRendererPostUpdate(false);
    }

    // Evaluates without the post-update, so no clock or transition moves and a test can ask for
    // the pose repeatedly at the same moment.
    float Pose()
    {
        walker->MeshRendererUpdate(false);
        return HipX(*walker);
    }

    MeshRenderer* walker = nullptr;
    AnimationBlendController* controller = nullptr;
};

// [SECTION] Layers and nodes

TEST(BlendLayersTest, NodesStartAtTheirClipAndStayWhereTheyAreAsMoreAreAdded)
{
    BlendLayers layer(7);
    EXPECT_EQ(layer.layerId, 7);
    EXPECT_EQ(layer.GetNode(0), nullptr);
    // A null clip is allowed and gives an unnamed looping node whose clip and clock are at 0.
    BlendNode* plain = layer.AddNode(nullptr);
    EXPECT_EQ(plain->animCtrl.animationName, "");
    EXPECT_EQ(plain->animCtrl.endAnimation, 0.0);
    EXPECT_TRUE(plain->animCtrl.loop);
    EXPECT_EQ(plain->time, 0.0);
    AnimationController clip("Run", 4.27, 5.60, false);
    BlendNode* run = layer.AddNode(&clip);
    EXPECT_EQ(run->time, 4.27);
    EXPECT_EQ(run->animCtrl.animationName, "Run");
    EXPECT_FALSE(run->animCtrl.loop);
    EXPECT_TRUE(run->forward);
    EXPECT_EQ(run->animSpeed, 1.0);
    // Callers keep the pointers that AddNode returns, so growing the layer must not move existing
    // nodes. With these the layer holds 102, and index 102 is the first one out of range.
    for (int i = 0; i < 100; ++i)
        layer.AddNode(&clip);
    EXPECT_EQ(layer.GetNode(0), plain);
    EXPECT_EQ(layer.GetNode(1), run);
    EXPECT_EQ(layer.GetNode(-1), nullptr);
    EXPECT_EQ(layer.GetNode(102), nullptr);

    // A copy takes the id and has nodes and weights of its own, so changing it leaves the source
    // alone. Assignment below differs in one point: the target keeps its id.
    BlendLayers copy(layer);
    copy.GetNode(1)->animSpeed = 3.0;
    copy.startWeight.SetWeight(0.5f, 2);
    EXPECT_EQ(copy.layerId, 7);
    EXPECT_EQ(layer.GetNode(1)->animSpeed, 1.0);
    EXPECT_TRUE(layer.startWeight.BoneTreeWeight.empty());
    BlendLayers other(2);
    other = copy;
    EXPECT_EQ(other.layerId, 2) << "assignment keeps the layer's own id";
    EXPECT_EQ(other.NodeLayer.size(), 102u);
}

TEST(BlendLayersTest, PerBoneWeightsFollowTheBlendValueOnlyWhenBothEndsMatch)
{
    BlendLayers layer(0);
    layer.startWeight.SetWeight(0.2f, 3);
    layer.endWeight.SetWeight(1.0f, 3);
    layer.currentWeight.SetWeight(9.0f, 3);
    layer.Interpolate(0.5f);
    EXPECT_EQ(layer.currentWeight.BoneTreeWeight[3], 9.0f) << "Interpolate only sets the value";
    // Start 0.2, end 1.0 and blend value 0.5 give 0.2 + 0.5 * 0.8 = 0.6, which replaces the 9.0.
    layer.InterpolateWeights();
    EXPECT_FLOAT_EQ(layer.currentWeight.BoneTreeWeight[3], 0.6f);
    // With the end weights gone there is no counterpart for bone 3, so the current weight stays at
    // 0.6 although the blend value is now 1.
    layer.endWeight.BoneTreeWeight.clear();
    layer.Interpolate(1.0f);
    layer.InterpolateWeights();
    EXPECT_FLOAT_EQ(layer.currentWeight.BoneTreeWeight[3], 0.6f);
}

// [SECTION] Building states

TEST_F(BlendControllerTest, LayersAreNumberedFromZeroAndSetMeshRendererRemovesThem)
{
    EXPECT_EQ(controller->GetMeshRenderer(), walker);
    EXPECT_TRUE(walker->GetAnimController().empty()) << "the controller takes the tracks away";
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(controller->AddLayers()->layerId, id);
    EXPECT_EQ(controller->GetLayers(3), nullptr);
    EXPECT_EQ(controller->GetLayers(-1), nullptr);
    EXPECT_EQ(controller->GetLayers(2)->layerId, 2);

    // Changing the renderer removes the layers but does not restart the numbering, so the next id
    // is 3. Looking up 3 still answers null, while 0 answers an empty layer numbered 0, so an id
    // from AddLayers is not a dependable argument for GetLayers after this.
    controller->SetMeshRenderer(nullptr);
    EXPECT_EQ(controller->GetLayerCount(), 0u);
    EXPECT_EQ(controller->AddLayers()->layerId, 3);
    EXPECT_EQ(controller->GetLayers(3), nullptr);
    BlendLayers* made = controller->GetLayers(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->layerId, 0);
    EXPECT_TRUE(made->NodeLayer.empty());
}

TEST_F(BlendControllerTest, TransitionsNeedAStartStateAndRestartTheTargetClocks)
{
    Layer({1.0});
    Layer({2.0});
    BlendLayers* third = Layer({3.0, 5.0});
    // Refused because no state exists yet to move away from; the next call is refused because
    // there is no layer 9.
    EXPECT_FALSE(controller->TransitTo(2, 4.0, true));
    EXPECT_FALSE(controller->SetStartState(9, 1.0));
    ASSERT_TRUE(controller->SetStartState(0, 5.0));
    // Disturbs both the clock and the direction, so that the restart by TransitTo becomes visible:
    // 3.7 returns to 3.0, and the second node runs forward again.
    third->GetNode(0)->time = 3.7;
    third->GetNode(1)->forward = false;
    EXPECT_TRUE(controller->TransitTo(2, 4.0, true));
    EXPECT_EQ(third->GetNode(0)->time, 3.0);
    EXPECT_EQ(third->GetNode(1)->time, 5.0);
    EXPECT_TRUE(third->GetNode(1)->forward);
    EXPECT_FALSE(controller->TransitTo(2, 4.0, true)) << "already the newest state";
    // The last argument is the direction here. Played backward, the clip from 2 to 3 starts with
    // its clock at the end, 3.0.
    ASSERT_TRUE(controller->TransitTo(1, 2.0, false));
    BlendNode* backward = controller->GetLayers(1)->GetNode(0);
    EXPECT_EQ(backward->time, 3.0);
    EXPECT_FALSE(backward->forward);
    ASSERT_EQ(controller->GetStates().size(), 3u);
    EXPECT_EQ(controller->GetStates()[2].transitSpeed, 2.0);

    backward->time = 2.5;
    // For SnapTo the last argument asks for a rewind instead. The false result does not mean
    // failure: the three states are still replaced by one, with the node's clock left at 2.5.
    EXPECT_FALSE(controller->SnapTo(1, 3.0, false)) << "a snap without rewind reports false";
    ASSERT_EQ(controller->GetStates().size(), 1u);
    EXPECT_EQ(controller->GetStates()[0].id, 1);
    EXPECT_EQ(controller->GetStates()[0].transitSpeed, 3.0);
    EXPECT_EQ(backward->time, 2.5);
    EXPECT_TRUE(controller->SnapTo(1, 3.0, true));
    // A rewind goes to the clip's start, 2.0, even for a node that plays backward, unlike
    // TransitTo, which would choose the end.
    EXPECT_EQ(backward->time, 2.0);
    EXPECT_FALSE(backward->forward) << "a rewind keeps the direction";
    EXPECT_FALSE(controller->SnapTo(7, 1.0, true));
    // Only one state is left, so there is no transition to finish.
    EXPECT_FALSE(controller->OnTrasitionFinish());
}

// [SECTION] Clocks and transitions

TEST_F(BlendControllerTest, ANewerTransitionRemovesTheOlderStatesOnceItCompletes)
{
    Layer({1.0});
    Layer({3.0});
    controller->SetStartState(0, 1.0);
    controller->TransitTo(1, 4.0, true);
    // A speed of 4 over 0.1 seconds adds 0.4 per frame. Both states stay until the progress
    // reaches 1.
    const std::vector<double> progress = {0.4, 0.8};
    for (double expected : progress)
    {
        Frame(0.1f);
        ASSERT_EQ(controller->GetStates().size(), 2u);
        EXPECT_NEAR(controller->GetStates()[1].transitDT, expected, 1e-6);
        EXPECT_FALSE(controller->GetStates()[0].timesUp);
    }
    // The time scale stops clocks, not transitions.
    game->time.timeScale = 0.0f;
    Frame(0.1f);
    // The third step takes 0.8 past 1, so the older state is dropped and the target moves to index
    // 0.
    ASSERT_EQ(controller->GetStates().size(), 1u);
    EXPECT_EQ(controller->GetStates()[0].id, 1);
    EXPECT_FLOAT_EQ(Pose(), 3.0f);
}

TEST_F(BlendControllerTest, TheClockRuleWrapsALoopingClipExactlyAndHoldsAnotherAtItsEnd)
{
    for (bool loop : {true, false})
    {
        controller->SetMeshRenderer(walker);
        BlendLayers* layer = controller->AddLayers();
        AnimationController clip("clip", 1.0, 2.0, loop);
        BlendNode* node = layer->AddNode(&clip);
        // The id is read from the layer because numbering goes on across SetMeshRenderer: it is 0
        // in the first pass and 1 in the second.
        controller->SnapTo(layer->layerId, 1.0, false);
        node->time = 1.95;
        walker->MeshRendererUpdate(false);
        EXPECT_FALSE(node->PlayedFinish);
        game->time.deltaTime = 0.1f;
        walker->MeshRendererPostUpdate(false);
        // The post-update only adds the time, so the clock may stand beyond the clip's end of 2.0
        // until the next update applies the rule.
        EXPECT_NEAR(node->time, 2.05, 1e-6);
        walker->MeshRendererUpdate(false);
        EXPECT_TRUE(node->PlayedFinish) << loop;
        // A looping clip goes back to exactly 1.0 and the overshoot of 0.05 is not carried over;
        // the other clip is held at 2.0. Both report that they have finished.
        EXPECT_EQ(node->time, loop ? 1.0 : 2.0);
        EXPECT_EQ(node->animTime, loop ? 1.0 : 2.0);
    }
}

// [SECTION] Mixing

TEST_F(BlendControllerTest, TwoClipsOfALayerMixByTheBlendValueOrByPerBoneWeights)
{
    BlendLayers* layer = Layer({1.0, 3.0});
    controller->SetStartState(0, 1.0);
    struct Case
    {
        float blendValue;
        float hipX;
    };
    // The clips hold the hip at 1 and 3, so a blend value of 0.5 gives 1 + 0.5 * 2 = 2.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{0.5f, 2.0f}, Case{1.0f, 3.0f}})
    {
        layer->Interpolate(c.blendValue);
        EXPECT_FLOAT_EQ(Pose(), c.hipX) << c.blendValue;
    }
    // The hip is node 1: its own weight wins over the blend value.
    layer->currentWeight.SetWeight(0.25f, 1);
    layer->startWeight.SetWeight(0.25f, 1);
    layer->endWeight.SetWeight(0.25f, 1);
    EXPECT_FLOAT_EQ(Pose(), 1.5f);
    // With a uniform weight the per-bone entry is passed over and the blend value of 1 counts
    // again, so the second clip alone decides the pose.
    layer->GetNode(0)->HasUniformWeight = true;
    EXPECT_FLOAT_EQ(Pose(), 3.0f);
    layer->GetNode(0)->HasUniformWeight = false;

    // An inactive second clip takes no part, and its clock stands still.
    layer->GetNode(1)->active = false;
    // Given a speed on purpose: if the inactive node's clock ran, half a second would take it from
    // 3.0 to 3.5.
    layer->GetNode(1)->animSpeed = 1.0;
    EXPECT_FLOAT_EQ(Pose(), 1.0f);
    Frame(0.5f);
    EXPECT_EQ(layer->GetNode(1)->time, 3.0);
}

TEST_F(BlendControllerTest, ATransitionStartedDuringAnotherFreezesItAndAStateWithoutClipsAddsNothing)
{
    Layer({1.0});
    Layer({3.0});
    Layer({7.0});
    controller->AddLayers();
    controller->SetStartState(0, 1.0);
    controller->TransitTo(1, 4.0, true);
    Frame(0.1f);
    // Begun while the first transition is at 0.4. Only the newest one advances from now on, so the
    // next frame takes it to 0.1 and leaves the other at 0.4 instead of 0.8.
    ASSERT_TRUE(controller->TransitTo(2, 1.0, true));
    Frame(0.1f);
    ASSERT_EQ(controller->GetStates().size(), 3u);
    EXPECT_NEAR(controller->GetStates()[1].transitDT, 0.4, 1e-6) << "the older transition is frozen";
    // mix(mix(1, 3, 0.4), 7, 0.1)
    EXPECT_NEAR(Pose(), 2.32f, 1e-5);

    controller->SnapTo(0, 1.0, false);
    // Layer 3 has no nodes. Halfway into the transition the pose is still that of layer 0, where
    // mixing with an empty pose would pull the hip away from 1.
    ASSERT_TRUE(controller->TransitTo(3, 1.0, true));
    game->time.deltaTime = 0.5f;
    walker->MeshRendererPostUpdate(false);
    EXPECT_FLOAT_EQ(Pose(), 1.0f);
}

TEST_F(BlendControllerTest, DebugDrawingRecordsTwoPointsPerNodeForOneFrame)
{
    Layer({2.0});
    controller->SetStartState(0, 1.0);
    walker->MeshRendererUpdate(false);
    EXPECT_TRUE(controller->GetDebugSkeletonVec().empty());
    // Only asks for the recording; the points are gathered during the next update and dropped by
    // the post-update after it.
    controller->DebugDraw();
    walker->MeshRendererUpdate(false);
    const std::vector<Vec3D> points = controller->GetDebugSkeletonVec();
    // Root, hip and knee give two points each. Indexes 3 and 5 are the second points of hip and
    // knee, the knee one unit above the hip.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[3], Vec3D(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(points[5], Vec3D(2.0f, 1.0f, 0.0f));
    // The argument is a bone index, not a node index: bone 1 is the knee, which is node 2 in the
    // hierarchy.
    EXPECT_EQ(walker->GetWorldPositionOfNode(1), Vec3D(2.0f, 1.0f, 0.0f));
    walker->MeshRendererPostUpdate(false);
    EXPECT_TRUE(controller->GetDebugSkeletonVec().empty());
}

// [SECTION] Links

TEST_F(BlendControllerTest, EachSideForgetsAPartnerThatIsDestroyed)
{
    GameObject* owner = walker->GetGameObject();
    EXPECT_EQ(walker->GetBlendController(), controller);
    owner->RemoveComponent(controller);
    EXPECT_EQ(walker->GetBlendController(), nullptr);
    // A whole frame must still run with the controller gone, which would fail if the renderer kept
    // the old pointer.
    Frame(0.1f);

    // A renderer waking after its controller links it too.
    GameObject* other = Object("Other");
    // The reverse of the set-up's order: the controller exists first and the renderer finds it
    // when it starts.
    auto* second = other->AddComponent<AnimationBlendController>();
    MeshRenderer prototype;
    prototype.GetModelName() = walkerPath;
    auto* renderer = static_cast<MeshRenderer*>(other->AddComponent(prototype));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetBlendController(), second);
    second->SetMeshRenderer(renderer);
    other->RemoveComponent(renderer);
    EXPECT_EQ(second->GetMeshRenderer(), nullptr);
    // Both calls have to cope with a controller that has no renderer any more.
    second->Update();
    second->PostUpdate();
}
} // namespace

namespace
{
// "name" for a saved member, "(name)" for one that is only shown.
std::vector<std::string> MemberTable(const ClassData& cls)
{
    std::vector<std::string> table;
    for (const ClassMemberVarData* member : cls.variables)
        table.push_back(member->serialize ? member->name : "(" + member->name + ")");
    return table;
}

TEST_F(BlendControllerTest, TheControllerAndItsRecordsAreRegisteredAndCallableByName)
{
    using Strings = std::vector<std::string>;
    auto classOf = [this](const std::type_info& type) {
        return static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(type));
    };
    const ClassData* controllerClass = classOf(typeid(AnimationBlendController));
    const ClassData* layerClass = classOf(typeid(BlendLayers));
    const ClassData* stateClass = classOf(typeid(TransitionTree));
    const ClassData* rendererClass = classOf(typeid(MeshRenderer));
    // Stops before the lookups below, which dereference these pointers.
    ASSERT_TRUE(controllerClass && layerClass && stateClass && rendererClass);
    // The comparison covers order and the saved flag as well as the names, so reordering members
    // or changing what is serialized fails here too.
    EXPECT_EQ(MemberTable(*controllerClass), (Strings{"meshRend", "stateTree"}));
    EXPECT_EQ(controllerClass->FindVariable("meshRend")->access, AccessPrivate);
    EXPECT_EQ(MemberTable(*layerClass), (Strings{"(NodeLayer)", "(blendValue)", "(layerId)", "startWeight", "endWeight"}));
    EXPECT_EQ(MemberTable(*stateClass), (Strings{"id", "transitDT", "transitSpeed", "timesUp"}));
    // The strings must match the registered spelling exactly, since callers find these functions
    // by name.
    for (const char* name : {"AddLayers", "GetLayers", "SetMeshRenderer", "SetStartState", "TransitTo", "SnapTo",
                             "OnTrasitionFinish", "SetTransitSpeed", "Update", "PostUpdate", "RecursiveEvaluation",
                             "RecursiveBlend", "RecursiveBlendTransition", "GetDebugSkeletonVec", "DebugDraw"})
        EXPECT_NE(controllerClass->FindFunction(name), nullptr) << name;
    for (const char* name : {"CreateAnimationTrack", "SetAnimationPlayOnce",
                             "GetWorldPositionOfNode", "recursiveSkeletonDebugRender", "DebugDraw"})
        EXPECT_NE(rendererClass->FindFunction(name), nullptr) << name;

    // Gameplay code may build and command the states by name.
    EXPECT_EQ(InvokeFunction(controller, *controllerClass->FindFunction("SetStartState"), {"0", "1.0"}), "false");
    controller->AddLayers();
    EXPECT_EQ(InvokeFunction(controller, *controllerClass->FindFunction("SetStartState"), {"0", "1.0"}), "true");
    // Moved off the origin, so that the fallback for bone 7 can be told apart from a zero vector.
    walker->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(1.0f, 2.0f, 3.0f));
    // A bone outside the list answers the owner's position.
    EXPECT_EQ(InvokeFunction(walker, *rendererClass->FindFunction("GetWorldPositionOfNode"), {"7"}),
              "1.000000, 2.000000, 3.000000");
}
} // namespace
