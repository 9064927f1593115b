#pragma once

// The game's three Studio event instances for the running level (effects, music, ambience) and
// the free functions that steer them. The program owns the events and instances; Game keeps
// their addresses only. Everything here starts at zero or null when Game is loaded.

#include <cstdint>
#include <string>

struct AudioEvent;
struct AudioInstance;

// AudioController components woken and not yet destroyed.
extern std::int32_t audioControllerCount;
// The events last asked for, by role.
extern AudioEvent* sfxEvent;
extern AudioEvent* bgmEvent;
extern AudioEvent* ambEvent;
// The playing instances, by role; null when none.
extern AudioInstance* sfxInstance;
extern AudioInstance* bgmInstance;
extern AudioInstance* ambInstance;
// The last values sent to the effects' "TunnelVolume" and "SwingSpeed"; kept across levels.
extern float currentTunnelVolume;
extern float currentSwingSpeed;

// The music and ambience roles of SetFMODEvent, which has a slot of its own.
void SetFMODEventBGM(std::string path);
void SetFMODEventAMB(std::string path);
