#pragma once

#include "vesperengines/components/interactivewidget.h"

#include <string>

// A boolean shown by one of four textures; toggling runs the value-change events.
class Checkbox : public InteractiveWidget
{
public:
    Checkbox() = default;
    Checkbox(const Checkbox&) = default;
    Checkbox& operator=(const Checkbox&) = default;
    ~Checkbox() override = default;

    void editorVarCallback(const ClassMemberVarData& member) override;

    void update(Canvas* canvas) override;
    void render(Canvas* canvas) override;
    void setColor(float r, float g, float b, float a) override;
    void unsetCurrWidget() override;
    void setCurrWidget(bool fromMouse) override;
    // Inverts the value, runs onValueChange, then shows the matching texture.
    void activate() override;
    // Runs onCancel: Escape on a page of checkboxes leaves it as it leaves a page of buttons.
    void cancel() override;

    // currentTexture follows the value and the hover state.
    void getTexture();
    bool getBool() const { return active; }

    Texture* currentTexture = nullptr;
    bool active = false;
    Texture* defaultState = nullptr;
    Texture* defaultStateHover = nullptr;
    Texture* selectedState = nullptr;
    Texture* selectedStateHover = nullptr;
    std::string defaultPath;
    std::string defaultHoverPath;
    std::string selectedPath;
    std::string selectedHoverPath;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    ButtonState state = ButtonState::Default;
    std::vector<FunctionEvent> onValueChange;
    std::vector<FunctionEvent> onCancel;

private:
    friend struct CanvasTypeRegistration;

    void VirtualOnStart() override;
    void VirtualOnDestroy() override;

    VESPER_ALLOCATION_FAMILY(Checkbox, "class Checkbox");
};
