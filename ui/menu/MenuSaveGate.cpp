/*
 * Serialises profile saves by polling: Save and WaitForRunningSave record what to wait for, and
 * Update acts once the save data is idle, so a wait ends only if Update keeps being called.
 */
#include "ui/menu/MenuSaveGate.h"

#include "ui/game/UiSaveData.h"
#include "ui/loading/LoadingScreen.h"

namespace
{
constexpr float SAVE_LOGO_FADE = 0.25f;
} // namespace

void MenuSaveGate::Save(float logoFadeSeconds)
{
    UiSaveData& save = UiSaveData::Current();
    if (save.IsSaveIdle())
    {
        save.SaveCurrent();
        return;
    }
    m_blocking = true;
    LoadingScreen::GetInstance()->FadeInLogo(logoFadeSeconds);
    m_wait = Wait::ToSave;
}

void MenuSaveGate::WaitForRunningSave()
{
    m_blocking = true;
    LoadingScreen::GetInstance()->FadeInLogo(0.0f);
    m_wait = Wait::ForEnd;
}

void MenuSaveGate::Update()
{
    UiSaveData& save = UiSaveData::Current();
    if (m_wait == Wait::None || !save.IsSaveIdle())
        return;
    if (m_wait == Wait::ToSave)
    {
        save.SaveCurrent();
        m_wait = Wait::ForEnd;
        // The block stays on here; a later update lifts it once the new save has ended too.
        return;
    }
    LoadingScreen::GetInstance()->FadeOutLogo(SAVE_LOGO_FADE);
    m_blocking = false;
    m_wait = Wait::None;
}
