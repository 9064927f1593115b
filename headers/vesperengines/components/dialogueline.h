#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

class AudioSource;
class Text3DRenderer;

// One dialogue line on its own: a text renderer, a voice source, a number and a length. It holds
// data only; its behaviour methods lead into the plug-in, where they do nothing.
class DialogueLine : public Behaviour
{
public:
    DialogueLine() = default;

protected:
    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend struct DialogueTypeRegistration;

    void Play();
    void Reset();
    void Stop();

    Text3DRenderer* text = nullptr;
    AudioSource* audio = nullptr;
    int lineID = 0;
    // Seconds.
    float duration = 0.0f;
    // Seconds played.
    float timer = 0.0f;

    VESPER_GAMEPLAY_COMPONENT(DialogueLine, "class DialogueLine");
};
