#include "gameflow/mainmenu/MenuVoicePlayer.h"

#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/music/MusicManager.h"
#include "ui/game/UiCharacter.h"

namespace
{
void PauseMusic(bool paused)
{
    MusicManager::GetInstance()->SetPaused(paused);
}
} // namespace

MenuVoicePlayer::~MenuVoicePlayer()
{
    Release();
}

bool MenuVoicePlayer::IsPlaying() const
{
    return m_control != nullptr && m_control->GetState() == SoundControl::PLAYING;
}

bool MenuVoicePlayer::Update()
{
    // A line that cannot play (its sample did not load, or no channel was free) has ended at once: the
    // menu waits for the end of a line before it goes on, and would otherwise wait for ever.
    bool ended = false;
    if (!m_queue.empty() && !(m_blocking && IsPlaying()))
    {
        if (m_control != nullptr)
            EndLine();
        MenuVoiceOver line = std::move(m_queue.front());
        m_queue.pop_front();
        if (line.sample != nullptr && line.sample->IsLoaded())
            m_control = SoundEngine::GetInstance()->CreateControl(line.sample, VOICE_CHANNEL);
        if (line.sample != nullptr)
            line.sample->Release();
        if (m_control == nullptr)
            ended = true;
        else
        {
            m_control->SetVolume(1.0f);
            if (line.speaker != nullptr)
            {
                if (m_speaker != nullptr)
                    m_speaker->StopChinWag();
                line.speaker->StartChinWag();
                m_speaker = line.speaker;
            }
            m_blocking = line.playToEnd;
            m_control->Play();
            PauseMusic(true);
        }
    }
    if (m_control == nullptr || IsPlaying())
        return ended;
    EndLine();
    return true;
}

void MenuVoicePlayer::EndLine()
{
    if (m_control != nullptr)
        SoundEngine::GetInstance()->ReleaseControl(&m_control);
    m_control = nullptr;
    if (m_speaker != nullptr)
        m_speaker->StopChinWag();
    m_speaker = nullptr;
    m_blocking = false;
    PauseMusic(false);
}

void MenuVoicePlayer::Stop()
{
    if (!IsPlaying())
        return;
    m_control->Stop();
    PauseMusic(false);
}

void MenuVoicePlayer::Release()
{
    // A line cut off here ends as one that played out: its speaker stops talking and the music comes back
    // up. Left ducked, the music would stay low on the screen that replaces the menu (the credits run
    // through to their end that way) until some later line or minigame happened to lift it.
    if (m_control != nullptr)
        EndLine();
    for (MenuVoiceOver& line : m_queue)
        if (line.sample != nullptr)
            line.sample->Release();
    m_queue.clear();
}
