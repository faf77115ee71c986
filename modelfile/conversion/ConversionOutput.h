#pragma once

#include <cstdint>

// The output block of a tree conversion: hands out bytes in order. The sizing pass only counts them and hands
// out null, and nothing is stored through a null address. It does not hand out one dummy slot: the converter
// reaches members and array elements by adding offsets to a reserved address (record + member offset, array +
// element x stride), so a slot would have to be as large as the biggest reservation, up to the whole
// converted tree, for those addresses to stay inside it, which is the allocation the sizing pass is there to
// measure first; null marks every address derived from a sizing reservation, and each store tests it once.
// The writing pass hands out addresses inside the caller's block, which holds exactly what the sizing pass
// counted. Offsets are counted in 64 bits and a request that would take the total past MaximumBytes fails, so
// the sizing pass never wraps and the writing pass never overruns. Single-record conversions have no output:
// their requests fail quietly and the members that needed bytes (texts) stay empty.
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
