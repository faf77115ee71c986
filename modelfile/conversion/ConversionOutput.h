#pragma once

#include <cstdint>

// The output block of a tree conversion: hands out bytes in order. The sizing pass only counts them (the
// addresses it hands out are null and nothing is stored through them: a made-up non-null address looks
// like a real one, so a store that missed its redirection would write into memory that is not the
// block's instead of failing at once, and one shared slot taking the redirected stores would be written
// by sizing passes running on several threads at once); the writing pass hands out addresses inside the
// caller's block, which holds exactly what the sizing pass counted. Offsets are counted in 64 bits and a
// request that would take the total past MaximumBytes fails, so the sizing pass never wraps and the
// writing pass never overruns. Single-record conversions have no output: their requests fail quietly and
// the members that needed bytes (texts) stay empty.
//
//   ConversionOutput output = ConversionOutput::Sizing();
//   unsigned char* text = nullptr;
//   if (!output.Reserve(8, &text)) ...fail

namespace modelfile
{
class ConversionOutput
{
public:
    static constexpr std::int64_t MaximumBytes = 0x7FFFFFFF;

    // No output block.
    ConversionOutput() = default;
    static ConversionOutput Sizing();
    static ConversionOutput Writing(unsigned char* buffer, std::int64_t capacity);

    bool HasOutput() const { return m_mode != Mode::None; }
    bool IsWriting() const { return m_mode == Mode::Writing; }
    std::int64_t Offset() const { return m_offset; }
    bool Contains(const void* address) const;

    // Hands out bytes (a negative count fails); *address is null unless writing. False for the block
    // without output and, with a parameter-check failure, when the block would grow past its limit.
    bool Reserve(std::int64_t bytes, unsigned char** address);

private:
    enum class Mode
    {
        None,
        Sizing,
        Writing,
    };

    Mode m_mode = Mode::None;
    unsigned char* m_buffer = nullptr;
    std::int64_t m_capacity = 0;
    std::int64_t m_offset = 0;
};
} // namespace modelfile
