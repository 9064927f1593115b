#pragma once

#include <string>
#include <vector>

struct TypeData;

// One named value of a settings file: where the value lives and how reflection reads it.
struct NamedSetting
{
    void* address = nullptr;
    const TypeData* type = nullptr;
    std::string name;
};

using NamedSettingList = std::vector<NamedSetting>;
