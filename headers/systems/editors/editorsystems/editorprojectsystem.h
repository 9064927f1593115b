#pragma once

#include "systems/core/memory/allocationfamily.h"

// The tree of the folders and files below "data", its watch and the asset load queue.
class EditorProjectSystem
{
public:
    // One entry of the tree: its file type, path and icon.
    struct AssetInfo;

    EditorProjectSystem() = default;
    EditorProjectSystem(const EditorProjectSystem& other) = default;
    EditorProjectSystem& operator=(const EditorProjectSystem& other) = default;
    virtual ~EditorProjectSystem() = default;

    // [project tree] FileTypes, AssetInfo, the tree, the folder watch, the load queue and their operations.

    VESPER_ALLOCATION_FAMILY(EditorProjectSystem, "class EditorProjectSystem");
};
