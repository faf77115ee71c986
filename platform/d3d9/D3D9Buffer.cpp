#include "platform/d3d9/D3D9Buffer.h"

#include "platform/d3d9/D3D9StandIn.h"

#include <array>
#include <charconv>
#include <string_view>

namespace
{
// Room for "4294967295, 4294967295, 0xFFFFFFFF".
constexpr std::size_t LOCK_ARGUMENTS_LENGTH = 48;
constexpr int FLAG_DIGITS = 8;

// Builds a lock's arguments as "%u, %u, 0x%08X" prints them, without the cost of printf: buffers are
// locked every frame, also from worker threads.
class LockArguments
{
public:
    LockArguments(std::uint32_t offset, std::uint32_t size, std::uint32_t flags)
    {
        AppendDecimal(offset);
        Append(", ");
        AppendDecimal(size);
        Append(", 0x");
        for (int digit = FLAG_DIGITS - 1; digit >= 0; --digit)
            m_text[m_length++] = "0123456789ABCDEF"[(flags >> (4 * digit)) & 0xF];
    }

    std::string_view GetText() const { return std::string_view(m_text.data(), m_length); }

private:
    void Append(std::string_view text)
    {
        for (char c : text)
            m_text[m_length++] = c;
    }
    void AppendDecimal(std::uint32_t value)
    {
        const std::to_chars_result result = std::to_chars(m_text.data() + m_length, m_text.data() + m_text.size(), value);
        m_length = static_cast<std::size_t>(result.ptr - m_text.data());
    }

    std::array<char, LOCK_ARGUMENTS_LENGTH> m_text{};
    std::size_t m_length = 0;
};
} // namespace

D3D9Buffer::D3D9Buffer(const char* interfaceName, IDirect3DDevice9* device, std::uint32_t length, std::uint32_t usage,
                       D3DPOOL pool)
    : D3D9Resource(interfaceName, device, pool, false), m_bytes(length), m_usage(usage)
{
}

HRESULT D3D9Buffer::Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags)
{
    RecordCallArguments("Lock", LockArguments(offset, size, flags).GetText());
    if (data == nullptr)
        return D3DERR_INVALIDCALL;
    *data = nullptr;
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + size;
    if (D3D9StandIn::TakeLockFailure() || m_locked || end > m_bytes.size() || (offset > 0 && offset >= m_bytes.size()))
        return D3DERR_INVALIDCALL;
    m_locked = true;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT D3D9Buffer::Unlock()
{
    RecordCall("Unlock");
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}
