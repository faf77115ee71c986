/*
 * Turns script text into an InputScript and back. ReadInputScript cuts the text into lines,
 * ReadLine splits a line into words and lets the first one choose between a setting and an entry,
 * and ReadAction passes the rest to the reader listed for the action. The readers share one
 * LineWords cursor, so each must take exactly its own words in order; leftovers are refused. A
 * failure travels upwards as a message, and a message that is not empty drops the whole script.
 * Writing uses the same name tables as reading, so both directions have to change together.
 */
#include "platform/input/InputScript.h"

#include "platform/common/WholeFile.h"
#include "platform/input/DirectInputKeys.h"
#include "platform/input/XInput.h"
#include "platform/windows/ReplayClock.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace
{
// One row of a table that is searched by name when a script is read and by code when it is
// written, so both columns must stay free of duplicates within a table.
struct NamedCode
{
    const char* name;
    std::uint32_t code;
};

// Codes 1 to 11 all have a name here, and FormatInputScriptAction relies on it: a code without a
// name is written as a number, and a number of one digit would be read back as a digit key.
constexpr NamedCode kKeyNames[] = {
    {"ESCAPE", DIK_ESCAPE},
    {"1", DIK_1},
    {"2", DIK_2},
    {"3", DIK_3},
    {"4", DIK_4},
    {"5", DIK_5},
    {"6", DIK_6},
    {"7", DIK_7},
    {"8", DIK_8},
    {"9", DIK_9},
    {"0", DIK_0},
    {"MINUS", DIK_MINUS},
    {"EQUALS", DIK_EQUALS},
    {"BACK", DIK_BACK},
    {"TAB", DIK_TAB},
    {"Q", DIK_Q},
    {"W", DIK_W},
    {"E", DIK_E},
    {"R", DIK_R},
    {"T", DIK_T},
    {"Y", DIK_Y},
    {"U", DIK_U},
    {"I", DIK_I},
    {"O", DIK_O},
    {"P", DIK_P},
    {"LBRACKET", DIK_LBRACKET},
    {"RBRACKET", DIK_RBRACKET},
    {"RETURN", DIK_RETURN},
    {"LCONTROL", DIK_LCONTROL},
    {"A", DIK_A},
    {"S", DIK_S},
    {"D", DIK_D},
    {"F", DIK_F},
    {"G", DIK_G},
    {"H", DIK_H},
    {"J", DIK_J},
    {"K", DIK_K},
    {"L", DIK_L},
    {"SEMICOLON", DIK_SEMICOLON},
    {"APOSTROPHE", DIK_APOSTROPHE},
    {"GRAVE", DIK_GRAVE},
    {"LSHIFT", DIK_LSHIFT},
    {"BACKSLASH", DIK_BACKSLASH},
    {"Z", DIK_Z},
    {"X", DIK_X},
    {"C", DIK_C},
    {"V", DIK_V},
    {"B", DIK_B},
    {"N", DIK_N},
    {"M", DIK_M},
    {"COMMA", DIK_COMMA},
    {"PERIOD", DIK_PERIOD},
    {"SLASH", DIK_SLASH},
    {"RSHIFT", DIK_RSHIFT},
    {"MULTIPLY", DIK_MULTIPLY},
    {"LMENU", DIK_LMENU},
    {"SPACE", DIK_SPACE},
    {"CAPITAL", DIK_CAPITAL},
    {"F1", DIK_F1},
    {"F2", DIK_F2},
    {"F3", DIK_F3},
    {"F4", DIK_F4},
    {"F5", DIK_F5},
    {"F6", DIK_F6},
    {"F7", DIK_F7},
    {"F8", DIK_F8},
    {"F9", DIK_F9},
    {"F10", DIK_F10},
    {"NUMLOCK", DIK_NUMLOCK},
    {"SCROLL", DIK_SCROLL},
    {"NUMPAD7", DIK_NUMPAD7},
    {"NUMPAD8", DIK_NUMPAD8},
    {"NUMPAD9", DIK_NUMPAD9},
    {"SUBTRACT", DIK_SUBTRACT},
    {"NUMPAD4", DIK_NUMPAD4},
    {"NUMPAD5", DIK_NUMPAD5},
    {"NUMPAD6", DIK_NUMPAD6},
    {"ADD", DIK_ADD},
    {"NUMPAD1", DIK_NUMPAD1},
    {"NUMPAD2", DIK_NUMPAD2},
    {"NUMPAD3", DIK_NUMPAD3},
    {"NUMPAD0", DIK_NUMPAD0},
    {"DECIMAL", DIK_DECIMAL},
    {"F11", DIK_F11},
    {"F12", DIK_F12},
    {"F13", DIK_F13},
    {"F14", DIK_F14},
    {"F15", DIK_F15},
    {"NUMPADEQUALS", DIK_NUMPADEQUALS},
    {"AT", DIK_AT},
    {"COLON", DIK_COLON},
    {"UNDERLINE", DIK_UNDERLINE},
    {"NUMPADENTER", DIK_NUMPADENTER},
    {"RCONTROL", DIK_RCONTROL},
    {"DIVIDE", DIK_DIVIDE},
    {"SYSRQ", DIK_SYSRQ},
    {"RMENU", DIK_RMENU},
    {"PAUSE", DIK_PAUSE},
    {"HOME", DIK_HOME},
    {"UP", DIK_UP},
    {"PRIOR", DIK_PRIOR},
    {"LEFT", DIK_LEFT},
    {"RIGHT", DIK_RIGHT},
    {"END", DIK_END},
    {"DOWN", DIK_DOWN},
    {"NEXT", DIK_NEXT},
    {"INSERT", DIK_INSERT},
    {"DELETE", DIK_DELETE},
    {"LWIN", DIK_LWIN},
    {"RWIN", DIK_RWIN},
    {"APPS", DIK_APPS},
};

// Each code is a single bit of the XInput button mask, so one button can be set or cleared without
// touching the others.
constexpr NamedCode kPadButtonNames[] = {
    {"A", XINPUT_GAMEPAD_A},
    {"B", XINPUT_GAMEPAD_B},
    {"X", XINPUT_GAMEPAD_X},
    {"Y", XINPUT_GAMEPAD_Y},
    {"START", XINPUT_GAMEPAD_START},
    {"BACK", XINPUT_GAMEPAD_BACK},
    {"UP", XINPUT_GAMEPAD_DPAD_UP},
    {"DOWN", XINPUT_GAMEPAD_DPAD_DOWN},
    {"LEFT", XINPUT_GAMEPAD_DPAD_LEFT},
    {"RIGHT", XINPUT_GAMEPAD_DPAD_RIGHT},
    {"LB", XINPUT_GAMEPAD_LEFT_SHOULDER},
    {"RB", XINPUT_GAMEPAD_RIGHT_SHOULDER},
    {"LTHUMB", XINPUT_GAMEPAD_LEFT_THUMB},
    {"RTHUMB", XINPUT_GAMEPAD_RIGHT_THUMB},
};

// The codes index the player's tables of button masks and messages, so a new button needs an
// element in each of those too.
constexpr NamedCode kMouseButtonNames[] = {{"LEFT", 0}, {"RIGHT", 1}, {"MIDDLE", 2}};

// Pointer positions stay within what a window message's 16-bit words carry.
constexpr std::int32_t kLargestCoordinate = 32767;
// Bounds both the frame of 'at' and the delay of 'after', far enough below the 64-bit range to
// leave ample room for adding a delay to a frame number.
constexpr std::int64_t kLargestFrame = 1000000000;

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter because toupper is undefined for the negative values that a plain char above 127
// can have.
bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// Returns a pointer into the static table, or null when nothing matches. The empty word that
// LineWords gives at the end of a line matches no name, so a missing word is reported as an
// unknown one.
template <std::size_t N>
const NamedCode* FindName(const NamedCode (&names)[N], std::string_view word)
{
    for (const NamedCode& entry : names)
        if (SameWord(entry.name, word))
            return &entry;
    return nullptr;
}

// The words of one line, reading a quoted word (which may hold spaces) as one.
class LineWords
{
public:
    // False with a message when a quote is not closed.
    bool Split(std::string_view line, std::string& message)
    {
        std::size_t at = 0;
        while (at < line.size())
        {
            // The carriage return counts as a blank, so a script with Windows line ends reads like
            // one without them.
            if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')
            {
                ++at;
                continue;
            }
            // Outside quotes a '#' ends the line even inside a word: 'press#note' gives the word
            // 'press'. Within quotes it is plain text, since the branch below jumps past the
            // closing quote.
            if (line[at] == '#')
                break;
            if (line[at] == '"')
            {
                const std::size_t close = line.find('"', at + 1);
                if (close == std::string_view::npos)
                {
                    message = "a quoted text is not closed";
                    return false;
                }
                // An empty pair of quotes still adds a word, without text but marked as quoted,
                // which lets ReadEventTrigger tell an empty event from a missing one.
                m_words.push_back({line.substr(at + 1, close - at - 1), true});
                at = close + 1;
                continue;
            }
            // A quote ends a bare word even without a blank between them, so ab"cd" becomes a bare
            // ab and a quoted cd.
            std::size_t end = at;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#' &&
                   line[end] != '"')
                ++end;
            m_words.push_back({line.substr(at, end - at), false});
            at = end;
        }
        return true;
    }

    bool Empty() const { return m_words.empty(); }
    bool AtEnd() const { return m_next >= m_words.size(); }
    // The next word, or empty at the end.
    std::string_view Next()
    {
        return AtEnd() ? std::string_view() : m_words[m_next++].text;
    }
    bool NextIsQuoted() const { return !AtEnd() && m_words[m_next].quoted; }
    bool RestIsQuoted() const
    {
        // Looks from the cursor on, so an event that has already been taken does not count.
        return std::any_of(m_words.begin() + static_cast<std::ptrdiff_t>(m_next), m_words.end(),
                           [](const Word& word) { return word.quoted; });
    }
    bool PeekIs(std::string_view word) const { return !AtEnd() && !m_words[m_next].quoted && SameWord(m_words[m_next].text, word); }
    // The words from the given one to the end, as written.
    std::string Rest(std::size_t from) const
    {
        // Blanks between words shrink to one space and quotes are dropped. The result is a copy of
        // its own, unlike the words.
        std::string text;
        for (std::size_t index = from; index < m_words.size(); ++index)
        {
            if (!text.empty())
                text += ' ';
            text += m_words[index].text;
        }
        return text;
    }
    std::size_t Position() const { return m_next; }

private:
    struct Word
    {
        // Points into the line given to Split, so a word is valid no longer than the script text;
        // what has to last is copied into strings.
        std::string_view text;
        bool quoted;
    };
    std::vector<Word> m_words;
    std::size_t m_next = 0;
};

// Accepts a decimal or 0x number that fills the whole word and lies within the bounds, and leaves
// value alone otherwise. Parsing goes through 64 bits, so that for a 32-bit type '4294967296' and
// '-1' fail the range test instead of wrapping.
template <typename Number>
bool ReadNumber(std::string_view word, Number& value, Number lowest, Number highest)
{
    int base = 10;
    // The prefix is removed by hand because from_chars does not accept it. A bare '0x' is too
    // short for this branch and fails, as decimal parsing stops at the x.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
    {
        word.remove_prefix(2);
        base = 16;
    }
    std::int64_t number = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), number, base);
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() || number < lowest ||
        number > highest)
        return false;
    value = static_cast<Number>(number);
    return true;
}

// 'press' sets down as well, so applying the action pushes the key; the press flag then asks for
// the release later on.
bool ReadUpDown(std::string_view word, InputScriptAction& action)
{
    action.press = SameWord(word, "press");
    if (SameWord(word, "down") || action.press)
        action.down = true;
    else if (SameWord(word, "up"))
        action.down = false;
    else
        return false;
    return true;
}

// One action word and what follows it; false with a message.
using ActionReader = bool (*)(LineWords& words, InputScriptAction& action, std::string& message);

bool ReadKey(LineWords& words, InputScriptAction& action, std::string& message)
{
    const std::string_view name = words.Next();
    // Names are tried before numbers, so '1' is the key DIK_1 and not scan code 1, which has to be
    // written as ESCAPE or 0x01.
    const NamedCode* key = FindName(kKeyNames, name);
    if (key != nullptr)
        action.code = key->code;
    else if (!ReadNumber<std::uint32_t>(name, action.code, 1, 255))
    {
        message = "unknown key '" + std::string(name) + "'";
        return false;
    }
    action.kind = InputScriptActionKind::Key;
    if (!ReadUpDown(words.Next(), action))
    {
        message = "a key goes 'down', 'up' or 'press'";
        return false;
    }
    return true;
}

bool ReadPad(LineWords& words, InputScriptAction& action, std::string& message)
{
    // The pad number later indexes the player's button states, so it is bounded here.
    if (!ReadNumber<std::uint32_t>(words.Next(), action.device, 0, XUSER_MAX_COUNT - 1))
    {
        message = "a pad is numbered 0 to 3";
        return false;
    }
    const std::string_view name = words.Next();
    const NamedCode* button = FindName(kPadButtonNames, name);
    if (button == nullptr)
    {
        message = "unknown pad button '" + std::string(name) + "'";
        return false;
    }
    action.kind = InputScriptActionKind::PadButton;
    action.code = button->code;
    if (!ReadUpDown(words.Next(), action))
    {
        message = "a pad button goes 'down', 'up' or 'press'";
        return false;
    }
    return true;
}

bool ReadMouse(LineWords& words, InputScriptAction& action, std::string& message)
{
    const std::string_view name = words.Next();
    const NamedCode* button = FindName(kMouseButtonNames, name);
    if (button == nullptr)
    {
        message = "unknown mouse button '" + std::string(name) + "'";
        return false;
    }
    action.kind = InputScriptActionKind::MouseButton;
    action.code = button->code;
    if (!ReadUpDown(words.Next(), action))
    {
        message = "a mouse button goes 'down', 'up' or 'press'";
        return false;
    }
    return true;
}

bool ReadPointer(LineWords& words, InputScriptAction& action, std::string& message)
{
    action.kind = InputScriptActionKind::Pointer;
    // The operator evaluates from left to right, which is what takes X off the line before Y.
    if (!ReadNumber<std::int32_t>(words.Next(), action.x, 0, kLargestCoordinate) ||
        !ReadNumber<std::int32_t>(words.Next(), action.y, 0, kLargestCoordinate))
    {
        message = "a pointer moves to X Y, whole numbers from 0 to 32767";
        return false;
    }
    return true;
}

bool ReadCallback(LineWords& words, InputScriptAction& action, std::string& message)
{
    action.kind = InputScriptActionKind::Callback;
    // Both names are copied with their case kept. A missing word arrives as empty text and is
    // caught by the test below.
    action.movie = words.Next();
    action.name = words.Next();
    if (action.movie.empty() || action.name.empty())
    {
        message = "a callback names a movie and a callback";
        return false;
    }
    return true;
}

constexpr float kLargestActionValue = 1000000.0f;
constexpr std::int64_t kLongestHold = 1000000;
// The id for motion along x. The player answers the y motion under this id plus one, so the two
// ids have to stay neighbours.
constexpr std::uint32_t kMotionX = 0x40014005u;

// A finite decimal number of at most kLargestActionValue either way.
bool ReadValue(std::string_view word, float& value)
{
    float number = 0.0f;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars also accepts 'inf' and 'nan'. The range test is a negated "inside" because
    // comparisons with a NaN are false, and an "outside" test would let it through.
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() ||
        !(number >= -kLargestActionValue && number <= kLargestActionValue))
        return false;
    value = number;
    return true;
}

// "for FRAMES" at the end of a held action, or nothing (one frame).
bool ReadHold(LineWords& words, InputScriptAction& action, std::string& message)
{
    action.frames = 1;
    if (words.AtEnd())
        return true;
    // The look at the word has to come before Next, which moves past it. 'for 5' gives 5 frames;
    // 'for 0' or a stray word ends in the message.
    const bool hasFor = words.PeekIs("for");
    words.Next();
    if (!hasFor || !ReadNumber<std::int64_t>(words.Next(), action.frames, 1, kLongestHold))
    {
        message = "a held action ends with 'for FRAMES', 1 to 1000000 frames";
        return false;
    }
    return true;
}

bool ReadGameAction(LineWords& words, InputScriptAction& action, std::string& message)
{
    action.kind = InputScriptActionKind::GameAction;
    if (!ReadNumber<std::uint32_t>(words.Next(), action.code, 1, 0xFFFFFFFFu))
    {
        message = "an action names a game action id (0x40574015)";
        return false;
    }
    if (!ReadNumber<std::uint32_t>(words.Next(), action.device, 0, XUSER_MAX_COUNT - 1) ||
        !ReadValue(words.Next(), action.value))
    {
        message = "an action gives a controller from 0 to 3 and a value";
        return false;
    }
    return ReadHold(words, action, message);
}

bool ReadMotion(LineWords& words, InputScriptAction& action, std::string& message)
{
    action.kind = InputScriptActionKind::Motion;
    // The script gives no id for a motion, so the reader fills in the x id and the player can
    // treat the entry like other held actions.
    action.code = kMotionX;
    if (!ReadNumber<std::uint32_t>(words.Next(), action.device, 0, XUSER_MAX_COUNT - 1) ||
        !ReadValue(words.Next(), action.value) || !ReadValue(words.Next(), action.valueY))
    {
        message = "a motion gives a controller from 0 to 3 and the motion DX DY";
        return false;
    }
    return ReadHold(words, action, message);
}

// Takes no words, so whatever follows 'quit' is left for ReadAction to refuse.
bool ReadQuit(LineWords&, InputScriptAction& action, std::string&)
{
    action.kind = InputScriptActionKind::Quit;
    return true;
}

struct NamedReader
{
    const char* word;
    ActionReader read;
};

// A new action needs a reader and a row here, and also a case in FormatInputScriptAction and in
// the player's Apply.
constexpr NamedReader kActionReaders[] = {
    {"key", &ReadKey},           {"pad", &ReadPad},           {"mouse", &ReadMouse},
    {"pointer", &ReadPointer},   {"callback", &ReadCallback}, {"quit", &ReadQuit},
    {"action", &ReadGameAction}, {"motion", &ReadMotion},
};

bool ReadAction(LineWords& words, InputScriptAction& action, std::string& message)
{
    // The event of an 'on' line is behind the cursor by now, so a quoted word found here belongs
    // to the action.
    if (words.RestIsQuoted())
    {
        message = "quotes enclose only the event of 'on'";
        return false;
    }
    // Remembered before the action word is taken, so that the text kept for reports includes it:
    // 'at 30 key RETURN press' keeps the words from position 2, 'key RETURN press'.
    const std::size_t first = words.Position();
    const std::string_view word = words.Next();
    for (const NamedReader& reader : kActionReaders)
    {
        if (!SameWord(reader.word, word))
            continue;
        if (!reader.read(words, action, message))
            return false;
        if (!words.AtEnd())
        {
            message = "unexpected '" + std::string(words.Next()) + "' after the action";
            return false;
        }
        action.text = words.Rest(first);
        return true;
    }
    message = word.empty() ? "an action is missing" : "unknown action '" + std::string(word) + "'";
    return false;
}

bool ReadStart(LineWords& words, SYSTEMTIME& start, std::string& message)
{
    const std::string_view date = words.Next();
    const std::string_view time = words.Next();
    std::uint16_t parts[6] = {};
    // The fields are cut out before the shape is checked, and substr throws when its start lies
    // past the end. With std::min a short word gives empty fields instead.
    const std::string_view fields[6] = {date.substr(0, 4),  date.substr(std::min<std::size_t>(5, date.size()), 2),
                                        date.substr(std::min<std::size_t>(8, date.size()), 2),
                                        time.substr(0, 2),  time.substr(std::min<std::size_t>(3, time.size()), 2),
                                        time.substr(std::min<std::size_t>(6, time.size()), 2)};
    bool good = date.size() == 10 && date[4] == '-' && date[7] == '-' && time.size() == 8 && time[2] == ':' &&
                time[5] == ':' && words.AtEnd();
    // The digit test is needed beside ReadNumber, which also takes hexadecimal: '0x7E-01-01' has
    // the right length and dashes and would otherwise pass as the year 126.
    for (int index = 0; good && index < 6; ++index)
        good = std::all_of(fields[index].begin(), fields[index].end(), [](char c) { return c >= '0' && c <= '9'; }) &&
               ReadNumber<std::uint16_t>(fields[index], parts[index], 0, 9999);
    // The day comes fourth because the third place is the weekday in the Windows layout; it and
    // the milliseconds stay zero.
    start = SYSTEMTIME{parts[0], parts[1], 0, parts[2], parts[3], parts[4], parts[5], 0};
    if (!good || !ReplayClock::IsValidTime(start))
    {
        message = "the start reads YYYY-MM-DD HH:MM:SS, a date and time that exist";
        return false;
    }
    return true;
}

bool ReadEventTrigger(LineWords& words, InputScriptEntry& entry, std::string& message)
{
    entry.trigger = InputScriptTrigger::Event;
    if (!words.NextIsQuoted())
    {
        message = "'on' needs the event in quotes";
        return false;
    }
    entry.event = words.Next();
    if (entry.event.empty())
    {
        message = "the event is empty";
        return false;
    }
    // 'every' is looked for before 'after', so their order is fixed: in 'after 5 every quit' the
    // word 'every' is left over and refused as an unknown action.
    if (words.PeekIs("every"))
    {
        words.Next();
        entry.every = true;
    }
    if (words.PeekIs("after"))
    {
        words.Next();
        if (!ReadNumber<std::int64_t>(words.Next(), entry.after, 1, kLargestFrame))
        {
            message = "'after' needs a number of frames from 1 on";
            return false;
        }
    }
    return true;
}

// The result false comes together with a message, and the message is what ReadInputScript looks
// at, so a new failure path must set one. A later seed or start line replaces an earlier one.
bool ReadLine(std::string_view line, InputScript& script, std::int32_t number, std::string& message)
{
    LineWords words;
    if (!words.Split(line, message))
        return false;
    if (words.Empty())
        return true;
    const std::string_view first = words.Next();
    if (SameWord(first, "seed"))
    {
        std::uint32_t seed = 0;
        if (!ReadNumber<std::uint32_t>(words.Next(), seed, 0, 0xFFFFFFFFu) || !words.AtEnd())
        {
            message = "the seed is a whole number from 0 to 4294967295";
            return false;
        }
        script.seed = seed;
        return true;
    }
    if (SameWord(first, "start"))
    {
        SYSTEMTIME start{};
        if (!ReadStart(words, start, message))
            return false;
        script.start = start;
        return true;
    }
    // An 'at' line keeps the default trigger, Frame; ReadEventTrigger changes it for 'on'.
    InputScriptEntry entry;
    entry.line = number;
    if (SameWord(first, "at"))
    {
        if (!ReadNumber<std::int64_t>(words.Next(), entry.frame, 1, kLargestFrame))
        {
            message = "'at' needs a frame number from 1 on";
            return false;
        }
    }
    else if (SameWord(first, "on"))
    {
        if (!ReadEventTrigger(words, entry, message))
            return false;
    }
    else
    {
        message = "a line starts with 'at', 'on', 'seed' or 'start', not '" + std::string(first) + "'";
        return false;
    }
    if (!ReadAction(words, entry.action, message))
        return false;
    script.entries.push_back(std::move(entry));
    return true;
}
} // namespace

bool ReadInputScript(std::string_view text, InputScript& script, InputScriptError& error)
{
    script = InputScript();
    std::int32_t number = 0;
    while (!text.empty() || number == 0)
    {
        ++number;
        // Each turn takes one line off the front of the text. A line break at the very end adds no
        // further line, and an empty text is read as a single blank line, giving an empty script.
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::string message;
        // Split would take a zero byte as part of a word, so it is refused beforehand.
        if (line.find('\0') != std::string_view::npos)
            message = "the line holds a zero byte";
        else
            ReadLine(line, script, number, message);
        if (!message.empty())
        {
            error = InputScriptError{number, message};
            // The good lines before this one are thrown away too, so the caller gets the whole
            // script or none of it.
            script = InputScript();
            return false;
        }
    }
    return true;
}

bool ReadInputScriptFile(const std::string& path, InputScript& script, InputScriptError& error)
{
    std::string text;
    std::string reason;
    if (!ReadWholeFile(path, text, reason))
    {
        error = InputScriptError{0, "cannot be read (" + reason + ")"};
        return false;
    }
    return ReadInputScript(text, script, error);
}

namespace
{
std::string FormatInputScriptAction(const InputScriptAction& action)
{
    const auto nameOf = [](const auto& names, std::uint32_t code) {
        for (const NamedCode& entry : names)
            if (entry.code == code)
                return std::string(entry.name);
        return std::to_string(code);
    };
    // press is tested first, since a press has down set as well.
    const char* upDown = action.press ? " press" : action.down ? " down" : " up";
    switch (action.kind)
    {
    case InputScriptActionKind::Key:
        return "key " + nameOf(kKeyNames, action.code) + upDown;
    case InputScriptActionKind::PadButton:
        return "pad " + std::to_string(action.device) + " " + nameOf(kPadButtonNames, action.code) + upDown;
    case InputScriptActionKind::MouseButton:
        return "mouse " + nameOf(kMouseButtonNames, action.code) + upDown;
    case InputScriptActionKind::Pointer:
        return "pointer " + std::to_string(action.x) + " " + std::to_string(action.y);
    case InputScriptActionKind::Callback:
        return "callback " + action.movie + " " + action.name;
    case InputScriptActionKind::GameAction:
    case InputScriptActionKind::Motion:
    {
        // Nine significant digits bring a float back unchanged, and even the longest of these
        // texts stays well below the buffer's size.
        char text[96];
        if (action.kind == InputScriptActionKind::GameAction)
            std::snprintf(text, sizeof(text), "action 0x%08X %u %.9g", action.code, action.device,
                          static_cast<double>(action.value));
        else
            std::snprintf(text, sizeof(text), "motion %u %.9g %.9g", action.device, static_cast<double>(action.value),
                          static_cast<double>(action.valueY));
        // One frame is what ReadHold assumes when nothing follows, so it is left out, while 5
        // frames add ' for 5'.
        return text + (action.frames != 1 ? " for " + std::to_string(action.frames) : std::string());
    }
    case InputScriptActionKind::Quit:
        break;
    }
    return "quit";
}
} // namespace

std::string FormatInputScript(const InputScript& script)
{
    std::string text;
    if (script.seed.has_value())
        text += "seed " + std::to_string(*script.seed) + "\n";
    if (script.start.has_value())
    {
        const SYSTEMTIME& start = *script.start;
        char line[48];
        // The padding is part of the format: ReadStart looks for the separators at fixed places,
        // so nine o'clock has to be written as 09.
        std::snprintf(line, sizeof(line), "start %04u-%02u-%02u %02u:%02u:%02u\n", start.year, start.month, start.day,
                      start.hour, start.minute, start.second);
        text += line;
    }
    for (const InputScriptEntry& entry : script.entries)
    {
        // The event goes back into quotes and cannot hold one itself, since Split ends it at the
        // next quote. The delay is written even when it is the default: on "x" quit becomes on "x"
        // after 1 quit.
        if (entry.trigger == InputScriptTrigger::Frame)
            text += "at " + std::to_string(entry.frame);
        else
            text += "on \"" + entry.event + "\"" + (entry.every ? " every" : "") + " after " + std::to_string(entry.after);
        text += " " + FormatInputScriptAction(entry.action) + "\n";
    }
    return text;
}

std::string DescribeInputScriptError(const std::string& path, const InputScriptError& error)
{
    if (error.line == 0)
        return path + ": " + error.message;
    return path + ":" + std::to_string(error.line) + ": " + error.message;
}

bool InputScriptEventMatches(std::string_view event, std::string_view pattern)
{
    // The size test comes first because the index would lie past the end when both texts are
    // equal. The space keeps words whole: the pattern 'state loaded Main' does not match 'state
    // loaded MainMenuState', where an 'M' follows. Case counts.
    return event.starts_with(pattern) && (event.size() == pattern.size() || event[pattern.size()] == ' ');
}
