/*
 * Describes the canvas widgets to the RTTI registry, so that enums, variables and functions can be
 * found by name at run time. Register makes the enums first, then runs one chain per class that
 * states its base, its variables and its functions. The names are plain strings with no tie to the
 * C++ identifiers: renaming a member breaks the build at its pointer, but not at its string. A
 * member that is not listed here stays unknown to the registry as far as this code goes.
 */
#include "systems/graphics/2d/canvastyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/graphics/font.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/button.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/components/panel.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"

namespace
{
// Short aliases keep the long tables below readable. The unnamed namespace keeps such common names
// from clashing with those of other source files.
constexpr int Private = AccessPrivate;
constexpr int Protected = AccessProtected;
constexpr int Public = AccessPublic;
// Flags {access, shown, saved}: texture pointers are shown but saved by their paths, which are hidden.
} // namespace

// Classes stand in alphabetical order, not base first: Button names InteractiveWidget and Canvas
// names CanvasWidget as base before those classes have had their own chains. A new widget can be
// put in its alphabetical place, but do not assume that a base's members are already listed when a
// derived chain runs. Forming a pointer to a private member needs access to it, so a widget whose
// private members are listed here has to grant that access to CanvasTypeRegistration.
void CanvasTypeRegistration::Register(RTTISystem& registry)
{
    // The numbers are written as literals and not taken from the enumerators. If ButtonState is
    // reordered or gets a value in the middle, this list has to change with it: the compiler does
    // not notice when a name is paired with the wrong value. The same goes for the other four
    // enums.
    EnumData* buttonState = registry.MakeEnumData<ButtonState>();
    buttonState->AddValue(0, "Default");
    buttonState->AddValue(1, "Hover");
    buttonState->AddValue(2, "Active");
    buttonState->AddValue(3, "Disabled");
    // The two names tell apart a position taken locally from one on the screen. The functions that
    // deal with this mode, such as setDrawmode and drawModeToString, are listed with TextRenderer.
    EnumData* drawMode = registry.MakeEnumData<DrawMode>();
    drawMode->AddValue(0, "LocalPosition");
    drawMode->AddValue(1, "ScreenPosition");
    // Separates text drawn as a sprite from text drawn as interface; TextRenderer lists
    // setRendererMode and rendererTypeToString for it.
    EnumData* rendererType = registry.MakeEnumData<RendererType>();
    rendererType->AddValue(0, "SpriteText");
    rendererType->AddValue(1, "UIText");
    // Nested in Slider, so the type is named through its class. Values 1 to 4 correspond by name
    // to four of the textures listed for the slider: nodeHover, nodeActive, leftHandleHover and
    // rightHandleHover. The node has an active state of its own, while the two handles have only a
    // hover state. A new state with its own look therefore needs a value here as well as a texture
    // and a path in the Slider chain.
    EnumData* sliderState = registry.MakeEnumData<Slider::State>();
    sliderState->AddValue(0, "NotCurr");
    sliderState->AddValue(1, "NodeHover");
    sliderState->AddValue(2, "NodeActive");
    sliderState->AddValue(3, "LeftHover");
    sliderState->AddValue(4, "RightHover");
    // One enum names the alignments of both axes: left and right belong to the horizontal one, top
    // and bottom to the vertical one, and CenterAlign suits either. The list itself does not tell
    // the axes apart, so code that offers these names for a single axis has to choose among the
    // five.
    EnumData* textAlignment = registry.MakeEnumData<TextAlignment>();
    textAlignment->AddValue(0, "LeftAlign");
    textAlignment->AddValue(1, "CenterAlign");
    textAlignment->AddValue(2, "RightAlign");
    textAlignment->AddValue(3, "TopAlign");
    textAlignment->AddValue(4, "BottomAlign");

    // The three textures come as pairs, such as defaultState with defaultPath. A pointer is only
    // good within the running process, so the path is what a file can carry. A further texture
    // needs both entries: without the path the choice is lost on saving, and without the pointer
    // it is not shown. Variables given no flags, such as color and onClick, take the defaults of
    // Variable, just as functions without an access argument take those of Function.
    RegisterClass<Button>(registry)
        .Base<InteractiveWidget>()
        .Variable(&Button::defaultState, "defaultState", {Public, true, false})
        .Variable(&Button::hoverState, "hoverState", {Public, true, false})
        .Variable(&Button::disabledState, "disabledState", {Public, true, false})
        .Variable(&Button::defaultPath, "defaultPath", {Public, false, true})
        .Variable(&Button::hoverPath, "hoverPath", {Public, false, true})
        .Variable(&Button::disabledPath, "disabledPath", {Public, false, true})
        .Variable(&Button::disabled, "disabled")
        .Variable(&Button::state, "state")
        .Variable(&Button::color, "color")
        .Variable(&Button::onClick, "onClick")
        .Variable(&Button::onCancel, "onCancel")
        .Function<&Button::render>("render", Private)
        .Function<&Button::update>("update", Private)
        .Function<&Button::VirtualOnStart>("VirtualOnStart")
        .Function<&Button::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&Button::VirtualOnEnabled>("VirtualOnEnabled")
        .Function<&Button::VirtualOnDisabled>("VirtualOnDisabled")
        .Function<&Button::activate>("activate")
        .Function<&Button::cancel>("cancel")
        .Function<&Button::unsetCurrWidget>("unsetCurrWidget")
        .Function<&Button::setCurrWidget>("setCurrWidget")
        .Function<&Button::setColor>("setColor");
    // The casts pick the overload of update and render that takes no arguments; where a name is
    // overloaded, its bare address would not tell the template which function is meant. The flags
    // of initialWidget give the access alone and leave shown and saved at their defaults.
    // Functions for holding widgets, insertWidget, removeWidget and sort, are listed here again
    // although CanvasWidget has entries under the same names.
    RegisterClass<Canvas>(registry)
        .Base<CanvasWidget>()
        .Variable(&Canvas::initialWidget, "initialWidget", {Private})
        .Variable(&Canvas::workingResolution, "workingResolution")
        .Function<&Canvas::VirtualOnAwake>("VirtualOnAwake")
        .Function<&Canvas::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&Canvas::VirtualOnEnabled>("VirtualOnEnabled")
        .Function<&Canvas::VirtualOnDisabled>("VirtualOnDisabled")
        .Function<static_cast<void (Canvas::*)()>(&Canvas::update)>("update")
        .Function<static_cast<void (Canvas::*)()>(&Canvas::render)>("render")
        .Function<&Canvas::insertWidget>("insertWidget")
        .Function<&Canvas::removeWidget>("removeWidget")
        .Function<&Canvas::sort>("sort")
        .Function<&Canvas::getCanvas>("getCanvas", Public, true);
    // Root of the widget classes in this registry: Canvas, InteractiveWidget, Panel,
    // SpriteRenderer2D and TextRenderer name it as their base, and Button, Checkbox and Slider
    // reach it through InteractiveWidget. The layer variables are listed only here, so the derived
    // chains must not be expected to show them. prevLayer is hidden but saved, whereas layer takes
    // the default flags. The entries from up to cancel include the calls that CanvasSystem::update
    // makes on the focused widget. Calling a virtual function through such a member pointer still
    // runs the override of the object's own class.
    RegisterClass<CanvasWidget>(registry)
        .Base<Component>()
        .Variable(&CanvasWidget::prevLayer, "prevLayer", {Protected, false, true})
        .Variable(&CanvasWidget::layer, "layer")
        .Function<&CanvasWidget::sort>("sort")
        .Function<&CanvasWidget::reparent>("reparent", Protected)
        .Function<&CanvasWidget::VirtualOnAwake>("VirtualOnAwake")
        .Function<&CanvasWidget::VirtualOnStart>("VirtualOnStart")
        .Function<&CanvasWidget::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&CanvasWidget::VirtualOnEnabled>("VirtualOnEnabled")
        .Function<&CanvasWidget::VirtualOnDisabled>("VirtualOnDisabled")
        .Function<&CanvasWidget::insertWidget>("insertWidget", Public, true)
        .Function<&CanvasWidget::removeWidget>("removeWidget", Public, true)
        .Function<&CanvasWidget::virtualSort>("virtualSort", Public, true)
        .Function<&CanvasWidget::insertToSystem>("insertToSystem", Public, true)
        .Function<&CanvasWidget::update>("update", Public, true)
        .Function<&CanvasWidget::render>("render", Public, true)
        .Function<&CanvasWidget::setLayer>("setLayer")
        .Function<&CanvasWidget::setColor>("setColor", Public, true)
        .Function<&CanvasWidget::setUp>("setUp", Public, true)
        .Function<&CanvasWidget::setDown>("setDown", Public, true)
        .Function<&CanvasWidget::setLeft>("setLeft", Public, true)
        .Function<&CanvasWidget::setRight>("setRight", Public, true)
        .Function<&CanvasWidget::up>("up", Public, true)
        .Function<&CanvasWidget::down>("down", Public, true)
        .Function<&CanvasWidget::left>("left", Public, true)
        .Function<&CanvasWidget::right>("right", Public, true)
        .Function<&CanvasWidget::unsetCurrWidget>("unsetCurrWidget", Public, true)
        .Function<&CanvasWidget::setCurrWidget>("setCurrWidget", Public, true)
        .Function<&CanvasWidget::activate>("activate", Public, true)
        .Function<&CanvasWidget::cancel>("cancel", Public, true)
        .Function<&CanvasWidget::actionUp>("actionUp", Public, true)
        .Function<&CanvasWidget::actionDown>("actionDown", Public, true)
        .Function<&CanvasWidget::actionLeft>("actionLeft", Public, true)
        .Function<&CanvasWidget::actionRight>("actionRight", Public, true)
        .Function<&CanvasWidget::getCanvas>("getCanvas", Public, true);
    // Four textures cover the combinations of unselected or selected with hovered or not. The
    // paths are named a little differently from the pointers: defaultStateHover goes with
    // defaultHoverPath, and selectedStateHover with selectedHoverPath. Match them by meaning when
    // adding or renaming one, since nothing in the chain links a pointer to its path. The box's
    // value is held in active, which takes the default flags, apart from state, which has an entry
    // of its own.
    RegisterClass<Checkbox>(registry)
        .Base<InteractiveWidget>()
        .Variable(&Checkbox::active, "active")
        .Variable(&Checkbox::defaultState, "defaultState", {Public, true, false})
        .Variable(&Checkbox::defaultStateHover, "defaultStateHover", {Public, true, false})
        .Variable(&Checkbox::selectedState, "selectedState", {Public, true, false})
        .Variable(&Checkbox::selectedStateHover, "selectedStateHover", {Public, true, false})
        .Variable(&Checkbox::defaultPath, "defaultPath", {Public, false, true})
        .Variable(&Checkbox::defaultHoverPath, "defaultHoverPath", {Public, false, true})
        .Variable(&Checkbox::selectedPath, "selectedPath", {Public, false, true})
        .Variable(&Checkbox::selectedHoverPath, "selectedHoverPath", {Public, false, true})
        .Variable(&Checkbox::color, "color")
        .Variable(&Checkbox::state, "state")
        .Variable(&Checkbox::onValueChange, "onValueChange")
        .Variable(&Checkbox::onCancel, "onCancel")
        .Function<&Checkbox::update>("update", Private)
        .Function<&Checkbox::render>("render", Private)
        .Function<&Checkbox::getTexture>("getTexture", Private)
        .Function<&Checkbox::VirtualOnStart>("VirtualOnStart")
        .Function<&Checkbox::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&Checkbox::VirtualOnEnabled>("VirtualOnEnabled")
        .Function<&Checkbox::VirtualOnDisabled>("VirtualOnDisabled")
        .Function<&Checkbox::getBool>("getBool")
        .Function<&Checkbox::activate>("activate")
        .Function<&Checkbox::cancel>("cancel")
        .Function<&Checkbox::setColor>("setColor")
        .Function<&Checkbox::unsetCurrWidget>("unsetCurrWidget")
        .Function<&Checkbox::setCurrWidget>("setCurrWidget");
    // Common base of Button, Checkbox and Slider, so the neighbours and onMouseOver are listed
    // once for all three. The four neighbours match the directions that CanvasSystem::update sends
    // to the focused widget. The direction functions are marked Protected here but Public in
    // CanvasWidget. C++ checks access by the type a call is written against, so a call through a
    // CanvasWidget pointer still compiles and can reach an override that is protected in a derived
    // class.
    RegisterClass<InteractiveWidget>(registry)
        .Base<CanvasWidget>()
        .Variable(&InteractiveWidget::upNeighbour, "upNeighbour")
        .Variable(&InteractiveWidget::downNeighbour, "downNeighbour")
        .Variable(&InteractiveWidget::leftNeighbour, "leftNeighbour")
        .Variable(&InteractiveWidget::rightNeighbour, "rightNeighbour")
        .Variable(&InteractiveWidget::onMouseOver, "onMouseOver")
        .Function<&InteractiveWidget::up>("up", Protected, true)
        .Function<&InteractiveWidget::down>("down", Protected, true)
        .Function<&InteractiveWidget::left>("left", Protected, true)
        .Function<&InteractiveWidget::right>("right", Protected, true)
        .Function<&InteractiveWidget::withinBounds>("withinBounds", Protected);
    // backgroundPath takes the default flags, not the hidden and saved triple that Button,
    // Checkbox, Slider and SpriteRenderer2D give their paths; mind this when copying an entry from
    // one chain to another. Like Canvas, a panel lists insertWidget, removeWidget and sort of its
    // own, but its base is CanvasWidget and not Canvas.
    RegisterClass<Panel>(registry)
        .Base<CanvasWidget>()
        .Variable(&Panel::background, "background", {Public, true, false})
        .Variable(&Panel::backgroundPath, "backgroundPath")
        .Variable(&Panel::color, "color")
        .Function<&Panel::render>("render", Private)
        .Function<&Panel::update>("update", Private)
        .Function<&Panel::VirtualOnAwake>("VirtualOnAwake")
        .Function<&Panel::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&Panel::VirtualOnEnabled>("VirtualOnEnabled")
        .Function<&Panel::VirtualOnDisabled>("VirtualOnDisabled")
        .Function<&Panel::setBackground>("setBackground")
        .Function<&Panel::insertWidget>("insertWidget")
        .Function<&Panel::removeWidget>("removeWidget")
        .Function<&Panel::sort>("sort")
        .Function<&Panel::setColor>("setColor");
    // All variables are marked Private, so the value is meant to be reached through getValue,
    // getNormalizedValue and setValue. Nine textures pair with nine paths, but there are only five
    // colours, one for each part and not one for each state: nodeHover and nodeActive have none of
    // their own. Take care with two similar names: steps stands among the numeric settings, while
    // step is a texture with its own path and colour. The four direction functions are listed
    // again here, this time with the default access and not as Protected.
    RegisterClass<Slider>(registry)
        .Base<InteractiveWidget>()
        .Variable(&Slider::minValue, "minValue", {Private})
        .Variable(&Slider::maxValue, "maxValue", {Private})
        .Variable(&Slider::currValue, "currValue", {Private})
        .Variable(&Slider::steps, "steps", {Private})
        .Variable(&Slider::wholeNumbers, "wholeNumbers", {Private})
        .Variable(&Slider::mirrorHandle, "mirrorHandle", {Private})
        .Variable(&Slider::handlePadding, "handlePadding", {Private})
        .Variable(&Slider::background, "background", {Private, true, false})
        .Variable(&Slider::step, "step", {Private, true, false})
        .Variable(&Slider::node, "node", {Private, true, false})
        .Variable(&Slider::nodeHover, "nodeHover", {Private, true, false})
        .Variable(&Slider::nodeActive, "nodeActive", {Private, true, false})
        .Variable(&Slider::leftHandle, "leftHandle", {Private, true, false})
        .Variable(&Slider::leftHandleHover, "leftHandleHover", {Private, true, false})
        .Variable(&Slider::rightHandle, "rightHandle", {Private, true, false})
        .Variable(&Slider::rightHandleHover, "rightHandleHover", {Private, true, false})
        .Variable(&Slider::backgroundPath, "backgroundPath", {Private, false, true})
        .Variable(&Slider::stepPath, "stepPath", {Private, false, true})
        .Variable(&Slider::nodePath, "nodePath", {Private, false, true})
        .Variable(&Slider::nodeHoverPath, "nodeHoverPath", {Private, false, true})
        .Variable(&Slider::nodeActivePath, "nodeActivePath", {Private, false, true})
        .Variable(&Slider::leftHandlePath, "leftHandlePath", {Private, false, true})
        .Variable(&Slider::leftHandleHoverPath, "leftHandleHoverPath", {Private, false, true})
        .Variable(&Slider::rightHandlePath, "rightHandlePath", {Private, false, true})
        .Variable(&Slider::rightHandleHoverPath, "rightHandleHoverPath", {Private, false, true})
        .Variable(&Slider::backgroundColor, "backgroundColor", {Private})
        .Variable(&Slider::stepColor, "stepColor", {Private})
        .Variable(&Slider::nodeColor, "nodeColor", {Private})
        .Variable(&Slider::leftHandleColor, "leftHandleColor", {Private})
        .Variable(&Slider::rightHandleColor, "rightHandleColor", {Private})
        .Variable(&Slider::state, "state", {Private})
        .Variable(&Slider::onNodeMouseover, "onNodeMouseover", {Private})
        .Variable(&Slider::onHandleMoueover, "onHandleMoueover", {Private})
        .Variable(&Slider::onValueChange, "onValueChange", {Private})
        .Variable(&Slider::onCancel, "onCancel", {Private})
        .Function<&Slider::render>("render", Private)
        .Function<&Slider::update>("update", Private)
        .Function<&Slider::getTexture>("getTexture", Private)
        .Function<&Slider::activateLeft>("activateLeft", Private)
        .Function<&Slider::activateRight>("activateRight", Private)
        .Function<&Slider::VirtualOnStart>("VirtualOnStart")
        .Function<&Slider::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&Slider::VirtualOnEnabled>("VirtualOnEnabled")
        .Function<&Slider::VirtualOnDisabled>("VirtualOnDisabled")
        .Function<&Slider::getValue>("getValue")
        .Function<&Slider::getNormalizedValue>("getNormalizedValue")
        .Function<&Slider::setValue>("setValue")
        .Function<&Slider::getBackgroundColor>("getBackgroundColor")
        .Function<&Slider::getStepColor>("getStepColor")
        .Function<&Slider::getNodeColor>("getNodeColor")
        .Function<&Slider::getLeftHandleColor>("getLeftHandleColor")
        .Function<&Slider::getRightHandleColor>("getRightHandleColor")
        .Function<&Slider::activate>("activate")
        .Function<&Slider::cancel>("cancel")
        .Function<&Slider::unsetCurrWidget>("unsetCurrWidget")
        .Function<&Slider::setCurrWidget>("setCurrWidget")
        .Function<&Slider::setColor>("setColor")
        .Function<&Slider::up>("up")
        .Function<&Slider::down>("down")
        .Function<&Slider::left>("left")
        .Function<&Slider::right>("right");
    // Based directly on CanvasWidget, so it has no neighbour entries; focus functions such as
    // setCurrWidget and activate are known for it only through the base. Its single texture
    // follows the usual pair, with sprite shown and spritePath saved, while color and flipX take
    // the default flags.
    RegisterClass<SpriteRenderer2D>(registry)
        .Base<CanvasWidget>()
        .Variable(&SpriteRenderer2D::sprite, "sprite", {Public, true, false})
        .Variable(&SpriteRenderer2D::spritePath, "spritePath", {Public, false, true})
        .Variable(&SpriteRenderer2D::color, "color")
        .Variable(&SpriteRenderer2D::flipX, "flipX")
        .Function<&SpriteRenderer2D::update>("update", Private)
        .Function<&SpriteRenderer2D::render>("render", Private)
        .Function<&SpriteRenderer2D::VirtualOnStart>("VirtualOnStart")
        .Function<&SpriteRenderer2D::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&SpriteRenderer2D::VirtualOnEnabled>("VirtualOnEnabled")
        .Function<&SpriteRenderer2D::VirtualOnDisabled>("VirtualOnDisabled")
        .Function<&SpriteRenderer2D::getTransformMatrix>("getTransformMatrix")
        .Function<&SpriteRenderer2D::setColor>("setColor");
    // The font pointer is shown but not saved, and fontPath is the entry that can carry the choice
    // into a file; its flags set the access alone. The two alignments have variables as well as
    // setters. Draw mode and renderer type have no variable in this chain, so through this
    // registry they are reached only by functions such as setDrawmode, toggleDrawmode and
    // setRendererMode. The saved flag of text stays off because a second, automatic copy would
    // otherwise stand beside its own element.
    RegisterClass<TextRenderer>(registry)
        .Base<CanvasWidget>()
        .Variable(&TextRenderer::boundingBox, "boundingBox", {Private})
        .Variable(&TextRenderer::fontSize, "fontSize", {Private})
        .Variable(&TextRenderer::horizontalAlignment, "horizontalAlignment", {Private})
        .Variable(&TextRenderer::verticalAlignment, "verticalAlignment", {Private})
        .Variable(&TextRenderer::fontPath, "fontPath", {Private})
        .Variable(&TextRenderer::font, "font", {Public, true, false})
        .Variable(&TextRenderer::color, "color")
        // Saved through its own "text" element.
        .Variable(&TextRenderer::text, "text", {Public, true, false})
        .Function<&TextRenderer::VirtualOnStart>("VirtualOnStart")
        .Function<&TextRenderer::VirtualOnDestroy>("VirtualOnDestroy")
        .Function<&TextRenderer::VirtualOnEnabled>("VirtualOnEnabled")
        .Function<&TextRenderer::VirtualOnDisabled>("VirtualOnDisabled")
        .Function<&TextRenderer::update>("update")
        .Function<&TextRenderer::render>("render")
        .Function<&TextRenderer::setText>("setText")
        .Function<&TextRenderer::setDrawmode>("setDrawmode")
        .Function<&TextRenderer::setRendererMode>("setRendererMode")
        .Function<&TextRenderer::setFontSize>("setFontSize")
        .Function<&TextRenderer::setHorizontalAlignment>("setHorizontalAlignment")
        .Function<&TextRenderer::setVerticalAlignment>("setVerticalAlignment")
        .Function<&TextRenderer::setFont>("setFont")
        .Function<&TextRenderer::toggleDrawmode>("toggleDrawmode")
        .Function<&TextRenderer::toggleAlignment>("toggleAlignment")
        .Function<&TextRenderer::alignmentToString>("alignmentToString")
        .Function<&TextRenderer::drawModeToString>("drawModeToString")
        .Function<&TextRenderer::rendererTypeToString>("rendererTypeToString")
        .Function<&TextRenderer::setColor>("setColor");
}
