/*
 * Records what the mini-game runtime holds at one moment and reports, as lines of text, how two
 * such records differ. Take reads the heaps first, then the managers' singletons, the live movies
 * and the sound voices, and copies names, counts and flags into a GameLeftovers value. Compare,
 * CompareEnd and CompareHeaps each set a later record against an earlier one and return one line
 * per finding, so an empty list means nothing was found. Models, players and heaps are paired by
 * name, while casts, sounds and textures are compared as sorted lists of names. StateGraphs
 * compares nothing and prints one record's animation graphs.
 */
#include "tools/minigamerun/GameLeftovers.h"

#include "animation/pose/PosePool.h"
#include "audio/engine/SoundStreamData.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/memory/Memory.h"
#include "minigames/framework/MiniGameManager.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/StateGraphSampler.h"
#include "platform/sndlib/Sndlib.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "platform/swf/SwfStandIn.h"
#include "render/textures/TextureManager.h"
#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Cuts after the last slash of either kind, so "a/b\c.wav" gives "c.wav"; a path without a
// separator comes back whole, and one that ends in a separator gives an empty name.
std::string LeftoverFileName(const std::string& path)
{
    const std::size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// The poses the cache has built, pooled or handed out: it keeps the most its graph needed at once.
std::int32_t BuiltPoses(const PoseCache* cache)
{
    const anim::gr2_pose_cache* pool = cache != nullptr ? cache->GetGr2Cache() : nullptr;
    if (pool == nullptr)
        return 0;
    // Both lists are summed, so the figure does not depend on how many poses happen to be handed
    // out when the snapshot is taken.
    std::int32_t count = 0;
    for (const anim::pose_cache_entry* entry = pool->FreeHead; entry != nullptr; entry = entry->Next)
        ++count;
    for (const anim::pose_cache_entry* entry = pool->InUseHead; entry != nullptr; entry = entry->Next)
        ++count;
    return count;
}

void AddLeftoverModel(GameLeftovers& snapshot, const char* role, const Character* model)
{
    // A missing model leaves no entry, and the comparisons then pass over it because they find no
    // partner by name.
    if (model == nullptr)
        return;
    GameLeftovers::Model entry;
    // The name joins the role and the model's path, so another model in the same role counts as a
    // different entry and its fields are not compared. The role must stay in front: Compare and
    // CompareEnd test for the prefixes "player" and "moderator".
    entry.name = std::string(role) + " " + model->GetModelPath().GetCString();
    entry.stateGraphEnabled = model->IsStateGraphEnabled();
    entry.mood = model->GetMood();
    entry.animations = model->GetAnimationCount();
    entry.visible = model->IsVisible();
    entry.mirrored = model->IsMirrored();
    if (const StateGraphSampler* sampler = model->GetStateGraphSampler())
        entry.stateGraph = LeftoverFileName(sampler->GetData().GetFile()->GetFileName().GetCString()) + " " +
                           model->GetAnimationSet().GetCString() + ", " +
                           std::to_string(BuiltPoses(model->GetPoseCache())) + " poses";
    // The placement is kept as text and compared as text. %g writes six significant digits, so a
    // drift below that, such as 1.0000001 against 1, is no change.
    const Vector3& position = model->GetTransform().GetPosition();
    const Quaternion& rotation = model->GetTransform().GetRotation();
    char placement[160];
    std::snprintf(placement, sizeof(placement), "(%g %g %g) (%g %g %g %g)", position.x, position.y, position.z,
                  rotation.x, rotation.y, rotation.z, rotation.w);
    entry.placement = placement;
    snapshot.models.push_back(entry);
}

// The names in one list and not in the other, as "<word> <name>" lines.
void AddListDifference(std::vector<std::string>& lines, const char* word, std::vector<std::string> now,
                       std::vector<std::string> before)
{
    // std::set_difference needs both ranges sorted; the lists are taken by value so that sorting
    // leaves the snapshots as they were. Repeats count: three equal names now against one before
    // give two lines.
    std::sort(now.begin(), now.end());
    std::sort(before.begin(), before.end());
    std::vector<std::string> extra;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(extra));
    for (const std::string& name : extra)
        lines.push_back(std::string(word) + " " + name);
    std::vector<std::string> missing;
    std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(missing));
    for (const std::string& name : missing)
        lines.push_back(std::string(word) + " gone " + name);
}

// The entry of the list with the name, or null.
template <typename Entry>
const Entry* FindLeftoverEntry(const std::vector<Entry>& list, const std::string& name)
{
    // The result points into the list passed in, so it holds only while that list lives and is not
    // changed. With equal names the first entry wins.
    const auto found = std::find_if(list.begin(), list.end(), [&name](const Entry& entry) { return entry.name == name; });
    return found == list.end() ? nullptr : &*found;
}

// The bytes of the blocks the heap handed out: its small blocks and its general blocks but those that
// hold the small blocks' chunks.
std::size_t LiveBytes(const Heap& heap)
{
    // The first call only sizes the buffer. The 1024 spare records leave room for blocks that
    // appear between the two calls, the buffer's own among them. The resize below can only shrink
    // the vector, so the records stay at the same address.
    std::vector<HeapBlockRecord> blocks(heap.CollectBlocks(nullptr, 0, true) + 1024);
    blocks.resize(std::min(blocks.size(), heap.CollectBlocks(blocks.data(), blocks.size(), true)));
    std::vector<const char*> chunks;
    std::size_t live = 0;
    for (const HeapBlockRecord& block : blocks)
    {
        if (block.isSmall)
        {
            // A chunk's start is added once for each small block in it; the repeats do not disturb
            // the search below.
            chunks.push_back(static_cast<const char*>(block.segment));
            live += block.size;
        }
    }
    std::sort(chunks.begin(), chunks.end());
    // The record buffer may itself lie in the heap being measured, so its block is left out by
    // address. The chunk list is filled after the records were collected and so is not among them.
    const void* own = blocks.data();
    for (const HeapBlockRecord& block : blocks)
    {
        if (block.isSmall || block.address == own)
            continue;
        const char* begin = static_cast<const char*>(block.address);
        // Finds the first chunk at or after the block's start; the block holds small blocks if
        // that chunk begins before its end. A block at 1000 of 500 bytes is skipped for a chunk at
        // 1200 but counted if the next chunk is at 1500. Without this the small blocks' bytes
        // would count twice.
        const auto chunk = std::lower_bound(chunks.begin(), chunks.end(), begin);
        if (chunk == chunks.end() || *chunk >= begin + block.size)
            live += block.size;
    }
    return live;
}

// Takes the new value first but prints the old one first. Flags print as numbers, as in "visible 1
// -> 0".
template <typename T>
void AddChange(std::vector<std::string>& lines, const std::string& what, const T& now, const T& before)
{
    if (now != before)
        lines.push_back(what + " " + std::to_string(before) + " -> " + std::to_string(now));
}
} // namespace

// The mini-game, cast and hotspot managers must exist before this is called, as they are
// dereferenced unchecked; the music and texture managers may be absent, and their parts then stay
// unfilled.
GameLeftovers GameLeftovers::Take()
{
    GameLeftovers snapshot;
    // The heaps first, while they hold nothing of this snapshot but the room for their figures.
    snapshot.heaps.reserve(Memory::MaximumHeaps);
    for (int index = 0; Memory::GetHeapIdAt(index) != -1; ++index)
    {
        const int id = Memory::GetHeapIdAt(index);
        HeapStatistics statistics{};
        Memory::GetHeapStatistics(id, &statistics);
        const char* name = Memory::GetHeapName(id);
        const Heap* heap = Memory::GetHeap(id);
        // A heap without a name goes by its id, since CompareHeaps pairs heaps by name.
        snapshot.heaps.push_back({name != nullptr ? name : std::to_string(id), statistics.used, heap != nullptr ? LiveBytes(*heap) : 0});
    }
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    if (const Character* moderator = manager.GetModerator())
    {
        snapshot.moderator = moderator;
        // The id is copied as text so that Compare can name an earlier moderator without reaching
        // through the stored pointer.
        snapshot.moderatorId = moderator->GetId().GetCString();
        AddLeftoverModel(snapshot, "moderator", moderator);
    }
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (const Player* player = manager.GetPlayer(index))
        {
            const std::string side = "player" + std::to_string(index + 1);
            AddLeftoverModel(snapshot, (side + " character").c_str(), player->GetCharacter());
            AddLeftoverModel(snapshot, (side + " arms").c_str(), player->GetArms());
            snapshot.players.push_back({side, player->IsArmsActive(), player->GetCursorType(), player->GetHudPanel() != nullptr});
        }
    }
    const CastManager& casts = *CastManager::GetInstance();
    for (std::int32_t index = 0; index < casts.GetRootCastCount(); ++index)
        snapshot.casts.emplace_back(casts.GetRootCast(index)->GetName().GetCString());

    snapshot.movies = SwfStandIn::GetLivePlayerCount();
    const HotspotManager& hotspots = *HotspotManager::GetInstance();
    snapshot.hotspots = hotspots.GetHotspotCount();
    snapshot.hotspotElement = hotspots.GetActiveElement() != nullptr;
    snapshot.focusedMovie = FlashFile::GetFocusedFile() != nullptr;
    snapshot.flashInput = FlashFile::IsInputEnabled();
    snapshot.cursorType = FlashCursor::GetCursorTypeUnlocked();

    std::string music;
    if (const MusicManager* musicManager = MusicManager::GetInstance())
    {
        snapshot.musicState = static_cast<std::int32_t>(musicManager->GetState());
        if (musicManager->GetCurrentTrack() != nullptr)
            music = LeftoverFileName(musicManager->GetCurrentTrack()->GetPath().GetCString());
    }
    for (const SndlibStandIn::VoiceState& voice : SndlibStandIn::GetVoices())
    {
        if (voice.status != SNDLIB_STATUS_PLAYING && voice.status != SNDLIB_STATUS_STOPPED)
            continue;
        const std::string file = LeftoverFileName(voice.file);
        // The current track's stream is left out here because Compare reports music by its state.
        // A voice with the same file name that is not a stream is still listed.
        if (voice.stream && !music.empty() && file == music)
            continue;
        snapshot.sounds.push_back(file + (voice.status == SNDLIB_STATUS_PLAYING ? " playing" : " stopped"));
    }
    if (const TextureManager* textures = TextureManager::GetInstance())
    {
        // An unloaded texture keeps its entry without device data.
        for (const auto& [path, entry] : textures->GetTextures().map)
            if (entry.texture != nullptr && entry.texture->GetImpl() != nullptr)
                snapshot.textures.emplace_back(path.GetCString());
        for (const auto& [path, entry] : textures->GetCubeTextures().map)
            snapshot.textures.emplace_back(path.GetCString());
        for (const auto& [path, entry] : textures->GetVolumeTextures().map)
            snapshot.textures.emplace_back(path.GetCString());
        // Textures without a path are one entry holding their number, so going from 3 to 5 gives
        // two lines: "texture unnamed 5" and "texture gone unnamed 3".
        snapshot.textures.push_back("unnamed " + std::to_string(textures->GetTextures().created.size()));
    }
    return snapshot;
}

// Mixes two kinds of check. Enabled state graphs, HUD panels, hotspots, a focused movie and
// running music are reported whenever present, even if the earlier snapshot had them too; the rest
// is reported only where it differs.
std::vector<std::string> GameLeftovers::Compare(const GameLeftovers& before) const
{
    std::vector<std::string> lines;
    if (moderator != before.moderator)
        lines.push_back("moderator " + moderatorId + " instead of " + before.moderatorId);
    for (const Model& model : models)
    {
        if (model.stateGraphEnabled)
            lines.push_back(model.name + " state graph enabled");
        const Model* earlier = FindLeftoverEntry(before.models, model.name);
        if (earlier == nullptr)
            continue;
        // The players' moods follow the points of the last game played (every frame sets them from the
        // lead) until the next game's first frame; the moderator's are the show's.
        if (model.name.rfind("player", 0) != 0)
            AddChange(lines, model.name + " mood", model.mood, earlier->mood);
        AddChange(lines, model.name + " animations", model.animations, earlier->animations);
        AddChange(lines, model.name + " visible", model.visible, earlier->visible);
    }
    for (const Side& side : players)
        if (side.hudPanel)
            lines.push_back(side.name + " HUD panel");
    AddListDifference(lines, "cast", casts, before.casts);
    AddChange(lines, std::string("HUD movies"), movies, before.movies);
    if (hotspots != 0)
        lines.push_back("hotspots " + std::to_string(hotspots));
    if (hotspotElement)
        lines.push_back("active hotspot element");
    if (focusedMovie)
        lines.push_back("focused Flash movie");
    AddChange(lines, std::string("Flash input"), flashInput, before.flashInput);
    AddChange(lines, std::string("cursor type"), cursorType, before.cursorType);
    const auto playing = static_cast<std::int32_t>(MusicManager::State::Playing);
    const auto fadingIn = static_cast<std::int32_t>(MusicManager::State::FadingIn);
    if (musicState == playing || musicState == fadingIn)
        lines.push_back("music " + std::string(musicState == playing ? "playing" : "fading in"));
    AddListDifference(lines, "sound", sounds, before.sounds);
    AddListDifference(lines, "texture", textures, before.textures);
    return lines;
}

// Covers how models and players are left standing, which Compare mostly leaves out: mirroring,
// placement, the second model and each side's cursor. Entries found in just one of the snapshots
// are skipped.
std::vector<std::string> GameLeftovers::CompareEnd(const GameLeftovers& alone) const
{
    std::vector<std::string> lines;
    for (const Model& model : models)
    {
        const Model* earlier = FindLeftoverEntry(alone.models, model.name);
        if (earlier == nullptr)
            continue;
        AddChange(lines, model.name + " visible", model.visible, earlier->visible);
        AddChange(lines, model.name + " mirrored", model.mirrored, earlier->mirrored);
        // The moderator stands where the last game that showed it put it (a game with a guest presenter
        // does not); the players' models are placed by every game.
        if (model.placement != earlier->placement && model.name.rfind("moderator", 0) != 0)
            lines.push_back(model.name + " placement " + earlier->placement + " -> " + model.placement);
    }
    for (const Side& side : players)
    {
        const Side* earlier = FindLeftoverEntry(alone.players, side.name);
        if (earlier == nullptr)
            continue;
        AddChange(lines, side.name + " second model shown", side.armsShown, earlier->armsShown);
        AddChange(lines, side.name + " cursor type", side.cursorType, earlier->cursorType);
    }
    return lines;
}

// Gives one line per model in the order Take added them; a model without a sampler has nothing
// after the colon.
std::string GameLeftovers::StateGraphs() const
{
    std::string graphs;
    for (const Model& model : models)
        graphs += model.name + ": " + model.stateGraph + "\n";
    return graphs;
}

// Reports growth only, judged by live bytes; the used figures are just printed along. A heap
// unknown before counts from 0.
std::vector<std::string> GameLeftovers::CompareHeaps(const GameLeftovers& before, std::size_t slack) const
{
    std::vector<std::string> lines;
    for (const HeapUse& heap : heaps)
    {
        const HeapUse* earlier = FindLeftoverEntry(before.heaps, heap.name);
        const std::size_t was = earlier == nullptr ? 0 : earlier->live;
        // The slack is added to the old figure rather than the figures subtracted, because
        // unsigned sizes would wrap for a heap that shrank. With 1000 before and a slack of 256,
        // 1256 passes and 1257 is reported.
        if (heap.live > was + slack)
            lines.push_back("heap " + heap.name + " blocks " + std::to_string(was) + " -> " + std::to_string(heap.live) +
                            " bytes (used " + std::to_string(earlier == nullptr ? 0 : earlier->used) + " -> " +
                            std::to_string(heap.used) + ")");
    }
    return lines;
}
