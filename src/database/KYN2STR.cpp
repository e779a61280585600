#include "database/KYN2STR.h"

#include <algorithm>
#include <cstdio>

#include "database/field_text.h"
#include "database/record_files.h"
#include "platform/kernel/kernel.h"

std::optional<SubmitterLines> ReadSubmitter() {
    const OpenedFile file(kyn::FindFileNoCase(getcwd(), "NAMADD2.DAT"));
    if (!file.IsOpen()) return std::nullopt;
    const std::string_view view = kyn::FileView(file.Handle(), NAMADD2_SIZE);
    // Fewer bytes than the file holds: a read failed, and the file is as unreadable as a missing one.
    const long length = filelength(file.Handle());
    if (length < 0 || view.size() < std::min(static_cast<std::size_t>(length), static_cast<std::size_t>(NAMADD2_SIZE)))
        return std::nullopt;
    SubmitterLines lines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const SubmitterField& field = kSubmitterFields[k];
        // The last byte of a field is its terminator's place: a text never takes it.
        if (field.offset < view.size()) lines[k] = kyn::DecodeText(view.substr(field.offset, field.length - 1));
    }
    return lines;
}

std::string Name2String(WORD Offset, HDC, WORD) {
    const std::optional<SubmitterLines> lines = ReadSubmitter();
    // Tested before the range of Offset, so an unreadable file gives "File Error" even for Offset
    // 9.
    if (!lines) return "File Error";
    if (Offset < 1 || Offset > 5) return std::string();
    // Offset counts from 1 and the array from 0: Offset 5 is lines[4].
    return (*lines)[Offset - 1];
}

std::string Date2String() {
    date today{};
    getdate(&today);
    char text[48];
    std::snprintf(text, sizeof text, "%d %s %d", static_cast<int>(today.da_day), MonthShortName(today.da_mon),
                  today.da_year);
    return text;
}
