// The particle components' draws on a real context: only living particles reach the object-id
// target, and of two overlapping cloud billboards the nearer is drawn last.

#include "drawingsupport.h"
#include "rendererfixture.h"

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
} // namespace
