#pragma once

struct RegistrationRun;

// The class blocks of the dialogue components: the scene line record, the line and the zone.
// Each registers one class in the order of its list (registrationlist.h).
struct DialogueTypeRegistration
{
    static void RegisterDialogueItem(RegistrationRun& run);
    static void RegisterDialogueLine(RegistrationRun& run);
    static void RegisterDialogueZone(RegistrationRun& run);
};
