// The GEDCOM import over arbitrary files: the character sets, the line reader, the mapping and the
// dates. Besides crashes it checks what the viewer relies on in the database made: whole records,
// every link and name index inside its file, child chains and marriage chains that end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/records.h"
#include "fuzz_database.h"
#include "gedcom/charset.h"
#include "gedcom/import.h"

using kynfuzz::Check;

namespace {

// Reads a little-endian word from the record files, the step on which the target below builds its
// checks. The target imports the input, then goes through the individuals and the marriages of the
// resulting image, comparing each link with the number of records in the file it points into. Date
// parsing and character set conversion follow on the same input, whether or not the import
// succeeded.
WORD WordAt(const std::string& bytes, std::size_t at) {
    return static_cast<WORD>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static const int codePages[] = {1252, 437, 850};
    ImportOptions options;
    // The input's size picks the code page, so 100 bytes (100 % 3 = 1) are imported with 437.
    options.codePage = codePages[size % 3];
    const ImportResult result = ImportGEDCOM(input, options);
    if (!result.error.empty()) {
        Check(result.image == nullptr);
    } else {
        const DatabaseImage& image = *result.image;
        const std::string& indiv = image.IndivBytes();
        const std::string& marr = image.MarrBytes();
        Check(indiv.size() % INDIV2_SIZE == 0 && indiv.size() >= INDIV2_SIZE);
        Check(marr.size() % MARR2_SIZE == 0 && marr.size() >= MARR2_SIZE);
        // There is one name record more than TextCount(), so valid text indexes run from 0 to
        // TextCount() inclusive.
        Check(image.NameBytes().size() == (image.TextCount() + 1) * NAME2_SIZE);
        Check(image.NamaddBytes().size() == 414);
        const std::size_t rins = indiv.size() / INDIV2_SIZE, mrins = marr.size() / MARR2_SIZE;
        const std::size_t texts = image.TextCount() + 1;
        // Strictly less, because record 0 is not counted: 3 individuals need at least 4 records.
        Check(result.summary.individuals < rins && result.summary.families < mrins);
        for (std::size_t r = 0; r < rins; ++r) {
            const std::size_t at = r * INDIV2_SIZE;
            for (unsigned offset : {indiv2::Surname, indiv2::Given1, indiv2::Given2, indiv2::Given3, indiv2::Title,
                                    indiv2::BaptismTemple, indiv2::EndowmentTemple, indiv2::SealingToParentTemple})
                Check(WordAt(indiv, at + offset) < texts);
            for (unsigned offset :
                 {indiv2::BirthPlace1, indiv2::ChristeningPlace1, indiv2::DeathPlace1, indiv2::BurialPlace1})
                for (unsigned k = 0; k < 4; ++k) Check(WordAt(indiv, at + offset + 2 * k) < texts);
            Check(WordAt(indiv, at + indiv2::NextSiblingRIN) < rins);
            Check(WordAt(indiv, at + indiv2::OwnMRIN) < mrins);
            Check(WordAt(indiv, at + indiv2::ParentsMRIN) < mrins);
        }
        for (std::size_t m = 1; m < mrins; ++m) {
            const std::size_t at = m * MARR2_SIZE;
            for (unsigned offset : {marr2::HusbandRIN, marr2::WifeRIN, marr2::FirstChildRIN})
                Check(WordAt(marr, at + offset) < rins);
            for (unsigned offset : {marr2::HusbandNextMRIN, marr2::WifeNextMRIN})
                Check(WordAt(marr, at + offset) < mrins);
            // Every child of the chain names this marriage as its parents'; the chain ends.
            std::size_t steps = 0;
            // Following the links unchecked is possible only because the loop above has held every
            // NextSiblingRIN, and the check just before FirstChildRIN, below rins.
            for (WORD child = WordAt(marr, at + marr2::FirstChildRIN); child != 0;
                 child = WordAt(indiv, child * INDIV2_SIZE + indiv2::NextSiblingRIN)) {
                Check(WordAt(indiv, child * INDIV2_SIZE + indiv2::ParentsMRIN) == m);
                // A chain without repeats visits at most rins - 1 children, so a longer one must
                // be a loop. With 4 records, the fifth step aborts.
                Check(++steps <= rins);
            }
        }
    }
    KYNDATE date;
    (void)ReadGEDCOMDate(input.substr(0, 64), &date);
    // These limits hold for text that is no date as well, since the result of the call is ignored.
    Check(date.Day <= 31 && date.Month <= 24 && date.Year <= 4095 && date.DualYear <= 255);
    unsigned replaced = 0;
    // The size also picks the character set, 0 to 5, regardless of what the bytes hold; the
    // converted text itself is not checked.
    const std::string utf8 = DecodeGEDCOM(input, static_cast<GEDCOMCharset>(size % 6));
    (void)EncodeCodePage(utf8, options.codePage, &replaced);
    return 0;
}
