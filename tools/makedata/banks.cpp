// The two Studio banks: the master bank with the events the game names and the strings bank.

#include "helpers.h"
#include "writers.h"

#include "systems/audio/bankfile.h"
#include "systems/core/serialization/dataobject.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace makedata
{
namespace
{
bool SaveTree(const DataObject& root, const fs::path& path)
{
    if (root.saveAsXml(path.string(), true))
        return true;
    std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
    return false;
}
} // namespace

// The master bank with the events the game names, and the strings bank with their paths.
bool WriteBanks(const fs::path& folder)
{
    BankFile bank;
    BankFile strings;
    strings.isStrings = true;
    int nextId = 1;
    const auto add = [&](const std::string& path, BankEvent event) {
        event.id = std::to_string(nextId++);
        strings.paths[path] = event.id;
        bank.events[event.id] = event;
    };
    const BankLayer music{"sounds/music_bed.ogg", 0.8f, true, true, ""};
    const BankLayer wind{"sounds/ambience_wind.wav", 0.6f, true, false, ""};
    // The player steers the tunnel's wind through "TunnelVolume" (0.9 at a wind zone, nothing far
    // from one), so it loops, silent until she first sets it.
    add("event:/gameSFX", BankEvent{"", 0, false,
                                    {BankLayer{"sounds/ui_beep.wav", 1.0f, false, false, ""},
                                     BankLayer{"sounds/swoosh.flac", 1.0f, false, false, "SwingSpeed"},
                                     BankLayer{wind.file, 0.5f, true, false, "TunnelVolume"}},
                                    {BankParameter{"SwingSpeed", 0.0f, 1.0f, 0.0f},
                                     BankParameter{"TunnelVolume", 0.0f, 1.0f, 0.0f}}});
    add("event:/level1BGM", BankEvent{"", 1000, false, {music}, {BankParameter{"Area", 0.0f, 3.0f, 0.0f}}});
    add("event:/level1AMB", BankEvent{"", 500, false, {wind}, {}});
    add("event:/level2BGM", BankEvent{"", 1000, false, {music}, {}});
    add("event:/level2AMB", BankEvent{"", 500, false, {wind}, {}});
    add("event:/level3BGM", BankEvent{"", 1000, false, {BankLayer{music.file, 0.8f, true, true, "Intensity"}},
                                      {BankParameter{"Intensity", 0.0f, 1.0f, 1.0f}}});
    add("event:/level3AMB", BankEvent{"", 500, false, {wind}, {}});
    add("event:/level4BGM", BankEvent{"", 1000, false, {music}, {}});
    add("event:/level4AMB", BankEvent{"", 500, false, {wind}, {}});
    add("event:/blankBGM", BankEvent{"", 0, false, {}, {}});
    add("event:/blankAMB", BankEvent{"", 0, false, {}, {}});
    add("event:/bgm_level1", BankEvent{"", 1000, false, {music}, {}});
    add("event:/chaseLevelFlames",
        BankEvent{"", 300, true, {BankLayer{"sounds/flame_crackle.wav", 1.0f, true, false, "FlameVolume"}},
                  {BankParameter{"FlameVolume", 0.0f, 1.0f, 1.0f}}});
    DataObject bankTree;
    WriteBank(bank, bankTree);
    DataObject stringsTree;
    WriteBank(strings, stringsTree);
    const fs::path master(AudioStudio::masterBankPath);
    const fs::path names(AudioStudio::stringsBankPath);
    return SaveTree(bankTree, folder / master.filename()) && SaveTree(stringsTree, folder / names.filename());
}
} // namespace makedata
