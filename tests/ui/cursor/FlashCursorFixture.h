#pragma once

#include "data/serialization/CastManager.h"
#include "tests/support/ui/FlashCursorAtRest.h"
#include "tests/ui/base/SampleInterfaceFiles.h"
#include "tests/ui/flash/FlashFixture.h"
#include "ui/cursor/CursorSettings.h"
#include "ui/cursor/FlashCursor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The Flash cursor of the sample data (movie and hot spots) started as the game starts it, with a cast
// manager of the test's own; after each test the cursor is shut down and put back to rest.
class FlashCursorFixture : public FlashFixture
{
protected:
    FlashCursorFixture()
    {
        CopySampleFile(m_folder, "Common/Gui/Misc/Cursor.swf");
        CopySampleFile(m_folder, "Common/MetaData/Cursor.xml");
        CastManager::SetInstance(m_casts.get());
        SwfStandIn::SetCallVariableRecording(true);
    }

    ~FlashCursorFixture() override
    {
        ShutDownFlashCursorToRest();
        // The manager unregisters its casts from itself as the instance.
        m_casts.reset();
        CastManager::SetInstance(nullptr);
    }

    // The "cursorType" the movie held at each of its "UpdateHudElement" calls since the logs were
    // cleared.
    static std::vector<std::string> SentTypes()
    {
        std::vector<std::string> types;
        const std::uint32_t player = SwfStandIn::GetPlayerNumber(FlashCursor::GetMovie()->GetPlayer());
        for (const SwfScriptCallRecord& call : SwfStandIn::GetScriptCalls())
            if (call.player == player)
                types.push_back(call.name == "UpdateHudElement" ? call.variables.at(FlashCursor::TYPE_VARIABLE)
                                                                : call.name);
        return types;
    }

    static std::pair<std::uint32_t, std::uint32_t> Placement()
    {
        const FlashFile* movie = FlashCursor::GetMovie();
        return {movie->GetX(), movie->GetY()};
    }

    std::unique_ptr<CastManager> m_casts = std::make_unique<CastManager>();
};
