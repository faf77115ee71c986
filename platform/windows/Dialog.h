#pragma once

#include "platform/windows/MessageBox.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Modal dialogs without a screen. The program registers its dialog templates as resources;
// DialogBoxParamA builds the dialog's controls from the template, initialises it through the dialog
// procedure and then hands it to the dialog user: a callback that stands for the person in front of
// the screen (tests script it; a run without a user installs one that decides from the command line).
// When the user leaves the dialog open, it is closed as with the caption's close button.

class Dialog;
struct DialogControl;

using INT_PTR = std::intptr_t;
using DLGPROC = INT_PTR (*)(Dialog* dialog, std::uint32_t message, WPARAM wParam, LPARAM lParam);

constexpr std::uint32_t WM_SETFONT = 0x0030u;
constexpr std::uint32_t WM_INITDIALOG = 0x0110u;
constexpr std::uint32_t WM_COMMAND = 0x0111u;
constexpr std::uint32_t WM_CTLCOLORSTATIC = 0x0138u;

constexpr std::uint32_t LB_ADDSTRING = 0x0180u;
constexpr std::uint32_t LB_SETCURSEL = 0x0186u;
constexpr std::uint32_t LB_GETCURSEL = 0x0188u;
constexpr std::uint32_t LB_GETCOUNT = 0x018Bu;
constexpr std::uint32_t LB_GETITEMDATA = 0x0199u;
constexpr std::uint32_t LB_SETITEMDATA = 0x019Au;
constexpr LRESULT LB_ERR = -1;

constexpr std::uint16_t BN_CLICKED = 0;
constexpr std::uint16_t LBN_SELCHANGE = 1;

// IDOK comes with the message boxes.
constexpr int IDCANCEL = 2;

constexpr std::uint32_t DEFAULT_CHARSET_ANSI = 0;

// Dialog and control styles a template gives (the window styles are the window class's). Without a screen
// nothing draws them; they are kept as data, so a template still says what its dialog is.
constexpr std::uint32_t DS_MODALFRAME = 0x00000080u;
constexpr std::uint32_t DS_CENTER = 0x00000800u;
constexpr std::uint32_t BS_PUSHBUTTON = 0x0u;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1u;
constexpr std::uint32_t SS_LEFT = 0x0u;
constexpr std::uint32_t SS_WHITEFRAME = 0x9u;
constexpr std::uint32_t SS_BITMAP = 0xEu;
constexpr std::uint32_t LBS_NOTIFY = 0x1u;
constexpr std::uint32_t LBS_NOINTEGRALHEIGHT = 0x100u;

// The first parameter of WM_COMMAND: the control's id in the low word, the notification in the high word.
constexpr WPARAM MakeCommandParameter(std::int32_t controlId, std::uint16_t notification)
{
    return static_cast<WPARAM>((static_cast<std::uint32_t>(notification) << 16) |
                               (static_cast<std::uint32_t>(controlId) & 0xFFFFu));
}
constexpr std::int32_t CommandControlId(WPARAM wParam) { return static_cast<std::int32_t>(wParam & 0xFFFFu); }
constexpr std::uint16_t CommandNotification(WPARAM wParam) { return static_cast<std::uint16_t>((wParam >> 16) & 0xFFFFu); }

struct Font
{
    std::string face;
    std::int32_t height;
    std::int32_t weight;
    std::uint32_t charset;
};
using HFONT = Font*;

enum class DialogControlKind
{
    Button,
    Static,
    ListBox,
};

struct DialogControlTemplate
{
    DialogControlKind kind;
    std::int32_t id;
    std::string text;
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    bool enabled;
    std::uint32_t style;
};

struct DialogTemplate
{
    std::string caption;
    std::int32_t width;
    std::int32_t height;
    std::string fontFace;
    std::int32_t fontSize;
    std::uint32_t style;
    std::vector<DialogControlTemplate> controls;
};

struct ListBoxItem
{
    std::string text;
    LPARAM data;
};

struct DialogControl
{
    DialogControlKind kind;
    std::int32_t id;
    std::string text;
    bool enabled;
    std::uint32_t style;
    HFONT font = nullptr;
    std::vector<ListBoxItem> items;
    std::int32_t selection = -1;
};

// What a static control is drawn with; WM_CTLCOLORSTATIC passes it as the first parameter.
struct ControlDrawContext
{
    std::uint32_t textColour = 0;
    std::uint32_t backgroundColour = 0xFFFFFFu;
};

class Dialog
{
public:
    Dialog(const DialogTemplate& dialogTemplate, DLGPROC procedure);

    const std::string& GetCaption() const { return m_caption; }
    std::uint32_t GetStyle() const { return m_style; }
    DialogControl* FindControl(std::int32_t id);
    const DialogControl* FindControl(std::int32_t id) const;
    const std::vector<DialogControl>& GetControls() const { return m_controls; }
    DLGPROC GetProcedure() const { return m_procedure; }
    bool HasEnded() const { return m_ended; }
    INT_PTR GetResult() const { return m_result; }

private:
    friend bool SetWindowTextA(Dialog* dialog, const char* text);
    friend bool EndDialog(Dialog* dialog, INT_PTR result);

    std::string m_caption;
    std::uint32_t m_style;
    std::vector<DialogControl> m_controls;
    DLGPROC m_procedure;
    bool m_ended = false;
    INT_PTR m_result = 0;
};

using DialogUser = std::function<void(Dialog& dialog)>;

// The template shown for the resource id.
void RegisterDialogResource(std::int32_t resourceId, const DialogTemplate& dialogTemplate);
// Installs the user of the next dialogs (an empty one closes every dialog at once).
void SetDialogUser(DialogUser user);

// Runs the dialog of the resource: WM_INITDIALOG with the parameter, the user, and at the end
// WM_DESTROY. Returns the result given to EndDialog; -1 for an unknown resource.
INT_PTR DialogBoxParamA(void* instance, std::int32_t resourceId, Window* parent, DLGPROC procedure, LPARAM parameter);
bool EndDialog(Dialog* dialog, INT_PTR result);

DialogControl* GetDlgItem(Dialog* dialog, std::int32_t id);
// The list-box messages above and WM_SETFONT; 0 (LB_ERR for list-box queries) for anything else.
LRESULT SendDlgItemMessageA(Dialog* dialog, std::int32_t id, std::uint32_t message, WPARAM wParam, LPARAM lParam);
bool EnableWindow(DialogControl* control, bool enable);
bool SetWindowTextA(Dialog* dialog, const char* text);
bool SetDlgItemTextA(Dialog* dialog, std::int32_t id, const char* text);

HFONT CreateFontA(std::int32_t height, std::int32_t width, std::int32_t escapement, std::int32_t orientation,
                  std::int32_t weight, std::uint32_t italic, std::uint32_t underline, std::uint32_t strikeOut,
                  std::uint32_t charset, std::uint32_t outputPrecision, std::uint32_t clipPrecision,
                  std::uint32_t quality, std::uint32_t pitchAndFamily, const char* face);
// Deletes a font made by CreateFontA; false for anything else.
bool DeleteObject(HFONT font);
std::int32_t GetLiveFontCount();

std::uint32_t SetTextColor(ControlDrawContext* context, std::uint32_t colour);
std::uint32_t SetBkColor(ControlDrawContext* context, std::uint32_t colour);

// What the user can do with a dialog. Each sends the dialog procedure what the real control would.
// Selecting an item of a list box (LBN_SELCHANGE); false for an index outside the list.
bool SelectListItem(Dialog& dialog, std::int32_t controlId, std::int32_t index);
// Clicking a button (BN_CLICKED); false, and nothing sent, when the button is disabled or absent.
bool ClickButton(Dialog& dialog, std::int32_t controlId);
// The caption's close button: WM_CLOSE, which a procedure that does not handle it turns into IDCANCEL.
void CloseDialog(Dialog& dialog);
// Asks the procedure how a static control is drawn; the answer is the background brush.
INT_PTR QueryStaticControlColours(Dialog& dialog, std::int32_t controlId, ControlDrawContext& context);
