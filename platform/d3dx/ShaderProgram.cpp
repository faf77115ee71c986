/*
 * Turns a ShaderProgram into one flat block of bytes and reads it back. ToBytes writes the header,
 * the constants and then the inputs, and fills in the total size last. FromBytes gets that total
 * from StatedSize, then walks the block in the same order through a ProgramReader that stops at
 * the stated end. Writer and reader share no table of fields, so a change to the order in one
 * needs the same change in the other.
 */
#include "platform/d3dx/ShaderProgram.h"

namespace
{
// Shifting emits the low byte first whatever the byte order of the machine: 0x01020304 becomes 04
// 03 02 01.
void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t GetWord(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Reads words and bytes front to back and refuses to go past the end.
class ProgramReader
{
public:
    ProgramReader(const std::uint8_t* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    bool Word(std::uint32_t& value)
    {
        // The position never passes the size, so this subtraction cannot wrap, and a failed read
        // leaves the position where it was.
        if (m_size - m_position < 4)
            return false;
        value = GetWord(m_bytes + m_position);
        m_position += 4;
        return true;
    }

    bool Text(std::uint32_t length, std::string& text)
    {
        // Rounds up to a multiple of 4 to match the padding of ToBytes: 5 gives 8, 8 stays 8. Only
        // the real length goes into the text, but the position skips the padding too, so the next
        // word is read from the right place.
        const std::size_t padded = (static_cast<std::size_t>(length) + 3) & ~std::size_t{3};
        if (m_size - m_position < padded)
            return false;
        text.assign(reinterpret_cast<const char*>(m_bytes + m_position), length);
        m_position += padded;
        return true;
    }

private:
    const std::uint8_t* m_bytes;
    std::size_t m_size;
    std::size_t m_position = 0;
};
} // namespace

std::vector<std::uint8_t> ShaderProgram::ToBytes() const
{
    std::vector<std::uint8_t> bytes;
    PutWord(bytes, version);
    PutWord(bytes, SHADER_PROGRAM_MAGIC);
    // Holds the place of the total size at offset 8, which is known only after the last input is
    // written.
    PutWord(bytes, 0);
    PutWord(bytes, static_cast<std::uint32_t>(constants.size()));
    PutWord(bytes, static_cast<std::uint32_t>(inputs.size()));
    PutWord(bytes, fingerprint);
    for (const ShaderConstant& constant : constants)
    {
        PutWord(bytes, static_cast<std::uint32_t>(constant.name.size()));
        bytes.insert(bytes.end(), constant.name.begin(), constant.name.end());
        // Everything before the name is whole words, so aligning the whole block pads exactly this
        // name: 5 bytes get 3 zeros, 8 bytes get none.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        PutWord(bytes, constant.registerSet);
        PutWord(bytes, constant.registerIndex);
        PutWord(bytes, constant.registerCount);
        PutWord(bytes, constant.parameterClass);
        PutWord(bytes, constant.type);
        PutWord(bytes, constant.rows);
        PutWord(bytes, constant.columns);
        PutWord(bytes, constant.elements);
    }
    for (const D3DXSEMANTIC& input : inputs)
    {
        PutWord(bytes, input.Usage);
        PutWord(bytes, input.UsageIndex);
    }
    const std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
    for (int index = 0; index < 4; ++index)
        bytes[8 + index] = static_cast<std::uint8_t>(size >> (8 * index));
    return bytes;
}

std::uint32_t ShaderProgram::StatedSize(const void* data)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (GetWord(bytes + 4) != SHADER_PROGRAM_MAGIC)
        return 0;
    const std::uint32_t size = GetWord(bytes + 8);
    // A total below the header size is answered with 0, like a wrong magic, so callers test one
    // value for both.
    return size >= HEADER_SIZE ? size : 0;
}

bool ShaderProgram::FromBytes(const void* data, std::size_t size, ShaderProgram& program)
{
    if (data == nullptr || size < HEADER_SIZE)
        return false;
    const std::uint32_t stated = StatedSize(data);
    if (stated == 0 || stated > size)
        return false;

    // Bounded by the stated size rather than the buffer size, so bytes that follow the program in
    // a larger buffer are not read as part of it.
    ProgramReader reader(static_cast<const std::uint8_t*>(data), stated);
    std::uint32_t magic = 0;
    std::uint32_t total = 0;
    std::uint32_t constantCount = 0;
    std::uint32_t inputCount = 0;
    if (!reader.Word(program.version) || !reader.Word(magic) || !reader.Word(total) || !reader.Word(constantCount) ||
        !reader.Word(inputCount) || !reader.Word(program.fingerprint))
        return false;
    if (!program.IsVertexProgram() && !program.IsPixelProgram())
        return false;

    // The loops below append, so results of an earlier use must go first. The 36 is the name
    // length plus eight fields with an empty name; a stated size of 100 therefore admits at most 2
    // constants.
    program.constants.clear();
    program.inputs.clear();
    // Each constant takes at least 36 bytes and each input 8, so the counts are bounded by the size.
    if (constantCount > stated / 36 || inputCount > stated / 8)
        return false;
    for (std::uint32_t index = 0; index < constantCount; ++index)
    {
        ShaderConstant constant;
        std::uint32_t length = 0;
        std::uint32_t fields[8];
        if (!reader.Word(length) || !reader.Text(length, constant.name))
            return false;
        for (std::uint32_t& field : fields)
            if (!reader.Word(field))
                return false;
        constant.registerSet = static_cast<D3DXREGISTER_SET>(fields[0]);
        constant.registerIndex = fields[1];
        constant.registerCount = fields[2];
        constant.parameterClass = static_cast<D3DXPARAMETER_CLASS>(fields[3]);
        constant.type = static_cast<D3DXPARAMETER_TYPE>(fields[4]);
        constant.rows = fields[5];
        constant.columns = fields[6];
        constant.elements = fields[7];
        if (constant.rows == 0 || constant.rows > 4 || constant.columns == 0 || constant.columns > 4 ||
            constant.elements == 0 || constant.registerCount == 0 || constant.registerSet > D3DXRS_SAMPLER)
            return false;
        program.constants.push_back(std::move(constant));
    }
    for (std::uint32_t index = 0; index < inputCount; ++index)
    {
        D3DXSEMANTIC input{};
        if (!reader.Word(input.Usage) || !reader.Word(input.UsageIndex))
            return false;
        program.inputs.push_back(input);
    }
    return true;
}
