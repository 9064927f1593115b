#pragma once

// The registration list as the tests read it: every class row and enumeration row with its state,
// and the golden listing made from the class lists (tests/data/registration/listing.txt).

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/registrationlist.h"
#include "systems/core/reflection/rttisystem.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace registrationtest
{
struct ListedClass
{
    std::string name;
    std::uint32_t first;
    std::uint32_t end;
    bool built;
};

struct ListedEnumeration
{
    std::string name;
    bool built;
};

inline const std::vector<ListedClass>& ListedClasses()
{
#define VESPER_TEST_BUILT_CLASS(Class, first, end, Block) ListedClass{#Class, first, end, true},
#define VESPER_TEST_PENDING_CLASS(Class, first, end) ListedClass{#Class, first, end, false},
    static const std::vector<ListedClass> rows{
        VESPER_REGISTERED_CLASSES(VESPER_TEST_BUILT_CLASS, VESPER_TEST_PENDING_CLASS)};
#undef VESPER_TEST_PENDING_CLASS
#undef VESPER_TEST_BUILT_CLASS
    return rows;
}

inline const std::vector<ListedEnumeration>& ListedEnumerations()
{
#define VESPER_TEST_BUILT_ENUMERATION(Type, Enumerators) ListedEnumeration{#Type, true},
#define VESPER_TEST_PENDING_ENUMERATION(Type, Enumerators) ListedEnumeration{#Type, false},
    static const std::vector<ListedEnumeration> rows{
        VESPER_REGISTERED_ENUMERATIONS(VESPER_TEST_BUILT_ENUMERATION, VESPER_TEST_PENDING_ENUMERATION)};
#undef VESPER_TEST_PENDING_ENUMERATION
#undef VESPER_TEST_BUILT_ENUMERATION
    return rows;
}

// One line of the golden listing, split at its tabs.
struct ListingLine
{
    std::string text;
    std::vector<std::string> fields;
};

inline std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (char c : line)
    {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

inline std::vector<ListingLine> GoldenListing()
{
    std::vector<ListingLine> lines;
    std::ifstream file(std::string(VESPER_TEST_DATA_DIR) + "/registration/listing.txt");
    std::string line;
    while (std::getline(file, line))
        if (!line.empty())
            lines.push_back(ListingLine{line, SplitTabs(line)});
    return lines;
}

// The registered class of a row's name ("Gamepad::ButtonData"), whatever keyword its name carries.
inline const ClassData* ClassOfRow(const RTTISystem& registry, const std::string& name)
{
    for (const char* keyword : {"class ", "struct ", "union "})
        if (const TypeData* found = registry.FindType(keyword + name); found != nullptr && found->kind == Class)
            return static_cast<const ClassData*>(found);
    return nullptr;
}
} // namespace registrationtest
