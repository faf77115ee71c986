/*
 * Runs a timed minigame whose result comes entirely from its settings. The constructor hooks one
 * state of its own between the base class's READY UP and final wideshot states. Entering that
 * state resets the clock, each update adds to it, and once the play time is reached an event is
 * posted that moves the game on. The points are handed out by the state's last callback, so they
 * are set before the final wideshot.
 */
#include "tools/sampleminigames/SampleActionMiniGame.h"

#include "data/serialization/Factory.h"
#include "data/serialization/Serializer.h"
#include "foundation/core/EventDrivenState.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "world/players/Player.h"

const String SampleActionMiniGame::PLAY_FINISHED("SAMPLE_PLAY_FINISHED");

namespace
{
// Ordered like the points array, side first and then difficulty. The names must match the ids in
// the settings file, where players count from 1 while the sides here count from 0.
const char* const kPointNames[2][SampleActionMiniGameInfo::DIFFICULTIES] = {
    {"Points Player 1 Easy", "Points Player 1 Normal", "Points Player 1 Hard"},
    {"Points Player 2 Easy", "Points Player 2 Normal", "Points Player 2 Hard"},
};
} // namespace

void SampleActionMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    serializer.Serialize("Play Time", playTime);
    for (std::int32_t side = 0; side < 2; ++side)
        for (std::int32_t difficulty = 0; difficulty < DIFFICULTIES; ++difficulty)
            serializer.Serialize(kPointNames[side][difficulty], points[side][difficulty]);
}

// Lists the play time alone, so a platform section can change the duration while the points come
// from the common section.
void SampleActionMiniGameInfo::SerializePlatform(Serializer& serializer, const char* /*sectionName*/)
{
    serializer.Serialize("Play Time", playTime);
}

// The name is kept as a pointer and not copied, so it must outlive the game. The classes
// registered below pass string literals, which do.
SampleActionMiniGame::SampleActionMiniGame(const char* name) : m_name(name)
{
    State* play = AddEventDrivenState(PLAY_STATE, State::Callback(this, &SampleActionMiniGame::PlayEnter),
                                      State::UpdateCallback(this, &SampleActionMiniGame::PlayUpdate),
                                      State::Callback(this, &SampleActionMiniGame::GivePoints));
    GetReadyUpState()->SetTransition(play, MINIGAME_EVENT_READY_UP_FINISHED);
    play->SetTransition(GetFinalWideshotState(), PLAY_FINISHED);
}

void SampleActionMiniGame::PlayEnter()
{
    GetMiniGameHost().ShowTutorialText(0, false);
    m_playedTime = 0.0f;
    // Cleared together with the clock, so that entering the state again would time a full new
    // round.
    m_finishPosted = false;
}

void SampleActionMiniGame::PlayUpdate(float dt)
{
    m_playedTime += dt;
    const auto* info = dynamic_cast<const SampleActionMiniGameInfo*>(GetInfo());
    // Without settings of the expected class the default of a fresh settings object applies, 2
    // seconds.
    const float playTime = info != nullptr ? info->playTime : SampleActionMiniGameInfo().playTime;
    // The flag keeps the event to one post even if further updates arrive before the state
    // changes. With a play time of 1.5 and steps of 0.5 it is posted in the third update.
    if (!m_finishPosted && m_playedTime >= playTime)
    {
        m_finishPosted = true;
        PostEvent(PLAY_FINISHED);
    }
}

void SampleActionMiniGame::GivePoints()
{
    const auto* info = dynamic_cast<const SampleActionMiniGameInfo*>(GetInfo());
    for (std::int32_t side = 0; side < 2; ++side)
    {
        Player* player = GetPlayer(side);
        // The difficulty is used directly as an index and must be 0 to 2. The value replaces the
        // player's points and is not added to them.
        if (player != nullptr && info != nullptr)
            player->SetPoints(info->points[side][GetDifficulty()]);
    }
}

// The eight names the sample action game answers to, each with its settings class.
#define SAMPLE_ACTION_MINIGAME(Number)                                                                          \
    class SampleAction##Number##MiniGame final : public SampleActionMiniGame                                   \
    {                                                                                                           \
    public:                                                                                                     \
        SampleAction##Number##MiniGame() : SampleActionMiniGame("SampleAction" #Number "MiniGame") {}          \
    };                                                                                                          \
    FACTORY_REGISTER(MiniGame, SampleAction##Number##MiniGame);                                                 \
    class SampleAction##Number##MiniGameInfo final : public SampleActionMiniGameInfo                           \
    {                                                                                                           \
    public:                                                                                                     \
        OBJECT_CLASS_NAME(SampleAction##Number##MiniGameInfo)                                                   \
    };                                                                                                          \
    FACTORY_REGISTER(MiniGameInfo, SampleAction##Number##MiniGameInfo)

// The number is both pasted into the class names and turned into text, so its leading zero
// matters: 01 gives "SampleAction01MiniGame", the name the sample data uses for the folder.
SAMPLE_ACTION_MINIGAME(01);
SAMPLE_ACTION_MINIGAME(02);
SAMPLE_ACTION_MINIGAME(03);
SAMPLE_ACTION_MINIGAME(04);
SAMPLE_ACTION_MINIGAME(05);
SAMPLE_ACTION_MINIGAME(06);
SAMPLE_ACTION_MINIGAME(07);
SAMPLE_ACTION_MINIGAME(08);
