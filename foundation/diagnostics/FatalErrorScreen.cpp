#include "foundation/diagnostics/FatalErrorScreen.h"

#include "foundation/diagnostics/CallStack.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/TextScreen.h"
#include "platform/windows/Clock.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Window.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr std::int32_t kFatalErrorKeys[] = {'B', 'O', VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
constexpr const char* kFatalErrorHelp = "hold (Ctrl+Alt+Shift) + press:\n(cursor left/right)=turn page(s) | (cursor "
                                        "up/down)=scroll | (b)=break | (o)=old Handler";
constexpr double kSettleSeconds = 0.05;

// Made during static initialisation, with the help text's own pointer.
TextScreen g_fatalErrorScreen(kFatalErrorKeys, sizeof(kFatalErrorKeys) / sizeof(kFatalErrorKeys[0]), "Fatal Error",
                              kFatalErrorHelp);
FatalErrorCallback g_previousCallback = nullptr;
// Atomic for the same reason as the fatal-error callback: set by the starting thread, read by the
// thread that fails, and values that cross threads are atomic here.
std::atomic<bool> g_keyboardPresent{true};

// Gives the failing code's last window operations a moment to settle before the screen draws.
void BusyWait(double seconds)
{
    std::int64_t frequency = 0;
    std::int64_t start = 0;
    std::int64_t now = 0;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    do
        QueryPerformanceCounter(&now);
    while (static_cast<double>(now - start) < seconds * static_cast<double>(frequency));
}
} // namespace

TextScreen& GetFatalErrorScreen()
{
    return g_fatalErrorScreen;
}

void SetFatalErrorKeyboardPresent(bool present)
{
    g_keyboardPresent.store(present);
}

bool InstallFatalErrorScreen()
{
    if (!GetFatalErrorScreen().Acquire())
        return false;
    g_previousCallback = SetFatalErrorCallback(FatalErrorScreenCallback);
    return true;
}

void FatalErrorScreenCallback(const char* text)
{
    String message(text);
    message.Append("\n");
    String callStack;
    GetCallStackText(callStack);
    message.Append(callStack.GetCString());

    // Nobody could read the screen or close it, and it would wait for ever for a key: in a run without a
    // window or a keyboard (the headless machine) the message goes to standard error instead and the
    // program ends. This comes before the settling wait: such a run may go by a replay clock, which moves
    // only with frames, and a wait on it would never end.
    if (GetCurrentWindow() == nullptr || !g_keyboardPresent.load())
    {
        std::fprintf(stderr, "Fatal Error: %s\n", message.GetCString());
        EndAfterFatalError();
    }

    BusyWait(kSettleSeconds);
    TextScreen& screen = GetFatalErrorScreen();
    screen.Reset(message.GetCString());
    screen.DrawText(message.GetCString());
    screen.Run(message.GetCString());
    // No callback was kept when none was set before the screen was installed: calling it would go through
    // null, and the process ends all the same.
    if (screen.IsPreviousRequested() && g_previousCallback != nullptr)
        g_previousCallback(text);
    EndAfterFatalError();
}
