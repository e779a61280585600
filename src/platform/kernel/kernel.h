// KERNEL and run-time library operations: read-only record files, the current directory and drive,
// today's date, global memory, and the code page through which database texts are decoded.
#pragma once
#include <string>
#include <string_view>
#include "platform/types.h"

// ---- Record files -------------------------------------------------------------------------------
// Files open read-only and only read-only: there is no write mode at all. A name is found in its
// directory whatever its case (INDIV2.DAT, indiv2.dat, Indiv2.Dat), since databases come from FAT media.
constexpr int OF_READ = 0x0000;
constexpr HFILE HFILE_ERROR = -1;
constexpr int SEEK_FROM_START = 0;  // origin 0 of _llseek (Windows' FILE_BEGIN)
constexpr int SEEK_FROM_CURRENT = 1;
constexpr int SEEK_FROM_END = 2;

HFILE _lopen(const char* path, int mode);            // mode other than OF_READ: HFILE_ERROR
LONG _llseek(HFILE file, LONG offset, int origin);   // new position, or -1
UINT _lread(HFILE file, void* buffer, UINT count);   // bytes read (short at the end of the file), or 0xFFFF on error
HFILE _lclose(HFILE file);                           // 0, or HFILE_ERROR for a handle that is not open
long filelength(HFILE file);                         // length in bytes, or -1

// Reading without a seek, for the readers of records. Nothing read is kept past _lclose, so every
// operation, which opens and closes its files, sees the files as they are.
//
// FileView: the whole contents, read with one read the first time (for files read densely). The
// view stays valid until _lclose; a file that is not open gives an empty view.
// ReadFileBytes: copies bytes [offset, offset + length) that lie inside the file (fewer at its end)
// into `out` and gives their count (0 for a file that is not open): one positioned read each, until
// positioned reads have cost about as much as a whole read (at once for a small file); from then on
// the whole file is read once and copied from.
std::string_view FileView(HFILE file);
std::size_t ReadFileBytes(HFILE file, std::size_t offset, char* out, std::size_t length);

// Path of `name` inside `directory`, matched without regard to case; the plain joined path when
// no entry matches (so that opening it fails as it should).
std::string FindFileNoCase(const std::string& directory, const std::string& name);

// ---- Current directory and drive ------------------------------------------------------------------
// POSIX has no drive letters: there is one drive, the file system, numbered 0.
std::string getcwd();                 // the whole current directory path
int chdir(const std::string& path);   // 0 on success, -1 on failure
int getdisk();                        // always 0
int setdisk(int drive);               // number of drives (1); a drive other than 0 changes nothing
bool DirectoryExists(const std::string& path);
// `path` with every run of "/" one "/", every "/./" one "/" and no "/" or "/." at the end (but "/"
// itself); ".." is kept, since a symlink may stand before it.
std::string CleanPath(const std::string& path);
// Why `path` is no directory: empty when it is one, else the system's reason ("No such file or
// directory", "Not a directory" also for a file that stands there, "Permission denied").
std::string DirectoryProblem(const std::string& path);

// ---- Output files -----------------------------------------------------------------------------------
// Output of the program (an export), never a database file. FileExists: a file, or anything but a
// directory, stands at `path`. WriteWholeFile writes `bytes` beside `path` and renames the result over
// it, so an existing file is replaced only once the whole new one is written, and a failed write
// leaves it as it was; false with the reason (the system's error text) in `reason`.
bool FileExists(const std::string& path);
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* reason);

// ---- Today's date ---------------------------------------------------------------------------------
// Follows SOURCE_DATE_EPOCH when it is set, for reproducible output.
struct date {
    int da_year;
    char da_day;
    char da_mon;
};
void getdate(date* today);

// ---- Global memory --------------------------------------------------------------------------------
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);  // 0 when the block cannot be had
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);             // 0 on success

// ---- Code page of database texts --------------------------------------------------------------------
// Database texts are single bytes in a code page (1252 unless configured: 437 and 850 too); they
// are decoded to UTF-8 when read, and every std::string of the system is UTF-8 from there on.
void SetTextCodePage(int codePage);   // 1252, 437 or 850; any other value is ignored
int GetTextCodePage();
std::string DecodeText(std::string_view bytes);            // stops at the first zero byte
std::string DecodeText(std::string_view bytes, int codePage);
