// libFuzzer target for dialogue scene files: the bytes are the scene a dialogue zone reads at its
// wake, through its registered reader, with the voice clips loaded on the null audio output. A
// malformed number ends the read with the conversion's own exception, which the zone's caller logs.
#include "fuzzengine.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/functiondata.h"
#include "systems/core/reflection/rttisystem.h"
#include "vesperengines/components/dialoguezone.h"

#include <filesystem>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzengine::Engine();
    static const ClassMemberFunctionData* reader = [] {
        const auto* cls = static_cast<const ClassData*>(VesperEngine::RTTISys().LookupType<DialogueZone>());
        const ClassMemberFunctionData* found = cls != nullptr ? cls->FindFunction("loadSceneFile") : nullptr;
        if (found == nullptr)
            std::abort();
        return found;
    }();
    std::filesystem::create_directories("data/dialogue");
    DialogueZone zone;
    zone.sceneFile = "data/dialogue/fuzz.txt";
    fuzzengine::WriteInput(zone.sceneFile, data, size);
    try
    {
        InvokeFunction(&zone, *reader, {});
    }
    catch (const std::invalid_argument&)
    {
    }
    catch (const std::out_of_range&)
    {
    }
    // Every line that was read is a line of the file.
    if (zone.dialogueItems.size() > size)
        std::abort();
    fuzzengine::Reset();
    return 0;
}
