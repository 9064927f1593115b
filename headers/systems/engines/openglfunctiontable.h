#pragma once

#include <cstddef>

// The OpenGL 1.1 entry points the engine hands to the plug-in's initialize, in alphabetical
// order of their names. The plug-in does not read it, so only its storage is fixed here.
struct OpenGLFunctionTable
{
    static constexpr std::size_t entryCount = 336;
    void (*entries[entryCount])() = {};
};
