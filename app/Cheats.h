#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class Serializer;
class Settings;

// The registry of developer cheats. The application's start-up thread creates it (ReadEntries) and
// its exit deletes it. The settings may list cheats as
//   <Cheats><Cheat name="..." enabled="true"/></Cheats>
// which are logged; the registry's command handlers "add", "update" and "remove" do nothing in this
// game, so the entries change nothing beyond the log.
class Cheats : public Singleton<Cheats, 4, 1>
{
public:
    struct CheatEntry
    {
        std::int32_t cheatId = 0;
        bool status = false;
        bool saveStatus = false;

        // The group "Data" with "cheatId", "status" and "saveStatus".
        void Serialize(Serializer& serializer);
    };

    using CommandHandler = std::function<void(const CheatEntry& entry)>;

    Cheats();
    Cheats(const Cheats&) = delete;
    Cheats& operator=(const Cheats&) = delete;

    // Creates the registry (published as the instance) and logs every "Cheat" of every "Cheats"
    // element that has both "name" and "enabled" ("enabled" counts when it is "true" in any case).
    static Cheats* ReadEntries(const Settings& settings);

    // The handler of the command name; null for an unknown name.
    const CommandHandler* FindHandler(const String& command) const;
    const std::vector<CheatEntry>& GetEntries() const { return m_entries; }

private:
    std::map<String, CommandHandler, bool (*)(const String&, const String&)> m_handlers;
    std::vector<CheatEntry> m_entries;
};
