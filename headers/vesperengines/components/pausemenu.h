#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <string>
#include <vector>

class AudioSource;
class CanvasWidget;
class ColourGradingLUT;

// The in-game pause screen: a main panel, a how-to-play page and two confirmations. Pausing,
// resuming and the pages are the plug-in's; the program holds the data and stores the table that
// grades the paused scene under "LUT".
class PauseMenu : public Behaviour
{
public:
    PauseMenu() = default;

    // OnEnabled passes the plug-in's failures on; the other hooks and methods are guarded.
    void Awake() override;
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

    void resume();
    // HTP is the how-to-play page, QTM quitting to the main menu, QTD quitting to the desktop.
    void toggleHTP();
    void toggleQTM();
    void toggleQTD();
    void QTM_Yes();
    void QTD_Yes();
    void HTP_Back();
    void playSound(std::string sound);

    // Stores the table by its path under "LUT".
    void onSerialize(DataObject& data) override;
    // Loads the table "LUT" names; without the attribute the table is kept.
    void onUnserialize(const DataObject& data) override;

    // Grades the scene while the game is paused; an asset, not owned.
    ColourGradingLUT* colorGrading = nullptr;
    // Seconds.
    float fadeDuration = 1.5f;
    AudioSource* audioSrc = nullptr;
    // The pages' widgets, filled by the plug-in when the menu wakes; the widgets are not owned.
    std::vector<CanvasWidget*> mainElems;
    std::vector<CanvasWidget*> HTPelems;
    std::vector<CanvasWidget*> QTDelems;
    std::vector<CanvasWidget*> QTMelems;

    VESPER_GAMEPLAY_COMPONENT(PauseMenu, "class PauseMenu");
};
