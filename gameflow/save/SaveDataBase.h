#pragma once

#include "foundation/core/AsyncCaller.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/text/String.h"

#include <atomic>
#include <cstdint>

// Moves a whole file between a caller's buffer and the save folder on its own worker thread, "SaveData
// Thread", one transfer at a time. A transfer is started (StartWrite, StartRead, StartPrepare) and then
// polled (GetOperation) or waited for (WaitForCompletion); a start while a transfer still runs is
// refused with RESULT_REFUSED (once it has ended, the next start is taken at once). The operation and
// result fields are read across threads.
//
//   if (saveData.StartRead(buffer, size, "ZMK3.SAV") && saveData.WaitForCompletion()) use(buffer);
class SaveDataBase
{
public:
    enum Operation : std::int32_t
    {
        OPERATION_IDLE = 0,
        OPERATION_WRITE = 1,
        OPERATION_READ = 2,
        OPERATION_PREPARE = 3,
    };
    enum Result : std::int32_t
    {
        RESULT_DONE = 0,
        RESULT_REFUSED = 1,
        RESULT_OPEN_FAILED = 3,
        RESULT_SHORT_TRANSFER = 4,
    };
    struct PrepareArguments
    {
        std::uint8_t flag = 0;
        std::int32_t value = 0;
        const char* data = nullptr;
    };

    SaveDataBase();
    // Waits for a transfer that still runs.
    virtual ~SaveDataBase();
    SaveDataBase(const SaveDataBase&) = delete;
    SaveDataBase& operator=(const SaveDataBase&) = delete;

    // The size of a file of the save folder; RESULT_OPEN_FAILED and 0 when it does not exist.
    virtual std::int32_t GetFileSize(const String& name) = 0;
    // The save folder; a separator is appended unless the text is empty or ends in one.
    virtual void SetFolder(const String& path) = 0;
    virtual void DoWrite() = 0;
    virtual void DoRead() = 0;
    virtual void DoPrepare(const PrepareArguments& arguments) = 0;

    bool StartWrite(void* buffer, std::int32_t size, const String& name);
    bool StartRead(void* buffer, std::int32_t size, const String& name);
    // Runs DoPrepare on the worker; with wait set, returns once it has run, however long that takes
    // (reported once past the wait limit). True when the result is 0.
    bool StartPrepare(const char* data, std::uint8_t flag, std::int32_t value, bool wait);
    std::int32_t GetOperation() const { return m_operation.load(std::memory_order_acquire); }
    // Waits for the running operation, looking every millisecond; true when its result is RESULT_DONE.
    bool WaitForCompletion();
    std::int32_t GetResult(std::int32_t* transferred = nullptr) const;
    // Why the last transfer failed, as the system said (GetLastError): its file did not open, or the
    // read or write call failed; 0 when the system reported nothing (a file that is too short).
    std::uint32_t GetSystemError() const { return m_systemError.load(std::memory_order_acquire); }
    String GetFolder() const;

protected:
    void SetResult(std::int32_t result, std::int32_t transferred, std::uint32_t systemError = 0);
    PrepareArguments m_prepare;
    String m_folder;
    String m_fileName;
    void* m_buffer = nullptr;
    std::int32_t m_size = 0;

private:
    // Under m_lock: true when no operation runs, after waiting for the thread of one that has ended.
    bool IsWorkerFree();
    bool StartTransfer(Operation operation, void* buffer, std::int32_t size, const String& name);
    void RunTransfer(void* argument);
    void RunPrepare(void* argument);
    void EndOperation();

    std::atomic<std::int32_t> m_result{RESULT_DONE};
    std::atomic<std::int32_t> m_transferred{0};
    std::atomic<std::uint32_t> m_systemError{0};
    std::atomic<std::int32_t> m_operation{OPERATION_IDLE};
    AsyncCaller m_worker;

protected:
    CriticalSection m_lock;
};
