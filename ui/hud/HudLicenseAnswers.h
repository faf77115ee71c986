#pragma once

#include "ui/base/UiBase.h"

#include <cstdint>

// The licence-plate answers: texts and states of the answers, an optional image, and per player
// (1 or 2) the player's number and, per answer, whether the player clicked it, chose it and whether
// the choice shows. Per-player names join a word, the player and a suffix ("player2AnswerVisible").
class HudLicenseAnswers : public UiBase
{
public:
    HudLicenseAnswers();

    void SetHasImage(bool hasImage) { SetBool("hasImage", hasImage); }
    void SetAnswerState(std::uint32_t answer, std::int32_t state) { SetIntElement("answerStates", answer, state); }
    void SetAnswerText(std::uint32_t answer, const Text& text) { SetWideStringElement("answerText", answer, text); }
    void SetAnswerVisible(std::uint32_t answer, bool visible) { SetBoolElement("setVisible", answer, visible); }

    // player is the player's index (0 or 1).
    void SetPlayerNumber(std::int32_t player, std::int32_t number);
    void SetPlayerClicked(std::int32_t player, std::uint32_t answer, bool clicked);
    void SetPlayerAnswer(std::int32_t player, std::uint32_t answer, bool chosen);
    void SetPlayerAnswerVisible(std::int32_t player, std::uint32_t answer, bool visible);
    // False where unread.
    bool GetPlayerAnswer(std::int32_t player, std::uint32_t answer) const;
};
