#include "gameflow/save/SaveDataBase.h"

#include "foundation/core/BoundedWait.h"
#include "foundation/core/UnboundedWait.h"
#include "gameflow/save/SaveLock.h"

namespace
{
// How often a waiting preparation and a wait for a transfer look whether the worker has finished.
constexpr std::uint32_t PREPARE_POLL_MILLISECONDS = 5;
constexpr std::uint32_t COMPLETION_POLL_MILLISECONDS = 1;
} // namespace

SaveDataBase::SaveDataBase() : m_worker(String("SaveData Thread"))
{
}

SaveDataBase::~SaveDataBase()
{
    m_worker.Stop();
}

void SaveDataBase::SetResult(std::int32_t result, std::int32_t transferred, std::uint32_t systemError)
{
    m_transferred.store(transferred, std::memory_order_release);
    m_systemError.store(systemError, std::memory_order_release);
    m_result.store(result, std::memory_order_release);
}

bool SaveDataBase::IsWorkerFree()
{
    if (m_worker.IsIdle())
        return true;
    if (GetOperation() != OPERATION_IDLE)
        return false;
    // A start in the instant between the end of the operation and the return of its thread is taken, not
    // refused: a save waits for the operation to be idle before it starts, and refusing it then would lose
    // the player's data for no fault of its own.
    // The operation has ended and woken its waiter; its thread only returns. Giving up is safe: the
    // new transfer is then refused and nothing is reused.
    BoundedWait returning("SaveData: the end of the last transfer's thread");
    return m_worker.WaitIdle(returning);
}

bool SaveDataBase::StartTransfer(Operation operation, void* buffer, std::int32_t size, const String& name)
{
    const SaveLock hold(m_lock);
    SetResult(RESULT_DONE, 0);
    if (!IsWorkerFree())
    {
        SetResult(RESULT_REFUSED, 0);
        return false;
    }
    m_fileName = name;
    m_size = size;
    m_buffer = buffer;
    m_operation.store(operation, std::memory_order_release);
    // A worker that could not be started runs nothing that would set the operation back: left set, it
    // would keep every later start refused and make WaitForCompletion wait for ever.
    if (m_worker.Call(AsyncCall(this, &SaveDataBase::RunTransfer), nullptr) == nullptr)
    {
        m_operation.store(OPERATION_IDLE, std::memory_order_release);
        SetResult(RESULT_REFUSED, 0);
        return false;
    }
    return true;
}

bool SaveDataBase::StartWrite(void* buffer, std::int32_t size, const String& name)
{
    return StartTransfer(OPERATION_WRITE, buffer, size, name);
}

bool SaveDataBase::StartRead(void* buffer, std::int32_t size, const String& name)
{
    return StartTransfer(OPERATION_READ, buffer, size, name);
}

void SaveDataBase::RunTransfer(void*)
{
    if (GetOperation() == OPERATION_WRITE)
        DoWrite();
    else
        DoRead();
    EndOperation();
}

void SaveDataBase::EndOperation()
{
    m_operation.store(OPERATION_IDLE, std::memory_order_release);
}

bool SaveDataBase::StartPrepare(const char* data, std::uint8_t flag, std::int32_t value, bool wait)
{
    const SaveLock hold(m_lock);
    SetResult(RESULT_DONE, 0);
    if (!IsWorkerFree())
    {
        SetResult(RESULT_REFUSED, 0);
        return false;
    }
    m_prepare.flag = flag;
    m_prepare.value = value;
    m_prepare.data = data;
    // Busy from the start, as for a transfer, and not only once the worker has begun: a preparation
    // started without waiting is followed by WaitForCompletion, which would otherwise read the store as
    // idle before the preparation had run and report it done; SaveGame::IsIdle would say the same.
    m_operation.store(OPERATION_PREPARE, std::memory_order_release);
    // As for a transfer, a worker that could not be started must not leave the operation set.
    if (m_worker.Call(AsyncCall(this, &SaveDataBase::RunPrepare), nullptr) == nullptr)
    {
        m_operation.store(OPERATION_IDLE, std::memory_order_release);
        SetResult(RESULT_REFUSED, 0);
        return false;
    }
    // The start-up reads the save file once the preparation has ended: giving up would leave the game on
    // the default profiles, and the next saves would write them over the player's file. However long the
    // preparation takes, it is waited for (reported once past the wait limit).
    if (wait)
    {
        UnboundedWait preparation("SaveData: the preparation");
        preparation.Until([this] { return m_worker.IsIdle(); }, PREPARE_POLL_MILLISECONDS);
    }
    return GetResult() == RESULT_DONE;
}

void SaveDataBase::RunPrepare(void*)
{
    DoPrepare(m_prepare);
    EndOperation();
}

bool SaveDataBase::WaitForCompletion()
{
    // The transfer moves the caller's buffer, which the caller reuses or frees once this returns: one
    // that takes long is reported once and waited for.
    UnboundedWait transfer("SaveData: the transfer");
    transfer.Until([this] { return GetOperation() == OPERATION_IDLE; }, COMPLETION_POLL_MILLISECONDS);
    return GetResult() == RESULT_DONE;
}

std::int32_t SaveDataBase::GetResult(std::int32_t* transferred) const
{
    if (transferred != nullptr)
        *transferred = m_transferred.load(std::memory_order_acquire);
    return m_result.load(std::memory_order_acquire);
}

String SaveDataBase::GetFolder() const
{
    const SaveLock hold(const_cast<CriticalSection&>(m_lock));
    return m_folder;
}
