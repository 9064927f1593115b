/*
 * Supplies a block of data members as text that a class pastes into its own body, instead of as a
 * base class. The members take whatever access is in force at that point, and the last one has no
 * semicolon, so the line that uses the macro must add it. A new node starts with null links, zero
 * timers, state DORMANT and bob limits of -20 and 20. Inside the macro each line but the last
 * needs its closing backslash, and a // comment there would swallow the lines joined after it.
 */
#pragma once

#include "systems/core/math/vec3d.h"
#include "vesperengines/components/gameplayenums.h"

// The macro holds these classes only by pointer, so declaring their names is enough, but the names
// must be known wherever a class expands it. NodeState and Vec3D are held by value and need the
// full definitions from the two includes.
class Camera;
class LightComponent;
class MeshRenderer;
class ParticleEmitter;
class SpriteRenderer2D;
class ThirdPersonController;
class AudioSource;

// The members the pull and the swing node share, in their one declaration order; both nodes
// write them out through this macro so their layouts cannot drift apart. The links are filled by
// the node's behaviour when it wakes and starts and are not owned.
#define VESPER_LANTERN_NODE_MEMBERS                                                               \
    MeshRenderer* lanternMesh = nullptr;                                                          \
    MeshRenderer* cageMesh = nullptr;                                                             \
    ParticleEmitter* burstEmitter = nullptr;                                                      \
    ParticleEmitter* passiveEmitter = nullptr;                                                    \
    LightComponent* light = nullptr;                                                              \
    AudioSource* audioSrc = nullptr;                                                              \
    SpriteRenderer2D* uiSprite = nullptr;                                                         \
    SpriteRenderer2D* uiLeftSprite = nullptr;                                                     \
    SpriteRenderer2D* uiRightSprite = nullptr;                                                    \
    float uiTimer = 0.0f;                                                                         \
    float leftOffset = 0.0f;                                                                      \
    float rightOffset = 0.0f;                                                                     \
    Camera* cam = nullptr;                                                                        \
    ThirdPersonController* player = nullptr;                                                      \
    NodeState nodeState = DORMANT;                                                                \
    float bobbingMax = 20.0f;                                                                     \
    float bobbingMin = -20.0f;                                                                    \
    float bobInterval = 0.0f;                                                                     \
    bool ignoreForButterflies = false;                                                            \
    Vec3D originalPosition;                                                                       \
    float currBobValue = 0.0f;                                                                    \
    float bobTimer = 0.0f;                                                                        \
    float timeInState = 0.0f
