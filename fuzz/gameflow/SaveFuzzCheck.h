#pragma once

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRenderDevice.h"
#include "tests/gameflow/SaveTestSupport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What both save fuzz targets do with one file image: put it in a save folder of their own, load it into
// fresh data (header check, body read, validation) and check what the load left: a result of the table,
// data the validation leaves alone, and lists within their bounds.
inline void LoadFuzzedSaveFile(const std::vector<std::uint8_t>& file)
{
    static const ScopedThreadingMode inlineWork(ThreadingMode::Inline);
    static const ScratchSaveFolder folder("save_fuzz");
    // The validation reaches the minigame manager, made on first use with the device open as after the
    // program's start-up.
    static FuzzRenderDevice device(64);
    folder.Write(file);
    ZMK3SaveData data;
    SaveGame& game = *SaveGame::GetInstance();
    FuzzCheck(game.Load(&data));
    const std::int32_t result = game.GetLastResult();
    const bool checked = result >= 0 && result <= 5;
    const bool bounded = data.GetVoiceOverIds().size() <= ZMK3SaveData::MAX_LIST_VALUES &&
                         data.GetStatisticCount() <= ZMK3SaveData::MAX_STATISTICS &&
                         data.GetQuizData().GetEntryCount() <= QuizData::MAX_ENTRIES;
    FuzzCheck(checked && bounded && data.Validate() == 0 && game.IsFinished());
}
