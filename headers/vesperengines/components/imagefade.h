#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/vec2d.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/functionevent.h"

#include <string>
#include <vector>

class SpriteRenderer2D;
class Texture;

// Fades an image between two colours and two scales, runs a list of events when the fade ends,
// and can put up a loading screen and load a level afterwards. The plug-in runs the fade; the
// program loads the textures, starts fades and loads on request, and stores the textures by path.
class ImageFade : public Behaviour
{
public:
    ImageFade() = default;

    // Loads image and nowLoadingImage from their paths when these are set, before the plug-in wakes.
    void Awake() override;
    // The other hooks are the plug-in's, each guarded.
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionPersist2D(const Collision2D& collision) override;
    void OnCollisionExit2D(Collider2D& collider) override;
    void OnGhostCollisionEnter2D(Collider2D& collider) override;
    void OnGhostCollisionPersist2D(Collider2D& collider) override;
    void OnGhostCollisionExit2D(Collider2D& collider) override;
    void OnCollisionEnter3D(const Collision3D& collision) override;
    void OnCollisionPersist3D(const Collision3D& collision) override;
    void OnCollisionExit3D(Collider3D& collider) override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

    // Stores the loading texture under one "loading" child; the image travels as imagePath.
    void onSerialize(DataObject& data) override;
    // Reads "image" and "loading" children in order, each setting its path and loading its texture.
    void onUnserialize(const DataObject& data) override;
    // After an edit the paths follow the loaded textures.
    void editorVarCallback(const ClassMemberVarData& member) override;

    // Hides the sprite when it is shown.
    void disable();
    // Restarts the fade from its beginning; the end events run once it has run out.
    void startFade();
    // A fade that ends in the loading screen and the load of levelToLoad. The whole canvas UI is
    // frozen from now until the plug-in clears the freeze before it loads the level.
    void startLoad();

    // The sprite showing the image, found or added by the plug-in; not owned.
    SpriteRenderer2D* sRend = nullptr;
    // Counts down from fadeDuration.
    float currTimer = 0.0f;
    // Loaded from imagePath; an asset, not owned.
    Texture* image = nullptr;
    std::string imagePath;
    // Fades when the component starts; otherwise the image starts hidden.
    bool onAwake = false;
    // Seconds.
    float fadeDuration = 0.5f;
    // Uniform object scale at the fade's start and end.
    float startScale = 1.0f;
    float endScale = 1.0f;
    // A fade started by startFade or startLoad is running; not reflected, but copied.
    bool fadeActive = false;
    Color startColor;
    Color endColor;
    // Called in order when the fade ends.
    std::vector<FunctionEvent> fadeEndCallback;
    std::string levelToLoad;
    // Set in the editor; the fade does not read it.
    bool levelLoading = false;
    // Set by startLoad: the loading screen and the level load follow the fade; not reflected, but copied.
    bool loadPending = false;
    // Loaded from nowLoadingPath; an asset, not owned.
    Texture* nowLoadingImage = nullptr;
    std::string nowLoadingPath;
    // Where the loading text stands.
    Vec2D loadingImagePosition;

    VESPER_GAMEPLAY_COMPONENT(ImageFade, "class ImageFade");
};
