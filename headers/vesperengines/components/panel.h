#pragma once

#include "systems/core/math/color.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/components/canvaswidget.h"

#include <cstdint>
#include <string>

// How a panel lays out its children: not at all, in a column or in a row.
enum class PanelLayout : std::uint8_t
{
    None = 0,
    Vertical = 1,
    Horizontal = 2,
};
VESPER_ENUM_NAME(PanelLayout);

// A coloured background image that groups child widgets.
class Panel : public CanvasWidget
{
public:
    Panel() = default;
    Panel(const Panel&) = default;
    Panel& operator=(const Panel&) = default;
    ~Panel() override = default;

    void editorVarCallback(const ClassMemberVarData& member) override;

    void insertWidget(CanvasWidget* w) override;
    // Clears w's parent link even when w was not listed.
    void removeWidget(CanvasWidget* w) override;
    void sort(CanvasWidget* w) { SortIn(widgets, w); }
    void update(Canvas* canvas) override;
    void render(Canvas* canvas) override;
    void setColor(float r, float g, float b, float a) override;
    // Null when the path does not load (also for an empty path); the path is kept.
    void setBackground(const std::string& path);

    WidgetLayers widgets;
    Texture* background = nullptr;
    std::string backgroundPath;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

private:
    friend struct CanvasTypeRegistration;

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;

    VESPER_ALLOCATION_FAMILY(Panel, "class Panel");
};
