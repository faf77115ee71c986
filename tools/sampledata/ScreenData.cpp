#include "tools/sampledata/ScreenData.h"

#include "tools/sampledata/CastTexts.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The tutorial panel: one or two hints, each an icon number and a text.
constexpr const char* kTutorialPanel = R"(swfdecl 1
mode strict
var numberOfTutorials s32 0
array tutorialIcons s32 2
array tutorialText string 2
function Init
function UpdateHudElement
method enableInput
method disableInput
)";

// The pre-game screen: the picture bitmap, three buttons whose hotspots "Init" registers (try out,
// start, back) and the back-to-menu popup.
constexpr const char* kPregame = R"(swfdecl 1
mode strict
var platform string ""
var currentMinigame s32 0
var tryoutButtonEnabled bool false
var startButtonEnabled bool false
var exitButtonEnabled bool false
var showMenuPopup bool false
var isBackToMenuPopUpOpen bool false
function Init emits "RegisterHotspot:340;620" "RegisterHotspot:640;620" "RegisterHotspot:940;620"
function UpdateMenuElement
method replaceTexture
method removeTexture
method closeBackToMenuPopUp emits "closePopup"
method enableInput
method disableInput
bitmap tutorialTexture
)";

// The score screen: the names, the games played, the 15 game slots of a show and the continue button.
constexpr const char* kScore = R"(swfdecl 1
mode strict
var gamesPlayed s32 0
array gamesWon s32 15
var name1 string ""
var name2 string ""
function Init emits "RegisterHotspot:1080;640"
function UpdateMenuElement
method enableInput
method disableInput
)";

// The pause menu: the request's variables, the three volume sliders (numbers the movie writes as the
// player drags), its buttons (resume, options, exit), the back-to-menu popup and the tutorial picture.
constexpr const char* kPauseMenu = R"(swfdecl 1
mode strict
var isTryoutMode bool false
var minigameIndex s32 0
var showMenuPopup bool false
var platform string ""
var soundVolume f32 0
var voiceOverVolume f32 0
var musicVolume f32 0
var isMenuPopUpOpen bool false
function Init emits "RegisterHotspot:640;300" "RegisterHotspot:640;400" "RegisterHotspot:640;500"
function UpdateHudElement
method updateMenu
method replaceTexture
method removeTexture
method disableOptions
method enableOptions
method setAllSliderPositions
method closeBackToMenuPopUp emits "closePopup"
bitmap pauseTexture
)";

struct Movie
{
    const char* path;
    const char* declaration;
};

constexpr Movie kScreenDataMovies[] = {
    {"DvdPc/Pc/Gui/hud/HudTutorial.swf", kTutorialPanel},
    {"DvdPc/Pc/Gui/hud/HudTutorial_move.swf", kTutorialPanel},
    {"DvdPc/Common/Gui/menu/Pregame.swf", kPregame},
    {"DvdPc/Common/Gui/menu/Score.swf", kScore},
    {"DvdPc/Common/Gui/menu/PauseMenu.swf", kPauseMenu},
};

// Pages for several platforms, six cells a row (an unused icon 0 and text empty), UTF-8 texts, CR LF line
// ends.
constexpr const char* kTutorialTable = "ID;Platform;Icon 1;Text 1;Icon 2;Text 2\r\n"
                                       "310;pc;3;Zielen mit der Maus;0;\r\n"
                                       "310;ps3;7;Zielen mit dem Stick;0;\r\n"
                                       "310;wii;8;Zielen mit der Fernbedienung;0;\r\n"
                                       "311;pc;5;Werfen mit der linken Maustaste;6;Abbrechen mit Esc\r\n"
                                       "311;move;9;Werfen mit dem Move-Controller;0;\r\n"
                                       "312;pc;2;Schneller dr\xC3\xBC" "cken;0;\r\n"
                                       "313;pc;4;Leertaste zum \xC3\x9C" "berspringen;0;\r\n";

// The minigame whose pictures the sample shows in full: three for the PC, one for the motion controller;
// every other game has one picture for the PC.
constexpr const char* kTutorialFolder = "DvdPc/Pc/Tutorials/";
constexpr const char* kTutorialMiniGame = "WoLiegtWasMiniGame";
constexpr std::int32_t kPcPictures = 3;
constexpr std::int32_t kPictureWidth = 64;
constexpr std::int32_t kPictureHeight = 36;

bool WriteMovies(const SampleFolder& folder)
{
    SwfMovieSettings settings;
    settings.compressed = true;
    for (const Movie& movie : kScreenDataMovies)
    {
        const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, movie.declaration);
        if (!folder.WriteBytes(movie.path, bytes))
            return false;
    }
    return true;
}

// Picture n: a band that moves across as n grows, so the pictures tell apart.
bool WriteTutorialPicture(const SampleFolder& folder, const std::string& path, std::int32_t number)
{
    const float band = 0.2f * static_cast<float>(number);
    return WriteTgaPicture(folder, path, kPictureWidth, kPictureHeight, [band](float u, float v) {
        const bool inBand = std::abs(u - band) < 0.1f;
        return inBand ? Color32(240, 200, 40, 255) : Color32(PictureByte(0.2f * v), 40, 90, 255);
    });
}

bool WriteTutorialPictures(const SampleFolder& folder)
{
    for (std::int32_t number = 1; number <= kPcPictures; ++number)
    {
        std::string path = kTutorialFolder;
        path += kTutorialMiniGame;
        path += "_0" + std::to_string(number) + ".tga";
        if (!WriteTutorialPicture(folder, path, number))
            return false;
    }
    for (const SampleGame& game : GetSampleGames())
    {
        if (game.className != kTutorialMiniGame &&
            !WriteTutorialPicture(folder, kTutorialFolder + game.className + "_01.tga", 1))
            return false;
    }
    std::string movePath = kTutorialFolder;
    movePath += "Move/";
    movePath += kTutorialMiniGame;
    movePath += "_01.tga";
    return WriteTutorialPicture(folder, movePath, 1);
}
} // namespace

bool WriteScreenData(const SampleFolder& folder)
{
    return WriteMovies(folder) && folder.WriteText("DvdPc/Common/MiniGames/IngameTutorials.csv",
                                                std::string(kTutorialTable) + SampleGameTutorialRows()) &&
           WriteTutorialPictures(folder) && folder.WriteText("DvdPc/Common/Utils/IntroScreen.xml", IntroScreenInfoXml());
}
