/*
 * Opens the record files of the current directory into the shared handles for the outermost
 * RecordFiles object, while nested objects only raise gDepth and use the same handles.
 */
#include "database/RecordFiles.h"

#include "database/KYNVW.h"

namespace {
int gDepth = 0;

HFILE openIn(const std::string& directory, const char* name) {
    return _lopen(kyn::FindFileNoCase(directory, name).c_str(), OF_READ);
}
}  // namespace

std::vector<std::string> MissingRecordFiles(const std::string& directory) {
    std::vector<std::string> missing;
    for (const char* name : RECORD_FILE_NAMES) {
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
    // Handles and RECORD_FILE_NAMES are paired by position, so both must keep the same order.
    HFILE* const handles[3] = {&hINDIV2, &hMARR2, &hNAME2};
    for (int i = 0; i < 3; ++i) *handles[i] = openIn(directory, RECORD_FILE_NAMES[i]);
}

// The owner closes the files whatever the depth, so it must outlive nested objects; HFILE_ERROR
// makes later reads see closed files.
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
