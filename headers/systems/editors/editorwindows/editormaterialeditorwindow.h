#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

class MeshRenderer;

// The per-mesh materials of one mesh renderer.
class EditorMaterialEditorWindow : public EditorWindow
{
public:
    EditorMaterialEditorWindow();

    void Render() override;

    // The renderer whose materials are edited, set by the property editors; not owned.
    MeshRenderer* meshRenderer = nullptr;

    VESPER_ALLOCATION_FAMILY(EditorMaterialEditorWindow, "class EditorMaterialEditorWindow");
};
