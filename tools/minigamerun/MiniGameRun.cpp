#include "tools/minigamerun/MiniGameRun.h"

#include "audio/effects/UiSoundManager.h"
#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceOverWorld.h"
#include "data/files/FileSystem.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Factory.h"
#include "data/xml/TextManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ServiceSlot.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/core/UnboundedWait.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2Startup.h"
#include "platform/crt/RandomSequence.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "platform/swf/SwfMovieBehaviours.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/windows/ReplayClock.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/PerspectiveCamera.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "scene/services/SceneServicesImplementation.h"
#include "tools/characterrun/StandInDisplay.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/RunInput.h"
#include "tools/minigamerun/RunTranscript.h"
#include "input/mappers/GameInputIds.h"
#include "ui/flash/FlashFile.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterIds.h"
#include "world/characters/ShowCharacters.h"
#include "world/players/Player.h"
#include "world/stage/ModelStaticMeshServices.h"
#include "world/stage/Stage.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <utility>

namespace
{
constexpr const char* kMiniGamesFolder = "[PP]/Common/MiniGames";
constexpr const char* kTextSheet = "[PP]/Common/Text/german.csv";
constexpr const char* kTextGroup = "MiniGameRun";
constexpr const char* kMaterialDefinitions = "[MP]";
constexpr std::int64_t kMillisecondsPerDay = 24 * 3600 * 1000;

// The time a run with the seed starts at: the replay clock's default day, at the seed's milliseconds of
// the day.
SYSTEMTIME StartTime(std::uint32_t seed)
{
    const std::int64_t ms = static_cast<std::int64_t>(seed) % kMillisecondsPerDay;
    SYSTEMTIME time = ReplayClock::DEFAULT_START;
    time.hour = static_cast<std::uint16_t>(ms / 3600000);
    time.minute = static_cast<std::uint16_t>(ms / 60000 % 60);
    time.second = static_cast<std::uint16_t>(ms / 1000 % 60);
    time.milliseconds = static_cast<std::uint16_t>(ms % 1000);
    return time;
}

// The file system's shortcuts of the sample data while it lives; the ones they replace come back after.
class RunShortcuts
{
public:
    explicit RunShortcuts(const std::string& dataFolder)
    {
        const std::pair<const char*, std::string> shortcuts[] = {
            {"[PP]", dataFolder + "/DvdPc"},
            {"[CP]", "[PP]/Common"},
            {"[SP]", "[PP]/Common/Shaders/"},
            {"[PFP]", "[PP]/Pc/"},
            {"[MP]", "[CP]/Materials/Definitions"},
            {"[ENV_BASE]", "[PP]/Common/Environments"},
            {"[CHAR_BASE]", "[PP]/Common/Characters"},
            {"[CHARP]", "[PP]/Common/Characters"},
        };
        FileSystem& files = *FileSystem::GetInstance();
        for (const auto& [name, target] : shortcuts)
        {
            String previous;
            m_replaced.emplace_back(name, Find(name, previous) ? std::optional<String>(previous) : std::nullopt);
            files.AddShortcut(name, target.c_str());
        }
    }
    ~RunShortcuts()
    {
        FileSystem& files = *FileSystem::GetInstance();
        for (auto entry = m_replaced.rbegin(); entry != m_replaced.rend(); ++entry)
        {
            files.RemoveShortcut(entry->first);
            if (entry->second.has_value())
                files.AddShortcut(entry->first, *entry->second);
        }
    }
    RunShortcuts(const RunShortcuts&) = delete;
    RunShortcuts& operator=(const RunShortcuts&) = delete;

private:
    static bool Find(const char* wanted, String& target)
    {
        FileSystem& files = *FileSystem::GetInstance();
        String name;
        for (std::int32_t index = 0; index < files.GetShortcutCount(); ++index)
            if (files.GetShortcut(index, name, target) && name == String(wanted))
                return true;
        return false;
    }

    std::vector<std::pair<String, std::optional<String>>> m_replaced;
};

// The voice-overs' world of a run: the base's answers, but a voice-over's sound stream, which the
// program's asset loader reads on its thread, is read inline as inline work. Installed while it lives; the
// world installed before comes back after.
class RunVoiceOverWorld final : public VoiceOverWorld
{
public:
    RunVoiceOverWorld() : m_previous(VoiceOverWorld::GetInstance()) { VoiceOverWorld::SetInstance(this); }
    ~RunVoiceOverWorld() override { VoiceOverWorld::SetInstance(m_previous); }
    RunVoiceOverWorld(const RunVoiceOverWorld&) = delete;
    RunVoiceOverWorld& operator=(const RunVoiceOverWorld&) = delete;

    SoundStreamData* RequestSoundStream(const String& path) override
    {
        const InlineWorkScope work;
        return VoiceOverWorld::RequestSoundStream(path);
    }

private:
    VoiceOverWorld* m_previous;
};
} // namespace

// Everything the run sets up, in the order it is made; undone in reverse.
struct MiniGameRun::World
{
    World(const std::string& dataFolder, const std::string& sampleGamesFolder, MiniGameRunScreen screen);
    ~World();

    bool Load(const MiniGameRunOptions& options, std::string& error);
    void Begin(std::ostream& out);
    bool IsRunning() const;
    MiniGameRunStatus Finish();
    void StartGame();
    void Frame();
    void GiveInputs();
    void ClickMovies(std::int32_t controller);
    void Render();
    void Unload();
    bool LoadScript(std::int32_t side, const std::string& path, std::string& error);
    void MakeSecondPlayer(bool computer);
    void WaitForThreadedInit();
    void Mark(MiniGameFrameMark mark) const;
    // The inline work observer (ThreadingMode.h) while the frames are marked.
    static void MarkInlineWork(void* world, bool begins);

    std::unique_ptr<ReplayClock> clock = std::make_unique<ReplayClock>();
    ScopedThreadingMode inlineMode{ThreadingMode::Inline};
    RunVoiceOverWorld voiceOvers;
    // Held from the game's creation to its end by a threaded run.
    std::optional<ScopedThreadingMode> threadedMode;
    std::string sampleGamesFolder;
    RunShortcuts shortcuts;
    // The program's scene services: the material definitions come from them as the program's start-up
    // reads them, so that the games' materials find their parameters and publish their shader materials.
    SceneServicesImplementation scene;
    StandInDisplay display;
    // The asset loader the program makes at start-up, after the texture manager (the display's): the games
    // preload their camera animations and request their pictures through it. Made in the run's inline
    // mode, it serves each request at once on the requester's thread.
    AssetLoader assets;
    CastManager casts;
    // The menus' sounds and the music, which the game's audio services publish at start-up: the games'
    // widgets and screens play through the one, and their voice-overs duck the other. The music has no
    // tracks: the games' music starts and stops go to the log.
    UiSoundManager sounds;
    MusicManager music;
    std::unique_ptr<RenderQueue> queue;
    std::unique_ptr<RenderQueue::CurrentScope> currentQueue;
    PerspectiveCamera camera;
    CameraView view;
    ModelStaticMeshServices staticMeshes;
    // Player one's contestant with first-person arms; player two is the host when the computer plays
    // it, else a second contestant with arms, as the show's players are made.
    std::unique_ptr<Character> firstCharacter;
    std::unique_ptr<Character> firstArms;
    std::unique_ptr<Character> host;
    std::unique_ptr<Character> secondCharacter;
    std::unique_ptr<Character> secondArms;
    std::unique_ptr<Character> moderator;
    std::unique_ptr<Player> first;
    std::unique_ptr<Player> second;
    InputMapperHeldActions& input = RunInput::Install();

    MiniGameRunOptions options;
    std::unique_ptr<MiniGame> game;
    std::unique_ptr<AutoPlayer> autoPlayers[2];
    std::unique_ptr<InputScriptPlayer> scripts[2];
    // Where each side's script last put the pointer; negative before it did.
    std::int32_t pointers[2][2] = {{-1, -1}, {-1, -1}};
    std::mt19937 autoRandom;
    std::unique_ptr<RunTranscript> transcript;
    std::unique_ptr<RunSaveData> save;
    MiniGameSaveData* previousSave = nullptr;
    std::int64_t frame = 0;
    bool readyAnswered[2] = {false, false};
    std::function<void(MiniGameFrameMark)> frameMarks;
};

MiniGameRun::World::World(const std::string& dataFolder, const std::string& samples, MiniGameRunScreen screen)
    : sampleGamesFolder(samples), shortcuts(dataFolder), display(screen.width, screen.height)
{
    InitializeGr2();
    Gr2Conversion::InitTables();
    CastManager::SetInstance(&casts);
    UiSoundManager::SetInstance(&sounds);
    MusicManager::SetInstance(&music);
    RenderStatesGroups::BuildAll();
    scene.LoadMaterialDefinitions(kMaterialDefinitions);
    queue = std::make_unique<RenderQueue>();
    currentQueue = std::make_unique<RenderQueue::CurrentScope>(queue.get());
    camera.Update(0.0f);
    view.sceneCamera = &camera;
    CameraStack& cameras = *CameraStack::GetInstance();
    cameras.SetViewCount(1);
    cameras.SetView(0, &view);
    cameras.SetCurrentViewIndex(0);
    ServiceSlot<StaticMeshServices>::Install(&staticMeshes);
    AssetLoader::SetInstance(&assets);

    TextManager::GetInstance()->LoadTextFile(kTextSheet, kTextGroup, true);
    SwfStandIn::Restore();
    SwfMovieBehaviours::Install();
    // Nothing of a run reads the Direct3D and Flash stand-ins' records of their calls, which would cost
    // every drawn frame hundreds of records; the world's end turns them on again for the tests after it.
    D3D9StandIn::GetCallLog().SetEnabled(false);
    SwfStandIn::GetCallLog().SetEnabled(false);
    FlashFile::CreateHeap();
    FlashFile::Initialize();
    SndlibStandIn::Restore();
    SoundEngine::GetInstance()->Initialize(SoundEngine::DRIVER_SNDLIB, 1);

    MiniGameManager& manager = *MiniGameManager::GetInstance();
    manager.LoadMiniGames(kMiniGamesFolder);
    if (!sampleGamesFolder.empty())
        manager.LoadMiniGames(String(sampleGamesFolder.c_str()));

    // The characters of the show's direct start: each contestant in its first outfit with the arms of its
    // sex, the host and the presenter in theirs.
    firstCharacter = MakeShowCharacter("HipGuy", String());
    firstArms = MakeShowArms("HipGuy");
    host = MakeShowCharacter(GetTamoCharacterId(), String());
    secondCharacter = MakeShowCharacter("HippyGirl", String());
    secondArms = MakeShowArms("HippyGirl");
    moderator = MakeShowCharacter(GetMarvikCharacterId(), String());
    first = std::make_unique<Player>(firstCharacter.get(), firstArms.get(), 0);
    first->SetName(Text("Anna"));
    manager.SetModerator(moderator.get());
    // The show has its players before its first game (each Load makes player two as the options say).
    MakeSecondPlayer(true);
}

void MiniGameRun::World::MakeSecondPlayer(bool computer)
{
    second = computer ? std::make_unique<Player>(host.get(), nullptr, 1)
                      : std::make_unique<Player>(secondCharacter.get(), secondArms.get(), 1);
    second->SetName(Text(computer ? "Tamo" : "Berta"));
    second->SetFemale(!computer);
    second->SetComputer(computer);
    MiniGameManager::GetInstance()->SetPlayers(first.get(), second.get());
}

MiniGameRun::World::~World()
{
    SetInlineWorkObserver(nullptr, nullptr);
    Unload();
    RunInput::Remove();
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    manager.SetPlayers(nullptr, nullptr);
    manager.SetModerator(nullptr);
    manager.SetRunningMiniGame(nullptr);
    manager.ClearActivePlayer();
    manager.ClearResults();
    manager.ClearDescriptions();
    manager.SetCurrentName(String());
    manager.SetDifficulty(MiniGameManager::DEFAULT_DIFFICULTY);
    manager.SetModeAlone(MiniGameManager::MODE_SHOW);
    Stage::DestroyGlobal();
    first.reset();
    second.reset();
    moderator.reset();
    secondArms.reset();
    secondCharacter.reset();
    host.reset();
    firstArms.reset();
    firstCharacter.reset();
    SoundEngine::GetInstance()->Shutdown();
    SndlibStandIn::Restore();
    FlashFile::Shutdown();
    FlashFile::DestroyHeap();
    SwfMovieBehaviours::Remove();
    SwfStandIn::Restore();
    TextManager::GetInstance()->UnloadGroup(kTextGroup);
    AssetLoader::SetInstance(nullptr);
    ServiceSlot<StaticMeshServices>::Install(nullptr);
    CameraStack::GetInstance()->SetViewCount(0);
    currentQueue.reset();
    queue.reset();
    RenderStatesGroups::DestroyAll();
    while (casts.GetRootCastCount() > 0)
        casts.RemoveCast(casts.GetRootCast(0));
    CastManager::SetInstance(nullptr);
    MusicManager::SetInstance(nullptr);
    UiSoundManager::SetInstance(nullptr);
    scene.DeleteMaterialDefinitions();
    RestoreGr2RuntimeDefaults();
    D3D9StandIn::GetCallLog().SetEnabled(true);
    SwfStandIn::GetCallLog().SetEnabled(true);
    g_randomGenerator->SetSeed(1);
}

void MiniGameRun::World::Unload()
{
    if (game != nullptr)
    {
        if (game->GetRunState() != MiniGame::RUN_STATE_EXITED)
            game->Exit();
        MiniGameManager::GetInstance()->SetRunningMiniGame(nullptr);
        game.reset();
        // What the game's movies left to the next tick goes, as the manager does before the next game.
        FlashFile::TickAll();
        FlashFile::DestroyPendingPlayers();
    }
    threadedMode.reset();
    // The stand-ins' recordings of the game go with it, so that the next game's transcript reads fresh
    // logs and the heap holds no more between games than before them: the sound and Flash records give
    // their memory back (the call logs keep theirs, which stops at their bound).
    SndlibStandIn::Restore();
    SwfStandIn::ClearLogs();
    D3D9StandIn::GetCallLog().Clear();
    for (std::int32_t side = 0; side < 2; ++side)
    {
        autoPlayers[side].reset();
        scripts[side].reset();
        pointers[side][0] = pointers[side][1] = -1;
    }
    if (save != nullptr)
    {
        MiniGameSaveData::SetInstance(previousSave);
        save.reset();
    }
    transcript.reset();
}

bool MiniGameRun::World::Load(const MiniGameRunOptions& given, std::string& error)
{
    Unload();
    options = given;
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    const String name(options.game.c_str());
    // Seeded before the game is made: a game may draw in its constructor.
    SeedRandomSequence(options.seed);
    g_randomGenerator->SetSeed(options.seed);
    if (options.threaded)
        threadedMode.emplace(ThreadingMode::Threaded);
    std::unique_ptr<MiniGame> created(Factory::Create(MiniGameRegistry::Get(), name, false));
    if (created == nullptr)
    {
        error = "Factory: could not create \"" + options.game + "\"\nregistered minigames:";
        for (const std::string& known : GetGameNames(false))
            error += "\n  " + known;
        for (const std::string& known : GetGameNames(true))
            error += "\n  " + known + " (sample)";
        return false;
    }
    const MiniGameDescription* description = manager.FindDescription(name);
    if (description == nullptr)
    {
        error = "the minigame '" + options.game + "' has no description in the data";
        return false;
    }
    const MiniGameSide* sides[2] = {&options.first, &options.second};
    for (std::int32_t side = 0; side < 2; ++side)
    {
        if (sides[side]->kind == MiniGameSide::Kind::Script && !LoadScript(side, sides[side]->script, error))
            return false;
        if (sides[side]->kind != MiniGameSide::Kind::Auto)
            continue;
        autoPlayers[side] = MakeAutoPlayer(options.game);
        if (autoPlayers[side] == nullptr)
        {
            error = "the minigame '" + options.game + "' has no autoplayer";
            return false;
        }
    }

    clock.reset();
    clock = std::make_unique<ReplayClock>(StartTime(options.seed));
    autoRandom.seed(options.seed);
    frame = 0;
    readyAnswered[0] = readyAnswered[1] = false;

    manager.SetModeAlone(options.mode);
    manager.SetDifficulty(options.difficulty);
    manager.SetCurrentName(name);
    MakeSecondPlayer(options.second.kind == MiniGameSide::Kind::Computer);
    first->SetComputer(false);

    game = std::move(created);
    manager.SetRunningMiniGame(game.get());
    game->SetDifficulty(options.difficulty);
    game->SetTryout(options.tryout);
    game->LoadDataAsync(new MiniGame::LoadDataRequest{name, description->dataPath, MiniGameManager::PLATFORM_PC});
    game->Initialize(nullptr);
    if (options.threaded)
        WaitForThreadedInit();
    return true;
}

void MiniGameRun::World::WaitForThreadedInit()
{
    // The frames and the game's exit work on what Init still builds: an Init that takes long is
    // reported once and waited for.
    UnboundedWait wait("minigamerun: the game's Init on its loader thread");
    wait.Until([this] {
        FlashFile::TickAll();
        return game->GetRunState() != MiniGame::RUN_STATE_INITIALIZING;
    });
}

bool MiniGameRun::World::LoadScript(std::int32_t side, const std::string& path, std::string& error)
{
    InputScript script;
    InputScriptError problem;
    if (!ReadInputScriptFile(path, script, problem))
    {
        error = DescribeInputScriptError(path, problem);
        return false;
    }
    auto player = std::make_unique<InputScriptPlayer>(std::move(script));
    player->SetActionHolder([this](std::uint32_t action, std::uint32_t controller, float value) {
        input.Hold(action, static_cast<std::int32_t>(controller), value);
    });
    player->SetPointerMover([this, side](std::int32_t x, std::int32_t y) {
        pointers[side][0] = x;
        pointers[side][1] = y;
    });
    player->SetCallbackFirer(&FireMovieCallback);
    player->SetReport([this](std::string_view text) { transcript->Line(std::string(text)); });
    scripts[side] = std::move(player);
    return true;
}

void MiniGameRun::World::Begin(std::ostream& out)
{
    transcript = std::make_unique<RunTranscript>(out, options.verbose);
    save = std::make_unique<RunSaveData>(*transcript, *game, static_cast<std::int32_t>(std::max<std::uint32_t>(options.seed & 0x7FFFFFFFu, 1u)));
    previousSave = MiniGameSaveData::GetInstance();
    MiniGameSaveData::SetInstance(save.get());
    transcript->AddListener([this](std::int64_t at, std::string_view event) {
        for (auto& script : scripts)
            if (script != nullptr)
                script->OnEvent(at, event);
    });
    transcript->SetFrame(0);
    StartGame();
    transcript->EndFrame(*game);
}

bool MiniGameRun::World::IsRunning() const
{
    return game->GetRunState() != MiniGame::RUN_STATE_FINISHED && frame < options.maxFrames;
}

MiniGameRunStatus MiniGameRun::World::Finish()
{
    std::string summary = "summary frames " + std::to_string(frame);
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), " seconds %.4f", transcript->GetSeconds());
    summary += seconds;
    summary += " points " + std::to_string(first->GetPoints()) + ":" + std::to_string(second->GetPoints());
    const bool over = game->GetRunState() == MiniGame::RUN_STATE_FINISHED;
    if (over)
    {
        transcript->Line("minigame over winner " + std::to_string(game->GetWinner()));
        summary += " winner " + std::to_string(game->GetWinner());
    }
    else
        summary += " unfinished in " + CurrentStateName(*game);
    transcript->Line(summary);
    return over ? MiniGameRunStatus::GameOver : MiniGameRunStatus::FrameBound;
}

void MiniGameRun::World::StartGame()
{
    game->Start();
    game->PrepareFirstFrame();
    game->StartIntro();
    game->Update(0.0f);
}

void MiniGameRun::World::Frame()
{
    ++frame;
    NotifyFrameStart();
    transcript->SetFrame(frame);
    GiveInputs();
    Mark(MiniGameFrameMark::UpdateBegins);
    game->Update(FRAME_SECONDS);
    game->LateUpdate();
    Mark(MiniGameFrameMark::UpdateEnds);
    // The shown movies play their frame, as the program's Flash services tick them.
    FlashFile::TickAll();
    if (options.renderEvery > 0 && frame % options.renderEvery == 0)
        Render();
    Mark(MiniGameFrameMark::FrameEnds);
    input.Clear();
    NotifyFramePresented();
    transcript->EndFrame(*game);
}

void MiniGameRun::World::Mark(MiniGameFrameMark mark) const
{
    if (frameMarks)
        frameMarks(mark);
}

void MiniGameRun::World::MarkInlineWork(void* world, bool begins)
{
    static_cast<const World*>(world)->Mark(begins ? MiniGameFrameMark::InlineWorkBegins : MiniGameFrameMark::InlineWorkEnds);
}

void MiniGameRun::World::GiveInputs()
{
    Player* players[2] = {first.get(), second.get()};
    const MiniGameSide* sides[2] = {&options.first, &options.second};
    const bool readyUp = game->IsReadyUpActive();
    for (std::int32_t side = 0; side < 2; ++side)
    {
        if (sides[side]->kind == MiniGameSide::Kind::Computer)
            continue;
        RunSideInput sideInput(input, static_cast<std::int32_t>(players[side]->GetController()));
        // A player confirms the ready-up prompt as soon as it is shown.
        if (readyUp && !readyAnswered[side])
        {
            sideInput.Press(Player::ACTION_CONFIRM);
            readyAnswered[side] = true;
        }
        if (!readyUp)
            readyAnswered[side] = false;
        if (scripts[side] != nullptr)
        {
            scripts[side]->OnFrameStart(frame);
            if (pointers[side][0] >= 0)
                sideInput.SetPointer(static_cast<float>(pointers[side][0]), static_cast<float>(pointers[side][1]));
        }
        if (autoPlayers[side] != nullptr)
            autoPlayers[side]->Play(AutoPlayerView{*game, side, *players[side], frame, autoRandom}, sideInput);
        ClickMovies(static_cast<std::int32_t>(players[side]->GetController()));
    }
}

// A side's cursor press or release (actions 0x40564004 and 0x40564005) at its pointer reaches the Flash
// movies as the show's menu cursor hands it over. The driver draws no movie, so one drawing gives each
// its place on the back buffer; a first tick brings the pointer and the input switch up to date, a
// second delivers the button, and a third lets the movie's script see it within the side's frame.
// Frames without a cursor button draw no movie and tick none here.
void MiniGameRun::World::ClickMovies(std::int32_t controller)
{
    constexpr std::uint32_t kCursorPress = 0x40564004u;
    constexpr std::uint32_t kCursorRelease = 0x40564005u;
    const bool pressed = input.GetValue(kCursorPress, controller, 0) > 0.0f;
    const bool released = input.GetValue(kCursorRelease, controller, 0) > 0.0f;
    if (!pressed && !released)
        return;
    const float x = input.GetValue(GameInputIds::POINTER_X, controller, 0);
    const float y = input.GetValue(GameInputIds::POINTER_Y, controller, 0);
    FlashFile::DrawAll();
    FlashFile::InjectMouseInput(false, false, x, y);
    FlashFile::TickAll();
    FlashFile::InjectMouseInput(pressed, released, x, y);
    FlashFile::TickAll();
    FlashFile::TickAll();
}

// The queue is filled afresh every frame, as the program fills its own: what the last frame queued points at
// objects the game may have freed since, and would fill the queue's pools for good.
void MiniGameRun::World::Render()
{
    display.BeginFrame();
    CriticalSection& queueLock = queue->GetLock();
    queueLock.Lock();
    queue->ReleaseItems();
    game->RenderOffscreen();
    game->RenderScene();
    queueLock.Unlock();
    queue->Execute(nullptr);
    game->DrawOverlay();
    game->PostRender();
    display.EndFrame();
}

MiniGameRun::MiniGameRun(const std::string& dataFolder, const std::string& sampleGamesFolder, MiniGameRunScreen screen)
    : m_world(std::make_unique<World>(dataFolder, sampleGamesFolder, screen))
{
}

MiniGameRun::~MiniGameRun() = default;

bool MiniGameRun::Load(const MiniGameRunOptions& options, std::string& error)
{
    return m_world->Load(options, error);
}

MiniGameRunStatus MiniGameRun::Play(std::ostream& transcript)
{
    Begin(transcript);
    while (Step())
    {
    }
    return Finish();
}

void MiniGameRun::Begin(std::ostream& transcript)
{
    m_world->Begin(transcript);
}

bool MiniGameRun::Step()
{
    if (!m_world->IsRunning())
        return false;
    m_world->Frame();
    return true;
}

MiniGameRunStatus MiniGameRun::Finish()
{
    return m_world->Finish();
}

void MiniGameRun::Exit()
{
    m_world->Unload();
}

void MiniGameRun::SetAutoPlayer(std::int32_t side, std::unique_ptr<AutoPlayer> player)
{
    m_world->autoPlayers[side & 1] = std::move(player);
}

void MiniGameRun::SetFrameMarks(std::function<void(MiniGameFrameMark)> marks)
{
    m_world->frameMarks = std::move(marks);
    if (m_world->frameMarks)
        SetInlineWorkObserver(&World::MarkInlineWork, m_world.get());
    else
        SetInlineWorkObserver(nullptr, nullptr);
}

MiniGame* MiniGameRun::GetGame() const
{
    return m_world->game.get();
}

std::int64_t MiniGameRun::GetFrame() const
{
    return m_world->frame;
}

std::string MiniGameRun::SampleDataFolder()
{
    return VELMORA_SAMPLE_DATA_DIR;
}

std::string MiniGameRun::SampleGamesFolder()
{
    return VELMORA_SAMPLE_MINIGAMES_DIR;
}

std::vector<std::string> MiniGameRun::GetGameNames(bool samples)
{
    std::vector<std::string> names;
    if (const auto* registry = MiniGameRegistry::Get())
    {
        for (const auto& [name, creator] : registry->GetEntries())
        {
            const std::string text = name.GetCString();
            if ((text.rfind("Sample", 0) == 0) == samples)
                names.push_back(text);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}
