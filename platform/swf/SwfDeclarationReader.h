#pragma once

#include "platform/swf/SwfDeclaration.h"

#include <cstdint>
#include <string_view>

// Reads a movie declaration: our own small text format, which the movie tool (tools/swfmovie) writes
// into a movie's metadata tag, since the player sees nothing but the movie's bytes. UTF-8, one entry a
// line; blank lines and lines starting with '#' are ignored; words are separated by blanks or tabs;
// texts are written in double quotes with the escapes \" \\ \n and \t.
//
//   swfdecl 1                                   the first line: the format and its version
//   mode strict                                 or "permissive" (the default): whether the player
//                                               refuses or creates names the movie does not declare
//   var points s32 0                            a root variable: name, type, initial value (optional;
//                                               0, false or "" when left out)
//   var messageBox.headline.text string "Hi"    a member of nested objects, which come into being
//   object answerButtons.correctIcon0           a nested object of its own
//   array gamesWon s32 15 1 2                   a root array: name, element type, length, and initial
//                                               values of its first elements
//   function Init emits "RegisterHotspot:100;200" "playOnClickSfx"
//                                               a root function and the callback strings a call emits
//   method enableInput                          a method of the root object (may emit likewise)
//   bitmap pauseTexture                         a bitmap the movie exports under that name
//   textfield title.caption "20310"             a text field whose content asks for translation
//   script HudCandle                            the name of the movie's script, which the stand-in
//                                               does not run: a movie behaviour of that name stands in
//                                               for it (SwfMovieBehaviours.h); at most once
//
// Types: bool (true, false), s32, u32 (decimal), f32 (a finite decimal number) and string (a quoted
// text). Names are letters, digits, '_' and '$', not starting with a digit; paths join names with '.'.
// A name is declared once per object (declaring an object again is allowed); a function or method
// once; a bitmap or text field once.
class SwfDeclarationReader
{
public:
    static constexpr std::string_view HEADER_WORD = "swfdecl";
    static constexpr std::string_view VERSION = "1";
    static constexpr std::size_t MAXIMUM_NAME_LENGTH = 255;
    static constexpr std::size_t MAXIMUM_PATH_DEPTH = 16;
    static constexpr std::uint32_t MAXIMUM_ARRAY_LENGTH = 4096;
    // Elements of all arrays of one declaration together.
    static constexpr std::uint32_t MAXIMUM_ELEMENTS = 65536;

    // True when the text is meant as a declaration: its first word is the header word. Other metadata
    // (what authoring tools write) is not a declaration.
    static bool IsDeclaration(std::string_view text);

    // SWF_OK with the declaration filled in, or SWF_ERROR_DECLARATION with "line N: <what is wrong>" in
    // the message. The declaration must be a fresh one.
    static std::int32_t Read(std::string_view text, SwfDeclaration& declaration, SwfString& message);
};
