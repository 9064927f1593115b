#include "componentfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/enginesceneservices.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/levelmanager.h"
#include "vesperengines/sceneservices.h"

#include <filesystem>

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
        game.reset();
        SceneServices::Install(nullptr);
        AssetEngine::UnloadAll();
        ComponentTest::TearDown();
    }

    static GameObject* NewObject(const std::string& name)
    {
        auto* object = new GameObject();
        object->SetName(name);
        object->AddComponent<Transform>();
        return object;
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
    const bool saved = Serializer::saveLevelToFile(sky, "data/levels/Sky.vpl");
    delete sky;
    ASSERT_TRUE(saved);
    Renderer().m_ParticleEmitterComp.clear();
    Renderer().m_ParticleVolumeComp.clear();
    Renderer().m_CloudComp.clear();

    LevelManager::LoadLevel("data/levels/Sky.vpl");
    ASSERT_TRUE(game->UpdateLevelChange());
    GameObject* readFountain = GameObject::Find("Fountain");
    GameObject* readWeather = GameObject::Find("Weather");
    ASSERT_TRUE(readFountain && readWeather);

    auto* readEmitter = readFountain->GetComponent<ParticleEmitter>();
    ASSERT_NE(readEmitter, nullptr);
    EXPECT_EQ(readEmitter->ParticleShape, P_PLANE);
    EXPECT_EQ(readEmitter->MaxParticle, 12u);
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
    EXPECT_EQ(std::count(Renderer().m_ParticleEmitterComp.begin(), Renderer().m_ParticleEmitterComp.end(), readEmitter), 1);
    EXPECT_EQ(std::count(Renderer().m_CloudComp.begin(), Renderer().m_CloudComp.end(), readCloud), 1);
}
} // namespace
