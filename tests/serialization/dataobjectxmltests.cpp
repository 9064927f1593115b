/*
 * Pins down the XML dialect of DataObject from both sides: the exact text the writer gives for a
 * tree, and the tree or error the reader makes of a text. Most checks build a tree, write it with
 * xmlOf, read that text back and compare again, so a change to writer or reader alone shows up as
 * a mismatch. Failed reads are held to their message, to the line they stopped on and to leaving
 * the element untouched. The last tests take the same rules through real files, where overwriting
 * and the remembered file name matter too.
 */
#include <gtest/gtest.h>

#include "serialization/dataobjecttestsupport.h"

namespace
{
// Hands back the element whether or not the read succeeded. A caller that passes no flag notices a
// failure only through the checks it then makes on the tree.
DataObject parsed(const std::string& text, bool* ok = nullptr)
{
    DataObject root;
    const bool result = root.readFromString(text, "test.vpl");
    if (ok != nullptr)
        *ok = result;
    return root;
}
} // namespace

// [SECTION] Writer

TEST(DataObjectXml, WritesTheDialectByteForByte)
{
    // An element with children is closed by its own name followed by a slash, which is the same
    // text a childless element of that name would have. The reader can tell the two apart only by
    // which element is open.
    DataObject level;
    level.name = "Level";
    level.set("a", "1");
    level.createChild().name = "GameObject";
    level.children[0]->set("name", "x");
    EXPECT_EQ(xmlOf(level), "<Level a=\"1\">\n\t<GameObject name=\"x\"/>\n<Level/>\n");

    // A non-root element starts at its own depth.
    DataObject& inner = level.children[0]->createChild();
    // Depth is counted through the parents: Level is 0, GameObject 1 and Transform 2, hence the
    // two tabs although only the inner element is written.
    inner.name = "Transform";
    EXPECT_EQ(xmlOf(inner), "\t\t<Transform/>\n");

    // Writing appends to the string and clears nothing, so a caller that reuses a string must
    // empty it first.
    std::string appended = "kept";
    inner.writeToXmlString(appended);
    EXPECT_EQ(appended, "kept\t\t<Transform/>\n");
}

TEST(DataObjectXml, UnnamedElementWritesItsFirstKeyAfterTheBracket)
{
    DataObject element;
    // With no name, nothing stands between the bracket and the key, not even a blank. The equals
    // sign after the first word is what tells the reader that it is a key and not a name.
    element.set("key", "value");
    EXPECT_EQ(xmlOf(element), "<key=\"value\"/>\n");
    DataObject back = parsed(xmlOf(element));
    EXPECT_EQ(back.name, "");
    EXPECT_EQ(back.attributes, element.attributes);

    DataObject bare;
    EXPECT_EQ(xmlOf(bare), "</>\n");
}

TEST(DataObjectXml, AttributesInByteOrderOfTheirKeys)
{
    DataObject element;
    element.name = "e";
    // Keys sort as text and not as numbers: "10" comes before "9" because '1' is less than '9',
    // and capitals come before small letters. The order of the set calls leaves no trace in the
    // file.
    for (const char* key : {"a", "B", "9", "10"})
        element.set(key, "");
    EXPECT_EQ(xmlOf(element), "<e 10=\"\" 9=\"\" B=\"\" a=\"\"/>\n");
}

TEST(DataObjectXml, EscapesWhatTheReaderWouldChange)
{
    DataObject element;
    element.name = "e";
    // A bare quote would end the value and a bare ampersand could start an escape. Tab and line
    // breaks are written as their character codes 9, 10 and 13 because the reader drops the raw
    // characters inside values.
    element.set("v", "a\"b&c<d>e\tf\ng\rh");
    EXPECT_EQ(xmlOf(element), "<e v=\"a&quot;b&amp;c&lt;d&gt;e&#9;f&#10;g&#13;h\"/>\n");

    // An empty key of a named element would make the whole file unreadable.
    DataObject emptyKey;
    emptyKey.name = "e";
    emptyKey.set("", "v");
    // The pair of quotes stands in for the key. Without it the equals sign would follow no name at
    // all, which the reader refuses.
    EXPECT_EQ(xmlOf(emptyKey), "<e \"\"=\"v\"/>\n");
    bool ok = false;
    DataObject back = parsed(xmlOf(emptyKey), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back.attributes, emptyKey.attributes);
}

TEST(DataObjectXml, EveryValueReadsBackUnchanged)
{
    // Text that already looks escaped must survive as text: an ampersand followed by "amp;" is
    // written with its ampersand escaped once more, so reading undoes just one layer. Control
    // bytes and bytes that are no valid UTF-8 have to pass through as they are.
    const char* values[] = {
        "",
        "say \"hi\"",
        "a & b",
        "<tag attr=\"1\"/>",
        "tab\there",
        "line\nfeed",
        "carriage\rreturn\r\n",
        "&amp; written as text",
        "&#9; &#x41; &",
        "\"&<>\t\n\r",
        "=/ <>",
        "caf\xC3\xA9 \xE2\x80\x93 \x01\x7F\xFF",
        "class std::vector<int,class std::allocator<int> >",
    };
    for (const char* value : values)
    {
        // Each value is tried in three places with different escaping rules: as an attribute
        // value, as an element name and as a key. The second child has no name, so its key also
        // stands directly after the bracket.
        DataObject element;
        element.name = "e";
        element.set("v", value);
        element.createChild().name = value;
        element.createChild().set(value, "k");
        bool ok = false;
        DataObject back = parsed(xmlOf(element), &ok);
        ASSERT_TRUE(ok) << value;
        EXPECT_EQ(back.get("v", "missing"), value);
        // The two children are indexed next, so a wrong count has to end the test here.
        ASSERT_EQ(back.children.size(), 2u) << value;
        EXPECT_EQ(back.children[0]->name, value);
        EXPECT_EQ(back.children[1]->get(value, "missing"), "k") << value;
    }
}

TEST(DataObjectXml, NamesAndKeysEscapeTheDialectsStructure)
{
    // A level named with a blank used to write a file that could not be read back.
    DataObject level;
    // In names and keys a blank, a slash and an equals sign carry structure, so they are written
    // as the codes 32, 47 and 61. In the value "1/2=3" the quotes already protect them and they
    // stay bare. The closing tag needs the same escapes as the opening one, or it would not match
    // it.
    level.name = "My Level";
    level.set("a key", "a value");
    level.set("x/y=z", "1/2=3");
    DataObject& child = level.createChild();
    child.name = "door/left=open";
    EXPECT_EQ(xmlOf(level), "<My&#32;Level a&#32;key=\"a value\" x&#47;y&#61;z=\"1/2=3\">\n"
                            "\t<door&#47;left&#61;open/>\n<My&#32;Level/>\n");
    bool ok = false;
    DataObject back = parsed(xmlOf(level), &ok);
    ASSERT_TRUE(ok);
    // Comparing the written texts covers names, keys, values and nesting in one check.
    EXPECT_EQ(xmlOf(back), xmlOf(level));

    // Values never hold these escapes, so their text is taken as written.
    DataObject value = parsed("<e v=\"&#32;&#47;&#61;\"/>\n");
    EXPECT_EQ(value.get("v", ""), "&#32;&#47;&#61;");
}

TEST(DataObjectXml, BareChildNamedLikeItsParentReadsBack)
{
    // A bare child a inside an open a looks just like the closing tag of its parent. Written in
    // short form, it would close the outer a, so b would land under r and the real closing tag
    // would become one more empty child of r. The writer therefore gives such a child an opening
    // and a closing tag.
    DataObject root;
    root.name = "r";
    DataObject& a = root.createChild();
    a.name = "a";
    a.createChild().name = "a";
    a.createChild().name = "b";
    root.createChild().name = "c";
    // Only the bare same-named child changes its form; everything else stays as before.
    EXPECT_EQ(xmlOf(root), "<r>\n\t<a>\n\t\t<a>\n\t\t<a/>\n\t\t<b/>\n\t<a/>\n\t<c/>\n<r/>\n");

    DataObject back = parsed(xmlOf(root));
    EXPECT_EQ(xmlOf(back), xmlOf(root));
    ASSERT_EQ(back.children.size(), 2u);
    ASSERT_EQ(back.children[0]->children.size(), 2u);
    EXPECT_EQ(back.children[0]->children[1]->name, "b");

    DataObject unnamed;
    // Two empty names are equal as well, so an unnamed bare child of an unnamed parent falls under
    // the same rule and is written in the long form.
    unnamed.createChild();
    unnamed.createChild().name = "x";
    EXPECT_EQ(xmlOf(unnamed), "<>\n\t<>\n\t</>\n\t<x/>\n</>\n");
    DataObject unnamedBack = parsed(xmlOf(unnamed));
    EXPECT_EQ(xmlOf(unnamedBack), xmlOf(unnamed));
}

// [SECTION] Reader

TEST(DataObjectXml, ReaderFormsKeptFromTheDialect)
{
    // The tree is given as the text the writer makes of it, so each case states what was
    // understood and not how the input was laid out.
    const struct
    {
        const char* input;
        const char* tree;
    } cases[] = {
        {"<Level a=\"1\">\n\t<GameObject name=\"x\"/>\n<Level/>\n",
         "<Level a=\"1\">\n\t<GameObject name=\"x\"/>\n<Level/>\n"},
        {"<a x=\"1\">\r\n\t<b/>\r\n<a/>\r\n", "<a x=\"1\">\n\t<b/>\n<a/>\n"},
        // A second top-level element becomes a child of the root.
        {"<a>\n<a/>\n<b/>\n", "<a>\n\t<b/>\n<a/>\n"},
        // Tabs and line breaks are dropped inside values too.
        {"<a v=\"x\ty\nz\"/>", "<a v=\"xyz\"/>\n"},
        // Files written before escaping hold bare "&", "<" and ">" in values.
        {"<a v=\"x & y<z>\"/>", "<a v=\"x &amp; y&lt;z&gt;\"/>\n"},
        // A bare word is prefixed to the next key, or stored empty when a tag later ends.
        {"<a foo b=\"1\"/>", "<a foob=\"1\"/>\n"},
        {"<a foo>\n<b >\n<b/>\n<a/>", "<a>\n\t<b foo=\"\"/>\n<a/>\n"},
    };
    for (const auto& c : cases)
    {
        // In the first case with foo, the word waits for a key and joins b to give foob. In the
        // second no key follows in the tag of a, so the word outlives that tag and ends up on b,
        // with an empty value, when the tag of b ends.
        bool ok = false;
        DataObject root = parsed(c.input, &ok);
        EXPECT_TRUE(ok) << c.input;
        EXPECT_EQ(xmlOf(root), c.tree) << c.input;
    }
}

TEST(DataObjectXml, FailedParseReportsAndBuildsNothing)
{
    // The loop runs from 0 through maxReadDepth + 1 and so opens maxReadDepth + 2 elements, none
    // of them closed. The depth error has to come before the end of the text is reached.
    std::string deep;
    for (std::size_t i = 0; i <= DataObject::maxReadDepth + 1; ++i)
        deep += "<a>";
    // One element and attribute more than a file may hold, in bare elements and in attributes.
    std::string crowded = "<r>";
    for (std::size_t i = 0; i < DataObject::maxReadNodes; ++i)
        crowded += "<a/>";
    // The same key is repeated, so the bound counts attributes as they are read and not the
    // distinct keys an element ends up with.
    std::string attributes = "<r";
    for (std::size_t i = 0; i < DataObject::maxReadNodes; ++i)
        attributes += " k=\"\"";
    const struct
    {
        std::string input;
        const char* message;
    } cases[] = {
        {"<a b=\"1\"", "Error: File ended prematurely"},
        // A file cut short: the root, or a tag, is never closed.
        {"<a x=\"1\">\n\t<b", "Error: File ended prematurely"},
        {"<a x=\"1\">\n\t<b c=\"2\"/>\n", "Error: File ended prematurely"},
        {"<a x=\"1\">\n\t<b c=\"2\">\n\t<b/>\n", "Error: File ended prematurely"},
        {"<a x=\"1\"/>\n<", "Error: File ended prematurely"},
        {"<a x=\"1\">\n\t<b <c/>", "Error: Attempted to open new element in an invalid state"},
        {"<a>\n\t<b/x>", "Error: Invalid syntax on close element"},
        {"<a/", "Error: Invalid syntax on close element"},
        {"<a>/>", "Error: Attempted to navigate up tree beyond root"},
        {"<a x=\"1\">\n\t<b c=\"2\"/>\n<a/>\n>", "Error: Attempted to close element without having opened one"},
        {"<a =\"1\"/>", "Error: Attempted to read param value without having defined param name"},
        {"<a b=1/>", "Error: Param value has no opening quote"},
        {"<a b=", "Error: Param value has no opening quote"},
        {"<a/>x", "Error: Invalid syntax, unexpected character"},
        {deep, "Error: Elements nested too deeply"},
        {crowded, "Error: More elements and attributes than a data file may hold"},
        {attributes, "Error: More elements and attributes than a data file may hold"},
    };
    for (const auto& c : cases)
    {
        // Every case needs a fresh element, since the check at the end compares it with one that
        // was never read into.
        DataObject root;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(root.readFromString(c.input, "data/levels/x.vpl")) << c.input;
        // Each on a line of its own, so the next message does not run on after the path.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string(c.message) + "\nError parsing file: data/levels/x.vpl\n");
        // Holds even when the error comes late: with an x after a closed root, a complete tree has
        // been read by then, and none of it may reach the element.
        EXPECT_TRUE(isUntouched(root)) << c.input;
    }
}

TEST(DataObjectXml, AFileOfAsManyElementsAndAttributesAsMayBeHeldReads)
{
    // The root and its attribute k count as two, so the loop starts at 2 and adds maxReadNodes - 2
    // children. The total is exactly the bound, which must still be accepted.
    std::string full = "<r k=\"v\">";
    for (std::size_t i = 2; i < DataObject::maxReadNodes; ++i)
        full += "<a/>";
    full += "<r/>";
    DataObject root;
    ASSERT_TRUE(root.readFromString(full, "full.vpl"));
    EXPECT_EQ(root.children.size(), DataObject::maxReadNodes - 2);
}

TEST(DataObjectXml, ElementsKeepTheirLinesAndAFailedReadSaysWhereItStopped)
{
    DataObject root;
    ASSERT_TRUE(root.readFromString("<r a=\"1\">\n\t<b/>\n\n\t<c\n\t\tk=\"v\"/>\n<r/>\n", "p"));
    EXPECT_EQ(root.line, 1u);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0]->line, 2u);
    // The line its tag opened on, not the one it closed on.
    EXPECT_EQ(root.children[1]->line, 4u);
    // A copy is no longer the file, so it has no lines.
    EXPECT_EQ(DataObject(root).children[0]->line, 0u);

    const struct
    {
        std::string input;
        std::string message;
        std::uint32_t line;
        std::string element;
    } cases[] = {
        {"<r>\n\t<b k=1/>\n<r/>\n", "Error: Param value has no opening quote", 2, "b"},
        {"<r>\n\t<b k=\"1\">\n\t\t<c", "Error: File ended prematurely", 3, "c"},
        {"<r>\n\t<b/>\n<r/>\nx", "Error: Invalid syntax, unexpected character", 4, "r"},
    };
    for (const auto& c : cases)
    {
        DataObject read;
        // The record gets the bare message, without the line about the file that goes to stderr.
        // Capturing stderr here only keeps the test output quiet.
        DataObject::ReadFailure failure;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(read.readFromString(c.input, "f.vpl", &failure)) << c.input;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(failure.message, c.message) << c.input;
        EXPECT_EQ(failure.line, c.line) << c.input;
        EXPECT_EQ(failure.element, c.element) << c.input;
    }
}

TEST(DataObjectXml, ReadsIntoTheElementItIsCalledOn)
{
    // Reading adds to what the element holds: old attributes stay, children from the text go after
    // the existing ones, and only the name and file name are replaced. A caller that wants nothing
    // but the file's content must start with an empty element.
    DataObject root;
    root.set("old", "1");
    root.createChild().name = "old";
    ASSERT_TRUE(root.readFromString("<r new=\"2\">\n\t<c/>\n<r/>\n", "p"));
    EXPECT_EQ(root.name, "r");
    EXPECT_EQ(root.filename, "p");
    EXPECT_EQ(xmlOf(root), "<r new=\"2\" old=\"1\">\n\t<old/>\n\t<c/>\n<r/>\n");
    // The children must point at the element the call was made on, whatever the reader used while
    // parsing.
    EXPECT_EQ(root.children[1]->parent, &root);
}

TEST(DataObjectXml, HashingTreeReadsHashedKeys)
{
    // Hashing is switched on before the read, so the keys are stored in hashed form as they come
    // in. Looking into attributes directly needs that stored form, while get still takes the plain
    // key.
    DataObject root;
    root.enableAttributeHashing();
    ASSERT_TRUE(root.readFromString("<r name=\"n\">\n\t<c a=\"1\"/>\n<r/>\n", "p"));
    EXPECT_EQ(root.attributes.count("14176396743819860870"), 1u);
    EXPECT_EQ(root.get("name", ""), "n");
    // Elements made during the read take over the setting, otherwise a lookup in a child would use
    // the wrong form of the key.
    EXPECT_TRUE(root.children[0]->attributeHashing);
    EXPECT_EQ(root.children[0]->get("a", ""), "1");
}

// [SECTION] Files

class DataObjectXmlFile : public DataObjectFileTest
{
};

TEST_F(DataObjectXmlFile, SaveAndReadBack)
{
    DataObject level;
    level.name = "Level";
    level.set("name", "a \"quoted\" name");
    level.createChild().name = "root";
    const std::string path = pathOf("level.vpl");

    ::testing::internal::CaptureStderr();
    // The second argument allows overwriting. Success is reported on stderr too, so output there
    // does not mean an error.
    ASSERT_TRUE(level.saveAsXml(path, true));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Successfully wrote file: " + path + "\n");
    EXPECT_EQ(readFile(path), xmlOf(level));

    // Without overwriting, an existing file is left alone and silently refused.
    DataObject other;
    other.name = "other";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(other.saveAsXml(path, false));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readFile(path), xmlOf(level));

    // Both ways of reading must accept the XML form: readFromFile gets no hint about the form and
    // has to recognise it from the text.
    for (bool asXml : {true, false})
    {
        DataObject back;
        ASSERT_TRUE(asXml ? back.readAsXml(path) : back.readFromFile(path));
        EXPECT_EQ(xmlOf(back), xmlOf(level));
        EXPECT_EQ(back.getFilename(), path);
    }
}

TEST_F(DataObjectXmlFile, MissingAndEmptyFilesReadAsFalse)
{
    const std::string missing = pathOf("missing.vpl");
    DataObject root;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(root.readAsXml(missing));
    // The XML reader hands a file it cannot use to the general reader, which reads it again.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Error opening file: " + missing + "\nError opening file: " + missing + "\n");

    const std::string empty = writeFile("empty.vpl", "");
    // The same element goes through all three failed reads, so the final check covers each of
    // them.
    EXPECT_FALSE(root.readFromFile(empty));
    EXPECT_FALSE(root.readAsXml(empty));
    EXPECT_TRUE(isUntouched(root));
}

TEST_F(DataObjectXmlFile, FailedReadKeepsTheFileName)
{
    DataObject root;
    // The name may change only once the parse has succeeded. If it were set earlier, the element
    // would hold the tree of one file under the name of another.
    ASSERT_TRUE(root.readFromFile(writeFile("good.vps", "<a/>")));
    const std::string good = root.filename;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(root.readFromFile(writeFile("bad.vps", "<b>x")));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(root.getFilename(), good);
    EXPECT_EQ(xmlOf(root), "<a/>\n");
}
