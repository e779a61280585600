/*
 * Builds the four files of a new database as byte strings and places them in a folder once they
 * are complete. The setters compute a record's byte position and change it in memory, while Text
 * appends to the name pool and hands out the index to store in a record. A hash table over the
 * pool lets equal texts share one index. Nothing reaches the disk before WriteNewDatabase, which
 * takes back the files it placed if a later one fails.
 */
#include "database/database_writer.h"

#include <algorithm>
#include <vector>

#include "database/KYN2STR.h"
#include "database/records.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/newfiles.h"

namespace {

constexpr std::size_t kNamaddSize = 414;  // the submitter fields end at 388 + 26
constexpr std::size_t kMostTexts = 65535;
// The slot count must stay a power of two, because a hash is reduced to a slot with `& (slots -
// 1)`; doubling preserves that.
constexpr std::size_t kFirstSlots = 1 << 10;  // grown to stay at most half full: probes stay short

std::uint32_t HashOf(std::string_view bytes) {  // FNV-1a
    std::uint32_t h = 2166136261u;
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

unsigned RecordSize(DatabaseImage::File file) { return file == DatabaseImage::Indiv ? INDIV2_SIZE : MARR2_SIZE; }

}  // namespace

// Year takes the top 12 bits, then month 5, day 5 and modifier 2, high byte first. 12 Jan 1890
// with modifier 2 is 0x762000 + 0x80 + 0x30 + 2 = 0x7620B2. A date without day, month and year
// packs to 0 whatever its modifier, so it cannot make an empty record look used.
void PackDate(const KYNDATE& date, BYTE out[3]) {
    unsigned d = 0;
    if (date.Day != 0 || date.Month != 0 || date.Year != 0)
        d = (static_cast<unsigned>(date.Year & 0xFFF) << 12) | ((date.Month & 0x1F) << 7) | ((date.Day & 0x1F) << 2) |
            (date.Modifier & 3);
    out[0] = static_cast<BYTE>(d >> 16);
    out[1] = static_cast<BYTE>(d >> 8);
    out[2] = static_cast<BYTE>(d);
}

// One more record than the highest number, since record 0 exists in each file. The name pool
// starts with its blank record 0, which makes 1 the first index given to a text.
DatabaseImage::DatabaseImage(WORD highestRIN, WORD highestMRIN)
    : indiv_((static_cast<std::size_t>(highestRIN) + 1) * INDIV2_SIZE, '\0'),
      marr_((static_cast<std::size_t>(highestMRIN) + 1) * MARR2_SIZE, '\0'),
      name_(NAME2_SIZE, '\0'),
      namadd_(kNamaddSize, '\0') {
    slotHash_.assign(kFirstSlots, 0);
    slotIndex_.assign(kFirstSlots, 0);
}

// A text of the full 16 bytes has no zero byte; find then returns npos and the min keeps the whole
// field.
std::string_view DatabaseImage::StoredText(WORD index) const {
    const std::string_view field(name_.data() + static_cast<std::size_t>(index) * NAME2_SIZE + name2::NameText,
                                 name2::NameTextLength);
    return field.substr(0, std::min(field.find('\0'), field.size()));
}

// Slots depend on the table size, so every text is placed again from the pool. texts_ must already
// count the newest text, or it would be lost from the table.
void DatabaseImage::GrowSlots() {
    const std::size_t slots = slotHash_.size() * 2;
    slotHash_.assign(slots, 0);
    slotIndex_.assign(slots, 0);
    for (std::size_t index = 1; index <= texts_; ++index) {
        const std::uint32_t hash = HashOf(StoredText(static_cast<WORD>(index)));
        std::size_t slot = hash & (slots - 1);
        while (slotIndex_[slot] != 0) slot = (slot + 1) & (slots - 1);
        slotHash_[slot] = hash;
        slotIndex_[slot] = static_cast<WORD>(index);
    }
}

void DatabaseImage::SetWord(File file, WORD record, unsigned offset, WORD value) {
    std::string& b = FileBytes(file);
    const std::size_t at = static_cast<std::size_t>(record) * RecordSize(file) + offset;
    // A write beyond the last record is dropped without notice, so the image never grows past the
    // size given at construction.
    if (at + 2 > b.size()) return;
    b[at] = static_cast<char>(value & 0xFF);
    b[at + 1] = static_cast<char>(value >> 8);
}

void DatabaseImage::SetByte(File file, WORD record, unsigned offset, BYTE value) {
    std::string& b = FileBytes(file);
    const std::size_t at = static_cast<std::size_t>(record) * RecordSize(file) + offset;
    if (at < b.size()) b[at] = static_cast<char>(value);
}

WORD DatabaseImage::Word(File file, WORD record, unsigned offset) const {
    const std::string& b = file == Indiv ? indiv_ : marr_;
    const std::size_t at = static_cast<std::size_t>(record) * RecordSize(file) + offset;
    if (at + 2 > b.size()) return 0;
    return static_cast<WORD>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

void DatabaseImage::SetDate(File file, WORD record, unsigned offset, int dualOffset, const KYNDATE& date) {
    BYTE packed[3];
    PackDate(date, packed);
    for (unsigned k = 0; k < 3; ++k) SetByte(file, record, offset + k, packed[k]);
    if (dualOffset >= 0) SetByte(file, record, static_cast<unsigned>(dualOffset), static_cast<BYTE>(date.DualYear));
}

// Texts are compared after the cut to the field length, so two that differ only after byte 16 get
// the same index. The index is 0 for an empty text and also when the pool is full.
bool DatabaseImage::Text(std::string_view bytes, WORD* index) {
    *index = 0;
    bytes = bytes.substr(0, name2::NameTextLength);
    if (bytes.empty()) return true;
    const std::uint32_t hash = HashOf(bytes);
    const std::size_t mask = slotHash_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slotIndex_[slot] != 0; slot = (slot + 1) & mask) {
        // The stored hash spares most text comparisons, but only the text itself decides, as
        // different texts can share a hash.
        if (slotHash_[slot] == hash && StoredText(slotIndex_[slot]) == bytes) {
            *index = slotIndex_[slot];
            return true;
        }
    }
    // Tested after the search, so a full pool still finds texts it holds. 65535 is the highest
    // index a WORD can carry.
    if (texts_ >= kMostTexts) return false;
    const WORD next = static_cast<WORD>(++texts_);
    // The pool always holds texts_ records plus record 0, so the record appended here has exactly
    // the number `next`.
    const std::size_t at = name_.size() + name2::NameText;
    name_.append(NAME2_SIZE, '\0');
    name_.replace(at, bytes.size(), bytes.data(), bytes.size());
    slotHash_[slot] = hash;
    slotIndex_[slot] = next;
    // With 1024 slots the 513th text triggers the doubling. Free slots must remain, because a
    // probe ends only at a match or a free slot.
    if (2 * texts_ > slotHash_.size()) GrowSlots();
    *index = next;
    return true;
}

void DatabaseImage::SetSubmitterLine(int line, std::string_view bytes) {
    if (line < 1 || line > 5) return;
    const SubmitterField& field = kSubmitterFields[line - 1];
    bytes = bytes.substr(0, field.length - 1);
    // Cleared first so that a shorter text leaves no tail of an earlier one; the cut above keeps
    // the last byte zero.
    std::fill(namadd_.begin() + field.offset, namadd_.begin() + field.offset + field.length, '\0');
    namadd_.replace(field.offset, bytes.size(), bytes.data(), bytes.size());
}

bool WriteNewDatabase(kyn::Folder& folder, const DatabaseImage& image, std::string* reason) {
    const std::pair<const char*, const std::string*> files[] = {
        {"NAME2.DAT", &image.NameBytes()},
        {"NAMADD2.DAT", &image.NamaddBytes()},
        {"MARR2.DAT", &image.MarrBytes()},
        {"INDIV2.DAT", &image.IndivBytes()},
    };
    std::vector<std::string> written;
    for (const auto& [name, bytes] : files) {
        std::string why;
        if (!folder.Place(name, *bytes, nullptr, &why)) {
            // Only files this call placed are removed; the one that failed is not in the list.
            for (const std::string& placed : written) folder.RemovePlaced(placed);
            if (reason) *reason = std::string(name) + ": " + why;
            return false;
        }
        written.push_back(name);
    }
    return true;
}

bool WriteNewDatabase(const std::string& directory, const DatabaseImage& image, std::string* reason) {
    bool made = false;
    if (!PrepareNewDirectory(directory, reason, &made)) return false;
    kyn::Folder folder;
    if (folder.Open(directory, reason) && WriteNewDatabase(folder, image, reason)) return true;
    // A directory that existed before the call is left in place.
    if (made) kyn::RemoveMadeDirectory(directory);
    return false;
}
