#include "minigames/quiz/sortieren/SortierenRules.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ShuffleIndices.h"
#include "minigames/framework/quiz/QuizSystem.h"

#include <algorithm>

SortierenQuestion ReadSortierenQuestion(const QuizSystem& questions)
{
    const QuizQuestion& row = questions.GetCurrentQuestion();
    SortierenQuestion question;
    question.question = String(row.text != nullptr ? row.text : "");
    question.voiceOver = String(row.text1 != nullptr ? row.text1 : "");
    question.usable = true;
    for (std::int32_t i = 0; i < SORTIEREN_WORD_COUNT + 2; ++i)
    {
        const QuizAnswer answer = questions.GetAnswer(i);
        const String text(answer.text != nullptr ? answer.text : "");
        if (i < SORTIEREN_WORD_COUNT)
        {
            question.words[static_cast<std::size_t>(i)] = text;
            question.usable = question.usable && !text.IsEmpty();
        }
        else
            question.labels[static_cast<std::size_t>(i - SORTIEREN_WORD_COUNT)] = text;
    }
    return question;
}

SortierenMarkers FindSortierenMarkers(const SortierenSlots& slots, const SortierenRanks& rankOfButton, std::int32_t button)
{
    const std::int32_t rank = button >= 0 && button < SORTIEREN_WORD_COUNT ? rankOfButton[static_cast<std::size_t>(button)] : 0;
    SortierenMarkers markers;
    std::int32_t right = -1;
    std::int32_t last = -1;
    for (std::int32_t marker = 0; marker < SORTIEREN_MARKER_COUNT; ++marker)
    {
        const std::int32_t standing = slots[static_cast<std::size_t>(marker)];
        if (standing < 0 || standing >= SORTIEREN_WORD_COUNT)
            continue;
        last = marker;
        if (right < 0 && rankOfButton[static_cast<std::size_t>(standing)] > rank)
            right = marker;
        else
            markers.wrong.push_back(marker);
    }
    if (right < 0)
        right = std::min(last + 1, SORTIEREN_MARKER_COUNT - 1);
    // The marker after the last word is one more wrong place: the last candidate's next marker, except
    // when the right marker is the last occupied one, where that next marker would be the right one and
    // a misplacement must never land there.
    else if (last + 1 < SORTIEREN_MARKER_COUNT)
        markers.wrong.push_back(last + 1);
    markers.right = right;
    // Only a scale the movie filled wrongly has its last marker taken when a word ranks above all.
    std::erase(markers.wrong, right);
    return markers;
}

std::int32_t ChooseSortierenMarker(SortierenMarkers markers, std::int32_t hitChance)
{
    ShuffleIndices(markers.wrong);
    const std::int32_t wrong = markers.wrong.empty() ? markers.right : markers.wrong.front();
    return g_randomGenerator->GetIndex(100) >= hitChance ? wrong : markers.right;
}
