#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/components/dialogueitem.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class AudioSource;
class BoxCollider;
class Collider3D;
class DataObject;
class GameObject;
class Text3DRenderer;
class TextRenderer;
class Texture;

// A trigger volume that plays a scripted conversation read from a dialogue scene file: lines of
// 3D text fading in and out with their voice clips. The program keeps the data and reads the
// scene file; the conversation itself runs in the plug-in.
class DialogueZone : public Behaviour
{
public:
    DialogueZone() = default;

    void BeginDialogue();
    void PauseDialogue();
    void EndDialogue();

    // The dissolve texture is saved by its path, as the attribute "dissolveTexture", only when set.
    void onSerialize(DataObject& element) override;
    // Loads "dissolveTexture" when the element has it (null when it does not load); keeps the texture otherwise.
    void onUnserialize(const DataObject& element) override;

    // Opened as written, relative to the working folder.
    std::string sceneFile;
    // The lines of the scene, start times from the scene's start.
    std::vector<DialogueItem> dialogueItems;
    // Lines on screen and the renderer showing each.
    std::map<DialogueItem*, Text3DRenderer*> activeLines;
    std::list<Text3DRenderer*> textRenderers;
    // Enabled while the dialogue plays, disabled when it pauses or ends.
    std::list<BoxCollider*> playerGateColliders;
    std::list<AudioSource*> audioSrcs;
    // Null: any object starts the dialogue.
    GameObject* triggeringObj = nullptr;
    int lineCounter = 0;
    // A zone saved playing begins on waking.
    bool playing = false;
    unsigned long long noOfLoops = 1;
    bool playOnTrigger = true;
    bool pauseOnExit = false;
    bool stopOnExit = false;
    bool useUnscaledDt = false;
    bool dissolveLevelOverTime = false;
    bool disableParticles = false;
    float dissolveTime = 0.0f;
    float dissolveDelayTime = 0.0f;
    Texture* dissolveTexture = nullptr;
    // Canvas text showing how far the skip input has been held.
    TextRenderer* skipText = nullptr;
    bool sendEventOnExit = false;
    std::string eventString;
    float intervalTimer = 0.0f;
    unsigned long long playCount = 0;
    float oldFog = 0.0f;
    float oldFogClamp = 0.0f;
    float fogFadeInTime = 3.0f;
    float fogFadeOutTime = 2.0f;
    float fogFadeTarget = 0.1f;
    float fogClampFadeTarget = 0.0f;
    bool shouldInterpFog = false;
    bool canSkip = true;
    float skipHoldTimer = 0.0f;
    // Not registered: the dissolve values of the level's materials, filled by the behaviour.
    std::list<float*> dissolveAmounts;
    // Not registered: the end time of the scene's last line, set by loadSceneFile.
    float sceneDuration = 0.0f;

protected:
    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

    // Reads the scene file into dialogueItems and sets sceneDuration. A scene that reads replaces
    // the lines; one that cannot be read, or whose name leaves the data folder, changes nothing.
    // A malformed number throws std::invalid_argument ("invalid stof argument") or
    // std::out_of_range ("stof argument out of range"), keeping the lines read up to it.
    void loadSceneFile();

private:
    friend struct DialogueTypeRegistration;
    friend struct DialogueZoneTestAccess;

    VESPER_GAMEPLAY_COMPONENT(DialogueZone, "class DialogueZone");
};
