// Scopes that hold database files open for exactly one operation and close them on every way out.
//
//   {
//       RecordFiles files;          // opens INDIV2.DAT, MARR2.DAT, NAME2.DAT of the current directory
//       if (!files.AllOpen()) ...   // a file that failed to open reads as zeros
//       ... readers, RIN2String ...
//   }                               // all three closed; hINDIV2/hMARR2/hNAME2 back to HFILE_ERROR
//
// Scopes nest: an inner RecordFiles inside an outer one reuses the open files and closes nothing,
// so a routine that opens the files itself may be called from an operation that already has them.
// Files are read-only: there is no other way to open them.
#pragma once
#include <string>
#include <vector>
#include "platform/kernel/kernel.h"

// The record files that make a directory a database, in the order INDIV2.DAT, MARR2.DAT, NAME2.DAT.
constexpr const char* RECORD_FILE_NAMES[3] = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"};

// The record files `directory` lacks (none of that name, in any case, can be opened for reading), in
// that order: none for a database directory.
std::vector<std::string> MissingRecordFiles(const std::string& directory);

class RecordFiles {
public:
    RecordFiles();
    ~RecordFiles();
    RecordFiles(const RecordFiles&) = delete;
    RecordFiles& operator=(const RecordFiles&) = delete;

    bool AllOpen() const;  // all three files opened
    static bool IsOpen();  // a RecordFiles scope is active

private:
    bool owner_ = false;
};

// The first of the record files of `directory` (INDIV2.DAT, MARR2.DAT, NAME2.DAT, NAMADD2.DAT, in
// any case) that is there but is no regular file (a FIFO, a device, a directory), for the message
// "MARR2.DAT is not a regular file"; empty when there is none. Such a file never opens.
std::string NonRegularRecordFile(const std::string& directory);

// One read-only file, closed at the end of the scope (the submitter file NAMADD2.DAT, for example).
class OpenedFile {
public:
    explicit OpenedFile(const std::string& path) : file_(_lopen(path.c_str(), OF_READ)) {}
    ~OpenedFile() {
        if (file_ != HFILE_ERROR) _lclose(file_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    bool IsOpen() const { return file_ != HFILE_ERROR; }
    HFILE Handle() const { return file_; }

private:
    HFILE file_;
};
