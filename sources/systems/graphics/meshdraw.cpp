/*
 * Draws a mesh once per instance in the geometry pass and the shadow pass, draws it once for a
 * thumbnail, and sets the visibility flags of its renderers. CheckFrustum has to run before
 * Render, which skips renderers not marked as in view. Render and RenderPrepass write uniforms to
 * the program in use, so the caller makes the shader current first. Both passes share one
 * process-wide texture cache and empty the slots they used when they finish a mesh. The uniform
 * locations of the geometry pass outlive the calls until ResetMeshDrawCaches drops them.
 */
#include "systems/engines/gameengine.h"
#include "systems/graphics/clipvolume.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/modeltextures.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/shadowcasters.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
// [SECTION] Process-wide draw state

// The uniforms of the geometry pass, looked up by name once per process in the first program drawn.
struct GeometryUniforms
{
    // Render calls Fill while this is false. Fill sets it last, so the name lookups are not
    // repeated for each draw.
    bool filled = false;
    GLint shininess, emissive, diffuse, ambient, normBlend, dissolve, dissolveEdgeCount, dissolveEdgeColor,
        textureChecks, textureDiffuse0, textureDiffuse1, blend1, blend2, textureNormal, textureAlpha,
        textureSpecular, textureEmissive, textureDissolve, textureLightmap, tiling, colorModulation, objID,
        normalMtx, rootPosition, rippleDensity, rippleSpeed, rippleAmplitude, time;

    // A name the program does not use has location -1 in GL, and glUniform calls ignore that
    // location, so Render can set the full list of uniforms for either build.
    void Fill(const Shader& shader)
    {
        const auto at = [&shader](const char* name) { return shader.GetUniformLoc(name); };
        shininess = at("shininess");
        emissive = at("emissive");
        diffuse = at("diffuse");
        ambient = at("ambient");
        normBlend = at("normBlend");
        dissolve = at("dissolve");
        dissolveEdgeCount = at("dissolveEdgeCount");
        dissolveEdgeColor = at("dissolveEdgeColor");
        textureChecks = at("textureChecks");
        textureDiffuse0 = at("texture_diffuse0");
        textureDiffuse1 = at("texture_diffuse1");
        blend1 = at("blend1");
        blend2 = at("blend2");
        textureNormal = at("texture_Normal");
        textureAlpha = at("texture_Alpha");
        textureSpecular = at("texture_Specular");
        textureEmissive = at("texture_Emissive");
        textureDissolve = at("texture_Dissolve");
        textureLightmap = at("texture_Lightmap");
        tiling = at("tiling");
        colorModulation = at("colorModulation");
        objID = at("objID");
        normalMtx = at("normalMtx");
        rootPosition = at("rootPosition");
        rippleDensity = at("rippleDensity");
        rippleSpeed = at("rippleSpeed");
        rippleAmplitude = at("rippleAmplitude");
        time = at("time");
        filled = true;
    }
};
// Render uses these locations for whichever textured program it is given, so programs drawn
// between two resets must agree on them.
GeometryUniforms geometryUniforms;
// The same of the build for instances without textures, whose program declares fewer of them.
GeometryUniforms untexturedUniforms;

// The texture slots of the cache: the texture last bound for each, and its kind.
enum TextureSlot
{
    // A slot is an index into the cache and not a texture unit: SlotSpecular is 2, yet Render
    // binds it on unit 3.
    SlotDiffuse0,
    SlotDiffuse1,
    SlotSpecular,
    SlotEmissive,
    SlotNormals,
    SlotAlpha,
    SlotDissolve,
    // Sizes textureCache, so it has to stay last.
    SlotCount
};

// A name of 0 marks an empty entry. BindCached is only asked for usable, nonzero names, so an
// empty entry never counts as a hit.
struct CachedTexture
{
    unsigned int name = 0;
    TEXTURE_TYPE type = _NUM_TEX_TYPE;
};
CachedTexture textureCache[SlotCount];

// Only forgets what was bound; the textures stay bound in GL until something replaces them.
void ResetTextureCache()
{
    for (CachedTexture& entry : textureCache)
        entry = CachedTexture();
}

// Binds name on unit unless the slot already holds it; true when it rebound.
bool BindCached(TextureSlot slot, GLenum unit, unsigned int name, TEXTURE_TYPE type)
{
    CachedTexture& entry = textureCache[slot];
    // The unit is not part of the comparison, so a slot must keep to one unit until its entry is
    // emptied. On a hit the active texture unit stays as it was.
    if (entry.name == name && entry.type == type)
        return false;
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, name);
    entry.name = name;
    entry.type = type;
    return true;
}

// The GL name of a material's texture, or 0 when it has none that can be bound.
unsigned int UsableTexture(const Materials& material)
{
    if (!material.image)
        return 0;
    const unsigned int name = TextureName(material.image);
    // The largest 32-bit value, 4294967295, is turned into 0 as well, so callers have a single
    // value to test for.
    return name == std::numeric_limits<std::uint32_t>::max() ? 0 : name;
}

float RunningTime()
{
    // Without a game engine the ripple clock stands at 0.
    return GameEngine::gameEngine ? GameEngine::gameEngine->time.GetRunningTime() : 0.0f;
}

bool OwnerActive(const MeshRenderer& renderer)
{
    // A renderer without a game object counts as inactive and is not drawn.
    const GameObject* owner = renderer.GetGameObject();
    return owner && owner->GetActiveInHierachy();
}

// Whether the instance may put depth into the shadow map being filled; what cannot be bounded, and
// what the designer keeps from culling, always may.
bool ReachesShadowMap(MeshRenderer& renderer)
{
    const ClipVolume* volume = GraphicEngine::ShadowCasterVolume();
    Vec3D centre, half;
    // The tests stop at the first that holds: DrawnBounds runs only with a volume present and
    // culling allowed, and centre and half are read only after it has succeeded.
    if (!volume || renderer.GetDisableCulling() || !DrawnBounds(renderer, centre, half))
        return true;
    return volume->Reaches(centre, half);
}

// Whether the instance's own materials cut its shadow: an alpha mask or a dissolve texture.
bool CutsShadow(const TexShader& instance)
{
    // Looks at the instance's own list without falling back to the mesh's m_textures, as the
    // material loop in RenderPrepass does. The two must agree, or an instance would be sorted into
    // the wrong group of casters.
    for (const Materials& material : instance.texVec)
        if ((material.type == _ALPHAS || material.type == _DISSOLVE) && UsableTexture(material))
            return true;
    return false;
}

// Whether an instance's draw reads no texture: no light map and no usable texture of a kind the
// geometry program reads. Its every flag is false then, which is what the build without textures
// gives.
bool DrawsUntextured(const MeshRenderer& renderer, const std::vector<Materials>& materials)
{
    if (renderer.HasLightMaps())
        return false;
    // These kinds must match the cases of the switch in Render. A kind handled there but missing
    // here would send an instance that needs its texture to the build without textures.
    for (const Materials& material : materials)
        switch (material.type)
        {
        case _DIFFUSE:
        case _SPECULAR:
        case _EMISSIVE:
        case _NORMALS:
        case _ALPHAS:
        case _DISSOLVE:
            if (UsableTexture(material))
                return false;
            break;
        default:
            break;
        }
    return true;
}

void SetFaceCulling(const MeshRenderer& renderer)
{
    // Face culling is global GL state. Both branches set it, so nothing carries over from the
    // instance drawn before.
    if (renderer.GetShowBackFaces())
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void DrawIndexed(const Mesh& mesh)
{
    // The vertex array carries the index buffer binding, so the null pointer means byte 0 of that
    // buffer. A mesh without indices draws a count of 0.
    glBindVertexArray(mesh.m_vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.m_indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void Uniform2(GLint location, const Vec2D& v)
{
    glUniform2f(location, v.x, v.y);
}

void Uniform3(GLint location, const Vec3D& v)
{
    glUniform3f(location, v.x, v.y, v.z);
}

// The model stage's "Anim", at a fixed location in every build of the geometry program.
constexpr GLint modelAnim = 20;

// Fixed locations of the shadow-map programs.
enum ShadowLocation : GLint
{
    // These values are passed straight to glUniform without a name lookup, so they have to match
    // the locations declared in the shadow programs.
    ShadowHasAlpha = 7,
    ShadowHasDissolve = 8,
    ShadowDissolveValue = 9,
    ShadowTiling = 10,
    ShadowBonelessNode = 23,
    ShadowUseBonelessNode = 24,
    ShadowRootPosition = 25,
    ShadowRippleDensity = 26,
    ShadowRippleSpeed = 27,
    ShadowRippleAmplitude = 28,
    ShadowTime = 29,
};
} // namespace

void ResetMeshDrawCaches()
{
    // Fresh structs have filled set to false, so the next Render looks the names up again. This is
    // needed once a program has been linked anew, since its locations may then differ.
    geometryUniforms = GeometryUniforms();
    untexturedUniforms = GeometryUniforms();
    ResetTextureCache();
}

// [SECTION] Geometry pass

void Mesh::Render(const Shader& shader, const std::vector<TexShader*>* instances) const
{
    // A list passed in replaces the mesh's own instances; it is not added to them.
    const std::vector<TexShader*>& list = instances ? *instances : m_MatInst;
    // Instances without textures draw with the build that reads none, given the "Anim" the caller
    // set in shader; shader is current again at the end.
    const bool untexturedBuild = shader.GetType() == SDR_DEF_MODEL && untexturedModel.GetProgram() != 0 &&
                                 untexturedModel.GetProgram() != shader.GetProgram();
    // The program in use, so that a switch happens only where neighbouring instances differ.
    // Textured, untextured, untextured, textured costs two switches.
    const Shader* current = &shader;
    for (const TexShader* instance : list)
    {
        if (!instance || !instance->meshRend)
            continue;
        MeshRenderer& renderer = *instance->meshRend;
        if (!renderer.IsInView() || !renderer.IsEnabled() || !OwnerActive(renderer))
            continue;
        // The lists are not merged: one material on the instance hides all of the mesh's own.
        const std::vector<Materials>& materials = instance->texVec.empty() ? m_textures : instance->texVec;
        const bool untextured = untexturedBuild && DrawsUntextured(renderer, materials);
        const Shader& program = untextured ? untexturedModel : shader;
        if (&program != current)
        {
            GLint anim = 0;
            glGetUniformiv(current->GetProgram(), modelAnim, &anim);
            program.ExecuteShader();
            // glUniform1i writes to the program in use, so this has to follow ExecuteShader. The
            // value is read from the program being left, which carries the caller's setting
            // through each switch.
            glUniform1i(modelAnim, anim);
            current = &program;
        }
        GeometryUniforms& u = untextured ? untexturedUniforms : geometryUniforms;
        if (!u.filled)
            u.Fill(program);

        SetFaceCulling(renderer);
        const Color& modulation = renderer.GetColorModulation();
        glUniform4f(u.colorModulation, modulation.r, modulation.g, modulation.b, modulation.a);
        // One flag per kind, in the order diffuse, specular, emissive, normals, alpha, dissolve,
        // light map. Usable diffuse and normal textures alone give 1, 0, 0, 1, 0, 0, 0.
        GLint flags[7] = {0, 0, 0, 0, 0, 0, 0};
        glUniform1iv(u.textureChecks, 7, flags);
        // Uniforms keep their values between draws, so the defaults are written for each instance.
        // Otherwise one without a specular texture would shine like the one before it.
        glUniform3f(u.diffuse, 0.75f, 0.75f, 0.75f);
        glUniform1f(u.shininess, 0.0f);
        glUniform1f(u.emissive, 0.0f);
        glUniform1f(u.normBlend, 0.0f);
        glUniform1f(u.dissolve, 0.0f);
        glUniform1i(u.dissolveEdgeCount, 0);

        if (renderer.HasLightMaps())
        {
            // The light map is chosen by renderer and mesh id and bound for each instance without
            // the cache. Unit 7 belongs to no cached slot, so the entries stay true.
            glActiveTexture(GL_TEXTURE7);
            glUniform1i(u.textureLightmap, 7);
            flags[6] = 1;
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(renderer.GetLightMap(mID)));
        }

        bool firstDiffuse = true;
        for (const Materials& material : materials)
        {
            const unsigned int name = UsableTexture(material);
            if (!name)
                continue;
            bool rebound = false;
            switch (material.type)
            {
            case _DIFFUSE:
                if (firstDiffuse)
                {
                    rebound = BindCached(SlotDiffuse0, GL_TEXTURE0, name, _DIFFUSE);
                    // Set even when the texture was already bound: the cache knows about units,
                    // while the sampler value belongs to the program, which may have changed
                    // since.
                    glUniform1i(u.textureDiffuse0, 0);
                    glUniform1f(u.blend1, material.blend);
                    // Clears the second layer left by an earlier instance; a second diffuse
                    // texture further down the list sets it again. With blends 1 and 0.3 the
                    // result is blend1 = 1 and blend2 = 0.3.
                    glUniform1f(u.blend2, 0.0f);
                }
                else
                {
                    // A third diffuse texture replaces the second on unit 1.
                    rebound = BindCached(SlotDiffuse1, GL_TEXTURE1, name, _DIFFUSE);
                    glUniform1i(u.textureDiffuse1, 1);
                    glUniform1f(u.blend2, material.blend);
                }
                firstDiffuse = false;
                flags[0] = 1;
                break;
            case _SPECULAR:
                rebound = BindCached(SlotSpecular, GL_TEXTURE3, name, _SPECULAR);
                glUniform1i(u.textureSpecular, 3);
                glUniform1f(u.shininess, material.shininess);
                flags[1] = 1;
                break;
            case _EMISSIVE:
                rebound = BindCached(SlotEmissive, GL_TEXTURE5, name, _EMISSIVE);
                glUniform1i(u.textureEmissive, 5);
                glUniform1f(u.emissive, material.emission);
                flags[2] = 1;
                break;
            case _NORMALS:
                rebound = BindCached(SlotNormals, GL_TEXTURE2, name, _NORMALS);
                glUniform1i(u.textureNormal, 2);
                glUniform1f(u.normBlend, material.normalBlending);
                flags[3] = 1;
                break;
            case _ALPHAS:
                rebound = BindCached(SlotAlpha, GL_TEXTURE4, name, _ALPHAS);
                glUniform1i(u.textureAlpha, 4);
                flags[4] = 1;
                break;
            case _DISSOLVE:
                rebound = BindCached(SlotDissolve, GL_TEXTURE6, name, _DISSOLVE);
                glUniform1i(u.textureDissolve, 6);
                glUniform1f(u.dissolve, material.dissolve);
                glUniform1i(u.dissolveEdgeCount, material.dissolveEdgeCount);
                Uniform3(u.dissolveEdgeColor, material.dissolveEdgeColor);
                flags[5] = 1;
                break;
            default:
                // Inside the switch this continues the material loop, so other kinds set no flag
                // and bind nothing.
                continue;
            }
            // Diffuse textures are stored in sRGB; the other kinds hold linear data.
            if (rebound)
            {
                if (material.type == _DIFFUSE)
                    glEnable(GL_FRAMEBUFFER_SRGB);
                else
                    glDisable(GL_FRAMEBUFFER_SRGB);
            }
        }
        // Uploaded after the loop, when the flags are complete.
        glUniform1iv(u.textureChecks, 7, flags);
        // Whatever the last rebind left, the draw itself writes to the framebuffer without sRGB
        // conversion.
        glDisable(GL_FRAMEBUFFER_SRGB);

        // Sent as a float, which holds whole numbers exactly up to 16777216.
        glUniform1f(u.objID, static_cast<float>(renderer.GetID()));
        const Mtx33 normal(renderer.GetNormalMtx());
        // GL_TRUE makes GL transpose the matrix, which is stored row by row.
        glUniformMatrix3fv(u.normalMtx, 1, GL_TRUE, normal.m);
        Uniform2(u.tiling, renderer.GetTiling());
        Uniform3(u.ambient, renderer.GetHighLight());
        Uniform3(u.rootPosition, renderer.GetRootPosition());
        Uniform2(u.rippleDensity, renderer.GetRippleDensity());
        Uniform2(u.rippleSpeed, renderer.GetRippleSpeed());
        Uniform2(u.rippleAmplitude, renderer.GetRippleAmplitude());
        glUniform1f(u.time, RunningTime());
        // Must get the program chosen for this instance and not the shader parameter, since the
        // draw below uses the former.
        renderer.UpdateAnimationData(program);
        DrawIndexed(*this);
    }
    // The caller goes on with its own shader, so the last switch is undone here.
    if (current != &shader)
        shader.ExecuteShader();
    // Other code binds textures directly, as RenderAsAssets does on units 0 to 3. Entries kept
    // beyond this call could then claim a texture that is no longer bound.
    ResetTextureCache();
    // Clears only the unit that was active last.
    glBindTexture(GL_TEXTURE_2D, 0);
}

// [SECTION] Shadow pass

void Mesh::RenderPrepass(const Shader& shader, const Light* light, const std::vector<GameObject*>& casters,
                         const std::vector<TexShader*>* instances) const
{
    const std::vector<TexShader*>& list = instances ? *instances : m_MatInst;
    // Read once, so that one call applies the same choice to all its instances.
    const ShadowCasters drawn = shadowCastersDrawn;
    for (const TexShader* instance : list)
    {
        if (!instance || !instance->meshRend)
            continue;
        MeshRenderer& renderer = *instance->meshRend;
        // IsInView is not asked here, unlike in Render: an object outside the camera's view can
        // still cast a shadow into it.
        if (!OwnerActive(renderer) || !renderer.IsEnabled() || renderer.GetNoShadow())
            continue;
        // An empty list of casters means no restriction.
        if (!casters.empty() &&
            std::find(casters.begin(), casters.end(), renderer.GetGameObject()) == casters.end())
            continue;
        if (!GraphicEngine::LightAffectsObject(&renderer, light, false))
            continue;
        // The depth-only program declares none of the cut's uniforms.
        const bool cuts = CutsShadow(*instance);
        // Uncut passes only instances whose shadow is whole, and Cut only those with a mask or
        // dissolve texture. Any other value lets both through.
        if ((drawn == ShadowCasters::Uncut && cuts) ||
            (drawn == ShadowCasters::Cut && !cuts))
            continue;
        if (!ReachesShadowMap(renderer))
            continue;
        renderer.UpdateAnimationData(shader);
        // Only the first node matrix counts; a mesh that has none uses a default pair.
        const _NodeMtxPair node = m_mtxInst.empty() ? _NodeMtxPair() : m_mtxInst.front();
        glUniformMatrix4fv(ShadowBonelessNode, 1, GL_TRUE, node.mtx.m);
        glUniform1i(ShadowUseBonelessNode, node.hasBone ? 1 : 0);
        Uniform3(ShadowRootPosition, renderer.GetRootPosition());
        Uniform2(ShadowRippleDensity, renderer.GetRippleDensity());
        Uniform2(ShadowRippleSpeed, renderer.GetRippleSpeed());
        Uniform2(ShadowRippleAmplitude, renderer.GetRippleAmplitude());
        glUniform1f(ShadowTime, RunningTime());
        SetFaceCulling(renderer);
        if (drawn == ShadowCasters::Uncut)
        {
            DrawIndexed(*this);
            continue;
        }
        // Cleared for each instance because uniforms persist: a mask set for one caster would
        // otherwise cut holes into the next.
        glUniform1i(ShadowHasAlpha, 0);
        glUniform1i(ShadowHasDissolve, 0);
        Uniform2(ShadowTiling, renderer.GetTiling());
        // Only the instance's own materials cut shadows.
        for (const Materials& material : instance->texVec)
        {
            const unsigned int name = UsableTexture(material);
            if (!name)
                continue;
            if (material.type == _ALPHAS)
            {
                glUniform1i(ShadowHasAlpha, 1);
                // Alpha goes to unit 5 here but to unit 4 in Render, and the cache cannot tell the
                // two apart. That is why each pass must leave this slot empty.
                BindCached(SlotAlpha, GL_TEXTURE5, name, _ALPHAS);
            }
            else if (material.type == _DISSOLVE)
            {
                glUniform1i(ShadowHasDissolve, 1);
                glUniform1f(ShadowDissolveValue, material.dissolve);
                BindCached(SlotDissolve, GL_TEXTURE6, name, _DISSOLVE);
            }
        }
        DrawIndexed(*this);
    }
    textureCache[SlotAlpha] = CachedTexture();
    // A name of 0 is enough to empty an entry, as no usable texture has that name.
    textureCache[SlotDissolve].name = 0;
}

// [SECTION] Thumbnails and culling

void Mesh::RenderAsAssets(const Shader& shader)
{
    static const char* const samplers[] = {"texture_diffuse0", "texture_diffuse1", "texture_diffuse2",
                                           "texture_diffuse3"};
    // The thumbnail program has four samplers: later materials are left out.
    const std::size_t count = std::min<std::size_t>(m_textures.size(), std::size(samplers));
    // Materials take units by position, whatever their kind: with six materials, the first four go
    // to units 0 to 3.
    for (std::size_t i = 0; i < count; ++i)
    {
        const Materials& material = m_textures[i];
        if (!material.image)
            continue;
        glEnable(GL_FRAMEBUFFER_SRGB);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glUniform1i(shader.GetUniformLoc(samplers[i]), static_cast<GLint>(i));
        glBindTexture(GL_TEXTURE_2D, TextureName(material.image));
    }
    glUniform1i(shader.GetUniformLoc("NoTexture"), m_textures.empty() ? 1 : 0);
    glBindVertexArray(m_vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_FRAMEBUFFER_SRGB);
}

void Mesh::CheckFrustum()
{
    // Asks for the engine without requiring one; a null result puts each renderer in view below.
    GraphicEngine* engine = GraphicEngine::GetExisting();
    for (TexShader* instance : m_MatInst)
    {
        MeshRenderer* renderer = instance->meshRend;
        if (!renderer)
            continue;
        // The frustum test runs only when culling is allowed and an engine exists. Render reads
        // the flag set here.
        renderer->SetInView(renderer->GetDisableCulling() || !engine || engine->IsInViewFrustum(renderer));
    }
}

void Mesh::MeshApplyCulling(const Light* light)
{
    // The returned answer is dropped, so only what the call itself does with true matters here.
    // RenderPrepass passes false and uses the answer.
    for (TexShader* instance : m_MatInst)
        if (instance->meshRend)
            GraphicEngine::LightAffectsObject(instance->meshRend, light, true);
}
