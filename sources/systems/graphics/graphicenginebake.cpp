/*
 * Bakes the light falling on static, unanimated model instances into one image per instance and
 * lists the saved images for the level. BakeLightMaps first renders the shadows of point and spot
 * lights once, then handles each instance in turn: directional shadows, a geometry pass into
 * position and normal textures, a lighting pass that sums the lights, and a blurred readback to
 * disk. After the list is written, the renderers load their maps again. Two framebuffers are
 * shared by all maps and the textures last for one map, so everything here needs a current GL
 * context. The camera passed in is moved during the bake and put back afterwards.
 */
#include "systems/graphics/graphicengine.h"

#include "systems/core/files/filehelpers.h"
#include "systems/core/math/mtx33.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/image.h"
#include "systems/graphics/light.h"
#include "systems/graphics/lightmapfile.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/modeltextures.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace
{
// Kept for the process (released with the renderer's context); their textures are made per map.
GLuint bakeFbo = 0;
// Zero means not made yet: MakeBakeTargets creates each framebuffer on first use, and
// ReleaseBakeResources sets it back to zero.
GLuint lightFbo = 0;

// The textures of one map: world positions and normals, the added light, and the black stand-in.
struct BakeTextures
{
    GLuint position = 0;
    GLuint normal = 0;
    GLuint light = 0;
    GLuint black = 0;

    // Runs when the bake of one instance ends, so a level with many maps holds the textures of one
    // map at a time. Names still at zero were never made and are passed over.
    ~BakeTextures()
    {
        const GLuint names[4] = {position, normal, light, black};
        for (GLuint name : names)
            if (name)
                glDeleteTextures(1, &name);
    }
};

// Adds no newline, so callers put their own in the text. The flush makes progress show up during a
// long bake instead of waiting in the stdout buffer.
void WriteLine(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Leaves the new texture bound to the active unit. Four 32-bit floats per texel keep negative
// coordinates and normals, and sums of light above 1, without clamping.
GLuint MakeFloatTarget(int width, int height)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    // The texture has level 0 alone, and GL's default minifying filter expects mipmaps, so without
    // this line sampling it would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // No border colour is set, so GL's default of transparent black is what a lookup beyond the
    // edge returns.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    return name;
}

// Tests whichever framebuffer is bound at the time, so it has to follow the attachments. A failure
// is reported and the bake carries on.
void CheckBakeFramebuffer()
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        WriteLine("[ERROR]: Framebuffer error, status: " + std::to_string(status) + "in baking light\n");
}

// Both framebuffers are kept and get fresh attachments on each call, because every instance may
// ask for another map size. Framebuffer 0 and no 2D texture are bound on return.
void MakeBakeTargets(BakeTextures& textures, int width, int height)
{
    if (!bakeFbo)
        glGenFramebuffers(1, &bakeFbo);
    if (!lightFbo)
        glGenFramebuffers(1, &lightFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, bakeFbo);
    textures.position = MakeFloatTarget(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures.position, 0);
    textures.normal = MakeFloatTarget(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, textures.normal, 0);
    // A framebuffer object draws to its first colour attachment by default; both must be named or
    // the normals would not be written.
    const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, buffers);
    CheckBakeFramebuffer();

    const unsigned char black[3] = {0, 0, 0};
    glGenTextures(1, &textures.black);
    glBindTexture(GL_TEXTURE_2D, textures.black);
    // The one RGB texel is a 3-byte row, which does not fit an alignment of 4. The previous
    // setting is read and restored so that other uploads keep theirs.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, black);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    glBindFramebuffer(GL_FRAMEBUFFER, lightFbo);
    textures.light = MakeFloatTarget(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures.light, 0);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    CheckBakeFramebuffer();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The object is active, the renderer enabled and the model without animation.
bool MayHoldLightMap(const MeshRenderer& renderer, const Model& model)
{
    const GameObject* owner = renderer.GetGameObject();
    return owner != nullptr && owner->GetActiveInHierachy() && renderer.IsEnabled() && !model.GetGotAnim();
}

// MayHoldLightMap also accepts objects that are not static. Those have their old map destroyed and
// LoadLightMap called on them, but no new map is rendered for them.
bool IsBaked(const MeshRenderer& renderer, const Model& model)
{
    return MayHoldLightMap(renderer, model) &&
           renderer.GetGameObject()->GetGameObjectType() == GameObjectType::Static;
}

// Switched-off and ambient lights never take part; one with a component needs it running on a
// static object.
bool TakesPart(const Light& light)
{
    if (!light.m_state || light.getLightType() == Ambient)
        return false;
    // A light without a component has no object that could be dynamic or switched off, so its own
    // state was enough to decide.
    if (light.m_lightComp == nullptr)
        return true;
    if (!LightComponent::IsRunning(*light.m_lightComp))
        return false;
    const GameObject* object = light.m_lightComp->GetGameObject();
    // Every type but Dynamic passes, and so does a component that has no game object.
    return object == nullptr || object->GetGameObjectType() != GameObjectType::Dynamic;
}

// Visits every instance of every registered model in baking order.
template<class Visit>
void ForEachInstance(std::map<std::string, Model*>& models, Visit visit)
{
    // The map iterates by model name, then come mesh order and instance order, so the passes of
    // one bake see the instances in the same sequence. Null models, null instances and instances
    // without a renderer are left out before visit is called.
    for (auto& [name, model] : models)
        if (model)
            for (Mesh* mesh : model->GetMeshes())
                for (TexShader* instance : mesh->m_MatInst)
                    if (instance && instance->meshRend)
                        visit(*model, *mesh, *instance);
}

void UploadMatrix(const Shader& shader, const char* name, const Mtx44& matrix)
{
    // Mtx44 stores its rows one after another, with the translation in m[3], m[7] and m[11], so GL
    // is asked to transpose it.
    glUniformMatrix4fv(shader.GetUniformLoc(name), 1, GL_TRUE, matrix.m);
}
} // namespace

// Must run while the context is still current. Resetting the names lets a later bake in a new
// context create its own framebuffers.
void ReleaseBakeResources()
{
    if (bakeFbo)
        glDeleteFramebuffers(1, &bakeFbo);
    if (lightFbo)
        glDeleteFramebuffers(1, &lightFbo);
    bakeFbo = 0;
    lightFbo = 0;
}

void GraphicEngine::BakeLightMaps(Camera* camera)
{
    // A camera without an owner has no transform to move to the lights' viewpoints, so the bake
    // needs both.
    GameObject* cameraOwner = camera ? camera->GetGameObject() : nullptr;
    Transform* cameraTransform = cameraOwner ? cameraOwner->GetTransform() : nullptr;
    if (cameraTransform == nullptr)
    {
        WriteLine("[ERROR]: Light maps are baked from a camera with an owner\n");
        return;
    }
    if (!HasGLObjects() || !HasGLContext())
    {
        WriteLine("[ERROR]: No OpenGL context for baking light maps\n");
        return;
    }
    // From here on the old maps are gone, even if a later check ends the bake. That is why the
    // camera and context checks come first.
    DestroyAllLightMap();
    const Shader& uvGen = m_shaderMap[SDR_UVGEN];
    const Vec3D cameraHome = cameraTransform->GetWorldPosition();

    // Counting pass: the level is named by the first instance that could hold maps.
    std::string level;
    // A separate flag is needed because the level name may be empty even after an instance has
    // supplied it, namely when its object belongs to no level.
    bool named = false;
    ForEachInstance(m_ModelMap, [&](Model& model, Mesh&, TexShader& instance) {
        MeshRenderer& renderer = *instance.meshRend;
        if (!MayHoldLightMap(renderer, model))
            return;
        renderer.DestroyLightMap();
        if (!named)
        {
            const Level* owning = renderer.GetGameObject()->GetCurrentLevel();
            level = owning ? FileNameOnly(owning->GetFilePath()) : std::string();
            named = true;
        }
    });
    const std::string folder = LightMapFolder(level);
    const std::string listPath = LightMapListPath(level);
    WriteLine("Creating lightmaps for " + folder + "\n");
    // The name becomes part of the paths written below, so it is checked before anything on disk
    // is touched.
    if (!IsLightMapLevelName(level))
    {
        WriteLine("[ERROR]: The level name is not one folder name: " + level + "\n");
        return;
    }
    std::error_code folderError;
    // With an error_code the call reports failure without throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directory(folder, folderError);
    // Opened before the slow passes, so an unwritable list stops the bake early. Truncating also
    // empties the list of the previous bake.
    std::ofstream list(listPath, std::ios::binary | std::ios::trunc);
    if (!list)
    {
        WriteLine("[ERROR]: Cannot open the light-map list " + listPath + "\n");
        return;
    }

    WriteLine("Shadow pass...\n");
    // AddLight keeps m_lightList sorted by type, so the point lights are neighbours and so are the
    // spot lights; one framebuffer bind per type is enough.
    bool pointBound = false, spotBound = false;
    for (Light* light : m_lightList)
    {
        const LightsType type = light->getLightType();
        // Directional lights are missing here because their view is fitted to each object, so
        // their shadows are drawn again for every map further down.
        if ((type != Point && type != Spot) || !light->m_activeShadow || !TakesPart(*light))
            continue;
        const SHADER_TYPE program = type == Point ? SDR_SHADOW_CUBEMAP : SDR_SHADOW_MAP;
        _UseShader(program);
        bool& bound = type == Point ? pointBound : spotBound;
        if (!bound)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, type == Point ? pointShadowFbo : spotShadowFbo);
            bound = true;
        }
        const Shader& shader = m_shaderMap[program];
        light->BindShadow(shader);
        // Animated models cast no shadow into the maps, since their pose would be frozen into the
        // baked light.
        for (auto& [name, model] : m_ModelMap)
            if (model && !model->GetGotAnim())
                model->RenderPrepass(shader, light);
        for (Text3DRenderer* text : m_text3DRendererComp)
            if (text)
                text->RenderPrepass(shader);
        light->UnbindShadow();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    std::vector<LightMapRecord> records;
    int mapNumber = 0;
    ForEachInstance(m_ModelMap, [&](Model& model, Mesh& mesh, TexShader& instance) {
        MeshRenderer& renderer = *instance.meshRend;
        if (!IsBaked(renderer, model))
            return;
        GameObject& object = *renderer.GetGameObject();
        const int width = renderer.GetLightMapSize()[0];
        const int height = renderer.GetLightMapSize()[1];
        // Checked before a number is taken, so a skipped instance leaves no gap in the numbering.
        if (!IsLightMapSize(width, height))
        {
            WriteLine("[ERROR]: Light map size " + std::to_string(width) + " x " + std::to_string(height) + " of " +
                      object.GetName() + " skipped\n");
            return;
        }
        const int n = mapNumber++;
        // Four floats per texel are read back and three bytes per texel are saved: a 64 x 32 map
        // takes 8192 floats and 6144 bytes.
        std::vector<float> lightTexels(static_cast<std::size_t>(width) * height * 4);
        std::vector<float> blurred(lightTexels.size());
        std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * 3);
        BakeTextures textures;
        MakeBakeTargets(textures, width, height);
        WriteLine("\nMap for " + object.GetName() + "...\n");
        // Ties this mesh of the renderer to map number n, the same number used for the image path
        // and the record.
        renderer.SetLightMapTag(mesh.mID, n);

        // The bounding sphere of the placed box.
        const Mtx44 world = object.GetTransform() ? object.GetTransform()->getTransformMatrix() : Mtx44();
        const Vec3D& low = model.GetVertMin();
        const Vec3D& high = model.GetVertMax();
        // The bounds start inside out, so the first corner replaces both of them.
        Vec3D boundsMin(1e30f, 1e30f, 1e30f), boundsMax(-1e30f, -1e30f, -1e30f);
        for (int corner = 0; corner < 8; ++corner)
        {
            // Each bit of corner picks the high or low end of one axis: corner 5, binary 101,
            // takes high x, low y and high z. All eight are needed because a rotated box can have
            // its world extremes at any of them.
            const Vec3D p = world * Vec3D(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                          corner & 4 ? high.z : low.z);
            for (int a = 0; a < 3; ++a)
            {
                boundsMin.v[a] = std::min(boundsMin.v[a], p.v[a]);
                boundsMax.v[a] = std::max(boundsMax.v[a], p.v[a]);
            }
        }
        const Vec3D centre = (boundsMin + boundsMax) / 2.0f;
        // Half the diagonal would just enclose the box; 0.65 leaves a margin of 30 percent. A 2 x
        // 2 x 1 box has a diagonal of 3 and gets 1.95 instead of 1.5.
        const float radius = 0.65f * vec3Length(boundsMax - boundsMin);

        // Each directional light gets its own view of the object, kept for its lighting draw.
        std::map<const Light*, Mtx44> lightSpace;
        const Vec3D up(0.0f, 1.0f, 0.0f);
        for (Light* light : m_lightList)
        {
            if (light->getLightType() != Directional || !light->m_activeShadow || !TakesPart(*light))
                continue;
            DirectionalLight& sun = *static_cast<DirectionalLight*>(light);
            Vec3D d;
            vec3Normalize(d, -sun.m_Dir);
            // Unless the direction is almost vertical, this turns it half way round the up axis:
            // (0.6, 0.8, 0) becomes up * 1.6 - d = (-0.6, 0.8, 0). The height stays and the
            // horizontal part changes sign.
            if (vec3SquareLength(vec3CrossProduct(d, up)) > 0.005f)
                d = up * (2.0f * vec3DotProduct(d, up)) - d;
            vec3Normalize(d, d);
            // The world x axis stays in use when the light is so nearly vertical that the cross
            // product is too short to normalise.
            Vec3D right(1.0f, 0.0f, 0.0f);
            const Vec3D side = vec3CrossProduct(-d, up);
            if (vec3SquareLength(side) > 1e-5f)
                vec3Normalize(right, side);
            Vec3D upAxis;
            vec3Normalize(upAxis, vec3CrossProduct(d, right));
            // The rows are the view's right, up and backward axes, a pure rotation; the eye
            // position is handled by the separate translation.
            camera->m_camMtx = Mtx44(right.x, right.y, right.z, 0.0f, upAxis.x, upAxis.y, upAxis.z, 0.0f, d.x, d.y,
                                     d.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
            const Vec3D eye = centre + d * radius;
            // The shadow pass draws through this same camera, so its transform has to agree with
            // the matrix. The position saved in cameraHome is restored after the last map.
            cameraTransform->SetWorldPosition(eye);
            Mtx44 translation;
            translation.m[3] = -eye.x;
            translation.m[7] = -eye.y;
            translation.m[11] = -eye.z;
            // Read from right to left: move the eye to the origin, rotate into the view, then
            // project. The lighting draw needs exactly this matrix to look up the shadow map
            // rendered below.
            lightSpace[light] = camera->m_projMtx * camera->m_camMtx * translation;
            _UseShader(SDR_SHADOW_MAP);
            camera->CameraDraw(true);
            sun.RenderShadowPass(m_shaderMap[SDR_SHADOW_MAP], m_ModelMap, m_text3DRendererComp, camera);
            sun.UnbindShadow();
        }

        WriteLine("Geometry pass...\n");
        _UseShader(SDR_UVGEN);
        const GLint checks = uvGen.GetUniformLoc("textureChecks");
        // Slot 0 stands for a normal texture and slot 1 for an alpha texture. Both start at zero
        // so that nothing carries over from the previous instance.
        GLint flags[2] = {0, 0};
        glUniform1iv(checks, 2, flags);
        glUniform1f(uvGen.GetUniformLoc("normBlend"), 0.0f);
        UploadMatrix(uvGen, "modelMtx", renderer.GetModelMtx());
        const Mtx33 normal(renderer.GetNormalMtx());
        glUniformMatrix3fv(uvGen.GetUniformLoc("normalMtx"), 1, GL_TRUE, normal.m);
        glUniform2f(uvGen.GetUniformLoc("tiling"), renderer.GetTiling().x, renderer.GetTiling().y);
        for (const Materials& material : instance.texVec)
        {
            const unsigned name = TextureName(material.image);
            if (name == 0 || name == 0xFFFFFFFFu)
                continue;
            switch (material.type)
            {
            case _NORMALS:
                glActiveTexture(GL_TEXTURE0);
                glUniform1i(uvGen.GetUniformLoc("texture_Normal"), 0);
                flags[0] = 1;
                glUniform1f(uvGen.GetUniformLoc("normBlend"), material.normalBlending);
                glBindTexture(GL_TEXTURE_2D, name);
                break;
            case _ALPHAS:
                glActiveTexture(GL_TEXTURE1);
                glUniform1i(uvGen.GetUniformLoc("texture_Alpha"), 1);
                flags[1] = 1;
                glBindTexture(GL_TEXTURE_2D, name);
                break;
            // These textures play no part in positions and normals, so they are not bound.
            case _DIFFUSE:
            case _SPECULAR:
            case _EMISSIVE:
            case _DISSOLVE:
                break;
            default:
                glBindTexture(GL_TEXTURE_2D, name);
                break;
            }
        }
        glDisable(GL_FRAMEBUFFER_SRGB);
        // Uploaded again now that the loop has found which of the two textures this instance has.
        glUniform1iv(checks, 2, flags);
        glBindFramebuffer(GL_FRAMEBUFFER, bakeFbo);
        const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, buffers);
        glViewport(0, 0, width, height);
        // Texels that no triangle covers keep zero in all four channels. The same clear colour
        // also serves the light target below.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Positions and normals have to be stored as written, not mixed with the cleared texels,
        // and faces of either winding must be drawn.
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        glBindVertexArray(mesh.m_vao);
        // The null pointer is an offset of zero into the index buffer attached to the vertex
        // array.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.m_indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glActiveTexture(GL_TEXTURE0);

        WriteLine("Lighting pass...\n");
        glBindFramebuffer(GL_FRAMEBUFFER, lightFbo);
        glClear(GL_COLOR_BUFFER_BIT);
        // Each light adds to what is already in the target: 0.2 from one and 0.3 from another
        // leave 0.5. The clear just before is the zero that this sum starts from.
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_ONE, GL_ONE);
        glDisable(GL_DEPTH_TEST);
        for (Light* light : m_lightList)
        {
            if (!TakesPart(*light))
                continue;
            const LightsType type = light->getLightType();
            // Ambient lights were turned away by TakesPart, so whatever is neither directional nor
            // point is drawn with the spot program.
            const SHADER_TYPE program =
                type == Directional ? SDR_DIRLIGHT_MODEL : (type == Point ? SDR_POINTLIGHT_MODEL : SDR_SPOTLIGHT_MODEL);
            _UseShader(program);
            const Shader& shader = m_shaderMap[program];
            const char* const samplers[5] = {"gPosition", "gNormal", "gDiffuse", "gSpecular", "gAmbient"};
            for (int unit = 0; unit < 5; ++unit)
                glUniform1i(shader.GetUniformLoc(samplers[unit]), unit);
            // The order matches the sampler names above, with the black texture standing in for
            // diffuse, specular and ambient.
            const GLuint inputs[5] = {textures.position, textures.normal, textures.black, textures.black,
                                      textures.black};
            for (int unit = 0; unit < 5; ++unit)
            {
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, inputs[unit]);
            }
            glActiveTexture(GL_TEXTURE0);
            light->ReadShadowTexture(shader);
            glUniform1i(shader.GetUniformLoc("lightEffect"), 0);
            light->UpdateLight(shader);
            if (type == Directional)
            {
                // A directional light without active shadows has no entry in lightSpace and gets a
                // default matrix.
                const auto view = lightSpace.find(light);
                UploadMatrix(shader, "newVpMtx", view != lightSpace.end() ? view->second : Mtx44());
            }
            glUniform1i(shader.GetUniformLoc("inBaking"), 1);
            glViewport(0, 0, width, height);
            _renderQuadScreen();
            light->UnreadShadowTexture();
            // Set again for every map, which does no harm; lights without a component have nowhere
            // to keep the mark.
            if (light->m_lightComp != nullptr)
                light->m_lightComp->SetBaked(true);
        }

        WriteLine("Writing to file...\n");
        glBindFramebuffer(GL_FRAMEBUFFER, lightFbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        // Waits for the GPU to finish the lighting draws. A texel is 16 bytes, so no pack
        // alignment adds padding and the rows fill lightTexels exactly.
        glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, lightTexels.data());
        BlurLightMap(blurred.data(), lightTexels.data(), width, height);
        LightMapRecord record;
        // The number is kept even when an earlier image failed to save: if map 1 of three fails,
        // the records hold 0 and 2, matching the renderers' tags.
        record.index = n;
        record.width = width;
        record.height = height;
        LightMapToBytes(blurred.data(), width, height, record.scale, bytes.data());
        // A map that was not saved gets no record: reading it back would find no image.
        if (SaveImageDDS(LightMapImagePath(level, n), width, height, 3, bytes.data()))
            records.push_back(record);
        else
            WriteLine("FAIL SAVING IMAGE\n");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        WriteLine("Done...\n\n");
    });

    WriteLine("Initializing Light map into level...\n");
    // Written last, so its count is that of the maps that were saved.
    const std::string bytes = EncodeLightMapList(records);
    list.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream and marks it failed if that goes wrong, so the test below covers
    // opening, writing and flushing together.
    list.close();
    cameraTransform->SetWorldPosition(cameraHome);
    if (!list)
    {
        WriteLine("[ERROR]: Cannot write the light-map list " + listPath + "\n");
        return;
    }
    // Runs after the close so that the complete list is on disk when the maps are loaded. If
    // writing failed, the renderers stay without maps.
    ForEachInstance(m_ModelMap, [&](Model& model, Mesh&, TexShader& instance) {
        if (MayHoldLightMap(*instance.meshRend, model))
            instance.meshRend->LoadLightMap();
    });
    WriteLine("Light map complete...\n");
}
