/*
 * Checks container descriptors by driving them through the registry. Each test asks the registry
 * for an ArrayData by C++ type and then works on real containers through untyped pointers, so the
 * results can be compared with ordinary C++ values. The round trip helper writes a value, sizes a
 * blank container to match, reads the text back and compares both text and value. The remaining
 * tests pin the written format, what partial or malformed text does to existing elements, element
 * access and resizing, the links between descriptors, and byte copies and heap use.
 */
#include "objecttesttypes.h"
#include "testregistration.h"

#include "systems/core/math/color.h"
#include "systems/core/math/mtx33.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/memory/heapcounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace refltest;

namespace
{
// Chooses the comparison at compile time, since one == does not serve each tested type. The matrix
// branch goes element by element and compares the bytes of m, so even 0.0 and -0.0 would count as
// different there.
template<typename X>
bool SameValue(const X& a, const X& b)
{
    // With built-in arrays, == would compare the addresses of the first elements, so two equal
    // arrays in different places would look different. Comparing the bytes also serves element
    // types such as Pod, but includes any padding.
    if constexpr (std::is_array_v<X>)
        return std::memcmp(&a, &b, sizeof(X)) == 0;
    else if constexpr (std::is_same_v<X, std::vector<Mtx33>>)
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const Mtx33& l, const Mtx33& r) {
                   return std::memcmp(l.m, r.m, sizeof(l.m)) == 0;
               });
    else
        return a == b;
}

// Writes value, reads the text into a blank container of the same count, and expects both the
// value and the text back.
template<typename X>
void ExpectRoundTrip(RTTISystem& registry, const X& value, const std::string& label)
{
    // The descriptor is found from the static type alone; from here on the value is handled
    // through void pointers, as reflection callers would do it.
    ArrayData* type = registry.GetType<X>();
    const std::string text = type->ToString(&value);
    void* blank = type->create();
    // Reading only overwrites elements that exist, so the blank container needs its full count
    // first. Without this a vector would stay empty and the comparison would fail. For a fixed
    // array the call changes nothing, as its count is part of the type.
    type->resize(blank, type->count(&value));
    type->fromString(blank, text, *type);
    EXPECT_EQ(type->ToString(blank), text) << label;
    EXPECT_TRUE(SameValue(*static_cast<X*>(blank), value)) << label << ": " << text;
    type->destroy(blank);
}

// Each test gets a fresh registry, so descriptors made by one test cannot influence another.
class ArrayDataTest : public ::testing::Test
{
protected:
    // The enumerator names are registered by hand, so the enum[3] case has names to write and to
    // read back.
    void SetUp() override
    {
        EnumData* mode = registry.MakeEnumData<CameraFollowMode>();
        mode->AddValue(FIXED, "FIXED");
        mode->AddValue(ELASTIC, "ELASTIC");
        mode->AddValue(SMOOTH, "SMOOTH");
    }

    RTTISystem registry;
};
} // namespace

// [SECTION] Text round trips

TEST_F(ArrayDataTest, EveryContainerKindReadsBackWhatItWrote)
{
    using Check = std::function<void(RTTISystem&, const std::string&)>;
    // Each row needs a different template argument for the round trip, so the type is hidden
    // inside a callable and the rows can share one table.
    struct Case
    {
        const char* label;
        Check check;
    };
    const Case cases[] = {
        {"Color[2]",
         [](RTTISystem& r, const std::string& l) {
             const Color colors[2] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 0.5f)};
             ExpectRoundTrip(r, colors, l);
         }},
        {"vector<Vec2D>", [](RTTISystem& r, const std::string& l) {
             ExpectRoundTrip(r, std::vector<Vec2D>{Vec2D(1.5f, -2.0f), Vec2D(0.25f, 8.0f)}, l);
         }},
        {"vector<Vec3D>", [](RTTISystem& r, const std::string& l) {
             ExpectRoundTrip(r, std::vector<Vec3D>{Vec3D(1, 2, 3), Vec3D(-4.0f, 0.5f, 6.0f), Vec3D(7, 8, 9)}, l);
         }},
        {"vector<Vec4D>", [](RTTISystem& r, const std::string& l) {
             ExpectRoundTrip(r, std::vector<Vec4D>{Vec4D(1.0f, 2.0f, 3.0f, 4.0f), Vec4D(-1.0f, 0.0f, 0.5f, 2.0f)}, l);
         }},
        {"vector<Mtx33>", [](RTTISystem& r, const std::string& l) {
             // One matrix keeps its default content while the other gets nine distinct values, so
             // swapped elements or mixed-up positions would show.
             Mtx33 a;
             Mtx33 b;
             // The values run from -3.5 to 4.5 in steps of one. Halves are exact in binary and fit
             // in six decimals, so no rounding can disturb the byte comparison.
             for (int i = 0; i < 9; ++i)
                 b.m[i] = static_cast<float>(i) - 3.5f;
             ExpectRoundTrip(r, std::vector<Mtx33>{a, b}, l);
         }},
        {"vector<Mtx44>", [](RTTISystem& r, const std::string& l) {
             Mtx44 b;
             for (int i = 0; i < 16; ++i)
                 b.m[i] = static_cast<float>(i) * 0.5f;
             ExpectRoundTrip(r, std::vector<Mtx44>{Mtx44(), b}, l);
         }},
        {"vector<bool>", [](RTTISystem& r, const std::string& l) {
             ExpectRoundTrip(r, std::vector<bool>{true, false, true, true, false}, l);
         }},
        {"char[12]",
         [](RTTISystem& r, const std::string& l) {
             // Nine characters and three zero bytes fill the array. The message itself contains a
             // comma and a blank, so the reader must tell data from separators, and the zeros must
             // survive as well.
             const char message[12] = "hi, there";
             ExpectRoundTrip(r, message, l);
         }},
        {"char[4] of blanks and commas",
         [](RTTISystem& r, const std::string& l) {
             // The hardest case for the reader: data and separators are the same characters. Four
             // elements and three separators of two characters give a text of 4 + 6 = 10
             // characters, made up of blanks and commas alone. There is no terminator, so nothing
             // may rely on one.
             const char marks[4] = {' ', ',', ' ', ','};
             ExpectRoundTrip(r, marks, l);
         }},
        {"vector<float>", [](RTTISystem& r, const std::string& l) {
             ExpectRoundTrip(r, std::vector<float>{1.5f, -2.0f, 0.0f}, l);
         }},
        {"list<float>", [](RTTISystem& r, const std::string& l) {
             ExpectRoundTrip(r, std::list<float>{3.0f, 0.25f}, l);
         }},
        {"list<unsigned __int64>", [](RTTISystem& r, const std::string& l) {
             // The first value is the largest that 64 unsigned bits can hold, so any detour
             // through a signed or floating type would damage it.
             ExpectRoundTrip(r, std::list<unsigned long long>{18446744073709551615ull, 0, 42}, l);
         }},
        {"deque<int>", [](RTTISystem& r, const std::string& l) { ExpectRoundTrip(r, std::deque<int>{-1, 2, 3}, l); }},
        {"vector<Engine*>",
         [](RTTISystem& r, const std::string& l) {
             // The address is made up and must never be dereferenced; only the pointer's own value
             // is written and read. The null entry checks that an absent object survives too.
             ExpectRoundTrip(r, std::vector<Engine*>{nullptr, reinterpret_cast<Engine*>(0xABC)}, l);
         }},
        {"enum[3]",
         [](RTTISystem& r, const std::string& l) {
             const CameraFollowMode modes[3] = {SMOOTH, FIXED, ELASTIC};
             ExpectRoundTrip(r, modes, l);
         }},
        {"double[5]",
         [](RTTISystem& r, const std::string& l) {
             const double bias[5] = {0.5, -1.0, 2.0, 0.0, 1e6};
             ExpectRoundTrip(r, bias, l);
         }},
        {"unsigned int[2][3]",
         [](RTTISystem& r, const std::string& l) {
             // Here the element is itself an array of three, so reading has to hand each row its
             // own share of the numbers.
             const unsigned int grid[2][3] = {{1, 2, 3}, {4, 5, 6}};
             ExpectRoundTrip(r, grid, l);
         }},
        {"Pod[3] (class elements)",
         [](RTTISystem& r, const std::string& l) {
             // The elements are written as raw byte images, and the bytes for comma and blank are
             // planted in two of them. A reader that split the text at separators would cut these
             // elements apart.
             Pod pods[3];
             pods[0].a = ',';
             pods[1].b = 0.5f;
             std::memcpy(pods[2].tag, ", ,", 4);
             ExpectRoundTrip(r, pods, l);
         }},
        {"string", [](RTTISystem& r, const std::string& l) { ExpectRoundTrip(r, std::string("a, b,, c "), l); }},
    };
    // The label goes along so that a failure names the container kind, as all rows run inside one
    // test.
    for (const Case& c : cases)
        c.check(registry, c.label);
}

TEST_F(ArrayDataTest, TheWrittenFormStaysTheElementTextsJoinedByCommaAndBlank)
{
    // The separator between two colours is the same as between two channels, so the text is a flat
    // run of eight numbers without any mark where the second colour begins.
    const Color colors[2] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 0.5f)};
    EXPECT_EQ(registry.GetType<Color[2]>()->ToString(colors),
              "1.000000, 1.000000, 1.000000, 1.000000, 0.000000, 0.000000, 1.000000, 0.500000");
    const std::vector<bool> bits{true, false};
    EXPECT_EQ(registry.GetType<std::vector<bool>>()->ToString(&bits), "true, false");
    const char word[3] = {'a', 'b', '\0'};
    // The length is given because construction from a plain literal would stop at the zero. Three
    // characters and two separators of two make 3 + 4 = 7.
    EXPECT_EQ(registry.GetType<char[3]>()->ToString(word), std::string("a, b, \0", 7));
    const std::vector<float> values{1.5f, 2.0f};
    EXPECT_EQ(registry.GetType<std::vector<float>>()->ToString(&values), "1.500000, 2.000000");
    const std::vector<float> empty;
    EXPECT_EQ(registry.GetType<std::vector<float>>()->ToString(&empty), "");
}

TEST_F(ArrayDataTest, ReadingRewritesOnlyTheElementsThatAreThere)
{
    ArrayData* ints = registry.GetType<std::vector<int>>();
    std::vector<int> two{1, 2};
    // Three tokens meet two elements: 7 and 8 are stored, and the 9 is dropped instead of growing
    // the vector.
    ints->fromString(&two, "7, 8, 9", *ints);
    EXPECT_EQ(two, (std::vector<int>{7, 8}));
    ints->fromString(&two, "", *ints);
    EXPECT_EQ(two, (std::vector<int>{7, 8}));
    two = {1, 2};
    // An empty token still uses up its position. The first element therefore keeps its 1 and the 5
    // lands in the second.
    ints->fromString(&two, ",5", *ints);
    EXPECT_EQ(two, (std::vector<int>{1, 5}));
    // Blanks around a number are ignored, and a token of blanks counts as empty, so the second
    // element keeps the 5 from the step before.
    ints->fromString(&two, " 3 , ", *ints);
    EXPECT_EQ(two, (std::vector<int>{3, 5}));

    ArrayData* floats = registry.GetType<std::list<float>>();
    std::list<float> three{1.0f, 2.0f, 3.0f};
    floats->fromString(&three, "4", *floats);
    EXPECT_EQ(three, (std::list<float>{4.0f, 2.0f, 3.0f}));

    ArrayData* colors = registry.GetType<std::vector<Color>>();
    std::vector<Color> partial(2, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // A colour consumes four tokens. The text holds just enough for the first element, and the
    // second keeps its halves.
    colors->fromString(&partial, "0, 1, 0, 1", *colors);
    EXPECT_TRUE(partial[0] == Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(partial[1] == Color(0.5f, 0.5f, 0.5f, 0.5f));

    // A hand-written char array without separators reads as its characters.
    ArrayData* chars = registry.GetType<char[6]>();
    char word[6] = {};
    chars->fromString(word, "hello", *chars);
    EXPECT_STREQ(word, "hello");
}

TEST_F(ArrayDataTest, AFixedArrayGivesEachTokenToItsElementAndStopsAtARefusal)
{
    ArrayData* bias = registry.GetType<double[5]>();
    double values[5] = {9, 9, 9, 9, 9};
    // Tokens run out after two elements, and the three nines behind them stay.
    bias->fromString(values, "1,2", *bias);
    EXPECT_EQ(std::vector<double>(std::begin(values), std::end(values)), (std::vector<double>{1, 2, 9, 9, 9}));
    // Unlike the vector of int above, an empty token is refused here. The 5 is already stored by
    // then and is not rolled back, while the 3 is never reached, so the array ends as 5, 2, 9, 9,
    // 9.
    EXPECT_THROW(bias->fromString(values, "5,,3", *bias), std::invalid_argument);
    EXPECT_EQ(std::vector<double>(std::begin(values), std::end(values)), (std::vector<double>{5, 2, 9, 9, 9}));
}

TEST_F(ArrayDataTest, AMapRefusesToRewriteItsKeys)
{
    ArrayData* map = registry.GetType<std::map<int, float>>();
    std::map<int, float> entries{{1, 0.5f}, {2, 1.5f}};
    const std::string text = map->ToString(&entries);
    std::map<int, float> other{{3, 0.0f}, {4, 0.0f}};
    // Map keys are const, so an existing entry cannot be overwritten from text. The refusal must
    // come before any entry changes.
    EXPECT_THROW(map->fromString(&other, text, *map), std::invalid_argument);
    EXPECT_EQ(other, (std::map<int, float>{{3, 0.0f}, {4, 0.0f}}));
    std::map<int, float> none;
    // The same text is accepted by an empty map: there is no entry to rewrite, so nothing is
    // refused and nothing is added.
    map->fromString(&none, text, *map);
    EXPECT_TRUE(none.empty());
}

// [SECTION] Element access

TEST_F(ArrayDataTest, ElementAccessAnswersNullPastTheEndAndChangesOnlyResizableContainers)
{
    std::vector<int> vector{1, 2, 3};
    std::list<int> list{1, 2, 3};
    std::deque<int> deque{1, 2, 3};
    // The keys are inserted out of order on purpose; the check after the loop expects them sorted.
    std::map<int, float> map{{3, 0.5f}, {1, 1.5f}, {2, 2.5f}};
    std::string string = "abc";
    int array[3] = {1, 2, 3};

    struct Case
    {
        const char* label;
        ArrayData* type;
        void* container;
        // Decides what the changing calls should do: take effect when true, leave the count at 3
        // when false.
        bool resizable;
    };
    const Case cases[] = {
        {"vector", registry.GetType<std::vector<int>>(), &vector, true},
        {"list", registry.GetType<std::list<int>>(), &list, true},
        {"deque", registry.GetType<std::deque<int>>(), &deque, true},
        {"map", registry.GetType<std::map<int, float>>(), &map, false},
        {"string", registry.GetType<std::string>(), &string, false},
        {"int[3]", registry.GetType<int[3]>(), array, false},
    };
    for (const Case& c : cases)
    {
        ArrayData& t = *c.type;
        ASSERT_EQ(t.count(c.container), 3u) << c.label;
        EXPECT_EQ(t.isResizable, c.resizable ? 1 : 0) << c.label;
        // Index 3 is the first one past the end of three elements, the nearest place where an
        // off-by-one would show.
        EXPECT_EQ(t.at(c.container, 3, *t.elementType), nullptr) << c.label;
        EXPECT_NE(t.at(c.container, 2, *t.elementType), nullptr) << c.label;
        // Erasing past the end must do nothing, for the resizable kinds as well.
        t.erase(c.container, 3);
        EXPECT_EQ(t.count(c.container), 3u) << c.label;
        // The steps build on each other: a resizable container goes from 3 to 2, then 5, then 0
        // elements, while the others stay at 3 throughout. Reordering the calls changes the
        // expected counts.
        t.erase(c.container, 0);
        EXPECT_EQ(t.count(c.container), c.resizable ? 2u : 3u) << c.label;
        t.resize(c.container, 5);
        EXPECT_EQ(t.count(c.container), c.resizable ? 5u : 3u) << c.label;
        t.resize(c.container, 0);
        EXPECT_EQ(t.count(c.container), c.resizable ? 0u : 3u) << c.label;
    }

    ArrayData* mapType = registry.GetType<std::map<int, float>>();
    using Entry = std::pair<const int, float>;
    // The map kept its three entries through the loop, so index i must find key i + 1, in key
    // order and not in order of insertion.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<Entry*>(mapType->at(&map, i, *mapType->elementType))->first, static_cast<int>(i) + 1);
    // The descriptor worked on the caller's list, not on a copy: the final resize to 0 is visible
    // here.
    EXPECT_EQ(list.size(), 0u);
    std::list<int> ordered{5, 6, 7};
    ArrayData* listType = registry.GetType<std::list<int>>();
    EXPECT_EQ(*static_cast<int*>(listType->at(&ordered, 1, *listType->elementType)), 6);
    listType->erase(&ordered, 1);
    EXPECT_EQ(ordered, (std::list<int>{5, 7}));

    ArrayData* pointers = registry.GetType<std::vector<Engine*>>();
    std::vector<Engine*> users;
    // Elements added by a resize are value-initialised, which makes new pointers null.
    pointers->resize(&users, 3);
    EXPECT_EQ(users, (std::vector<Engine*>(3, nullptr)));
}

TEST_F(ArrayDataTest, DescriptorsLinkTheirElementTypes)
{
    ArrayData* vec3 = registry.GetType<std::vector<Vec3D>>();
    // A second request must return the same descriptor, because other code compares types by
    // address.
    EXPECT_EQ(registry.GetType<std::vector<Vec3D>>(), vec3);
    EXPECT_EQ(vec3->elementType, registry.LookupType<Vec3D>());
    EXPECT_EQ(vec3->kind, Array);
    // Names follow the spelling of the Microsoft compiler, including class or union keywords and
    // the blank before a closing bracket. They are compared literally, so a single blank matters.
    EXPECT_EQ(vec3->name, "class std::vector<union Vec3D,class std::allocator<union Vec3D> >");

    ArrayData* map = registry.GetType<std::map<int, float>>();
    EXPECT_EQ(map->elementType->kind, Class);
    EXPECT_EQ(map->elementType->name, "struct std::pair<int const ,float>");
    EXPECT_EQ(map->name,
              "class std::map<int,float,struct std::less<int>,class std::allocator<struct std::pair<int const ,float> > >");
    ArrayData* string = registry.GetType<std::string>();
    EXPECT_EQ(string->elementType, registry.LookupType<char>());
    // A vector of bool hands out proxies instead of real bool references, yet its element type
    // must still be the plain bool descriptor.
    ArrayData* bits = registry.GetType<std::vector<bool>>();
    EXPECT_EQ(bits->elementType, registry.LookupType<bool>());
    ArrayData* colors = registry.GetType<Color[2]>();
    EXPECT_EQ(colors->kind, FixedArray);
    EXPECT_EQ(colors->name, "union Color [2]");
    EXPECT_EQ(colors->size, 2 * sizeof(Color));
    // A two-dimensional array is described in layers: two elements, each of them a fixed array of
    // three with a descriptor of its own.
    ArrayData* grid = registry.GetType<unsigned int[2][3]>();
    EXPECT_EQ(grid->name, "unsigned int [2][3]");
    EXPECT_EQ(grid->elementType->name, "unsigned int [3]");
    EXPECT_EQ(grid->elementType->kind, FixedArray);
    // Const and reference are stripped before the lookup, so both spellings share one descriptor.
    EXPECT_EQ(registry.GetType<const std::vector<int>&>(), registry.GetType<std::vector<int>>());
    EXPECT_EQ(registry.GetType<std::list<Engine*>>()->name,
              "class std::list<class refltest::Engine * __ptr64,class std::allocator<class refltest::Engine * __ptr64> >");
}

// [SECTION] Values

TEST_F(ArrayDataTest, DescribeBytesCopyAndCreate)
{
    ArrayData* ints = registry.GetType<std::vector<int>>();
    const std::vector<int> empty;
    const std::vector<int> two{1, 2};
    EXPECT_EQ(ints->describe(*ints, &empty), ints->name + ": ");
    // Describe puts a separator after each element, the last one included, whereas ToString puts
    // separators only between elements.
    EXPECT_EQ(ints->describe(*ints, &two), ints->name + ": 1, 2, ");
    // A vector yields no bytes at all, even with two elements; the fixed array below yields its
    // raw memory.
    EXPECT_TRUE(ints->toBytes(&two).empty());
    ArrayData* string = registry.GetType<std::string>();
    const std::string ab = "ab";
    EXPECT_EQ(string->describe(*string, &ab), string->name + ": a, b, ");
    std::string target;
    // A string takes the text whole, comma included, and grows from empty to three characters,
    // although it cannot be resized through the descriptor.
    string->fromString(&target, "x,y", *string);
    EXPECT_EQ(target, "x,y");

    ArrayData* pair = registry.GetType<int[2]>();
    const int values[2] = {1, 2};
    // Two four-byte integers, low byte first.
    EXPECT_EQ(pair->toBytes(values), (std::vector<char>{1, 0, 0, 0, 2, 0, 0, 0}));
    int copied[2] = {0, 0};
    // The third argument counts bytes, not elements, so 4 copies just the first int.
    EXPECT_EQ(pair->copy(copied, values, 4, *pair), 0);
    EXPECT_EQ(copied[0], 1);
    EXPECT_EQ(copied[1], 0);

    ArrayData* colors = registry.GetType<Color[2]>();
    void* made = nullptr;
    // The heap must grow by exactly the two colours, with no hidden header, and shrink by the same
    // amount on destroy.
    EXPECT_EQ(HeapDelta([&] { made = colors->create(); }), static_cast<std::int64_t>(sizeof(Color[2])));
    EXPECT_EQ(colors->ToString(made), "1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000");
    EXPECT_EQ(HeapDelta([&] { colors->destroy(made); }), -static_cast<std::int64_t>(sizeof(Color[2])));

    void* vector = nullptr;
    const std::int64_t grown = HeapDelta([&] { vector = ints->create(); });
    // An empty vector owns no buffer yet, so the object itself is the whole cost.
    EXPECT_EQ(grown, static_cast<std::int64_t>(sizeof(std::vector<int>)));
    EXPECT_EQ(HeapDelta([&] { ints->destroy(vector); }), -grown);
}
