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

// A main-menu screen: its mode, the exit popup's visibility, the methods the menu calls on it, and an
// "init" that registers a row of three buttons and a back button below them.
constexpr const char* kMenuScreenDeclaration = R"(swfdecl 1
var showMode bool true
var popup.visible bool false
method init emits "RegisterHotspot:340;360" "RegisterHotspot:640;360" "RegisterHotspot:940;360" "RegisterHotspot:640;620"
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
    {"Profile", kMenuScreenDeclaration},
    {"MainMenu", kMenuScreenDeclaration},
    {"TeamSelection", kMenuScreenDeclaration},
    {"NameSelection", kMenuScreenDeclaration},
    {"CharacterSelection", kMenuScreenDeclaration},
    {"MinigameSelection", kMenuScreenDeclaration},
    {"Statistics", kMenuScreenDeclaration},
    {"Options", kMenuScreenDeclaration},
};

bool WriteMovie(const SampleFolder& folder, const std::string& path, const SwfMovieSettings& settings,
                const char* declaration)
{
    const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, declaration);
    return folder.WriteText(path, std::string(bytes.begin(), bytes.end()));
}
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
           folder.WriteText("DvdPc/Common/MetaData/Cursor.xml", kCursorSettings);
}
