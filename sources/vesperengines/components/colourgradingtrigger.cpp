/*
 * Switches the renderer's colour grading table when a collider enters, and saves its own table
 * through the shared attribute helpers.
 */
#include "vesperengines/components/colourgradingtrigger.h"

#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/colourgradingattribute.h"

void ColourGradingTrigger::OnGhostCollisionEnter3D(Collider3D&)
{
    GraphicEngine& renderer = *GraphicEngine::GetGraphicEngine();
    // With no table set, entering resets the renderer's grading rather than keeping the one now in
    // use.
    if (colourGrade != nullptr)
        renderer.currentColourGradingLUT = colourGrade->id;
    else
        renderer.ResetColourGradingLUT();
}

void ColourGradingTrigger::onSerialize(DataObject& data)
{
    WriteColourGradingAttribute(data, colourGrade);
}

void ColourGradingTrigger::onUnserialize(const DataObject& data)
{
    ReadColourGradingAttribute(data, colourGrade);
}
