#include "tools/sampledata/InterfaceData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <string>
#include <vector>

namespace
{
// The fonts library holds no variables or functions of its own.
constexpr const char* kFontsDeclaration = "swfdecl 1\n"
                                          "# The fonts every interface movie shares.\n";

// The message box: a headline, a text, a full-width text and two buttons with labels, all below the
// root object "messageBox" and its "messageWindow"; "Init" registers the two buttons' hotspots.
constexpr const char* kMessageBoxDeclaration = R"(swfdecl 1
mode strict
var messageBox.messageWindow.headline.text string ""
var messageBox.messageWindow.headline.visible bool true
var messageBox.messageWindow.messageBoxText.text string ""
var messageBox.messageWindow.messageBoxText.visible bool true
var messageBox.messageWindow.fullText.text string ""
var messageBox.messageWindow.fullText.visible bool false
var messageBox.messageWindow.messageButton1.visible bool true
var messageBox.messageWindow.messageButton1.base.buttonText.text string ""
var messageBox.messageWindow.messageButton2.visible bool true
var messageBox.messageWindow.messageButton2.base.buttonText.text string ""
var messageBox.messageWindow.moveIcon.visible bool false
function Init emits "RegisterHotspot:540;460" "RegisterHotspot:740;460"
function UpdateHudElement
method enableInput
method disableInput
)";

// The mouse cursor: one variable, the type it shows (-1 none).
constexpr const char* kCursorDeclaration = R"(swfdecl 1
mode strict
var cursorType s32 -1
function UpdateHudElement
method enableInput
method disableInput
)";

// The cursor's hot spots, a cast file for "MetaData/Cursor": the arrow's tip is its top-left corner,
// the players' pointers point from a little inside, the cross-hair is centred on the 64 x 64 movie.
constexpr const char* kCursorSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="MetaData/Cursor"/><I id="CastType" val="1"/>
<Section id="Cast"><Section id="Cursor">
<Section id="Member_0"><T id="Name" val="CursorSettings"/><T id="Type" val="CursorSettings"/><I id="MemberType" val="0"/>
<Section id="Object">
<V2I id="Offset_Default" x="0" y="0"/>
<V2I id="Offset_Player1" x="4" y="2"/>
<V2I id="Offset_Player2" x="4" y="2"/>
<V2I id="Offset_CrossHair" x="32" y="32"/>
</Section></Section>
</Section></Section></Section>
</Section></Section></Root>
)";

// The profile screen: per slot its date, first player's name, picture (outfit + 3 x character) and mode;
// four slot buttons and the exit button.
constexpr const char* kProfileDeclaration = R"(swfdecl 1
var showMode bool true
var exitEnabled bool false
var popup.visible bool false
var profile0Date string ""
var profile0Name string ""
var profile0Mode s32 0
array profile0Team1 s32 1
var profile1Date string ""
var profile1Name string ""
var profile1Mode s32 0
array profile1Team1 s32 1
var profile2Date string ""
var profile2Name string ""
var profile2Mode s32 0
array profile2Team1 s32 1
var profile3Date string ""
var profile3Name string ""
var profile3Mode s32 0
array profile3Team1 s32 1
method init emits "RegisterHotspot:340;200" "RegisterHotspot:940;200" "RegisterHotspot:340;460" "RegisterHotspot:940;460" "RegisterHotspot:640;620"
method clearProfiles
method updateMenuElement
method openPopup
method closePopup
method openExitPopup
)";

// The main screen: the profile's money, the money-won popup, and the buttons of the modes, statistics,
// options, shop and exit.
constexpr const char* kMainDeclaration = R"(swfdecl 1
var showMode bool true
var moneyAvailable s32 0
var moneyWon s32 0
var dlcEnabled bool true
var exitEnabled bool false
var popup.visible bool false
method init emits "RegisterHotspot:640;160" "RegisterHotspot:640;240" "RegisterHotspot:640;320" "RegisterHotspot:640;400" "RegisterHotspot:640;480" "RegisterHotspot:640;620"
method updateMenuElement
method openPopup
method closePopup
method openExitPopup
)";

// The team screen: the sizes the player picks for team 1 and team 2 (one to four), or in practice the
// human or computer second player.
constexpr const char* kTeamDeclaration = R"(swfdecl 1
var showMode bool true
var trainingMode bool false
var numberOfPlayersTeam1 u32 1
var numberOfPlayersTeam2 u32 1
var popup.visible bool false
method init emits "RegisterHotspot:340;360" "RegisterHotspot:940;360" "RegisterHotspot:640;620"
method updateMenuElement
method setSelectTeam1State
method setSelectTeam2State
method openPopup
method closePopup
method openExitPopup
)";

// The name screen: the player and team being named, the row of letters, the names of the chosen
// letter, and the name and letter chosen. Its script is platform/swf/NameSelectionBehaviour.cpp: the
// name chosen starts as the name of the player being named.
constexpr const char* kNameDeclaration = R"(swfdecl 1
script NameSelection
var showMode bool true
var playerName string ""
var teamName string ""
var currentName string ""
var currentCharacter string "A"
var currentCharactersIndex s32 0
var currentNamesIndex s32 0
array characters string 26 "A" "B" "C" "D" "E" "F" "G" "H" "I" "J" "K" "L" "M" "N" "O" "P" "Q" "R" "S" "T" "U" "V" "W" "X" "Y" "Z"
array names string 100
var popup.visible bool false
method init emits "RegisterHotspot:340;360" "RegisterHotspot:940;360" "RegisterHotspot:640;620"
method updateMenuElement
method updateCharacters
method clearNames
method resetName
method openPopup
method closePopup
method openExitPopup
)";

// The character screen: the modes, the team names and the member choosing, the three outfits with the
// one shown, both teams' pictures (3 x picture order of the character + outfit, -1 none), the host's
// popup and button, and the buttons of the outfits, the host and confirmation.
constexpr const char* kCharacterDeclaration = R"(swfdecl 1
var showMode bool true
var isTeamMode bool false
var teamName1 string ""
var teamName2 string ""
var teamName string ""
var playerName string ""
var activeTeam s32 0
var confirmState bool false
var activeOutfit s32 0
array outfits bool 3
array team1 s32 4 -1 -1 -1 -1
array team2 s32 4 -1 -1 -1 -1
var popup.visible bool false
method init emits "RegisterHotspot:340;560" "RegisterHotspot:140;360" "RegisterHotspot:640;560" "RegisterHotspot:940;560" "RegisterHotspot:640;640"
method updateMenuElement
method enableTamo
method disableTamo
method openPopup emits "openPopup"
method closePopup emits "closePopup"
method openExitPopup
function UpdateMenuElement
)";

// The minigame screen: which of the 25 minigames are available, the one chosen, and its popup. Its
// script is the board of platform/swf/MinigameSelectionBehaviour.cpp: five rows of five tiles, each a
// hotspot, with the popup's button below them.
constexpr const char* kMinigameDeclaration = R"(swfdecl 1
script MinigameSelection
var showMode bool true
array mgStates bool 25
var selectedMinigame s32 0
var popup.visible bool false
method init emits "RegisterHotspot:240;110" "RegisterHotspot:440;110" "RegisterHotspot:640;110" "RegisterHotspot:840;110" "RegisterHotspot:1040;110" "RegisterHotspot:240;220" "RegisterHotspot:440;220" "RegisterHotspot:640;220" "RegisterHotspot:840;220" "RegisterHotspot:1040;220" "RegisterHotspot:240;330" "RegisterHotspot:440;330" "RegisterHotspot:640;330" "RegisterHotspot:840;330" "RegisterHotspot:1040;330" "RegisterHotspot:240;440" "RegisterHotspot:440;440" "RegisterHotspot:640;440" "RegisterHotspot:840;440" "RegisterHotspot:1040;440" "RegisterHotspot:240;550" "RegisterHotspot:440;550" "RegisterHotspot:640;550" "RegisterHotspot:840;550" "RegisterHotspot:1040;550" "RegisterHotspot:640;660"
method updateMenuElement
method updateMinigameStates
method closePopupWindow
method openPopup
method closePopup
method openExitPopup
)";

// The statistics screen: sixteen statistics with name, value, level and comment, shown on four pages.
constexpr const char* kStatisticsDeclaration = R"(swfdecl 1
var showMode bool true
var maxPage s32 4
var curPage s32 1
array statisticNames string 16
array statisticValues string 16
array statisticLevels s32 16
array statisticDescriptions string 16
var popup.visible bool false
method init emits "RegisterHotspot:340;620" "RegisterHotspot:940;620" "RegisterHotspot:640;620"
method updateMenuElement
method openPopup
method closePopup
method openExitPopup
)";

// The options screen: the page shown, the three volumes in percent, the difficulty and the view, and the
// buttons of the sound and game pages and the credits.
constexpr const char* kOptionsDeclaration = R"(swfdecl 1
var showMode bool true
var optionsState s32 0
var soundVolume s32 100
var voiceOverVolume s32 100
var musicVolume s32 100
var difficulty s32 1
var firstPersonView bool false
var popup.visible bool false
method init emits "RegisterHotspot:640;240" "RegisterHotspot:640;360" "RegisterHotspot:640;480" "RegisterHotspot:640;620"
method updateMenuElement
method openPopup
method closePopup
method openExitPopup
)";

// The eight menu screens' movies and what each declares.
struct MenuScreenMovie
{
    const char* name;
    const char* declaration;
};
constexpr MenuScreenMovie kMenuScreens[] = {
    {"Profile", kProfileDeclaration},
    {"MainMenu", kMainDeclaration},
    {"TeamSelection", kTeamDeclaration},
    {"NameSelection", kNameDeclaration},
    {"CharacterSelection", kCharacterDeclaration},
    {"MinigameSelection", kMinigameDeclaration},
    {"Statistics", kStatisticsDeclaration},
    {"Options", kOptionsDeclaration},
};

bool WriteMovie(const SampleFolder& folder, const std::string& path, const SwfMovieSettings& settings,
                const char* declaration)
{
    const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, declaration);
    return folder.WriteBytes(path, bytes);
}

// The main-menu state's cast "MainMenuState": the state names the file and holds the cast,
// which has no members, while it lives.
constexpr const char* kMainMenuStateCast = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="MainMenuState"/><I id="CastType" val="0"/><Section id="Cast"><Section id="MainMenuState">
</Section></Section></Section>
</Section></Section></Root>
)";
} // namespace

bool WriteInterfaceData(const SampleFolder& folder)
{
    SwfMovieSettings movie;
    movie.compressed = true;
    for (const MenuScreenMovie& screen : kMenuScreens)
        if (!WriteMovie(folder, std::string("DvdPc/Common/Gui/menu/") + screen.name + ".swf", movie, screen.declaration))
            return false;
    return WriteMovie(folder, "DvdPc/Common/Gui/Misc/Fonts.swf", movie, kFontsDeclaration) &&
           WriteMovie(folder, "DvdPc/Common/Gui/Misc/MessageBox.swf", movie, kMessageBoxDeclaration) &&
           WriteMovie(folder, "DvdPc/Common/Gui/Misc/Cursor.swf", movie, kCursorDeclaration) &&
           folder.WriteText("DvdPc/Common/MetaData/Cursor.xml", kCursorSettings) &&
           folder.WriteText("Menus/MainMenuState.xml", kMainMenuStateCast);
}
