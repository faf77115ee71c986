#include "app/gamestates/GameStateStack.h"
#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "render/device/TextureBase.h"
#include "tests/gameflow/unlockables/ShopFixture.h"
#include "tests/support/CapturedLog.h"
#include "tools/wavwriter/WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace
{
using UnlockablesMenuTest = ShopFixture;

// One row sets the cash and the state of item 0 of a category and gives the availability the
// details movie must then show.
struct AvailabilityCase
{
    std::int32_t category;
    std::uint32_t cash;
    bool unlocked;
    bool available;
};
} // namespace

TEST_F(UnlockablesMenuTest, TheDetailsShowPricesStatesAndWhatIsAvailable)
{
    const AvailabilityCase cases[] = {
        // Locked items: available when the cash covers the price (an unsigned comparison).
        {1, 100000, false, true},
        {1, 99999, false, false},
        {3, 10000, false, true},
        {3, 9999, false, false},
        // Bought minigames and outfits can not be bought again; pictures, facts and clips can be looked at.
        {0, 0, true, false},
        {1, 999999, true, false},
        {2, 0, true, true},
        {4, 0, true, true},
    };
    UnlockablesMenuState& shop = Open();
    for (const AvailabilityCase& entry : cases)
    {
        // The profile is shared by all rows, so an unlock from the row before has to be cleared
        // first.
        Unlocks().Reset();
        if (entry.unlocked)
            Unlocks().Unlock(entry.category, 0);
        Data().SetAvailableCash(entry.cash);
        // Cash and unlocks are set before this call because the checks below read the movie
        // without an Update in between.
        shop.SelectCategory(entry.category);
        // The movie counts categories from 1, the code from 0.
        EXPECT_EQ(DetailsInt("category"), entry.category + 1);
        EXPECT_EQ(DetailsInt("moneyAvailable"), static_cast<std::int32_t>(entry.cash));
        EXPECT_EQ(DetailsBool("itemStates", 0), entry.unlocked);
        EXPECT_EQ(DetailsBool("itemAvailable", 0), entry.available) << entry.category << " with " << entry.cash;
        std::int32_t price = 0;
        shop.GetDetailsMovie()->GetIntElement("itemPrices", 0, price);
        EXPECT_EQ(static_cast<std::uint32_t>(price), shop.GetInfo()->GetPrice(entry.category, 0));
    }
}

TEST_F(UnlockablesMenuTest, BuyingAnOutfitOfTheHostUnlocksHimAndSavesOnlyWhenTheShopCloses)
{
    UnlockablesMenuState& shop = Open();
    FireCategories({"triggerCategory2"});
    ASSERT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_DETAILS);
    // Callback numbers count from 1, so this buys item 0 of category 1. The profile starts with
    // 100000, exactly its price, which leaves 0.
    FireDetails({"buyItem1"});
    EXPECT_EQ(Data().GetAvailableCash(), 0u);
    EXPECT_TRUE(Unlocks().IsUnlocked(1, 0));
    EXPECT_TRUE(Unlocks().IsTamoUnlocked());
    EXPECT_TRUE(shop.WantsSaveOnExit());
    shop.Update(0.0f, true); // the refresh
    EXPECT_FALSE(DetailsBool("itemAvailable", 0));
    // The purchase has only noted that a save is wanted: nothing is being written and the scratch
    // folder has no save file yet.
    EXPECT_TRUE(SaveGame::IsIdle());
    EXPECT_FALSE(m_save.Exists(SaveFile::FILE_NAME));

    shop.Shutdown();
    // With the state gone, the fixture's destructor does not shut it down a second time.
    m_state.reset();
    // Shutdown only starts the save, so the file may be looked for once the wait is over.
    WaitForSave();
    EXPECT_TRUE(m_save.Exists(SaveFile::FILE_NAME));
}

TEST_F(UnlockablesMenuTest, PurchasesThatTheTableTheCashOrTheRecordForbidAreRefused)
{
    struct Case
    {
        const char* callback;
        std::uint32_t cash;
        bool bought;
    };
    // The order of the rows matters: the third is refused because the first has bought the same
    // fact. "buyItem12" means item 11, one past the last of the 11 facts, and the last row asks
    // for item 4, which is still locked.
    const Case cases[] = {
        {"buyItem4", 10000, true},   // exactly the price
        {"buyItem4", 9999, false},   // one short: the cash must not wrap
        {"buyItem4", 10000, false},  // already unlocked (bought by the first row)
        {"buyItem0", 999999, false}, // numbers count from 1
        {"buyItem12", 999999, false},
        {"buyItem", 999999, false},
        {"buyItemx", 999999, false},
        {"BUYITEM5", 10000, true},   // names compare without case
    };
    UnlockablesMenuState& shop = Open();
    FireCategories({"triggerCategory4"}); // facts: 11 items
    for (const Case& entry : cases)
    {
        Data().SetAvailableCash(entry.cash);
        std::int32_t before = 0;
        // Counting all the facts before and after also shows whether a refused callback unlocked
        // some other one.
        for (std::int32_t item = 0; item < 11; ++item)
            before += Unlocks().IsUnlocked(3, item) ? 1 : 0;
        FireDetails({entry.callback});
        std::int32_t after = 0;
        for (std::int32_t item = 0; item < 11; ++item)
            after += Unlocks().IsUnlocked(3, item) ? 1 : 0;
        EXPECT_EQ(after - before, entry.bought ? 1 : 0) << entry.callback;
        // Each successful row brings exactly the price of 10000, so a purchase leaves 0 and a
        // refusal leaves the row's cash untouched.
        EXPECT_EQ(Data().GetAvailableCash(), entry.bought ? 0u : entry.cash) << entry.callback;
    }
    // Direct calls skip the parsing of the callback's name, so Buy has to refuse a category
    // outside the six and a negative item by itself.
    EXPECT_FALSE(shop.Buy(7, 0));
    EXPECT_FALSE(shop.Buy(3, -1));
}

TEST_F(UnlockablesMenuTest, ACategoryCallbackDropsTheRestOfTheFramesCallbacks)
{
    UnlockablesMenuState& shop = Open();
    // Both names are queued before the shop handles any. The back belongs to the screen that the
    // first callback has just left, so it must neither close the details nor leave the shop.
    FireCategories({"triggerCategory3", "triggerBack"});
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_DETAILS);
    EXPECT_EQ(shop.GetCategory(), 2);
    EXPECT_FALSE(shop.IsLeaving());
    EXPECT_TRUE(shop.GetDetailsMovie()->IsVisible());
    EXPECT_FALSE(shop.GetCategoriesMovie()->IsVisible());

    // Unknown names are handed back to the current screen's movie, a category number outside the six too.
    SwfStandIn::ClearLogs();
    // The log was cleared just before, so the calls compared below are only the names handed back
    // for these three callbacks.
    FireDetails({"Highlight", "UpdateMenuElement", "playOnOverSfx"});
    EXPECT_EQ(Calls(shop.GetDetailsMovie()),
              (std::vector<std::string>{"Highlight", "UpdateMenuElement", "playOnOverSfx"}))
        << "a common name too, after its sound";
    FireDetails({"triggerBack"});
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_CATEGORIES);
    SwfStandIn::ClearLogs();
    // 7 is one past the last category, 0 lies before the first, and the last name has no number at
    // all; none of them may change the screen.
    FireCategories({"triggerCategory7", "triggerCategory0", "triggerCategory"});
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_CATEGORIES);
    EXPECT_EQ(Calls(shop.GetCategoriesMovie()),
              (std::vector<std::string>{"triggerCategory7", "triggerCategory0", "triggerCategory"}));
    // Category 2 was the one left, and its hotspot is number 3.
    EXPECT_EQ(HotspotManager::GetInstance()->GetSelectedIndex(), 3) << "the category left is selected";
}

TEST_F(UnlockablesMenuTest, TheViewerStepsThroughTheUnlockedPicturesOnlyOnceTheyHaveLoaded)
{
    Unlocks().Unlock(2, 2);
    Unlocks().Unlock(2, 5);
    UnlockablesMenuState& shop = Open();
    FireCategories({"triggerCategory3"});
    // Item 3 in the movie's count is item 2 here, one of the two unlocked above.
    FireDetails({"triggerItem3"});
    ASSERT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_VIEWER);
    EXPECT_TRUE(shop.IsPictureLoading());
    // Starts as true so that the false expected below can only come from the movie.
    bool copyright = true;
    shop.GetFullscreenMovie()->GetBool("showCopyright", copyright);
    EXPECT_FALSE(copyright) << "artwork has no copyright line";

    // While the picture loads, back and the arrows are ignored.
    FireViewer({"triggerRight", "triggerBack"});
    EXPECT_EQ(shop.GetItem(), 2);
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_VIEWER);

    // Only items 2 and 5 are unlocked, so stepping right from 2 gives 5, wraps round to 2 and
    // gives 5 again.
    const std::int32_t expected[] = {5, 2, 5};
    for (const std::int32_t item : expected)
    {
        // Each step right starts a new load, so every round first lets the picture through and
        // then gives the shop an Update to take it. Without both, the next arrow would be ignored.
        m_loader.Serve();
        // Cleared for each round, so that the "ReplaceTexture" found below belongs to the picture
        // of this round.
        SwfStandIn::ClearLogs();
        shop.Update(0.0f, true);
        EXPECT_FALSE(shop.IsPictureLoading());
        EXPECT_NE(shop.GetShownPicture(), nullptr);
        // The picture is put into the movie through a substitution for a named bitmap, which has
        // to follow each newly shown picture.
        EXPECT_EQ(FlashFile::FindSubstitution(UnlockablesMenuState::PICTURE_BITMAP), shop.GetShownPicture());
        const std::vector<std::string> calls = Calls(shop.GetFullscreenMovie());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "ReplaceTexture"), calls.end());
        FireViewer({"triggerRight"});
        EXPECT_EQ(shop.GetItem(), item);
    }
    // The last step of the loop has requested item 5 and nothing has served it yet; the selection
    // checked at the end confirms that the item stayed 5.
    FireViewer({"triggerLeft"}); // still loading: ignored
    m_loader.Serve();
    shop.Update(0.0f, true);
    FireViewer({"triggerBack"});
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_DETAILS);
    // Leaving the viewer also lets go of the picture.
    EXPECT_EQ(shop.GetShownPicture(), nullptr);
    EXPECT_EQ(HotspotManager::GetInstance()->GetSelectedIndex(), 5 + 1) << "the item plus its button offset";
}

TEST_F(UnlockablesMenuTest, WithOnlyTheCurrentPhotoUnlockedTheArrowsReloadItWithTheCopyright)
{
    Unlocks().Unlock(5, 3);
    UnlockablesMenuState& shop = Open();
    FireCategories({"triggerCategory6"});
    FireDetails({"triggerItem4"});
    // Starts as false, the opposite of the expected value, so a variable missing from the movie
    // would fail the check.
    bool copyright = false;
    shop.GetFullscreenMovie()->GetBool("showCopyright", copyright);
    EXPECT_TRUE(copyright);
    // The search for the next unlocked item goes all the way round and ends at item 3 again, in
    // both directions. The shop treats that like any other step and starts a load.
    for (const char* arrow : {"triggerLeft", "triggerRight"})
    {
        m_loader.Serve();
        shop.Update(0.0f, true);
        FireViewer({arrow});
        EXPECT_EQ(shop.GetItem(), 3);
        EXPECT_TRUE(shop.IsPictureLoading()) << "the same picture is requested again";
    }
    EXPECT_EQ(shop.NextUnlockedItem(3, 1), 3);
    Unlocks().Reset();
    // The search must also end when no item qualifies, and then it gives back the item it started
    // from.
    EXPECT_EQ(shop.NextUnlockedItem(1, -1), 1) << "with nothing unlocked the item comes back";
}

TEST_F(UnlockablesMenuTest, BackClosesThePopupFirstThenTheFactsThenTheDetails)
{
    UnlockablesMenuState& shop = Open();
    FireCategories({"triggerCategory4"});
    FireDetails({"openPopup"});
    EXPECT_TRUE(shop.IsPopupOpen());
    EXPECT_EQ(HotspotManager::GetInstance()->GetSelectedIndex(), 27);

    SwfStandIn::ClearLogs();
    // Back only asks the movie to close its popup. The shop's own state changes when the movie's
    // answer is handled, which is why the popup still counts as open after the call.
    shop.Back();
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_DETAILS);
    EXPECT_EQ(Calls(shop.GetDetailsMovie()), (std::vector<std::string>{"ClosePopup"}));
    EXPECT_TRUE(shop.IsPopupOpen()) << "until the movie says it closed";
    shop.ProcessCallbacks(); // the movie answers with "closePopup"
    EXPECT_FALSE(shop.IsPopupOpen());
    EXPECT_EQ(HotspotManager::GetInstance()->GetSelectedIndex(), 1) << "the movie's current item again";

    FireDetails({"showFacts2"});
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_FACTS);
    EXPECT_EQ(HotspotManager::GetInstance()->GetSelectedIndex(), 28);
    SwfStandIn::ClearLogs();
    // The facts close in the same two steps: a script call to the movie, then its callback in the
    // next ProcessCallbacks.
    shop.Back();
    EXPECT_EQ(Calls(shop.GetDetailsMovie()), (std::vector<std::string>{"CloseFactsPopup"}));
    shop.ProcessCallbacks();
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_DETAILS);
    // "showFacts2" opened item 1, and its hotspot comes one after its index.
    EXPECT_EQ(HotspotManager::GetInstance()->GetSelectedIndex(), 1 + 1);

    shop.Back();
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_CATEGORIES);
    // From the categories there is nothing left to close, so this back leaves the shop.
    shop.Back();
    EXPECT_TRUE(shop.IsLeaving());
}

TEST_F(UnlockablesMenuTest, TheFrameThatLeavesStillHandlesItsCallbacksAndThePopFollows)
{
    GameStateStack stack;
    // Loading on the calling thread makes the push finish within the ProcessCommands calls below
    // and not at a moment a loader thread chooses.
    stack.SetLoadOnThread(false);
    stack.QueuePush(new GameStateParameters(UnlockablesMenuState::STATE_NAME));
    stack.ProcessCommands(0.0f);
    stack.ProcessCommands(0.0f);
    ASSERT_EQ(stack.GetStateCount(), 1u);
    // The stack owns this state and m_state stays null, so the fixture's Fire helpers, which go
    // through m_state, can not be used here.
    auto& shop = static_cast<UnlockablesMenuState&>(*stack.GetTop());
    shop.Back();
    ASSERT_TRUE(shop.IsLeaving());
    {
        // The callback is fired under the Flash lock, and the block releases the lock before the
        // Update.
        LockScope flash(GetFlashManager().lock);
        SwfStandIn::FireExternalCall(shop.GetCategoriesMovie()->GetMovie()->GetPlayer(), "triggerCategory3");
    }
    shop.Update(0.0f, true);
    // Leaving does not discard the callbacks of the same frame: the shop still enters category 2
    // and is removed only by the next ProcessCommands.
    EXPECT_EQ(shop.GetScreen(), UnlockablesMenuState::SCREEN_DETAILS);
    EXPECT_EQ(shop.GetCategory(), 2);
    stack.ProcessCommands(0.0f);
    EXPECT_EQ(stack.GetStateCount(), 0u);
}

TEST_F(UnlockablesMenuTest, CallbacksFromAnotherThreadAreQueuedAndHandledInTheUpdate)
{
    // The handled callbacks are counted by their log lines, so the log has to start empty.
    m_log.Clear();
    UnlockablesMenuState& shop = Open();
    // Fires 50 callbacks under the Flash lock while the test's thread empties the queue, so adding
    // and handling overlap.
    std::thread ticker([&] {
        for (int round = 0; round < 50; ++round)
        {
            LockScope flash(GetFlashManager().lock);
            SwfStandIn::FireExternalCall(shop.GetCategoriesMovie()->GetMovie()->GetPlayer(), "Highlight");
        }
    });
    for (int frame = 0; frame < 20; ++frame)
        shop.ProcessCallbacks();
    ticker.join();
    // Callbacks fired after the last of the 20 frames are still queued; after the join no more can
    // come, so this call handles the rest.
    shop.ProcessCallbacks();
    std::int32_t handled = 0;
    for (const std::string& message : m_log.Messages())
        handled += message == "Flash Call: Highlight\n" ? 1 : 0;
    // Fewer than 50 would mean a lost callback, more a callback handled twice.
    EXPECT_EQ(handled, 50);
}

TEST_F(UnlockablesMenuTest, ShutdownGivesEverythingBack)
{
    UnlockablesMenuState& shop = Open();
    EXPECT_NE(m_casts->FindCast(UnlockablesInfo::CAST_NAME), nullptr);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::DEFAULT);
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), shop.GetCategoriesMovie());
    // Counted while the shop is open, so its own players are included.
    const std::int32_t players = SwfStandIn::GetLivePlayerCount();
    shop.Shutdown();
    m_state.reset();
    // Closed movies leave their players pending; only this call destroys them, so it has to come
    // before the count.
    FlashFile::DestroyPendingPlayers();
    // One player for each of the four movies: categories, details, fullscreen and background.
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), players - 4);
    EXPECT_EQ(m_casts->FindCast(UnlockablesInfo::CAST_NAME), nullptr);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), nullptr);
}

TEST_F(UnlockablesMenuTest, LoadingOnTheLoaderThreadLeavesTheHotspotsToTheMenuBelow)
{
    // The menu below keeps navigating its own element while the shop loads on another thread; the
    // shop takes the hotspot manager over only once it is on the stack (OnLoaded, main thread).
    UiBase below;
    HotspotManager& hotspots = *HotspotManager::GetInstance();
    hotspots.SetActiveElement(&below);
    hotspots.AddHotspot({5, 5, true});
    // Built by hand instead of through Open, because Load has to run on another thread than
    // Initialize and OnLoaded.
    m_state = std::make_unique<UnlockablesMenuState>();
    GameStateParameters parameters(UnlockablesMenuState::STATE_NAME);
    m_state->Initialize(parameters);
    std::thread loader([&] { m_state->Load(parameters); });
    // Keeps using the hotspots during the load, so a loader thread that touched them would collide
    // with this loop or change the counts checked below.
    for (int frame = 0; frame < 200; ++frame)
    {
        hotspots.MoveSelection(frame % 4, false);
        hotspots.GetEnabledHotspotCount();
    }
    loader.join();
    // Checked after the join, when Load has finished: the element and the single hotspot of the
    // menu below must be unchanged.
    EXPECT_EQ(hotspots.GetActiveElement(), &below);
    EXPECT_EQ(hotspots.GetHotspotCount(), 1);
    m_state->OnLoaded(parameters);
    EXPECT_EQ(hotspots.GetActiveElement(), m_state->GetCategoriesMovie());
}

TEST_F(UnlockablesMenuTest, AClipPlaysOnceLoadedAndAFailedOneEndsTheLoading)
{
    SndlibStandIn::Restore();
    SoundEngine& engine = *SoundEngine::GetInstance();
    engine.Initialize(SoundEngine::DRIVER_SNDLIB, 1);
    // A silent clip of 500 ms; only the first clip gets a file.
    m_folder.WriteFile("Common/Gui/Unlockables/AudioClip01.wav", WavWriter::Silence({22050, 1}, 500));
    m_log.Clear();
    UnlockablesMenuState& shop = Open();
    FireCategories({"triggerCategory5"});
    FireDetails({"triggerItem1"});
    EXPECT_TRUE(shop.IsClipLoading());
    shop.Update(0.0f, true);
    EXPECT_FALSE(shop.HasClip()) << "not before the sound has loaded";
    m_loader.Serve();
    shop.Update(0.0f, true);
    EXPECT_FALSE(shop.IsClipLoading());
    EXPECT_TRUE(shop.HasClip());
    // 600 ms is past the end of the 500 ms clip, so the next Update finds it finished and drops
    // it.
    m_clock.AdvanceMilliseconds(600);
    shop.Update(0.0f, true);
    EXPECT_FALSE(shop.HasClip()) << "the clip ended";

    FireDetails({"triggerItem2"}); // no such file
    m_loader.Serve();
    shop.Update(0.0f, true);
    // A failed load has to end the loading state as well, or the shop would wait for the clip
    // forever.
    EXPECT_FALSE(shop.IsClipLoading());
    EXPECT_FALSE(shop.HasClip());
    const std::vector<std::string> messages = m_log.Messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
        // rfind from position 0 can match only at the start, so this tests the beginning of the
        // message.
        return message.rfind("UnlockablesMenuState: the clip '", 0) == 0 &&
               message.find("AudioClip02.wav' did not load") != std::string::npos;
    }));

    shop.Shutdown();
    m_state.reset();
    // The engine goes last: the shop has to return its sounds while the engine still exists, and
    // the log is then searched for sounds still held.
    engine.Shutdown();
    EXPECT_FALSE(m_log.Contains("Unreleased")) << "the shop gave every control and sound back";
    SndlibStandIn::Restore();
}

// A music manager without tracks logs each request for the menu music, which counts the requests.
TEST_F(UnlockablesMenuTest, AClipThatDidNotLoadAsksForTheMenuMusicOnlyWhenAnEarlierClipHadStoppedIt)
{
    SndlibStandIn::Restore();
    SoundEngine& engine = *SoundEngine::GetInstance();
    engine.Initialize(SoundEngine::DRIVER_SNDLIB, 1);
    m_folder.WriteFile("Common/Gui/Unlockables/AudioClip01.wav", WavWriter::Silence({22050, 1}, 500));
    // Replaces the fixture's manager for this test. It lives on the stack, so the instance pointer
    // is cleared below before the test returns.
    MusicManager music;
    MusicManager::SetInstance(&music);
    m_log.Clear();
    // Counts from the last time the log was cleared, so it gives a running total and not the
    // requests since the previous check.
    const auto musicRequests = [this] {
        const std::vector<std::string> messages = m_log.Messages();
        return std::count(messages.begin(), messages.end(), std::string("Unable to start music 'menu'"));
    };
    UnlockablesMenuState& shop = Open();
    FireCategories({"triggerCategory5"});

    FireDetails({"triggerItem2"}); // no such file
    m_loader.Serve();
    shop.Update(0.0f, true);
    EXPECT_EQ(musicRequests(), 0) << "no clip stopped the music";

    FireDetails({"triggerItem1"});
    m_loader.Serve();
    shop.Update(0.0f, true);
    EXPECT_TRUE(shop.HasClip());
    FireDetails({"triggerItem2"}); // stops the clip that plays, then does not load
    m_loader.Serve();
    shop.Update(0.0f, true);
    EXPECT_FALSE(shop.HasClip());
    // The total is still only 1: the first failure asked for nothing, and this one follows a clip
    // that had stopped the music.
    EXPECT_EQ(musicRequests(), 1) << "the music the first clip stopped comes back";

    shop.Shutdown();
    m_state.reset();
    MusicManager::SetInstance(nullptr);
    engine.Shutdown();
    SndlibStandIn::Restore();
}

TEST_F(UnlockablesMenuTest, AClipLeftWhileLoadingIsReleasedAndStaysLoadedForItsOtherUsers)
{
    SndlibStandIn::Restore();
    SoundEngine& engine = *SoundEngine::GetInstance();
    engine.Initialize(SoundEngine::DRIVER_SNDLIB, 1);
    m_folder.WriteFile("Common/Gui/Unlockables/AudioClip01.wav", WavWriter::Silence({22050, 1}, 500));
    // A second reference to the sample the shop will load, held by the test to see whether the
    // shop unloads it for others.
    SoundSampleData* other = engine.GetSound("[CP]/Gui/Unlockables/AudioClip01.wav");
    UnlockablesMenuState& shop = Open();
    FireCategories({"triggerCategory5"});
    FireDetails({"triggerItem1"});
    // Served without an Update: the sample is loaded, but the shop has not taken it yet.
    m_loader.Serve();
    ASSERT_TRUE(other->IsLoaded());
    FireDetails({"triggerItem2"}); // before the shop took the first clip
    EXPECT_TRUE(other->IsLoaded()) << "the shop only gives its reference back";

    shop.Shutdown();
    m_state.reset();
    // The test gives its own reference back before the engine shuts down.
    other->Release();
    engine.Shutdown();
    SndlibStandIn::Restore();
}
