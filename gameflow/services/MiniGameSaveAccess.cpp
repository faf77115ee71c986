/*
 * Answers the minigames' questions about statistics, quizzes and progress records from the current
 * save data, and passes saving on to SaveGame. Each data method asks ZMK3SaveData::GetCurrent()
 * again and keeps no pointer between calls, so it follows the data being loaded or discarded. Quiz
 * and progress calls go one step further, into the object that GetQuizData() or
 * GetGameProgress(record) gives. None of the setters here calls SaveGame; saving is a separate
 * request through the last methods.
 */
#include "gameflow/services/MiniGameSaveAccess.h"

#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"

// These services are installed for the whole session, but the save data exists only between its load at
// start-up and its discard at exit: a request outside that time would go through null, so it reads as
// an empty profile and writes nothing.

std::int32_t MiniGameSaveAccess::GetStatisticInt(const String& name) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    // The 0 given without data looks the same as a stored 0, so a caller cannot tell the two
    // apart.
    return data != nullptr ? data->GetStatisticInt(name) : 0;
}

void MiniGameSaveAccess::SetStatisticInt(const String& name, std::int32_t value)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetStatisticInt(name, value);
}

float MiniGameSaveAccess::GetStatisticFloat(const String& name) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetStatisticFloat(name) : 0.0f;
}

void MiniGameSaveAccess::SetStatisticFloat(const String& name, float value)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetStatisticFloat(name, value);
}

std::int32_t MiniGameSaveAccess::GetQuizValueSeed(const String& game) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetQuizData().GetValueSeed(game) : 0;
}

std::int32_t MiniGameSaveAccess::GetQuizValueIdx(const String& game) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetQuizData().GetValueIdx(game) : 0;
}

bool MiniGameSaveAccess::IsQuizAborted(const String& game) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    // The null test must stay on the left: && stops there without data and answers false, that is,
    // not aborted.
    return data != nullptr && data->GetQuizData().IsAborted(game);
}

void MiniGameSaveAccess::SetQuizValueSeed(const String& game, std::int32_t seed)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->GetQuizData().SetValueSeed(game, seed);
}

void MiniGameSaveAccess::SetQuizValueIdx(const String& game, std::int32_t index)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->GetQuizData().SetValueIdx(game, index);
}

void MiniGameSaveAccess::SetQuizAborted(const String& game, bool aborted)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->GetQuizData().SetAborted(game, aborted);
}

bool MiniGameSaveAccess::IsProgressInUse(std::int32_t record) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    // The record number is passed on as it comes, with no range check here.
    return data != nullptr && data->GetGameProgress(record).IsInUse();
}

void MiniGameSaveAccess::SetProgressInUse(std::int32_t record, bool inUse)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->GetGameProgress(record).SetInUse(inUse);
}

String MiniGameSaveAccess::GetProgressMiniGameName(std::int32_t record, std::int32_t entry) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data == nullptr)
        return String();
    // The caller receives a String object of its own, not a reference into the progress entry.
    return data->GetGameProgress(record).GetEntry(entry).miniGameName;
}

void MiniGameSaveAccess::SetProgressMiniGameName(std::int32_t record, std::int32_t entry, const String& name)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->GetGameProgress(record).SetMiniGameName(entry, name);
}

std::int32_t MiniGameSaveAccess::GetProgressDecision(std::int32_t record, std::int32_t entry) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    // Missing data answers OPEN_DECISION, not the plain 0 of the numeric getters above, so a
    // caller comparing with that constant sees the entry as open.
    if (data == nullptr)
        return OPEN_DECISION;
    return data->GetGameProgress(record).GetDecision(entry);
}

void MiniGameSaveAccess::SetProgressDecision(std::int32_t record, std::int32_t entry, std::int32_t decision)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    // With no current data, setting decision 2 stores nothing, and GetProgressDecision for that
    // entry still answers OPEN_DECISION.
    if (data != nullptr)
        data->GetGameProgress(record).SetDecision(entry, decision);
}

bool MiniGameSaveAccess::SaveCurrent()
{
    // Unlike the methods above, this does not test for current data: the call reaches SaveGame in
    // any case, and its result goes back unchanged.
    return SaveGame::SaveCurrent();
}

void MiniGameSaveAccess::RequestSave()
{
    // The request is left with SaveGame, not recorded in this object.
    SaveGame::RequestSave();
}

void MiniGameSaveAccess::SaveIfRequested()
{
    SaveGame::SaveIfRequested();
}

bool MiniGameSaveAccess::IsIdle() const
{
    return SaveGame::IsIdle();
}
