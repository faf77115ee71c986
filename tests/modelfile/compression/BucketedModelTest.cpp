#include "modelfile/compression/BucketedModel.h"
#include "tools/codec/BucketedModelEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

using namespace modelfile;

namespace
{
// A decoder model with its own storage.
struct BucketedDecoderModel
{
    explicit BucketedDecoderModel(std::uint32_t capacity)
        : frequency(capacity + 1), symbol(capacity + 1)
    {
        model.Create(capacity, frequency.data(), symbol.data());
    }
    std::vector<std::uint16_t> frequency;
    std::vector<std::uint32_t> symbol;
    BucketedModel model;
};

// A stream of one repeated word, long enough for any of these tests. All ones keep the coded value at
// the top of every interval (the last slot with a width, the largest raw value); all zeros at the bottom
// (the first slot with a width, raw value 0).
std::vector<std::uint8_t> ConstantBytes(std::uint8_t value)
{
    return std::vector<std::uint8_t>(1 << 16, value);
}

template <typename Model>
std::map<std::uint32_t, std::uint32_t> BucketedSymbolFrequencies(const Model& model)
{
    std::map<std::uint32_t, std::uint32_t> frequencies;
    for (std::uint32_t slot = 1; slot <= model.Count(); ++slot)
        frequencies[model.Symbol(slot)] = model.Frequency(slot);
    return frequencies;
}

// Slot by slot: escape, then (frequency, symbol) of every symbol.
template <typename Model>
std::vector<std::pair<std::uint32_t, std::uint32_t>> Slots(const Model& model)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> slots = {{model.EscapeFrequency(), 0}};
    for (std::uint32_t slot = 1; slot <= model.Count(); ++slot)
        slots.emplace_back(model.Frequency(slot), model.Symbol(slot));
    return slots;
}
} // namespace

// Bucket layouts worked out from the rule: the width whose last bucket holds the fewest slots (at least
// one width), the first one on a tie; below six slots everything sits in the last bucket.
TEST(BucketedModel, BucketLayoutFollowsTheSlotCount)
{
    const struct
    {
        std::uint32_t slots;
        std::uint32_t shift;
        std::uint32_t width;
        std::uint32_t threshold;
    } cases[] = {
        {257, 4, 16, 240},  {1, 15, 0, 0},  {5, 15, 0, 0},  {6, 0, 1, 15},
        {17, 0, 1, 15},     {66, 2, 4, 60}, {65536, 12, 4096, 61440},
    };
    for (const auto& row : cases)
    {
        const BucketedDecoderModel decoder(row.slots - 1);
        const BucketedModelEncoder encoder(row.slots - 1);
        EXPECT_EQ(decoder.model.Shift(), row.shift) << row.slots;
        EXPECT_EQ(decoder.model.Width(), row.width) << row.slots;
        EXPECT_EQ(decoder.model.Threshold(), row.threshold) << row.slots;
        EXPECT_EQ(encoder.Shift(), row.shift) << row.slots;
        EXPECT_EQ(encoder.Width(), row.width) << row.slots;
        EXPECT_EQ(encoder.Threshold(), row.threshold) << row.slots;
        EXPECT_EQ(decoder.model.Total(), 3u);
        EXPECT_EQ(decoder.model.EscapeFrequency(), 3u);
    }
    // Slot 16 of 257 opens bucket 1; slots from 240 on share the last bucket.
    const BucketedDecoderModel decoder(256);
    EXPECT_EQ(decoder.model.BucketOf(15), 0u);
    EXPECT_EQ(decoder.model.BucketOf(16), 1u);
    EXPECT_EQ(decoder.model.BucketOf(239), 14u);
    EXPECT_EQ(decoder.model.BucketOf(256), 15u);
}

// Slot 0 holds the whole total of 3, so whatever the stream says the first decode is an escape: the new
// symbol is the raw value (the top of its range for all ones, 0 for all zeros).
TEST(BucketedModel, FreshModelDecodesAnEscape)
{
    for (std::uint8_t fill : {0x00, 0xFF})
    {
        const std::vector<std::uint8_t> stream = ConstantBytes(fill);
        ArithmeticDecoder decoder(stream.data(), stream.data() + stream.size());
        BucketedDecoderModel model(65);
        EXPECT_EQ(DecodeBucketedSymbol(model.model, decoder, 65), fill == 0 ? 0 : 64);
        EXPECT_EQ(model.model.Count(), 1u);
        EXPECT_EQ(model.model.EscapeFrequency(), 4u);
        EXPECT_EQ(model.model.Frequency(1), 2u);
        EXPECT_EQ(model.model.Total(), 6u);

        // The model itself answers the escape with the new slot, which the caller fills.
        ArithmeticDecoder again(stream.data(), stream.data() + stream.size());
        BucketedDecoderModel bare(65);
        EXPECT_EQ(bare.model.Decode(again).newSlot, 1u);
        EXPECT_EQ(bare.model.Count(), 1u);
    }
}

TEST(BucketedModel, CapacityOneDisablesTheEscapeUntilARescaleDropsItsSymbol)
{
    const std::vector<std::uint8_t> stream = ConstantBytes(0x00);
    ArithmeticDecoder decoder(stream.data(), stream.data() + stream.size());
    BucketedDecoderModel holder(1);
    BucketedModel& model = holder.model;
    EXPECT_EQ(model.Width(), 0u); // two slots: a linear search from slot 0
    EXPECT_EQ(DecodeBucketedSymbol(model, decoder, 4), 0);
    EXPECT_EQ(model.EscapeFrequency(), 0u);
    EXPECT_EQ(model.Total(), 2u);

    // The lowest coded value now lands in slot 1, the escape having no width.
    EXPECT_EQ(DecodeBucketedSymbol(model, decoder, 4), 0);
    EXPECT_EQ(model.Frequency(1), 3u);
    EXPECT_EQ(model.Count(), 1u);

    model.Rescale(); // 3 -> 1: kept, the model still full
    EXPECT_EQ(model.Count(), 1u);
    EXPECT_EQ(model.EscapeFrequency(), 0u);
    EXPECT_EQ(model.Total(), 1u);
    model.Rescale(); // 1 -> dropped: the escape comes back with 2
    EXPECT_EQ(model.Count(), 0u);
    EXPECT_EQ(model.EscapeFrequency(), 2u);
    EXPECT_EQ(model.Total(), 2u);
    EXPECT_FALSE(decoder.Failed());
}

// One symbol over and over at the top of the stream: new (escape 4, slot 1 at 2, total 6), then +1 per
// decode. After 16378 more the total is 16384; the next decode halves first (escape 2, slot 1 8190) and
// then counts the symbol.
TEST(BucketedModel, RescaleHappensWhenTheTotalReaches16384BeforeTheSymbol)
{
    const std::vector<std::uint8_t> stream = ConstantBytes(0xFF);
    ArithmeticDecoder decoder(stream.data(), stream.data() + stream.size());
    BucketedDecoderModel holder(2);
    BucketedModel& model = holder.model;
    ArithmeticEncoder sink;
    BucketedModelEncoder mirror(2);

    EXPECT_EQ(DecodeBucketedSymbol(model, decoder, 10), 9);
    EXPECT_TRUE(mirror.Encode(sink, 9, 10));
    for (int i = 0; i < 16378; ++i)
    {
        ASSERT_EQ(DecodeBucketedSymbol(model, decoder, 10), 9);
        ASSERT_TRUE(mirror.Encode(sink, 9, 10));
    }
    EXPECT_EQ(model.Total(), 16384u);
    EXPECT_EQ(model.Frequency(1), 16380u);
    EXPECT_EQ(mirror.Total(), 16384u);

    EXPECT_EQ(DecodeBucketedSymbol(model, decoder, 10), 9);
    EXPECT_TRUE(mirror.Encode(sink, 9, 10));
    EXPECT_EQ(model.EscapeFrequency(), 2u);
    EXPECT_EQ(model.Frequency(1), 8191u);
    EXPECT_EQ(model.Total(), 8193u);
    EXPECT_EQ(Slots(mirror), Slots(model));
    EXPECT_FALSE(decoder.Failed());
}

// A skewed run of symbols, some of them seen once, through the mirror and the decoder, which must end
// with the same slots; then two rescales on both: frequencies halve, symbols at 0 or 1 go, the most
// frequent one moves to the first slot of the last bucket, and the escape comes back with 2 when the
// model is not full.
TEST(BucketedModel, RescaleHalvesDropsRareSymbolsAndMovesTheMostFrequentToTheLastBucket)
{
    constexpr std::uint32_t Capacity = 60;
    std::vector<std::uint32_t> symbols;
    for (std::uint32_t i = 0; i < 900; ++i)
        symbols.push_back(i % 3 == 0 ? 7 : (i * i) % 41);
    for (std::uint32_t once = 50; once < 60; ++once)
        symbols.push_back(once);

    ArithmeticEncoder encoder;
    BucketedModelEncoder mirror(Capacity);
    for (std::uint32_t symbol : symbols)
        ASSERT_TRUE(mirror.Encode(encoder, symbol, 64));
    std::vector<std::uint32_t> words = encoder.Finish();
    words.push_back(0);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));

    ArithmeticDecoder decoder(bytes.data(), bytes.data() + bytes.size());
    BucketedDecoderModel holder(Capacity);
    BucketedModel& model = holder.model;
    for (std::uint32_t symbol : symbols)
        ASSERT_EQ(DecodeBucketedSymbol(model, decoder, 64), static_cast<std::int32_t>(symbol));
    EXPECT_FALSE(decoder.Failed());
    ASSERT_EQ(Slots(model), Slots(mirror));
    ASSERT_EQ(BucketedSymbolFrequencies(model).at(55), 2u);

    for (int rescale = 0; rescale < 2; ++rescale)
    {
        std::map<std::uint32_t, std::uint32_t> expected;
        for (const auto& [symbol, frequency] : BucketedSymbolFrequencies(model))
            if (frequency > 1)
                expected[symbol] = frequency / 2;
        const std::uint32_t escape = model.EscapeFrequency() / 2;

        model.Rescale();
        mirror.Rescale();
        EXPECT_EQ(BucketedSymbolFrequencies(model), expected) << rescale;
        EXPECT_EQ(Slots(mirror), Slots(model)) << rescale;
        EXPECT_EQ(model.EscapeFrequency(), escape > 0 ? escape : 2u) << rescale;
        std::uint32_t sum = model.EscapeFrequency();
        for (const auto& entry : expected)
            sum += entry.second;
        EXPECT_EQ(model.Total(), sum) << rescale;
        for (std::uint32_t slot = 1; slot <= model.Count(); ++slot)
            EXPECT_GE(model.Frequency(slot), 1u) << rescale;
        const std::uint32_t lastBucketStart =
            model.Count() < model.Threshold() ? (model.Count() >> model.Shift()) << model.Shift() : model.Threshold();
        EXPECT_EQ(model.Symbol(lastBucketStart), 7u) << rescale;
    }
    EXPECT_EQ(BucketedSymbolFrequencies(model).count(55), 0u);
}

TEST(BucketedModel, ModelsThatCannotTakeANewSymbolReportADamagedStream)
{
    const std::vector<std::uint8_t> stream = ConstantBytes(0x5A);
    ArithmeticDecoder decoder(stream.data(), stream.data() + stream.size());
    BucketedDecoderModel empty(0);
    EXPECT_EQ(DecodeBucketedSymbol(empty.model, decoder, 4), BucketedModel::DamagedStream);
    BucketedDecoderModel noRange(8);
    EXPECT_EQ(DecodeBucketedSymbol(noRange.model, decoder, 0), BucketedModel::DamagedStream);
}
