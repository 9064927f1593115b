#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

// Edits and saves the engine and editor settings.
class EditorSettingWindow : public EditorWindow
{
public:
    EditorSettingWindow();

    void Render() override;
    const char* GetKeyboardControlHelp() override;

    VESPER_ALLOCATION_FAMILY(EditorSettingWindow, "class EditorSettingWindow");
};
