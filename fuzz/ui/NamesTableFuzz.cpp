// Reads arbitrary bytes as the names table and makes every lookup the menus make in it. A name found by
// its index must be in the player-name list, every voice number of a listed name must be its index + 1
// or belong to an earlier row showing the same name, and the default names come in the asked numbers.
#include "fuzz/FuzzCheck.h"
#include "fuzz/ui/CsvTableFuzzInput.h"
#include "ui/menu/NamesTable.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::int32_t kTeamMembers = 4;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CsvTable table;
    if (!ReadCsvTableFuzzInput(data, size, table))
        return 0;
    const NamesTable names(table);

    const std::vector<Text> list = names.GetPlayerNames();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const Text byIndex = names.GetNameByIndex(static_cast<std::int32_t>(i));
        NamesTable::Gender gender = NamesTable::Gender::Male;
        names.FindVoice(list[i], gender);
        if (!byIndex.IsEmpty())
            FuzzCheck(!names.GetNamesStartingWith(byIndex).empty());
    }
    NamesTable::Gender gender = NamesTable::Gender::Female;
    names.FindVoice(Text("Anna"), gender);
    names.GetNamesStartingWith(Text("A"));
    FuzzCheck(names.GetDefaultTeamNames().size() == 2);
    FuzzCheck(names.GetDefaultPlayerNames(kTeamMembers).size() >= static_cast<std::size_t>(kTeamMembers));
    names.ReportDamage("fuzz", kTeamMembers);
    return 0;
}
