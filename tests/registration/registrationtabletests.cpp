/*
 * Compares what the registration writes, the descriptors in an RTTISystem and the entries of its
 * link table, with the row lists and the golden listing. The main comparison is done on text:
 * ProgramListing turns the registry into lines of the listing's form, GoldenOfBuiltRows picks the
 * golden lines of the rows marked built, and both must agree in content and order. Pending rows
 * are left out on both sides, so the whole-table totals of the written entries are checked only
 * once no class is pending. The fixture's tests share two registries, one that has only registered
 * its types and one that is fully initialized, and must leave both unchanged.
 */
#include "registrationlist.h"

#include "systems/core/reflection/enumdata.h"
#include "systems/core/reflection/linkpositions.h"
#include "systems/input/input.h"
#include "vesperengines/components/gameplayenums.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/primoraclass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace registrationtest;

namespace
{
// A name on no row counts as not built, so its golden lines are filtered out here without a
// message. RowsFollowTheGoldenListing is the test that catches a class missing from the list.
bool IsBuiltClass(const std::string& name)
{
    for (const ListedClass& row : ListedClasses())
        if (row.name == name)
            return row.built;
    return false;
}

bool IsBuiltEnumeration(const std::string& name)
{
    for (const ListedEnumeration& row : ListedEnumerations())
        if (row.name == name)
            return row.built;
    return false;
}

// A registered base's type name in the lists' notation: no keywords, no pointer qualifier, '*' and
// '&' against their type, ", " between template arguments. Only the editor's layout iterator has
// a base that is not a plain class name.
std::string InListNotation(const std::string& typeName)
{
    std::string name = typeName;
    // The search resumes behind the inserted text. Turning "," into ", " depends on this: starting
    // again at the same place would find the same comma forever.
    const auto replaceAll = [&name](const std::string& from, const std::string& to) {
        for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
            name.replace(at, from.size(), to);
    };
    // Keywords go wherever they stand, also inside template arguments. For example "class
    // Foo<class Bar * __ptr64,int>" becomes "Foo<Bar * __ptr64,int>" here, and the steps below
    // make it "Foo<Bar*, int>".
    for (const char* keyword : {"class ", "struct ", "union ", "enum "})
        replaceAll(keyword, "");
    replaceAll(" __ptr64", "");
    replaceAll(" *", "*");
    replaceAll(" &", "&");
    replaceAll(",", ", ");
    return name;
}

// The order of the marks is part of the format, because lines are compared as whole strings: a
// hidden virtual function gives "hidden,virtual". A member without marks gives "-", so the last
// field is never empty.
std::string MarksOf(const ClassMemberData& member, bool isFunction)
{
    std::string marks;
    const auto add = [&marks](const char* mark) { marks += (marks.empty() ? "" : ",") + std::string(mark); };
    if (!member.showInEditor)
        add("hidden");
    if (!member.serialize)
        add("not saved");
    if (member.ownsPointee)
        add("owns pointee");
    if (member.isConst)
        add("const");
    // isFunction is tested first because only function data has isVirtual. The cast is valid only
    // if the caller passes true for nothing but a ClassMemberFunctionData.
    if (isFunction && static_cast<const ClassMemberFunctionData&>(member).isVirtual)
        add("virtual");
    if (member.tag)
        add("tag");
    return marks.empty() ? "-" : marks;
}

// The tab depends on the line being non-empty, so an empty first field would lose its separator.
// The callers begin with a fixed word such as "item", which rules that out; later fields may be
// empty.
std::string Join(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line;
}

// The listing of what the registry and the link table hold for the built rows, in the golden
// listing's form: the writer's record gives the items in order with their entries, the class
// descriptor their access and flags.
std::vector<std::string> ProgramListing(const RTTISystem& registry)
{
    // Enumerations come before classes, each in row order. The result is compared with the golden
    // lines by index, so changing this order makes almost every line differ.
    std::vector<std::string> lines;
    for (const ListedEnumeration& row : ListedEnumerations())
    {
        if (!row.built)
            continue;
        const TypeData* found = registry.FindType("enum " + row.name);
        if (found == nullptr || found->kind != Enum)
        {
            // A row that was not registered adds a line without tabs, unlike the listing's own
            // lines, so the comparison names the culprit instead of only finding a shorter list.
            lines.push_back("missing enumeration " + row.name);
            continue;
        }
        for (const auto& [value, name] : static_cast<const EnumData*>(found)->values)
            lines.push_back(Join({"enum", row.name, name, std::to_string(value)}));
    }
    for (const ListedClass& row : ListedClasses())
    {
        if (!row.built)
            continue;
        const LinkClassRecord* record = registry.linkLayout.FindClass(row.name);
        const ClassData* cls = ClassOfRow(registry, row.name);
        // Both halves are needed: the record gives the entries and their positions, the descriptor
        // the bases, access and flags.
        if (record == nullptr || cls == nullptr)
        {
            lines.push_back("missing class " + row.name);
            continue;
        }
        // The range is taken from the writer's record and not from the row, so a block written at
        // another range shows up as a difference.
        lines.push_back(Join({"class", row.name, std::to_string(record->first), std::to_string(record->end)}));
        for (const BaseClassInfo& base : cls->bases)
            lines.push_back(Join({"base", row.name, InListNotation(base.typeName), AccessToString(base.access)}));
        // Entries of all kinds stand mixed in the record, while the descriptor keeps variables and
        // functions in separate lists. Each counter therefore advances only with its own kind:
        // entries Variable, Function, Variable take variables[0], functions[0] and variables[1].
        // This pairing needs both sides in registration order and a registry whose classes have
        // not yet taken in inherited members.
        std::size_t variable = 0;
        std::size_t function = 0;
        for (std::size_t i = 0; i < record->entryCount; ++i)
        {
            // All classes share one entry vector; a class owns the entryCount entries from
            // firstEntry on.
            const LinkEntryRecord& entry = registry.linkLayout.entries[record->firstEntry + i];
            std::string name = entry.item;
            std::string access = "-";
            std::string marks = "-";
            const ClassMemberData* member = nullptr;
            if (entry.kind == LinkItemKind::Variable && variable < cls->variables.size())
                member = cls->variables[variable++];
            else if (entry.kind == LinkItemKind::Function && function < cls->functions.size())
                member = cls->functions[function++];
            // Static and link-only items have no descriptor here, so they keep the entry's name
            // and "-" for access and marks. The same happens to a variable or function entry once
            // the descriptors have run out.
            if (member != nullptr)
            {
                // The descriptor's own name, so an entry and a descriptor out of step show.
                name = member->name;
                access = AccessToString(member->access);
                marks = MarksOf(*member, entry.kind == LinkItemKind::Function);
            }
            lines.push_back(Join({"item", row.name, std::to_string(entry.position), std::to_string(entry.width),
                                  LinkItemKindName(entry.kind), name, access, marks}));
        }
        // Descriptors left over had no entry to pair with. They get lines of their own, since the
        // loop over the entries would otherwise pass them by.
        for (; variable < cls->variables.size(); ++variable)
            lines.push_back("unlisted variable " + row.name + "::" + cls->variables[variable]->name);
        for (; function < cls->functions.size(); ++function)
            lines.push_back("unlisted function " + row.name + "::" + cls->functions[function]->name);
    }
    return lines;
}

// The golden lines of the built rows and enumerations.
std::vector<std::string> GoldenOfBuiltRows()
{
    std::vector<std::string> lines;
    for (const ListingLine& line : GoldenListing())
    {
        const std::string& kind = line.fields[0];
        // Field 1 names the owning row on every kind of line, so a class line and its base and
        // item lines are kept or dropped together. Enumerations are looked up in their own list.
        const bool built = kind == "enum" ? IsBuiltEnumeration(line.fields[1]) : IsBuiltClass(line.fields[1]);
        if (built)
            lines.push_back(line.text);
    }
    return lines;
}

std::vector<std::string> PendingRows()
{
    // Covers classes only; a pending enumeration does not hold back the whole-table totals.
    std::vector<std::string> pending;
    for (const ListedClass& row : ListedClasses())
        if (!row.built)
            pending.push_back(row.name);
    return pending;
}

// [SECTION] The list and the golden listing

TEST(RegistrationList, TheGoldenListingHasTheTablesTotals)
{
    std::map<std::uint32_t, int> byWidth;
    std::uint32_t end = 0;
    int gaps = 0;
    int classes = 0;
    int bases = 0;
    int enumerators = 0;
    std::set<std::string> enumerations;
    bool first = true;
    for (const ListingLine& line : GoldenListing())
    {
        const std::string& kind = line.fields[0];
        if (kind == "class")
            ++classes;
        else if (kind == "base")
            ++bases;
        else if (kind == "enum")
        {
            ++enumerators;
            enumerations.insert(line.fields[1]);
        }
        else if (kind == "item")
        {
            const auto position = static_cast<std::uint32_t>(std::stoul(line.fields[2]));
            const auto width = static_cast<std::uint32_t>(std::stoul(line.fields[3]));
            if (first)
                EXPECT_EQ(position, 0u) << "the first entry starts the table";
            first = false;
            // Items must come in ascending position, each starting at the end of the one before or
            // 4 bytes later. For example an entry at 0 with width 4 ends at 4, and a 16-byte entry
            // after it stands at 8, which counts as one gap. Any other distance fails.
            if (position == end + 4)
                ++gaps;
            else
                EXPECT_EQ(position, end) << line.text;
            // Only 4-byte entries may start off a multiple of 8, which is what makes the 4-byte
            // gaps necessary.
            EXPECT_TRUE(width == 4 || position % 8 == 0) << line.text;
            ++byWidth[width];
            end = position + width;
        }
    }
    EXPECT_EQ(classes, 200);
    EXPECT_EQ(bases, 122);
    EXPECT_EQ(enumerations.size(), 46u);
    EXPECT_EQ(enumerators, 351);
    EXPECT_EQ(byWidth[4], 1414);
    EXPECT_EQ(byWidth[16], 1156);
    EXPECT_EQ(byWidth[8], 262);
    EXPECT_EQ(gaps, 61);
    // The totals above add up to this end: 1414 * 4 + 1156 * 16 + 262 * 8 = 26248 bytes of
    // entries, and 61 gaps of 4 bytes add 244, giving 26492. A change to one count has to be
    // matched in the others.
    EXPECT_EQ(end, 26492u);
    EXPECT_LE(end, engineLinkTableSize);
}

TEST(RegistrationList, RowsFollowTheGoldenListing)
{
    std::vector<std::string> classesOfListing;
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (const ListingLine& line : GoldenListing())
        if (line.fields[0] == "class")
        {
            classesOfListing.push_back(line.fields[1]);
            ranges[line.fields[1]] = {static_cast<std::uint32_t>(std::stoul(line.fields[2])),
                                      static_cast<std::uint32_t>(std::stoul(line.fields[3]))};
        }
    // The loop below indexes the row list by the listing's positions, so unequal sizes have to end
    // the test here.
    ASSERT_EQ(ListedClasses().size(), classesOfListing.size());
    for (std::size_t i = 0; i < classesOfListing.size(); ++i)
    {
        const ListedClass& row = ListedClasses()[i];
        EXPECT_EQ(row.name, classesOfListing[i]);
        EXPECT_EQ(row.first, ranges[row.name].first) << row.name;
        EXPECT_EQ(row.end, ranges[row.name].second) << row.name;
    }
    ASSERT_EQ(ListedEnumerations().size(), 46u);
}

// [SECTION] What the registration writes

class RegistrationTableTest : public ::testing::Test
{
protected:
    // The registration alone: no base links, inherited members or virtual flags derived yet.
    static void SetUpTestSuite()
    {
        // Both registries are built once for the whole suite, so a test that changed one would
        // affect those that run after it.
        fresh = new RTTISystem();
        fresh->RegisterAllTypes();
        initialized = new RTTISystem();
        initialized->Initialize();
    }

    static void TearDownTestSuite()
    {
        delete fresh;
        delete initialized;
        fresh = nullptr;
        initialized = nullptr;
    }

    // Static because the suite's set-up runs before any fixture object exists; inline so that the
    // definition can stand in the class.
    static inline RTTISystem* fresh = nullptr;
    static inline RTTISystem* initialized = nullptr;
};

TEST_F(RegistrationTableTest, EveryBuiltRowIsWrittenExactlyInItsRange)
{
    // Counts each class's items by width. A class without items has no key here, but the lookup
    // with [] below then yields an empty map, which equals the empty count of its record.
    std::map<std::string, std::map<std::uint32_t, int>> listedWidths;
    for (const ListingLine& line : GoldenListing())
        if (line.fields[0] == "item")
            ++listedWidths[line.fields[1]][static_cast<std::uint32_t>(std::stoul(line.fields[3]))];

    const LinkTableLayout& layout = initialized->linkLayout;
    std::vector<std::string> builtInOrder;
    for (const ListedClass& row : ListedClasses())
    {
        if (!row.built)
            continue;
        builtInOrder.push_back(row.name);
        const LinkClassRecord* record = layout.FindClass(row.name);
        // Ends the test on a missing record, as the lines below read through the pointer.
        ASSERT_NE(record, nullptr) << row.name;
        EXPECT_EQ(record->first, row.first) << row.name;
        EXPECT_EQ(record->end, row.end) << row.name;
        std::map<std::uint32_t, int> widths;
        for (std::size_t i = 0; i < record->entryCount; ++i)
            ++widths[layout.entries[record->firstEntry + i].width];
        EXPECT_EQ(widths, listedWidths[row.name]) << row.name;
    }
    std::vector<std::string> recorded;
    for (const LinkClassRecord& record : layout.classes)
        recorded.push_back(record.name);
    // Comparing whole lists also catches a class that was written twice, out of order or without a
    // built row, which the loop over the rows cannot see.
    EXPECT_EQ(recorded, builtInOrder);

    // Every 16-byte entry carries an adjustment of 0, read where the plug-in reads it.
    ASSERT_NE(initialized->linkTable, nullptr);
    for (const LinkEntryRecord& entry : layout.entries)
        if (entry.width == 16)
        {
            // Starts at -1 so that a 0 can only have come from the table. The adjustment follows
            // the 8-byte code address, hence position + 8, and memcpy reads it from the raw bytes
            // without an aliasing problem.
            std::int32_t adjustment = -1;
            std::memcpy(&adjustment, initialized->linkTable->bytes + entry.position + 8, sizeof(adjustment));
            EXPECT_EQ(adjustment, 0) << entry.item << " at " << entry.position;
        }

    const std::vector<std::string> pending = PendingRows();
    std::string names;
    for (const std::string& name : pending)
        names += (names.empty() ? "" : ", ") + name;
    std::cout << pending.size() << " rows pending: " << names << "\n";
    // Puts the number into the test report as well, so progress can be read without searching the
    // output.
    RecordProperty("pending", static_cast<int>(pending.size()));
    // The totals describe the complete table, so they can hold only when no class row is pending.
    if (pending.empty())
    {
        std::map<std::uint32_t, int> written;
        for (const LinkEntryRecord& entry : layout.entries)
            ++written[entry.width];
        EXPECT_EQ(written[4], 1414);
        EXPECT_EQ(written[16], 1156);
        EXPECT_EQ(written[8], 262);
        // The writer counts the gaps it leaves inside a class; the table as the plug-in reads it
        // also has those before a class whose range starts 4 bytes after the last one's end.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
        for (const LinkEntryRecord& entry : layout.entries)
            spans.emplace_back(entry.position, entry.width);
        // The loop below compares neighbours, which makes sense only in ascending position. Pairs
        // sort by their first member, the position.
        std::sort(spans.begin(), spans.end());
        std::uint32_t tableGaps = 0;
        // Starts at 1 because each entry is measured against the one before it: an entry at 80
        // with width 4 followed by one at 88 is a gap, as 80 + 4 + 4 = 88.
        for (std::size_t i = 1; i < spans.size(); ++i)
            tableGaps += spans[i].first == spans[i - 1].first + spans[i - 1].second + 4 ? 1 : 0;
        EXPECT_EQ(tableGaps, 61u);
        EXPECT_LE(layout.gaps, tableGaps);
        EXPECT_EQ(layout.classes.back().end, 26492u);
    }
}

TEST_F(RegistrationTableTest, AFreshRegistryMatchesTheGoldenListingLineByLine)
{
    const std::vector<std::string> expected = GoldenOfBuiltRows();
    // Takes the fresh registry because ProgramListing pairs entries with the members a class
    // registered itself, and because the virtual marks are to be those given at registration.
    const std::vector<std::string> actual = ProgramListing(*fresh);
    const std::size_t common = std::min(expected.size(), actual.size());
    int differences = 0;
    // Stops after 20 differences: one missing line shifts all that follow it, and the first
    // messages are the ones that lead to the cause.
    for (std::size_t i = 0; i < common && differences < 20; ++i)
        if (expected[i] != actual[i])
        {
            ADD_FAILURE() << "line " << i << "\n  listed:     " << expected[i] << "\n  registered: " << actual[i];
            ++differences;
        }
    EXPECT_EQ(expected.size(), actual.size());
    // When the common part agrees, the longer list has a line at index common. With 10 expected
    // and 8 registered lines, common is 8 and expected[8] is the first one missing.
    if (differences == 0 && expected.size() != actual.size())
        ADD_FAILURE() << "first extra line: " << (expected.size() > common ? expected[common] : actual[common]);
}

TEST_F(RegistrationTableTest, ThePositionsThePluginReadsHoldTheirItems)
{
    const LinkTableLayout& layout = initialized->linkLayout;
    for (const LinkPosition& read : LinkPositions::pluginReads)
    {
        // A position in a class not yet built is only printed, so the test does not fail for rows
        // that are known to be pending.
        if (!IsBuiltClass(read.className))
        {
            std::cout << read.className << "::" << read.item << " at " << read.byte << " is pending\n";
            continue;
        }
        const LinkEntryRecord* entry = layout.EntryAt(read.byte);
        ASSERT_NE(entry, nullptr) << read.item;
        // Compares the characters; the two names come from different tables, so their addresses
        // need not be equal.
        EXPECT_STREQ(entry->item, read.item);
        EXPECT_EQ(entry->width, LinkEntryWidth(read.kind)) << read.item;
        const LinkClassRecord* cls = layout.FindClass(read.className);
        ASSERT_NE(cls, nullptr);
        // The end of a range is exclusive: a position equal to cls->end already lies outside the
        // class.
        EXPECT_TRUE(cls->first <= read.byte && read.byte < cls->end) << read.item;
    }

    // The loop checked where the entries stand; from here on their contents are checked. An offset
    // entry must equal the offset in the descriptor, and a static function entry must hold the
    // function's address.
    const EngineLinkTable& table = *initialized->linkTable;
    const ClassData* gameObject = ClassOfRow(*initialized, "GameObject");
    ASSERT_NE(gameObject, nullptr);
    EXPECT_EQ(ReadLinkOffset(table, LinkPositions::gameObjectTransform),
              static_cast<std::int32_t>(gameObject->FindVariable("transform")->offset));
    const ClassData* transform = ClassOfRow(*initialized, "Transform");
    EXPECT_EQ(ReadLinkOffset(table, LinkPositions::transformLocalRotation),
              static_cast<std::int32_t>(transform->FindVariable("localRotation")->offset));
    // The inner cast fixes the signature to bool(KeyCode), so an overload with other parameters
    // could not be picked by mistake.
    EXPECT_EQ(ReadLinkAddress(table, LinkPositions::inputGetKey),
              reinterpret_cast<void*>(static_cast<bool (*)(KeyCode)>(&Input::GetKey)));
}

TEST_F(RegistrationTableTest, OnlyTheGameObjectsIdCarriesATag)
{
    // Searches the fresh registry, where a class holds only the members it registered itself, so a
    // tag inherited from GameObject cannot appear a second time.
    std::vector<std::string> tagged;
    for (const auto& [hash, type] : fresh->typesByHash)
    {
        if (type->kind != Class)
            continue;
        for (const ClassMemberVarData* variable : static_cast<const ClassData*>(type)->variables)
            if (variable->tag)
                tagged.push_back(type->name + "::" + variable->name);
    }
    EXPECT_EQ(tagged, std::vector<std::string>{"class GameObject::id"});
}

TEST_F(RegistrationTableTest, PrimoraClassReachesItsObserverPartAndKeepsNullNull)
{
    const ClassData* primora = ClassOfRow(*fresh, "PrimoraClass");
    ASSERT_NE(primora, nullptr);
    ASSERT_EQ(primora->bases.size(), 2u);
    const BaseClassInfo& announcer = primora->bases[0];
    const BaseClassInfo& observer = primora->bases[1];
    EXPECT_EQ(announcer.access, AccessPrivate);
    EXPECT_EQ(observer.access, AccessPrivate);

    // The conversions move real addresses, so they are tried on a live object and the results
    // compared with the compiler's own cast.
    PrimoraClass object;
    void* whole = &object;
    auto* observerPart = reinterpret_cast<char*>(observer.fromOwner(whole));
    EXPECT_EQ(observerPart - reinterpret_cast<char*>(whole),
              reinterpret_cast<char*>(static_cast<Observer*>(&object)) - reinterpret_cast<char*>(whole));
    // Observer is the second base and lies behind the first, so its address must differ from the
    // object's. Without this check, the round trip below would also pass for conversions that
    // return their argument unchanged.
    EXPECT_NE(observerPart, whole);
    EXPECT_EQ(observer.toOwner(observerPart), whole);
    EXPECT_EQ(announcer.fromOwner(whole), whole);
    EXPECT_EQ(announcer.toOwner(whole), whole);
    // Null has to be handled apart: moving it by the base's offset would give a non-null pointer
    // to nothing.
    EXPECT_EQ(observer.fromOwner(nullptr), nullptr);
    EXPECT_EQ(observer.toOwner(nullptr), nullptr);
}

// [SECTION] Enumerations

const EnumData& Enumeration(const RTTISystem& registry, const std::string& name)
{
    const TypeData* found = registry.FindType("enum " + name);
    // Returning a reference leaves no way to report a miss, so it throws, and the test that asked
    // fails. The kind is checked before the cast because a descriptor found by name is typed only
    // as TypeData.
    if (found == nullptr || found->kind != Enum)
        throw std::runtime_error("no enumeration " + name);
    return static_cast<const EnumData&>(*found);
}

TEST_F(RegistrationTableTest, OnlyTheListedEnumerationsHaveEnumerators)
{
    std::set<std::string> withEnumerators;
    // The keyword is stripped because rows carry bare names. Comparing the two sets catches both a
    // listed enumeration left empty and an unlisted one that received enumerators.
    for (const auto& [hash, type] : fresh->typesByHash)
        if (type->kind == Enum && !static_cast<const EnumData*>(type)->values.empty())
            withEnumerators.insert(StripTypeKeyword(type->name));
    std::set<std::string> listed;
    for (const ListedEnumeration& row : ListedEnumerations())
        if (row.built)
            listed.insert(row.name);
    EXPECT_EQ(withEnumerators, listed);
    // Met as member types only: they convert numbers.
    EXPECT_TRUE(Enumeration(*fresh, "KeyState").values.empty());
    EXPECT_TRUE(Enumeration(*fresh, "FMOD_STUDIO_STOP_MODE").values.empty());
}

TEST_F(RegistrationTableTest, EnumeratorsKeepTheirGapsAndEachEnumerationItsOwnNames)
{
    const EnumData& keyCode = Enumeration(*fresh, "KeyCode");
    EXPECT_EQ(keyCode.values.size(), 132u);
    EXPECT_EQ(keyCode.NameOf(2), "Mouse1");
    // 3 lies in a gap between the enumerators 2 and 4, so its text is the number itself and not a
    // neighbour's name.
    EXPECT_EQ(keyCode.NameOf(3), "3");
    EXPECT_EQ(keyCode.NameOf(4), "Mouse2");
    EXPECT_EQ(keyCode.NameOf(222), "Quote");
    EXPECT_EQ(keyCode.NameOf(4096), "GP_A");
    // The step from 222 straight to 4096 shows that the values are kept in ascending order with
    // nothing filled in between.
    EXPECT_EQ(std::next(keyCode.values.find(222))->first, 4096);

    struct Case
    {
        const char* enumeration;
        const char* text;
        int expected;
    };
    // Each value starts at 7, which none of these enumerations names.
    const Case cases[] = {
        {"Rigidbody2D::BodyType2D", "Kinematic", 2},
        {"Rigidbody3D::BodyType3D", "Kinematic", 2},
        {"GameObjectType", "Dynamic", 1},
        {"GameObjectType", "Kinematic", 7},
        {"VibrationTemplates", "NONE", 0},
        {"VibrationTemplates", "PULL", 7},
        {"SHADER_TYPE", "_SDRSIZE", 23},
        {"TEXTURE_TYPE", "_NUM_TEX_TYPE", 6},
        {"SoundEvent", "unused", 0},
    };
    for (const Case& c : cases)
    {
        const EnumData& enumeration = Enumeration(*fresh, c.enumeration);
        std::int32_t value = 7;
        // A known name overwrites the 7, an unknown one leaves it. "Kinematic" gives 2 in both
        // body type enumerations, but GameObjectType does not have it, so the value stays 7: names
        // are looked up in the given enumeration only.
        enumeration.ParseValue(&value, c.text);
        EXPECT_EQ(value, c.expected) << c.enumeration << " " << c.text;
    }
    // A value no enumerator holds has no name: its text is the number.
    const EnumData& mode = Enumeration(*fresh, "PlayerControllerMode");
    const std::int32_t unnamed = 9;
    EXPECT_EQ(mode.toString(&unnamed, mode), "9");
}

TEST_F(RegistrationTableTest, AnEnumerationWithoutEnumeratorsWritesAndReadsNumbers)
{
    const EnumData& keyState = Enumeration(*fresh, "KeyState");
    EXPECT_EQ(keyState.size, 1u);
    // One byte wide to match the size checked above. The conversions receive just an address and
    // the descriptor, so the call itself cannot tell them how large the buffer is.
    auto value = static_cast<std::uint8_t>(KeyState::Pressed);
    EXPECT_EQ(keyState.toString(&value, keyState), "2");
    // Without names the number is the text in both directions: Pressed was written as "2", and
    // reading "3" gives Released.
    keyState.fromString(&value, "3", keyState);
    EXPECT_EQ(value, static_cast<std::uint8_t>(KeyState::Released));
}
} // namespace
