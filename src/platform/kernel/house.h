// The house's own additions to the kernel: calls Windows does not have, in namespace kyn so that
// a reader sees at the call that they are none of its.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "platform/types.h"

namespace kyn {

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

// Whether the two paths name one file (the same device and inode, links followed).
bool IsSameFile(const std::string& a, const std::string& b);

// Whether a directory stands at `path`.
bool DirectoryExists(const std::string& path);
// Why `path` is no directory: empty when it is one, else the system's reason ("No such file or
// directory", "Not a directory" also for a file that stands there, "Permission denied").
std::string DirectoryProblem(const std::string& path);
// Makes `path` and the directories above it that are missing; false with errno set (ENOTDIR when a
// file stands in the way).
bool MakeDirectories(const std::string& path);
// The user's home directory: $HOME, else the password database's entry, else "/".
std::string HomeDirectory();
// `path` with every run of "/" one "/", every "/./" one "/" and no "/" or "/." at the end (but "/"
// itself); ".." is kept, since a symlink may stand before it.
std::string CleanPath(const std::string& path);

// ---- Input files ------------------------------------------------------------------------------------
// The whole contents of the file at `path` (links followed): a regular file, and with AnyFile also a
// FIFO, a pipe or a character device read to its end ("/dev/stdin" is the standard input as a shell
// gives it). A directory and a block device ("it is a block device") are refused; with
// RegularFilesOnly so is every other kind ("it must be a file, not a pipe or a device"), and a FIFO is
// never waited on. False with the reason.
enum class InputRule { AnyFile, RegularFilesOnly };
[[nodiscard]] bool ReadWholeInput(const std::string& path, std::string* bytes, std::string* reason, InputRule rule);

// ---- Output files -----------------------------------------------------------------------------------
// Every file the programs write is written here, by one rule for what stands at the path (decided by
// a stat that follows links):
//   - nothing: the file is written aside in its directory and renamed into place;
//   - a regular file, directly or through symlinks: the real file (the links' target) is replaced the
//     same way in its own directory, its mode kept; the links stay as they are;
//   - a dangling symlink: the name it points at is created;
//   - a FIFO, a character device or any other non-regular file: opened and written into, never
//     renamed over (/dev/fd/N and process substitutions work so); with RegularFilesOnly it is refused
//     instead; a FIFO that nobody reads is waited for only as SetPipeWait says;
//   - a directory, a block device ("it is a block device"), a regular file whose mode bits do not let
//     this process write it, root included ("Permission denied"), or a file of the open database
//     (IsDatabaseFile): refused.
// So an existing file is replaced only once the whole new one is written, and a failed write leaves
// it as it was. False with the reason in `reason` (the system's error text, or why the target is
// refused). `beforeReplace`, when given, is called once the new contents are whole in the temporary
// file and before the rename.
enum class OutputRule { AnyFile, RegularFilesOnly };
using BeforeReplace = void (*)(const char* temporaryPath, const char* targetPath);
[[nodiscard]] bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* reason,
                                  OutputRule rule = OutputRule::AnyFile, BeforeReplace beforeReplace = nullptr);
// `path` must be a new name: the file is placed by the one rule of folder.h (Folder::Place in the
// folder opened once), so nothing that stands at the name is ever replaced; false with `taken` set
// when the name is in use. The file is on the disk when it is placed, unless `sync` is
// Later: a job that makes many files then calls SyncFileSystemOf once at its end.
enum class Sync { Now, Later };
[[nodiscard]] bool WriteNewFile(const std::string& path, std::string_view bytes, bool* taken, std::string* reason,
                                Sync sync = Sync::Now);
// Waits until everything written to the file system that holds `directory` is on the disk; false
// with the reason.
[[nodiscard]] bool SyncFileSystemOf(const std::string& directory, std::string* reason);
// How an output that is a FIFO meets the lack of a reader: the viewer never waits (Never, the
// default: the write fails at once with "nobody is reading the pipe"); kyntool waits for its reader
// (ForReader), as a shell's redirection does. Once open, both write at the reader's pace.
enum class PipeWait { Never, ForReader };
void SetPipeWait(PipeWait wait);
// Whether WriteWholeFile could write `path` now (a temporary file can be made where one is needed);
// the reason when not.
[[nodiscard]] bool CanWriteOutput(const std::string& path, std::string* reason);
// `bytes` on the standard output; false with the reason. A reader that has gone (a closed pipe)
// ends the program by SIGPIPE instead, as a write with the signal's default action would.
[[nodiscard]] bool WriteStandardOutput(std::string_view bytes, std::string* reason);
// Gives SIGPIPE its default action, undoing an "ignore" inherited from the parent, so that a write to
// a closed pipe ends the program quietly and the shell sees a death by SIGPIPE, as coreutils end.
void RestoreBrokenPipeSignal();
// Restores SIGPIPE's default action and raises it: the end of a program whose standard output has
// no reader any more (a write failed with EPIPE).
[[noreturn]] void DieOfBrokenPipe();
// FileExists: a file, or anything but a directory, stands at `path`.
bool FileExists(const std::string& path);

// SOURCE_DATE_EPOCH, for reproducible output: its seconds since 1970 (UTC) when it is set to a
// decimal number of no sign up to the end of the year 9999, else -1. Dates and times it gives are
// UTC. SourceDateEpochIgnored: it is set, not empty, and no such number (so it is not followed).
long long SourceDateEpoch();
bool SourceDateEpochIgnored();

// ---- Code page of database texts --------------------------------------------------------------------
// Database texts are single bytes in a code page (1252 unless configured: 437 and 850 too); they
// are decoded to UTF-8 when read, and every std::string of the system is UTF-8 from there on.
// A byte that stands for a C1 control character (U+0080 to U+009F: 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// of 1252) is decoded as a space, so that it can never act on a terminal, a file or the screen.
void SetTextCodePage(int codePage);  // 1252, 437 or 850; any other value is ignored
int GetTextCodePage();
std::string DecodeText(std::string_view bytes);  // stops at the first zero byte
std::string DecodeText(std::string_view bytes, int codePage);
// The capital of the letter `codePoint` when the code page has it (é -> É in all three, ÿ -> Ÿ only
// in 1252); else `codePoint` itself (ß, and ÿ in 437 and 850).
std::uint32_t CapitalInCodePage(std::uint32_t codePoint, int codePage);
// A UTF-8 text with every letter replaced by its capital where the code page has one; a byte that
// is no UTF-8 stays as it is.
std::string CapitalsInCodePage(std::string_view utf8, int codePage);
// A text from a file or the command line made safe to show, in a message box, on a terminal or as
// one output line: every control character (below 0x20, 0x7F, and U+0080 to U+009F, also as a lone
// byte that is no UTF-8) becomes one space, so it can neither act on a terminal nor break a line.
// With `most` other than 0 the text is also cut after that many characters, with "…" for the rest
// (kMessageTextLength for a file's text inside a message: a tag name, say).
constexpr std::size_t kMessageTextLength = 64;
std::string SanitizeText(std::string_view text, std::size_t most = 0);
// Appends the UTF-8 form of the code point `cp` to `out`.
void AppendUtf8(std::string& out, std::uint32_t cp);

}  // namespace kyn
