#pragma once

#include "data/xml/TextEntry.h"
#include "data/xml/TextSheet.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "foundation/text/Text.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Every localised text the player reads. Text files are CSV (";" between fields, double quotes
// quote, CR LF ends a row): each row starts with its numeric id, followed by its texts in columns 1,
// 2, ... Several rows may share an id; they are asked in the order they were loaded. A missing text
// reads as a visible marker with the id. Beside the rows the manager holds keyed sheets addressed by
// row and column.
//
//   TextManager* texts = Singleton<TextManager>::GetInstance();
//   texts->LoadTextFile("[PP]/Common/Text/german.csv", "", true);
//   const Text& title = texts->GetText(100, 1);
class TextManager : public Singleton<TextManager, 4, 0>
{
public:
    using Row = std::vector<TextEntry>;

    // The path is the name itself with isFullPath set, else text root + name + "_" + language +
    // ".csv". With a group name the ids of the rows are recorded under it. False when the file cannot be
    // opened. A file that is plainly damaged (a NUL byte inside it, its end inside a quoted text: a file
    // cut short) is reported as a problem with the data; the rows read before the damage are kept.
    bool LoadTextFile(const String& name, const String& group, bool isFullPath);
    // Parses text files in place: text holds the file's bytes followed by a NUL and is changed.
    void ParseTextFile(char* text, const String& group);

    // The text, "***TEXT*NOT*FOUND*** (id: <id>)" when no row has the id, "***TEXT*NOT*FOUND***" when
    // no row with the id has the column. The marker with the id is one shared text that the next miss
    // overwrites.
    const Text& GetText(std::int32_t id, std::int32_t column) const;
    bool HasText(std::int32_t id, std::int32_t column) const;
    // The number of rows held, of all files loaded.
    std::size_t GetRowCount() const { return m_rows.size(); }
    // Appends every row with the id, in order.
    void GetRows(std::int32_t id, std::vector<const Row*>& rows) const;

    // Deletes every row with an id recorded under the group, then the group. False for an empty name, a
    // group never loaded and a group without ids.
    bool UnloadGroup(const String& group);
    void UnloadAll();

    // Loads text root + suffix + "_" + language + ".csv" as a sheet under the name (an unreadable file
    // gives an empty sheet). Always true.
    bool LoadSheet(const String& name, const String& suffix);
    bool HasSheet(const String& name) const;
    // The cell text; "***NOT*FOUND***" for a missing cell, "***TEXT*NOT*FOUND*** (#<column>, <row>)"
    // for a sheet that is not loaded.
    void GetSheetText(Text& text, const String& sheet, std::int32_t row, std::int32_t column) const;

private:
    friend class Singleton<TextManager, 4, 0>;
    TextManager() = default;
    ~TextManager() override = default;
    // Adds the rows of one file (their ids recorded under the group, when it has a name).
    void StoreRows(std::multimap<std::int32_t, Row>& rows, const std::vector<std::int32_t>& ids, const String& group);

    String m_language = "ENUS";
    String m_textRoot = "[PP]/";
    std::map<String, std::unique_ptr<TextSheet>> m_sheets;
    std::multimap<std::int32_t, Row> m_rows;
    std::map<String, std::vector<std::int32_t>> m_groups;
};
