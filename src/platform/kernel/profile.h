// Profile (INI) files with Windows semantics.
// The profile directory is $KYNVW_CONFIG_DIR, else $XDG_CONFIG_HOME/kynvw, else ~/.config/kynvw; it
// holds KYNVW.INI and WIN.INI (found in any case, created in upper case) and is created on first write.
// Section and key names match without regard to case; a missing key gives the default, a present
// empty key the empty text. Writing keeps every other section, key and comment and replaces the file
// atomically (a temporary file, then a rename) through the one output writer, so a symlinked profile is
// written through to its target. A profile that is not a regular file (a directory, a FIFO, a device)
// reads as missing and is never written; one without its owner's write bit is read and never written:
// such a write fails, with the reason in LastProfileWriteError. A file name without a directory part
// is looked up in the profile directory; a name with one is used as it stands.
#pragma once
#include <string>
#include "platform/types.h"

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size,
                            const char* file);
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// WIN.INI of the profile directory (its printer entry with the system's default: PrinterDeviceEntry,
// platform/gdi/gdi.h).
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

namespace kyn {
std::string ProfileDirectory();
}  // namespace kyn

// One operation on the profile files (the reads of the start-up, the settings of one save): while a
// scope lives, each file is read once, and its writes change that copy and are written once, when
// the outermost scope closes. A write the file cannot take fails at once, as without a scope (its
// directory is made then). Close: false when a write at the end failed (LastProfileWriteError says why).
class ProfileScope {
public:
    ProfileScope();
    ~ProfileScope();
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;
    bool Close();

private:
    bool closed_ = false;
    bool saved_ = true;
};

namespace kyn {
// Why the last profile write that failed did not go through: the path and the reason
// ("/x/plain/kynvw: Not a directory"), for a message to the user. Empty before any failure.
const std::string& LastProfileWriteError();
}  // namespace kyn

// Called by every profile write once the new contents are whole in the temporary file and before
// it is renamed over the old one (tests stop a writer there); null for none.
using ProfileWriteHook = void (*)(const char* temporaryPath, const char* profilePath);
namespace kyn {
void SetProfileWriteHook(ProfileWriteHook hook);

// The user's documents directory: XDG_DOCUMENTS_DIR, else Documents in the home directory.
std::string DocumentsDirectory();
// The PDF printer's folder when WIN.INI names no printer and CUPS has no default: <documents
// directory>/KYN Viewer. The one folder the PDF printer makes when it is missing.
std::string DefaultPdfFolder();
}  // namespace kyn
