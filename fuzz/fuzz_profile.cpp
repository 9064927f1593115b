// libFuzzer target for the player profile: the bytes are the profile file the game engine reads
// at start; a profile it takes is written back and read again.
#include "fuzzengine.h"

#include "systems/engines/playerprofile.h"
#include "systems/engines/settingsfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzengine::Engine();
    fuzzengine::WriteInput(playerProfileFile, data, size);
    PlayerProfile profile;
    if (LoadPlayerProfile(profile, playerProfileFile) == SettingsReadResult::Read &&
        SavePlayerProfile(profile, playerProfileFile))
    {
        PlayerProfile again;
        if (LoadPlayerProfile(again, playerProfileFile) != SettingsReadResult::Read)
            std::abort();
    }
    fuzzengine::Reset();
    return 0;
}
