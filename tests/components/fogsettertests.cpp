/*
 * Checks how a component overrides the renderer's six fog values and puts them back. Start() saves
 * the current fog and then writes the values whose flags are set; OnDestroy() writes the saved
 * ones back for the groups marked for restoring, distance fog and ground fog separately. The
 * renderer is the state shared by all setters, so the tests first give it a known fog and then
 * compare all six values at once, which also exposes a change to a value that should have been
 * left alone. The order of Start() and OnDestroy() calls matters as soon as two setters are alive.
 */
#include "componentfixture.h"

#include "systems/core/debug/debug.h"
#include "vesperengines/components/fogsetter.h"

#include <functional>

namespace
{
using namespace componenttest;

// The renderer's six fog values, compared as a whole.
struct Fog
{
    Color colour;
    float density;
    float clamp;
    Color groundColour;
    float groundAltitude;
    float groundScale;

    // The values follow the order in which the struct declares its members, as aggregate
    // initialisation needs. Three of the six are plain floats, so a swapped pair would still
    // compile.
    static Fog Of(const GraphicEngine& r)
    {
        return {r.fogColor, r.fogDensity, r.minFogClampValue, r.GroundFogColor, r.GroundFogAltitude, r.GroundFogScale};
    }
    void ApplyTo(GraphicEngine& r) const
    {
        r.fogColor = colour;
        r.fogDensity = density;
        r.minFogClampValue = clamp;
        r.GroundFogColor = groundColour;
        r.GroundFogAltitude = groundAltitude;
        r.GroundFogScale = groundScale;
    }
    // Compares floats exactly. That works because fog values are stored and copied here, never
    // computed.
    bool operator==(const Fog&) const = default;
};

// Lets GoogleTest print both fogs in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Fog& f)
{
    return out << std::string(f.colour) << " / " << f.density << " / " << f.clamp << " / "
               << std::string(f.groundColour) << " / " << f.groundAltitude << " / " << f.groundScale;
}

// A fog that differs from every default and from every override below.
const Fog found{Color(0.2f, 0.3f, 0.4f, 1.0f), 0.01f, 0.25f, Color(0.5f, 0.6f, 0.7f, 1.0f), -50.0f, 3.0f};

// A setter with every override flag clear and override values unlike the found fog.
FogSetter Quiet()
{
    FogSetter setter;
    // All six flags are cleared by name, since a new setter has five of them on. A test can then
    // switch on a single one and know that the others stay quiet.
    setter.setFogColor = setter.setFogDensity = setter.setFogMinClamp = false;
    setter.setGroundFogColor = setter.setGroundFogAltitude = setter.setGroundFogScale = false;
    setter.fogColor = Color(0.9f, 0.1f, 0.1f, 1.0f);
    setter.fogDensity = 0.5f;
    setter.fogMinClamp = 0.75f;
    setter.groundFogColor = Color(0.1f, 0.9f, 0.1f, 1.0f);
    setter.groundFogAltitude = 20.0f;
    setter.groundFogScale = 7.0f;
    return setter;
}

class FogSetterTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        // Runs before each test, so every test begins from the same fog whatever the one before it
        // left in the renderer.
        found.ApplyTo(Renderer());
    }
};

TEST_F(FogSetterTest, ANewSetterHasTheDefaultsAndItsStartAppliesThemButTheClamp)
{
    FogSetter setter;
    EXPECT_FALSE(setter.restoreEngineFogOnExit);
    EXPECT_FALSE(setter.restoreEngineGroundFogOnExit);
    EXPECT_TRUE(setter.setFogColor);
    EXPECT_TRUE(setter.setFogDensity);
    EXPECT_FALSE(setter.setFogMinClamp);
    EXPECT_TRUE(setter.setGroundFogColor);
    EXPECT_TRUE(setter.setGroundFogAltitude);
    EXPECT_TRUE(setter.setGroundFogScale);
    EXPECT_EQ(setter.fogMinClamp, 0.0f);

    setter.Start();
    // The clamp is the one value kept from the found fog, 0.25, because its flag is off by
    // default. The setter's own clamp is 0, so writing it by mistake would show.
    const Fog expected{Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f, found.clamp, Color(1.0f, 1.0f, 1.0f, 1.0f), -1000000.0f,
                       1.0f};
    EXPECT_EQ(Fog::Of(Renderer()), expected);
    // Nothing is restored by default: the setter's fog outlives it.
    setter.OnDestroy();
    EXPECT_EQ(Fog::Of(Renderer()), expected);
}

TEST_F(FogSetterTest, EachOverrideFlagChangesItsOwnValueAlone)
{
    struct Case
    {
        const char* flag;
        std::function<void(FogSetter&)> set;
        // Receives the setter as well, so the expected value is read from the one under test and
        // not written out a second time.
        std::function<void(Fog&, const FogSetter&)> expect;
    };
    const Case cases[] = {
        {"setFogColor", [](FogSetter& s) { s.setFogColor = true; }, [](Fog& f, const FogSetter& s) { f.colour = s.fogColor; }},
        {"setFogDensity", [](FogSetter& s) { s.setFogDensity = true; },
         [](Fog& f, const FogSetter& s) { f.density = s.fogDensity; }},
        {"setFogMinClamp", [](FogSetter& s) { s.setFogMinClamp = true; },
         [](Fog& f, const FogSetter& s) { f.clamp = s.fogMinClamp; }},
        {"setGroundFogColor", [](FogSetter& s) { s.setGroundFogColor = true; },
         [](Fog& f, const FogSetter& s) { f.groundColour = s.groundFogColor; }},
        {"setGroundFogAltitude", [](FogSetter& s) { s.setGroundFogAltitude = true; },
         [](Fog& f, const FogSetter& s) { f.groundAltitude = s.groundFogAltitude; }},
        {"setGroundFogScale", [](FogSetter& s) { s.setGroundFogScale = true; },
         [](Fog& f, const FogSetter& s) { f.groundScale = s.groundFogScale; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flag);
        // Needed in each round: nothing is restored here, so the value written by the previous
        // case would otherwise still be in the renderer.
        found.ApplyTo(Renderer());
        FogSetter setter = Quiet();
        c.set(setter);
        setter.Start();
        // Starts from the found fog and changes one member. For "setFogDensity" the density goes
        // from 0.01 to 0.5 and the other five must remain as found.
        Fog expected = found;
        c.expect(expected, setter);
        EXPECT_EQ(Fog::Of(Renderer()), expected);
    }
    // With every flag clear nothing changes.
    found.ApplyTo(Renderer());
    FogSetter none = Quiet();
    none.Start();
    EXPECT_EQ(Fog::Of(Renderer()), found);
}

TEST_F(FogSetterTest, EachRestoreFlagWritesBackItsWholeGroupAsStartFoundIt)
{
    struct Case
    {
        const char* name;
        bool fog, ground;
    };
    for (const Case& c : {Case{"distance fog", true, false}, Case{"ground fog", false, true}, Case{"both", true, true}})
    {
        SCOPED_TRACE(c.name);
        // Overridden everywhere, then changed again by someone else while the setter lives.
        found.ApplyTo(Renderer());
        FogSetter setter;
        // The clamp is the only override that is off by default; with it on, all six values are
        // overwritten and each restore has something to undo.
        setter.setFogMinClamp = true;
        setter.fogMinClamp = 0.9f;
        setter.restoreEngineFogOnExit = c.fog;
        setter.restoreEngineGroundFogOnExit = c.ground;
        setter.Start();
        // Taken between Start() and OnDestroy(), as this is what a group that is not restored must
        // still show afterwards.
        const Fog applied = Fog::Of(Renderer());
        setter.OnDestroy();
        const Fog after = Fog::Of(Renderer());
        // In the "distance fog" case the density goes from 0.01 to the default 0 and back to 0.01,
        // while the ground altitude stays at the applied -1000000 instead of returning to -50.
        EXPECT_EQ(after.colour, c.fog ? found.colour : applied.colour);
        EXPECT_EQ(after.density, c.fog ? found.density : applied.density);
        EXPECT_EQ(after.clamp, c.fog ? found.clamp : applied.clamp);
        EXPECT_EQ(after.groundColour, c.ground ? found.groundColour : applied.groundColour);
        EXPECT_EQ(after.groundAltitude, c.ground ? found.groundAltitude : applied.groundAltitude);
        EXPECT_EQ(after.groundScale, c.ground ? found.groundScale : applied.groundScale);
    }
}

TEST_F(FogSetterTest, ARestoreWithoutOverridesWritesBackWhatWasSaved)
{
    // With no override on, Start() writes nothing but must still save. Saving only the overridden
    // values would leave the later density of 0.3 and ground scale of 9 in place.
    FogSetter setter = Quiet();
    setter.restoreEngineFogOnExit = true;
    setter.restoreEngineGroundFogOnExit = true;
    setter.Start();
    // Changed by someone else meanwhile; the restore puts back what the setter found.
    Fog other = found;
    other.density = 0.3f;
    other.groundScale = 9.0f;
    other.ApplyTo(Renderer());
    setter.OnDestroy();
    EXPECT_EQ(Fog::Of(Renderer()), found);
}

TEST_F(FogSetterTest, OfTwoSettersTheLastRestoreWins)
{
    FogSetter first;
    first.restoreEngineFogOnExit = true;
    first.fogDensity = 0.02f;
    FogSetter second;
    second.restoreEngineFogOnExit = true;
    second.fogDensity = 0.04f;
    first.Start();
    second.Start();
    // Traced: the first setter saves 0.01 and writes 0.02, then the second saves 0.02 and writes
    // 0.04. Undoing them in reverse order walks back through 0.02 to 0.01.
    EXPECT_EQ(Renderer().fogDensity, 0.04f);
    // The second saved the first's density, the first the one it found.
    second.OnDestroy();
    EXPECT_EQ(Renderer().fogDensity, 0.02f);
    first.OnDestroy();
    EXPECT_EQ(Renderer().fogDensity, found.density);
    // In the other order the second's saved value is the last written.
    first.Start();
    // Starting again saves afresh: the first holds 0.01 and the second 0.02, as before. The first
    // now restores 0.01, then the second writes 0.02 over it, so the original density is not what
    // remains.
    second.Start();
    first.OnDestroy();
    second.OnDestroy();
    EXPECT_EQ(Renderer().fogDensity, 0.02f);
}

TEST_F(FogSetterTest, SetFogChangesNothingAndLogsOnceACall)
{
    const char* message = "Calling SetFog on FogSetter does not do anything currently.";
    const unsigned long long id = Debug::MakeID(message, Debug::Message);
    // Repeated messages share one entry and raise its count, so the number of calls is read from
    // the count. A message not logged yet has no entry and counts as 0.
    auto count = [id]() -> unsigned int {
        const auto entry = Debug::logIDList.find(id);
        return entry == Debug::logIDList.end() ? 0u : entry->second.count;
    };
    // The log is static, so calls made earlier in the same process may already be counted; the
    // checks below are relative to this.
    const unsigned int before = count();
    FogSetter setter;
    for (unsigned int call = 1; call <= 2; ++call)
    {
        setter.SetFog(Color(0.0f, 0.0f, 0.0f, 1.0f), 0.9f);
        EXPECT_EQ(count(), before + call);
    }
    EXPECT_EQ(Fog::Of(Renderer()), found);
    const Debug& entry = Debug::logIDList.at(id);
    EXPECT_EQ(entry.type, Debug::Message);
    EXPECT_EQ(entry.functionName, "FogSetter::SetFog");
}

TEST_F(FogSetterTest, WithoutARendererTheDestroyMakesNone)
{
    FogSetter setter;
    setter.restoreEngineFogOnExit = true;
    setter.Start();
    // The renderer goes away while the setter still has a restore to do. OnDestroy() must then
    // skip the write and not bring up a new engine just to receive it.
    GraphicEngine::Shutdown();
    setter.OnDestroy();
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);
}

TEST_F(FogSetterTest, ACopyKeepsEveryValueAndWhatItsPrototypeSaved)
{
    FogSetter prototype = Quiet();
    prototype.restoreEngineFogOnExit = true;
    prototype.groundFogAltitude = 12.0f;
    // Saves the found fog but leaves the renderer unchanged, since all override flags are clear;
    // the altitude of 12 is carried by the setter and not applied.
    prototype.Start();
    FogSetter copy(prototype);
    EXPECT_EQ(copy.restoreEngineFogOnExit, true);
    EXPECT_EQ(copy.groundFogAltitude, 12.0f);
    EXPECT_EQ(copy.fogColor, prototype.fogColor);
    // The saved fog travels with the copy.
    Fog other = found;
    other.density = 0.6f;
    other.ApplyTo(Renderer());
    // The copy never ran Start() itself, so the density can return from 0.6 to 0.01 only through
    // the saved values it took from the prototype.
    copy.OnDestroy();
    EXPECT_EQ(Fog::Of(Renderer()), found);
}
} // namespace
