#pragma once

#include "systems/core/math/vec3d.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <string>

class Texture;

// The title screen: its buttons call the menu methods by name, and the plug-in runs them. The
// program holds the fire animation's textures, stored by their paths, and frees the cursor when
// the menu wakes.
class MainMenu : public Behaviour
{
public:
    MainMenu() = default;

    // Shows the cursor when it was hidden, unlocks it, then calls the plug-in's Awake, so the
    // title screen starts with a free cursor whatever the level before it left.
    void Awake() override;
    // Passes the plug-in's failures on; the other hooks and methods are guarded.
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

    virtual void mouseover();
    virtual void loadLevel(std::string level);
    virtual void quitGame();
    virtual void loadHowToPlay();
    virtual void loadOptions();
    virtual void loadCredits();
    virtual void returnToMainMenu();
    virtual void playSound(std::string sound);
    virtual void lerp(Vec3D from, Vec3D to, float duration, std::string objectName, bool flag);
    virtual void creditsBack();
    virtual void creditsNext();

    // Writes "fire1" to "fire6" with the paths of the textures that are set.
    void onSerialize(DataObject& data) override;
    // Loads the textures the attributes name; a missing attribute keeps its texture.
    void onUnserialize(const DataObject& data) override;

    // The frames of the menu's fire animation; assets, not owned.
    Texture* fire1 = nullptr;
    Texture* fire2 = nullptr;
    Texture* fire3 = nullptr;
    Texture* fire4 = nullptr;
    Texture* fire5 = nullptr;
    Texture* fire6 = nullptr;
    // Frames a second of the animated background.
    float fps = 0.0f;

    VESPER_GAMEPLAY_COMPONENT(MainMenu, "class MainMenu");
};
