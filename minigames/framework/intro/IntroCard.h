#pragma once

#include "foundation/text/String.h"

#include <cstdint>

class RandomGenerator;

// What a title card shows and says before a minigame, by the card's game number: n > 0 the n-th game of
// the show, 0 the next game, -1 the start-up logo, -2 a game that can decide the show, -3 the
// tie-breaker. Other negative numbers have neither wording nor voice.
namespace IntroCard
{
constexpr std::int32_t NEXT_GAME = 0;
constexpr std::int32_t STARTUP_LOGO = -1;
constexpr std::int32_t MATCH_BALL = -2;
constexpr std::int32_t TIE_BREAKER = -3;

constexpr const char* TEXT_FOLDER = "[CP]/Gui/Titlecard/Textures/Text/";
constexpr const char* VOICE_FOLDER = "[CP]/MiniGames/Common/VoiceOvers/";

struct Choice
{
    String wordingTexture; // empty: none
    String introVoiceOver; // empty: none
};

// The wording texture and the spoken game number; the voice is drawn from the generator.
Choice Choose(std::int32_t gameNumber, RandomGenerator& random);
// The texture with the minigame's title ("AirhockeyMiniGame" is stored as "AirHockeyMiniGame").
String TitleTexture(const String& introName);
// The spoken name of the minigame with the Id.
String NameVoiceOver(std::int32_t id);
} // namespace IntroCard
