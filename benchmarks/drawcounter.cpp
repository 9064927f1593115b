// Counts the draw calls of a frame benchmark. The program defines glDrawArrays and glDrawElements
// itself, so the engine's calls (and the plug-in's, through the exported symbols) come here and go
// on to the GL library's own; the instanced draws are GLEW's function pointers, wrapped once GLEW
// has filled them.

#include "frametiming.h"

#include <dlfcn.h>

namespace
{
unsigned long long drawCalls = 0;

template<class Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

PFNGLDRAWARRAYSINSTANCEDPROC realDrawArraysInstanced = nullptr;
PFNGLDRAWELEMENTSINSTANCEDPROC realDrawElementsInstanced = nullptr;

void GLAPIENTRY CountedDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances)
{
    ++drawCalls;
    realDrawArraysInstanced(mode, first, count, instances);
}

void GLAPIENTRY CountedDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                             GLsizei instances)
{
    ++drawCalls;
    realDrawElementsInstanced(mode, count, type, indices, instances);
}
} // namespace

extern "C" void GLAPIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static const auto real = Next<void(GLAPIENTRY*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++drawCalls;
    real(mode, first, count);
}

extern "C" void GLAPIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    static const auto real = Next<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    ++drawCalls;
    real(mode, count, type, indices);
}

namespace frametiming
{
unsigned long long DrawCalls()
{
    return drawCalls;
}

void CountInstancedDraws()
{
    if (__glewDrawArraysInstanced && __glewDrawArraysInstanced != CountedDrawArraysInstanced)
    {
        realDrawArraysInstanced = __glewDrawArraysInstanced;
        __glewDrawArraysInstanced = CountedDrawArraysInstanced;
    }
    if (__glewDrawElementsInstanced && __glewDrawElementsInstanced != CountedDrawElementsInstanced)
    {
        realDrawElementsInstanced = __glewDrawElementsInstanced;
        __glewDrawElementsInstanced = CountedDrawElementsInstanced;
    }
}
} // namespace frametiming
