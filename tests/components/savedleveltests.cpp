/*
 * Sends components with chosen settings through a level file and checks what a running game gets
 * back. Each test builds a level, saves and deletes it, then calls LevelManager::LoadLevel and
 * game->UpdateLevelChange and finds the objects again by name. With the source level gone, the
 * checked values have to come from the file. The renderer's lists are shared by both levels, so
 * the tests also check that the loaded components and lights are entered there once.
 */
#include "componentfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/spotlight.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/sceneservices.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using namespace componenttest;

class SavedLevelTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        SceneServices::Install(&EngineSceneServices::Instance());
    }

    void TearDown() override
    {
        // The running level has to go before the services and assets it was started with.
        game.reset();
        SceneServices::Install(nullptr);
        AssetEngine::UnloadAll();
        ComponentTest::TearDown();
    }

    ScratchFolder folder;
};

TEST_F(SavedLevelTest, EmitterVolumeAndCloudComeBackWithTheirSettings)
{
    Level* sky = Level::CreateDefault("Sky");
    GameObject* fountain = NewObject("Fountain");
    ParticleEmitter emitter;
    emitter.ParticleShape = P_PLANE;
    emitter.MaxParticle = 12;
    emitter.Burstintervals = 0.25f;
    // Four different channels, so that swapped ones would show. The fractions are exact in binary
    // (0.125 is 1/8), which lets the checks below compare with == instead of a tolerance.
    emitter.particleEndColor[1] = Color(0.25f, 0.5f, 0.75f, 0.125f);
    fountain->AddComponent(emitter);
    ParticleEmitterVolume volume;
    volume.SpawnVolume = PS_SPHERE;
    volume.extDirection = Vec3D(0.0f, 2.0f, 0.0f);
    volume.particleStartColor[0] = Color(0.5f, 0.0f, 0.0f, 1.0f);
    fountain->AddComponent(volume);
    GameObject* weather = NewObject("Weather");
    CloudSimulatorComponent cloud;
    cloud.MaxClusters = 3;
    cloud.Width = 4;
    weather->AddComponent(cloud);
    sky->GetRootGameObjectList().push_back(fountain);
    sky->GetRootGameObjectList().push_back(weather);

    std::filesystem::create_directories("data/levels");
    // The result is kept until the level is deleted, because a failing ASSERT_TRUE returns at once
    // and would skip the delete.
    const bool saved = Serializer::saveLevelToFile(sky, "data/levels/Sky.vpl");
    delete sky;
    ASSERT_TRUE(saved);
    // Emptied so that whatever the lists hold later was entered by the load and not by the
    // components built above.
    Renderer().m_particleComp.clear();
    Renderer().m_particleVolComp.clear();
    Renderer().m_particleCloud.clear();

    LevelManager::LoadLevel("data/levels/Sky.vpl");
    // The load takes two steps: LoadLevel names the file, and the objects are looked up only once
    // UpdateLevelChange has reported the change.
    ASSERT_TRUE(game->UpdateLevelChange());
    GameObject* readFountain = GameObject::Find("Fountain");
    GameObject* readWeather = GameObject::Find("Weather");
    ASSERT_TRUE(readFountain && readWeather);

    auto* readEmitter = readFountain->GetComponent<ParticleEmitter>();
    ASSERT_NE(readEmitter, nullptr);
    EXPECT_EQ(readEmitter->ParticleShape, P_PLANE);
    EXPECT_EQ(readEmitter->MaxParticle, 12u);
    // Checks working state besides the setting: a MaxParticle of 12 must also give 12 particles,
    // just as a MaxClusters of 3 must give 3 clusters below.
    EXPECT_EQ(readEmitter->particles.size(), 12u);
    EXPECT_EQ(readEmitter->Burstintervals, 0.25f);
    EXPECT_EQ(readEmitter->particleEndColor[1].b, 0.75f);
    EXPECT_EQ(readEmitter->particleEndColor[1].a, 0.125f);

    auto* readVolume = readFountain->GetComponent<ParticleEmitterVolume>();
    ASSERT_NE(readVolume, nullptr);
    EXPECT_EQ(readVolume->SpawnVolume, PS_SPHERE);
    EXPECT_EQ(readVolume->extDirection, Vec3D(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(readVolume->particleStartColor[0].r, 0.5f);

    auto* readCloud = readWeather->GetComponent<CloudSimulatorComponent>();
    ASSERT_NE(readCloud, nullptr);
    EXPECT_EQ(readCloud->MaxClusters, 3u);
    EXPECT_EQ(readCloud->Width, 4u);
    EXPECT_EQ(readCloud->GetClusters().size(), 3u);

    // The running copy's components are the ones listed.
    EXPECT_EQ(std::count(Renderer().m_particleComp.begin(), Renderer().m_particleComp.end(), readEmitter), 1);
    // A count of 1 rules out a missing entry as well as a double one.
    EXPECT_EQ(std::count(Renderer().m_particleCloud.begin(), Renderer().m_particleCloud.end(), readCloud), 1);
}

TEST_F(SavedLevelTest, ALightComesBackWithItsKindBakedFlagAndSettings)
{
    Level* hall = Level::CreateDefault("Hall");
    GameObject* lamp = NewObject("Lamp");
    auto* component = lamp->AddComponent<LightComponent>();
    component->SetLight(Point);
    component->SetBaked(true);
    // The unchecked cast relies on SetLight(Point) above. After the load the kind itself is under
    // test, so dynamic_cast is used there and gives null for any other light.
    auto* point = static_cast<PointLight*>(component->GetLight());
    point->m_intensity = 3.0f;
    point->lightRad = 20.0f;
    point->m_activeShadow = true;
    hall->GetRootGameObjectList().push_back(lamp);

    std::filesystem::create_directories("data/levels");
    const bool saved = Serializer::saveLevelToFile(hall, "data/levels/Hall.vpl");
    delete hall;
    ASSERT_TRUE(saved);
    // Lights of objects outside a running level were never listed.
    EXPECT_TRUE(Renderer().m_lightList.empty());

    LevelManager::LoadLevel("data/levels/Hall.vpl");
    ASSERT_TRUE(game->UpdateLevelChange());
    GameObject* readLamp = GameObject::Find("Lamp");
    ASSERT_NE(readLamp, nullptr);
    auto* read = readLamp->GetComponent<LightComponent>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getLightType(), Point);
    EXPECT_TRUE(read->GetBaked());
    auto* readPoint = dynamic_cast<PointLight*>(read->GetLight());
    ASSERT_NE(readPoint, nullptr);
    EXPECT_EQ(readPoint->m_intensity, 3.0f);
    EXPECT_EQ(readPoint->lightRad, 20.0f);
    EXPECT_TRUE(readPoint->m_activeShadow);
    // These links are addresses, which a file can't carry over; they must lead to the loaded lamp
    // and its component.
    EXPECT_EQ(readPoint->GetTransform(), readLamp->GetTransform());
    EXPECT_EQ(readPoint->getLightComp(), read);
    // The running copy's lights are listed, the camera's and the lamp's, once each.
    GameObject* camera = GameObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    Light* cameraLight = camera->GetComponent<LightComponent>()->GetLight();
    // Comparing whole vectors fixes the order too: the camera's light comes before the lamp's.
    EXPECT_EQ(Renderer().m_lightList, (std::vector<Light*>{cameraLight, readPoint}));

    // A file whose saved light is of another kind than mType wakes with a light of mType.
    std::ifstream in("data/levels/Hall.vpl", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string edited = text.str();
    // Changes only the first match and leaves the saved light's own data as it was. That the match
    // belongs to the lamp is confirmed by the Spot check below.
    const std::size_t kind = edited.find("mType=\"Point\"");
    ASSERT_NE(kind, std::string::npos);
    edited.replace(kind, std::string("mType=\"Point\"").size(), "mType=\"Spot\"");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadLevel needs it.
    std::ofstream("data/levels/Hall2.vpl", std::ios::binary) << edited;
    LevelManager::LoadLevel("data/levels/Hall2.vpl");
    ASSERT_TRUE(game->UpdateLevelChange());
    auto* spotLamp = GameObject::Find("Lamp")->GetComponent<LightComponent>();
    EXPECT_EQ(spotLamp->getLightType(), Spot);
    auto* spot = dynamic_cast<SpotLight*>(spotLamp->GetLight());
    ASSERT_NE(spot, nullptr);
    // The new spot light has an intensity of 1, not the 3 saved with the point light: settings of
    // the mismatched light are not taken over.
    EXPECT_EQ(spot->m_intensity, 1.0f);
    EXPECT_EQ(std::count(Renderer().m_lightList.begin(), Renderer().m_lightList.end(), spot), 1);
    // Camera and lamp again make two; lights left over from the first load would raise the number.
    EXPECT_EQ(Renderer().m_lightList.size(), 2u);
}
} // namespace
