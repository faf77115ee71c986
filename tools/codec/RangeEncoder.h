#pragma once

#include <cstdint>
#include <vector>

// The encoding side of the model-file reader's range decoder (Lz1 streams). It keeps the low end of the
// interval with a carry bit, one cached output byte and a count of pending 0xFF bytes. The decoder takes
// 7 bits of the first byte and then 8 bits per byte, each byte's low bit joining the next step; in the
// encoder's frame that is a 31-bit window whose first three shifted-out bytes lie before the stream and
// are always 0, so they are dropped.
//
// Every operation mirrors one of the decoder's (each normalises first, as the decoder does), so both see
// the same interval widths. Finish writes exactly the bytes the decoder will read.
//
//   RangeEncoder encoder;
//   encoder.EncodeShift(cumulative, frequency, 14);
//   std::vector<std::uint8_t> bytes = encoder.Finish();
class RangeEncoder
{
public:
    // Narrows to [cumulative, cumulative + frequency) of a span of 2^bits; the decoder's DecodeShift and
    // Update. The interval that reaches the span's end takes the rounding remainder.
    void EncodeShift(std::uint32_t cumulative, std::uint32_t frequency, std::uint32_t bits);
    // The decoder's DecodeUniform(count) giving value.
    void EncodeUniform(std::uint32_t value, std::uint32_t count);
    // The decoder's DecodeUniformShift(bits, count) giving value.
    void EncodeUniformShift(std::uint32_t value, std::uint32_t bits, std::uint32_t count);

    // Flushes the interval's low end and answers the coded bytes. False in *consistent when a carry ran
    // past a byte or into the bytes before the stream (which a correct coder never does).
    std::vector<std::uint8_t> Finish(bool* consistent = nullptr);

    std::uint32_t Range() const { return m_range; }

private:
    void Normalise();
    void ShiftLow();
    void Emit(std::uint32_t byte);
    void TakeUniform(std::uint32_t value, std::uint32_t help, std::uint32_t count);

    std::uint64_t m_low = 0;
    std::uint32_t m_range = 1u << 7;
    std::uint32_t m_cache = 0;
    bool m_hasCache = false;
    std::uint64_t m_pending = 0;
    std::uint32_t m_leadingBytesToDrop = 3;
    bool m_consistent = true;
    std::vector<std::uint8_t> m_bytes;
};
