// Today's date; SOURCE_DATE_EPOCH (seconds since 1970, UTC) fixes it for reproducible output.
#include "platform/kernel/kernel.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

constexpr long long kLastSecondOf9999 = 253402300799;  // 9999-12-31 23:59:59 UTC

// The seconds of a SOURCE_DATE_EPOCH text: decimal digits alone, from 1970 to the end of 9999; else -1.
long long EpochSeconds(const char* epoch) {
    if (epoch == nullptr || *epoch < '0' || *epoch > '9') return -1;
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    return *end == '\0' && errno == 0 && seconds <= kLastSecondOf9999 ? seconds : -1;
}

}  // namespace

long long kyn::SourceDateEpoch() { return EpochSeconds(std::getenv("SOURCE_DATE_EPOCH")); }

bool kyn::SourceDateEpochIgnored() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    return epoch != nullptr && *epoch != '\0' && EpochSeconds(epoch) < 0;
}

void getdate(date* today) {
    if (!today) return;
    std::time_t now = std::time(nullptr);
    const long long epoch = kyn::SourceDateEpoch();
    const bool fixed = epoch >= 0;
    if (fixed) now = static_cast<std::time_t>(epoch);
    std::tm parts{};
    if (fixed)
        gmtime_r(&now, &parts);
    else
        localtime_r(&now, &parts);
    today->da_year = parts.tm_year + 1900;
    today->da_day = static_cast<char>(parts.tm_mday);
    today->da_mon = static_cast<char>(parts.tm_mon + 1);
}
