// The house's own additions to the kernel: calls Windows does not have, in namespace kyn so that
// a reader sees at the call that they are none of its.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include "platform/types.h"

namespace kyn {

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

// Whether a directory stands at `path`.
bool DirectoryExists(const std::string& path);
// Why `path` is no directory: empty when it is one, else the system's reason ("No such file or
// directory", "Not a directory" also for a file that stands there, "Permission denied").
std::string DirectoryProblem(const std::string& path);
// `path` with every run of "/" one "/", every "/./" one "/" and no "/" or "/." at the end (but "/"
// itself); ".." is kept, since a symlink may stand before it.
std::string CleanPath(const std::string& path);

// ---- Output files -----------------------------------------------------------------------------------
// Output of the program (an export), never a database file. FileExists: a file, or anything but a
// directory, stands at `path`. WriteWholeFile writes `bytes` beside `path` and renames the result over
// it, so an existing file is replaced only once the whole new one is written, and a failed write
// leaves it as it was; false with the reason (the system's error text) in `reason`.
bool FileExists(const std::string& path);
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* reason);

// SOURCE_DATE_EPOCH, for reproducible output: its seconds since 1970 (UTC) when it is set to a
// decimal number of no sign, else -1.
long long SourceDateEpoch();

// ---- Code page of database texts --------------------------------------------------------------------
// Database texts are single bytes in a code page (1252 unless configured: 437 and 850 too); they
// are decoded to UTF-8 when read, and every std::string of the system is UTF-8 from there on.
void SetTextCodePage(int codePage);   // 1252, 437 or 850; any other value is ignored
int GetTextCodePage();
std::string DecodeText(std::string_view bytes);            // stops at the first zero byte
std::string DecodeText(std::string_view bytes, int codePage);

}  // namespace kyn
