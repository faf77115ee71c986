// Writes the seed corpus of the crash-dump reader's fuzz target into the folder named on the command
// line: dumps of the crash layer's own writer without exception information, with a record, a full
// context and a readable stack, and with a long report.
#include "fuzz/SeedCorpus.h"
#include "platform/crash/CrashDumpFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
bool WriteDump(const std::string& path, const ExceptionPointers* pointers, const std::string& report)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written = file >= 0 && WriteCrashDumpFile(file, 4242, 4243, pointers, report.data(),
                                                         static_cast<std::uint32_t>(report.size()));
    if (file < 0 || close(file) != 0 || !written)
    {
        std::fprintf(stderr, "could not write the seed %s\n", path.c_str());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string base = folder;

    // A context whose stack pointer lies in a page of this program followed by an unreadable one, so
    // that the dump saves real bytes up to where the stack ends.
    const long page = sysconf(_SC_PAGESIZE);
    void* pages = mmap(nullptr, 2 * static_cast<std::size_t>(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED || mprotect(static_cast<std::uint8_t*>(pages) + page, static_cast<std::size_t>(page), PROT_NONE) != 0)
    {
        std::fprintf(stderr, "could not map the stack pages\n");
        return 1;
    }
    auto* stack = static_cast<std::uint8_t*>(pages);
    for (long i = 0; i < page; ++i)
        stack[i] = static_cast<std::uint8_t>(i);
    ExceptionRecord record;
    record.code = EXCEPTION_ACCESS_VIOLATION;
    record.flags = EXCEPTION_NONCONTINUABLE;
    record.address = stack;
    CrashContext context;
    context.contextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
    context.rip = 0x401000;
    context.rsp = reinterpret_cast<std::uintptr_t>(stack + page - 256);
    context.rbp = context.rsp + 32;
    const ExceptionPointers withContext{&record, &context};
    const ExceptionPointers recordOnly{&record, nullptr};

    const bool written = WriteDump(base + "/bare.dmp", nullptr, "") &&
                         WriteDump(base + "/record.dmp", &recordOnly, "Access violation\n") &&
                         WriteDump(base + "/context.dmp", &withContext, "Exception context information:\n") &&
                         WriteDump(base + "/report.dmp", nullptr, std::string(2000, 'r'));
    return written ? 0 : 1;
}
