/*
 * Keeps a clickable widget's state textures with their paths, its tint and its two event lists.
 * Focus, activation and drawing arrive through the virtual calls of the widget tree.
 */
#pragma once

#include "vesperengines/components/interactivewidget.h"

#include <string>

// A widget showing one of three textures that runs its click and cancel events.
class Button : public InteractiveWidget
{
public:
    Button() = default;
    // Copies member by member: both buttons then point at the same textures, but each has its own
    // path strings and event vectors.
    Button(const Button&) = default;
    Button& operator=(const Button&) = default;
    ~Button() override = default;

    void editorVarCallback(const ClassMemberVarData& member) override;

    void update(Canvas* canvas) override;
    void render(Canvas* canvas) override;
    void setColor(float r, float g, float b, float a) override;
    void unsetCurrWidget() override;
    void setCurrWidget(bool fromMouse) override;
    void activate() override;
    void cancel() override;

    Texture* defaultState = nullptr;
    Texture* hoverState = nullptr;
    Texture* disabledState = nullptr;
    // The texture drawn and hit-tested.
    Texture* currentTexture = nullptr;
    std::string defaultPath;
    std::string hoverPath;
    std::string disabledPath;
    // Stored apart from state, so writing one leaves the other as it was; code that changes either
    // must keep them in step.
    bool disabled = false;
    ButtonState state = ButtonState::Default;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<FunctionEvent> onClick;
    std::vector<FunctionEvent> onCancel;

private:
    friend struct CanvasTypeRegistration;

    void VirtualOnStart() override;
    void VirtualOnDestroy() override;

    VESPER_ALLOCATION_FAMILY(Button, "class Button");
};
