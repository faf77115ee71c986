/*
 * Declares the save data interface that the minigames use for statistics, quizzes, progress
 * records and saving. The object has no fields of its own, so its const methods promise nothing
 * about the save data, which other code can change between two calls. SaveDataServices holds one
 * and installs it through MiniGameSaveData::SetInstance.
 */
#pragma once

#include "minigames/framework/MiniGameSaveData.h"

// The minigames' view of the save data (MiniGameSaveData) over the current ZMK3SaveData and SaveGame;
// without current data it answers as its base.
class MiniGameSaveAccess final : public MiniGameSaveData
{
public:
    std::int32_t GetStatisticInt(const String& name) const override;
    void SetStatisticInt(const String& name, std::int32_t value) override;
    float GetStatisticFloat(const String& name) const override;
    void SetStatisticFloat(const String& name, float value) override;
    std::int32_t GetQuizValueSeed(const String& game) const override;
    std::int32_t GetQuizValueIdx(const String& game) const override;
    bool IsQuizAborted(const String& game) const override;
    void SetQuizValueSeed(const String& game, std::int32_t seed) override;
    void SetQuizValueIdx(const String& game, std::int32_t index) override;
    void SetQuizAborted(const String& game, bool aborted) override;
    bool IsProgressInUse(std::int32_t record) const override;
    void SetProgressInUse(std::int32_t record, bool inUse) override;
    String GetProgressMiniGameName(std::int32_t record, std::int32_t entry) const override;
    void SetProgressMiniGameName(std::int32_t record, std::int32_t entry, const String& name) override;
    // A progress value is addressed by two numbers, the record first and then the entry in it;
    // both are std::int32_t, so swapping them still compiles.
    std::int32_t GetProgressDecision(std::int32_t record, std::int32_t entry) const override;
    void SetProgressDecision(std::int32_t record, std::int32_t entry, std::int32_t decision) override;
    bool SaveCurrent() override;
    void RequestSave() override;
    void SaveIfRequested() override;
    bool IsIdle() const override;
};
