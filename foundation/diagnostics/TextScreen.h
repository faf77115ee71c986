#pragma once

#include <cstdint>

struct GdiScreen;

// A full-window text display drawn with plain window drawing: a black bar with a header, a help
// text, and a scrollable body. It reacts to its allowed keys while left Shift, left Control and left
// Alt are held. Used for the fatal-error screen.
class TextScreen
{
public:
    static constexpr std::uint32_t BACKGROUND_COLOUR = 0x0000FFFFu;
    static constexpr std::uint32_t BAR_COLOUR = 0x000000FFu;
    static constexpr std::uint32_t HEADER_COLOUR = 0xFF0000FFu;
    static constexpr std::uint32_t HELP_COLOUR = 0x00FF00FFu;
    static constexpr std::uint32_t BODY_COLOUR = 0xFFFFFFFFu;
    static constexpr std::int32_t BAR_HEIGHT = 16;
    static constexpr std::int32_t HELP_TOP = 48;
    static constexpr std::int32_t BODY_TOP = 112;
    // A shown line keeps at most this many characters.
    static constexpr std::int32_t MAXIMUM_LINE_LENGTH = 254;

    enum Page : std::int32_t
    {
        TEXT_PAGE = 0,
        HEADER_PAGE = 1,
    };

    TextScreen(const std::int32_t* allowedKeys, std::uint32_t allowedKeyCount, const char* header, const char* help);

    // Hands the screen out once: false when it is already taken.
    bool Acquire();
    // Starts showing a new text: text page, first line, and as many lines as the text has line feeds.
    void Reset(const char* text);
    void DrawHeader() const;
    // The header, then the text's lines from the scroll position on.
    void DrawText(const char* text) const;
    // The key loop: B leaves, O leaves asking for the previous handler, cursor left and right turn
    // the page, up and down scroll. A quit message ends the process with exit code 226.
    void Run(const char* text);

    bool IsPreviousRequested() const { return m_previousRequested; }
    std::int32_t GetPage() const { return m_page; }
    std::int32_t GetScroll() const { return m_scroll; }
    std::int32_t GetScrollLimit() const { return m_scrollLimit; }

    // Copies line n of the text (the characters after its n-th line feed up to the next one) into
    // the buffer: at most MAXIMUM_LINE_LENGTH characters, then a line feed and a terminator.
    static void GetLine(const char* text, std::int32_t line, char (&buffer)[256]);

private:
    void DrawHeaderOn(const GdiScreen& screen) const;
    bool IsAllowedKeyDown(std::int32_t key) const;

    bool m_taken = false;
    bool m_previousRequested = false;
    std::int32_t m_page = TEXT_PAGE;
    std::int32_t m_scroll = 0;
    std::int32_t m_scrollLimit = 0;
    const std::int32_t* m_allowedKeys;
    std::uint32_t m_allowedKeyCount;
    const char* m_header;
    const char* m_help;
};
