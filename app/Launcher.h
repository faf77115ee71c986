#pragma once

#include "app/DisplayModeFile.h"
#include "foundation/text/String.h"
#include "platform/windows/Dialog.h"

#include <cstdint>

// The launcher dialog (resource 103) in which the player picks the display mode before the game
// starts. OK stores the mode in the chosen display mode and in the display-mode file; "Beenden" ends
// the program without starting the game.

constexpr std::int32_t LAUNCHER_DIALOG_RESOURCE = 103;
constexpr std::int32_t LAUNCHER_BITMAP_RESOURCE = 105;
constexpr std::int32_t LAUNCHER_FRAME = 1001;
constexpr std::int32_t LAUNCHER_MODE_LIST = 1005;
constexpr std::int32_t LAUNCHER_PROMPT_TEXT = 1006;
constexpr std::int32_t LAUNCHER_TITLE_TEXT = 1007;
constexpr std::int32_t LAUNCHER_OK_BUTTON = 1;
constexpr std::int32_t LAUNCHER_QUIT_BUTTON = 2;

// The display mode the engine configuration is built from: 1280 x 720 at 60 Hz until the player
// confirms another.
extern StoredDisplayMode g_chosenDisplayMode;

// Registers the dialog's template (done by RunLauncher; tests that drive the procedure call it).
void RegisterLauncherDialog();

// Shows the launcher; the display-mode file is read from and written to the user folder. Returns the
// dialog's result: IDOK when the game is to start.
INT_PTR RunLauncher(const String& userFolder);

INT_PTR LauncherDialogProc(Dialog* dialog, std::uint32_t message, WPARAM wParam, LPARAM lParam);
