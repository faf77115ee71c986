#pragma once

#include "data/files/File.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/core/Semaphore.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "gameflow/save/SaveFileFormat.h"

#include <atomic>
#include <cstdint>
#include <deque>

class Thread;
class UnboundedWait;
class ZMK3SaveData;
struct ThreadArgument;

// Which file a load took its data from, and why.
struct SaveLoadReport
{
    enum class Source : std::int32_t
    {
        None,
        MainFile,
        Backup,
        Defaults,
    };
    // How a file of the load was found: read (its check's result says the rest), not there, or there
    // but not readable (then the system error says why).
    enum class Access : std::int32_t
    {
        Read,
        Missing,
        Unreadable,
    };

    Source source = Source::None;
    // The check of the main file and, when it was tried, of the backup.
    SaveResult mainResult = SaveResult::Success;
    SaveResult backupResult = SaveResult::Success;
    bool backupTried = false;
    Access mainAccess = Access::Read;
    Access backupAccess = Access::Read;
    std::uint32_t mainError = 0;
    std::uint32_t backupError = 0;
    // A folder stands in the file's place (an unreadable file whose system error says "access denied").
    bool mainIsFolder = false;
    bool backupIsFolder = false;
    // Corrections the validation made to the data loaded.
    std::int32_t corrections = 0;

    // A file the load tried is there but cannot be read: nothing is saved over it in this run.
    bool KeepsSavingOff() const
    {
        return mainAccess == Access::Unreadable || (backupTried && backupAccess == Access::Unreadable);
    }
};

// How the saves of a run went since the load.
struct SaveCounts
{
    std::int32_t written = 0;
    // Saves that reached the file system and failed there (each reported on standard error), or whose
    // data did not fit the file.
    std::int32_t failed = 0;
    // Saves not tried because saving is off (no user folder, or a save file that cannot be read).
    std::int32_t skipped = 0;
};

// One line for the run summary: where the data came from and why, and how saving went when it did not
// go well, e.g. "loaded from ZMK3.SAV", "ZMK3.SAV was rejected (wrong version); loaded from its backup
// ZMK3.SAV.bak", "loaded from ZMK3.SAV; saving failed 21 times".
String DescribeSaveGame(const SaveLoadReport& report, const SaveCounts& counts);

// Moves the current save data between memory and the save file "ZMK3.SAV" without blocking the frame.
// A save serializes the data into the 64 KB image on the calling thread (under the save-data lock),
// then queues the image: its own worker hands it to SaveData's "SaveData Thread" and waits for the
// write. A load queues a read; the worker checks the header, falls back to the backup when the file is
// rejected, and fills the data under the save-data lock. A save queued while another still waits
// replaces it (the latest data wins); every request ends with its result set and one hide request for
// the loading screen's busy ring. In ThreadingMode::Inline the worker's part runs on the caller.
//
//   SaveGame::LoadCurrent(true, 1);
//   ZMK3SaveData::GetCurrent()->SetStatisticInt("lapsOfTheTrain", 3);
//   SaveGame::SaveCurrent();
class SaveGame : public Singleton<SaveGame>
{
public:
    SaveGame();
    ~SaveGame() override;

    // Names the file and the body's root section and makes the images (once); saving is on again and
    // the save counts start from 0.
    void Init(const String& fileName, const String& rootName);
    static void WriteHeader(std::uint8_t* header, const std::uint8_t* body, std::uint32_t length);
    SaveResult CheckHeader(const std::uint8_t* header, const std::uint8_t* body, std::uint32_t length) const;
    // Queues a load of the file into the data; false (logged) without data or before Init.
    bool Load(ZMK3SaveData* data);
    // Serializes the data and queues the write; false (logged, the old file stays) without data, before
    // Init, and when the data does not fit the file or holds what the body's format cannot (a text over
    // 259 bytes); false (counted, not tried) while saving is off: without a user folder, and after a
    // load met a save file that is there but cannot be read, which is never written over.
    bool Save(ZMK3SaveData* data);
    // The steps of Save and Load without the files, on the calling thread: serializes the data into the
    // image (false when it overflows the body window or the writer refuses a text or a level), and checks an image's header and, when it
    // passes, reads its body into the data. The image is valid until the next save.
    bool SerializeIntoImage(ZMK3SaveData& data);
    const std::uint8_t* GetImage() const { return m_image; }
    SaveResult LoadFromImage(const std::uint8_t* image, ZMK3SaveData& data);
    // True when no request waits or runs.
    bool IsFinished();
    // After a load, the main file's result (SaveResult), also when its backup was loaded in its place; the
    // load report tells where the data came from.
    std::int32_t GetLastResult() const { return m_lastResult.load(std::memory_order_acquire); }
    SaveLoadReport GetLoadReport() const;
    SaveCounts GetSaveCounts() const;
    // Waits until finished (woken by the end of the last request): true then; false, reported under the
    // text given, when the requests have not finished within the wait limit (see BoundedWait.h). Once
    // one wait has given up, the later ones only look until the requests have finished.
    [[nodiscard]] bool WaitUntilFinished(const char* what);

    // The current save data.
    static void LoadCurrent(bool wait, std::int32_t prepareValue);
    static bool SaveCurrent();
    static void RequestSave();
    static void SaveIfRequested();
    static bool IsIdle();
    // Waits for the requests, then deletes the current data.
    static void DiscardCurrent();
    // At a clean exit: saves when the data no longer serializes to the file last saved or loaded (or no
    // file was), and waits for the writes within the wait limit.
    static void SaveOnExit();

private:
    struct Job
    {
        bool save;
        ZMK3SaveData* data;
        // The image's checksum: what the file holds once the save is done.
        std::uint32_t checksum;
    };

    // Serializes the data into the image and queues it (or replaces the queued save's image); false when
    // the body overflowed the window.
    bool SerializeAndQueue(ZMK3SaveData& data, bool& replaced);
    // Waits until finished however long it takes (reported once past the wait limit), for a caller that
    // frees next the data a load fills.
    void WaitUntilFinished(UnboundedWait& wait);
    // A transfer started outside the requests (the start-up's preparation) ends on the file worker alone.
    void WaitForTransferOutsideRequests();
    // Lets the worker (or, inline, the caller) run the queued requests.
    void Wake();
    void RunPendingJobs();
    unsigned int RunWorker(ThreadArgument const& argument);
    void RunSave(const Job& job);
    void RunLoad(const Job& job);
    // Reads the named file into the load image and checks it; access, error and isFolder say how the
    // file was found.
    SaveResult ReadAndCheck(const String& name, SaveLoadReport::Access& access, std::uint32_t& error, bool& isFolder);
    void LogLoadOutcome(const SaveLoadReport& report) const;
    // Reads the body into the data and validates it; the number of corrections.
    std::int32_t Deserialize(const std::uint8_t* body, ZMK3SaveData& data);
    void FinishRequest(SaveResult result);
    void ShowRing();
    void HideRing();

    String m_fileName;
    String m_rootName;
    // The image a save serializes into, the queued and the written copy, and the image loads read into.
    // Each has its own buffer so that no request changes the bytes another still uses: a save serialized
    // while the previous one is written, or while a load reads, would otherwise corrupt the file written
    // or the data loaded.
    std::uint8_t* m_image = nullptr;
    std::uint8_t* m_queuedImage = nullptr;
    std::uint8_t* m_writeImage = nullptr;
    std::uint8_t* m_loadImage = nullptr;
    File m_body;
    std::atomic<std::int32_t> m_lastResult{0};

    CriticalSection m_queueLock;
    std::deque<Job> m_jobs;
    std::atomic<std::int32_t> m_unfinished{0};
    // Released whenever the last unfinished request ends.
    Semaphore m_allFinished{0};
    // The waits for the requests: requests that hung once are not waited for again.
    WaitHistory m_waits;
    SaveLoadReport m_loadReport;
    // The checksum of the file as last saved or loaded; 0 when no file was.
    std::atomic<std::uint32_t> m_savedChecksum{0};
    std::atomic<bool> m_savingOff{false};
    std::atomic<std::int32_t> m_savesWritten{0};
    std::atomic<std::int32_t> m_savesFailed{0};
    std::atomic<std::int32_t> m_savesSkipped{0};

    Semaphore m_wake{0};
    Thread* m_worker = nullptr;
    std::atomic<bool> m_stopping{false};
};
