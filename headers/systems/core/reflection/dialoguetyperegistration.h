#pragma once

class RTTISystem;

// The registration of the dialogue components: the scene line record, the line and the zone.
struct DialogueTypeRegistration
{
    static void Register(RTTISystem& registry);
    static void RegisterDialogueItem(RTTISystem& registry);
    static void RegisterDialogueLine(RTTISystem& registry);
    static void RegisterDialogueZone(RTTISystem& registry);
};
