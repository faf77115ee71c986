#pragma once

#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "tests/support/minigames/AssetLoadGate.h"

#include <cstddef>
#include <memory>

// The program's asset loader on its own thread, its loads held at a closed gate until the test serves
// them, for tests that look at what the game does while its assets load: a request hands back the
// manager's handle at once and waits in the loader's queue, its handle pending. Going, it opens the gate
// and ends the loader, which finishes the load in hand and drops the rest. Publishing it is the test's.
//
//   CapturedLog log;                  // before the gate, to see its lines
//   GatedAssetLoader loader;
//   AssetLoader::SetInstance(&loader.Loader());
//   game.Update(dt);                  // requests a picture: pending
//   loader.Serve();                   // loaded; the next frame shows it
class GatedAssetLoader
{
public:
    GatedAssetLoader()
    {
        m_gate.Close();
        const ScopedThreadingMode threaded(ThreadingMode::Threaded);
        m_loader = std::make_unique<AssetLoader>();
    }
    ~GatedAssetLoader()
    {
        m_gate.Open();
        m_loader.reset();
    }
    GatedAssetLoader(const GatedAssetLoader&) = delete;
    GatedAssetLoader& operator=(const GatedAssetLoader&) = delete;

    AssetLoader& Loader() { return *m_loader; }
    // Serves every waiting request, first in first out; returns how many loads ran.
    std::size_t Serve() { return m_gate.Serve(*m_loader); }

private:
    AssetLoadGate m_gate;
    std::unique_ptr<AssetLoader> m_loader;
};
