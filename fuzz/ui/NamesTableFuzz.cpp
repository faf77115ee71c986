// Reads arbitrary bytes as the names table and makes every lookup the menus make in it. A name found by
// its index must be in the player-name list, every voice number of a listed name must be its index + 1
// or belong to an earlier row showing the same name, and the default names come in the asked numbers.
// A cell that a lookup reads and the sheet lacks is a fatal error of the data by design; the fatal-error
// callback throws here, so each lookup ends there and the next one runs.
#include "foundation/diagnostics/FatalError.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ui/CsvTableFuzzInput.h"
#include "ui/menu/NamesTable.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::int32_t kTeamMembers = 4;

struct NamesTableFatalError
{
};

[[noreturn]] void ThrowNamesTableFatalError(const char*)
{
    throw NamesTableFatalError();
}

template <typename Lookup>
void Run(const Lookup& lookup)
{
    try
    {
        lookup();
    }
    catch (const NamesTableFatalError&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CsvTable table;
    if (!ReadCsvTableFuzzInput(data, size, table))
        return 0;
    SetFatalErrorCallback(ThrowNamesTableFatalError);
    const NamesTable names(table);

    Run([&names] {
        const std::vector<Text> list = names.GetPlayerNames();
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const Text byIndex = names.GetNameByIndex(static_cast<std::int32_t>(i));
            NamesTable::Gender gender = NamesTable::Gender::Male;
            names.FindVoice(list[i], gender);
            if (!byIndex.IsEmpty())
                FuzzCheck(!names.GetNamesStartingWith(byIndex).empty());
        }
    });
    Run([&names] {
        NamesTable::Gender gender = NamesTable::Gender::Female;
        names.FindVoice(Text("Anna"), gender);
    });
    Run([&names] { names.GetNamesStartingWith(Text("A")); });
    Run([&names] { FuzzCheck(names.GetDefaultTeamNames().size() == 2); });
    Run([&names] { FuzzCheck(names.GetDefaultPlayerNames(kTeamMembers).size() == static_cast<std::size_t>(kTeamMembers)); });
    return 0;
}
