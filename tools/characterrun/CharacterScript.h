#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The scripted requests of a character run: one per line, "FRAME VERB ARGUMENT...", applied at the start
// of that frame (before the character advances), in the order given. Blank lines and lines starting
// with '#' are skipped. The verbs:
//   request STATE            the state through the current state's transitions (ChangeState)
//   force STATE              the state now (ForceState)
//   immediate STATE          the state at once, no blend (SetStateImmediately)
//   transition NAME          the current state's transition of that name (StartTransition)
//   parameter NODE NAME VALUE  a value of a parameters node found by path
//   event NODE NAME          an event posted to an event source found by path
// and, for a character playing clips (ClipRun.h):
//   register FOLDER NAME loop|once   the clips of the file found for NAME in FOLDER
//   play NAME fade|cut       the clip now, cross-faded or cut
//   queue NAME OFFSET        the clip behind what is queued, OFFSET seconds from its end
//   mark NAME OFFSET         the event NAME OFFSET seconds from the end of the queued clips
//   mood N                   the character's mood (1 relaxed, 2 normal, 3 stressed)
//   moodplay CLIP OFFSET     the mood's variant of the clip, queued as above
//   talk, silent             talking on and off
//
//   std::vector<CharacterCommand> commands;
//   std::string error;
//   if (!ParseCharacterScript("20 parameter Parameters Speed 0.5\n", commands, error)) ...
struct CharacterCommand
{
    std::int32_t frame;
    std::string verb;
    std::vector<std::string> arguments;
};

// False with a message naming the line for an unknown verb, a wrong number of arguments, a frame that
// is no number at or above 0, a value that is no number or a word that is not one of the two a verb
// takes; commands keeps the lines before it.
bool ParseCharacterScript(const std::string& text, std::vector<CharacterCommand>& commands, std::string& error);

// The frame as the transcripts number it ("0042") and the command as the script gives it, without frame.
std::string TranscriptFrame(std::int32_t frame);
std::string CommandText(const CharacterCommand& command);
