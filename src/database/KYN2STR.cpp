#include "database/KYN2STR.h"

#include <cstdio>

#include "database/RecordFiles.h"
#include "platform/kernel/kernel.h"

const char* MonthShortName(int month) {
    static const char* const kNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return (month >= 1 && month <= 12) ? kNames[month - 1] : "";
}

std::string Name2String(WORD Offset, HDC, WORD) {
    const OpenedFile file(getcwd() + "/NAMADD2.DAT");
    if (!file.IsOpen()) return "File Error";
    if (Offset < 1 || Offset > 5) return std::string();
    const SubmitterField& field = SUBMITTER_FIELDS[Offset - 1];
    const std::string_view view = FileView(file.Handle(), NAMADD2_SIZE);
    if (field.offset >= view.size()) return std::string();
    // The last byte of a field is its terminator's place: a text never takes it.
    return DecodeText(view.substr(field.offset, field.length - 1));
}

std::string Date2String() {
    date today {};
    getdate(&today);
    char text[48];
    std::snprintf(text, sizeof text, "%d %s %d", static_cast<int>(today.da_day), MonthShortName(today.da_mon),
                  today.da_year);
    return text;
}
