// kyntool find DBDIR TEXT...: the individuals whose names hold every word of TEXT, as GoTo Name
// finds them, one line each: RIN, name, birth year, death year.
#include "database/RIN2String.h"
#include "database/field_text.h"
#include "database/name_index.h"
#include "database/record_files.h"
#include "database/records.h"
#include "tool.h"

namespace {

// The year of a date, empty when it has none (no date, an ordinance status).
std::string YearOf(const KYNDATE& date) {
    return date.Month <= 12 && date.Year != 0 ? std::to_string(date.Year) : std::string();
}

int RunFind(kyntool::Invocation& call) {
    if (call.positional.size() < 2) throw kyntool::UsageError("needs DBDIR and at least one TEXT");
    std::string query;
    for (std::size_t i = 1; i < call.positional.size(); ++i) query += call.positional[i] + " ";
    kyntool::OpenDatabase(call.positional[0]);
    const NameIndex index = NameIndex::Read();
    const RecordFiles files;
    if (!files.AllOpen())
        throw kyntool::Failure(kyntool::Sanitize(call.positional[0]) + ": the record files could not be opened");
    for (std::size_t i : index.Find(query)) {
        const WORD rin = index[i].RIN;
        const Record person = IndivRecord(rin);
        kyntool::PrintFields({std::to_string(rin), TrimEnd(RIN2String(rin, 2)),
                              YearOf(person.Date(indiv2::BirthDate, indiv2::BirthDualYear)),
                              YearOf(person.Date(indiv2::DeathDate, indiv2::DeathDualYear))});
    }
    return 0;
}

}  // namespace

kyntool::Command kyntool::FindCommand() {
    return {
        "find",
        "DBDIR TEXT...",
        "list the individuals whose names hold every word of TEXT, as GoTo Name finds them",
        "Each word must occur in the surname, the given names or the title, without regard to case or\n"
        "accents (\"bronte char\" finds Charlotte BRONTË). One line per individual, in the order of GoTo\n"
        "Name's list (surname, given names, birth year), 4 tab-separated fields: RIN, name, birth year,\n"
        "death year (empty when not recorded). Nothing found prints nothing, with exit status 0.",
        {},
        RunFind,
    };
}
