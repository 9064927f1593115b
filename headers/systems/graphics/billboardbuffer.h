#pragma once

#include "systems/graphics/particle.h"

#include <vector>

// The GL buffers of one instanced billboard draw: a unit quad per vertex and one particle or
// cloud record per instance. The caller makes the particle program current and sets its uniforms.
struct BillboardBuffer
{
    unsigned quadVbo = 0;
    unsigned instanceVbo = 0;
    unsigned vao = 0;
    bool initialised = false;

    // Room for count CloudInstance records; nothing when already set up.
    void SetupCloud(const unsigned& count);
    // Room for count Particle records; nothing when already set up.
    void SetupParticle(const unsigned& count);
    // Replaces the buffers with ones for count particle records.
    void ResizeParticle(const unsigned& count);
    // Draws back to front: greatest cameraDistance first, not-a-number keys last.
    void RenderSorted(const std::vector<Particle>& particles);
    // The records a sorted draw uploads: out becomes pool ordered as RenderSorted orders it.
    static void SortFarToNear(const std::vector<Particle>& pool, std::vector<Particle>& out);
    // Draws in the order given.
    void Render(const std::vector<Particle>& particles);
};

// The scratch records of every sorted draw, reused so a draw allocates only when it meets a
// larger pool than before.
extern std::vector<Particle> sortedParticles;
