#include "audio/music/MusicManager.h"

#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundStreamData.h"
#include "data/xml/CsvTable.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>

namespace
{
// The table's first row is its header, which names the columns and is no track: the music table is
// loaded as the voice-over, tutorial and names tables are, without it.
constexpr bool kMusicTableSkipFirstRow = true;
constexpr std::int32_t kTableColumns = 2;
constexpr std::int32_t kGroupColumn = 0;
constexpr std::int32_t kFileColumn = 1;
// A stopped control whose position has passed this has played its track to the end.
constexpr float kEndedPosition = 0.01f;
constexpr std::int32_t kLoopEndlessly = 0;
constexpr std::int32_t kPlayOnce = 1;

SoundEngine& Engine()
{
    return *SoundEngine::GetInstance();
}
} // namespace

MusicManager::~MusicManager()
{
    if (m_control != nullptr)
    {
        m_control->Stop();
        Engine().ReleaseControl(&m_control);
    }
    for (SoundStreamData* track : m_tracks)
        track->Release();
}

void MusicManager::LoadMusicCsv(const String& path)
{
    CsvTable table;
    if (!table.Load(path, kMusicTableSkipFirstRow))
    {
        // A missing or unreadable music table is a problem with the game's data, and such problems reach
        // standard error even with logging off.
        LogDataProblem("Unable to load music csv file: %s", path.GetCString());
        return;
    }
    if (table.GetColumnCount() != kTableColumns)
    {
        Log("Music csv file has to have 2 columns: %s", path.GetCString());
        return;
    }
    for (std::int32_t row = 0; row < table.GetRowCount(); ++row)
    {
        if (table.GetCellCount(row) < kTableColumns)
            continue;
        const char* group = table.GetCell(row, kGroupColumn);
        if (group[0] != '\0')
            LoadMusicFile(group, table.GetCell(row, kFileColumn));
    }
}

void MusicManager::LoadMusicFile(const String& groupName, const String& path)
{
    if (!Engine().SoundFileExists(path))
    {
        // A music file the table names but the data lacks is a problem with the game's data: it reaches
        // standard error even with logging off.
        LogDataProblem("Unable to load music file '%s'", path.GetCString());
        return;
    }
    const std::uint32_t track = AddTrack(path);
    MusicGroup* group = FindGroup(groupName);
    if (group == nullptr)
        m_groups.push_back(MusicGroup{groupName, {track}});
    else if (std::find(group->tracks.begin(), group->tracks.end(), track) == group->tracks.end())
        group->tracks.push_back(track);
}

std::uint32_t MusicManager::AddTrack(const String& path)
{
    // The path is compared as the table writes it with the names of the loaded streams, which are the
    // resolved paths (the engine resolves the shortcuts when it makes the data): a row naming a file
    // through a shortcut matches no earlier track and is a second entry over the same data.
    for (std::size_t i = m_tracks.size(); i-- > 0;)
    {
        if (m_tracks[i]->GetName() == path)
            return static_cast<std::uint32_t>(i);
    }
    m_tracks.push_back(Engine().LoadStream(path));
    return static_cast<std::uint32_t>(m_tracks.size() - 1);
}

MusicManager::MusicGroup* MusicManager::FindGroup(const String& name)
{
    const auto found =
        std::find_if(m_groups.begin(), m_groups.end(), [&name](const MusicGroup& group) { return group.name == name; });
    return found != m_groups.end() ? &*found : nullptr;
}

void MusicManager::PlayMusic(const String& name, bool loop)
{
    const String key = String::Format("music_%s", name.GetCString());
    for (SoundStreamData* track : m_tracks)
    {
        if (track->GetName().Find(key.GetCString()) >= 0)
        {
            Request(track, loop);
            return;
        }
    }
    Log("Unable to start music '%s'", name.GetCString());
}

void MusicManager::PlayMusicGroup(const String& groupName, bool loop)
{
    const MusicGroup* group = FindGroup(groupName);
    if (group == nullptr)
    {
        Log("Unable to start music '%s'", groupName.GetCString());
        return;
    }
    Request(PickTrack(*group), loop);
}

SoundStreamData* MusicManager::PickTrack(const MusicGroup& group) const
{
    const auto count = static_cast<std::int32_t>(group.tracks.size());
    const std::int32_t pick = count >= 2 ? g_randomGenerator->GetIndex(count) : 0;
    return m_tracks[group.tracks[static_cast<std::size_t>(pick)]];
}

void MusicManager::PlayMusicFile(const String& path, bool loop)
{
    // LoadStream always answers a data (a missing file gives one that never loads and plays silently), so
    // there is no "nothing" to report here.
    SoundStreamData* data = Engine().LoadStream(path);
    if (std::find(m_tracks.begin(), m_tracks.end(), data) != m_tracks.end())
        data->Release();
    else
        m_tracks.push_back(data);
    Request(data, loop);
}

void MusicManager::Request(SoundStreamData* track, bool loop)
{
    m_requested = track;
    m_requestedLoop = loop;
}

void MusicManager::StopMusic(bool immediately)
{
    if (m_state == State::Idle)
        return;
    if (immediately)
    {
        m_control->Stop();
        m_state = State::Idle;
        m_current = nullptr;
        m_requested = nullptr;
        return;
    }
    // A fade-in that is cut short fades out from the level it reached.
    if (m_state == State::Playing)
        m_fadeLevel = FADE_SECONDS;
    m_state = State::FadingOut;
    m_requested = nullptr;
}

void MusicManager::Update(float dt)
{
    UpdateDucking(dt);
    const float level = 1.0f - (m_duckLevel / DUCK_SECONDS) * DUCK_DEPTH;
    if (m_state != State::Idle && HasTrackEnded())
        m_state = State::Idle;

    float volume = level;
    switch (m_state)
    {
    case State::Idle:
        StartRequested();
        return;
    case State::FadingIn:
        m_fadeLevel += dt;
        if (m_fadeLevel >= FADE_SECONDS)
        {
            m_fadeLevel = FADE_SECONDS;
            m_state = State::Playing;
        }
        volume = level * m_fadeLevel / FADE_SECONDS;
        break;
    case State::Playing:
        if (m_requested != nullptr)
        {
            m_state = State::FadingOut;
            m_fadeLevel = FADE_SECONDS;
        }
        break;
    case State::FadingOut:
        m_fadeLevel -= dt;
        if (m_fadeLevel <= 0.0f)
        {
            // The silent frame between two tracks: the next update starts the requested one.
            m_fadeLevel = 0.0f;
            m_state = State::Idle;
            m_control->Stop();
            m_current = nullptr;
            return;
        }
        volume = level * m_fadeLevel / FADE_SECONDS;
        break;
    }
    m_control->SetVolume(volume);
}

void MusicManager::UpdateDucking(float dt)
{
    m_duckLevel = IsDucked() ? std::min(m_duckLevel + dt, DUCK_SECONDS) : std::max(m_duckLevel - dt, 0.0f);
}

bool MusicManager::HasTrackEnded() const
{
    // The state first: while the track plays its position does not matter.
    return m_control != nullptr && m_control->GetState() == SoundControl::STOPPED &&
           m_control->GetPosition() > kEndedPosition;
}

void MusicManager::StartRequested()
{
    if (m_requested == nullptr)
        return;
    Engine().ReleaseControl(&m_control);
    SoundStreamData* track = m_requested;
    m_requested = nullptr;
    Log("Start Music: %s", track->GetName().GetCString());
    m_control = Engine().CreateStreamControl(track, MUSIC_CHANNEL);
    // Without the music channel the engine has said so; the manager stays idle.
    if (m_control == nullptr)
        return;
    m_current = track;
    m_control->SetLoopCount(m_requestedLoop ? kLoopEndlessly : kPlayOnce);
    m_control->SetVolume(0.0f);
    m_control->Play();
    m_fadeLevel = 0.0f;
    m_state = State::FadingIn;
}
