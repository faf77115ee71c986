#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstdint>

// What the minigames need of the save data, which game flow builds on top of the framework: statistics,
// the active profile's quiz record (per minigame class name: the seed and index of its question order
// and whether the game was left unfinished) and show-progress records (record 0 show, 1 team; 16
// entries of minigame name and decision), and the save routine. Game flow installs its implementation
// (SetInstance); until then, and in programs without save data, this base answers: statistics 0,
// empty records, writes dropped, the save routine idle and saving nothing.
//
//   MiniGameSaveData::Current().SetQuizAborted("StimmtsMiniGame", true);
//   AddToStatistic("numOfIngameSkips", 1);
class MiniGameSaveData : public Singleton<MiniGameSaveData, 4, 1>
{
public:
    static constexpr std::int32_t PROGRESS_ENTRY_COUNT = 16;
    static constexpr std::int32_t OPEN_DECISION = -1;

    virtual ~MiniGameSaveData() = default;

    // The installed implementation, or the base.
    static MiniGameSaveData& Current();

    virtual std::int32_t GetStatisticInt(const String& /*name*/) const { return 0; }
    virtual void SetStatisticInt(const String& /*name*/, std::int32_t /*value*/) {}
    virtual float GetStatisticFloat(const String& /*name*/) const { return 0.0f; }
    virtual void SetStatisticFloat(const String& /*name*/, float /*value*/) {}

    virtual std::int32_t GetQuizValueSeed(const String& /*game*/) const { return 0; }
    virtual std::int32_t GetQuizValueIdx(const String& /*game*/) const { return 0; }
    virtual bool IsQuizAborted(const String& /*game*/) const { return false; }
    virtual void SetQuizValueSeed(const String& /*game*/, std::int32_t /*seed*/) {}
    virtual void SetQuizValueIdx(const String& /*game*/, std::int32_t /*index*/) {}
    virtual void SetQuizAborted(const String& /*game*/, bool /*aborted*/) {}

    virtual bool IsProgressInUse(std::int32_t /*record*/) const { return false; }
    virtual void SetProgressInUse(std::int32_t /*record*/, bool /*inUse*/) {}
    virtual String GetProgressMiniGameName(std::int32_t /*record*/, std::int32_t /*entry*/) const { return String(); }
    virtual void SetProgressMiniGameName(std::int32_t /*record*/, std::int32_t /*entry*/, const String& /*name*/) {}
    virtual std::int32_t GetProgressDecision(std::int32_t /*record*/, std::int32_t /*entry*/) const
    {
        return OPEN_DECISION;
    }
    virtual void SetProgressDecision(std::int32_t /*record*/, std::int32_t /*entry*/, std::int32_t /*decision*/) {}

    // Writes the save data now; false when nothing is written.
    virtual bool SaveCurrent() { return false; }
    // Marks the save data to be written by the next SaveIfRequested.
    virtual void RequestSave() {}
    virtual void SaveIfRequested() {}
    // True when no save or load runs.
    virtual bool IsIdle() const { return true; }
};

// An integer or float statistic of the current save data.
void SetStatistic(const String& name, std::int32_t value);
void SetStatisticFloat(const String& name, float value);
// Adds the amount to an integer or float statistic of the current save data.
void AddToStatistic(const String& name, std::int32_t amount);
void AddToStatisticFloat(const String& name, float amount);
