/*
 * Checks the keyword form of a data tree, where two-byte markers frame elements and attributes
 * behind a scrambled 32-byte header. In the round trips encodingOf writes the markers, keywordFile
 * adds the header and scrambles, readFromString rebuilds the tree and xmlOf compares it with the
 * source. Broken input is judged by the false result, the exact text on stderr and a target still
 * as default-constructed. The last two tests go through real files in a per-test folder.
 */
#include <gtest/gtest.h>

#include "serialization/dataobjecttestsupport.h"

#include <string>
#include <vector>

namespace
{
// The first byte gives the family, 0x7D for elements and 0x8C for parameters; the second gives the
// marker within it. 0x7D is also the character '}', so ordinary text can collide with a marker.
const std::string Open = "\x7D\xAE";
const std::string EndHeader = "\x7D\xCA";
const std::string Close = "\x7D\xB1";
const std::string Name = "\x8C\xAB";
const std::string Value = "\x8C\xF0";
const std::string EndParam = "\x8C\xA7";

// A scrambled keyword file: the header (version 1, hashing flag) and the given encoding.
std::string keywordFile(const std::string& encoding, bool hashed = false)
{
    // The header keeps its 32 bytes whatever it stores, and must be in place before scrambling,
    // which covers it too.
    std::string text(32, '\0');
    text[0] = 1;
    text[1] = hashed ? 1 : 0;
    text += encoding;
    DataObject::scramble(text);
    return text;
}

std::string encodingOf(const DataObject& element, bool hashKeys = false)
{
    std::string out;
    element.writeToString(out, hashKeys);
    return out;
}
} // namespace

TEST(DataObjectKeyword, Markers)
{
    // After the six markers come near misses: nothing, a lead byte alone, a parameter lead with an
    // element's second byte, and a marker with a byte too many.
    const struct
    {
        std::string bytes;
        KeywordType type;
    } cases[] = {
        {Open, KeywordType::OpenElement},
        {EndHeader, KeywordType::EndElementHeader},
        {Close, KeywordType::CloseElement},
        {Name, KeywordType::ParamName},
        {Value, KeywordType::ParamValue},
        {EndParam, KeywordType::EndParam},
        {"", KeywordType::Unrecognized},
        {"\x7D", KeywordType::Unrecognized},
        {"\x8C\xAE", KeywordType::Unrecognized},
        {"\x7D\xAE\x7D", KeywordType::Unrecognized},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataObject::getKeywordType(c.bytes), c.type);

    // Two lead bytes and six different second bytes make 8. The count over all 256 values,
    // together with the list below, rules out any further marker byte.
    int markers = 0;
    for (int byte = 0; byte < 256; ++byte)
        markers += DataObject::isKeywordChar(static_cast<char>(byte)) ? 1 : 0;
    EXPECT_EQ(markers, 8);
    for (unsigned char byte : {0x7D, 0x8C, 0xA7, 0xAB, 0xAE, 0xB1, 0xCA, 0xF0})
        EXPECT_TRUE(DataObject::isKeywordChar(static_cast<char>(byte)));
}

TEST(DataObjectKeyword, EncodesElementsBetweenMarkers)
{
    DataObject root;
    root.name = "Level";
    // Set as b then a, the attributes are expected as a then b, so output follows key order. The
    // empty value still gets its value marker, directly followed by the end of the parameter.
    root.set("b", "2");
    root.set("a", "");
    DataObject& child = root.createChild();
    child.name = "c";
    // An unnamed element without attributes stands only for its children.
    DataObject& unframed = root.createChild();
    unframed.createChild().name = "d";
    EXPECT_EQ(encodingOf(root), Open + "Level" + Name + "a" + Value + EndParam + Name + "b" + Value +
                                     "2" + EndParam + EndHeader + Open + "c" + EndHeader + Close +
                                     Open + "d" + EndHeader + Close + Close);
    // Hashing touches attribute keys alone: c has none yet, so its bytes equal the unhashed form.
    EXPECT_EQ(encodingOf(child, true), Open + "c" + EndHeader + Close);
    child.set("k", "v");
    EXPECT_EQ(encodingOf(child, true),
              Open + "c" + Name + DataObject::hashKey("k") + Value + "v" + EndParam + EndHeader + Close);
}

TEST(DataObjectKeyword, HeaderAndScrambling)
{
    DataObject root;
    std::string header = "old";
    root.writeFileHeader(header, false);
    EXPECT_EQ(header, std::string("\x01", 1) + std::string(31, '\0'));
    root.writeFileHeader(header, true);
    EXPECT_EQ(header[1], 1);
    // Either source sets the flag: the argument below is false, yet the element's own hashing puts
    // 1 in byte 1.
    root.enableAttributeHashing();
    root.writeFileHeader(header, false);
    EXPECT_EQ(header[1], 1);

    DataObject read;
    std::string custom(32, '\0');
    custom[0] = 9;
    // A flag of 2 must read as no hashing, so being non-zero is not enough.
    custom[1] = 2;
    read.readFileHeader(custom);
    EXPECT_EQ(read.version, 9);
    EXPECT_FALSE(read.attributeHashing);

    std::string text = header + "payload";
    const std::string plain = text;
    // The same call scrambles and unscrambles, which is why a second pass restores the text.
    DataObject::scramble(text);
    EXPECT_NE(text, plain);
    EXPECT_NE(text[0], '<');
    DataObject::scramble(text);
    EXPECT_EQ(text, plain);
}

TEST(DataObjectKeyword, ReadsWhatItWrites)
{
    DataObject root;
    root.name = "Config";
    root.set("empty", "");
    root.set("text", "with \"quotes\" & <brackets>\t\n");
    DataObject& child = root.createChild();
    child.name = "Child";
    // A closing marker carries no name, so a Child inside a Child checks that closing follows
    // nesting.
    child.createChild().name = "Child";
    child.createChild().set("k", "v");
    root.createChild().name = "last";

    DataObject back;
    ASSERT_TRUE(back.readFromString(keywordFile(encodingOf(root)), "config.vps"));
    EXPECT_EQ(xmlOf(back), xmlOf(root));
    EXPECT_EQ(back.filename, "config.vps");
    EXPECT_EQ(back.version, 1);
    EXPECT_EQ(back.get("empty", "missing"), "");
}

TEST(DataObjectKeyword, UnnamedRootIsNotFramed)
{
    // With neither name nor attributes, the root writes just its two children side by side. The
    // reader takes the first as root and hangs the second beneath it, so the unnamed level does
    // not survive the trip.
    DataObject root;
    root.createChild().name = "first";
    root.createChild().name = "second";
    DataObject back;
    ASSERT_TRUE(back.readFromString(keywordFile(encodingOf(root)), "p"));
    EXPECT_EQ(xmlOf(back), "<first>\n\t<second/>\n<first/>\n");
}

TEST(DataObjectKeyword, HeaderOnlyFileHoldsNoElement)
{
    std::string text(32, '\0');
    text[0] = 4;
    text[1] = 1;
    DataObject::scramble(text);
    DataObject back;
    ASSERT_TRUE(back.readFromString(text, "p"));
    EXPECT_EQ(back.name, "");
    EXPECT_EQ(back.version, 4);
    EXPECT_TRUE(back.attributeHashing);
    EXPECT_EQ(back.filename, "p");
}

// A whole file ends with its root's closing marker; one cut anywhere after the header, also
// inside a marker, a name or a value, is refused naming the file, with nothing read.
TEST(DataObjectKeyword, AFileCutShortIsRefusedNamingIt)
{
    DataObject written;
    written.name = "Config";
    written.set("key", "value");
    DataObject& child = written.createChild();
    child.name = "Child";
    child.createChild().set("k", "v");
    written.createChild().name = "last";
    const std::string whole = keywordFile(encodingOf(written));
    const std::string message = "Corrupt Data! File ended prematurely!\nError parsing file: cut.vps\n";

    std::vector<std::string> cuts;
    // Starts at 33 because the 32-byte header alone is a valid file holding no element.
    for (std::size_t size = 33; size < whole.size(); ++size)
        cuts.push_back(whole.substr(0, size));
    // Unscrambled, the file would end with a marker that opens an element.
    cuts.push_back(keywordFile(Open + "a" + EndHeader + Open));
    // Ends on a proper closing marker, but that one closes b while a is still open.
    cuts.push_back(keywordFile(Open + "a" + EndHeader + Open + "b" + EndHeader + Close));
    for (const std::string& cut : cuts)
    {
        DataObject root;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(root.readFromString(cut, "cut.vps")) << cut.size() << " bytes";
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), message) << cut.size() << " bytes";
        EXPECT_TRUE(isUntouched(root)) << cut.size() << " bytes";
    }
    DataObject back;
    ASSERT_TRUE(back.readFromString(whole, "whole.vps"));
    EXPECT_EQ(xmlOf(back), xmlOf(written));
}

TEST(DataObjectKeyword, CorruptDataReportsAndBuildsNothing)
{
    // Opens maxReadDepth + 2 elements, as i starts at 0; a limit of 3 would give 5. None is
    // closed, so the depth check has to strike before the end of the data is reached.
    std::string deep;
    for (std::size_t i = 0; i <= DataObject::maxReadDepth + 1; ++i)
        deep += Open + "a" + EndHeader;
    // One element and attribute more than a file may hold.
    std::string crowded = Open + "r" + Name + "k" + Value + "v" + EndParam + EndHeader;
    // The root and its attribute already count as two, so the loop adds maxReadNodes - 1 children:
    // with a limit of 10, 9 children make 11.
    for (std::size_t i = 2; i <= DataObject::maxReadNodes; ++i)
        crowded += Open + "a" + EndHeader + Close;
    crowded += Close;
    // Several of these encodings also end early, yet only the message of the first broken rule is
    // expected, so reading has to stop there.
    const struct
    {
        std::string encoding;
        const char* message;
    } cases[] = {
        {Open + "a" + Open + "b", "Corrupt Data! We've opened a new element without closing the previous one! \n"},
        {Open + "a" + EndHeader + EndHeader + "x", "Corrupt Data! We have closed an element without having opened one!\n"},
        {Open + "a" + EndHeader + Name + "k", "Corrupt Data! We've defined a parameter without having opened an element!\n"},
        {Open + "a" + Value + "v" + EndParam, "Corrupt Data! We have defined a parameter value for an unedefined parameter!\n"},
        {Open + "a" + EndHeader + Value + "v", "Corrupt Data! We have defined a parameter value without having opened an element!\n"},
        {Open + "a" + EndHeader + "x", "Corrupt Data! Unrecognized keyword!\n"},
        {"plain text", "Corrupt Data! Unrecognized keyword!\n"},
        // A marker byte inside a value cuts it and the rest reads as markers.
        {Open + "a" + Name + "k" + Value + "v}w" + EndParam + EndHeader + Close, "Corrupt Data! Unrecognized keyword!\n"},
        {deep, "Corrupt Data! Elements nested too deeply!\n"},
        {crowded, "Corrupt Data! More elements and attributes than a data file may hold!\n"},
    };
    for (const auto& c : cases)
    {
        DataObject root;
        ::testing::internal::CaptureStderr();
        // The header claims hashing, so isUntouched also catches a flag left behind by a failed
        // read.
        EXPECT_FALSE(root.readFromString(keywordFile(c.encoding, true), "bad.vps")) << c.message;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string(c.message) + "Error parsing file: bad.vps\n");
        EXPECT_TRUE(isUntouched(root)) << c.message;
    }
}

class DataObjectKeywordFile : public DataObjectFileTest
{
};

TEST_F(DataObjectKeywordFile, HashedKeysAreFoundByTheirPlainNames)
{
    DataObject root;
    root.name = "Profile";
    root.set("volume", "0.5");
    root.createChild().name = "child";
    root.children[0]->set("k", "v");
    const std::string path = pathOf("profile.vpp");
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(root.saveToFile(path, true, true));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Successfully wrote file: " + path + "\n");

    std::string plain = readFile(path);
    EXPECT_NE(plain[0], '<');
    DataObject::scramble(plain);
    EXPECT_EQ(plain.substr(0, 2), std::string("\x01\x01", 2));

    // Both readers have to accept the keyword form, readAsXml included. The flag from the header
    // lets get find a plain name although the stored key is its hash.
    for (bool asXml : {false, true})
    {
        DataObject back;
        ASSERT_TRUE(asXml ? back.readAsXml(path) : back.readFromFile(path));
        EXPECT_TRUE(back.attributeHashing);
        EXPECT_EQ(back.get("volume", ""), "0.5");
        EXPECT_EQ(back.attributes.count(DataObject::hashKey("volume")), 1u);
        ASSERT_EQ(back.children.size(), 1u);
        EXPECT_EQ(back.children[0]->get("k", ""), "v");
        EXPECT_EQ(back.getFilename(), path);
    }
    EXPECT_FALSE(root.saveToFile(path, false, false));
}

TEST_F(DataObjectKeywordFile, RefusesTextItCannotFrame)
{
    DataObject root;
    root.name = "r";
    // Written as it is, the value would be cut at '}' on reading, so the save must refuse and
    // leave no file behind.
    root.set("k", "a}b");
    const std::string path = pathOf("r.vps");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(root.saveToFile(path, true, false));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Error: a name, key or value holds a keyword marker byte, not written: " + path + "\n");
    EXPECT_FALSE(std::filesystem::exists(path));

    // A key that is written hashed loses its marker byte.
    DataObject keyed;
    keyed.name = "r";
    // The hash is written in decimal digits, none of them a marker byte, so the '}' that blocks a
    // value passes as a key.
    keyed.set("}", "v");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(keyed.saveToFile(path, true, true));
    ::testing::internal::GetCapturedStderr();
}
