// The particle components' draws on a real context: only living particles reach the object-id
// target, and of two overlapping cloud billboards the nearer is drawn last.

#include "drawingsupport.h"
#include "rendererfixture.h"

#include "systems/core/reflection/classmemberdata.h"
#include "systems/graphics/colorbuffer.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/particleemitter.h"

namespace
{
using namespace renderertest;

class ParticleComponentDrawTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (IsSkipped())
            return;
        renderer = GraphicEngine::GetGraphicEngine();
        owner = AllocationFamilyAccess::Allocate<GameObject>();
        owner->AddComponent<Transform>();
    }

    void TearDown() override
    {
        delete owner;
        RendererTest::TearDown();
    }

    GraphicEngine* renderer = nullptr;
    GameObject* owner = nullptr;
};

TEST_F(ParticleComponentDrawTest, AnEmitterDrawsOnlyItsLivingParticles)
{
    // Outside a level the wake leaves the pool to the caller.
    auto* emitter = static_cast<ParticleEmitter*>(owner->AddComponent(ParticleEmitter()));
    emitter->SetMaxParticle(2);
    emitter->emitterIndex = 7;
    Particle& living = emitter->particles[0];
    living.size = Vec2D(1.0f, 1.0f);
    living.color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    living.onOff = 1.0f;
    // Retired, and large enough to cover the whole view.
    Particle& retired = emitter->particles[1];
    retired.size = Vec2D(40.0f, 40.0f);
    retired.color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    retired.onOff = 0.0f;

    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    BindClearedGBuffer(width, height);
    renderer->_UseShader(SDR_PARTICLESDR);
    emitter->RenderParticle(renderer->m_shaderMap[SDR_PARTICLESDR], rig.camera, false);
    EXPECT_EQ(GBufferPixel(5, width / 2, height / 2)[0], 7.0f);
    EXPECT_EQ(GBufferPixel(5, 2, 2)[0], 0.0f);
    EXPECT_TRUE(emitter->billboard.initialised);

    // A sorted draw of the same pool gives the same picture.
    BindClearedGBuffer(width, height);
    emitter->RenderParticle(renderer->m_shaderMap[SDR_PARTICLESDR], rig.camera, true);
    EXPECT_EQ(GBufferPixel(5, width / 2, height / 2)[0], 7.0f);
    EXPECT_EQ(GBufferPixel(5, 2, 2)[0], 0.0f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    owner->RemoveComponent(emitter);
}

TEST_F(ParticleComponentDrawTest, OfTwoOverlappingCloudBillboardsTheNearerShows)
{
    // One cluster stretched along the view axis, two large billboards in it, each showing one
    // half of a red and green atlas.
    CloudSimulatorComponent prototype;
    prototype.VolumeRange = Vec3D(0.0f, 0.0f, 5.0f);
    prototype.MinimumVolumeRange = Vec3D(0.0f, 0.0f, 5.0f);
    prototype.ScaleRange = Vec4D(6.0f, 6.0f, 6.0f, 6.0f);
    prototype.MaxClusters = 1;
    prototype.MaxParticlePerCluster = 3;
    prototype.Width = 2;
    auto* cloud = static_cast<CloudSimulatorComponent*>(owner->AddComponent(prototype));
    ASSERT_NE(cloud, nullptr);
    ClassMemberVarData widthEdit;
    widthEdit.name = "Width";

    // A seed whose two billboards show different tiles and stand nearer first, so that only the
    // far-to-near sort puts the nearer one on top.
    bool found = false;
    for (unsigned seed = 0; seed < 2000 && !found; ++seed)
    {
        CloudSimulatorComponent::Generator().seed(seed);
        cloud->SetUpVolume(1);
        static_cast<PrimoraClass*>(cloud)->editorVarCallback(widthEdit);
        const std::vector<CloudParticle>& p = cloud->GetParticles();
        found = p.size() == 2 && p[0].randomIndex.x != p[1].randomIndex.x && p[0].position.z > p[1].position.z + 1.0f;
    }
    ASSERT_TRUE(found);
    const bool nearerIsGreen = cloud->GetParticles()[0].randomIndex.x == 1.0f;

    GLuint atlas = 0;
    const unsigned char texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    glGenTextures(1, &atlas);
    glActiveTexture(GL_TEXTURE6);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The frame's alpha-blended particle pass over an empty scene.
    CameraRig rig(Vec3D(0.0f, 0.0f, 20.0f));
    BindClearedGBuffer(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, particleBuffer.fbo);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderer->_UseShader(SDR_PARTICLESDR2);
    const Shader& program = renderer->m_shaderMap[SDR_PARTICLESDR2];
    glUniform1i(program.GetUniformLoc("depthOrColor"), 1);
    glUniform1f(program.GetUniformLoc("fogDensity"), 0.0f);
    glUniform1f(program.GetUniformLoc("minClampValue"), 0.0f);
    glUniform1f(program.GetUniformLoc("clippingBlendThreshold"), 0.0001f);
    glUniform1f(program.GetUniformLoc("bloomThreshold"), 0.0f);
    glActiveTexture(GL_TEXTURE7);
    glBindTexture(GL_TEXTURE_2D, GBuffer.depthTexture);
    glActiveTexture(GL_TEXTURE6);
    glBindTexture(GL_TEXTURE_2D, atlas);
    cloud->Render(program, rig.camera);

    float pixel[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, particleBuffer.fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_FLOAT, pixel);
    EXPECT_EQ(pixel[0], nearerIsGreen ? 0.0f : 1.0f);
    EXPECT_EQ(pixel[1], nearerIsGreen ? 1.0f : 0.0f);
    EXPECT_EQ(pixel[3], 1.0f);
    // Drawn far to near: the billboards are kept in that order.
    EXPECT_LT(cloud->GetParticles()[0].position.z, cloud->GetParticles()[1].position.z);

    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteTextures(1, &atlas);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    owner->RemoveComponent(cloud);
}
} // namespace
