#pragma once

#include "vesperengines/components/interactivewidget.h"

#include <cstdint>
#include <string>

// A value in a range, drawn as a bar with step marks, a node and two arrows; changed by whole
// steps through the arrows or continuously by dragging the node.
class Slider : public InteractiveWidget
{
public:
    enum class State : std::int32_t
    {
        NotCurr = 0,
        NodeHover = 1,
        NodeActive = 2,
        LeftHover = 3,
        RightHover = 4,
    };

    Slider() = default;
    Slider(const Slider&) = default;
    Slider& operator=(const Slider&) = default;
    ~Slider() override = default;

    void editorVarCallback(const ClassMemberVarData& member) override;

    void update(Canvas* canvas) override;
    void render(Canvas* canvas) override;
    void setColor(float r, float g, float b, float a) override;
    void up() override;
    void down() override;
    void left() override;
    void right() override;
    void unsetCurrWidget() override;
    void setCurrWidget(bool fromMouse) override;
    void activate() override;
    void cancel() override;

    float getValue() const { return currValue; }
    // The value's place in the range, 0 to 1; 0 for an empty range.
    float getNormalizedValue() const;
    // Clamped into the range; runs onValueChange.
    void setValue(float v);
    Color getBackgroundColor() const { return backgroundColor; }
    Color getStepColor() const { return stepColor; }
    Color getNodeColor() const { return nodeColor; }
    Color getLeftHandleColor() const { return leftHandleColor; }
    Color getRightHandleColor() const { return rightHandleColor; }
    State GetSliderState() const { return sliderState; }

    // Shared by all sliders: a node is being dragged, and the mouse x of the last drag step.
    static bool dragging;
    static float dragAnchorX;

private:
    friend struct CanvasTypeRegistration;

    void VirtualOnStart() override;
    void VirtualOnDestroy() override;
    void getTexture() {}
    void activateLeft();
    void activateRight();
    float Clamp(float x) const;
    // steps below 1 count as 1, so a stored 0 never divides by zero.
    int StepCount() const { return steps < 1 ? 1 : steps; }
    // The node's x from the slider's centre, where it is drawn and hit-tested.
    float NodeOffset() const;

    // The keys let go of the node in this frame's update: the same Escape is not also a cancel.
    bool letGoThisFrame = false;

public:
    // The members are registered private: the editor and level files see them as the slider's own.
    State sliderState = State::NotCurr;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float currValue = 1.0f;
    std::int32_t steps = 1;
    bool wholeNumbers = false;
    bool mirrorHandle = true;
    float handlePadding = 50.0f;
    Texture* background = nullptr;
    Texture* step = nullptr;
    Texture* node = nullptr;
    Texture* nodeHover = nullptr;
    Texture* nodeActive = nullptr;
    Texture* leftHandle = nullptr;
    Texture* leftHandleHover = nullptr;
    Texture* rightHandle = nullptr;
    Texture* rightHandleHover = nullptr;
    Texture* currentNode = nullptr;
    Texture* currentLeft = nullptr;
    Texture* currentRight = nullptr;
    std::string backgroundPath;
    std::string stepPath;
    std::string nodePath;
    std::string nodeHoverPath;
    std::string nodeActivePath;
    std::string leftHandlePath;
    std::string leftHandleHoverPath;
    std::string rightHandlePath;
    std::string rightHandleHoverPath;
    Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color stepColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color nodeColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color leftHandleColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color rightHandleColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Stored only.
    ButtonState state = ButtonState::Default;
    // Stored only; never run (the second name is kept as files spell it).
    std::vector<FunctionEvent> onNodeMouseover;
    std::vector<FunctionEvent> onHandleMoueover;
    std::vector<FunctionEvent> onValueChange;
    std::vector<FunctionEvent> onCancel;

    VESPER_ALLOCATION_FAMILY(Slider, "class Slider");
};
VESPER_ENUM_NAME(Slider::State);
