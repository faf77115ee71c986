#include "modelfile/compression/AdaptiveModel.h"
#include "tools/codec/AdaptiveModelEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

using namespace modelfile;

namespace
{
// A decoder model with its own storage.
struct DecoderModel
{
    DecoderModel(std::uint32_t maximumSymbol, std::uint32_t capacity) : storage(AdaptiveModel::StorageWords(capacity))
    {
        model.Create(maximumSymbol, capacity, storage.data());
    }
    std::vector<std::uint16_t> storage;
    AdaptiveModel model;
};

// A stream of one repeated byte, long enough for any of these tests. All 0xFF keeps the coded value at
// the top of every interval (the last slot, decision 1); all 0x00 at the bottom (the first slot with a
// width, decision 0, uniform value 0).
std::vector<std::uint8_t> Constant(std::uint8_t value)
{
    return std::vector<std::uint8_t>(1 << 16, value);
}

// Totals at which rebuilds fell due and the distance to the next one they scheduled.
template <typename Step, typename Model>
std::vector<std::pair<std::uint32_t, std::uint32_t>> RebuildSchedule(const Model& model, int steps, Step step)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> schedule;
    for (int i = 0; i < steps; ++i)
    {
        const std::uint32_t total = model.Total();
        const std::uint32_t due = model.NextRebuild();
        step();
        if (total >= due)
            schedule.emplace_back(total, model.NextRebuild() - total);
    }
    return schedule;
}

template <typename Model>
std::map<std::uint32_t, std::uint32_t> SymbolFrequencies(const Model& model)
{
    std::map<std::uint32_t, std::uint32_t> frequencies;
    for (std::uint32_t slot = 1; slot <= model.Count(); ++slot)
        frequencies[model.Symbol(slot)] = model.Frequency(slot);
    return frequencies;
}
} // namespace

TEST(AdaptiveModel, LimitsFollowTheMaximumSymbol)
{
    const struct
    {
        std::uint32_t maximumSymbol;
        std::uint32_t rescaleLimit;
        std::uint32_t maximumInterval;
    } cases[] = {{255, 8160, 510}, {64, 2048, 128}, {3, 256, 128}, {0, 256, 128}, {510, 15160, 1020}};
    for (const auto& row : cases)
    {
        const DecoderModel decoder(row.maximumSymbol, 4);
        const AdaptiveModelEncoder encoder(row.maximumSymbol, 4);
        EXPECT_EQ(decoder.model.RescaleLimit(), row.rescaleLimit) << row.maximumSymbol;
        EXPECT_EQ(decoder.model.MaximumInterval(), row.maximumInterval) << row.maximumSymbol;
        EXPECT_EQ(encoder.RescaleLimit(), row.rescaleLimit) << row.maximumSymbol;
        EXPECT_EQ(encoder.MaximumInterval(), row.maximumInterval) << row.maximumSymbol;
        EXPECT_EQ(decoder.model.NextRebuild(), 8u);
        EXPECT_EQ(encoder.NextRebuild(), 8u);
    }
}

// One symbol over and over: new (+3), then once through the escape as a symbol added since the last
// rebuild (+3), then from the table (+1 each). Rebuilds fall due at 8 (first reached at 10), then the
// interval doubles while it fits the maximum interval of 510, then stays there.
TEST(AdaptiveModel, RebuildIntervalsDoubleUpToTheMaximumInterval)
{
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {10, 8}, {18, 16}, {34, 32}, {66, 64}, {130, 128}, {258, 256}, {514, 510}, {1024, 510}, {1534, 510}};
    constexpr int Steps = 1540;

    const std::vector<std::uint8_t> stream = Constant(0xFF);
    RangeCoder coder(stream.data(), stream.data() + stream.size());
    DecoderModel decoder(255, 256);
    const auto decoded = RebuildSchedule(decoder.model, Steps, [&] { DecodeAdaptiveSymbol(decoder.model, coder, 256); });
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(decoder.model.Count(), 1u);

    RangeEncoder sink;
    AdaptiveModelEncoder encoder(255, 256);
    const auto encoded = RebuildSchedule(encoder, Steps, [&] { EXPECT_TRUE(encoder.Encode(sink, 'q', 256)); });
    EXPECT_EQ(encoded, expected);
}

TEST(AdaptiveModel, FreshModelDecodesAnEscapeWithoutTheExtraDecision)
{
    // All ones would answer 1 to a decision and halve the interval; the first symbol reads none.
    const std::vector<std::uint8_t> stream = Constant(0xFF);
    RangeCoder coder(stream.data(), stream.data() + stream.size());
    DecoderModel decoder(64, 65);
    EXPECT_EQ(DecodeAdaptiveSymbol(decoder.model, coder, 1), 0);
    EXPECT_EQ(coder.Range(), 1u << 31);
    EXPECT_EQ(decoder.model.Count(), 1u);
    EXPECT_EQ(decoder.model.Total(), 7u);
}

TEST(AdaptiveModel, CapacityOneDisablesTheEscapeUntilARescaleDropsItsSymbol)
{
    const std::vector<std::uint8_t> stream = Constant(0x00);
    RangeCoder coder(stream.data(), stream.data() + stream.size());
    DecoderModel decoder(3, 1);
    AdaptiveModel& model = decoder.model;
    EXPECT_EQ(DecodeAdaptiveSymbol(model, coder, 4), 0);
    EXPECT_EQ(model.EscapeFrequency(), 0u);
    EXPECT_EQ(model.Total(), 2u);

    // In the rebuilt table the escape has no width: the lowest coded value lands in slot 1.
    model.Rebuild();
    EXPECT_EQ(model.Cumulative(1), model.Cumulative(0));
    EXPECT_EQ(DecodeAdaptiveSymbol(model, coder, 4), 0);
    EXPECT_EQ(model.EscapeFrequency(), 0u);
    EXPECT_EQ(model.Frequency(1), 3u);

    model.Rescale(); // 3 -> 1: kept, the model still full
    EXPECT_EQ(model.Count(), 1u);
    EXPECT_EQ(model.EscapeFrequency(), 0u);
    model.Rescale(); // 1 -> dropped: the escape comes back
    EXPECT_EQ(model.Count(), 0u);
    EXPECT_EQ(model.EscapeFrequency(), 1u);
    EXPECT_EQ(model.Total(), 1u);
}

TEST(AdaptiveModel, FullModelAskedForANewSymbolIsADamagedStream)
{
    // Before the next rebuild the table still offers the escape; a decision of 0 asks for a new slot.
    const std::vector<std::uint8_t> stream = Constant(0x00);
    RangeCoder coder(stream.data(), stream.data() + stream.size());
    DecoderModel decoder(3, 1);
    EXPECT_EQ(DecodeAdaptiveSymbol(decoder.model, coder, 4), 0);
    EXPECT_EQ(DecodeAdaptiveSymbol(decoder.model, coder, 4), AdaptiveModel::DamagedStream);
    EXPECT_EQ(decoder.model.Count(), 1u);
}

// A skewed run of symbols, some of them seen once, through the encoder and the decoder (which must end
// in the same state); then two rescales on both: frequencies halve, symbols at 0 or 1 go (those seen once
// fall to 1 and then go), the most frequent sits last and the escape returns when the model is not full.
TEST(AdaptiveModel, RescaleHalvesDropsRareSymbolsAndMovesTheMostFrequentLast)
{
    constexpr std::uint32_t Capacity = 40;
    std::vector<std::uint32_t> symbols;
    for (std::uint32_t i = 0; i < 600; ++i)
        symbols.push_back(i % 3 == 0 ? 7 : (i * i) % 37);
    for (std::uint32_t once = 50; once < 60; ++once)
        symbols.push_back(once);

    RangeEncoder encoder;
    AdaptiveModelEncoder mirror(63, Capacity);
    for (std::uint32_t symbol : symbols)
        ASSERT_TRUE(mirror.Encode(encoder, symbol, 64));
    const std::vector<std::uint8_t> bytes = encoder.Finish();

    RangeCoder coder(bytes.data(), bytes.data() + bytes.size());
    DecoderModel decoder(63, Capacity);
    for (std::uint32_t symbol : symbols)
        ASSERT_EQ(DecodeAdaptiveSymbol(decoder.model, coder, 64), static_cast<std::int32_t>(symbol));
    AdaptiveModel& model = decoder.model;
    ASSERT_EQ(SymbolFrequencies(model), SymbolFrequencies(mirror));
    ASSERT_EQ(SymbolFrequencies(model).at(55), 2u);

    for (int rescale = 0; rescale < 2; ++rescale)
    {
        std::map<std::uint32_t, std::uint32_t> expected;
        for (const auto& [symbol, frequency] : SymbolFrequencies(model))
            if (frequency > 1)
                expected[symbol] = frequency / 2;
        const std::uint32_t escape = model.EscapeFrequency() / 2;

        model.Rescale();
        mirror.Rescale();
        EXPECT_EQ(SymbolFrequencies(model), expected) << rescale;
        EXPECT_EQ(SymbolFrequencies(mirror), expected) << rescale;
        std::uint32_t sum = model.EscapeFrequency();
        for (const auto& entry : expected)
            sum += entry.second;
        EXPECT_EQ(model.Total(), sum) << rescale;
        EXPECT_EQ(model.EscapeFrequency(), escape > 0 || model.Count() == Capacity ? escape : 1u) << rescale;
        EXPECT_EQ(model.Symbol(model.Count()), 7u) << rescale;
        EXPECT_EQ(mirror.Symbol(mirror.Count()), 7u) << rescale;
        for (std::uint32_t slot = 1; slot <= model.Count(); ++slot)
            EXPECT_GE(model.Frequency(slot), 1u) << rescale;
    }
    EXPECT_EQ(SymbolFrequencies(model).count(55), 0u);
}
