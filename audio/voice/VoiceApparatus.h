#pragma once

#include "audio/voice/VoiceOverId.h"
#include "audio/voice/VoiceOverTables.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <vector>

class SoundControl;
class SoundStreamData;
class SpeakingCharacter;
class VoiceOverPlayer;

// Speaks the show's voice-overs for a scene that talks (a minigame, the show's intro, the end of the
// show). Asked for a description, it picks the next line that fits the addressed player (host or not,
// gender) in turn, and queues it, with the player's name before it where the line wants one and its
// further parts after it. Events, codes and callbacks queue in between, so that a scene moves on after
// the speech.
//
// The queue plays one item after the other on the voice channel: the head's delay counts only while
// nothing speaks, a voice-over waits until its file has loaded, the speaker's jaw moves and the music
// ducks while it speaks. A missing line or file costs a 3-second pause with its label shown instead, so
// a scene's timing never breaks. The rotation of the lines continues across sessions through the save
// data (VoiceOverWorld). Main thread only.
//
//   VoiceApparatus voice;
//   voice.SetSpeakers(moderator, &player0, &player1);
//   voice.LoadVoiceOvers("[PP]/Common/MiniGames/Common/General.csv", "[PP]/Common/MiniGames/Common/VoiceOvers", false);
//   voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.5f, 0);
//   voice.QueueEvent("WinnerAnnounced", 1.0f);
//   voice.Update(dt); // every frame
// Not copyable: the voice-overs playing hold their sound controls, which a copy would release a
// second time.
class VoiceApparatus : public NonCopyable
{
public:
    using CodeEventHandler = Delegate<void, std::int32_t>;
    using NamedEventHandler = Delegate<void, const String&>;
    using Callback = Delegate<void>;

    static constexpr std::int32_t VOICE_CHANNEL = 1;
    // The players' sides: 0 and 1.
    static constexpr std::int32_t SIDES = 2;
    // The pause that stands for a line without sound, and how long a speech label shows.
    static constexpr float PLACEHOLDER_SECONDS = 3.0f;
    static constexpr float LABEL_SECONDS = 3.0f;
    // The playback rate of every speaking voice-over while the minigame fast-forwards.
    static constexpr float FAST_FORWARD_RATE = 4.0f;

    VoiceApparatus();
    // Clears the queue, releases the speaking voice-overs, stores the rotation counters and lets the
    // music recover.
    ~VoiceApparatus() override;

    // The default speaker says every line not tied to a player; the players are side 0 and side 1.
    void SetSpeakers(SpeakingCharacter* defaultSpeaker, VoiceOverPlayer* player0, VoiceOverPlayer* player1);
    // For the tables loaded afterwards.
    void SetNamePrefixes(const String& namePrefix, const String& shortNamePrefix);
    void SetCodeEventHandler(const CodeEventHandler& handler) { m_codeHandler = handler; }
    void SetNamedEventHandler(const NamedEventHandler& handler) { m_nameHandler = handler; }

    // Reads a table whose files lie in the folder (see VoiceOverTables), then restores the rotation
    // counters from the save data and looks the lines' files up. False when the table cannot be read
    // (merged tables stay as they were).
    bool LoadVoiceOvers(const String& tablePath, const String& folder, bool merge);

    // Queues the next fitting line of the description for the player of the side (0 or 1), the first
    // item after the delay; records "voice <description> <side>" in the run's transcript.
    void PlayVoiceOver(VoiceOverId id, float delay, std::int32_t player);
    void ClearAndPlayVoiceOver(VoiceOverId id, float delay, std::int32_t player);
    // Queues the file, said by the default speaker.
    void PlayVoiceOverFile(const String& file, float delay);
    void QueueEvent(const String& name, float delay);
    void QueueEventCode(std::int32_t code, float delay);
    void QueueCallback(const Callback& callback, float delay);

    // Once per frame: ends the finished voice-overs and handles the queue's head.
    void Update(float dt);

    // Stops the speaking voice-overs of the description and drops its queued ones (events stay).
    void RemoveVoiceOver(VoiceOverId id);
    // Stops every speaking voice-over and drops every queued one (events stay).
    void RemoveAllVoiceOvers();
    // Drops every queued item, events too; what speaks goes on.
    void ClearQueue();

    const VoiceOverTables& GetTables() const { return m_tables; }
    // The rotation position of the description: where the next search for a fitting line starts.
    std::uint32_t GetNextVariant(VoiceOverId id) const;
    std::size_t GetQueueLength() const { return m_queue.size(); }
    std::size_t GetActiveCount() const { return m_active.size(); }

private:
    struct VoiceQueueItem
    {
        float delay = 0.0f;
        bool isEvent = false;
        // A voice-over.
        VoiceOverId id = VoiceOverId::ByFile;
        SpeakingCharacter* speaker = nullptr;
        String label;
        // One reference held; null for an item without sound.
        SoundStreamData* data = nullptr;
        // An event.
        std::int32_t code = 0;
        String name;
        Callback callback;
    };

    struct ActiveVoiceOver
    {
        VoiceOverId id;
        SpeakingCharacter* speaker;
        String label;
        // No reference held: the control keeps the data alive for as long as the record keeps it.
        SoundStreamData* data;
        SoundControl* control;
    };

    // Who a line is about.
    struct Addressee
    {
        std::int32_t nameIndex;
        bool female;
        SpeakingCharacter* character;
        bool host;
    };

    // Line choice (VoiceApparatus.cpp).
    bool IsKnown(VoiceOverId id) const;
    bool HasPlayer(VoiceOverId id, std::int32_t player) const;
    Addressee MakeAddressee(const VoiceOverPlayer& player) const;
    const VoiceOverVariant* ChooseVariant(VoiceOverId id, const Addressee& addressee);
    void QueueLine(VoiceOverId id, const VoiceOverVariant& variant, const Addressee& addressee, float delay);
    void QueueElement(VoiceOverId id, const VoiceOverVariant& element, const Addressee& addressee, float& offset);
    void QueueName(VoiceOverId id, const VoiceOverVariant& element, const Addressee& addressee, float& offset);
    void QueuePlaceholder(VoiceOverId id, const char* format, float delay);

    // The queue (VoiceApparatusQueue.cpp).
    void QueueVoiceOver(VoiceOverId id, SpeakingCharacter* speaker, const String& file, const String& text,
                        float delay);
    // Queues an event item.
    void Enqueue(VoiceQueueItem item, float delay);
    void EndFinishedVoiceOvers();
    void HandleHead(float dt);
    void DispatchEvent();
    void DispatchVoiceOver();
    void Start(const VoiceQueueItem& item);
    // Drops the queued voice-overs that picks selects (events stay), logging as the caller.
    template <typename Picks>
    void DropQueuedVoiceOvers(const char* caller, Picks picks);
    void StopActive(const char* caller, ActiveVoiceOver& active);

    SpeakingCharacter* m_defaultSpeaker = nullptr;
    VoiceOverPlayer* m_players[SIDES] = {nullptr, nullptr};
    // The descriptions, parts, names, short names and the name prefixes, in one member of their own
    // (before the variant counters, which follow the descriptions they count): reading and merging tables
    // is a job of its own, and by our rule of small files with one purpose it lives in its own class,
    // apart from the choice of lines and the queue.
    VoiceOverTables m_tables;
    // Empty until a table is loaded, then one per description.
    std::vector<std::uint32_t> m_nextVariant;
    std::set<VoiceOverId> m_removalMarks;
    CodeEventHandler m_codeHandler;
    NamedEventHandler m_nameHandler;
    std::deque<VoiceQueueItem> m_queue;
    std::vector<ActiveVoiceOver> m_active;
    // The pause that follows a voice-over without sound.
    float m_wait = 0.0f;
};
