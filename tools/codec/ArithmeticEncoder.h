#pragma once

#include <cstdint>
#include <vector>

// The encoding side of the model-file reader's arithmetic bit decoder (Lz0 streams): the textbook coder
// of Witten, Neal and Cleary over 31-bit registers, with low, high and the count of bits to follow (the
// opposite of the next bit, owed while the interval straddles the half). Stream bits go into 32-bit
// words least significant bit first.
//
// Finish sends two more bits, which select a quarter inside the final interval; the decoder reads at most
// 29 bits past them, so never more than one word beyond the words written.
//
//   ArithmeticEncoder encoder;
//   encoder.Encode(cumulative, frequency, total);
//   std::vector<std::uint32_t> words = encoder.Finish();
class ArithmeticEncoder
{
public:
    // Narrows the interval to [cumulative, cumulative + frequency) of total; frequency at least 1.
    void Encode(std::uint32_t cumulative, std::uint32_t frequency, std::uint32_t total);
    // The decoder's DecodeRaw(count) giving value.
    void EncodeRaw(std::uint32_t value, std::uint32_t count) { Encode(value, 1, count); }

    // Sends the closing bits and answers the words, the last one filled up with zeros.
    std::vector<std::uint32_t> Finish();

private:
    void PutBitAndFollowing(std::uint32_t bit);
    void PutBit(std::uint32_t bit);

    std::uint32_t m_low = 0;
    std::uint32_t m_high = 0x7FFFFFFF;
    std::uint64_t m_bitsToFollow = 0;
    std::uint32_t m_word = 0;
    std::uint32_t m_bitsInWord = 0;
    std::vector<std::uint32_t> m_words;
};
