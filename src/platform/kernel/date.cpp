// Today's date; SOURCE_DATE_EPOCH (seconds since 1970, UTC) fixes it for reproducible output.
#include "platform/kernel/kernel.h"

#include <cstdlib>
#include <ctime>

void getdate(date* today) {
    if (!today) return;
    std::time_t now = std::time(nullptr);
    bool fixed = false;
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        long long seconds = std::strtoll(epoch, &end, 10);
        if (end != epoch && *end == '\0' && seconds >= 0) {
            now = static_cast<std::time_t>(seconds);
            fixed = true;
        }
    }
    std::tm parts {};
    if (fixed) gmtime_r(&now, &parts);
    else localtime_r(&now, &parts);
    today->da_year = parts.tm_year + 1900;
    today->da_day = static_cast<char>(parts.tm_mday);
    today->da_mon = static_cast<char>(parts.tm_mon + 1);
}
