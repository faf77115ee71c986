#pragma once

#include "platform/windows/KernelObject.h"

#include <cstdint>

// The kernel object behind a file handle of the services layer: an open descriptor and the one
// transfer that may be outstanding on it.
class FileObject final : public KernelObject
{
public:
    FileObject(int descriptor, bool overlapped);
    ~FileObject() override;

    // A file is always signalled.
    std::uint32_t Wait(std::uint32_t timeoutMilliseconds) override;

    // The file object behind a handle, or null (ERROR_INVALID_HANDLE) when it is none.
    static FileObject* FromHandle(HANDLE handle);

    int GetDescriptor() const { return m_descriptor; }
    bool IsOverlapped() const { return m_overlapped; }

    struct Transfer
    {
        void* readBuffer;        // null for a write
        const void* writeData;   // null for a read
        std::uint32_t length;
        std::uint64_t offset;
        std::uint32_t pollsLeft; // incomplete reports before the transfer runs
    };

    // Moves the bytes now. True on success; *transferred receives the count.
    static bool Run(int descriptor, const Transfer& transfer, std::uint32_t* transferred);

    bool HasPending() const { return m_hasPending; }
    Transfer& Pending() { return m_pending; }
    void SetPending(const Transfer& transfer)
    {
        m_pending = transfer;
        m_hasPending = true;
    }
    void ClearPending() { m_hasPending = false; }

private:
    int m_descriptor;
    bool m_overlapped;
    bool m_hasPending = false;
    Transfer m_pending{};
};
