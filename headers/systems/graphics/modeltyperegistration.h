#pragma once

class RTTISystem;

// The registration of the model types: TEXTURE_TYPE, vertices, faces, materials, meshes and their
// instance buffers, node trees, bones, models, animations and the blend records.
struct ModelTypeRegistration
{
    static void Register(RTTISystem& registry);
};
