#include "gameflow/save/SaveGame.h"

#include "data/files/FileImpl.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "foundation/core/Thread.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "gameflow/save/SaveData.h"
#include "gameflow/save/SaveFileRead.h"
#include "gameflow/save/SaveFileWriter.h"
#include "gameflow/save/SaveLock.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "platform/windows/FileErrors.h"
#include "platform/windows/KernelObject.h"
#include "platform/windows/PathTranslation.h"
#include "ui/loading/LoadingScreen.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace
{
constexpr float kRingFadeSeconds = 0.25f;
constexpr std::uint32_t kWorkerStackSize = 0x40000;
// How often the start-up looks whether its load has finished.
constexpr std::uint32_t kStartupPollMilliseconds = 100;
constexpr std::align_val_t kImageAlignment{SaveFile::IMAGE_ALIGNMENT};

std::atomic<bool> g_saveRequested{false};

std::uint8_t* AllocateImage()
{
    auto* image = static_cast<std::uint8_t*>(::operator new(SaveFile::FILE_SIZE, kImageAlignment));
    std::memset(image, 0, SaveFile::FILE_SIZE);
    return image;
}

void FreeImage(std::uint8_t* image)
{
    ::operator delete(image, kImageAlignment);
}

using Access = SaveLoadReport::Access;

// What the check of a file that was read found wrong.
const char* DescribeRejection(SaveResult result)
{
    switch (result)
    {
    case SaveResult::MagicMismatch:
        return "not a save file: wrong magic number";
    case SaveResult::VersionMismatch:
        return "wrong version";
    case SaveResult::ChecksumMismatch:
        return "damaged: checksum mismatch";
    default:
        return "shorter than a save file";
    }
}

// "was rejected (wrong version)", "is missing", "cannot be read (access denied)".
std::string DescribeMainFile(const SaveLoadReport& report)
{
    switch (report.mainAccess)
    {
    case Access::Missing:
        return "is missing";
    case Access::Unreadable:
        return std::string("cannot be read (") + DescribeSaveFileFailure(report.mainError, report.mainIsFolder) + ")";
    case Access::Read:
        break;
    }
    return std::string("was rejected (") + DescribeRejection(report.mainResult) + ")";
}

// How the system found a file a read failed on. Only a missing file is a fresh start: a file cut short
// (read without a system error) and one that is there but cannot be opened still stand for the
// player's progress, and the load turns to the backup for them rather than leave the defaults, which the
// next saves would write in their place (see RunLoad).
Access AccessAfterFailedRead(std::int32_t result, std::uint32_t error)
{
    if (result == SaveDataBase::RESULT_OPEN_FAILED && error == ERROR_FILE_NOT_FOUND)
        return Access::Missing;
    return error != ERROR_SUCCESS ? Access::Unreadable : Access::Read;
}

// The length of the document at the start of a body: up to its last nonzero byte (a document ends with
// a section's end token, never with a zero byte; the padding behind it is zero). The binary-XML reader
// takes every byte of its stream for the document: given the whole body window, it would read the zero
// padding as tokens, report the stream as damaged and leave the player's saved data unloaded.
std::uint32_t DocumentLength(const std::uint8_t* body)
{
    std::uint32_t length = SaveFile::BODY_SIZE;
    while (length > 0 && body[length - 1] == 0)
        --length;
    return length;
}

// Without data (asked before LoadCurrent or after DiscardCurrent) there is nothing to transfer, and
// before Init there is no image to transfer it through: going on would use the null pointer (a save
// serializes here, a load fills the data on the worker) and crash. The request is refused with a line
// in the log instead.
bool CanTransfer(const ZMK3SaveData* data, const std::uint8_t* image, const char* operation)
{
    if (data != nullptr && image != nullptr)
        return true;
    Log("SaveGame::%s: %s; nothing is done\n", operation,
        data == nullptr ? "there is no save data" : "Init has not run");
    return false;
}
} // namespace

SaveGame::SaveGame() = default;

SaveGame::~SaveGame()
{
    // The thread is made at the first request (see Wake): a program that never loaded or saved has none.
    if (m_worker != nullptr)
    {
        m_stopping.store(true, std::memory_order_release);
        m_worker->Stop();
        m_wake.Release();
        // The worker's requests write and read the images freed below: one that takes long is reported
        // once and waited for.
        UnboundedWait wait("SaveGame: the worker's last request");
        m_worker->Join(wait);
        Thread::Delete(m_worker);
    }
    m_body.Close();
    FreeImage(m_image);
    FreeImage(m_queuedImage);
    FreeImage(m_writeImage);
    FreeImage(m_loadImage);
}

void SaveGame::Init(const String& fileName, const String& rootName)
{
    const SaveLock hold(SaveDataLock());
    m_fileName = fileName;
    m_rootName = rootName;
    m_savingOff.store(false, std::memory_order_release);
    m_savesWritten.store(0, std::memory_order_release);
    m_savesFailed.store(0, std::memory_order_release);
    m_savesSkipped.store(0, std::memory_order_release);
    // Every LoadCurrent runs Init: allocating again would leak the images and pull the body's memory file
    // from under a save still queued on the worker.
    if (m_image != nullptr)
        return;
    m_image = AllocateImage();
    m_queuedImage = AllocateImage();
    m_writeImage = AllocateImage();
    m_loadImage = AllocateImage();
    m_body.OpenMemory(m_image + SaveFile::HEADER_SIZE, SaveFile::BODY_SIZE, false);
}

void SaveGame::WriteHeader(std::uint8_t* header, const std::uint8_t* body, std::uint32_t length)
{
    WriteSaveHeader(header, body, length);
}

SaveResult SaveGame::CheckHeader(const std::uint8_t* header, const std::uint8_t* body, std::uint32_t length) const
{
    return CheckSaveHeader(header, body, length, m_fileName.GetCString());
}

void SaveGame::ShowRing()
{
    LoadingScreen::GetInstance()->ShowRing(kRingFadeSeconds);
}

void SaveGame::HideRing()
{
    LoadingScreen::GetInstance()->HideRing(kRingFadeSeconds);
}

// A save is queued and never refused, nor waited for, because an earlier transfer still runs: no caller
// retries a refused save, so the progress it carried would be lost (a minigame's exit follows closely on
// the save at its start). Only the data's own problems and a switched-off saving answer false; a write
// that fails on the worker counts as a failed save there.
bool SaveGame::Save(ZMK3SaveData* data)
{
    if (!CanTransfer(data, m_image, "Save"))
        return false;
    if (m_savingOff.load(std::memory_order_acquire) || SaveData::GetInstance()->GetFolder().IsEmpty())
    {
        m_savesSkipped.fetch_add(1, std::memory_order_acq_rel);
        m_lastResult.store(static_cast<std::int32_t>(SaveResult::TransferFailed), std::memory_order_release);
        return false;
    }
    m_lastResult.store(0, std::memory_order_release);
    ShowRing();
    bool replaced = false;
    if (!SerializeAndQueue(*data, replaced))
    {
        LogDataProblem("SaveGame::Save: the save data cannot be written into the %u bytes of '%s'; the old file stays\n",
                          SaveFile::BODY_SIZE, m_fileName.GetCString());
        m_savesFailed.fetch_add(1, std::memory_order_acq_rel);
        m_lastResult.store(static_cast<std::int32_t>(SaveResult::TransferFailed), std::memory_order_release);
        HideRing();
        return false;
    }
    // A request replaced by a newer one ends here: the newer one writes its data.
    if (replaced)
        HideRing();
    Wake();
    return true;
}

bool SaveGame::SerializeIntoImage(ZMK3SaveData& data)
{
    const SaveLock hold(SaveDataLock());
    std::memset(m_image, 0, SaveFile::FILE_SIZE);
    m_body.Seek(0, SeekOrigin::Begin);
    BinXmlSerializerFromObject writer(m_body);
    writer.BeginSection(m_rootName.GetCString());
    data.Serialize(writer);
    writer.EndSection();
    if (writer.HasError())
        return false;
    WriteHeader(m_image, m_image + SaveFile::HEADER_SIZE, SaveFile::BODY_SIZE);
    return true;
}

bool SaveGame::SerializeAndQueue(ZMK3SaveData& data, bool& replaced)
{
    const SaveLock hold(SaveDataLock());
    if (!SerializeIntoImage(data))
        return false;
    const std::uint32_t checksum = ReadSaveChecksum(m_image);
    const SaveLock queue(m_queueLock);
    std::memcpy(m_queuedImage, m_image, SaveFile::FILE_SIZE);
    for (Job& job : m_jobs)
    {
        if (job.save)
        {
            job.checksum = checksum;
            replaced = true;
        }
    }
    if (!replaced)
    {
        m_jobs.push_back({true, &data, checksum});
        m_unfinished.fetch_add(1, std::memory_order_acq_rel);
    }
    return true;
}

// A load is queued behind the earlier requests, never refused because a transfer still runs: a
// refused load would leave the defaults in place, and the next save would write them over the player's
// progress.
bool SaveGame::Load(ZMK3SaveData* data)
{
    if (!CanTransfer(data, m_image, "Load"))
        return false;
    m_lastResult.store(0, std::memory_order_release);
    ShowRing();
    {
        const SaveLock queue(m_queueLock);
        m_jobs.push_back({false, data, 0});
        m_unfinished.fetch_add(1, std::memory_order_acq_rel);
    }
    Wake();
    return true;
}

void SaveGame::Wake()
{
    // Work that runs on a thread runs inline when the threading mode asks (the project's rule for
    // threads, ThreadingMode.h): the save's worker part then runs here, in the order queued.
    if (GetThreadingMode() == ThreadingMode::Inline)
    {
        RunPendingJobs();
        return;
    }
    {
        const SaveLock queue(m_queueLock);
        // Made at the first request, so that the inline mode of replays and tests never starts a thread.
        if (m_worker == nullptr)
            m_worker = new Thread(ThreadEntry(this, &SaveGame::RunWorker), nullptr, 0, kWorkerStackSize, 0,
                                  String("AsyncCaller Thread"));
    }
    m_wake.Release();
}

unsigned int SaveGame::RunWorker(ThreadArgument const&)
{
    while (!m_stopping.load(std::memory_order_acquire))
    {
        m_wake.Wait();
        RunPendingJobs();
    }
    return 0;
}

void SaveGame::RunPendingJobs()
{
    for (;;)
    {
        Job job{};
        {
            const SaveLock queue(m_queueLock);
            if (m_jobs.empty())
                return;
            job = m_jobs.front();
            m_jobs.pop_front();
            if (job.save)
                std::swap(m_queuedImage, m_writeImage);
        }
        if (job.save)
            RunSave(job);
        else
            RunLoad(job);
    }
}

void SaveGame::FinishRequest(SaveResult result)
{
    m_lastResult.store(static_cast<std::int32_t>(result), std::memory_order_release);
    HideRing();
    if (m_unfinished.fetch_sub(1, std::memory_order_acq_rel) == 1)
        m_allFinished.Release();
}

void SaveGame::RunSave(const Job& job)
{
    SaveData& files = *SaveData::GetInstance();
    if (files.StartWrite(m_writeImage, static_cast<std::int32_t>(SaveFile::FILE_SIZE), m_fileName) &&
        files.WaitForCompletion())
    {
        m_savedChecksum.store(job.checksum, std::memory_order_release);
        m_savesWritten.fetch_add(1, std::memory_order_acq_rel);
        FinishRequest(SaveResult::Success);
    }
    else
    {
        // A write refused because another transfer runs did not reach the file either: it is a failed
        // save, not a success.
        m_savesFailed.fetch_add(1, std::memory_order_acq_rel);
        FinishRequest(SaveResult::TransferFailed);
    }
}

SaveResult SaveGame::ReadAndCheck(const String& name, Access& access, std::uint32_t& error, bool& isFolder)
{
    access = Access::Read;
    error = ERROR_SUCCESS;
    isFolder = false;
    SaveData& files = *SaveData::GetInstance();
    std::memset(m_loadImage, 0, SaveFile::FILE_SIZE);
    if (!files.StartRead(m_loadImage, static_cast<std::int32_t>(SaveFile::FILE_SIZE), name))
        return SaveResult::TransferFailed;
    // A failed read does not end the load: a file cut short or unreadable may be all the player's
    // progress, and the caller turns to the backup for it (why: RunLoad).
    if (!files.WaitForCompletion())
    {
        error = files.GetSystemError();
        access = AccessAfterFailedRead(files.GetResult(), error);
        isFolder = access == Access::Unreadable && IsFolderInPlaceOf(files.GetFolder() + name);
        return SaveResult::TransferFailed;
    }
    return CheckSaveHeader(m_loadImage, m_loadImage + SaveFile::HEADER_SIZE, SaveFile::BODY_SIZE, name.GetCString());
}

SaveResult SaveGame::LoadFromImage(const std::uint8_t* image, ZMK3SaveData& data)
{
    const SaveResult result = CheckHeader(image, image + SaveFile::HEADER_SIZE, SaveFile::BODY_SIZE);
    if (result == SaveResult::Success)
        Deserialize(image + SaveFile::HEADER_SIZE, data);
    return result;
}

std::int32_t SaveGame::Deserialize(const std::uint8_t* body, ZMK3SaveData& data)
{
    const SaveLock hold(SaveDataLock());
    File document;
    document.OpenMemory(const_cast<std::uint8_t*>(body), DocumentLength(body), false);
    {
        BinXmlSerializerToObject reader(document, Memory::DefaultHeapId);
        reader.BeginSection(m_rootName.GetCString());
        data.Serialize(reader);
        reader.EndSection();
    }
    return data.Validate();
}

void SaveGame::RunLoad(const Job& job)
{
    SaveLoadReport report;
    report.mainResult = ReadAndCheck(m_fileName, report.mainAccess, report.mainError, report.mainIsFolder);
    if (report.mainResult == SaveResult::Success)
        report.source = SaveLoadReport::Source::MainFile;
    // A missing file is a fresh start: the player who deletes it to begin again gets the defaults, not
    // the backup. A save never leaves the backup alone (the file in place is only ever replaced by a
    // rename, never removed first), so no interrupted save needs the backup to stand in for a missing file.
    else if (report.mainResult == SaveResult::EmptySave || report.mainAccess == SaveLoadReport::Access::Missing)
        report.source = SaveLoadReport::Source::Defaults;
    else
    {
        // A file that fails its check, is cut short or cannot be read (a disk that lost its last blocks, a
        // copy cut short, its permissions) would leave the player on the defaults, and the defaults are what
        // the next saves write: the first in the file's place (a rejected file is only kept aside under a
        // name the game never reads), the second over the backup. The player's whole progress would be lost
        // for good. The backup, the file as the save before the last one left it, costs them only what the
        // last save added. A file that cannot be read is not written over in this run (below); there the
        // backup keeps the player's progress in play instead of default profiles that show it as gone.
        report.backupTried = true;
        report.backupResult = ReadAndCheck(GetSaveBackupName(m_fileName), report.backupAccess, report.backupError,
                                           report.backupIsFolder);
        const bool fromBackup = report.backupResult == SaveResult::Success;
        report.source = fromBackup ? SaveLoadReport::Source::Backup : SaveLoadReport::Source::Defaults;
    }
    // A file that is there but cannot be read (its permissions, a folder in its place) may hold all the
    // player's progress: a save over it would destroy what a mended permission would give back, so this
    // run plays on without saving.
    m_savingOff.store(report.KeepsSavingOff(), std::memory_order_release);
    LogLoadOutcome(report);
    const bool fromFile =
        report.source == SaveLoadReport::Source::MainFile || report.source == SaveLoadReport::Source::Backup;
    if (fromFile)
        report.corrections = Deserialize(m_loadImage + SaveFile::HEADER_SIZE, *job.data);
    {
        const SaveLock queue(m_queueLock);
        m_loadReport = report;
    }
    m_savedChecksum.store(fromFile ? ReadSaveChecksum(m_loadImage) : 0, std::memory_order_release);
    // The main file's own result, also when its backup was loaded in its place.
    FinishRequest(report.mainResult);
}

void SaveGame::LogLoadOutcome(const SaveLoadReport& report) const
{
    // Only a file that was there and failed is named: a missing one is a fresh start, not a problem.
    if (!report.backupTried)
        return;
    const char* name = m_fileName.GetCString();
    const String backup = GetSaveBackupName(m_fileName);
    std::string outcome;
    if (report.source == SaveLoadReport::Source::Backup)
        outcome = "; its backup '" + std::string(backup.GetCString()) + "' is loaded";
    else if (report.backupAccess == Access::Unreadable)
        outcome = " and its backup '" + std::string(backup.GetCString()) + "' cannot be read (" +
                  DescribeSaveFileFailure(report.backupError, report.backupIsFolder) + "); the defaults apply";
    else
        outcome = " and there is no valid backup; the defaults apply";
    if (report.KeepsSavingOff())
        outcome += "; nothing is saved in this run, so that the files in '" +
                   TranslatePath(SaveData::GetInstance()->GetFolder().GetCString()) + "' stay as they are";
    // Problems with data reach standard error even with logging off: the player learns why the progress
    // seen is not the one saved, beside the engine log's header-check line.
    LogDataProblem("Save game '%s' %s%s\n", name, DescribeMainFile(report).c_str(), outcome.c_str());
}

SaveLoadReport SaveGame::GetLoadReport() const
{
    const SaveLock queue(const_cast<CriticalSection&>(m_queueLock));
    return m_loadReport;
}

SaveCounts SaveGame::GetSaveCounts() const
{
    return SaveCounts{m_savesWritten.load(std::memory_order_acquire), m_savesFailed.load(std::memory_order_acquire),
                      m_savesSkipped.load(std::memory_order_acquire)};
}

bool SaveGame::IsFinished()
{
    return m_unfinished.load(std::memory_order_acquire) == 0 &&
           SaveData::GetInstance()->GetOperation() == SaveDataBase::OPERATION_IDLE;
}

// The worker tells when the last request has ended; a count left from an earlier end only makes the
// loops below look again.

bool SaveGame::WaitUntilFinished(const char* what)
{
    BoundedWait wait(what, &m_waits);
    while (m_unfinished.load(std::memory_order_acquire) > 0)
    {
        if (!wait.For(m_allFinished))
            return false;
    }
    WaitForTransferOutsideRequests();
    return IsFinished();
}

void SaveGame::WaitUntilFinished(UnboundedWait& wait)
{
    while (m_unfinished.load(std::memory_order_acquire) > 0)
        wait.For(m_allFinished);
    WaitForTransferOutsideRequests();
}

void SaveGame::WaitForTransferOutsideRequests()
{
    if (!IsFinished())
        static_cast<void>(SaveData::GetInstance()->WaitForCompletion());
}

void SaveGame::LoadCurrent(bool wait, std::int32_t prepareValue)
{
    SaveGame& game = *GetInstance();
    {
        // The current data is deleted next, and an earlier load may still fill it: however long that
        // load takes, it is waited for.
        UnboundedWait earlier("SaveGame::LoadCurrent: the earlier requests");
        game.WaitUntilFinished(earlier);
    }
    delete ZMK3SaveData::SetCurrent(new ZMK3SaveData());
    // The image and the names come before the preparation: a preparation that is refused or without a
    // folder must not leave the later saves without an image to serialize into or a file name.
    game.Init(String(SaveFile::FILE_NAME), String(SaveFile::ROOT_SECTION));
    SaveData& files = *SaveData::GetInstance();
    // A Linux system has no drive root that a game may write to in place of a missing user folder, and a
    // bare file name would land in whatever the working directory is; so without a user folder the game
    // keeps its defaults, and the player reads on standard error why nothing is saved.
    if (files.GetFolder().IsEmpty())
    {
        LogDataProblem("SaveGame: there is no writable user folder; the game runs without saving\n");
        return;
    }
    if (!files.StartPrepare(SaveFile::FILE_NAME, static_cast<std::uint8_t>(prepareValue), 0, true))
        return;
    game.Load(ZMK3SaveData::GetCurrent());
    if (!wait)
        return;
    // The game reads the current data as soon as this returns, and the load fills it on the worker: a
    // start-up that went on without it would show the default profiles, and the next saves would write
    // them over the player's file. However long the load takes, it is waited for (reported once past the
    // wait limit).
    UnboundedWait startup("SaveGame: the start-up load");
    startup.Until([] { return IsIdle(); }, kStartupPollMilliseconds);
}

bool SaveGame::SaveCurrent()
{
    return GetInstance()->Save(ZMK3SaveData::GetCurrent());
}

void SaveGame::RequestSave()
{
    g_saveRequested.store(true, std::memory_order_release);
}

void SaveGame::SaveIfRequested()
{
    if (g_saveRequested.exchange(false, std::memory_order_acq_rel))
        SaveCurrent();
}

bool SaveGame::IsIdle()
{
    return GetInstance()->IsFinished();
}

void SaveGame::DiscardCurrent()
{
    if (!GetInstance()->WaitUntilFinished("SaveGame::DiscardCurrent: the requests"))
    {
        // A load still uses the data: it is left to the exit rather than freed under the worker.
        Log("SaveGame::DiscardCurrent: the save system is still busy; the data is not freed\n");
        ZMK3SaveData::SetCurrent(nullptr);
        return;
    }
    delete ZMK3SaveData::SetCurrent(nullptr);
}

// Without this save a clean exit loses what changed after the last save point: a save only requested
// (the player names, the character and outfit choice: written at the next minigame's start) and volumes
// confirmed in the pause menu (written at the minigame's exit), when the program closes before then.
void SaveGame::SaveOnExit()
{
    SaveGame& game = *GetInstance();
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    // An exit before the start-up load (a start-up that failed) has no data and no image to serialize
    // into: going on would go through null.
    if (data == nullptr || game.m_image == nullptr)
        return;
    // Giving up on the earlier requests is safe: the data is serialized into the caller's own image, and
    // queued in place of a save still waiting under the queue's lock.
    static_cast<void>(game.WaitUntilFinished("SaveGame::SaveOnExit: the earlier requests"));
    bool changed = false;
    {
        const SaveLock hold(SaveDataLock());
        changed = !game.SerializeIntoImage(*data) ||
                  ReadSaveChecksum(game.m_image) != game.m_savedChecksum.load();
    }
    if (changed)
        SaveCurrent();
    // Giving up (reported by the wait) frees nothing: the write uses only the images, which the
    // destructor waits for however long it takes.
    static_cast<void>(game.WaitUntilFinished("SaveGame::SaveOnExit: the last save"));
}

namespace
{
// Where the data came from: "loaded from ZMK3.SAV", "no ZMK3.SAV yet; the defaults apply".
std::string DescribeLoad(const SaveLoadReport& report)
{
    const std::string name = SaveFile::FILE_NAME;
    const std::string backup = name + ".bak";
    const std::string main = name + " " + DescribeMainFile(report);
    switch (report.source)
    {
    case SaveLoadReport::Source::None:
        return "not loaded";
    case SaveLoadReport::Source::MainFile:
        return "loaded from " + name;
    case SaveLoadReport::Source::Backup:
        return main + "; loaded from its backup " + backup;
    case SaveLoadReport::Source::Defaults:
        break;
    }
    if (report.mainResult == SaveResult::EmptySave)
        return name + " is empty; the defaults apply";
    if (report.mainAccess == Access::Missing)
        return "no " + name + " yet; the defaults apply";
    if (report.backupAccess == Access::Unreadable)
        return main + ", and its backup " + backup + " cannot be read (" +
               DescribeSaveFileFailure(report.backupError, report.backupIsFolder) + "); the defaults apply";
    return main + "; the defaults apply";
}
} // namespace

String DescribeSaveGame(const SaveLoadReport& report, const SaveCounts& counts)
{
    std::string text = DescribeLoad(report);
    if (report.corrections > 0)
        text += ", " + std::to_string(report.corrections) + " values corrected";
    if (report.KeepsSavingOff())
        text += "; nothing is saved over the file that cannot be read (" + std::to_string(counts.skipped) +
                " saves skipped)";
    else if (counts.skipped > 0)
        text += "; saving is off (" + std::to_string(counts.skipped) + " saves skipped)";
    if (counts.failed > 0)
        text += "; saving failed " + std::to_string(counts.failed) + " of " +
                std::to_string(counts.failed + counts.written) + " times";
    return String(text.c_str());
}
