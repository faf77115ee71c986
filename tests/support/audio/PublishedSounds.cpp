// The application publishes a GUI-sound manager and a music manager at start-up, before any menu, screen,
// widget or minigame runs, and takes them away only after the last one has gone. A test program that
// links this object has the same: before each test a fresh pair is published where the test's fixture
// does not publish its own (the fixture is made after this), and after the test, once the fixture is
// gone, whatever this published is taken back, so every test ends as it started.
#include "audio/effects/UiSoundManager.h"
#include "audio/music/MusicManager.h"
#include "tests/support/PublishAroundEachTest.h"

#include <optional>

namespace
{
template <typename Manager>
class Published
{
public:
    void Publish()
    {
        if (Manager::GetInstance() != nullptr)
            return;
        m_manager.emplace();
        Manager::SetInstance(&*m_manager);
    }

    void TakeBack()
    {
        if (m_manager && Manager::GetInstance() == &*m_manager)
            Manager::SetInstance(nullptr);
        m_manager.reset();
    }

private:
    std::optional<Manager> m_manager;
};

// The pair a test program publishes.
class PublishedSounds
{
public:
    void Publish()
    {
        m_sounds.Publish();
        m_music.Publish();
    }

    void TakeBack()
    {
        m_music.TakeBack();
        m_sounds.TakeBack();
    }

private:
    Published<UiSoundManager> m_sounds;
    Published<MusicManager> m_music;
};

PublishedSounds g_published;

const bool kPublishedSoundsRegistered =
    PublishAroundEachTest([] { g_published.Publish(); }, [] { g_published.TakeBack(); });
} // namespace
