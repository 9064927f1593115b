// The display stack keeps a few allocations until the process ends (D-Bus inside SDL, Mesa's
// GLX driver, which is unloaded before the leak check and so cannot be named by its frames).
// The full unwinder lets those leaks be told apart by the library that called into them.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libX11.so\n"
           "leak:swrast_dri.so\n";
}
