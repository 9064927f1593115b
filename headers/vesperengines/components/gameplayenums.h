#pragma once

#include "systems/core/reflection/typename.h"

// The enumerations the gameplay components share at namespace scope. Their values are stored in
// levels by enumerator name, and the plug-in passes them across its slots, so neither the names nor
// the values may change. Enumerations nested in one component class live with that class.

enum AC_LEVELREFERENCE
{
    ACLVL_ONE = 0,
    ACLVL_TWO = 1,
    ACLVL_THREE = 2,
    ACLVL_FOUR = 3,
    ACLVL_FIVE = 4,
    ACLVL_NONE = 5
};

enum CameraFollowMode
{
    FOLLOW = 0,
    ELASTIC = 1,
    FREE = 2,
    PARALLEL = 3
};

enum CameraMode
{
    DEFAULT = 0,
    DIRECTED = 1,
    STRETCHY = 2
};

enum MovementState
{
    IN_AIR = 0,
    IDLE = 1,
    WALKONLY = 2,
    ON_GROUND = 3,
    WALLRUNNING = 4,
    SWINGING = 5,
    PULLING = 6,
    FLOATING = 7,
    DEAD = 8
};

enum NodeState
{
    DORMANT = 0,
    IN_UI_RANGE = 1,
    IN_RANGE = 2,
    ACTIVE = 3,
    RELEASED = 4
};

enum PR_KEY_SETTING
{
    PR_YVAL = 0,
    PR_DIST = 1
};

enum PlayerControllerMode
{
    CTRL_ACTIVE = 0,
    CTRL_OVERRIDE = 1,
    CTRL_DISABLED = 2
};

enum PullState
{
    PULL_SHOOTING = 0,
    PULL_FLYING = 1,
    PULL_LANDING = 2,
    PULL_LAUNCHING = 3
};

// Kinds of controller vibration; no member holds one, but the type is registered.
enum VibrationTemplates
{
    NONE = 0,
    LANDING = 1,
    HOOK_IMPACT = 2
};

VESPER_ENUM_NAME(AC_LEVELREFERENCE);
VESPER_ENUM_NAME(CameraFollowMode);
VESPER_ENUM_NAME(CameraMode);
VESPER_ENUM_NAME(MovementState);
VESPER_ENUM_NAME(NodeState);
VESPER_ENUM_NAME(PR_KEY_SETTING);
VESPER_ENUM_NAME(PlayerControllerMode);
VESPER_ENUM_NAME(PullState);
VESPER_ENUM_NAME(VibrationTemplates);
