#include "tests/ui/flash/FlashFixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

using FlashThreadTest = FlashFixture;

// A loader thread creates, shows and unloads movies while the main thread ticks and draws, as game-state
// loading does; every list change and player call meets the other thread's under the Flash lock.
TEST_F(FlashThreadTest, MoviesComeAndGoOnAWorkerWhileTheMainThreadTicksAndDraws)
{
    constexpr int MOVIES = 40;
    const std::vector<std::uint8_t> bytes = MovieBytes();
    std::atomic<bool> done{false};
    std::thread loader([&] {
        FlashFile* previous = nullptr;
        for (int index = 0; index < MOVIES; ++index)
        {
            FlashFile* file = FlashFile::CreateFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                                          ("[CP]/Gui/movie" + std::to_string(index) + ".swf").c_str());
            file->SetPosition(static_cast<std::uint32_t>(index), 0);
            file->SetDrawOrder(index % 3);
            FlashFile::Show(file);
            FlashFile::Unload(previous);
            previous = file;
        }
        FlashFile::Unload(previous);
        done = true;
    });
    int frames = 0;
    while (!done || frames < 2)
    {
        m_clock.AdvanceMilliseconds(34);
        FlashFile::TickAll();
        Draw();
        ++frames;
    }
    loader.join();
    FlashFile::DestroyPendingPlayers();

    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), 0);
    EXPECT_EQ(SwfStandIn::GetCounts().moviesLoaded, MOVIES + 1u) << "the movies and the fonts library";
    for (int index = 0; index < MOVIES; ++index)
        EXPECT_FALSE(FlashFile::IsLoaded(("[CP]/Gui/movie" + std::to_string(index) + ".swf").c_str()));
}
