#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

// The graph of a class's registered functions and their events.
class EditorFunctionViewerWindow : public EditorWindow
{
public:
    EditorFunctionViewerWindow();

    void Start() override;
    void Update() override;
    void Render() override;
    const char* GetMouseControlHelp() override;

    VESPER_ALLOCATION_FAMILY(EditorFunctionViewerWindow, "class EditorFunctionViewerWindow");
};
