/*
 * Runs the Flash layer from two threads at once, with a worker changing movies or their values
 * while the main thread ticks and draws. An atomic flag tells the main loop when the worker is
 * through, and the results are checked only after join, so they do not depend on how the threads
 * interleave.
 */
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
            // Draw orders repeat 0, 1, 2, so new movies enter the draw list at different places:
            // movie 3 with order 0 belongs below movie 2 with order 2.
            file->SetPosition(static_cast<std::uint32_t>(index), 0);
            file->SetDrawOrder(index % 3);
            // The new movie is shown before the old one is unloaded, so at most two are loaded at
            // a time. In the first round previous is null, and Unload has to accept that.
            FlashFile::Show(file);
            FlashFile::Unload(previous);
            previous = file;
        }
        FlashFile::Unload(previous);
        done = true;
    });
    int frames = 0;
    // At least two frames run even if the loader finishes before the loop begins.
    while (!done || frames < 2)
    {
        m_clock.AdvanceMilliseconds(34);
        FlashFile::TickAll();
        Draw();
        ++frames;
    }
    loader.join();
    // Movies unloaded after the last frame are still waiting, and the live count reaches 0 only
    // once they are destroyed.
    FlashFile::DestroyPendingPlayers();

    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), 0);
    EXPECT_EQ(SwfStandIn::GetCounts().moviesLoaded, MOVIES + 1u) << "the movies and the fonts library";
    for (int index = 0; index < MOVIES; ++index)
        EXPECT_FALSE(FlashFile::IsLoaded(("[CP]/Gui/movie" + std::to_string(index) + ".swf").c_str()));
}

// A worker sets values, calls functions, switches input and moves the mouse of shown movies while the
// main thread ticks (dispatching the mouse and handing out external calls) and draws.
TEST_F(FlashThreadTest, ValuesCallsAndInputFromAWorkerMeetTheTicksUnderTheLock)
{
    constexpr int ROUNDS = 200;
    FlashFile* first = Shown("[CP]/Gui/first.swf", 0);
    FlashFile* second = Shown("[CP]/Gui/second.swf", 1);
    std::atomic<int> received{0};
    // A local struct cannot use the function's variables directly, so it carries a pointer to the
    // counter. The receiver has to outlive the callback registered with it, and the first movie is
    // unloaded before it goes out of scope.
    struct Receiver
    {
        void OnMessage(const String&) { ++*count; }
        std::atomic<int>* count;
    } receiver{&received};
    FlashFile::RegisterCallback(first, FlashFile::Callback(&receiver, &Receiver::OnMessage));
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int round = 0; round < ROUNDS; ++round)
        {
            FlashFile* movie = round % 2 == 0 ? first : second;
            FlashFile::SetInt(movie, "points", round);
            // The index stays within 0 to 3, inside the five elements of the array.
            FlashFile::SetIntElement(movie, "values", static_cast<std::uint32_t>(round % 4), round);
            std::int32_t points = 0;
            FlashFile::GetInt(movie, "points", points);
            FlashFile::CallFunction(movie, "UpdateHudElement");
            FlashFile::InjectMouseInput(round % 3 == 0, round % 3 == 1, static_cast<float>(round), 100.0f);
            FlashFile::SetFocusedFile(movie);
            // Input is off in every fifth round, so the calls to all movies and the dropping of
            // pending buttons also happen in the middle of the main thread's frames.
            FlashFile::SetInputEnabled(round % 5 != 0);
        }
        done = true;
    });
    do
    {
        m_clock.AdvanceMilliseconds(34);
        FlashFile::TickAll();
        SwfStandIn::FireExternalCall(first->GetPlayer(), "playOnOverSfx");
        Draw();
    } while (!done);
    worker.join();

    std::int32_t points = 0;
    EXPECT_TRUE(FlashFile::GetInt(second, "points", points));
    // Even rounds write to the first movie and odd ones to the second, so the last round, 199,
    // leaves its number in the second.
    EXPECT_EQ(points, ROUNDS - 1);
    EXPECT_GT(received.load(), 0);
    FlashFile::SetInputEnabled(true);
    FlashFile::Unload(first);
    FlashFile::Unload(second);
}
