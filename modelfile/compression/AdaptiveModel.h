#pragma once

#include "modelfile/compression/RangeCoder.h"

#include <cstddef>
#include <cstdint>

namespace modelfile
{
// One adaptive frequency model of an Lz1 stream: it learns its alphabet as symbols occur. A symbol it
// has not seen yet comes through the escape (slot 0) into a new slot, whose symbol the caller then reads
// with the range coder's uniform decode over its own range; from then on it has a slot of its own. The
// cumulative table over the slots is rebuilt at growing intervals, and the frequencies are halved (rarely
// used symbols dropped) when the totals grow large. All counters are 16-bit.
//
// The model owns no memory: Create takes storage of StorageWords(capacity) 16-bit words.
//
//   model.Create(255, 256, storage);
//   const std::int32_t literal = DecodeAdaptiveSymbol(model, coder, 256);   // AdaptiveModel::DamagedStream on a bad stream
class AdaptiveModel
{
public:
    // The coded span of the cumulative table: it runs from TableStart to TableEnd.
    static constexpr std::uint32_t SpanBits = 14;
    static constexpr std::uint32_t Span = 1u << SpanBits;
    static constexpr std::uint16_t TableStart = 0x8000;
    static constexpr std::uint16_t TableEnd = TableStart + Span;
    // Entries of TableEnd kept behind the table's end.
    static constexpr std::uint32_t TrailingEntries = 5;
    // What Decode answers for a stream that asks a full model for a new symbol.
    static constexpr std::int32_t DamagedStream = -1;
    // The search index: the slot at the start of each of a power of two of equal parts of the span (at
    // least twice as many as the table has slots, up to MaximumIndexBuckets), from which the search steps
    // forward.
    static constexpr std::uint32_t MaximumIndexBuckets = 512;

    // The index entries a model of the capacity keeps room for.
    static constexpr std::uint32_t IndexBuckets(std::uint32_t capacity)
    {
        std::uint32_t buckets = 1;
        while (buckets < 2 * (capacity + 1) && buckets < MaximumIndexBuckets)
            buckets *= 2;
        return buckets;
    }

    // Frequencies and symbols of slots 0..capacity, the cumulative table with its trailing entries and
    // the search index.
    static constexpr std::size_t StorageWords(std::uint32_t capacity)
    {
        return 2 * (std::size_t{capacity} + 1) + capacity + 2 + TrailingEntries + IndexBuckets(capacity);
    }

    // An empty model for symbols up to maximumSymbol holding at most capacity (at least 1) symbols.
    void Create(std::uint32_t maximumSymbol, std::uint32_t capacity, std::uint16_t* storage);

    // What Decode answers: a symbol the model knows (newSlot 0), or a new slot (above 0) whose symbol the
    // caller reads and stores with SetSlotSymbol before the next decode.
    struct Decoded
    {
        std::int32_t symbol = DamagedStream;
        std::uint32_t newSlot = 0;
    };

    // Decodes one symbol or a new slot.
    Decoded Decode(RangeCoder& coder)
    {
        RefreshIfDue();
        const std::uint32_t position = coder.DecodeShift(SpanBits, Span) + TableStart;
        const std::uint32_t slot = FindSlot(position);
        coder.Update(m_cumulative[slot] - TableStart, m_cumulative[slot + 1] - m_cumulative[slot], Span);
        CountSlot(slot, 1);
        if (slot > 0)
            return {m_symbol[slot], 0};
        return DecodeEscape(coder);
    }
    void SetSlotSymbol(std::uint32_t slot, std::uint32_t symbol) { m_symbol[slot] = static_cast<std::uint16_t>(symbol); }

    // The steps a symbol takes through the model, in the order Decode takes them; the encoder
    // takes the same steps. First the rebuild (after a rescale once the totals are large) that falls due
    // at the start of a symbol.
    void RefreshIfDue()
    {
        if (m_total >= m_nextRebuild)
            Refresh();
    }
    // Counts a coded slot: 1 for a slot of the table or the escape, 2 more for a symbol that came through
    // the escape.
    void CountSlot(std::uint32_t slot, std::uint32_t amount)
    {
        m_frequency[slot] = static_cast<std::uint16_t>(m_frequency[slot] + amount);
        m_total = static_cast<std::uint16_t>(m_total + amount);
    }
    // A new slot (the model must not be full), its symbol still to be set; the escape goes once the model
    // is full. Returns the slot.
    std::uint32_t AppendSlot()
    {
        ++m_count;
        m_frequency[m_count] = 0;
        CountSlot(m_count, 2);
        if (m_count == m_capacity)
        {
            m_total = static_cast<std::uint16_t>(m_total - m_frequency[0]);
            m_frequency[0] = 0;
        }
        return m_count;
    }

    // Recomputes the cumulative table from the frequencies and schedules the next rebuild.
    void Rebuild();
    // Halves every frequency, drops the symbols that fall to 0 and moves the most frequent one last.
    void Rescale();

    std::uint32_t Capacity() const { return m_capacity; }
    std::uint32_t Total() const { return m_total; }
    std::uint32_t NextRebuild() const { return m_nextRebuild; }
    std::uint32_t Interval() const { return m_interval; }
    std::uint32_t MaximumInterval() const { return m_maximumInterval; }
    std::uint32_t RescaleLimit() const { return m_rescaleLimit; }
    // Symbols present (slots 1..Count()) and those the cumulative table covers.
    std::uint32_t Count() const { return m_count; }
    std::uint32_t TableCount() const { return m_tableCount; }
    std::uint32_t EscapeFrequency() const { return m_frequency[0]; }
    std::uint32_t Frequency(std::uint32_t slot) const { return m_frequency[slot]; }
    std::uint32_t Symbol(std::uint32_t slot) const { return m_symbol[slot]; }
    std::uint32_t Cumulative(std::uint32_t index) const { return m_cumulative[index]; }

private:
    // The rebuild that falls due at the start of a decode, with a rescale first once the totals are large.
    void Refresh();
    // Through the escape: a symbol added since the last rebuild, or a new one.
    Decoded DecodeEscape(RangeCoder& coder)
    {
        if (m_count == m_tableCount || coder.DecodeUniformShift(1, 2) == 0)
        {
            // A full model has no slot left; only a damaged stream asks it for another symbol.
            if (m_count == m_capacity)
                return {};
            return {DamagedStream, AppendSlot()};
        }
        const std::uint32_t slot = m_tableCount + 1 + coder.DecodeUniform(m_count - m_tableCount);
        CountSlot(slot, 2);
        return {m_symbol[slot], 0};
    }

    // The largest slot whose table entry is at most the position (the closing entry is above every
    // position): the index gives the slot at the start of the position's bucket, a short step forward
    // the answer.
    std::uint32_t FindSlot(std::uint32_t position) const
    {
        std::uint32_t slot = m_index[(position - TableStart) >> m_indexShift];
        while (m_cumulative[slot + 1] <= position)
            ++slot;
        return slot;
    }

    void BuildIndex();

    std::uint16_t* m_frequency = nullptr;
    std::uint16_t* m_symbol = nullptr;
    std::uint16_t* m_cumulative = nullptr;
    std::uint16_t* m_index = nullptr;
    // The span's bits below the bucket number.
    std::uint32_t m_indexShift = SpanBits;
    std::uint16_t m_capacity = 0;
    std::uint16_t m_total = 0;
    std::uint16_t m_nextRebuild = 0;
    std::uint16_t m_interval = 0;
    std::uint16_t m_maximumInterval = 0;
    std::uint16_t m_rescaleLimit = 0;
    std::uint16_t m_count = 0;
    std::uint16_t m_tableCount = 0;
};

// One symbol through the model: a new one is read over newSymbolRange (at least 1) and stored in its slot.
// AdaptiveModel::DamagedStream on a bad stream.
inline std::int32_t DecodeAdaptiveSymbol(AdaptiveModel& model, RangeCoder& coder, std::uint32_t newSymbolRange)
{
    const AdaptiveModel::Decoded decoded = model.Decode(coder);
    if (decoded.newSlot == 0)
        return decoded.symbol;
    model.SetSlotSymbol(decoded.newSlot, coder.DecodeUniform(newSymbolRange));
    return static_cast<std::int32_t>(model.Symbol(decoded.newSlot));
}
} // namespace modelfile
