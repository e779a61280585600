// KERNEL and run-time library operations: read-only record files, the current directory and drive,
// today's date, global memory, and the code page through which database texts are decoded.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "platform/types.h"

// ---- Record files -------------------------------------------------------------------------------
// Files open read-only and only read-only: there is no write mode at all. A name is found in its
// directory whatever its case (INDIV2.DAT, indiv2.dat, Indiv2.Dat), since databases come from FAT media.
// Only a regular file opens: a FIFO or a device is refused at once, never waited on. Every file opened
// is a file of a database, and the output writers (house.h) refuse to write it.
constexpr int OF_READ = 0x0000;
constexpr HFILE HFILE_ERROR = -1;
constexpr int SEEK_FROM_START = 0;  // origin 0 of _llseek (Windows' FILE_BEGIN)
constexpr int SEEK_FROM_CURRENT = 1;
constexpr int SEEK_FROM_END = 2;

HFILE _lopen(const char* path, int mode);  // HFILE_ERROR (errno tells why) on failure or a mode other than OF_READ
LONG _llseek(HFILE file, LONG offset, int origin);  // new position, or -1
UINT _lread(HFILE file, void* buffer, UINT count);  // bytes read (short at the end of the file), or 0xFFFF on error
HFILE _lclose(HFILE file);                          // 0, or HFILE_ERROR for a handle that is not open
long filelength(HFILE file);                        // length in bytes, or -1

// ---- Current directory and drive ------------------------------------------------------------------
// POSIX has no drive letters: there is one drive, the file system, numbered 0.
std::string getcwd();                // the whole current directory path
int chdir(const std::string& path);  // 0 on success, -1 on failure
int getdisk();                       // always 0
int setdisk(int drive);              // number of drives (1); a drive other than 0 changes nothing

// ---- Today's date ---------------------------------------------------------------------------------
// Follows SOURCE_DATE_EPOCH when it is set (the date in UTC then), else the local date.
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
HGLOBAL GlobalFree(HGLOBAL block);  // 0 on success

#include "platform/kernel/house.h"  // the kernel's own additions
