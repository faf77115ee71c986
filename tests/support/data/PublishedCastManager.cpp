// The application makes the cast manager early in its start-up, before any data set, settings object or
// minigame exists, and deletes it only after the last one has gone. A test program that links this object
// has it too: before each test a fresh one is published where the test's fixture does not publish its own
// (the fixture is made after this), and after the test, once the fixture is gone, the manager this
// published is taken back with whatever casts are left in it, so every test ends as it started.
#include "data/serialization/CastManager.h"
#include "tests/support/PublishAroundEachTest.h"

namespace
{
class PublishedCastManager
{
public:
    void Publish()
    {
        if (CastManager::GetInstance() != nullptr)
            return;
        m_manager = new CastManager();
        CastManager::SetInstance(m_manager);
    }

    // The casts leave while the manager is still the instance (their members reach for it), as at the
    // application's tear-down.
    void TakeBack()
    {
        if (m_manager != nullptr && CastManager::GetInstance() == m_manager)
            CastManager::DeleteInstance();
        else
            delete m_manager;
        m_manager = nullptr;
    }

private:
    CastManager* m_manager = nullptr;
};

PublishedCastManager g_published;

const bool kPublishedCastManagerRegistered =
    PublishAroundEachTest([] { g_published.Publish(); }, [] { g_published.TakeBack(); });
} // namespace
