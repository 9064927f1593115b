#include "systems/editors/editorwindows/editorsettingwindow.h"

#include "systems/core/debug/debug.h"
#include "systems/core/math/color.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editorwidgethelpers.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <iterator>
#include <map>
#include <string>
#include <typeinfo>

namespace
{
constexpr const char* tabNames[] = {"Build", "Input", "Physic", "Graphic", "Asset"};

// A label, then its editor on the same line.
void Label(const char* text)
{
    ImGui::TextUnformatted(text);
    ImGui::SameLine();
}

// A drag on the member itself: it changes at once, without an editor task.
void Drag(const char* label, float& member, float speed, float min, float max, const char* format)
{
    Label(label);
    ImGui::DragFloat(IMGUI::MakeHiddenLabel(&member).c_str(), &member, speed, min, max, format);
}

EditorProjectWindow* ProjectWindow()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    if (editor == nullptr)
        return nullptr;
    for (EditorWindow* window : editor->windowSystem.editorWindowList)
        if (window != nullptr && typeid(*window) == typeid(EditorProjectWindow))
            return static_cast<EditorProjectWindow*>(window);
    return nullptr;
}

// One physics world's layers grow by one that collides with every layer, itself included.
void AddLayer(std::int32_t& count, std::vector<std::vector<bool>>& matrix, std::map<unsigned int, std::string>& names)
{
    ++count;
    matrix.emplace_back();
    for (std::vector<bool>& row : matrix)
        row.insert(row.begin(), true);
    const auto layer = static_cast<unsigned int>(count - 1);
    names[layer] = "Layer " + std::to_string(layer);
}
} // namespace

EditorSettingWindow::EditorSettingWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

void EditorSettingWindow::Render()
{
    RenderSaveButton();

    const float height = ImGui::GetContentRegionAvail().y;
    ImGui::BeginChild("Left", ImVec2(100.0f, height), true);
    const ImGuiStyle& style = ImGui::GetStyle();
    for (std::int32_t tab = 0; tab < static_cast<std::int32_t>(std::size(tabNames)); ++tab)
    {
        ImGui::PushStyleColor(ImGuiCol_Button, style.Colors[tab == selectedTab ? ImGuiCol_ButtonActive : ImGuiCol_Button]);
        if (ImGui::Button(tabNames[tab]))
            selectedTab = tab;
        ImGui::PopStyleColor();
    }
    ImGui::EndChild();
    ImGui::SameLine();

    ImGui::BeginChild("Right", ImVec2(0.0f, 0.0f), true);
    GameEngine* game = GameEngine::gameEngine;
    switch (selectedTab)
    {
    case 0:
        if (game != nullptr)
        {
            Label("Game Resolution");
            IMGUI::EditValue<Vec2D>(&game->resolution);
            Label("Game Window Size");
            IMGUI::EditValue<Vec2D>(&game->windowSize);
            Label("Default Level");
            // The hidden part keeps the button's id when no level is set.
            const std::string button = game->defaultLevel + IMGUI::MakeHiddenLabel(&game->defaultLevel);
            if (ImGui::Button(button.c_str(), ImVec2(300.0f, 0.0f)))
            {
                const std::string chosen = IMGUI::OpenFileDialog();
                if (!chosen.empty())
                    game->defaultLevel = chosen + ".vpl";
            }
            Label("Run In FullScreen");
            IMGUI::EditValue<bool>(&game->runInFullScreen);
        }
        break;
    case 1:
        RenderInputSettings();
        break;
    case 2:
        if (game != nullptr)
        {
            PhysicEngine2D& physic2d = game->physic2d;
            ImGui::TextUnformatted("Physic 2D Collision Matrix");
            if (ImGui::Button("Add Collision 2D Layer"))
                AddLayer(physic2d.layerCount, physic2d.layerMatrix, physic2d.layerNames);
            RenderCollisionMatrix(physic2d.layerMatrix);
            ImGui::NewLine();
            PhysicEngine3D& physic3d = game->physic3d;
            ImGui::TextUnformatted("Physic 3D Collision Matrix");
            if (ImGui::Button("Add Collision 3D Layer"))
                AddLayer(physic3d.layerCount, physic3d.layerMatrix, physic3d.layerNames);
            RenderCollisionMatrix(physic3d.layerMatrix);
        }
        break;
    case 3:
        RenderGraphicSettings();
        break;
    case 4:
        if (EditorProjectWindow* project = ProjectWindow())
        {
            Label("Auto Load Assets OnStart: ");
            IMGUI::EditValue<bool>(&project->loadAllAssets);
        }
        break;
    default:
        break;
    }
    ImGui::EndChild();
}

void EditorSettingWindow::RenderSaveButton()
{
    if (!ImGui::Button("Save Setting"))
        return;
    const std::vector<std::string> failed = EditorDefaultSystem::SaveConfig();
    if (failed.empty())
    {
        Debug::Log(Debug::Message, "Setting Saved", "EditorSettingWindow::RenderSaveButton", __FILE__, __LINE__);
        return;
    }
    for (const std::string& file : failed)
    {
        const std::string message = "The settings could not be written to " + file;
        Debug::Log(Debug::Error, message.c_str(), "EditorSettingWindow::RenderSaveButton", __FILE__, __LINE__);
    }
}

void EditorSettingWindow::RenderGraphicSettings()
{
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    if (renderer == nullptr)
        return;
    GraphicEngine& g = *renderer;
    Label("Use HDR");
    IMGUI::EditValue<bool>(&g.m_useHDR);
    Label("Use SSAO");
    IMGUI::EditValue<bool>(&g.m_useSSAO);

    ImGui::PushItemWidth(100.0f);
    Drag("Gamma", g.m_gamma, 0.01f, 0.0f, 10.0f, "%.3f");
    Drag("Exposure", g.m_exposure, 0.01f, 0.0f, 10.0f, "%.3f");
    Drag("Bloom", g.m_bloomAmt, 0.01f, 0.0f, 100.0f, "%.3f");
    Drag("Bloom Threshold", g.m_bloomThreshold, 0.01f, 0.0f, 1.0f, "%.3f");
    Drag("Bloom Pass 1", g.m_bloomPass1, 0.01f, 0.0f, 100.0f, "%.3f");
    Drag("Bloom Pass 2", g.m_bloomPass2, 0.01f, 0.0f, 100.0f, "%.3f");
    Drag("Bloom Pass 3", g.m_bloomPass3, 0.01f, 0.0f, 100.0f, "%.3f");
    Drag("Bloom Pass 4", g.m_bloomPass4, 0.01f, 0.0f, 100.0f, "%.3f");
    ImGui::PopItemWidth();

    Label("Use Depth of Field");
    IMGUI::EditValue<bool>(&g.DOFEnabled);

    ImGui::PushItemWidth(100.0f);
    Drag("DOF Near Threshold", g.DOFNearThreshold, 0.01f, 0.01f, FLT_MAX, "%.3f");
    Drag("DOF Far Threshold", g.DOFFarThreshold, 0.01f, 0.01f, FLT_MAX, "%.3f");
    Drag("DOF Near Blur Intensity", g.DOFNearBlurIntensity, 0.01f, 0.01f, FLT_MAX, "%.3f");
    Drag("DOF Far Blur Intensity", g.DOFFarBlurIntensity, 0.01f, 0.01f, FLT_MAX, "%.3f");
    Label("Enable Shadows");
    IMGUI::EditValue<bool>(&g.HasShadows);
    Label("Shadow Quality");
    IMGUI::EditValue<SHADOWQUALITY>(&g.ShadowQuality);
    // The shadow maps follow a quality the combo's task changed.
    g.UpdateShadowQuality();
    Drag("Baked Light Constant", g.m_LogTransformConstant, 0.01f, 0.0f, FLT_MAX, "%.3f");
    Drag("Baked Shadow Constant", g.m_ShadowConstant, 0.01f, 0.0f, FLT_MAX, "%.3f");
    Drag("Particle Clipping Blend Threshold", g.particleClippingBlendThreshold, 0.001f, 0.0f, 8.0f, "%.4f");
    ImGui::NewLine();
    Drag("Fog Density", g.fogDensity, 0.0001f, 0.0001f, 1.0f, "%.4f");
    Drag("Fog Minimum Clamp", g.minFogClampValue, 0.01f, 0.0001f, 1.0f, "%.4f");
    Label("Fog Color");
    IMGUI::EditValue<Color>(&g.fogColor);
    Drag("Ground Fog Altitude", g.GroundFogAltitude, 1.0f, -10000.0f, 10000.0f, "%.4f");
    Drag("Ground Fog Scale", g.GroundFogScale, 1.0f, 0.0001f, 100000.0f, "%.4f");
    Label("Ground Fog Color");
    IMGUI::EditValue<Color>(&g.GroundFogColor);
    ImGui::PopItemWidth();
}

void EditorSettingWindow::RenderInputSettings()
{
    std::map<std::string, KeyCode>& keys = Input::playerProfile.keys;
    ImGui::PushItemWidth(100.0f);
    int index = 0;
    for (auto binding = keys.begin(); binding != keys.end(); ++index)
    {
        ImGui::PushID(index);
        ImGui::BeginGroup();
        ImGui::TextUnformatted(binding->first.c_str());
        ImGui::SameLine();
        RenderKeyCodeCombo(&binding->first, binding->second);
        ImGui::SameLine();
        // Removed at once; the walk goes on from the binding after it.
        if (ImGui::Button("X"))
            binding = keys.erase(binding);
        else
            ++binding;
        ImGui::EndGroup();
        ImGui::PopID();
    }

    ImGui::TextUnformatted("New Input Mapping");
    ImGui::InputText(IMGUI::MakeHiddenLabel(newMappingName).c_str(), newMappingName, 255);
    ImGui::SameLine();
    RenderKeyCodeCombo(&newMappingKey, newMappingKey);
    ImGui::SameLine();
    if (ImGui::Button("Add"))
        keys[std::string(newMappingName)] = newMappingKey;
    ImGui::PopItemWidth();
}

void EditorSettingWindow::RenderKeyCodeCombo(const void* identity, KeyCode& value)
{
    const auto* names = VesperEngine::engineInstance != nullptr
                            ? dynamic_cast<const EnumData*>(VesperEngine::RTTISys().LookupType<KeyCode>())
                            : nullptr;
    if (names == nullptr)
        return;
    const auto current = names->values.find(static_cast<int>(value));
    const std::string preview = current != names->values.end() ? current->second : std::string();
    if (!ImGui::BeginCombo(IMGUI::MakeHiddenLabel(identity).c_str(), preview.c_str()))
        return;
    for (const auto& [code, name] : names->values)
    {
        if (ImGui::Selectable(name.c_str(), code == static_cast<int>(value)))
            value = static_cast<KeyCode>(code);
        // A key or pad button pressed while the list is open is the choice.
        const KeyCode pressed = Input::GetLastKey(true);
        if (pressed != KeyCode::NO_CODE)
            value = pressed;
        if (code == static_cast<int>(value))
            ImGui::SetItemDefaultFocus();
    }
    ImGui::EndCombo();
}

void EditorSettingWindow::RenderCollisionMatrix(std::vector<std::vector<bool>>& matrix)
{
    const auto count = static_cast<int>(matrix.size());
    for (int layer = count - 1; layer >= 0; --layer)
    {
        ImGui::TextUnformatted(" ");
        ImGui::SameLine();
        ImGui::Text("%d", layer);
        ImGui::SameLine();
    }
    ImGui::NewLine();
    // The two worlds' boxes never share an id.
    const auto base = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&matrix));
    for (int row = 0; row < count; ++row)
    {
        ImGui::Text("%d", row);
        ImGui::SameLine();
        std::vector<bool>& bits = matrix[static_cast<std::size_t>(row)];
        const int boxes = std::min(count - row, static_cast<int>(bits.size()));
        for (int bit = 0; bit < boxes; ++bit)
        {
            ImGui::PushID(static_cast<int>(static_cast<std::uint32_t>(row * count + bit) + base));
            bool collide = bits[static_cast<std::size_t>(bit)];
            if (ImGui::Checkbox("", &collide))
                bits[static_cast<std::size_t>(bit)] = collide;
            ImGui::PopID();
            ImGui::SameLine();
        }
        ImGui::NewLine();
    }
}

const char* EditorSettingWindow::GetKeyboardControlHelp()
{
    return "1. From any window - Ctrl + S to save level.\n\n2. From any window - Ctrl + L to load level.\n\n"
           "3. From any window - Ctrl + N to create new level.\n\n"
           "4. From any window - Ctrl + Shift + S to save level as another level.\n\n5. Alt + F4 to exit the engine.";
}
