#pragma once

struct RegistrationRun;

// The class blocks of the menus: the options screen, the main and pause menus, the menu scripts
// and the credits. Each registers one class in the order of its list (registrationlist.h).
struct MenuTypeRegistration
{
    static void RegisterCreditsController(RegistrationRun& run);
    static void RegisterMainMenu(RegistrationRun& run);
    static void RegisterMenuScripts(RegistrationRun& run);
    static void RegisterPauseMenu(RegistrationRun& run);
    static void RegisterSettings(RegistrationRun& run);
};
