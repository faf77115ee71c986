#pragma once

#include <cstdint>

// The clock of a playing title card and the moments on it: the moderator speaks the game number from
// 1.0 s, the wording gives way to the game's title at 4.25 s, the game's name is spoken from 4.5 s and
// the card ends with its animation. The start-up logo (game number -1) slows down from 5.5 s and rests
// before 6 s, so a logo animation of 6 s or more never ends by itself. Each moment is reported once.
class IntroTimeline
{
public:
    static constexpr float INTRO_VOICE_TIME = 1.0f;
    static constexpr float TITLE_TIME = 4.25f;
    static constexpr float NAME_VOICE_TIME = 4.5f;
    static constexpr float LOGO_SLOW_FROM = 5.5f;
    static constexpr float LOGO_REST_AT = 6.0f;

    struct Events
    {
        bool showTitle = false;
        bool startIntroVoice = false;
        bool startNameVoice = false;
        bool finished = false;
    };

    void Start(float duration, std::int32_t gameNumber);
    // Advances by the frame's dt; returns the step the card's animation moves by and fills the moments
    // reached in this frame.
    float Advance(float dt, Events& events);

    float GetTime() const { return m_time; }
    float GetDuration() const { return m_duration; }
    bool IsTitleShown() const { return m_titleShown; }

private:
    float m_time = 0.0f;
    float m_duration = 0.0f;
    std::int32_t m_gameNumber = 0;
    bool m_titleShown = false;
    bool m_introVoiceStarted = false;
    bool m_nameVoiceStarted = false;
    bool m_finished = false;
};
