#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/events/announcer.h"
#include "vesperengines/events/observer.h"

#include <cstddef>
#include <typeindex>

class DataObject;
struct ClassMemberVarData;

// The root of every reflected class: every object can announce and observe events. The bases are
// public here so that the event system can be used through any object; the registry lists them
// as private, as the stored tables expect.
class PrimoraClass : public Announcer, public Observer
{
public:
    PrimoraClass() = default;
    PrimoraClass(const PrimoraClass&) = default;
    PrimoraClass(PrimoraClass&&) = default;
    PrimoraClass& operator=(const PrimoraClass&) = default;
    PrimoraClass& operator=(PrimoraClass&&) = default;
    ~PrimoraClass() override = default;

    // The root's allocation family makes nothing: only concrete classes are created.
    virtual PrimoraClass* allocate() const { return nullptr; }
    virtual void* allocateV() const { return nullptr; }
    virtual PrimoraClass* clone() const { return nullptr; }
    virtual void* cloneV() const { return nullptr; }

    // Serializer hooks: extra data of a class beyond its registered members.
    virtual void onPreserialize(DataObject& data);
    virtual void onSerialize(DataObject& data);
    virtual void onUnserialize(const DataObject& data);

    // Called after the editor changed member of this object.
    virtual void editorVarCallback(const ClassMemberVarData& member);
    // Called after the editor changed member of neighbour.
    virtual void editorNeighbourVarCallback(const ClassMemberVarData& member, PrimoraClass& neighbour);

    // The run-time type of the object, the key of its class in the registry.
    std::type_index getTypeIndex() const { return std::type_index(typeid(*this)); }

    static void* operator new(std::size_t size) { return AllocationStorage::Obtain<PrimoraClass>(size); }
    static void operator delete(void* p) noexcept { AllocationStorage::Release<PrimoraClass>(p); }
    static void operator delete(void* p, std::size_t) noexcept { AllocationStorage::Release<PrimoraClass>(p); }

    VESPER_TYPE_NAME_IN_CLASS(PrimoraClass, "class PrimoraClass");

private:
    friend class ::RTTISystem;
    friend struct ::AllocationFamilyAccess;
    friend struct SceneTypeRegistration;

    static PrimoraClass* Allocate() { return nullptr; }
    static void* AllocateV() { return nullptr; }
    static void Deallocate(PrimoraClass* p) { delete p; }
    static void DeallocateV(void* p) { Deallocate(static_cast<PrimoraClass*>(p)); }
};

// The registered name of the object's run-time class ("class Transform"); "class PrimoraClass"
// when there is no engine object or the class is not registered.
std::string RuntimeTypeName(const PrimoraClass& object);
