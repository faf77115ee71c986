// Feeds arbitrary command lines (the input's arguments separated by zero bytes, the first one the
// program's name) through the entry point's argument store, the environment, the command-line check and
// the launcher with the headless user that reads "--display-mode=". The store keeps whole arguments in
// their order within its limits, the environment lists them in the log, the check names every argument
// it warns about or refuses, and the launcher confirms a listed mode, or quits and names the option
// when the display mode asked for is not listed.
#include "app/ArgumentStore.h"
#include "app/CommandLineCheck.h"
#include "app/HeadlessLauncherUser.h"
#include "app/Launcher.h"
#include "foundation/diagnostics/Environment.h"
#include "foundation/diagnostics/Log.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/app/LauncherModes.h"
#include "platform/windows/Window.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Takes every message, so that the log is formatted as in a run that writes it.
class DiscardingSink : public LogSink
{
public:
    void Write(const char* message) override { m_bytes += std::strlen(message); }

private:
    std::size_t m_bytes = 0;
};

// Whether the message quotes one of the arguments whole.
bool NamesAnArgument(const std::string& message, std::span<const String> arguments)
{
    for (const String& argument : arguments)
        if (message.find("'" + std::string(argument.GetCString()) + "'") != std::string::npos)
            return true;
    return false;
}

bool IsListed(const StoredDisplayMode& mode)
{
    for (const D3DDISPLAYMODE& listed : FuzzAdapterModes())
        if (static_cast<std::int64_t>(listed.Width) == mode.width && static_cast<std::int64_t>(listed.Height) == mode.height &&
            static_cast<std::int64_t>(listed.RefreshRate) == mode.refreshRate)
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kFuzzInputLimit)
        return 0;
    static DiscardingSink sink;
    static const bool started = [] {
        SetLogSink(&sink);
        D3D9StandIn::SetDisplayModes(FuzzAdapterModes());
        return true;
    }();
    (void)started;

    // The arguments as the system hands them over: each one terminated.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start <= text.size();)
    {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> arguments;
    for (const std::string& piece : pieces)
        arguments.push_back(piece.c_str());

    const ArgumentStore store(static_cast<int>(arguments.size()), arguments.data());
    FuzzCheck(store.GetCount() >= 0 && static_cast<std::size_t>(store.GetCount()) <= ArgumentStore::MAXIMUM_ARGUMENTS);
    std::size_t next = 0;
    for (int index = 0; index < store.GetCount(); ++index)
    {
        while (next < pieces.size() && pieces[next] != store.GetArguments()[index])
            ++next;
        FuzzCheck(next < pieces.size());
        ++next;
    }

    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetArguments(store.GetCount(), store.GetArguments());
    EnableLogToStandardError(false);
    environment.LogInfo();

    const CommandLineCheck check = CheckCommandLine(environment.GetOptions());
    FuzzCheck(check.refusal.empty() || (check.frames == 0 && NamesAnArgument(check.refusal, environment.GetOptions())));
    FuzzCheck(check.frames >= 0);

    ResetMessageQueue();
    g_chosenDisplayMode = StoredDisplayMode{};
    std::string refusal;
    SetDialogUser(MakeHeadlessLauncherUser(environment.GetOptions(), refusal));
    const INT_PTR result = RunLauncher(String());
    if (refusal.empty())
        FuzzCheck(result == IDOK && IsListed(g_chosenDisplayMode));
    else
        FuzzCheck(result == IDCANCEL && check.displayMode.has_value() &&
                  NamesAnArgument(refusal, environment.GetOptions()));
    SetDialogUser(nullptr);
    return 0;
}
