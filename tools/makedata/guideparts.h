#pragma once

// What the hub shares with the writers of its guides and its opening dialogue: the butterfly's
// materials and wing beat and the dialogue's lines, with the width a line takes in 3D text.

#include "vesperengines/components/shaderpair.h"

#include <filesystem>
#include <string>
#include <vector>

class MeshRenderer;

namespace makedata
{
// The butterfly's materials: its wings, its glow at emission and its wings' outline, in that order.
ShaderPair ButterflyMaterials(float emission);

// Makes a renderer of the butterfly's model beat its wings from the start at animationSpeed: 0.25
// gives about four beats a second, the pace the guide swarm gives a butterfly flying at 2000.
void BeatButterflyWings(MeshRenderer& renderer, float animationSpeed);

// One line of a dialogue scene: its text (a newline starts a second row), its voice clip below
// data/ (empty for none), its fade-in, fade-out, hold and delay in seconds and its scale.
struct SceneLine
{
    std::string text;
    std::string voice;
    float fadeIn, fadeOut, hold, delay, scale;
};

// The opening dialogue's lines, in play order.
const std::vector<SceneLine>& IntroLines();

// The width a 3D text of fontSize gives the widest row of text in the font of fontFile; 0 when
// the font cannot be read.
float TextWidth(const std::filesystem::path& fontFile, const std::string& text, float fontSize);
} // namespace makedata
