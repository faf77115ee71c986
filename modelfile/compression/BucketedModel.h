#pragma once

#include "modelfile/compression/ArithmeticDecoder.h"

#include <cstdint>

namespace modelfile
{
// One adaptive frequency model of an Lz0 stream. It learns its alphabet as symbols occur: a symbol it has
// not seen yet comes through the escape (slot 0) into a new slot, whose symbol the caller then reads with
// the decoder's DecodeRaw over its range; from then on it has a slot of its own. Cumulative counts are
// exact; they are kept per bucket of slots (16 bucket ends, the last one the total) so that a slot is
// found by summing only the slots of its own bucket.
// Frequencies are halved, and rarely used symbols dropped, when the total reaches RescaleTotal. Counters
// are 16-bit.
//
// The model owns no memory: Create takes capacity + 1 frequencies and symbols.
//
//   model.Create(256, frequencies, symbols);
//   const std::int32_t literal = DecodeBucketedSymbol(model, decoder, 256);   // DamagedStream on a bad stream
class BucketedModel
{
public:
    static constexpr std::uint32_t Buckets = 16;
    static constexpr std::uint32_t LastBucket = Buckets - 1;
    static constexpr std::uint32_t RescaleTotal = 0x4000;
    // What Decode answers when the stream asks for a symbol the model cannot hold.
    static constexpr std::int32_t DamagedStream = -1;

    // An empty model holding at most capacity symbols; the escape starts with the whole total of 3.
    void Create(std::uint32_t capacity, std::uint16_t* frequency, std::uint32_t* symbol);

    // What Decode answers: a symbol the model knows (newSlot 0), or a new slot (above 0) whose symbol the
    // caller reads and stores with SetSlotSymbol before the next decode.
    struct Decoded
    {
        std::int32_t symbol = DamagedStream;
        std::uint32_t newSlot = 0;
    };

    // Decodes one symbol or a new slot; a model with no room left for a new symbol (capacity 0) answers
    // DamagedStream without a slot.
    Decoded Decode(ArithmeticDecoder& decoder)
    {
        if (Total() >= RescaleTotal)
            Rescale();
        const std::uint32_t total = Total();
        const std::uint32_t target = decoder.Target(total);
        // The first bucket whose end is above the target (ends and target stay below 2^15), then a walk
        // through its slots. Counting the 16 ends at or below the target, like the 16-lane add in Add, has
        // no branch and compiles to a few vector instructions on x86-64, doing at once what packed pairs of
        // 16-bit counters and an unrolled binary search do on a 32-bit processor, with the same result.
        const auto signedTarget = static_cast<std::int16_t>(target);
        std::int16_t bucket = 0;
        for (std::uint32_t k = 0; k < Buckets; ++k)
            bucket = static_cast<std::int16_t>(bucket + (static_cast<std::int16_t>(m_bucketEnd[k]) <= signedTarget));
        std::uint32_t cumulative = bucket == 0 ? 0 : m_bucketEnd[bucket - 1];
        std::uint32_t slot = FirstSlot(static_cast<std::uint32_t>(bucket));
        while (cumulative + m_frequency[slot] <= target)
            cumulative += m_frequency[slot++];

        decoder.Update(cumulative, m_frequency[slot], total);
        Add(slot, 1);
        if (slot > 0)
            return {static_cast<std::int32_t>(m_symbol[slot]), 0};
        // Only a model of capacity 0 reaches a full model's escape; only a damaged stream uses such a model.
        if (m_count >= m_capacity)
            return {};
        return {DamagedStream, AppendSlot()};
    }
    void SetSlotSymbol(std::uint32_t slot, std::uint32_t symbol) { m_symbol[slot] = symbol; }

    // The steps a symbol takes through the model besides finding its slot, as Decode takes them; the
    // encoder takes the same steps. Adds to a slot's frequency and the ends of its bucket and every bucket
    // after it (1 for a coded slot).
    void Add(std::uint32_t slot, std::int32_t amount)
    {
        m_frequency[slot] = static_cast<std::uint16_t>(m_frequency[slot] + amount);
        const auto first = static_cast<std::uint16_t>(BucketOf(slot));
        const auto lane = static_cast<std::uint16_t>(amount);
        for (std::uint16_t k = 0; k < Buckets; ++k)
            m_bucketEnd[k] = static_cast<std::uint16_t>(m_bucketEnd[k] + (k >= first ? lane : 0));
    }
    // A new slot with frequency 2 (the model must have room), its symbol still to be set; the escape goes
    // once the model is full. Returns the slot.
    std::uint32_t AppendSlot();
    // The frequencies of the slots before the slot.
    std::uint32_t CumulativeBelow(std::uint32_t slot) const;

    // Spreads n slots over the buckets: fewer than 6 all lie in the last bucket (a linear search from
    // slot 0); otherwise the bucket width is the power of two that leaves the last bucket the fewest slots.
    void SetBuckets(std::uint32_t slots);
    // Halves every frequency, drops the symbols that fall to 0, moves the most frequent one to the first
    // slot of the last bucket, and gives a disabled escape back when the model is not full.
    void Rescale();

    std::uint32_t Capacity() const { return m_capacity; }
    std::uint32_t Total() const { return m_bucketEnd[LastBucket]; }
    // Symbols present (slots 1..Count()).
    std::uint32_t Count() const { return m_count; }
    std::uint32_t Shift() const { return m_shift; }
    std::uint32_t Width() const { return m_width; }
    std::uint32_t Threshold() const { return m_threshold; }
    std::uint32_t BucketEnd(std::uint32_t bucket) const { return m_bucketEnd[bucket]; }
    std::uint32_t EscapeFrequency() const { return m_frequency[0]; }
    std::uint32_t Frequency(std::uint32_t slot) const { return m_frequency[slot]; }
    std::uint32_t Symbol(std::uint32_t slot) const { return m_symbol[slot]; }
    std::uint32_t BucketOf(std::uint32_t slot) const { return slot < m_threshold ? slot >> m_shift : LastBucket; }

private:
    std::uint32_t FirstSlot(std::uint32_t bucket) const { return bucket < LastBucket ? bucket << m_shift : m_threshold; }

    // Bucket ends from the frequencies.
    void RecomputeBucketEnds();

    std::uint16_t m_bucketEnd[Buckets] = {};
    std::uint16_t* m_frequency = nullptr;
    std::uint32_t* m_symbol = nullptr;
    std::uint32_t m_count = 0;
    std::uint32_t m_shift = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_threshold = 0;
    std::uint32_t m_capacity = 0;
};

// One symbol through the model: a known one, or a new one read with DecodeRaw over newSymbolRange into
// its new slot; DamagedStream when the model has no room for it or the range is empty.
inline std::int32_t DecodeBucketedSymbol(BucketedModel& model, ArithmeticDecoder& decoder, std::uint32_t newSymbolRange)
{
    const BucketedModel::Decoded decoded = model.Decode(decoder);
    if (decoded.newSlot == 0)
        return decoded.symbol;
    if (newSymbolRange == 0)
        return BucketedModel::DamagedStream;
    model.SetSlotSymbol(decoded.newSlot, decoder.DecodeRaw(newSymbolRange));
    return static_cast<std::int32_t>(model.Symbol(decoded.newSlot));
}
} // namespace modelfile
