// kyntool field DBDIR ID CODE...: the text of each field code of a RIN (an MRIN for codes 88 to 91).
#include "database/RIN2String.h"
#include "database/record_files.h"
#include "tool.h"

namespace {

// Prints texts of one record, one line per field code. All codes are parsed before the database
// opens, then the ID is checked against each code's kind of record, and only then is anything
// printed. A bad code or ID thus leaves standard output empty instead of half filled.
int RunField(kyntool::Invocation& call) {
    if (call.positional.size() < 3) throw kyntool::UsageError("needs DBDIR, ID and at least one CODE");
    const WORD id = static_cast<WORD>(kyntool::ParseNumber(call.positional[1], "ID"));
    std::vector<WORD> codes;
    for (std::size_t i = 2; i < call.positional.size(); ++i)
        codes.push_back(static_cast<WORD>(kyntool::ParseNumber(call.positional[i], "CODE")));
    kyntool::OpenDatabase(call.positional[0]);
    const RecordFiles files;
    for (WORD code : codes) {  // all checked before the first line is printed
        // The same ID is checked as a RIN for codes 0 to 87 and as an MRIN for 88 to 91, so the
        // codes 2 and 88 together need both an individual and a marriage within range. A code of
        // 92 or more checks nothing.
        if (code <= 87)
            kyntool::CheckIndividual(id);
        else if (code <= 91)
            kyntool::CheckMarriage(id);
    }
    for (WORD code : codes) kyntool::PrintLine(RIN2String(id, code));
    return 0;
}

}  // namespace

kyntool::Command kyntool::FieldCommand() {
    return {
        "field",
        "DBDIR ID CODE...",
        "print the text of field CODE of record ID, one line per CODE",
        "ID is a RIN, or an MRIN for the marriage codes 88 to 91. Codes 0 to 87 are four groups of 22\n"
        "(own 0, spouse 22, father 44, mother 66): +2 name, +3 sex, +4/+5 birth date/place,\n"
        "+6/+7 christening, +8/+9 marriage, +10/+11 death, +12/+13 burial, +14/+15 baptism date/temple,\n"
        "+16/+17 endowment, +18/+19 sealing to parents, +20/+21 sealing to spouse. A code of 92 or more,\n"
        "and the record-number codes (+0, +1), give an empty line. An ID past the last individual (codes 0\n"
        "to 87) or the last marriage (88 to 91) is an error.",
        {},
        RunField,
    };
}
