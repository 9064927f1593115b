#pragma once

#include <string>

class Level;

// The operations through which the game loop, menus and behaviours switch, add, restart and
// leave levels. It keeps nothing: it prepares the change on the game engine, whose next frames
// unload the old levels and start the new one.
class LevelManager
{
public:
    // Reads the level file and requests the change to it. A missing, unreadable or unsafe file is
    // logged and changes nothing: the current level and the level as read stay.
    static void LoadLevel(const std::string& path);
    // LoadLevel as a deferred task, run when the game engine forces its tasks; nothing while no game runs.
    static void LoadLevelAsync(const std::string& path);
    // Reads the level file and makes it a running level at once, beside the others.
    static void LoadLevelAdditive(const std::string& path);
    // LoadLevelAdditive as a deferred task; nothing while no game runs.
    static void LoadLevelAsyncAdditive(const std::string& path);
    // Requests another running copy of the level as read.
    static void Restart();
    // Ends the game: idle, and the game loop is asked to stop.
    static void Quit();
    // The first running level whose root is named name, or null.
    static Level* GetLevelByName(const std::string& name);
    // Destroys and frees level; callers pass only a level that the game engine does not hold.
    static void UnloadLevel(Level* level);

private:
    // A new level read from path, its filePath set to path unchanged; null, with an error
    // logged, when the file is missing, refused or fails to read.
    static Level* ReadLevel(const std::string& path, const char* functionName);
    static void QueueTask(const char* name, void (*operation)(const std::string&), const std::string& path);
};
