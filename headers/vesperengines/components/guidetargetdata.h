#pragma once

#include "systems/core/math/easing.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"

class GameObject;

// What the player camera guides toward, handed to its plug-in slots by value.
struct GuideTargetData
{
    enum GuideType
    {
        NONE = 0,
        TARGET = 1,
        VELOCITY = 2,
        SWINGING = 3,
        PULLING = 4,
        LANTERN = 5,
        AWAY_FROM_WALL = 6,
        STANDING = 7
    };

    bool guideActive = false;
    // Guide also while the player stands still.
    bool guideWhenStill = false;
    // Seconds.
    float guideTime = 0.0f;
    // Seconds.
    float guideInterpTime = 0.0f;
    Math::Easing::FunctionType easeType = Math::Easing::FunctionType(0);
    GuideType guideType = NONE;
    GameObject* objReference = nullptr;
    Vec3D lookAtPosition;

    bool operator==(const GuideTargetData&) const = default;
};
VESPER_STRUCT_NAME(GuideTargetData);
VESPER_ENUM_NAME(GuideTargetData::GuideType);
