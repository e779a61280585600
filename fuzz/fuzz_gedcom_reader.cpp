// The GEDCOM line reader over inputs of up to 1 MB (the seed is long CONC chains): whatever the bytes,
// reading takes memory and time linear in them, and the tree it gives holds together: values within
// their limit and no longer than the text could make them, tags within theirs, links that point
// forward inside the tree, damaged lines counted. Then the import of the same file.
#include <cstdint>
#include <string_view>

#include "fuzz_database.h"
#include "gedcom/import.h"
#include "gedcom/reader.h"

using kynfuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const GEDCOMFile file = ReadGEDCOM(input);
    if (!file.Error().empty()) {
        Check(file.LineCount() == 0 && file.Records().empty());
        Check(ImportGEDCOM(input, ImportOptions{}).image == nullptr);
        return 0;
    }
    const int lines = static_cast<int>(file.LineCount());
    std::size_t values = 0;
    for (int line = 0; line < lines; ++line) {
        const GEDCOMLine& l = file[line];
        Check(!l.tag.empty() && l.tag.size() <= kMostTagBytes);
        Check(l.value.size() <= kMostValueBytes && l.firstLength <= l.value.size());
        Check(l.continuations > 0 || l.firstLength == l.value.size());
        Check(l.firstChild == -1 || (l.firstChild > line && l.firstChild < lines));
        Check(l.next == -1 || (l.next > line && l.next < lines));
        values += l.value.size();
    }
    // Decoding may make a byte of a single-byte set three bytes of UTF-8; joining adds no more.
    Check(values <= 3 * size + 16);
    const GEDCOMDamage& damage = file.Damage();
    Check(damage.firstLines.size() <= damage.damagedLines && damage.firstLines.size() <= 5);
    Check(damage.longTags <= damage.damagedLines);
    const ImportResult result = ImportGEDCOM(input, ImportOptions{});
    Check(result.error.empty() == (result.image != nullptr));
    return 0;
}
