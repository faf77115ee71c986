// The application makes the minigame asset loader on its start-up thread, before any screen, menu or
// minigame can request an asset, and deletes it only after the last one has gone. A test program that
// links this object has it too: before each test a fresh one is published where the test's fixture does
// not publish its own (the fixture is made after this), and after the test, once the fixture is gone, the
// loader this published is taken back, so every test ends as it started. The loader serves each request
// at once on the requester's thread (the inline threading mode), so a test's flow sees its assets loaded
// in the same order on every run. Textures come from the texture manager a test's fixture makes with its
// render device.
#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "tests/support/PublishAroundEachTest.h"

#include <memory>

namespace
{
template <typename Manager>
class Published
{
public:
    template <typename Make>
    void Publish(Make make)
    {
        if (Manager::GetInstance() != nullptr)
            return;
        m_manager = make();
        Manager::SetInstance(m_manager.get());
    }

    void TakeBack()
    {
        if (m_manager && Manager::GetInstance() == m_manager.get())
            Manager::SetInstance(nullptr);
        m_manager.reset();
    }

private:
    std::unique_ptr<Manager> m_manager;
};

Published<AssetLoader> g_published;

void Publish()
{
    g_published.Publish([] {
        const ScopedThreadingMode inlineServing(ThreadingMode::Inline);
        return std::make_unique<AssetLoader>();
    });
}

const bool kPublishedAssetLoaderRegistered =
    PublishAroundEachTest(Publish, [] { g_published.TakeBack(); });
} // namespace
