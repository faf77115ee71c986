// The country-border widget: no movie until the country's file has been read on the loader's thread and
// the owner creates the player over the bytes; root functions and values reach the movie only while it
// exists.
#include "foundation/memory/Memory.h"
#include "tests/ui/hud/HudFixture.h"
#include "tools/swfmovie/SwfMovieWriter.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"
#include "ui/hud/HudCountryBorders.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
constexpr std::uint32_t kSmallMovieSize = 33;

class HudCountryBordersTest : public HudFixture
{
protected:
    // Waits for the loading job to hand the bytes over (a generous bound: the job only reads a file).
    static bool BecomesReady(const HudCountryBorders& borders)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!borders.IsReady() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return borders.IsReady();
    }

    static void AllOperations(HudCountryBorders& borders)
    {
        borders.ResetAnimation();
        borders.RevealCountry();
        borders.StartAnimation();
        borders.StopAnimation();
        borders.SetCountryIndex(3);
        borders.SetDirection(true);
    }

    // Opens the pipe's writing end as soon as a reader waits at the other (bounded), then closes it.
    static bool OpenWriterOnceReaderWaits(const std::string& pipe)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline)
        {
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                return close(writer) == 0;
            std::this_thread::yield();
        }
        return false;
    }

    static std::string CountryFile(const char* country)
    {
        return Joined({HUD_FOLDER, "HudCountryBorders/", country, ".swf"});
    }
};
} // namespace

TEST_F(HudCountryBordersTest, TheMovieExistsOnlyBetweenCreateAndUnloadAndOnlyThenTakesTheAnimationCalls)
{
    HudCountryBorders borders;
    EXPECT_EQ(HudCountryBorders::GetInstance(), &borders);
    AllOperations(borders);
    EXPECT_FALSE(borders.HasMovie());
    EXPECT_THAT(SwfStandIn::GetScriptCalls(), ::testing::IsEmpty());

    borders.SetCountryName("Germany");
    borders.StartLoading();
    ASSERT_TRUE(BecomesReady(borders));
    EXPECT_EQ(borders.GetMovieSize(), m_folder.ReadFile(CountryFile("Germany")).size());
    EXPECT_FALSE(borders.HasMovie());

    borders.CreateMovie();
    ASSERT_TRUE(borders.IsLoaded());
    EXPECT_TRUE(borders.IsVisible());
    EXPECT_EQ(borders.GetFileName(), "[CP]/Gui/hud/HudCountryBorders/Germany.swf");
    EXPECT_THAT(Calls(borders), ElementsAre("fn Init"));
    EXPECT_THAT(Writes(borders), ElementsAre("countryName utf8 \"Germany\""));
    ClearLogs();
    AllOperations(borders);
    EXPECT_THAT(Calls(borders), ElementsAre("fn ResetAnimation", "fn RevealCountry", "fn StartAnimation", "fn StopAnimation"));
    EXPECT_THAT(Writes(borders), ElementsAre("countryIndex s32 3", "direction bool true"));
    borders.Pause();
    EXPECT_TRUE(borders.GetMovie()->IsPaused());
    borders.Resume();
    EXPECT_FALSE(borders.GetMovie()->IsPaused());

    borders.UnloadMovie();
    EXPECT_FALSE(borders.IsLoaded());
    EXPECT_FALSE(borders.HasMovie());
    ClearLogs();
    AllOperations(borders);
    borders.Pause();
    EXPECT_THAT(SwfStandIn::GetScriptCalls(), ::testing::IsEmpty());
    EXPECT_THAT(SwfStandIn::GetValueWrites(), ::testing::IsEmpty());
}

// A movie made before goes when the next bytes come: refused ones leave the widget without a movie.
TEST_F(HudCountryBordersTest, BytesThePlayerRefusesLeaveTheWidgetUnloaded)
{
    m_folder.WriteFile(CountryFile("Broken"), "not a movie");
    HudCountryBorders borders;
    borders.SetCountryName("Germany");
    borders.StartLoading();
    ASSERT_TRUE(BecomesReady(borders));
    borders.CreateMovie();
    ASSERT_TRUE(borders.IsLoaded());

    borders.SetCountryName("Broken");
    borders.StartLoading();
    ASSERT_TRUE(BecomesReady(borders));
    borders.CreateMovie();
    EXPECT_FALSE(borders.HasMovie());
    EXPECT_FALSE(borders.IsLoaded());
}

// The outline is on screen when its "Init" runs.
TEST_F(HudCountryBordersTest, TheMovieIsShownBeforeItsInitRuns)
{
    struct Borders : HudCountryBorders
    {
        bool CallFunction(const String& name) override
        {
            if (name == INIT_FUNCTION)
                shownAtInit = GetFlashManager().IsVisible(GetMovie());
            return HudCountryBorders::CallFunction(name);
        }
        bool shownAtInit = false;
    } borders;
    borders.SetCountryName("Germany");
    borders.StartLoading();
    ASSERT_TRUE(BecomesReady(borders));
    borders.CreateMovie();
    EXPECT_TRUE(borders.shownAtInit);
    EXPECT_THAT(Calls(borders), ElementsAre("fn Init"));
}

TEST_F(HudCountryBordersTest, TheInstanceIsTheLatestWidgetUntilItIsDestroyed)
{
    {
        HudCountryBorders borders;
        EXPECT_EQ(HudCountryBorders::GetInstance(), &borders);
    }
    EXPECT_EQ(HudCountryBorders::GetInstance(), nullptr);
}

TEST_F(HudCountryBordersTest, AThirtyThreeByteFileIsHandedToThePlayerAsThirtyThreeBytes)
{
    SwfMovieSettings settings;
    std::vector<std::uint8_t> bytes = SwfMovieWriter::Write(settings, "");
    while (bytes.size() < kSmallMovieSize)
    {
        ++settings.frameCount;
        bytes = SwfMovieWriter::Write(settings, "");
    }
    ASSERT_EQ(bytes.size(), kSmallMovieSize);
    m_folder.WriteFile(CountryFile("Small"), std::string(bytes.begin(), bytes.end()));

    HudCountryBorders borders;
    borders.SetCountryName("Small");
    borders.StartLoading();
    ASSERT_TRUE(BecomesReady(borders));
    EXPECT_EQ(borders.GetMovieSize(), kSmallMovieSize);
    borders.CreateMovie();
    EXPECT_TRUE(borders.IsLoaded());
}

// An empty file gets a buffer of its rounded size, 0, not a block of one alignment unit.
TEST_F(HudCountryBordersTest, AnEmptyFileGetsASmallerBufferThanAOneByteFile)
{
    std::size_t blocks[2] = {};
    for (std::size_t size : {0u, 1u})
    {
        m_folder.WriteFile(CountryFile("Tiny"), std::string(size, 'x'));
        HudCountryBorders borders;
        borders.SetCountryName("Tiny");
        borders.StartLoading();
        ASSERT_TRUE(BecomesReady(borders)) << size;
        EXPECT_EQ(borders.GetMovieSize(), size);
        blocks[size] = Memory::GetAllocationSize(borders.GetMovieBytes());
    }
    EXPECT_LT(blocks[0], blocks[1]);
}

TEST_F(HudCountryBordersTest, AMissingCountryIsLoggedAndNeverBecomesAMovie)
{
    {
        HudCountryBorders borders;
        borders.SetCountryName("Atlantis");
        borders.StartLoading();
        // The destructor waits for the job.
    }
    EXPECT_THAT(m_log.Messages(), Contains(HasSubstr("HudCountryBorders: cannot open [CP]/Gui/hud/HudCountryBorders/Atlantis.swf")));

    HudCountryBorders borders;
    borders.SetCountryName("Atlantis");
    borders.CreateMovie();
    EXPECT_FALSE(borders.HasMovie());
    EXPECT_THAT(m_log.Messages(), Contains(HasSubstr("the movie of Atlantis is not read yet")));
}

// The first job waits in opening a pipe until the test opens its other end, so the second call certainly
// comes while it runs. The pipe has no size: the job reads 0 bytes, where Germany's movie has some.
TEST_F(HudCountryBordersTest, ASecondStartWhileAJobRunsStartsNoSecondJob)
{
    m_folder.WriteFile(CountryFile("Placeholder"), "");
    const std::string pipe = (m_folder.Path() / CountryFile("Pipe")).string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    HudCountryBorders borders;
    borders.SetCountryName("Pipe");
    borders.StartLoading();
    borders.SetCountryName("Germany");
    borders.StartLoading();
    EXPECT_FALSE(borders.IsReady());
    ASSERT_TRUE(OpenWriterOnceReaderWaits(pipe));
    ASSERT_TRUE(BecomesReady(borders));
    EXPECT_EQ(borders.GetMovieSize(), 0u);
}
