#include "componentfixture.h"

#include "systems/core/debug/debug.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/colourgradinglut.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/colourgradingattribute.h"
#include "vesperengines/components/colourgradingtrigger.h"
#include "vesperengines/components/particlerangemodifier.h"
#include "vesperengines/components/skyboxsetter.h"

#include <string>

namespace
{
using namespace componenttest;

// Collects what the code under test prints.
std::string Printed(const std::function<void()>& run)
{
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    run();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

bool LogHolds(Debug::Type type, const std::string& text)
{
    for (const Debug* entry : Debug::logList)
        if (entry->type == type && entry->text == text)
            return true;
    return false;
}

using EnvironmentSetterTest = ComponentTest;

TEST_F(EnvironmentSetterTest, NewSettersHoldTheirDefaults)
{
    SkyboxSetter* sky = AllocationFamilyAccess::Allocate<SkyboxSetter>();
    EXPECT_TRUE(sky->filepath.empty());
    AllocationFamilyAccess::Deallocate(sky);

    ColourGradingTrigger* trigger = AllocationFamilyAccess::Allocate<ColourGradingTrigger>();
    EXPECT_EQ(trigger->colourGrade, nullptr);
    AllocationFamilyAccess::Deallocate(trigger);

    ParticleRangeModifier* modifier = AllocationFamilyAccess::Allocate<ParticleRangeModifier>();
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(modifier->pEmitter, nullptr);
    EXPECT_EQ(modifier->refTransform, nullptr);
    EXPECT_EQ(modifier->keyToUse, PR_YVAL);
    for (float value : {modifier->minY, modifier->maxY, modifier->minDist, modifier->maxDist, modifier->minAlpha,
                        modifier->maxAlpha})
        EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(modifier->affectAlphaModifier);
    EXPECT_FALSE(modifier->affectColor);
    EXPECT_EQ(modifier->minColor, white);
    EXPECT_EQ(modifier->maxColor, white);
    AllocationFamilyAccess::Deallocate(modifier);
}

// [SECTION] Sky box, with cube maps that are only names (no GL needed)

class SkyboxSetterTest : public ComponentTest
{
protected:
    // A registered cube map of name, with no texture behind it.
    Cubemap* Registered(const std::string& name) { return &Renderer().m_cmVec[name]; }

    // Runs a setter of filepath; returns what it printed.
    std::string Run(const std::string& filepath)
    {
        SkyboxSetter setter;
        setter.filepath = filepath;
        return Printed([&] { setter.Start(); });
    }
};

TEST_F(SkyboxSetterTest, AnEmptyNameLoadsNothingAndSwitchesOnlyToASkyBoxOfThatName)
{
    Cubemap* before = Registered("night");
    Renderer().m_activeCubemap = before;
    EXPECT_EQ(Run(""), "");
    EXPECT_EQ(Renderer().m_activeCubemap, before);
    EXPECT_EQ(Renderer().m_cmVec.size(), 1u);

    Cubemap* unnamed = Registered("");
    EXPECT_EQ(Run(""), "");
    EXPECT_EQ(Renderer().m_activeCubemap, unnamed);
}

TEST_F(SkyboxSetterTest, ALoadedNameOnlySwitchesWithoutReadingItsList)
{
    // No file stands behind the name: a read would print that it cannot be opened.
    Cubemap* loaded = Registered("data/skyboxes/dusk/skyboxRead.file");
    Renderer().m_activeCubemap = Registered("night");
    EXPECT_EQ(Run("data/skyboxes/dusk/skyboxRead.file"), "");
    EXPECT_EQ(Renderer().m_activeCubemap, loaded);
    EXPECT_EQ(Renderer().m_cmVec.size(), 2u);
}

TEST_F(SkyboxSetterTest, APathLeavingTheDataFolderIsRefusedAndOnlyTheSwitchRuns)
{
    for (const char* path : {"/etc/skyboxRead.file", "data/../skyboxRead.file", "..\\skyboxRead.file"})
    {
        SCOPED_TRACE(path);
        const std::string refusal = std::string("Path leaves the data folder, refused: ") + path;
        Cubemap* night = Registered("night");
        Renderer().m_activeCubemap = night;
        // The refusal is all that is said: no list is opened.
        EXPECT_EQ(Run(path), refusal + "\n");
        EXPECT_TRUE(LogHolds(Debug::Error, refusal));
        EXPECT_EQ(Renderer().m_activeCubemap, night);
        EXPECT_EQ(Renderer().m_cmVec.count(path), 0u);
        // A sky box already registered under that name is still switched to, as by name alone.
        Cubemap* named = Registered(path);
        EXPECT_EQ(Run(path), refusal + "\n");
        EXPECT_EQ(Renderer().m_activeCubemap, named);
        Renderer().m_cmVec.erase(path);
    }
}

// [SECTION] Colour grading

TEST_F(EnvironmentSetterTest, AnyGhostEntrySwitchesToTheTableOrBackToTheDefault)
{
    ColourGradingLUT table;
    table.id = 42;
    ColourGradingTrigger trigger;
    trigger.colourGrade = &table;
    BoxCollider anyone;
    BoxCollider someoneElse;
    Renderer().currentColourGradingLUT = 7;
    trigger.OnGhostCollisionEnter3D(anyone);
    EXPECT_EQ(Renderer().currentColourGradingLUT, 42u);
    Renderer().currentColourGradingLUT = 7;
    trigger.OnGhostCollisionEnter3D(someoneElse);
    EXPECT_EQ(Renderer().currentColourGradingLUT, 42u);

    // Without a table every entry resets to the default table.
    trigger.colourGrade = nullptr;
    for (int entry = 0; entry < 2; ++entry)
    {
        Renderer().currentColourGradingLUT = 7;
        trigger.OnGhostCollisionEnter3D(anyone);
        EXPECT_EQ(Renderer().currentColourGradingLUT, defaultColourGradingLUT);
    }
}

TEST_F(EnvironmentSetterTest, TheLUTAttributeIsWrittenOnlyForATableAndReadOnlyWhenPresent)
{
    ColourGradingTrigger trigger;
    DataObject element;
    trigger.onSerialize(element);
    EXPECT_FALSE(element.exists("LUT"));
    EXPECT_TRUE(element.getChildren().empty());

    // Without "LUT" the table is kept.
    ColourGradingLUT table;
    trigger.colourGrade = &table;
    trigger.onUnserialize(DataObject());
    EXPECT_EQ(trigger.colourGrade, &table);

    // A "LUT" that does not load leaves no table.
    DataObject missing;
    missing.set("LUT", "data/no_such_lut");
    trigger.onUnserialize(missing);
    EXPECT_EQ(trigger.colourGrade, nullptr);

    // The pair itself, as other components use it.
    ColourGradingLUT* held = &table;
    ReadColourGradingAttribute(DataObject(), held);
    EXPECT_EQ(held, &table);
    DataObject none;
    WriteColourGradingAttribute(none, nullptr);
    EXPECT_TRUE(none.getAttributes().empty());
}
} // namespace
