/*
 * Runs a title card's clock: Start resets everything, then each Advance moves the time and raises
 * the moments just passed, with member flags keeping them from repeating.
 */
#include "minigames/framework/intro/IntroTimeline.h"

#include "foundation/math/SmootherStep.h"
#include "minigames/framework/intro/IntroCard.h"

void IntroTimeline::Start(float duration, std::int32_t gameNumber)
{
    *this = IntroTimeline();
    m_duration = duration;
    m_gameNumber = gameNumber;
}

float IntroTimeline::Advance(float dt, Events& events)
{
    events = Events();
    if (m_finished)
        return 0.0f;
    float step = dt;
    // The edges are passed in reverse, so the factor falls from 1 at 5.5 s through 0.5 at 5.75 s
    // to 0 at 6 s.
    if (m_gameNumber == IntroCard::STARTUP_LOGO)
        step = dt * SmootherStep(LOGO_REST_AT, LOGO_SLOW_FROM, m_time);
    m_time += step;
    if (!m_titleShown && m_time >= TITLE_TIME)
        m_titleShown = events.showTitle = true;
    if (!m_introVoiceStarted && m_time >= INTRO_VOICE_TIME)
        m_introVoiceStarted = events.startIntroVoice = true;
    if (!m_nameVoiceStarted && m_time >= NAME_VOICE_TIME)
        m_nameVoiceStarted = events.startNameVoice = true;
    if (m_time >= m_duration)
        m_finished = events.finished = true;
    return step;
}
