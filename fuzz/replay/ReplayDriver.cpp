// Runs a fuzz target without libFuzzer: every input file given (folders are read in name order), then,
// with -runs=N, N inputs made from them by a fixed sequence of mutations (-seed=S chooses the sequence).
// The same command line therefore runs the same inputs on every machine, which is what the tests' build
// wants of its short runs; finding new inputs is the job of the libFuzzer build (scripts/fuzz.sh).
//
//   fuzz_<Name> [-runs=N] [-seed=S] [-max_len=BYTES] FILE_OR_FOLDER...
//
// Other options in libFuzzer's -name=value form are accepted and ignored. When an input crashes the
// target, its bytes are written to "fuzz-replay-crash.bin" in the current folder before the process
// ends with the signal, so that `fuzz_<Name> fuzz-replay-crash.bin` repeats it.
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kCrashFile = "fuzz-replay-crash.bin";
constexpr std::size_t kDefaultMaximumLength = 1 << 20;
constexpr int kMaximumMutationsPerInput = 5;
constexpr std::array<std::uint32_t, 10> kInterestingWords = {
    0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

// The input being run, for the crash handler.
const Bytes* g_current = nullptr;

void WriteCrashInput(int signal)
{
    if (g_current != nullptr)
    {
        const int file = open(kCrashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file >= 0)
        {
            const ssize_t written = write(file, g_current->data(), g_current->size());
            static_cast<void>(written);
            close(file);
        }
        constexpr char message[] = "fuzz replay: the input that crashed is in fuzz-replay-crash.bin\n";
        const ssize_t shown = write(STDERR_FILENO, message, sizeof(message) - 1);
        static_cast<void>(shown);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallCrashHandler()
{
    for (const int signal : {SIGSEGV, SIGABRT, SIGILL, SIGFPE, SIGBUS, SIGTRAP})
        std::signal(signal, WriteCrashInput);
}

void Run(const Bytes& input)
{
    g_current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_current = nullptr;
}

bool ReadFile(const std::filesystem::path& path, Bytes& bytes)
{
    std::ifstream file(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// The files named, folders expanded to their regular files in name order.
bool CollectInputs(const std::vector<std::string>& paths, std::vector<Bytes>& inputs)
{
    for (const std::string& path : paths)
    {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        if (std::filesystem::is_directory(path, error))
        {
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        }
        else
        {
            files.emplace_back(path);
        }
        for (const auto& file : files)
        {
            Bytes bytes;
            if (!ReadFile(file, bytes))
            {
                std::fprintf(stderr, "fuzz replay: cannot read %s\n", file.c_str());
                return false;
            }
            inputs.push_back(std::move(bytes));
        }
    }
    return true;
}

class Mutator
{
public:
    Mutator(std::uint64_t seed, std::size_t maximumLength) : m_random(seed), m_maximumLength(maximumLength) {}

    Bytes Make(const std::vector<Bytes>& seeds)
    {
        Bytes bytes = seeds[Below(seeds.size())];
        const int mutations = 1 + static_cast<int>(Below(kMaximumMutationsPerInput));
        for (int i = 0; i < mutations; ++i)
            Mutate(bytes, seeds);
        if (bytes.size() > m_maximumLength)
            bytes.resize(m_maximumLength);
        return bytes;
    }

private:
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(m_random() % bound); }

    void Mutate(Bytes& bytes, const std::vector<Bytes>& seeds)
    {
        switch (Below(7))
        {
        case 0: // one bit flipped
            if (!bytes.empty())
                bytes[Below(bytes.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
            break;
        case 1: // one byte replaced
            if (!bytes.empty())
                bytes[Below(bytes.size())] = static_cast<std::uint8_t>(m_random());
            break;
        case 2: // a little-endian word replaced by a boundary value
            if (bytes.size() >= 4)
            {
                const std::uint32_t word = kInterestingWords[Below(kInterestingWords.size())];
                std::memcpy(&bytes[Below(bytes.size() - 3)], &word, sizeof(word));
            }
            break;
        case 3: // cut short
            bytes.resize(Below(bytes.size() + 1));
            break;
        case 4: // a range erased
            if (!bytes.empty())
            {
                const std::size_t start = Below(bytes.size());
                const std::size_t count = 1 + Below(std::min<std::size_t>(bytes.size() - start, 64));
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                            bytes.begin() + static_cast<std::ptrdiff_t>(start + count));
            }
            break;
        case 5: // random bytes inserted
        {
            const std::size_t at = Below(bytes.size() + 1);
            Bytes inserted(1 + Below(16));
            for (std::uint8_t& byte : inserted)
                byte = static_cast<std::uint8_t>(m_random());
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
            break;
        }
        default: // spliced: the front of this input, the back of another
        {
            const Bytes& other = seeds[Below(seeds.size())];
            const std::size_t keep = Below(bytes.size() + 1);
            const std::size_t from = Below(other.size() + 1);
            bytes.resize(keep);
            bytes.insert(bytes.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
            break;
        }
        }
    }

    std::mt19937_64 m_random;
    std::size_t m_maximumLength;
};

// The value of a -name=value option, or null when the argument is not that option.
const char* OptionValue(const char* argument, const char* name)
{
    const std::size_t length = std::strlen(name);
    return std::strncmp(argument, name, length) == 0 ? argument + length : nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    unsigned long long runs = 0;
    unsigned long long seed = 1;
    std::size_t maximumLength = kDefaultMaximumLength;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i)
    {
        if (const char* count = OptionValue(argv[i], "-runs="))
            runs = std::strtoull(count, nullptr, 10);
        else if (const char* sequence = OptionValue(argv[i], "-seed="))
            seed = std::strtoull(sequence, nullptr, 10);
        else if (const char* length = OptionValue(argv[i], "-max_len="))
            maximumLength = std::strtoull(length, nullptr, 10);
        else if (argv[i][0] != '-')
            paths.emplace_back(argv[i]);
    }

    std::vector<Bytes> inputs;
    if (!CollectInputs(paths, inputs))
        return 1;
    InstallCrashHandler();
    for (const Bytes& input : inputs)
        Run(input);
    if (runs > 0 && inputs.empty())
    {
        std::fprintf(stderr, "fuzz replay: -runs needs at least one input to mutate\n");
        return 1;
    }
    Mutator mutator(seed, maximumLength);
    for (unsigned long long run = 0; run < runs; ++run)
        Run(mutator.Make(inputs));
    std::printf("fuzz replay: %zu inputs and %llu mutated inputs ran\n", inputs.size(), runs);
    return 0;
}
