#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

#include <cstdint>
#include <vector>

class MeshRenderer;
struct ShaderPair;

// The per-mesh materials of one mesh renderer.
class EditorMaterialEditorWindow : public EditorWindow
{
public:
    EditorMaterialEditorWindow();

    void Render() override;

    // The model's mesh ids in order, the first equal one taken off for every material set in
    // pairs: the meshes a set can still be created for.
    static std::vector<std::int64_t> CandidateMeshIDs(const std::vector<int>& meshIDs,
                                                      const std::vector<ShaderPair>& pairs);

    // The renderer whose materials are edited, set by the property editors; not owned.
    MeshRenderer* meshRenderer = nullptr;

    VESPER_ALLOCATION_FAMILY(EditorMaterialEditorWindow, "class EditorMaterialEditorWindow");
};
