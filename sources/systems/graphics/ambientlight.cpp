#include "systems/graphics/ambientlight.h"

#include "systems/graphics/shader.h"

#include <GL/glew.h>

void AmbientLight::UpdateLight(const Shader& shader)
{
    // The only kind that looks its uniform up at every call.
    const float scale = m_fade * m_intensity;
    glUniform3f(shader.GetUniformLoc("LightColor"), m_color.r * scale, m_color.g * scale, m_color.b * scale);
}
