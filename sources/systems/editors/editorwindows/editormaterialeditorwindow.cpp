/*
 * Lets the user pick a mesh renderer, create shaders for meshes that have none, and edit the
 * materials it already has. Render does all of this each frame: it drops a dead renderer, offers
 * the mesh IDs that CandidateMeshIDs leaves over, then draws one material array for each entry of
 * mMaterials. The picked renderer is the state that carries over between frames.
 */
#include "systems/editors/editorwindows/editormaterialeditorwindow.h"

#include "systems/core/reflection/classdata.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorsystems/editorwidgethelpers.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "vesperengines/components/meshrenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

EditorMaterialEditorWindow::EditorMaterialEditorWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

// Copies the mesh IDs and removes one match for each pair, so the remaining IDs keep their order.
// A pair whose ID matches no mesh changes nothing. For example, mesh IDs 3, 5, 7 with one pair of
// ID 5 give 3, 7.
std::vector<std::int64_t> EditorMaterialEditorWindow::CandidateMeshIDs(const std::vector<int>& meshIDs,
                                                                       const std::vector<ShaderPair>& pairs)
{
    std::vector<std::int64_t> candidates(meshIDs.begin(), meshIDs.end());
    for (const ShaderPair& pair : pairs)
    {
        const auto found = std::find(candidates.begin(), candidates.end(), static_cast<std::int64_t>(pair.ID));
        if (found != candidates.end())
            candidates.erase(found);
    }
    return candidates;
}

void EditorMaterialEditorWindow::Render()
{
    // The renderer may have been destroyed since the last frame, so the pointer is cleared before
    // the picker or the code below reads through it.
    if (!IMGUI::IsLive(meshRenderer))
        meshRenderer = nullptr;
    ImGui::TextUnformatted("Mesh Renderer");
    IMGUI::EditValue(&meshRenderer);
    if (meshRenderer == nullptr)
        return;
    ImGui::TextUnformatted("Create Shader, Mesh ID:");
    ImGui::SameLine();

    std::vector<int> meshIDs;
    if (meshRenderer->mModel != nullptr)
        for (const Mesh* mesh : meshRenderer->mModel->GetMeshes())
            meshIDs.push_back(mesh->mID);
    // The list is a separate copy, so creating a shader inside the combo loop cannot disturb the
    // iteration.
    const std::vector<std::int64_t> candidates = CandidateMeshIDs(meshIDs, meshRenderer->mMaterials);
    ImGui::PushItemWidth(100.0f);
    if (ImGui::BeginCombo("##Mesh ID", "Select...", 0))
    {
        for (const std::int64_t id : candidates)
        {
            ImGui::PushID(static_cast<int>(id));
            if (ImGui::Selectable(std::to_string(id).c_str(), false, 0))
                meshRenderer->CreateTextureShader(static_cast<int>(id));
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    ImGui::PopItemWidth();

    auto* rendererClass = dynamic_cast<ClassData*>(VesperEngine::RTTISys().LookupType<MeshRenderer>());
    ClassMemberVarData* member = rendererClass != nullptr ? rendererClass->FindVariable("mMaterials") : nullptr;
    for (ShaderPair& pair : meshRenderer->mMaterials)
    {
        ImGui::TextUnformatted(("Mesh ID: " + std::to_string(pair.ID)).c_str());
        ImGui::Indent();
        ImGui::TextUnformatted("Materials");
        // The array editor reads its list through a slot, as the property editors hand it on.
        void* slot = &pair.sdr.texVec;
        IMGUI::EditTargets targets(1);
        targets.front().object = &pair.sdr;
        targets.front().member = member;
        targets.front().type = VesperEngine::RTTISys().FindTypeByIndex(typeid(std::vector<Materials>));
        // This holds the address of a local pointer, so the target is usable only within this pass
        // of the loop.
        targets.front().value = &slot;
        IMGUI::RegisterTarget(targets.front(), true);
        IMGUI::EditArray(targets);
        ImGui::Unindent();
    }
}
