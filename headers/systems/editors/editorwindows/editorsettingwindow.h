#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/input/keycode.h"

#include <cstdint>
#include <vector>

// Edits and saves the engine and editor settings.
class EditorSettingWindow : public EditorWindow
{
public:
    EditorSettingWindow();

    void Render() override;
    const char* GetKeyboardControlHelp() override;

    // "Save Setting": both configuration files, then "Setting Saved" when both were written.
    void RenderSaveButton();
    // The renderer's post-processing, shadow and fog settings.
    void RenderGraphicSettings();
    // The player profile's named bindings, and the field that adds one.
    void RenderInputSettings();
    // A chooser of value among the key names; a key or pad button pressed while it is open wins
    // over a click. identity tells one chooser from another.
    void RenderKeyCodeCombo(const void* identity, KeyCode& value);
    // The triangle of one physics world's layer pairs, a box per pair.
    void RenderCollisionMatrix(std::vector<std::vector<bool>>& matrix);

    // 0 "Build", 1 "Input", 2 "Physic", 3 "Graphic", 4 "Asset"; not saved.
    std::int32_t selectedTab = 0;

    // The "New Input Mapping" field and its key, kept for the whole run and shared by every window.
    static inline char newMappingName[256] = {};
    static inline KeyCode newMappingKey = KeyCode::NO_CODE;

    VESPER_ALLOCATION_FAMILY(EditorSettingWindow, "class EditorSettingWindow");
};
