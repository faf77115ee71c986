/*
 * Runs a fixed chain of writer functions against one SampleFolder built from the single
 * command-line argument, so that all of them write into the same output folder. Each writer
 * returns a bool, and the first false ends the program with exit code 1 before any later writer is
 * called. Nothing is rolled back here, so a failed run can leave the files of the earlier writers
 * behind. Only when the whole chain has succeeded is the marker file written.
 */
#include "tools/sampledata/AudioData.h"
#include "tools/sampledata/CardPropData.h"
#include "tools/sampledata/CharacterSettingsData.h"
#include "tools/sampledata/ConfigurationData.h"
#include "tools/sampledata/CreditsData.h"
#include "tools/sampledata/GameEndData.h"
#include "tools/sampledata/HudData.h"
#include "tools/sampledata/InterfaceData.h"
#include "tools/sampledata/LoadingScreenData.h"
#include "tools/sampledata/MaterialData.h"
#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/MiniGameTitles.h"
#include "tools/sampledata/ModelImageData.h"
#include "tools/sampledata/ModeratorQuizData.h"
#include "tools/sampledata/RenderingData.h"
#include "tools/sampledata/SampleCharacters.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleModels.h"
#include "tools/sampledata/SampleScripts.h"
#include "tools/sampledata/SampleStateGraphs.h"
#include "tools/sampledata/ScreenData.h"
#include "tools/sampledata/ShaderData.h"
#include "tools/sampledata/ShopData.h"
#include "tools/sampledata/StageData.h"
#include "tools/sampledata/StageEffectsData.h"
#include "tools/sampledata/StartupData.h"
#include "tools/sampledata/TestData.h"
#include "tools/sampledata/TextData.h"
#include "tools/sampledata/TirePropData.h"
#include "tools/sampledata/TitleCardData.h"
#include "tools/sampledata/VoiceOverData.h"

#include <fstream>
#include <iostream>

// Writes the sample data folder the game and its tests run on:
//
//   sampledata OUTPUT_FOLDER
//
// The data folder of the game ("DvdPc") is written below OUTPUT_FOLDER; the file ".generated" is
// written last, so that its presence says the folder is complete.
int main(int argumentCount, char** arguments)
{
    // The count includes the program's own name, so 2 means exactly one argument.
    if (argumentCount != 2)
    {
        std::cerr << "usage: sampledata OUTPUT_FOLDER\n";
        // Exit code 2 marks a wrong call, so that a calling script can tell it from 1, a failed
        // write.
        return 2;
    }
    const SampleFolder folder(arguments[1]);
    // The || operators stop at the first writer that fails, so the writers run strictly from left
    // to right. A new writer joins a condition in the same negated form, or its failure would go
    // unnoticed.
    if (!WriteConfigurationData(folder) || !WriteTextData(folder) || !WriteAudioData(folder) ||
        !WriteInterfaceData(folder) || !WriteHudData(folder) || !WriteRenderingData(folder) ||
        !WriteStageEffectsData(folder))
        return 1;
    if (!WriteShaderData(folder))
        return 1;
    if (!WriteVoiceOverData(folder))
        return 1;
    if (!WriteMaterialData(folder))
        return 1;
    if (!WriteLoadingScreenData(folder))
        return 1;
    if (!WriteSampleModels(folder))
        return 1;
    if (!WriteModelImageData(folder))
        return 1;
    if (!WriteScreenData(folder))
        return 1;
    if (!WriteSampleStateGraphs(folder))
        return 1;
    if (!WriteSampleCharacters(folder) || !WriteCharacterSettingsData(folder) || !WriteCardPropData(folder) ||
        !WriteTirePropData(folder))
        return 1;
    if (!WriteShopData(folder) || !WriteTestData(folder))
        return 1;
    if (!WriteStageData(folder) || !WriteMiniGameData(folder) || !WriteSampleGames(folder) ||
        !WriteModeratorQuizData(folder))
        return 1;
    if (!WriteCreditsData(folder) || !WriteGameEndData(folder) || !WriteStartupData(folder))
        return 1;
    if (!WriteTitleCardData(folder))
        return 1;
    if (!WriteSampleScripts(folder))
        return 1;
    if (!WriteMiniGameTitles(folder))
        return 1;
    // The marker is empty because only its presence counts. Failing to write it also gives exit
    // code 1.
    return folder.WriteText(".generated", "") ? 0 : 1;
}
