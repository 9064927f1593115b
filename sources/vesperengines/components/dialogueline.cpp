#include "vesperengines/components/dialogueline.h"

// [SECTION] Plug-in

// [plug-in binding] Play, Reset, Stop and OnEnabled hand their calls on unguarded; the other
// hooks make guarded calls of their slots.
void DialogueLine::Play() {}
void DialogueLine::Reset() {}
void DialogueLine::Stop() {}
void DialogueLine::Awake() {}
void DialogueLine::OnEnabled() {}
void DialogueLine::Start() {}
void DialogueLine::Update() {}
void DialogueLine::OnDestroy() {}
