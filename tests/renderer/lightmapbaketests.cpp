/*
 * Bakes light maps for small box scenes through the engine and checks the log, the list and image
 * files under data/bakedmap, and the state left in renderers, lights and camera. SetUp prepares a
 * slab model, a sun shining straight down and a camera. A test then places its objects, adjusts
 * map sizes or lights, and calls Bake, which returns the log. The written files are parsed again,
 * so writing and reading are checked together.
 */
#include "renderer/servicessupport.h"

#include "systems/core/files/filehelpers.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/image.h"
#include "systems/graphics/lightmapfile.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace renderertest;
namespace fs = std::filesystem;

namespace
{
class LightMapBakeTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // A skip or a failed ASSERT in the base set-up only leaves that function, so both are
        // tested here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        WriteBoxModel("data/model/slab.qx", Vec3D(-10, -1, -10), Vec3D(10, 1, 10));
        LoadModel("data/model/slab.qx");
        sun = new DirectionalLight(Vec3D(0.0f, -1.0f, 0.0f));
        engine->AddLight(sun);
        // No coordinate is zero, so a camera left at the origin after a bake would be noticed.
        rig.emplace(Vec3D(3.0f, 40.0f, 7.0f));
    }

    void TearDown() override
    {
        // TearDown also runs after an early return from SetUp; resetting an empty optional does
        // nothing.
        rig.reset();
        ServicesTest::TearDown();
    }

    // An object of the level showing the model, with 16 x 16 maps.
    GameObject& Placed(const std::string& model, const std::string& name, const Vec3D& position = Vec3D())
    {
        GameObject& object = Object(model, position, name);
        // Points into the renderer's own pair of sizes, width first, so writing here changes what
        // the next bake uses.
        int* size = RendererTestAccess::LightMapSize(*object.GetMeshRenderer());
        size[0] = size[1] = 16;
        return object;
    }

    std::string Bake()
    {
        StdoutCapture output;
        engine->BakeLightMaps(rig->camera);
        return output.Take();
    }

    static std::vector<LightMapRecord> ReadList(const std::string& path)
    {
        std::string bytes;
        // ASSERT cannot stand in a function that returns a value. A failure here is recorded but
        // the list is still returned, so callers check its length before they index it.
        EXPECT_TRUE(ReadFileToString(path, bytes)) << path;
        std::vector<LightMapRecord> records;
        std::string error;
        EXPECT_TRUE(ParseLightMapList(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), records,
                                      error))
            << error;
        return records;
    }

    DirectionalLight* sun = nullptr;
    std::optional<CameraRig> rig;
};

TEST_F(LightMapBakeTest, AStaticObjectIsBakedWrittenAndReadBackWhileDynamicAndAnimatedOnesAreSkipped)
{
    GameObject& slab = Placed("data/model/slab.qx", "Slab");
    GameObject& moving = Placed("data/model/slab.qx", "Moving");
    MeshRendererTestAccess::TypeOf(moving) = GameObjectType::Dynamic;
    WriteBoxModel("data/model/walker.qx", Vec3D(-1, -1, -1), Vec3D(1, 1, 1));
    // The animation flag belongs to the model, so the walker has a file of its own; setting it on
    // the slab's model would affect Slab too.
    LoadModel("data/model/walker.qx").setGotAnim(true);
    GameObject& walker = Placed("data/model/walker.qx", "Walker");

    const std::string output = Bake();
    const std::vector<std::string> lines = {
        "Creating lightmaps for data/bakedmap/Room\n", "Shadow pass...\n", "\nMap for Slab...\n",
        "Geometry pass...\n", "Lighting pass...\n", "Writing to file...\n", "Done...\n\n",
        "Initializing Light map into level...\n", "Light map complete...\n"};
    // Each search starts where the previous match ended, so the lines must appear in this order. A
    // miss has to stop the test, because adding to npos would wrap round to a small position.
    std::size_t at = 0;
    for (const std::string& line : lines)
    {
        const std::size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << output;
        at = found + line.size();
    }
    EXPECT_EQ(output.find("Map for Moving"), std::string::npos);
    EXPECT_EQ(output.find("Map for Walker"), std::string::npos);

    // Four bytes of count and one 24-byte record: index, three factors, width and height, four
    // bytes each.
    EXPECT_EQ(fs::file_size("data/bakedmap/Room/Room.lm"), 4u + 24u);
    const std::vector<LightMapRecord> records = ReadList("data/bakedmap/Room/Room.lm");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].index, 0);
    EXPECT_EQ(records[0].width, 16);
    EXPECT_EQ(records[0].height, 16);
    for (float factor : records[0].scale)
        EXPECT_GE(factor, 1.0f);
    // The sun shines straight onto the top face that covers the texture space.
    const DecodedImage image = LoadImageFile("data/bakedmap/Room/0.lmdata", 3);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.width, 16);
    // Red of the texel at row 8, column 8: (8 * 16 + 8) * 3 = byte 408 of 768.
    EXPECT_GT(image.pixels.get()[(8 * 16 + 8) * 3], 200);

    // Read back into the renderer: the baked object has its map, the skipped ones none.
    EXPECT_TRUE(engine->hasBakeMap);
    MeshRenderer& baked = *slab.GetMeshRenderer();
    EXPECT_EQ(baked.GetLightMapTags(), (std::map<int, int>{{0, 0}}));
    EXPECT_NE(baked.GetLightMap(0), 0);
    EXPECT_TRUE(moving.GetMeshRenderer()->GetLightMapTags().empty());
    EXPECT_FALSE(moving.GetMeshRenderer()->HasLightMaps());
    EXPECT_TRUE(walker.GetMeshRenderer()->GetLightMapTags().empty());
    // The camera is back where it was.
    EXPECT_EQ(rig->object->GetTransform()->GetWorldPosition(), Vec3D(3.0f, 40.0f, 7.0f));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// The factor stored for a channel is its brightest value, but at least 1. Both suns together give
// 1 + 0.707 = 1.707, while either alone would give 1, so losing the light of one sun fails the
// test.
TEST_F(LightMapBakeTest, TwoShadowedSunsBothLightTheMapInFull)
{
    Placed("data/model/slab.qx", "Slab");
    sun->SetCastShadow(true);
    DirectionalLight* side = new DirectionalLight(Vec3D(1.0f, -1.0f, 0.0f));
    engine->AddLight(side);
    side->SetCastShadow(true);
    const std::string output = Bake();
    ASSERT_NE(output.find("Light map complete...\n"), std::string::npos) << output;
    const std::vector<LightMapRecord> records = ReadList("data/bakedmap/Room/Room.lm");
    ASSERT_EQ(records.size(), 1u);
    // Nothing stands between the top face and either sun: straight down gives 1, the slanted one cos 45.
    EXPECT_NEAR(records[0].scale[0], 1.0f + 0.70710678f, 0.05f);
    EXPECT_EQ(rig->object->GetTransform()->GetWorldPosition(), Vec3D(3.0f, 40.0f, 7.0f));
}

TEST_F(LightMapBakeTest, LightComponentsThatTookPartAreMarkedBakedUntilTheMapsAreDestroyed)
{
    Placed("data/model/slab.qx", "Slab");
    // Builds an object without a mesh, owned by the fixture's list. Level and type are set first,
    // so the components are added to an object that already has both.
    const auto lamp = [this](const std::string& name, GameObjectType type) {
        objects.push_back(std::unique_ptr<GameObject>(AllocationFamilyAccess::Allocate<GameObject>()));
        GameObject& object = *objects.back();
        MeshRendererTestAccess::LevelOf(object) = &level;
        MeshRendererTestAccess::TypeOf(object) = type;
        object.SetName(name);
        object.AddComponent<Transform>();
        return object.AddComponent<LightComponent>();
    };
    LightComponent* still = lamp("Still", GameObjectType::Static);
    LightComponent* moving = lamp("Moving", GameObjectType::Dynamic);
    ASSERT_NE(still, nullptr);
    ASSERT_NE(moving, nullptr);
    Bake();
    EXPECT_TRUE(still->GetBaked());
    EXPECT_FALSE(moving->GetBaked());
    engine->DestroyAllLightMap();
    EXPECT_FALSE(still->GetBaked());
}

TEST_F(LightMapBakeTest, ASwitchedOffLightAddsNothingAndAnUnusableSizeIsSkipped)
{
    Placed("data/model/slab.qx", "Dark");
    GameObject& flat = Placed("data/model/slab.qx", "Flat");
    // A width of 0 drops Flat only: the bake goes on, and the list holds the one record for Dark.
    RendererTestAccess::LightMapSize(*flat.GetMeshRenderer())[0] = 0;
    sun->setLightActive(false);

    const std::string output = Bake();
    EXPECT_NE(output.find("[ERROR]: Light map size 0 x 16 of Flat skipped\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Light map complete...\n"), std::string::npos);
    const std::vector<LightMapRecord> records = ReadList("data/bakedmap/Room/Room.lm");
    ASSERT_EQ(records.size(), 1u);
    // With no light the brightest value is 0, yet the factor stays at its lower limit of 1.
    EXPECT_EQ(records[0].scale[0], 1.0f);
    const DecodedImage image = LoadImageFile("data/bakedmap/Room/0.lmdata", 3);
    ASSERT_TRUE(image);
    int brightest = 0;
    for (int i = 0; i < 16 * 16 * 3; ++i)
        brightest = std::max<int>(brightest, image.pixels.get()[i]);
    EXPECT_EQ(brightest, 0);
    EXPECT_TRUE(flat.GetMeshRenderer()->GetLightMapTags().empty());
}

TEST_F(LightMapBakeTest, WithNothingToBakeTheListIsEmptyAndNamedByNoLevel)
{
    const std::string output = Bake();
    EXPECT_NE(output.find("Creating lightmaps for data/bakedmap/\n"), std::string::npos) << output;
    // The file holds just a count of zero. With no object placed the level name is empty, and the
    // doubled slash in the path below names this same file.
    EXPECT_EQ(fs::file_size("data/bakedmap/.lm"), 4u);
    EXPECT_TRUE(ReadList("data/bakedmap//.lm").empty());
    EXPECT_NE(output.find("Light map complete...\n"), std::string::npos);
    EXPECT_FALSE(engine->hasBakeMap);
}

TEST_F(LightMapBakeTest, AListThatCannotBeWrittenIsReportedAndTheBakeDoesNotClaimSuccess)
{
    Placed("data/model/slab.qx", "Slab");
    // The bake makes no folders, so with this one gone the list cannot be opened.
    fs::remove_all("data/bakedmap");
    const std::string output = Bake();
    EXPECT_NE(output.find("[ERROR]: Cannot open the light-map list data/bakedmap/Room/Room.lm\n"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("Light map complete..."), std::string::npos);
    EXPECT_FALSE(fs::exists("data/bakedmap"));
    EXPECT_EQ(rig->object->GetTransform()->GetWorldPosition(), Vec3D(3.0f, 40.0f, 7.0f));
    // Without an owner for the camera nothing is baked.
    Camera loose;
    // Bake would pass the rig's camera, so this call is captured by hand. The exact match shows
    // that the bake stops before printing its usual lines.
    StdoutCapture capture;
    engine->BakeLightMaps(&loose);
    EXPECT_EQ(capture.Take(), "[ERROR]: Light maps are baked from a camera with an owner\n");
}
} // namespace
