#include "exe/pc/HeadlessMachine.h"

#include "app/CommandLineCheck.h"
#include "app/GameEnvironment.h"
#include "app/HeadlessLauncherUser.h"
#include "app/Launcher.h"
#include "foundation/diagnostics/FatalErrorScreen.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "platform/swf/SwfMovieBehaviours.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/windows/Window.h"

#include <cstdio>
#include <string>

namespace
{
// What a common monitor offers for the desktop format.
const std::vector<D3DDISPLAYMODE> kDisplayModes = {
    {800, 600, 60, D3DFMT_X8R8G8B8},   {1024, 768, 60, D3DFMT_X8R8G8B8},  {1280, 720, 60, D3DFMT_X8R8G8B8},
    {1280, 1024, 60, D3DFMT_X8R8G8B8}, {1600, 900, 60, D3DFMT_X8R8G8B8},  {1920, 1080, 50, D3DFMT_X8R8G8B8},
    {1920, 1080, 60, D3DFMT_X8R8G8B8},
};

std::string g_launcherRefusal;
} // namespace

void SetUpHeadlessMachine(std::span<const String> arguments)
{
    D3D9StandIn::SetDisplayModes(kDisplayModes);
    SetDialogUser(MakeHeadlessLauncherUser(arguments, g_launcherRefusal));
    // Nobody can press the fatal-error screen's keys here: it reports and ends instead of waiting.
    SetFatalErrorKeyboardPresent(false);
    // The HUD movies' scripts, which the Flash player stand-in does not run, stand in as movie behaviours.
    SwfMovieBehaviours::Install();
    const std::int32_t frames = CheckCommandLine(arguments).frames;
    if (frames > 0)
        CloseWindowsAfterFrames(frames);
}

void StopStandInRecords()
{
    D3D9StandIn::GetCallLog().SetEnabled(false);
    SwfStandIn::SetRecording(false);
    SndlibStandIn::SetRecording(false);
}

int LaunchOnHeadlessMachine(std::span<const String> arguments)
{
    SetUpHeadlessMachine(arguments);
    StopStandInRecords();
    const INT_PTR launcherResult = RunLauncher(GameEnvironment::GetUserFolder());
    if (!g_launcherRefusal.empty())
    {
        std::fprintf(stderr, "velmora: %s\n", g_launcherRefusal.c_str());
        return COMMAND_LINE_REFUSED;
    }
    return static_cast<int>(launcherResult);
}
