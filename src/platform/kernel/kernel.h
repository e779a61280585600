// KERNEL and run-time library operations: read-only record files, the current directory and drive,
// today's date, global memory, and the code page through which database texts are decoded.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include "platform/types.h"

// ---- Record files -------------------------------------------------------------------------------
// Files open read-only and only read-only: there is no write mode at all. A name is found in its
// directory whatever its case (INDIV2.DAT, indiv2.dat, Indiv2.Dat), since databases come from FAT media.
// Only a regular file opens: a FIFO or a device is refused at once, never waited on. Every file opened
// is a file of a database, and the output writers below refuse to write it.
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
// FileView: the first `limit` bytes (all of a shorter file), read with one read the first time (for
// files read densely); the limit is what the file's readers can address, so a huge file costs no
// more. The view stays valid until _lclose; a file that is not open gives an empty view.
// ReadFileBytes: copies bytes [offset, offset + length) that lie inside the file (fewer at its end)
// into `out` and gives their count (0 for a file that is not open): one positioned read each, until
// positioned reads have cost about as much as a whole read (at once for a small file); from then on
// the whole file is read once and copied from (never a file larger than any database file can
// usefully be: such a file is read by position only).
std::string_view FileView(HFILE file, std::size_t limit);
std::size_t ReadFileBytes(HFILE file, std::size_t offset, char* out, std::size_t length);

// Path of `name` inside `directory`, matched without regard to case: `name` itself when it is there,
// else the bytewise-smallest of the names that match (so the choice never depends on the order of
// the directory); the plain joined path when no entry matches (so that opening it fails as it should).
std::string FindFileNoCase(const std::string& directory, const std::string& name);

// What stands at `path`, links followed. Asking never opens the file, so it never waits on a FIFO.
enum class PathKind { Missing, Regular, Directory, Other };
PathKind KindOfPath(const std::string& path);

// A file opened by _lopen in this run that is still there (same device and inode), or a name beside
// one that differs from its name only in case (on a case-folding file system that is the same file).
bool IsDatabaseFile(const std::string& path);

// ---- Current directory and drive ------------------------------------------------------------------
// POSIX has no drive letters: there is one drive, the file system, numbered 0.
std::string getcwd();                 // the whole current directory path
int chdir(const std::string& path);   // 0 on success, -1 on failure
int getdisk();                        // always 0
int setdisk(int drive);               // number of drives (1); a drive other than 0 changes nothing
bool DirectoryExists(const std::string& path);
// Why `path` is no directory: empty when it is one, else the system's reason ("No such file or
// directory", "Not a directory" also for a file that stands there, "Permission denied").
std::string DirectoryProblem(const std::string& path);
// Makes `path` and the directories above it that are missing; false with errno set (ENOTDIR when a
// file stands in the way).
bool MakeDirectories(const std::string& path);
// The user's home directory: $HOME, else the password database's entry, else "/".
std::string HomeDirectory();

// ---- Output files -----------------------------------------------------------------------------------
// Every file the programs write is written here, by one rule for what stands at the path (decided by
// a stat that follows links):
//   - nothing: the file is written aside in its directory and renamed into place;
//   - a regular file, directly or through symlinks: the real file (the links' target) is replaced the
//     same way in its own directory, its mode kept; the links stay as they are;
//   - a dangling symlink: the name it points at is created;
//   - a FIFO, a device or any other non-regular file: opened and written into, never renamed over
//     (/dev/fd/N and process substitutions work so); with RegularFilesOnly it is refused instead;
//   - a directory, or a file of the open database (IsDatabaseFile): refused.
// So an existing file is replaced only once the whole new one is written, and a failed write leaves
// it as it was. False with the reason in `reason` (the system's error text, or why the target is
// refused). `beforeReplace`, when given, is called once the new contents are whole in the temporary
// file and before the rename.
enum class OutputRule { AnyFile, RegularFilesOnly };
using BeforeReplace = void (*)(const char* temporaryPath, const char* targetPath);
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* reason,
                    OutputRule rule = OutputRule::AnyFile, BeforeReplace beforeReplace = nullptr);
// `path` must be a new name: the file is written aside and linked into place (or, where the file
// system has no hard links, created with O_EXCL), so an existing file is never replaced; false with
// `taken` set when the name is in use.
bool WriteNewFile(const std::string& path, std::string_view bytes, bool* taken, std::string* reason);
// Whether WriteWholeFile could write `path` now (a temporary file can be made where one is needed);
// the reason when not.
bool CanWriteOutput(const std::string& path, std::string* reason);
// `bytes` on the standard output; false with the reason.
bool WriteStandardOutput(std::string_view bytes, std::string* reason);
// FileExists: a file, or anything but a directory, stands at `path`.
bool FileExists(const std::string& path);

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
// A byte that stands for a C1 control character (U+0080 to U+009F: 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// of 1252) is decoded as a space, so that it can never act on a terminal, a file or the screen.
void SetTextCodePage(int codePage);   // 1252, 437 or 850; any other value is ignored
int GetTextCodePage();
std::string DecodeText(std::string_view bytes);            // stops at the first zero byte
std::string DecodeText(std::string_view bytes, int codePage);
