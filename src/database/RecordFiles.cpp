#include "database/RecordFiles.h"

#include "database/KYNVW.h"

namespace {
int gDepth = 0;

HFILE openIn(const std::string& directory, const char* name) {
    const std::string path = directory + "/" + name;
    return _lopen(path.c_str(), OF_READ);
}
}  // namespace

std::vector<std::string> MissingRecordFiles(const std::string& directory) {
    std::vector<std::string> missing;
    for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}) {
        const HFILE file = openIn(directory, name);
        if (file == HFILE_ERROR) missing.push_back(name);
        else _lclose(file);
    }
    return missing;
}

RecordFiles::RecordFiles() {
    if (gDepth++ > 0) return;
    owner_ = true;
    const std::string directory = getcwd();
    hINDIV2 = openIn(directory, "INDIV2.DAT");
    hMARR2 = openIn(directory, "MARR2.DAT");
    hNAME2 = openIn(directory, "NAME2.DAT");
}

RecordFiles::~RecordFiles() {
    --gDepth;
    if (!owner_) return;
    for (HFILE* handle : {&hINDIV2, &hMARR2, &hNAME2}) {
        if (*handle != HFILE_ERROR) _lclose(*handle);
        *handle = HFILE_ERROR;
    }
}

bool RecordFiles::AllOpen() const {
    return hINDIV2 != HFILE_ERROR && hMARR2 != HFILE_ERROR && hNAME2 != HFILE_ERROR;
}

bool RecordFiles::IsOpen() { return gDepth > 0; }
