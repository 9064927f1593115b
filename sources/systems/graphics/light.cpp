/*
 * Holds the parts shared by the light types: activity and position, shadow map switching, shadow
 * map sizes, and small OpenGL helpers for creating, binding and releasing shadow resources. A
 * light reaches its position through an optional transform and its on/off state through an
 * optional component. Setting or editing the shadow flag leads to InitShadowMap or
 * DeleteShadowMap. The point and spot framebuffers are globals shared between lights, and
 * ReleaseLightResources drops both of them.
 */
#include "systems/graphics/light.h"

#include "systems/core/reflection/classmemberdata.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <cstdio>
#include <string>

std::int32_t Light::nextIndex = 0;
std::uint32_t pointShadowFbo = 0;
std::uint32_t spotShadowFbo = 0;
unsigned LightSupport::locationGeneration = 0;

namespace
{
// Rows right, up, back of a view looking along forward with the given up.
Mtx44 FaceView(const Vec3D& forward, const Vec3D& up)
{
    const Vec3D back = -forward;
    const Vec3D right = vec3CrossProduct(up, back);
    return Mtx44(right.x, right.y, right.z, 0.0f, up.x, up.y, up.z, 0.0f, back.x, back.y, back.z, 0.0f, 0.0f, 0.0f,
                 0.0f, 1.0f);
}
} // namespace

// The order is +X, -X, +Y, -Y, +Z, -Z, the order of OpenGL's cube map face targets, so an index
// here can serve as a face offset. Reordering the rows would put views on the wrong faces.
const Mtx44 cubeFaceViews[6] = {
    FaceView(Vec3D(1.0f, 0.0f, 0.0f), Vec3D(0.0f, -1.0f, 0.0f)),
    FaceView(Vec3D(-1.0f, 0.0f, 0.0f), Vec3D(0.0f, -1.0f, 0.0f)),
    FaceView(Vec3D(0.0f, 1.0f, 0.0f), Vec3D(0.0f, 0.0f, 1.0f)),
    FaceView(Vec3D(0.0f, -1.0f, 0.0f), Vec3D(0.0f, 0.0f, -1.0f)),
    FaceView(Vec3D(0.0f, 0.0f, 1.0f), Vec3D(0.0f, -1.0f, 0.0f)),
    FaceView(Vec3D(0.0f, 0.0f, -1.0f), Vec3D(0.0f, -1.0f, 0.0f)),
};

// [SECTION] Light

Light::Light(LightsType type) : m_type(type), m_Index(nextIndex++) {}

bool Light::getLightActive() const
{
    if (!m_lightComp)
        return true;
    // The light component installs the check; without it, a light with one counts as active.
    return !lightComponentRunning || lightComponentRunning(*m_lightComp);
}

// Writes the local position, while getLightPos reads the world position. Without a transform
// nothing is stored.
void Light::setLightPos(const Vec3D& position)
{
    if (m_transform)
        m_transform->SetLocalPosition(position);
}

Vec3D Light::getLightPos() const
{
    return m_transform ? m_transform->GetWorldPosition() : Vec3D(0.0f, 0.0f, 0.0f);
}

void Light::FollowUpLightPosition()
{
    // The value stays the same; the call only runs the transform's setter again.
    if (m_transform)
        m_transform->SetLocalPosition(m_transform->GetLocalPosition());
}

void Light::SetCastShadow(bool cast)
{
    // The flag is kept even when GL is not available, but a map is built only when it is.
    // Switching off here clears the flag and does not delete the map.
    m_activeShadow = cast;
    if (cast && LightSupport::CanCallGL())
        InitShadowMap();
}

// Expects the member to hold its new value already, since it branches on the current
// m_activeShadow.
void Light::editorVarCallback(const ClassMemberVarData& member)
{
    if (member.name == "m_activeShadow")
    {
        if (!m_activeShadow)
            DeleteShadowMap();
        else
            InitShadowMap();
    }
    else if (member.name == "m_cascades" && m_type == Directional && m_activeShadow)
    {
        // A change of the cascades on a directional light needs the old map deleted before a new
        // one is built.
        DeleteShadowMap();
        InitShadowMap();
    }
}

// [SECTION] Shadow sizes

namespace
{
int ClampQuality(int quality)
{
    // Values other than 0 and 1 count as 2, so -1 and 7 both give the largest size and the shifts
    // below stay in range.
    return quality == 0 || quality == 1 ? quality : 2;
}
} // namespace

unsigned CascadeShadowSize(int quality, unsigned cascade)
{
    const unsigned base = 1024u << ClampQuality(quality);
    // Quality 1 gives 1024 << 1 = 2048 for cascades 0 to 3 and 1024 from cascade 4 on.
    return cascade >= 4 ? base / 2 : base;
}

unsigned PointShadowSize(int quality)
{
    return 256u << ClampQuality(quality);
}

unsigned SpotShadowSize(int quality)
{
    return 1024u << ClampQuality(quality);
}

int CurrentShadowQuality()
{
    const GraphicEngine* renderer = GraphicEngine::GetExisting();
    // Without a renderer the highest quality is assumed.
    return renderer ? static_cast<int>(renderer->ShadowQuality) : 2;
}

void ReleaseLightResources()
{
    if (GraphicEngine::HasGLObjects())
    {
        if (pointShadowFbo)
            glDeleteFramebuffers(1, &pointShadowFbo);
        if (spotShadowFbo)
            glDeleteFramebuffers(1, &spotShadowFbo);
    }
    // The names are zeroed even without GL objects, so a stale name cannot be used or deleted
    // later.
    pointShadowFbo = 0;
    spotShadowFbo = 0;
    ++LightSupport::locationGeneration;
}

// [SECTION] Helpers

bool LightSupport::CanCallGL()
{
    return GraphicEngine::HasGLObjects();
}

bool LightSupport::RendererHasShadows()
{
    const GraphicEngine* renderer = GraphicEngine::GetExisting();
    return renderer && renderer->HasShadows;
}

void LightSupport::WindowViewport()
{
    // The targets' size: the window may have been resized since they were made.
    const Vec2D size = RenderSize();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
}

void LightSupport::UploadMatrix(int location, const Mtx44& matrix)
{
    // GL_TRUE makes OpenGL transpose on upload, because Mtx44 stores its rows one after another.
    glUniformMatrix4fv(location, 1, GL_TRUE, matrix.m);
}

void LightSupport::CheckShadowFramebuffer(const char* prefix)
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return;
    const std::string line = prefix + std::to_string(status) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void LightSupport::BindShadowUnit(unsigned target, unsigned texture)
{
    glActiveTexture(GL_TEXTURE6);
    glBindTexture(target, texture);
    // Unit 0 is made active again so that later texture binds do not land on unit 6.
    glActiveTexture(GL_TEXTURE0);
}

void LightSupport::SetShadowSampling(unsigned target, int filter, int wrap)
{
    // These calls act on the texture currently bound to target, so it must be bound first.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

void LightSupport::FinishShadowFramebuffer(const char* prefix, unsigned target)
{
    // Without colour output the framebuffer needs no colour attachment to draw to or read from.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // The check must come before the unbind, as it queries whichever framebuffer is bound.
    CheckShadowFramebuffer(prefix);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(target, 0);
}

void LightSupport::DeleteTexture(std::uint32_t& name)
{
    if (CanCallGL())
        glDeleteTextures(1, &name);
}

void LightSupport::DrawShadowCasters(const Shader& shader, const Light& light, const ClipVolume* volume)
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (!renderer)
        return;
    renderer->DrawShadowCasters(shader, light, volume);
}
