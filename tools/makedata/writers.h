// The data maker's writers, by the file each stands in; main runs them in the order it names them.

#pragma once

#include <filesystem>

class Level;
class GameObject;

namespace makedata
{
// icon.cpp: The window icon beside the data folder: a quill drawn at 16 and 32 pixels.
bool WriteWindowIcon(const std::filesystem::path& dataFolder);

// engineconfig.cpp: The engine configuration the game starts with.
bool WriteEngineConfig(const std::filesystem::path& dataFolder);

// sounds.cpp: The sounds below data/sounds/: the interface's and the levels' clips, the character's and the aircraft's.
bool WriteSounds(const std::filesystem::path& folder);

// banks.cpp: The two Studio banks: the master bank with the events the game names and the strings bank.
bool WriteBanks(const std::filesystem::path& folder);

// startlevel.cpp: The start level, whose scene the fly-through and the fire test build on.
// The start level at the engine's scale, where a primitive is 100 units across and the camera's
// near plane is 5: the default camera, which carries the listener, a lit floor with a cube on it,
// a path of stepping stones, the spot where the player enters, the looping wind, and the lights.
Level* MakeStartLevel();
bool WriteStartLevel(const std::filesystem::path& dataFolder);

// colourgrading.cpp: The colour-grading tables: the neutral default and the pause menu's grey.
bool WriteDefaultColourGrading(const std::filesystem::path& dataFolder);
bool WriteGreyColourGrading(const std::filesystem::path& dataFolder);

// skybox.cpp: The night sky box and its face list.
bool WriteNightSkybox(const std::filesystem::path& dataFolder);

// models.cpp: The built-in primitives and the editor's two test models.
bool WritePrimitives(const std::filesystem::path& dataFolder);
bool WriteThreeMeshModel(const std::filesystem::path& dataFolder);
bool WriteTwoBoneModel(const std::filesystem::path& dataFolder);

// fonts.cpp: The UI font with its licence, and the loading screen's copy of it.
bool CopyFont(const std::filesystem::path& dataFolder);
bool CopyLoadingFont(const std::filesystem::path& dataFolder);

// widgettextures.cpp: The widgets' textures and the menus' cards.
bool WriteWidgetTextures(const std::filesystem::path& dataFolder);

// defaulticons.cpp: The project tree's icons.
bool WriteDefaultIcons(const std::filesystem::path& dataFolder);

// runtimefolders.cpp: The folders the game and the editor write into at run time.
bool WriteRunTimeFolders(const std::filesystem::path& dataFolder);

// fadeimages.cpp: The images a fade shows.
bool WriteFadeImages(const std::filesystem::path& dataFolder);

// flythrough.cpp: The fly-through's recorded path and its level.
bool WriteFlythroughPath(const std::filesystem::path& dataFolder);
bool WriteFlythroughLevel(const std::filesystem::path& dataFolder);

// dialogue.cpp: The opening dialogue's scene file.
bool WriteIntroDialogue(const std::filesystem::path& dataFolder);

// mainmenu.cpp: The title screen: the fire's frames and the main menu level with its pages.
bool WriteFireFrames(const std::filesystem::path& dataFolder);
bool WriteMainMenuLevel(const std::filesystem::path& dataFolder);

// editortestlevels.cpp: The two levels the editor's windows are tried on.
bool WriteEditorTestLevel(const std::filesystem::path& dataFolder);
bool WriteEditorSecondTestLevel(const std::filesystem::path& dataFolder);

// butterfly.cpp: The butterfly's model and the archetype the guide swarms are made of.
bool WriteButterflyModel(const std::filesystem::path& dataFolder);
bool WriteButterflyArchetype(const std::filesystem::path& dataFolder);

// avenna.cpp: The player's figure, Avenna, with her skeleton and her one clip.
bool WriteAvennaModel(const std::filesystem::path& dataFolder);

// hub.cpp: The hub, the first playable level: its course, props, grapple course, guides and opening dialogue.
bool WriteHubLevel(const std::filesystem::path& dataFolder);

// speedline.cpp: The camera's speed line archetype.
bool WriteSpeedlineArchetype(const std::filesystem::path& dataFolder);

// kite.cpp: Kite, the chase level.
bool WriteKiteLevel(const std::filesystem::path& dataFolder);

// grappleassets.cpp: The grapple course's lantern, cage and rope models, the reticle's images and the hook's sounds.
bool WriteGrappleAssets(const std::filesystem::path& dataFolder);

// editorarchetypes.cpp: The editor's crate and lamp archetypes with their previews, and the crates' linked copies.
// Copies of the crate archetype, linked to its file, beside the editor test level's cube. The lamp's
// flock is a gameplay behaviour, which wants the plug-in, so the level holds no lamp.
void AddArchetypeCopies(GameObject& root);
bool WriteEditorArchetypes(const std::filesystem::path& dataFolder);

// firetest.cpp: The fire test level.
bool WriteFiretestLevel(const std::filesystem::path& dataFolder);

// level3.cpp: The third level: three sections one above the other.
bool WriteLevel3(const std::filesystem::path& dataFolder);
} // namespace makedata
