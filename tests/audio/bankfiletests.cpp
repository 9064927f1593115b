// Our bank format: what is written reads back, and what is not a bank is refused.

#include "systems/audio/bankfile.h"
#include "systems/core/serialization/dataobject.h"

#include <gtest/gtest.h>

namespace
{
// Checks the bank format in both directions: a filled BankFile goes through WriteBank, XML text,
// the parser and ReadBank and must come back equal, while a list of malformed trees must each be
// refused with a reason. The sample here gives its fields values that differ from one another
// where it can, so a swapped or dropped field shows up. Its fractions, such as 0.75 and 2.5, are
// exact in binary, which lets the round trip compare floats without a tolerance.
BankFile SampleBank()
{
    BankFile bank;
    BankEvent event;
    event.id = "7";
    event.fadeOutMs = 250;
    event.spatial = true;
    event.parameters.push_back(BankParameter{"Intensity", -1.0f, 2.5f, 0.5f});
    event.layers.push_back(BankLayer{"sounds/a.wav", 0.75f, true, false, ""});
    event.layers.push_back(BankLayer{"sounds/b.ogg", 1.0f, false, true, "Intensity"});
    bank.events["7"] = event;
    return bank;
}

TEST(BankFileTest, ABankAndAStringsBankReadBackAsWritten)
{
    BankFile strings;
    strings.isStrings = true;
    strings.paths["event:/level1BGM"] = "7";
    // The strings bank has paths and no events, the sample has events and no paths. For the
    // strings bank the inner loop therefore does not run, and the comparisons of flag, paths and
    // event count do the work.
    for (const BankFile& written : {SampleBank(), strings})
    {
        DataObject root;
        WriteBank(written, root);
        std::string text;
        root.writeToXmlString(text);
        DataObject parsed;
        // Going through text, not straight from tree to tree, brings the number formatting and
        // parsing into the test.
        ASSERT_TRUE(parsed.readFromString(text, "bank.bank"));
        BankFile read;
        std::string reason;
        ASSERT_TRUE(ReadBank(parsed, read, reason)) << reason;
        EXPECT_EQ(read.isStrings, written.isStrings);
        EXPECT_EQ(read.paths, written.paths);
        ASSERT_EQ(read.events.size(), written.events.size());
        for (const auto& [id, event] : written.events)
        {
            const BankEvent& back = read.events.at(id);
            EXPECT_EQ(back.fadeOutMs, event.fadeOutMs);
            EXPECT_EQ(back.spatial, event.spatial);
            // The sizes are asserted before the indexing below, which would otherwise read past
            // the end of a short vector.
            ASSERT_EQ(back.layers.size(), 2u);
            EXPECT_EQ(back.layers[1].file, "sounds/b.ogg");
            EXPECT_EQ(back.layers[0].volume, 0.75f);
            EXPECT_TRUE(back.layers[0].loop);
            EXPECT_TRUE(back.layers[1].stream);
            EXPECT_EQ(back.layers[1].parameter, "Intensity");
            ASSERT_EQ(back.parameters.size(), 1u);
            EXPECT_EQ(back.parameters[0].minimum, -1.0f);
            EXPECT_EQ(back.parameters[0].maximum, 2.5f);
            EXPECT_EQ(back.parameters[0].defaultValue, 0.5f);
        }
    }
}

TEST(BankFileTest, TreesThatAreNoBankAreRefused)
{
    // Each tree breaks a rule: wrong root, version missing or not 1, an id or path missing or
    // repeated, a number malformed or out of range, a layer file outside the sound folder, or a
    // parameter the event does not declare. A range needs width, so min 1 with max 1 fails, and a
    // default of 3 fails where no range is given.
    const char* cases[] = {
        "<Level kind=\"1\"><Level/>",
        "<Bank version=\"2\"><Bank/>",
        "<Bank kind=\"1\"><Bank/>",
        "<Bank version=\"1\"><event fadeOut=\"0\"/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"/><event id=\"1\"/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\" fadeOut=\"-5\"/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\" fadeOut=\"12ms\"/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\" spatial=\"2\"/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"><layer file=\"../secret.wav\"/><event/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"><layer file=\"/etc/passwd\"/><event/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"><layer volume=\"1\"/><event/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"><layer file=\"a.wav\" volume=\"loud\"/><event/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"><layer file=\"a.wav\" volume=\"nan\"/><event/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"><layer file=\"a.wav\" parameter=\"Gone\"/><event/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"><parameter name=\"P\" min=\"1\" max=\"1\"/><event/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"><parameter name=\"P\" default=\"3\"/><event/><Bank/>",
        "<Bank version=\"1\"><event id=\"1\"><parameter name=\"P\"/><parameter name=\"P\"/><event/><Bank/>",
        "<Strings><path id=\"1\"/><Strings/>",
        "<Strings><path id=\"1\" value=\"event:/a\"/><path id=\"2\" value=\"event:/a\"/><Strings/>",
    };
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        DataObject root;
        // Parsing has to succeed, so that the refusal below comes from ReadBank and not from the
        // XML reader.
        ASSERT_TRUE(root.readFromString(text, "bad.bank"));
        BankFile bank;
        std::string reason;
        EXPECT_FALSE(ReadBank(root, bank, reason));
        EXPECT_FALSE(reason.empty());
    }
}
} // namespace
