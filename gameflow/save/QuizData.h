#pragma once

#include "data/serialization/Object.h"
#include "foundation/text/String.h"
#include "gameflow/save/SaveFileFormat.h"

#include <cstdint>
#include <map>

// Where each quiz minigame's question order stands for one profile: per minigame class name the seed
// and index of its value order and whether the game was left unfinished. Every operation but Reset
// holds the one lock that all quiz records share, so a save may serialize a record while the quiz
// system changes it on its loading thread. Getters of an unknown game answer 0, 0 and false and create
// nothing; setters create the entry with the other fields 0, 0 and false.
//
//   QuizData& quiz = data.GetQuizData();
//   quiz.SetValueIdx("KartenQuizMiniGame", quiz.GetValueIdx("KartenQuizMiniGame") + 1);
class QuizData : public Object
{
public:
    OBJECT_CLASS_NAME(QuizData)

    struct Entry
    {
        std::int32_t valueSeed = 0;
        std::int32_t valueIdx = 0;
        bool aborted = false;
    };

    std::int32_t GetValueSeed(const String& name) const;
    std::int32_t GetValueIdx(const String& name) const;
    bool IsAborted(const String& name) const;
    void SetValueSeed(const String& name, std::int32_t value);
    void SetValueIdx(const String& name, std::int32_t value);
    void SetAborted(const String& name, bool aborted);
    std::size_t GetEntryCount() const;
    void Reset();

    // "Number of QuizGames", then "Quiz%d" per entry in name order; reading replaces the entries, at
    // most MAX_ENTRIES of them.
    void Serialize(Serializer& serializer) override;
    // What a save body can hold (an entry's section with its four values takes at least 27 bytes), so no
    // genuine file states more. A count read from a damaged or foreign file is cut to it: unbounded, the
    // load would read up to four billion entries, each from a section that is not there, holding the save
    // thread and the loading screen for an hour or more.
    static constexpr std::uint32_t MAX_ENTRIES = SaveFile::MaxRecords(27);

private:
    Entry Find(const String& name) const;
    static void SerializeEntry(Serializer& serializer, std::uint32_t index, String& name, Entry& entry);

    std::map<String, Entry> m_entries;
};
