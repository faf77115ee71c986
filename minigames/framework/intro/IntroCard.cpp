/*
 * Builds the file paths of a title card's pictures and voice-overs from a game number, a minigame
 * name or an id. Choose branches on the number, and its helpers pad file numbers to two digits and
 * draw a random variant where several recordings exist. Nothing is loaded or remembered here, so
 * only the generator's state changes between calls.
 */
#include "minigames/framework/intro/IntroCard.h"

#include "foundation/core/RandomGenerator.h"

#include <cstdio>

namespace
{
String IntroCardFormat(const char* format, std::int32_t number)
{
    char text[160];
    std::snprintf(text, sizeof(text), format, number);
    return String(text);
}

// "<folder><prefix>_NN.wav" with NN drawn from 1 to count.
String IntroCardDrawnVoice(const char* prefix, std::int32_t count, RandomGenerator& random)
{
    // The upper bound is one past the count, so that the last recording can be drawn too.
    const std::int32_t k = random.GetInt(1, count + 1);
    char text[160];
    std::snprintf(text, sizeof(text), "%s%s_%s%d.wav", IntroCard::VOICE_FOLDER, prefix, k < 10 ? "0" : "", k);
    return String(text);
}
} // namespace

namespace IntroCard
{
Choice Choose(std::int32_t gameNumber, RandomGenerator& random)
{
    const String text = TEXT_FOLDER;
    Choice choice;
    if (gameNumber > 0)
    {
        choice.wordingTexture = text + IntroCardFormat("Game%02d.tga", gameNumber);
        // Game 3 gets GAMENR_03.wav in about half the cases, otherwise one of the 21 general
        // lines; the second draw happens only in that other case.
        if (random.GetFloat() < 0.5f)
            choice.introVoiceOver = String(VOICE_FOLDER) + IntroCardFormat("GAMENR_%02d.wav", gameNumber);
        else if (gameNumber == 1)
            choice.introVoiceOver = IntroCardDrawnVoice("GEN_1STGAME", 15, random);
        else
            choice.introVoiceOver = IntroCardDrawnVoice("GEN_GAMINTRO", 21, random);
    }
    else if (gameNumber == NEXT_GAME)
    {
        choice.wordingTexture = text + "NextGame.tga";
        choice.introVoiceOver = IntroCardDrawnVoice("GEN_GAMINTRO", 21, random);
    }
    else if (gameNumber == STARTUP_LOGO)
    {
        choice.wordingTexture = text + "GameIntro.tga";
    }
    else if (gameNumber == MATCH_BALL)
    {
        choice.wordingTexture = text + "Matchball.tga";
        choice.introVoiceOver = IntroCardDrawnVoice("MATCHGAME", 6, random);
    }
    else if (gameNumber == TIE_BREAKER)
    {
        choice.wordingTexture = text + "GameTie.tga";
        choice.introVoiceOver = IntroCardDrawnVoice("FINALDEC", 6, random);
    }
    return choice;
}

String TitleTexture(const String& introName)
{
    const String name = introName == String("AirhockeyMiniGame") ? String("AirHockeyMiniGame") : introName;
    return String(TEXT_FOLDER) + name + ".tga";
}

String NameVoiceOver(std::int32_t id)
{
    // Ids count from 0 but the files from 1: id 8 gives 09, id 9 gives 10.
    const std::int32_t n = id + 1;
    char text[160];
    std::snprintf(text, sizeof(text), "%sGEN_GAMENAME_%s%d.wav", VOICE_FOLDER, n < 10 ? "0" : "", n);
    return String(text);
}
} // namespace IntroCard
