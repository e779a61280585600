// A GEDCOM file of long CONC chains takes memory linear in its size: kyntool importing 10 MB of
// them, measured as a child process, stays within four times the file above an empty import.
// Measured in the main build only: the sanitizers' shadow memory is not the program's.
#include <gtest/gtest.h>

#include "platform/kernel/process.h"
#include "support/TestSupport.h"

using namespace kyntest;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(ImportMemory, LongConcChainsTakeLinearMemory) {
    if (kSanitized) GTEST_SKIP() << "memory is measured in the main build only";
    TempDir work;
    const std::size_t size = 10u << 20;
    WriteFile(work.File("chains.ged"), LongConcChains(size));
    WriteFile(work.File("empty.ged"), "0 HEAD\n0 TRLR\n");
    const std::string kyntool = std::string(KYN_BINARY_DIR) + "/kyntool";
    const ChildRun empty = kyn::RunChild({kyntool, "import", work.File("empty.ged"), work.File("empty")});
    const ChildRun chains = kyn::RunChild({kyntool, "import", work.File("chains.ged"), work.File("chains")});
    ASSERT_EQ(empty.status, 0);
    ASSERT_EQ(chains.status, 0);
    EXPECT_EQ(ReadFile(work.File("chains/INDIV2.DAT")).size() % 92, 0u);
    EXPECT_LE(chains.peakResidentBytes, empty.peakResidentBytes + 4 * size)
        << "peak " << chains.peakResidentBytes << " bytes, empty import " << empty.peakResidentBytes;
}

}  // namespace
