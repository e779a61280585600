#include "database/record_files.h"

#include <array>
#include <memory>

#include "database/KYNVW.h"
#include "database/records.h"

namespace {
int gDepth = 0;

// The records read in the current scope, by record number in direct-mapped slots: a slot counts
// only when it was filled in the current scope (its generation), so closing a scope forgets them
// all without clearing anything.
unsigned gGeneration = 1;

template <std::size_t Slots>
class ScopeRecords {
public:
    Record Get(HFILE file, WORD number, unsigned size) {
        if (gDepth == 0) return Record(file, number, size);  // no scope: nothing to keep it for
        Slot& slot = slots_[number % Slots];
        if (slot.generation != gGeneration || slot.number != number || slot.file != file) {
            slot.record = Record(file, number, size);
            slot.file = file;
            slot.number = number;
            slot.generation = gGeneration;
        }
        return slot.record;
    }

private:
    struct Slot {
        unsigned generation = 0;
        HFILE file = HFILE_ERROR;
        WORD number = 0;
        Record record;
    };
    std::array<Slot, Slots> slots_;
};

// Name texts are read in blocks of about 64 KB, each with one positioned read the first time a
// text in it is asked for in the scope: a view reads the parts of NAME2.DAT its texts lie in, and
// never more than the 65,536 texts a name index can address. (A six-generation fill needs some 500
// texts; one read each costs several times what its blocks do.)
class ScopeNames {
public:
    static constexpr unsigned kBlockRecords = 3120;  // 65,520 bytes
    static constexpr unsigned kBlocks = (65536 + kBlockRecords - 1) / kBlockRecords;
    static constexpr std::size_t kBlockBytes = std::size_t{kBlockRecords} * NAME2_SIZE;

    Record Get(HFILE file, WORD index) {
        if (gDepth == 0) return Record(file, index, NAME2_SIZE);
        const unsigned number = index / kBlockRecords;
        Block& block = blocks_[number];
        char* const bytes = data(number);
        if (block.generation != gGeneration || block.file != file) {
            block.length = kyn::ReadFileBytes(file, number * kBlockBytes, bytes, kBlockBytes);
            block.file = file;
            block.generation = gGeneration;
        }
        return Record(std::string_view(bytes, block.length), static_cast<WORD>(index % kBlockRecords), NAME2_SIZE);
    }

private:
    struct Block {
        unsigned generation = 0;
        HFILE file = HFILE_ERROR;
        std::size_t length = 0;
    };
    char* data(unsigned block) {
        if (!data_) data_ = std::make_unique_for_overwrite<char[]>(kBlocks * kBlockBytes);
        return data_.get() + block * kBlockBytes;
    }
    std::array<Block, kBlocks> blocks_;
    std::unique_ptr<char[]> data_;  // room for every block; only the blocks read are touched
};

ScopeRecords<512>& Persons() {
    static ScopeRecords<512> persons;
    return persons;
}
ScopeRecords<256>& Marriages() {
    static ScopeRecords<256> marriages;
    return marriages;
}
ScopeNames& Names() {
    static ScopeNames names;
    return names;
}

// The name as written, else in any case (_lopen looks for it only when the name is not there).
HFILE OpenIn(const std::string& directory, const char* name) {
    return _lopen((directory == "/" ? "/" + std::string(name) : directory + "/" + name).c_str(), OF_READ);
}
}  // namespace

std::vector<std::string> MissingRecordFiles(const std::string& directory) {
    std::vector<std::string> missing;
    for (const char* name : RECORD_FILE_NAMES) {
        const HFILE file = OpenIn(directory, name);
        if (file == HFILE_ERROR)
            missing.push_back(name);
        else
            _lclose(file);
    }
    return missing;
}

Record IndivRecord(WORD rin) { return Persons().Get(hINDIV2, rin, INDIV2_SIZE); }
Record MarrRecord(WORD mrin) { return Marriages().Get(hMARR2, mrin, MARR2_SIZE); }
Record NameRecord(WORD index) { return Names().Get(hNAME2, index); }

RecordFiles::RecordFiles() {
    if (gDepth++ > 0) return;
    owner_ = true;
    ++gGeneration;
    const std::string directory = getcwd();
    HFILE* const handles[3] = {&hINDIV2, &hMARR2, &hNAME2};
    for (int i = 0; i < 3; ++i) *handles[i] = OpenIn(directory, RECORD_FILE_NAMES[i]);
}

RecordFiles::~RecordFiles() {
    --gDepth;
    if (!owner_) return;
    ++gGeneration;
    for (HFILE* handle : {&hINDIV2, &hMARR2, &hNAME2}) {
        if (*handle != HFILE_ERROR) _lclose(*handle);
        *handle = HFILE_ERROR;
    }
}

bool RecordFiles::AllOpen() const { return hINDIV2 != HFILE_ERROR && hMARR2 != HFILE_ERROR && hNAME2 != HFILE_ERROR; }

bool RecordFiles::IsOpen() { return gDepth > 0; }

std::string NonRegularRecordFile(const std::string& directory) {
    for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT", "NAMADD2.DAT"}) {
        const kyn::PathKind kind = kyn::KindOfPath(kyn::FindFileNoCase(directory, name));
        if (kind != kyn::PathKind::Missing && kind != kyn::PathKind::Regular) return name;
    }
    return std::string();
}
