#pragma once

#include "modelfile/runtime/RuntimeAllocation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

// Installs itself as the runtime's allocation pair while it lives: it records every request and every
// free, hands them on to the pair that was installed before, and can be told to refuse requests. The previous pair comes
// back when it ends. One recorder at a time.
//
//   RecordingAllocationHooks allocations;
//   allocations.RefuseFrom(0);                     // every request fails
//   EXPECT_FALSE(Lz1Decompress(...));
class RecordingAllocationHooks
{
public:
    struct Request
    {
        std::string sourceFile;
        std::int32_t line;
        std::size_t alignment;
        std::size_t size;
        std::int32_t purpose;
        void* memory;
    };

    RecordingAllocationHooks()
    {
        modelfile::QueryAllocationHooks(&m_previousAllocate, &m_previousFree);
        s_current = this;
        modelfile::InstallAllocationHooks(&Allocate, &Free);
    }

    ~RecordingAllocationHooks()
    {
        modelfile::InstallAllocationHooks(m_previousAllocate, m_previousFree);
        s_current = nullptr;
    }

    RecordingAllocationHooks(const RecordingAllocationHooks&) = delete;
    RecordingAllocationHooks& operator=(const RecordingAllocationHooks&) = delete;

    // Requests number index and later (counted from 0 over the recorder's life) answer null.
    void RefuseFrom(std::size_t index) { m_refuseFrom = index; }

    std::vector<Request> Requests() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_requests;
    }

    // How many requests named the source file.
    long RequestsNamed(const std::string& sourceFile) const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::count_if(m_requests.begin(), m_requests.end(),
                             [&](const Request& request) { return request.sourceFile == sourceFile; });
    }

    // The memory of every free, in order (null frees included).
    std::vector<void*> Frees() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_frees;
    }

    // Blocks given out and not yet freed.
    std::int64_t LiveBlocks() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_live;
    }

private:
    static void* Allocate(const char* sourceFile, std::int32_t line, std::size_t alignment, std::size_t size,
                          std::int32_t purpose)
    {
        RecordingAllocationHooks& self = *s_current;
        std::lock_guard<std::mutex> guard(self.m_lock);
        void* memory = nullptr;
        if (self.m_requests.size() < self.m_refuseFrom)
            memory = self.m_previousAllocate(sourceFile, line, alignment, size, purpose);
        self.m_requests.push_back({sourceFile != nullptr ? sourceFile : "", line, alignment, size, purpose, memory});
        self.m_live += memory != nullptr ? 1 : 0;
        return memory;
    }

    static void Free(const char* sourceFile, std::int32_t line, void* memory)
    {
        RecordingAllocationHooks& self = *s_current;
        std::lock_guard<std::mutex> guard(self.m_lock);
        self.m_live -= memory != nullptr ? 1 : 0;
        self.m_frees.push_back(memory);
        self.m_previousFree(sourceFile, line, memory);
    }

    static inline RecordingAllocationHooks* s_current = nullptr;

    modelfile::RuntimeAllocateFunction m_previousAllocate = nullptr;
    modelfile::RuntimeFreeFunction m_previousFree = nullptr;
    std::size_t m_refuseFrom = std::numeric_limits<std::size_t>::max();
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    std::vector<void*> m_frees;
    std::int64_t m_live = 0;
};
