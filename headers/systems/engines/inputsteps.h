#pragma once

// The input steps of both loops: Input::EarlyUpdate and LateUpdate, each under its profile scope,
// their time kept in the game's inputDeltaTime (the early step starts it afresh each frame).
void EarlyInputStep();
void LateInputStep();
