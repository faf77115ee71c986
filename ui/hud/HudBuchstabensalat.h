#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"
#include "ui/base/UiBase.h"

#include <cstdint>

// The letter-salad board: the scrambled and the correct word, the selected letter and position, whose
// turn it is, and the board's own actions. The movie reports a selected letter or position (read back
// from "selectedLetter" and "selectedPosition"), the next hotspot to go to ("nextActiveHotspot:a:b") and
// that its hotspots are gone ("UnregisterHotspots"). Created hidden.
class HudBuchstabensalat : public UiBase
{
public:
    HudBuchstabensalat();

    void Reset() { CallMethod("reset"); }
    void ResetGame() { CallMethod("resetGame"); }
    void Resolve() { CallMethod("resolve"); }
    void StartGame() { CallMethod("startGame"); }
    void InitBoard() { CallMethod("init"); }
    void SelectAiLetter() { CallMethod("selectAiLetter"); }
    void SelectAiPosition() { CallMethod("selectAiPosition"); }
    void GetFirstHotspotPosition() { CallMethod("getFirstHotspotPosition"); }
    void StopBlinking() { CallMethod("stopBlinking"); }

    void SetWord(const String& word) { SetString("word", word); }
    void SetCorrectWord(const String& word) { SetString("correctWord", word); }
    // Tells the board whether the dropped letter was right and lets it resolve the drop.
    void SetLetterCorrect(bool correct);
    void SetSelectedLetter(std::int32_t letter) { SetInt("selectedLetter", letter); }
    void SetSelectedPosition(std::int32_t position) { SetInt("selectedPosition", position); }
    void SetCurrentPlayer(std::int32_t player) { SetInt("currentPlayer", player); }
    void SetActiveHotspot(std::int32_t hotspot) { SetInt("activeHotspot", hotspot); }

    // Whether the solution's position is solved ("resultArray"; false when unread). The letter-salad
    // game asks it when it reveals the word, to tell the letters found from those still missing.
    bool IsPositionSolved(std::uint32_t position) const;

    Delegate<void, std::int32_t> onLetterSelected;
    Delegate<void, std::int32_t> onPositionSelected;
    Delegate<void, std::int32_t, std::int32_t> onNextHotspot;

protected:
    bool HandleCallback(const String& message) override;

private:
    void NotifyRead(const char* name, const Delegate<void, std::int32_t>& delegate);
    void NextActiveHotspot(const String& message);
};
