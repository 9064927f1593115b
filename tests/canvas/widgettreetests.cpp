// The widget tree: the automatic "Canvas" parent, layers and insertion order, re-parenting,
// the one-widget rule and what destroying a widget leaves behind.

#include "canvasfixture.h"

using namespace canvastest;

namespace
{
TEST_F(CanvasTest, AWidgetStartedWithoutACanvasGetsACanvasParentAndIsListedAtItsLayer)
{
    GameObject* object = ObjectAt("Play", 0.0f, 0.0f);
    Button prototype;
    // The layer is set on the prototype, so the widget already has it when it starts and is listed
    // at 2 without a later sort.
    prototype.layer = 2;
    auto* button = static_cast<Button*>(object->AddComponent(prototype));
    ASSERT_NE(button, nullptr);

    GameObject* parent = object->GetParent();
    // Stops here if the object were its own parent, since the checks below need a separate canvas
    // object.
    ASSERT_NE(parent, object);
    EXPECT_EQ(parent->GetName(), "Canvas");
    auto* canvas = parent->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(button->GetParentWidget(), canvas);
    EXPECT_EQ(button->getCanvas(), canvas);
    // Checked before the at(2) below, which would throw if the layer had no entry.
    ASSERT_EQ(canvas->widgets.count(2), 1u);
    EXPECT_EQ(canvas->widgets.at(2), std::list<CanvasWidget*>{button});
    // The registry is keyed by the id of the object that holds the canvas, not by the id of the
    // widget's object.
    EXPECT_EQ(CanvasSystem::canvases.at(static_cast<int>(parent->getID())), canvas);

    // A second widget on the same canvas object joins it instead of making another canvas.
    GameObject* other = ObjectAt("Quit", 0.0f, -100.0f);
    // Has to come before AddComponent: the button looks for its canvas when it starts, and without
    // a parent that has one it would get a new "Canvas" object.
    other->SetParent(parent);
    auto* second = other->AddComponent<Button>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(other->GetParent(), parent);
    EXPECT_EQ(second->GetParentWidget(), canvas);
    EXPECT_EQ(CanvasSystem::canvases.size(), 1u);
}

TEST_F(CanvasTest, ASecondWidgetOnOneObjectIsRefused)
{
    GameObject* object = ObjectAt("Play", 0.0f, 0.0f);
    ASSERT_NE(object->AddComponent<Button>(), nullptr);
    // The rule covers widgets of differing types: the button blocks a checkbox and a slider alike,
    // and each refused call answers null.
    EXPECT_EQ(object->AddComponent<Checkbox>(), nullptr);
    EXPECT_EQ(object->AddComponent<Slider>(), nullptr);
    EXPECT_EQ(object->GetComponents<CanvasWidget>().size(), 1u);
    bool logged = false;
    for (const auto& entry : Debug::logList)
        logged = logged || entry->text.find("No multiple renderers allowed") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A widget that records the order in which the canvas reaches it, by its object's name.
std::vector<std::string> probeLog;
// Overrides the two hooks the tests need: update writes a name to probeLog, and destruction
// unlists the probe so that its parent keeps no pointer to freed memory.
class OrderProbe : public CanvasWidget
{
public:
    void update(Canvas*) override { probeLog.push_back(GetGameObject()->GetName()); }
    void VirtualOnDestroy() override
    {
        if (parentWidget != nullptr)
            parentWidget->removeWidget(this);
    }

    VESPER_ALLOCATION_FAMILY(OrderProbe, "class OrderProbe");
};

TEST_F(CanvasTest, LayersRunInAscendingOrderAndALayerInInsertionOrder)
{
    auto* canvas = ObjectAt("Menu", 0.0f, 0.0f)->AddComponent<Canvas>();
    probeLog.clear();
    std::vector<OrderProbe*> probes;
    for (auto [name, layerValue] : {std::pair{"late", 2}, std::pair{"first", 1}, std::pair{"second", 1}})
    {
        auto* probe = ObjectAt(name, 0.0f, 0.0f)->AddComponent<OrderProbe>();
        probe->setLayer(layerValue);
        // Inserted after setLayer, because a widget is listed under the layer it has at insertion
        // and a later setLayer alone does not move it.
        canvas->insertWidget(probe);
        probes.push_back(probe);
    }
    canvas->update();
    // The probes went in as late, first, second on layers 2, 1, 1. Layer 1 therefore runs first
    // and keeps its insertion order, and layer 2 follows.
    EXPECT_EQ(probeLog, (std::vector<std::string>{"first", "second", "late"}));

    // A disabled widget or one whose object is inactive is skipped.
    probeLog.clear();
    // The indexes follow the insertion order: probes[1] is "first" and probes[2] is "second",
    // which leaves only "late" to run.
    probes[1]->SetIsEnabled(false);
    probes[2]->GetGameObject()->SetActive(false);
    canvas->update();
    EXPECT_EQ(probeLog, std::vector<std::string>{"late"});
}

TEST_F(CanvasTest, SortMovesAWidgetToTheEndOfItsNewLayerAndNeverListsItTwice)
{
    Canvas canvas;
    CanvasWidget a, b, c;
    for (CanvasWidget* w : {&a, &b, &c})
        canvas.insertWidget(w);
    b.setLayer(3);
    // All three started on layer 0. Sorting b takes it out of that list and appends it to layer 3,
    // while a and c keep their order.
    canvas.sort(&b);
    EXPECT_EQ(canvas.widgets.at(0), (std::list<CanvasWidget*>{&a, &c}));
    EXPECT_EQ(canvas.widgets.at(3), std::list<CanvasWidget*>{&b});
    a.setLayer(3);
    // Although a was inserted before b, it comes after b here, because a sorted widget goes to the
    // back of its new layer.
    canvas.sort(&a);
    EXPECT_EQ(canvas.widgets.at(3), (std::list<CanvasWidget*>{&b, &a}));

    // Removal after a plain setLayer still finds the widget under the layer it was listed at.
    c.setLayer(7);
    // At this point c says layer 7 but is still listed at 0, so a lookup by its current layer
    // alone would miss it and leave a stale pointer.
    canvas.removeWidget(&c);
    EXPECT_TRUE(canvas.widgets.at(0).empty());
    EXPECT_EQ(c.GetParentWidget(), nullptr);
    // Removing a widget that is not listed changes nothing.
    canvas.removeWidget(&c);
    EXPECT_EQ(canvas.widgets.at(3).size(), 2u);
}

TEST_F(CanvasTest, SetParentMovesAWidgetFromOneWidgetToAnother)
{
    GameObject* first = ObjectAt("First", 0.0f, 0.0f);
    auto* button = first->AddComponent<Button>();
    GameObject* canvasObject = first->GetParent();
    auto* canvas = canvasObject->GetComponent<Canvas>();

    GameObject* child = ObjectAt("Label", 0.0f, 0.0f);
    // Placed under the existing canvas object first, so the checkbox starts as a direct widget of
    // that canvas and the later move has something to undo.
    child->SetParent(canvasObject);
    auto* inner = child->AddComponent<Checkbox>();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetParentWidget(), canvas);

    // Only the game object is re-parented; the widget links have to follow by themselves, leaving
    // the canvas's list and entering the button's children.
    child->SetParent(first);
    EXPECT_EQ(inner->GetParentWidget(), button);
    EXPECT_EQ(button->children.at(0), std::list<CanvasWidget*>{inner});
    EXPECT_EQ(canvas->widgets.at(0), std::list<CanvasWidget*>{button});
    // The checkbox is no longer listed by the canvas directly, yet it still reaches the same one
    // through the button.
    EXPECT_EQ(inner->getCanvas(), canvas);
}

TEST_F(CanvasTest, DestroyingAWidgetUnlistsItAndClearsTheFocusThatPointsAtIt)
{
    GameObject* object = ObjectAt("Play", 0.0f, 0.0f);
    auto* button = object->AddComponent<Button>();
    auto* canvas = object->GetParent()->GetComponent<Canvas>();
    // Gives the button the focus, so that there is a pointer to clear when it is destroyed.
    button->setCurrWidget(false);
    ASSERT_EQ(CanvasSystem::currWidget, button);
    // A layer changed without a sort: the freed widget must still leave its list.
    button->setLayer(5);

    GameObject::Destroy(object);
    game->DestroyQueuedObjects();
    EXPECT_EQ(CanvasSystem::currWidget, nullptr);
    EXPECT_EQ(CanvasSystem::overWidget, nullptr);
    // Every layer is checked, not just 5: the button was listed at 0, and that is where a leftover
    // pointer would be.
    for (const auto& [layer, list] : canvas->widgets)
        EXPECT_TRUE(list.empty());
    // Runs the system once more over the remaining canvas, which would touch freed memory if a
    // pointer to the button were left.
    CanvasSystem::update();
}

TEST_F(CanvasTest, UnloadingEveryLevelEmptiesTheCanvasRegistry)
{
    ObjectAt("Play", 0.0f, 0.0f)->AddComponent<Button>();
    ASSERT_EQ(CanvasSystem::canvases.size(), 1u);
    game->UnloadAll();
    EXPECT_TRUE(CanvasSystem::canvases.empty());
    // The level went away with UnloadAll, so the fixture's pointer must not be used any more.
    level = nullptr;
}

TEST_F(CanvasTest, EditingACanvasResetsItsTransformAndKeepsTheResolutionNonZero)
{
    GameObject* object = ObjectAt("Menu", 5.0f, 6.0f);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->workingResolution = Vec2D(0.0f, 600.0f);
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<Canvas>());
    // Calls the hook by hand with the record of the changed variable. A width of 0 becomes 0.001,
    // the valid height of 600 stays, and the object moves from 5 back to 0 in x.
    canvas->editorVarCallback(*cls->FindVariable("workingResolution"));
    EXPECT_EQ(canvas->workingResolution.x, 0.001f);
    EXPECT_EQ(canvas->workingResolution.y, 600.0f);
    EXPECT_EQ(object->GetTransform()->GetWorldPosition().x, 0.0f);
}

TEST_F(CanvasTest, CanvasSystemHelpers)
{
    // With no widget in focus the name is an empty string; otherwise it is the name of the
    // widget's object.
    EXPECT_EQ(CanvasSystem::getCurrWidget(), "");
    GameObject* object = ObjectAt("Play", 0.0f, 0.0f);
    auto* button = object->AddComponent<Button>();
    CanvasSystem::setCurrWidget(button);
    EXPECT_EQ(CanvasSystem::getCurrWidget(), "Play");
    // Half the window in each direction is one unit.
    const Vec3D p = CanvasSystem::getPosition(Vec3D(480.0f, -300.0f, 9.0f));
    // 480 becomes 0.5 and -300 becomes -0.5, so the sign is kept, and the z of 9 is dropped to 0.
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, -0.5f);
    EXPECT_EQ(p.z, 0.0f);
}
} // namespace
