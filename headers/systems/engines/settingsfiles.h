#pragma once

#include <string>

class EngineConfig;
class PlayerProfile;

inline constexpr const char* engineConfigFile = "data/EngineConfig.vps";
inline constexpr const char* playerProfileFile = "data/PlayerProfile.vpp";

// What reading a settings file found.
enum class SettingsReadResult
{
    Read,
    Missing,
    // The file was unreadable: nothing was read from it and the values were left as they were
    // (a profile is also moved aside).
    Damaged,
};

// Reads the profile at path. A file the reader refuses leaves profile unchanged, is renamed with a
// ".damaged" suffix (numbered when that name is taken) and the problem is logged.
SettingsReadResult LoadPlayerProfile(PlayerProfile& profile, const std::string& path);
// Writes through a temporary file in the same folder, renamed over the old one.
bool SavePlayerProfile(const PlayerProfile& profile, const std::string& path);

// Reads the settings the file holds; a setting that is absent, or whose value cannot be read
// (logged), keeps its value. Missing when there is no file; Damaged, with nothing read, when it
// does not parse.
SettingsReadResult LoadEngineConfig(EngineConfig& config, const std::string& path);
// Writes every setting through a temporary file renamed over the old one.
bool SaveEngineConfig(const EngineConfig& config, const std::string& path);

// The name a damaged file at path is kept under: path + ".damaged", or with a number after it.
std::string DamagedFileName(const std::string& path);
