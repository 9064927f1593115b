#pragma once

// The layout record each side of the plug-in boundary states, so that the other can refuse to
// bind when the two were built from different declarations: the slot block's sizes and the
// positions of the renderer's settings that gameplay code writes directly, and the link table's
// size with the positions the plug-in reads in it.

#include "systems/core/reflection/linkpositions.h"
#include "systems/engines/dllptrs.h"
#include "systems/graphics/graphicengine.h"

#include <cstddef>
#include <cstdint>
#include <string>

// [SECTION] The layout check at the plug-in boundary

// The sizes and positions one side was built with.
struct DLLLayout
{
    // Raised whenever the shared declarations change in a way the sizes do not show.
    std::uint32_t version;
    std::uint32_t blockSize;
    std::uint32_t nameMapSize;
    std::uint32_t slotCount;
    std::uint32_t slotSize;
    // Where the plug-in reads the link table pointer inside the registry.
    std::uint32_t linkTableOffset;
    // The engine link table's size, and a check value over the positions the plug-in reads in it.
    std::uint32_t linkTableSize;
    std::uint32_t linkPositionsCheck;
    // Where the renderer's settings lie that gameplay code writes directly between frames.
    std::uint32_t exposureOffset;
    std::uint32_t fogColorOffset;
    std::uint32_t fogDensityOffset;
    std::uint32_t minFogClampOffset;
    std::uint32_t groundFogAltitudeOffset;
    std::uint32_t groundFogScaleOffset;
    std::uint32_t groundFogColorOffset;
};

inline constexpr std::uint32_t dllLayoutVersion = 3;

#pragma GCC diagnostic push
// The block and the registry are not standard-layout (their maps are not), but g++ places their
// fields at fixed offsets, which is all the plug-in relies on.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
inline constexpr DLLLayout dllLayoutOfThisBuild{
    dllLayoutVersion,
    static_cast<std::uint32_t>(sizeof(DLLPtrs)),
    static_cast<std::uint32_t>(sizeof(DLLNameMap)),
    static_cast<std::uint32_t>(dllSlotCount),
    static_cast<std::uint32_t>(sizeof(DLLSlot)),
    static_cast<std::uint32_t>(offsetof(RTTISystem, linkTable)),
    static_cast<std::uint32_t>(sizeof(EngineLinkTable)),
    linkPositionsCheckOfThisBuild,
    static_cast<std::uint32_t>(offsetof(GraphicEngine, m_exposure)),
    static_cast<std::uint32_t>(offsetof(GraphicEngine, fogColor)),
    static_cast<std::uint32_t>(offsetof(GraphicEngine, fogDensity)),
    static_cast<std::uint32_t>(offsetof(GraphicEngine, minFogClampValue)),
    static_cast<std::uint32_t>(offsetof(GraphicEngine, GroundFogAltitude)),
    static_cast<std::uint32_t>(offsetof(GraphicEngine, GroundFogScale)),
    static_cast<std::uint32_t>(offsetof(GraphicEngine, GroundFogColor)),
};
#pragma GCC diagnostic pop

// Empty when the two agree, else one clause per differing field ("block size 4600 (program) vs 4608 (plug-in)").
inline std::string DescribeDLLLayoutMismatch(const DLLLayout& program, const DLLLayout& plugin)
{
    std::string text;
    auto compare = [&text](const char* what, std::uint32_t ours, std::uint32_t theirs) {
        if (ours == theirs)
            return;
        if (!text.empty())
            text += ", ";
        text += std::string(what) + " " + std::to_string(ours) + " (program) vs " + std::to_string(theirs) +
                " (plug-in)";
    };
    compare("layout version", program.version, plugin.version);
    compare("block size", program.blockSize, plugin.blockSize);
    compare("name map size", program.nameMapSize, plugin.nameMapSize);
    compare("slot count", program.slotCount, plugin.slotCount);
    compare("slot size", program.slotSize, plugin.slotSize);
    compare("link table offset", program.linkTableOffset, plugin.linkTableOffset);
    compare("link table size", program.linkTableSize, plugin.linkTableSize);
    compare("link positions check", program.linkPositionsCheck, plugin.linkPositionsCheck);
    compare("exposure offset", program.exposureOffset, plugin.exposureOffset);
    compare("fog colour offset", program.fogColorOffset, plugin.fogColorOffset);
    compare("fog density offset", program.fogDensityOffset, plugin.fogDensityOffset);
    compare("fog clamp offset", program.minFogClampOffset, plugin.minFogClampOffset);
    compare("ground fog altitude offset", program.groundFogAltitudeOffset, plugin.groundFogAltitudeOffset);
    compare("ground fog scale offset", program.groundFogScaleOffset, plugin.groundFogScaleOffset);
    compare("ground fog colour offset", program.groundFogColorOffset, plugin.groundFogColorOffset);
    return text;
}

// The program's layout, exported so that the plug-in can check it in initialize.
extern "C" const DLLLayout vesperEngineDLLLayout;

// The plug-in's layout, looked up by the program before it allocates a block.
inline constexpr const char* dllPluginLayoutName = "vesperPluginDLLLayout";

// Placed once in the plug-in's sources: exports the layout the plug-in was built with.
#define VESPER_PLUGIN_DLL_LAYOUT()                                                                    \
    extern "C" __attribute__((visibility("default"))) const DLLLayout vesperPluginDLLLayout =        \
        dllLayoutOfThisBuild
