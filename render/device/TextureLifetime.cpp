/*
 * Holds one process-wide observer pointer in an atomic: each install replaces the previous one,
 * and readers get null until the first.
 */
#include "render/device/TextureLifetime.h"

#include <atomic>

namespace
{
std::atomic<TextureLifetimeObserver*> g_observer{nullptr};
} // namespace

void TextureLifetimeObserver::Install(TextureLifetimeObserver* observer)
{
    g_observer.store(observer);
}

TextureLifetimeObserver* TextureLifetimeObserver::GetInstalled()
{
    return g_observer.load();
}
