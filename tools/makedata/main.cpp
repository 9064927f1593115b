// Writes the game's own small data set through the engine's own writers, so the files follow
// the formats as they grow: run it with the repository's data folder as its argument.

#include "helpers.h"
#include "writers.h"

#include "systems/audio/audiostudio.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/vesperengine.h"

#include <cstdio>
#include <filesystem>

using namespace makedata;

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: makedata <data folder>\n");
        return 2;
    }
    const fs::path dataFolder = argv[1];
    const fs::path bankFolder = dataFolder / fs::path(AudioStudio::masterBankPath).parent_path().lexically_relative("data");
    for (const fs::path& folder : {dataFolder / "levels", dataFolder / "sounds", bankFolder})
        if (!MakeFolder(folder))
            return 1;

    if (!WriteWindowIcon(dataFolder))
    {
        std::fprintf(stderr, "makedata: cannot write the window icon\n");
        return 1;
    }

    VesperEngine engine;
    engine.rttiSys().Initialize();
    // In the order the committed data set was written in: each level is built in an engine that
    // the writers before it have already filled, so moving a writer may change what another writes.
    const bool written = WriteEngineConfig(dataFolder) &&
                         WriteSounds(dataFolder / "sounds") &&
                         WriteBanks(bankFolder) &&
                         WriteStartLevel(dataFolder) &&
                         WriteDefaultColourGrading(dataFolder) &&
                         WriteNightSkybox(dataFolder) &&
                         WritePrimitives(dataFolder) &&
                         WriteTwoBoneModel(dataFolder) &&
                         CopyFont(dataFolder) &&
                         WriteWidgetTextures(dataFolder) &&
                         WriteDefaultIcons(dataFolder) &&
                         WriteRunTimeFolders(dataFolder) &&
                         WriteGreyColourGrading(dataFolder) &&
                         WriteFadeImages(dataFolder) &&
                         WriteFlythroughPath(dataFolder) &&
                         WriteFlythroughLevel(dataFolder) &&
                         WriteIntroDialogue(dataFolder) &&
                         WriteFireFrames(dataFolder) &&
                         WriteMainMenuLevel(dataFolder) &&
                         WriteEditorTestLevel(dataFolder) &&
                         WriteEditorSecondTestLevel(dataFolder) &&
                         WriteButterflyModel(dataFolder) &&
                         WriteButterflyArchetype(dataFolder) &&
                         WriteAvennaModel(dataFolder) &&
                         WriteHubLevel(dataFolder) &&
                         WriteThreeMeshModel(dataFolder) &&
                         WriteSpeedlineArchetype(dataFolder) &&
                         WriteKiteLevel(dataFolder) &&
                         CopyLoadingFont(dataFolder) &&
                         WriteGrappleAssets(dataFolder) &&
                         WriteEditorArchetypes(dataFolder) &&
                         WriteFiretestLevel(dataFolder) &&
                         WriteLevel3(dataFolder);
    // The start level's source loaded its clip through the asset engine.
    AssetEngine::UnloadAll();
    return written ? 0 : 1;
}
