/*
 * Runs the launcher as a modal dialog whose procedure shares one global state between messages.
 * RunLauncher hands the user folder over through the dialog parameter, and the initial message
 * enumerates the display modes and fills the list. Each list item carries its mode's index in the
 * device's list, which Confirm turns back into the mode it publishes and writes to the file. The
 * device must therefore live until the dialog is destroyed.
 */
#include "app/Launcher.h"

#include "app/GameEnvironment.h"
#include "app/LauncherModes.h"
#include "foundation/text/FormatString.h"
#include "platform/windows/WindowClass.h"
#include "render/device/RenderDevice.h"

StoredDisplayMode g_chosenDisplayMode{1280, 720, 60};

namespace
{
constexpr const char* kTitleText = "VELMORA -\rTRIVANE";
// "Waehle Deine Aufloesung:" in Western European 8-bit text.
constexpr const char* kPromptText = "W\xE4hle Deine Aufl\xF6sung:";
constexpr std::int32_t kTitleFontHeight = 24;
constexpr std::uint32_t kBlack = 0x000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFu;

// What the dialog keeps between its messages; one launcher runs at a time.
struct LauncherState
{
    String userFolder;
    // Owned here: created by Initialise, deleted on WM_DESTROY. Confirm still reads its mode list,
    // so it cannot be dropped once the list box is filled.
    RenderDevice* device = nullptr;
    HFONT titleFont = nullptr;
};

LauncherState g_state;

// Clearing the handle makes a second call harmless: a button releases the font, and WM_DESTROY
// calls this again.
void ReleaseFont()
{
    if (g_state.titleFont != nullptr)
        DeleteObject(g_state.titleFont);
    g_state.titleFont = nullptr;
}

void Initialise(Dialog* dialog, const String& userFolder)
{
    g_state.userFolder = userFolder;
    g_state.device = new RenderDevice();
    g_state.device->EnumerateDisplayModes();
    const std::vector<RenderDevice::DisplayMode>& modes = g_state.device->GetDisplayModes();

    RemoveInterruptedDisplayModeWrite(userFolder);
    const StoredDisplayMode stored = ReadDisplayModeFile(userFolder);
    const std::int32_t preselected =
        FindPreselectedMode(modes, stored, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));

    // The preselected index comes from the full mode list, so it may be missing from the offered
    // ones. With a stored 800 x 600 that the adapter has beside 1024 x 768, nothing gets selected
    // and OK stays disabled until the player picks a mode.
    for (const std::int32_t index : SelectOfferedModes(modes))
    {
        const RenderDevice::DisplayMode& mode = modes[static_cast<std::size_t>(index)];
        // Three numbers of at most 11 characters and 9 fixed ones make 42, plus the terminator.
        // The headless user parses this text back, so both formats must change together.
        char text[64];
        FormatString(text, sizeof(text), "%d x %d (%d Hz)", static_cast<std::int32_t>(mode.width),
                     static_cast<std::int32_t>(mode.height), static_cast<std::int32_t>(mode.refreshRate));
        const LRESULT item = SendDlgItemMessageA(dialog, LAUNCHER_MODE_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Item positions and mode indices differ once small modes are left out: of 800 x 600, 1024
        // x 768 and 1920 x 1080, the second becomes item 0 but keeps index 1 as its data.
        SendDlgItemMessageA(dialog, LAUNCHER_MODE_LIST, LB_SETITEMDATA, static_cast<WPARAM>(item), index);
        if (index == preselected)
            SendDlgItemMessageA(dialog, LAUNCHER_MODE_LIST, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }

    // WM_SETFONT does not pass ownership to the control, so the handle is kept for ReleaseFont.
    g_state.titleFont = CreateFontA(kTitleFontHeight, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET_ANSI, 0, 0, 0, 0, "Arial");
    SendDlgItemMessageA(dialog, LAUNCHER_TITLE_TEXT, WM_SETFONT, reinterpret_cast<WPARAM>(g_state.titleFont), 0);

    SetWindowTextA(dialog, GameEnvironment::TITLE);
    SetDlgItemTextA(dialog, LAUNCHER_TITLE_TEXT, kTitleText);
    SetDlgItemTextA(dialog, LAUNCHER_PROMPT_TEXT, kPromptText);

    // A selection made by message sends no LBN_SELCHANGE, so a preselected mode has to enable OK
    // here.
    if (SendDlgItemMessageA(dialog, LAUNCHER_MODE_LIST, LB_GETCURSEL, 0, 0) != LB_ERR)
        EnableWindow(GetDlgItem(dialog, LAUNCHER_OK_BUTTON), true);
}

void Confirm(Dialog* dialog)
{
    const LRESULT item = SendDlgItemMessageA(dialog, LAUNCHER_MODE_LIST, LB_GETCURSEL, 0, 0);
    // An OK sent while nothing is selected (the button starts disabled, but a message can still arrive)
    // would read the data of item -1 and index the mode list with it; the dialog stays open for a choice.
    if (item == LB_ERR)
        return;
    const auto index = static_cast<std::size_t>(
        SendDlgItemMessageA(dialog, LAUNCHER_MODE_LIST, LB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    const RenderDevice::DisplayMode& mode = g_state.device->GetDisplayModes()[index];
    // Copied by value before the dialog ends, because mode refers into the device's list and that
    // goes away with the device on WM_DESTROY.
    g_chosenDisplayMode = StoredDisplayMode{static_cast<std::int32_t>(mode.width), static_cast<std::int32_t>(mode.height),
                                            static_cast<std::int32_t>(mode.refreshRate)};
    WriteDisplayModeFile(g_state.userFolder, g_chosenDisplayMode);
    EndDialog(dialog, IDOK);
    ReleaseFont();
}
} // namespace

void RegisterLauncherDialog()
{
    DialogTemplate launcher{"Dialog", 316, 217, "MS Shell Dlg", 8, DS_MODALFRAME | DS_CENTER | WS_CAPTION | WS_SYSMENU, {}};
    // OK is the one control entered with false: it starts disabled and is enabled once a mode is
    // selected.
    launcher.controls = {
        {DialogControlKind::Button, LAUNCHER_OK_BUTTON, "OK", 208, 199, 50, 14, false, BS_DEFPUSHBUTTON},
        {DialogControlKind::Static, LAUNCHER_FRAME, "", 0, 0, 316, 193, true, SS_WHITEFRAME},
        {DialogControlKind::Static, LAUNCHER_BITMAP_RESOURCE, "", 0, 0, 109, 193, true, SS_BITMAP},
        {DialogControlKind::ListBox, LAUNCHER_MODE_LIST, "", 126, 82, 175, 101, true, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
        {DialogControlKind::Static, LAUNCHER_PROMPT_TEXT, "", 126, 55, 175, 16, true, SS_LEFT},
        {DialogControlKind::Static, LAUNCHER_TITLE_TEXT, "", 126, 14, 175, 33, true, SS_LEFT},
        {DialogControlKind::Button, LAUNCHER_QUIT_BUTTON, "Beenden", 262, 199, 50, 14, true, BS_PUSHBUTTON},
    };
    RegisterDialogResource(LAUNCHER_DIALOG_RESOURCE, launcher);
}

INT_PTR RunLauncher(const String& userFolder)
{
    RegisterLauncherDialog();
    // The dialog gets a pointer to this copy. It stays valid because the call below returns only
    // after the dialog has ended, and Initialise takes its own copy.
    String folder(userFolder);
    return DialogBoxParamA(nullptr, LAUNCHER_DIALOG_RESOURCE, nullptr, LauncherDialogProc, reinterpret_cast<LPARAM>(&folder));
}

INT_PTR LauncherDialogProc(Dialog* dialog, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        Initialise(dialog, *reinterpret_cast<const String*>(lParam));
        return 0;
    case WM_COMMAND:
        if (CommandControlId(wParam) == LAUNCHER_MODE_LIST && CommandNotification(wParam) == LBN_SELCHANGE)
            EnableWindow(GetDlgItem(dialog, LAUNCHER_OK_BUTTON), true);
        else if (CommandControlId(wParam) == LAUNCHER_OK_BUTTON)
            Confirm(dialog);
        else if (CommandControlId(wParam) == LAUNCHER_QUIT_BUTTON)
        {
            EndDialog(dialog, IDCANCEL);
            ReleaseFont();
        }
        return 0;
    case WM_CTLCOLORSTATIC:
    {
        auto* context = reinterpret_cast<ControlDrawContext*>(wParam);
        SetTextColor(context, kBlack);
        SetBkColor(context, kWhite);
        // The returned brush fills the background of the static controls, matching the white
        // behind their text. A stock object needs no release.
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    }
    case WM_DESTROY:
        delete g_state.device;
        g_state.device = nullptr;
        // The dialog made the font; closed by any way other than its two buttons it releases it here.
        ReleaseFont();
        PostQuitMessage(0);
        return 1;
    default:
        return 0;
    }
}
