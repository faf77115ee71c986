#pragma once

#include "audio/effects/UiSoundManager.h"
#include "ui/base/UiBase.h"

#include <string>
#include <vector>

// What the UiBase tests build on: a widget movie with two variables and two hotspots that its "Init"
// registers, and an element that exposes Init, counts OnShow and keeps the messages that reach its own
// handler (handling those that start with "own").
namespace UiTestElements
{
constexpr const char* WIDGET_FILE = "Common/Gui/hud/Widget.swf";
constexpr const char* WIDGET_PATH = "[CP]/Gui/hud/Widget.swf";
constexpr const char* WIDGET = R"(swfdecl 1
mode strict
var points s32 0
var title string ""
array values s32 3
function UpdateHudElement
function Init emits "RegisterHotspot:100;200" "RegisterHotspot:300;200"
)";

class Element : public UiBase
{
public:
    using UiBase::Init;

    std::vector<std::string> handled;
    int shows = 0;

protected:
    bool HandleCallback(const String& message) override
    {
        handled.emplace_back(message.GetCString());
        return message.StartsWith("own");
    }

    void OnShow() override { ++shows; }
};

// A GUI-sound manager without sounds, published while it lives: a sound played through it names
// itself in the "not registered" log line.
class SilentSounds
{
public:
    SilentSounds() { UiSoundManager::SetInstance(&m_sounds); }
    ~SilentSounds() { UiSoundManager::SetInstance(nullptr); }
    SilentSounds(const SilentSounds&) = delete;
    SilentSounds& operator=(const SilentSounds&) = delete;

    static std::string PlayedLine(const char* name)
    {
        return std::string("UiSoundManager::PlaySoundAt: Sound '") + name + "' is not registered!";
    }

private:
    UiSoundManager m_sounds;
};
} // namespace UiTestElements
