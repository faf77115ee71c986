/*
 * Codes one symbol at a time by its slot in an adaptive frequency table, or through slot 0, the
 * escape, when the table does not cover it. Encode lets a due rebuild happen before it looks the
 * symbol up, so the slot belongs to the table its interval is taken from. EncodeSlot counts a slot
 * right after coding it, which moves the model on for the next symbol.
 */
#include "tools/codec/AdaptiveModelEncoder.h"

AdaptiveModelEncoder::AdaptiveModelEncoder(std::uint32_t maximumSymbol, std::uint32_t capacity)
    : m_storage(StorageWords(capacity), 0)
{
    Create(maximumSymbol, capacity, m_storage.data());
}

bool AdaptiveModelEncoder::Encode(RangeEncoder& encoder, std::uint32_t symbol, std::uint32_t newSymbolRange)
{
    RefreshIfDue();
    const std::uint32_t slot = SlotOf(symbol);
    if (slot != 0 && slot <= TableCount())
    {
        if (Width(slot) == 0)
            return false;
        EncodeSlot(encoder, slot);
        return true;
    }

    // Through the escape: either a symbol added since the last rebuild or a new one.
    const bool isNew = slot == 0;
    // All refusals on this path come before the first encoder call, so false leaves the encoder
    // untouched.
    if (Width(0) == 0 || (isNew && (Count() == Capacity() || symbol >= newSymbolRange)))
        return false;
    EncodeSlot(encoder, 0);
    const bool decisionFollows = Count() != TableCount();
    if (!isNew)
    {
        encoder.EncodeUniformShift(1, 1, 2);
        // With 5 slots in the table and 8 in all, slot 7 goes out as index 1 of 3.
        encoder.EncodeUniform(slot - TableCount() - 1, Count() - TableCount());
        CountSlot(slot, 2);
        return true;
    }
    if (decisionFollows)
        encoder.EncodeUniformShift(0, 1, 2);
    SetSlotSymbol(AppendSlot(), symbol);
    encoder.EncodeUniform(symbol, newSymbolRange);
    return true;
}

void AdaptiveModelEncoder::EncodeSlot(RangeEncoder& encoder, std::uint32_t slot)
{
    encoder.EncodeShift(Cumulative(slot) - TableStart, Width(slot), SpanBits);
    CountSlot(slot, 1);
}

std::uint32_t AdaptiveModelEncoder::SlotOf(std::uint32_t symbol) const
{
    for (std::uint32_t slot = 1; slot <= Count(); ++slot)
        if (Symbol(slot) == symbol)
            return slot;
    return 0;
}
