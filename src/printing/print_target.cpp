#include "printing/print_target.h"

#include "platform/windows.h"

std::string KeptTargetSetting(const PrintTargetSetting& setting) {
    // A line break is never part of a profile value: it tells that the key is missing. The device
    // entry holds a whole port path, which may be long.
    char value[4096] = {};
    GetProfileString("windows", setting.key, "\n", value, sizeof value);
    return std::string(value) == "\n" ? std::string() : std::string(value);
}

bool KeepTargetSetting(const PrintTargetSetting& setting, const std::string& value) {
    return WriteProfileString("windows", setting.key, value.c_str()) != 0;
}

short DecidePaper(const std::string& chosen, short chosenPrintersOwn) {
    const short paper = kyn::PaperFromKey(chosen);
    if (paper != 0) return paper;
    if (chosenPrintersOwn != 0) return chosenPrintersOwn;
    return kyn::PdfDefaultPaper();
}
