#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The program's arguments as the entry point hands them to the engine: one buffer of 16,384 bytes
// holding the terminated arguments one after another, and a table of up to 256 pointers to them. An
// argument that does not fit (or comes after the 256th) is dropped with a log line.
class ArgumentStore
{
public:
    static constexpr std::size_t BUFFER_SIZE = 16384;
    static constexpr std::size_t MAXIMUM_ARGUMENTS = 256;

    ArgumentStore(int count, const char* const* arguments);
    ArgumentStore(const ArgumentStore&) = delete;
    ArgumentStore& operator=(const ArgumentStore&) = delete;

    int GetCount() const { return m_count; }
    const char* const* GetArguments() const { return m_table.data(); }

private:
    std::array<char, BUFFER_SIZE> m_buffer{};
    std::array<const char*, MAXIMUM_ARGUMENTS> m_table{};
    int m_count = 0;
};
