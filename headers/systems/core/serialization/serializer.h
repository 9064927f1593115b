#pragma once

#include "systems/core/serialization/namedsetting.h"
#include "systems/core/serialization/pointermaps.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DataObject;
class GameObject;
class Level;
struct ArrayData;
struct ClassData;
struct TypeData;

// Writes reflected objects into element trees and rebuilds them: members with the serialize
// flag, owned pointees inside their owner, pointers between written objects through ids, and
// the hooks onPreserialize, onSerialize and onUnserialize of PrimoraClass.
//
// Files never hold heap addresses: where the layout has an address (the "this" attribute, a
// pointer member, the pointer table, the address attributes of array elements) it holds the
// pointer key of the address's id (id + 1, so 0 stays null), which readers only match.
namespace Serializer
{
// [SECTION] Writing objects

// The object element of object taken as an object of cls; false when any member could not be written.
bool serializeClass(void* object, DataObject& element, const ClassData& cls, PointerIdMap* ids);
bool serializeGameObject(GameObject* object, DataObject& element, PointerIdMap* ids);
// The level element, named after the level's root object, with the renderer settings child.
bool serializeLevel(Level* level, DataObject& element, PointerIdMap* ids);
// The array element into element, which the caller has created and named.
bool serializeArray(void* array, DataObject& element, const ArrayData& type, bool ownsPointee, PointerIdMap* ids);
// The pointee entry named name for the pointer at object + offset, written as the pointee's
// dynamic class; false when the pointer is null or its dynamic class is not registered.
bool serializePointee(DataObject& element, const std::string& name, void* object, std::uint64_t offset,
                      const TypeData& pointerType, PointerIdMap* ids);
// One named value written as a member of that name would be (arrays as owning, pointers as pointees).
bool serializeValue(void* address, const std::string& name, DataObject& element, const TypeData& type, PointerIdMap* ids);
// The id of address (-1 for null), entered on first use.
int getPointerId(const void* address, PointerIdMap& ids);
// Appends the "PointerTable" child: each id with its pointer key, then "count".
void writePointerTable(DataObject& element, const PointerIdMap& ids);
// What stands in a file for the address that has id: id + 1.
std::int64_t pointerKey(int id);
// The old-address map of an in-memory copy, for reading a tree written with ids without a table.
OldAddressMap oldAddressesOf(const PointerIdMap& ids);

void callOnPreserialize(void* object, const ClassData& cls, DataObject& element);
void callOnSerialize(void* object, const ClassData& cls, DataObject& element);

// [SECTION] Reading objects

// One read fills at most this many elements of number and text arrays (a string's characters
// among them), all arrays of the tree together. Each such element costs the running copy of a
// level an address entry and two attributes, so a tree beyond this is refused as damage rather
// than let grow the game past its memory; the largest shipped level holds a few thousand.
constexpr std::size_t maxReadArrayElements = std::size_t(1) << 17;

// Fills object from an object element of exactly cls; false, with nothing read, for another class.
bool unserializeClass(void* object, const DataObject& element, const ClassData& cls, LoadedObjectMap* loaded,
                      PointerSlotList* slots);
// Fills object, rebuilding its components and children; the caller sets the owner links.
bool unserializeGameObject(GameObject* object, const DataObject& element, LoadedObjectMap* loaded, PointerSlotList* slots);
bool unserializeLevel(Level* level, const DataObject& element, LoadedObjectMap* loaded, PointerSlotList* slots);
bool unserializeArray(void* array, const DataObject& element, const ArrayData& type, bool ownsPointee,
                      LoadedObjectMap* loaded, PointerSlotList* slots);
// Fills, or creates, the pointee of the pointer at object + offset from the first child named
// name; an object it replaces is freed.
bool unserializePointee(const DataObject& element, const std::string& name, void* object, std::uint64_t offset,
                        const TypeData& pointeeType, LoadedObjectMap* loaded, PointerSlotList* slots);
bool unserializeValue(void* address, const std::string& name, const DataObject& element, const TypeData& type,
                      LoadedObjectMap* loaded, PointerSlotList* slots);
// Enters address under id (the last registration wins); nothing for id -1, null or no map.
void registerLoadedObject(void* address, int id, LoadedObjectMap* loaded, const TypeData* type = nullptr);
void readPointerTable(const DataObject& element, OldAddressMap& oldAddresses);
// Points every queued slot at the object rebuilt from the key it holds, or at null.
// False when a pointer named an object of another type (it is left null).
bool fixPointers(OldAddressMap oldAddresses, LoadedObjectMap loaded, PointerSlotList slots);
void callOnUnserialize(void* object, const ClassData& cls, const DataObject& element);

// [SECTION] Files and roots

bool saveLevelToFile(Level* level, const std::string& path);
// The level element with its pointer table.
bool levelToDataObject(Level* level, DataObject& element);
// Makes a new level in out (the caller owns it, even when the read fails) and fills it from the file.
bool loadLevelFile(Level*& out, const std::string& path);
// The level read from the file, whatever the read's result; null without a file.
Level* createLevelFromFile(const std::string& path);
// Fills level from a level element or from the first level of a "MultiLevel" element.
bool unserializeLevelData(Level* level, const DataObject& element);
bool saveGameObjectToFile(GameObject* object, const std::string& path);
// Fills object from an archetype file; a null object is first made of the file's class.
bool loadGameObjectFile(GameObject*& object, const std::string& path);
bool saveToFile(void* object, const ClassData& cls, const std::string& path, bool withPointerTable);
bool loadFromFile(void* object, const ClassData& cls, const std::string& path, bool withPointerTable);
// Appends one child per setting, named like it, to root.
void serializeObjects(const NamedSettingList& settings, DataObject& root);
// Reads each setting from root's first child of its name; false when one could not be read.
bool unserializeObjects(const NamedSettingList& settings, const DataObject& root);
bool saveObjectsToFile(const NamedSettingList& settings, const std::string& path);
// False when the file is missing or a setting's element could not be read; the others are still read.
bool loadObjectsFromFile(const NamedSettingList& settings, const std::string& path);

// [SECTION] In-memory copies

// Writes prototype into a temporary tree and reads it into copy, pointers inside the copy
// pointing into the copy.
bool copyGameObject(GameObject& prototype, GameObject& copy);
} // namespace Serializer
