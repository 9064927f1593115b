/*
 * Uploads a colour scaled by fade times intensity as LightColor.
 */
#include "systems/graphics/ambientlight.h"

#include "systems/graphics/shader.h"
#include "systems/graphics/uniformlocation.h"

#include <GL/glew.h>

void AmbientLight::UpdateLight(const Shader& shader)
{
    static UniformLocation lightColor("LightColor");
    const float scale = m_fade * m_intensity;
    // glUniform3f writes to the program in use, so shader must be current.
    glUniform3f(lightColor.In(shader), m_color.r * scale, m_color.g * scale, m_color.b * scale);
}
