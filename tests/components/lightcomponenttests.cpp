#include "componentfixture.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/graphics/ambientlight.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/spotlight.h"
#include "vesperengines/components/lightcomponent.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <vector>

struct LightComponentTestAccess
{
    // As a level file sets it: the kind alone, whatever light the component holds.
    static void SetType(LightComponent& component, LightsType type) { component.mType = type; }
};

namespace
{
using namespace componenttest;

class LightComponentTest : public ComponentTest
{
protected:
    // A light component of that kind woken on a new object of the running level.
    LightComponent* Lit(const std::string& name, LightsType type)
    {
        LightComponent prototype;
        LightComponentTestAccess::SetType(prototype, type);
        return static_cast<LightComponent*>(Object(name)->AddComponent(prototype));
    }

    long Listed(const Light* light)
    {
        const std::vector<Light*>& list = Renderer().m_lightList;
        return std::count(list.begin(), list.end(), light);
    }

    void Edit(LightComponent* component, const char* member)
    {
        const ClassData* cls = static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(typeid(LightComponent)));
        // Through the base, as the editor calls it.
        static_cast<PrimoraClass*>(component)->editorVarCallback(*cls->FindVariable(member));
    }
};

TEST_F(LightComponentTest, EachKindWakesWithItsOwnLightListedOnceAndTiedToTheObject)
{
    struct Case
    {
        LightsType type;
        std::type_index lightClass;
    };
    const Case cases[] = {{Directional, typeid(DirectionalLight)},
                          {Point, typeid(PointLight)},
                          {Spot, typeid(SpotLight)},
                          {Ambient, typeid(AmbientLight)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        LightComponent* component = Lit("lamp", c.type);
        ASSERT_NE(component, nullptr);
        Light* light = component->GetLight();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(std::type_index(typeid(*light)), c.lightClass);
        EXPECT_EQ(light->getLightType(), c.type);
        EXPECT_EQ(component->getLightType(), c.type);
        EXPECT_EQ(light->GetTransform(), component->GetGameObject()->GetTransform());
        EXPECT_EQ(light->getLightComp(), component);
        // A new light casts no shadows.
        EXPECT_FALSE(light->m_activeShadow);
        EXPECT_EQ(Listed(light), 1);

        // A second wake lists it no second time, so the destroy leaves nothing behind.
        Call(component, "VirtualOnAwake");
        EXPECT_EQ(Listed(light), 1);
        component->GetGameObject()->RemoveComponent(component);
        EXPECT_TRUE(Renderer().m_lightList.empty());
    }

    auto* sun = dynamic_cast<DirectionalLight*>(Lit("sun", Directional)->GetLight());
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->m_Dir, Vec3D(0.0f, -0.5f, -0.5f));

    // A kind outside the enumeration makes no light; the switch then does nothing either.
    LightComponent* none = Lit("none", static_cast<LightsType>(9));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetLight(), nullptr);
    none->SetLight(Point);
    EXPECT_EQ(none->GetLight(), nullptr);
    EXPECT_EQ(Renderer().m_lightList.size(), 1u);
}

TEST_F(LightComponentTest, ASecondLightComponentOnOneObjectIsRefused)
{
    GameObject* lamp = Object("lamp");
    auto* first = lamp->AddComponent<LightComponent>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(lamp->AddComponent<LightComponent>(), nullptr);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_NE(Debug::logList.front()->text.find("No Multiple Light Component"), std::string::npos);
    EXPECT_EQ(lamp->GetComponents<LightComponent>().size(), 1u);
    // The refused one's undoing leaves the first listed and in its slot.
    EXPECT_EQ(Listed(first->GetLight()), 1);
    EXPECT_EQ(Renderer().m_lightList.size(), 1u);
    Call(first, "VirtualOnAwake");
    EXPECT_EQ(Listed(first->GetLight()), 1);

    // Destroying the first frees the slot for another.
    lamp->RemoveComponent(first);
    EXPECT_TRUE(Renderer().m_lightList.empty());
    EXPECT_NE(lamp->AddComponent<LightComponent>(), nullptr);
}

TEST_F(LightComponentTest, SwitchingKindsHandsBackTheSameLightsListedOneAtATime)
{
    LightComponent* component = Lit("lamp", Point);
    Light* point = component->GetLight();
    point->m_intensity = 4.0f;

    component->SetLight(Spot);
    Light* spot = component->GetLight();
    ASSERT_NE(spot, nullptr);
    EXPECT_NE(spot, point);
    EXPECT_EQ(spot->getLightType(), Spot);
    EXPECT_EQ(spot->GetTransform(), component->GetGameObject()->GetTransform());
    EXPECT_EQ(spot->getLightComp(), component);
    EXPECT_EQ(component->getLightType(), Spot);
    EXPECT_EQ(Renderer().m_lightList, std::vector<Light*>{spot});
    EXPECT_EQ(component->GetLightStash(), std::deque<Light*>{point});

    component->SetLight(Point);
    EXPECT_EQ(component->GetLight(), point);
    EXPECT_EQ(point->m_intensity, 4.0f);
    EXPECT_EQ(component->getLightType(), Point);
    EXPECT_EQ(Renderer().m_lightList, std::vector<Light*>{point});
    EXPECT_EQ(component->GetLightStash(), std::deque<Light*>{spot});

    component->SetLight(Spot);
    EXPECT_EQ(component->GetLight(), spot);
    EXPECT_EQ(Renderer().m_lightList, std::vector<Light*>{spot});

    // The current kind changes nothing.
    component->SetLight(Spot);
    EXPECT_EQ(component->GetLight(), spot);
    EXPECT_EQ(Renderer().m_lightList, std::vector<Light*>{spot});
    EXPECT_EQ(component->GetLightStash().size(), 1u);

    // A kind that is not at the back of the stash is made anew; the stash keeps every light.
    component->SetLight(Ambient);
    EXPECT_EQ(component->GetLight()->getLightType(), Ambient);
    EXPECT_EQ(component->GetLightStash(), (std::deque<Light*>{point, spot}));
    EXPECT_EQ(Renderer().m_lightList, std::vector<Light*>{component->GetLight()});
    // Destroyed with its stash at the end of the test: the leak checker sees every light freed.
}

TEST_F(LightComponentTest, EditingTheKindInALevelSwitchesTheLightAtOnce)
{
    LightComponent* component = Lit("lamp", Point);
    Light* point = component->GetLight();
    LightComponentTestAccess::SetType(*component, Spot);
    Edit(component, "mType");
    EXPECT_EQ(component->GetLight()->getLightType(), Spot);
    EXPECT_EQ(component->GetLightStash(), std::deque<Light*>{point});
    EXPECT_EQ(Renderer().m_lightList, std::vector<Light*>{component->GetLight()});

    // Any edit follows mType, through the stash.
    LightComponentTestAccess::SetType(*component, Point);
    Edit(component, "Baked");
    EXPECT_EQ(component->GetLight(), point);
}

TEST_F(LightComponentTest, AnArchetypesLightIsMadeButNeverListed)
{
    GameObject prototype;
    prototype.AddComponent<Transform>();
    auto* component = prototype.AddComponent<LightComponent>();
    ASSERT_NE(component->GetLight(), nullptr);
    EXPECT_EQ(component->GetLight()->getLightType(), Directional);
    component->SetLight(Point);
    EXPECT_EQ(component->GetLight()->getLightType(), Point);
    LightComponentTestAccess::SetType(*component, Spot);
    Edit(component, "mType");
    EXPECT_EQ(component->GetLight()->getLightType(), Point);
    EXPECT_TRUE(Renderer().m_lightList.empty());

    // Placed in the level, the copy lists a light of its own, of the kind its mType names: the
    // cloned point light gives way to a spot light.
    GameObject* placed = Object("placed");
    auto* copy = static_cast<LightComponent*>(placed->AddComponent(*component));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetLight(), component->GetLight());
    EXPECT_EQ(copy->GetLight()->getLightType(), Spot);
    EXPECT_EQ(Renderer().m_lightList, std::vector<Light*>{copy->GetLight()});
    EXPECT_EQ(copy->GetLight()->GetTransform(), placed->GetTransform());
}

TEST_F(LightComponentTest, CopiesOwnLightsOfTheirOwnAndNoStash)
{
    GameObject prototype;
    prototype.AddComponent<Transform>();
    auto* original = prototype.AddComponent<LightComponent>();
    original->SetLight(Point);
    original->SetBaked(true);
    auto* point = static_cast<PointLight*>(original->GetLight());
    point->lightRad = 12.0f;
    point->m_color = Color(0.5f, 0.25f, 1.0f, 1.0f);
    ASSERT_EQ(original->GetLightStash().size(), 1u);

    LightComponent copy(*original);
    auto* copied = dynamic_cast<PointLight*>(copy.GetLight());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, point);
    EXPECT_EQ(copied->lightRad, 12.0f);
    EXPECT_EQ(copied->m_color.g, 0.25f);
    EXPECT_EQ(copied->getLightComp(), &copy);
    EXPECT_EQ(copy.getLightType(), Point);
    EXPECT_TRUE(copy.GetBaked());
    EXPECT_TRUE(copy.GetLightStash().empty());

    // Assignment frees what the target held and clones again.
    LightComponent assigned(*original);
    assigned.SetLight(Spot);
    assigned = copy;
    ASSERT_NE(assigned.GetLight(), nullptr);
    EXPECT_NE(assigned.GetLight(), copy.GetLight());
    EXPECT_EQ(assigned.GetLight()->getLightType(), Point);
    EXPECT_TRUE(assigned.GetLightStash().empty());
    assigned = assigned;
    EXPECT_NE(assigned.GetLight(), nullptr);

    // A copy of a component without a light holds none.
    LightComponent empty;
    LightComponent emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetLight(), nullptr);
    // All of them are deleted here: under the sanitizer a shared light would be freed twice.
}

TEST_F(LightComponentTest, NoComponentsLightOutlivesItsListEntryOrIsFreedTwice)
{
    // A level deleted outright, without its objects' destroy hooks, still takes their lights off
    // the list. (Outside the game's registries, which would keep the deleted objects.)
    GameEngine* running = GameEngine::gameEngine;
    GameEngine::gameEngine = nullptr;
    Level* other = Level::CreateDefault("other");
    auto* object = new GameObject();
    other->root.AddChildren(object);
    object->AddComponent<Transform>();
    LightComponent prototype;
    LightComponentTestAccess::SetType(prototype, Spot);
    ASSERT_NE(object->AddComponent(prototype), nullptr);
    EXPECT_EQ(Renderer().m_lightList.size(), 1u);
    delete other;
    GameEngine::gameEngine = running;
    EXPECT_TRUE(Renderer().m_lightList.empty());

    // Unloading the renderer frees the lights without a component and leaves the others to
    // their components.
    LightComponent* kept = Lit("kept", Point);
    Light* loose = new PointLight();
    Renderer().AddLight(loose);
    Renderer().Unload();
    EXPECT_TRUE(Renderer().m_lightList.empty());
    ASSERT_NE(kept->GetLight(), nullptr);
    EXPECT_EQ(kept->GetLight()->getLightType(), Point);
    kept->GetGameObject()->RemoveComponent(kept);
}

TEST_F(LightComponentTest, ALightWithAComponentIsActiveWhileTheComponentRuns)
{
    LightComponent* component = Lit("lamp", Point);
    Light* light = component->GetLight();
    light->setLightActive(false);
    EXPECT_TRUE(light->getLightActive());
    component->SetIsEnabled(false);
    EXPECT_FALSE(light->getLightActive());
    component->SetIsEnabled(true);
    component->GetGameObject()->SetActive(false);
    EXPECT_FALSE(light->getLightActive());
}

TEST_F(LightComponentTest, RegistrationListsTheMembersInTheirFixedOrder)
{
    auto classOf = [this](const std::type_info& type) {
        return static_cast<const ClassData*>(engine->rttiSys().FindTypeByIndex(type));
    };
    auto names = [](const auto& members) {
        std::vector<std::string> out;
        for (const auto* member : members)
            out.push_back(member->name);
        return out;
    };
    const ClassData* cls = classOf(typeid(LightComponent));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(names(cls->variables), (std::vector<std::string>{"mType", "mLight", "Baked"}));
    EXPECT_EQ(names(cls->functions), (std::vector<std::string>{"VirtualOnAwake", "VirtualOnDestroy", "SetLight",
                                                               "GetLight", "getLightType", "SetBaked", "DebugDraw"}));
    // The light is written inside the component; Baked is saved but not shown.
    EXPECT_TRUE(cls->FindVariable("mLight")->ownsPointee);
    EXPECT_TRUE(cls->FindVariable("mLight")->showInEditor);
    EXPECT_FALSE(cls->FindVariable("Baked")->showInEditor);
    EXPECT_TRUE(cls->FindVariable("Baked")->serialize);
    EXPECT_EQ(cls->FindVariable("mType")->access, AccessPrivate);

    std::vector<std::string> objectMembers = names(classOf(typeid(GameObject))->variables);
    const auto transform = std::find(objectMembers.begin(), objectMembers.end(), "transform");
    ASSERT_NE(transform, objectMembers.end());
    EXPECT_EQ(*std::next(transform), "lightComp");
    EXPECT_FALSE(classOf(typeid(GameObject))->FindVariable("lightComp")->serialize);

    std::vector<std::string> lightFunctions = names(classOf(typeid(Light))->functions);
    const auto shown = std::find(lightFunctions.begin(), lightFunctions.end(), "GetShowShadow");
    ASSERT_NE(shown, lightFunctions.end());
    EXPECT_EQ(*std::next(shown), "getLightComp");
}

// [SECTION] The shadow-map preview windows

class LightPreviewTest : public LightComponentTest
{
protected:
    void SetUp() override
    {
        LightComponentTest::SetUp();
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280.0f, 720.0f);
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }

    void TearDown() override
    {
        ImGui::DestroyContext();
        LineData::RenderedDataClean();
        LightComponentTest::TearDown();
    }

    // The titles of the windows DebugDraw opens in one frame, in the order opened.
    std::vector<std::string> Windows(LightComponent* component)
    {
        ImGui::NewFrame();
        component->DebugDraw();
        std::vector<std::string> titles;
        for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
            if (window->Active)
                if (std::string(window->Name).rfind("Debug##", 0) != 0)
                    titles.push_back(window->Name);
        ImGui::EndFrame();
        return titles;
    }
};

TEST_F(LightPreviewTest, ShownShadowsOpenOneWindowPerMap)
{
    using Titles = std::vector<std::string>;
    LightComponent* sun = Lit("sun", Directional);
    sun->GetLight()->m_activeShadow = true;
    sun->GetLight()->ShowShadow = true;
    EXPECT_EQ(Windows(sun),
              (Titles{"Shadow Map 0", "Shadow Map 1", "Shadow Map 2", "Shadow Map 3", "Shadow Map 4"}));
    static_cast<DirectionalLight*>(sun->GetLight())->m_cascades = 2;
    EXPECT_EQ(Windows(sun), (Titles{"Shadow Map 0", "Shadow Map 1"}));
    sun->GetLight()->ShowShadow = false;
    EXPECT_EQ(Windows(sun), Titles{});

    LightComponent* torch = Lit("torch", Spot);
    torch->GetLight()->ShowShadow = true;
    EXPECT_EQ(Windows(torch), Titles{});
    torch->GetLight()->m_activeShadow = true;
    EXPECT_EQ(Windows(torch), Titles{"Shadow Map"});

    for (LightsType kind : {Point, Ambient})
    {
        LightComponent* other = Lit("other", kind);
        other->GetLight()->m_activeShadow = true;
        other->GetLight()->ShowShadow = true;
        EXPECT_EQ(Windows(other), Titles{}) << kind;
    }
    // Without a light there is nothing to draw.
    EXPECT_EQ(Windows(Lit("none", static_cast<LightsType>(9))), Titles{});
}
} // namespace
