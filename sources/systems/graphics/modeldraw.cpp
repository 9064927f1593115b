/*
 * Runs three passes over the model's flat mesh list. Two set the uniforms shared by all its meshes
 * before drawing them, and the third only hands the light on for culling. glUniform calls write to
 * the program in use, so the caller must make the shader current first.
 */
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/light.h"
#include "systems/graphics/model.h"
#include "systems/graphics/shader.h"

#include <GL/glew.h>

void Model::RenderPrepass(const Shader& shader, const Light* light)
{
    // The light's occluderList is the set of allowed casters; empty lets every instance cast.
    static const std::vector<GameObject*> none;
    if (!m_gotLight)
        return;
    // A null light falls back to the static empty list.
    const std::vector<GameObject*>& casters = light ? light->occluderList : none;
    glUniform1i(shader.GetUniformLoc("Anim"), m_gotAnim ? 1 : 0);
    for (Mesh* mesh : m_tmpMeshHolder)
        mesh->RenderPrepass(shader, light, casters, nullptr);
}

void Model::RenderAsAssets(const Shader& shader, const Mtx44& modelMtx, bool anim)
{
    // GL_TRUE transposes on upload, since Mtx44 is stored row by row.
    glUniformMatrix4fv(shader.GetUniformLoc("modelMtx"), 1, GL_TRUE, modelMtx.m);
    const Mtx33 identity;
    glUniformMatrix3fv(shader.GetUniformLoc("normalMtx"), 1, GL_TRUE, identity.m);
    glUniform1i(shader.GetUniformLoc("normalMapping"), 0);
    glUniform1i(shader.GetUniformLoc("Anim"), anim ? 1 : 0);
    for (Mesh* mesh : m_tmpMeshHolder)
        mesh->RenderAsAssets(shader);
}

void Model::ModelApplyCulling(const Light* light)
{
    if (!m_gotLight)
        return;
    for (Mesh* mesh : m_tmpMeshHolder)
        mesh->MeshApplyCulling(light);
}
