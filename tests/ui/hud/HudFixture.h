#pragma once

#include "tests/ui/base/SampleInterfaceFiles.h"
#include "tests/ui/flash/FlashFixture.h"
#include "ui/base/UiBase.h"
#include "tests/support/SampleData.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The parts appended in order (built in steps, which keeps g++'s bounds checks quiet).
inline std::string Joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text.append(part);
    return text;
}

// The Flash player with the generated sample data's HUD movies (strict: a name a widget misspells
// fails) under "[CP]/Gui/hud/", and what tests read of a widget's movie: the values written ("path kind
// value", kinds as the player's setters: bool, s32, u32, f32, utf8, utf16), the root functions ("fn
// Name") and methods ("method name") called, both since the logs were last cleared.
class HudFixture : public FlashFixture
{
protected:
    static constexpr const char* HUD_FOLDER = "Common/Gui/hud/";

    HudFixture()
    {
        const std::filesystem::path folder = std::filesystem::path(SampleDataPath()) / "DvdPc" / HUD_FOLDER;
        for (const std::filesystem::directory_entry& movie : std::filesystem::recursive_directory_iterator(folder))
            if (movie.is_regular_file())
                CopySampleFile(m_folder, Joined({HUD_FOLDER, std::filesystem::relative(movie.path(), folder).string()}));
    }

    static std::vector<std::string> Writes(const UiBase& widget)
    {
        std::vector<std::string> writes;
        for (const SwfValueWriteRecord& write : SwfStandIn::GetValueWrites())
            if (widget.HasMovie() && write.player == Number(widget.GetMovie()))
                writes.push_back(Joined({write.path, " ", write.kind, " ", write.value}));
        return writes;
    }

    static std::vector<std::string> Calls(const UiBase& widget)
    {
        std::vector<std::string> calls;
        for (const SwfScriptCallRecord& call : SwfStandIn::GetScriptCalls())
            if (widget.HasMovie() && call.player == Number(widget.GetMovie()))
                calls.push_back(Joined({call.method ? "method " : "fn ", call.name}));
        return calls;
    }

    static std::string Variable(const UiBase& widget, const std::string& path)
    {
        return SwfStandIn::GetVariables(widget.GetMovie()->GetPlayer()).at(path);
    }

    // The movie sends the callback string, as its script would.
    static void Fire(const UiBase& widget, const char* message)
    {
        SwfStandIn::FireExternalCall(widget.GetMovie()->GetPlayer(), message);
    }

    std::size_t UnhandledCount() const
    {
        std::size_t count = 0;
        for (const std::string& message : m_log.Messages())
            count += message.starts_with("Unhandled FlashCallback in UiBase Element (") ? 1 : 0;
        return count;
    }
};

// A widget made for a row of a table, behind its base.
using MakeWidget = std::function<std::unique_ptr<UiBase>()>;

template <typename Widget, typename... Arguments>
MakeWidget New(Arguments... arguments)
{
    return [=] { return std::unique_ptr<UiBase>(std::make_unique<Widget>(arguments...)); };
}

// An operation on the widget of a row.
using RunWidget = std::function<void(UiBase&)>;

template <typename Widget>
RunWidget On(void (*run)(Widget&))
{
    return [run](UiBase& widget) { run(static_cast<Widget&>(widget)); };
}
