#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

class ColourGradingLUT;

// Switches the renderer's colour-grading table whenever anything enters its trigger volume. It
// needs no plug-in; the renderer keeps the table after the trigger is gone.
class ColourGradingTrigger : public Behaviour
{
public:
    ColourGradingTrigger() = default;

    // Any entry, whoever enters: the table becomes current, or the default table without one.
    void OnGhostCollisionEnter3D(Collider3D& collider) override;

    // Stores the table by its path under "LUT".
    void onSerialize(DataObject& data) override;
    // Loads the table "LUT" names; without the attribute the table is kept.
    void onUnserialize(const DataObject& data) override;

    // The table to switch to; an asset, not owned.
    ColourGradingLUT* colourGrade = nullptr;

    VESPER_GAMEPLAY_COMPONENT(ColourGradingTrigger, "class ColourGradingTrigger");
};
