#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The two-byte markers that frame the keyword form of a data file.
enum class KeywordType : std::uint8_t
{
    OpenElement = 0,
    EndElementHeader = 1,
    CloseElement = 2,
    ParamName = 3,
    ParamValue = 4,
    EndParam = 5,
    Unrecognized = 6,
};

// A tree of named elements with string attributes and owned children: the in-memory form of
// every engine data file, written in an XML dialect and read from it or from the keyword form.
class DataObject
{
public:
    // Readers refuse files whose elements nest deeper than this, so no later walk of a tree
    // read from outside can exhaust the stack.
    static constexpr std::size_t maxReadDepth = 1024;
    // Readers refuse files of more elements and attributes than this together: each costs well
    // over a hundred bytes in memory however few bytes it takes in the file, so the cap keeps a
    // read within a bounded multiple of what it reads. Shipped levels hold under fifty thousand.
    static constexpr std::size_t maxReadNodes = std::size_t(1) << 20;

    std::string name;
    DataObject* parent = nullptr;
    // Path of the file this tree was last read from; set only when a read succeeds.
    std::string filename;
    std::map<std::string, std::string> attributes;
    std::vector<DataObject*> children;
    // Keys are stored as the decimal text of their 64-bit FNV-1a hash.
    bool attributeHashing = false;
    std::uint8_t version = 1;
    // The line of the file on which the element's tag opened, from 1; 0 when the element was not
    // read from the XML dialect. Copies do not take it: they are no longer that file.
    std::uint32_t line = 0;

    // Why a read failed: the reader's message as it printed it (without its line end) and, where
    // the reader knows them, the line it stopped on and the element it was reading.
    struct ReadFailure
    {
        std::string message;
        std::uint32_t line = 0;
        std::string element;
    };

    DataObject();
    // Deep copy without parent and file name.
    DataObject(const DataObject& other);
    // Takes a deep copy of the other's name, attributes, hashing flag and children; keeps its own
    // version, file name and parent.
    DataObject& operator=(const DataObject& other);
    // Deletes the children; does not unlink itself from its parent.
    ~DataObject();

    // [SECTION] Tree
    void free();
    void clearChildren();
    // Removes every attribute and switches hashing off.
    void clearAttributes();
    // Appends a new child that hashes like this element.
    DataObject& createChild();
    // Adopts the child (detaching it from its old parent); false, with nothing changed, for a
    // hashing child of a non-hashing element, a child already listed, this element or one of its
    // ancestors.
    bool addChild(DataObject* child);
    // Leaves the parent's list; the caller owns the element afterwards.
    void detachFromParent();
    // Unlists the child without deleting it; false when it is not a child.
    bool removeChild(DataObject* child);

    // [SECTION] Attributes
    void set(const std::string& key, const std::string& value);
    std::string get(const std::string& key, const std::string& defaultValue) const;
    bool exists(const std::string& key) const;
    void remove(const std::string& key);
    // Rehashes the stored keys (when not yet hashing) and switches every descendant to hashing.
    void enableAttributeHashing();

    const std::vector<DataObject*>& getChildren() const { return children; }
    const std::map<std::string, std::string>& getAttributes() const { return attributes; }
    std::string getFilename() const { return filename; }

    // Decimal text of the 64-bit FNV-1a hash of the key's bytes.
    static std::string hashKey(const std::string& key);

    // [SECTION] Files
    // Reads a file in either form, chosen by its first byte. Each read that fails on the text
    // says why in failure when one is given.
    bool readFromFile(const std::string& path, ReadFailure* failure = nullptr);
    // Reads a file in the XML dialect; one that does not start with "<" goes to readFromFile.
    bool readAsXml(const std::string& path, ReadFailure* failure = nullptr);
    // Parses text in either form as if it were the file at path; a failed parse leaves this
    // element unchanged.
    bool readFromString(const std::string& text, const std::string& path, ReadFailure* failure = nullptr);
    bool saveAsXml(const std::string& path, bool overwrite) const;
    // Writes the keyword form, keys hashed when hashKeys is set.
    bool saveToFile(const std::string& path, bool overwrite, bool hashKeys) const;

    // [SECTION] XML dialect
    // Appends the XML text of this element and its subtree.
    void writeToXmlString(std::string& out) const;
    void print() const;
    // True for the dialect's structural characters.
    static bool isXmlKeywordChar(char c);

    // [SECTION] Keyword form
    // Replaces out by the 32-byte header of the keyword form.
    void writeFileHeader(std::string& out, bool hashKeys) const;
    // Takes the version and the hashing flag from an unscrambled header.
    void readFileHeader(const std::string& text);
    // Appends the (unscrambled) keyword encoding of this element and its subtree.
    void writeToString(std::string& out, bool hashKeys) const;
    static bool isKeywordChar(char c);
    static KeywordType getKeywordType(const std::string& buffer);
    // XORs every byte with the mask of its position; applying it twice restores the text.
    static void scramble(std::string& text);

private:
    explicit DataObject(bool attributeHashing);

    std::string transformKey(const std::string& key) const;
    // Stores an attribute read from a file; keys arrive mostly in ascending order.
    void storeParsed(std::string& key, std::string& value, bool transform);
    // Moves a successfully parsed tree into this element.
    void adoptParsed(DataObject& parsed, bool rootNamed);
    bool parseXml(const std::string& text, const std::string& path, ReadFailure* failure);
    bool parseKeyword(const std::string& text, const std::string& path, ReadFailure* failure);
    // Writes a parse failure to the standard error stream, the message and the file each on a
    // line of its own, and hands it to the caller's failure record.
    static void reportParseFailure(const char* message, const std::string& path, std::uint32_t line,
                                   const std::string& element, ReadFailure* failure);
};
