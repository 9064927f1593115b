/*
 * Connects files on disk with the element readers and writers of the serializer, for levels,
 * single game objects, settings objects and lists of named values. Saving builds the complete tree
 * in memory, adds a pointer table where pointers are tracked, and only then writes the text.
 * Loading checks that the file exists, parses it into a tree and fills the target from that. Trees
 * with a pointer table go through ReadWithTable, which keeps the order of table, objects and
 * pointer fix-up. The work on trees and files runs inside Guarded, so a standard exception ends as
 * a logged failure.
 */
#include "systems/core/serialization/serializer.h"

#include "systems/core/files/filehelpers.h"
#include "systems/core/reflection/numbertext.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializersupport.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <exception>
#include <filesystem>
#include <system_error>

using namespace SerializerSupport;

namespace
{
bool FileExists(const std::string& path)
{
    // The overload with an error code reports trouble as false instead of throwing, which matters
    // because callers use this check outside Guarded. A directory gives false too.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Parses the file into root: the XML reader first when the path ends in xmlEnding (both readers
// accept either form). A file that does not parse (damaged, cut short, unreadable) is refused
// whole, so no half-read tree reaches the readers and no caller takes it for a success.
bool ParseFile(DataObject& root, const std::string& path, char xmlEnding, const char* function)
{
    DataObject::ReadFailure failure;
    // An empty path must be ruled out before back() is called. With 'l' as the ending, "a.xml"
    // goes to readAsXml; with 'z' the same path goes to readFromFile.
    const bool parsed = !path.empty() && path.back() == xmlEnding ? root.readAsXml(path, &failure)
                                                                  : root.readFromFile(path, &failure);
    if (!parsed)
        LogError("\"" + path + "\" could not be parsed" + DescribeReadFailure(failure) + "; nothing is read from it",
                 function);
    return parsed;
}

bool WriteTree(const DataObject& root, const std::string& path)
{
    // The text is complete before the file is touched, so an exception while building it leaves
    // the file on disk alone.
    std::string text;
    root.writeToXmlString(text);
    return WriteStringToFile(text, path, 1);
}

// Runs a file function; an exception (a hook's, or running out of memory) is logged as a failure.
template<typename Action>
bool Guarded(const char* function, const std::string& path, Action action)
{
    try
    {
        // The action's own result is passed through unchanged, so false can mean a refusal the
        // action has logged itself or an exception logged below.
        return action();
    }
    catch (const std::exception& error)
    {
        LogError(std::string(error.what()) + " while handling \"" + path + "\"", function);
        return false;
    }
}

const TypeData* LevelType()
{
    RTTISystem* registry = EngineRegistry();
    return registry != nullptr ? registry->LookupType<Level>() : nullptr;
}

// Reads a complete tree: pointer table, the top reader, fix-up. A whole object read from its own
// file (settings, the editor's arrangement) is refused when a pointer in it names an object of
// another type; a level keeps the rest with that pointer null.
template<typename Read>
bool ReadWithTable(const DataObject& root, Read read, bool refuseMistypedPointers = false)
{
    OldAddressMap oldAddresses;
    LoadedObjectMap loaded;
    PointerSlotList slots;
    // The table turns old addresses into ids, and the reader turns ids into new addresses; the
    // fix-up needs both, so it comes last.
    Serializer::readPointerTable(root, oldAddresses);
    const bool ok = read(&loaded, &slots);
    // This runs even when the read failed, because queued slots hold old addresses from the file
    // until the fix-up puts a live address or null in their place.
    const bool fitted = Serializer::fixPointers(std::move(oldAddresses), std::move(loaded), std::move(slots));
    return ok && (fitted || !refuseMistypedPointers);
}
} // namespace

// [SECTION] Levels

bool Serializer::levelToDataObject(Level* level, DataObject& element)
{
    // The ids are handed out while the level is written, so the table can only be written once
    // serializeLevel is done. On failure the element may be partly filled and has no table.
    PointerIdMap ids;
    if (!serializeLevel(level, element, &ids))
        return false;
    writePointerTable(element, ids);
    return true;
}

bool Serializer::saveLevelToFile(Level* level, const std::string& path)
{
    return Guarded("Serializer::saveLevelToFile", path, [&] {
        DataObject root;
        if (!levelToDataObject(level, root))
        {
            LogError("The level could not be written whole; \"" + path + "\" is left as it was",
                     "Serializer::saveLevelToFile");
            return false;
        }
        return WriteTree(root, path);
    });
}

bool Serializer::unserializeLevelData(Level* level, const DataObject& element)
{
    const DataObject* levelElement = &element;
    // Of a multi-level tree only the first child is read. The pointer table is then looked up
    // below that child, not below the wrapper.
    if (element.name == "MultiLevel")
    {
        if (element.children.empty())
        {
            LogError("A multi-level tree without levels", element, "Serializer::unserializeLevelData");
            return false;
        }
        levelElement = element.children.front();
    }
    return ReadWithTable(*levelElement, [&](LoadedObjectMap* loaded, PointerSlotList* slots) {
        return unserializeLevel(level, *levelElement, loaded, slots);
    });
}

bool Serializer::loadLevelFile(Level*& out, const std::string& path)
{
    // The level is made before the file is looked at, so out holds a new level even when the
    // result is false for a missing or damaged file. It is null only when the class cannot be
    // created. Callers have to look at both.
    const TypeData* type = LevelType();
    if (type == nullptr || type->create == nullptr)
    {
        LogError("class Level cannot be created", "Serializer::loadLevelFile");
        out = nullptr;
        return false;
    }
    out = static_cast<Level*>(type->create());
    if (!FileExists(path))
        return false;
    return Guarded("Serializer::loadLevelFile", path, [&] {
        DataObject root;
        if (!ParseFile(root, path, 'l', "Serializer::loadLevelFile"))
            return false;
        return unserializeLevelData(out, root);
    });
}

Level* Serializer::createLevelFromFile(const std::string& path)
{
    // These checks come first so that a missing file gives null here, where loadLevelFile alone
    // would hand back a freshly made level.
    const TypeData* type = LevelType();
    if (type == nullptr || type->create == nullptr || !FileExists(path))
        return nullptr;
    Level* level = nullptr;
    loadLevelFile(level, path);
    return level;
}

// [SECTION] Archetypes

bool Serializer::saveGameObjectToFile(GameObject* object, const std::string& path)
{
    return Guarded("Serializer::saveGameObjectToFile", path, [&] {
        DataObject root;
        PointerIdMap ids;
        if (!serializeGameObject(object, root, &ids))
        {
            LogError("The object could not be written whole; \"" + path + "\" is left as it was",
                     "Serializer::saveGameObjectToFile");
            return false;
        }
        writePointerTable(root, ids);
        return WriteTree(root, path);
    });
}

bool Serializer::loadGameObjectFile(GameObject*& object, const std::string& path)
{
    if (!FileExists(path))
        return false;
    return Guarded("Serializer::loadGameObjectFile", path, [&] {
        DataObject root;
        if (!ParseFile(root, path, 'z', "Serializer::loadGameObjectFile"))
            return false;
        // Without an object to fill, one is made from the class the root names. The type name is
        // tried first, and the decimal hash only when that name finds no type.
        if (object == nullptr)
        {
            RTTISystem* registry = EngineRegistry();
            const TypeData* base = registry ? registry->LookupType<GameObject>() : nullptr;
            const std::string* typeName = FindAttribute(root, "type_name");
            const TypeData* type = registry && typeName ? registry->FindType(*typeName) : nullptr;
            if (type == nullptr && registry != nullptr)
            {
                if (const auto hash = FindAttribute(root, "hash_code"))
                {
                    const auto code = NumberText::TryParseUInt64(*hash, 10);
                    type = code ? registry->FindTypeByHash(*code) : nullptr;
                }
            }
            // The kind is tested before the casts to ClassData, and the order of the conditions
            // keeps each cast behind its check. A class outside the GameObject family is refused
            // because the result is handed out as a GameObject.
            if (type == nullptr || base == nullptr || type->kind != Class || type->create == nullptr ||
                !IsClassOrDerived(static_cast<const ClassData&>(*type), static_cast<const ClassData&>(*base)))
            {
                LogError("The archetype's root names no game object class that can be made", root,
                         "Serializer::loadGameObjectFile");
                return false;
            }
            const auto& cls = static_cast<const ClassData&>(*type);
            // create returns the start of the full object, while the caller needs its GameObject
            // part, which may lie at another address. As object is a reference, the caller holds
            // the new object even if the read below fails.
            object = static_cast<GameObject*>(ToBase(cls.create(), cls, static_cast<const ClassData&>(*base)));
        }
        return ReadWithTable(root, [&](LoadedObjectMap* loaded, PointerSlotList* slots) {
            return unserializeGameObject(object, root, loaded, slots);
        });
    });
}

// [SECTION] Settings and profiles

bool Serializer::saveToFile(void* object, const ClassData& cls, const std::string& path, bool withPointerTable)
{
    return Guarded("Serializer::saveToFile", path, [&] {
        DataObject root;
        PointerIdMap ids;
        // Without a pointer table no ids are collected, so a null map is passed and the table step
        // below is skipped as well.
        if (!serializeClass(object, root, cls, withPointerTable ? &ids : nullptr))
        {
            LogError("The " + cls.name + " could not be written whole; \"" + path + "\" is left as it was",
                     "Serializer::saveToFile");
            return false;
        }
        if (withPointerTable)
            writePointerTable(root, ids);
        return WriteTree(root, path);
    });
}

bool Serializer::loadFromFile(void* object, const ClassData& cls, const std::string& path, bool withPointerTable)
{
    if (!FileExists(path))
        return false;
    return Guarded("Serializer::loadFromFile", path, [&] {
        DataObject root;
        if (!ParseFile(root, path, 'z', "Serializer::loadFromFile"))
            return false;
        // With neither map nor slot list, pointers that are not owned cannot be restored, and
        // after-read steps run at once instead of waiting for a fix-up.
        if (!withPointerTable)
            return unserializeClass(object, root, cls, nullptr, nullptr);
        return ReadWithTable(
            root,
            [&](LoadedObjectMap* loaded, PointerSlotList* slots) {
                return unserializeClass(object, root, cls, loaded, slots);
            },
            true);
    });
}

void Serializer::serializeObjects(const NamedSettingList& settings, DataObject& root)
{
    for (const NamedSetting& setting : settings)
    {
        DataObject& child = root.createChild();
        // The child is created even for a setting without a type; it then holds nothing but its
        // name.
        child.name = setting.name;
        if (setting.type != nullptr)
            serializeValue(setting.address, setting.name, child, *setting.type, nullptr);
    }
}

bool Serializer::unserializeObjects(const NamedSettingList& settings, const DataObject& root)
{
    bool ok = true;
    for (const NamedSetting& setting : settings)
    {
        // A setting the file does not mention keeps its present value and does not count as a
        // failure, so files with fewer settings still load.
        const DataObject* child = FirstChildNamed(root, setting.name);
        if (child == nullptr || setting.type == nullptr)
            continue;
        // The call stands left of "&& ok" so that later settings are still read after one has
        // failed.
        ok = unserializeValue(setting.address, setting.name, *child, *setting.type, nullptr, nullptr) && ok;
    }
    return ok;
}

bool Serializer::saveObjectsToFile(const NamedSettingList& settings, const std::string& path)
{
    return Guarded("Serializer::saveObjectsToFile", path, [&] {
        DataObject root;
        serializeObjects(settings, root);
        return WriteTree(root, path);
    });
}

bool Serializer::loadObjectsFromFile(const NamedSettingList& settings, const std::string& path)
{
    if (!FileExists(path))
        return false;
    return Guarded("Serializer::loadObjectsFromFile", path, [&] {
        DataObject root;
        if (!ParseFile(root, path, 'l', "Serializer::loadObjectsFromFile"))
            return false;
        return unserializeObjects(settings, root);
    });
}

// [SECTION] In-memory copies

bool Serializer::copyGameObject(GameObject& prototype, GameObject& copy)
{
    // The copy goes through a tree in memory, so it uses the same readers and writers as a file
    // does.
    DataObject tree;
    PointerIdMap ids;
    if (!serializeGameObject(&prototype, tree, &ids))
        return false;
    LoadedObjectMap loaded;
    PointerSlotList slots;
    const bool ok = unserializeGameObject(&copy, tree, &loaded, &slots);
    // The ids give the old addresses directly, so no table has to be written and read back. A
    // pointer whose old address leads to no object loaded into the copy becomes null.
    fixPointers(oldAddressesOf(ids), std::move(loaded), std::move(slots));
    return ok;
}
