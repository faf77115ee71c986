/*
 * Forwards loading calls to the loading screen, show and hide to the logo, loads to the counted
 * ring; fadeSpeed is used as seconds.
 */
#include "ui/loading/LoadingScreenIndicator.h"

#include "ui/loading/LoadingScreen.h"

void LoadingScreenIndicator::StartShowing(float fadeSpeed)
{
    m_screen.FadeInLogo(fadeSpeed);
}

void LoadingScreenIndicator::AddLoad(float fadeSpeed)
{
    m_screen.ShowRing(fadeSpeed);
}

void LoadingScreenIndicator::RemoveLoad(float fadeSpeed)
{
    m_screen.HideRing(fadeSpeed);
}

void LoadingScreenIndicator::StartHiding(float fadeSpeed)
{
    m_screen.FadeOutLogo(fadeSpeed);
}
