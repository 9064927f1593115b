// The interface programs: glyph quads of fonts and tinted 2D sprites.

#include "glslchunks.h"
#include "systems/graphics/shadersources.h"

namespace
{
using namespace Glsl;

constexpr std::string_view fontVertexMain = R"(
// xy position, zw texture coordinate.
layout(location = 0) in vec4 vertex;

uniform mat4 projection;

out vec2 TexCoords;

void main()
{
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
    TexCoords = vertex.zw;
}
)";

// The red channel of the glyph texture is taken as coverage and scales only the alpha of
// textColor: a texel of 0.5 under an alpha of 0.8 gives 0.4, and the rgb stays as set.
constexpr std::string_view fontFragmentMain = R"(
in vec2 TexCoords;

uniform sampler2D text;
uniform vec4 textColor;

layout(location = 0) out vec4 color;

void main()
{
    color = textColor * vec4(1.0, 1.0, 1.0, texture(text, TexCoords).r);
}
)";

// Both coordinates can come out negative, v by the fixed sign and u through flipX, so the texture
// has to repeat: a v of 0.25 is looked up at -0.25, which a repeating texture reads as 0.75.
constexpr std::string_view spriteVertexMain = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 uv;

uniform mat4 transform;
uniform bool flipX;

out vec2 TexCoord;

void main()
{
    gl_Position = transform * vec4(aPos, 1.0);
    TexCoord = vec2(flipX ? -uv.x : uv.x, -uv.y);
}
)";

constexpr std::string_view spriteFragmentMain = R"(
in vec2 TexCoord;

uniform vec4 color;
uniform sampler2D tex;

layout(location = 0) out vec4 FragColor;

void main()
{
    FragColor = color * texture(tex, TexCoord);
}
)";
} // namespace

const char* const ShaderText::fontVertex = Joined<version, fontVertexMain>::value;
const char* const ShaderText::fontFragment = Joined<version, fontFragmentMain>::value;
const char* const ShaderText::spriteVertex = Joined<version, spriteVertexMain>::value;
const char* const ShaderText::spriteFragment = Joined<version, spriteFragmentMain>::value;
