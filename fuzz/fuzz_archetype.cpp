// libFuzzer target for archetype files: the bytes are the archetype that the asset engine loads;
// one it takes is instantiated into the running level, then everything is unloaded.
#include "fuzzengine.h"

#include "vesperengines/archetype.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzengine::Engine();
    const std::string path = "data/Archetypes/Fuzz.vpa";
    fuzzengine::WriteInput(path, data, size);
    fuzzengine::StartRunningLevel();
    if (Archetype::Load(path) != nullptr)
        Archetype::Instantiate(path);
    fuzzengine::Reset();
    return 0;
}
