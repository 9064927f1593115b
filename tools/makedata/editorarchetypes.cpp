// The editor's crate and lamp archetypes with their previews, and the crates' linked copies.

#include "helpers.h"
#include "writers.h"

#include "vesperengines/archetype.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/transform.h"

#include <filesystem>
#include <string>
#include <vector>

namespace makedata
{
namespace
{
constexpr const char* crateArchetype = "data/Archetypes/Crate.vpa";
constexpr const char* lampArchetype = "data/Archetypes/Lamp.vpa";

// A root with one child, the lid, and nothing drawn: the test level's views tell its cube from
// others of the same model, so the crate's copies there stay invisible.
void FillCrate(GameObject& object)
{
    AddObject(object, "Lid", Vec3D(0.0f, 55.0f, 0.0f));
}

// A slim post with a flower on top, whose flock (of no butterflies) is kept around that flower:
// a component that refers to its own object's child.
void FillLamp(GameObject& object)
{
    AddModelObject(object, "Post", Vec3D(0.0f, 100.0f, 0.0f), "data/primitives/Cube.qx", Vec3D(0.2f, 2.0f, 0.2f));
    GameObject* flower =
        AddModelObject(object, "Flower", Vec3D(0.0f, 220.0f, 0.0f), "data/primitives/Sphere.qx", Vec3D(0.4f, 0.4f, 0.4f));
    ButterflyFlock flock;
    flock.target = flower;
    flock.num = 0;
    object.AddComponent(flock);
}

// A 128 x 128 preview beside the archetype file: a light square on a dark ground, tinted.
bool WriteArchetypePreview(const fs::path& file, unsigned char red, unsigned char green, unsigned char blue)
{
    constexpr int size = 128;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 3));
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            const bool inside = row >= 24 && row < 104 && column >= 24 && column < 104;
            unsigned char* pixel = &pixels[static_cast<std::size_t>((row * size + column) * 3)];
            pixel[0] = inside ? red : 40;
            pixel[1] = inside ? green : 40;
            pixel[2] = inside ? blue : 48;
        }
    return SaveImageDDS(Archetype::PreviewPath(file.string()), size, size, 3, pixels.data());
}
} // namespace

void AddArchetypeCopies(GameObject& root)
{
    struct Copy
    {
        const char* name;
        Vec3D position;
        void (*fill)(GameObject&);
        const char* archetype;
    };
    const Copy copies[] = {
        {"Crate A", Vec3D(300.0f, 50.0f, -300.0f), FillCrate, crateArchetype},
        {"Crate B", Vec3D(450.0f, 50.0f, -300.0f), FillCrate, crateArchetype},
    };
    for (const Copy& copy : copies)
    {
        GameObject* object = AddObject(root, copy.name, copy.position);
        copy.fill(*object);
        RegisteredMember<std::string>(*object, "archetypePath") = copy.archetype;
    }
}

bool WriteEditorArchetypes(const fs::path& dataFolder)
{
    struct Written
    {
        const char* path;
        const char* name;
        void (*fill)(GameObject&);
        unsigned char colour[3];
    };
    const Written archetypes[] = {
        {crateArchetype, "Crate", FillCrate, {200, 150, 90}},
        {lampArchetype, "Lamp", FillLamp, {230, 220, 120}},
    };
    for (const Written& archetype : archetypes)
    {
        GameObject root;
        root.SetName(archetype.name);
        root.AddComponent<Transform>();
        archetype.fill(root);
        const fs::path file = dataFolder / fs::path(archetype.path).lexically_relative("data");
        if (!SaveArchetype(root, dataFolder, archetype.path) ||
            !WriteArchetypePreview(file, archetype.colour[0], archetype.colour[1], archetype.colour[2]))
            return false;
    }
    return true;
}
} // namespace makedata
