// Profile (INI) files with Windows semantics, kept line for line and replaced atomically.
#include "platform/kernel/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/kernel/kernel.h"

namespace {

ProfileWriteHook g_writeHook = nullptr;
std::string& LastWriteError() {
    static std::string value;
    return value;
}

bool Failed(const std::string& what) {
    LastWriteError() = what;
    return false;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ::strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The path of a profile file: a bare name lives in the profile directory, found in any case and
// created in upper case; a name with a directory part is used as it stands.
std::string ProfilePath(const char* file) {
    std::string name = file != nullptr ? file : "";
    if (name.find('/') != std::string::npos) return name;
    const std::string dir = kyn::ProfileDirectory();
    std::string found = kyn::FindFileNoCase(dir, name);
    struct stat st {};
    if (::lstat(found.c_str(), &st) == 0) return found;
    return dir + "/" + Upper(name);
}

// A profile file as its lines, kept byte for byte apart from the lines a write changes.
struct IniFile {
    std::vector<std::string> lines;  // without line ends
    std::string eol = "\n";
    bool exists = false;
    // Why a write must leave the file as it is ("is a directory"); empty when it may be written.
    std::string refusal;
};

// Reads the file; a directory, a FIFO or device, an unreadable or a binary file (one holding a zero
// byte) reads as missing and is never written. The open does not wait on a FIFO. A file without its
// owner's write bit is read and left as it is. A path below a regular file (ENOTDIR) is simply
// missing: a write then fails making its directory, and says so.
IniFile Read(const std::string& path) {
    IniFile ini;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) ini.refusal = "is not a readable profile file";
        return ini;
    }
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        ini.refusal = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
        ok = false;
    }
    const int flags = ok ? ::fcntl(fd, F_GETFL) : -1;
    ok = ok && flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    if (ok) {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (!ok || text.find('\0') != std::string::npos) {
        if (ini.refusal.empty()) ini.refusal = "is not a readable profile file";
        return ini;
    }
    ini.exists = true;
    if ((st.st_mode & S_IWUSR) == 0) ini.refusal = "is read-only";
    if (text.find("\r\n") != std::string::npos) ini.eol = "\r\n";
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ini.lines.push_back(std::move(line));
        start = end + 1;
    }
    return ini;
}

// The files of the operation in progress (see ProfileScope): each read once, written once at its end.
struct ScopedFile {
    IniFile ini;
    bool changed = false;
};
int g_scopeDepth = 0;
std::map<std::string, ScopedFile>& ScopedFiles() {
    static std::map<std::string, ScopedFile> value;
    return value;
}

// The file as the current operation sees it: read now, or once per ProfileScope.
IniFile& Load(const std::string& path) {
    static IniFile single;
    if (g_scopeDepth == 0) {
        single = Read(path);
        return single;
    }
    auto [at, isNew] = ScopedFiles().try_emplace(path);
    if (isNew) at->second.ini = Read(path);
    return at->second.ini;
}

// The name of a section header line, or nothing.
std::optional<std::string> SectionName(const std::string& line) {
    std::string t = Trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    size_t close = t.find(']');
    return Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

bool IsComment(const std::string& trimmed) { return !trimmed.empty() && trimmed.front() == ';'; }

// A key line: its key and value, or nothing.
std::optional<std::pair<std::string, std::string>> KeyLine(const std::string& line) {
    std::string t = Trim(line);
    if (t.empty() || IsComment(t) || t.front() == '[') return std::nullopt;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string value = Trim(t.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::make_pair(Trim(t.substr(0, eq)), value);
}

// Line range [first, end) of a section's body; first = npos when the section is absent.
struct Range {
    size_t header = std::string::npos;
    size_t end = 0;
};

Range FindSection(const IniFile& ini, const std::string& section) {
    Range r;
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        auto name = SectionName(ini.lines[i]);
        if (!name) continue;
        if (r.header != std::string::npos) {
            r.end = i;
            return r;
        }
        if (SameName(*name, section)) r.header = i;
    }
    r.end = ini.lines.size();
    return r;
}

std::optional<size_t> FindKey(const IniFile& ini, const Range& r, const std::string& key) {
    if (r.header == std::string::npos) return std::nullopt;
    for (size_t i = r.header + 1; i < r.end; ++i) {
        auto kv = KeyLine(ini.lines[i]);
        if (kv && SameName(kv->first, key)) return i;
    }
    return std::nullopt;
}

// Copies `text` into the buffer, cut to fit; returns the characters copied.
int CopyOut(const std::string& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    int n = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

// A list of names, each ended by a zero, the whole by a second zero (Windows' form for a null
// section or key); cut to fit.
int CopyList(const std::vector<std::string>& names, char* buffer, int size) {
    if (buffer == nullptr || size < 2) {
        if (buffer != nullptr && size == 1) buffer[0] = '\0';
        return 0;
    }
    int at = 0;
    for (const std::string& name : names) {
        if (at + static_cast<int>(name.size()) + 1 > size - 1) break;
        std::memcpy(buffer + at, name.data(), name.size());
        at += static_cast<int>(name.size());
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    return at;
}

std::optional<std::string> Lookup(const std::string& path, const std::string& section, const std::string& key) {
    const IniFile& ini = Load(path);
    Range r = FindSection(ini, section);
    auto line = FindKey(ini, r, key);
    if (!line) return std::nullopt;
    return KeyLine(ini.lines[*line])->second;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// The profile's directory, made when it is missing; false with the reason told.
bool MakeProfileDirectory(const std::string& path) {
    const std::string dir = DirectoryOf(path);
    if (!kyn::MakeDirectories(dir)) return Failed(dir + ": " + std::strerror(errno));
    return true;
}

// Replaces the file atomically through the one output writer: a reader sees the old or the new file,
// never half of one; a symlink is written through to its target; a file that is not regular is
// never written.
bool Save(const std::string& path, const IniFile& ini) {
    if (!MakeProfileDirectory(path)) return false;
    std::string text;
    for (const std::string& line : ini.lines) text += line + ini.eol;
    std::string reason;
    if (!kyn::WriteWholeFile(path, text, &reason, kyn::OutputRule::RegularFilesOnly, g_writeHook))
        return Failed(path + ": " + reason);
    return true;
}

// Whether a write may change the file; the reason told when not.
bool MayWrite(const std::string& path, const IniFile& ini) {
    if (!ini.refusal.empty()) return Failed(path + ": " + ini.refusal);
    return true;
}

// The write of a changed file: now, or at the end of the operation in progress.
BOOL Commit(const std::string& path, const IniFile& ini) {
    if (g_scopeDepth > 0) {
        ScopedFiles()[path].changed = true;
        // The directory is made now, so that a profile that cannot be saved is told by this write.
        return MakeProfileDirectory(path) ? TRUE : FALSE;
    }
    return Save(path, ini) ? TRUE : FALSE;
}

}  // namespace

std::string kyn::ProfileDirectory() {
    std::string dir = Env("KYNVW_CONFIG_DIR");
    if (!dir.empty()) return dir;
    std::string xdg = Env("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/kynvw";
    return kyn::HomeDirectory() + "/.config/kynvw";
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size,
                            const char* file) {
    const std::string path = ProfilePath(file);
    if (section == nullptr || key == nullptr) {
        const IniFile& ini = Load(path);
        std::vector<std::string> names;
        if (section == nullptr) {
            for (const std::string& line : ini.lines)
                if (auto name = SectionName(line)) names.push_back(*name);
        } else {
            Range r = FindSection(ini, section);
            for (size_t i = r.header + 1; r.header != std::string::npos && i < r.end; ++i)
                if (auto kv = KeyLine(ini.lines[i])) names.push_back(kv->first);
        }
        return CopyList(names, buffer, size);
    }
    auto value = Lookup(path, section, key);
    return CopyOut(value ? *value : std::string(defaultValue != nullptr ? defaultValue : ""), buffer, size);
}

// An optional sign and the leading digits; text that is no number gives 0.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
    if (section == nullptr || key == nullptr) return defaultValue;
    auto value = Lookup(ProfilePath(file), section, key);
    if (!value) return defaultValue;
    const std::string& v = *value;
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
    long long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = std::min<long long>(n * 10 + (v[i] - '0'), 1LL << 40);
    n = negative ? -n : n;
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

// A null key removes the section, a null value the key. A file that cannot be read as a profile
// (a directory, a binary file) is left alone and the write fails.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
    if (section == nullptr || *section == '\0') return FALSE;
    const std::string path = ProfilePath(file);
    IniFile& ini = Load(path);
    if (!MayWrite(path, ini)) return FALSE;
    Range r = FindSection(ini, section);
    if (key == nullptr) {
        if (r.header == std::string::npos) return TRUE;
        ini.lines.erase(ini.lines.begin() + static_cast<long>(r.header), ini.lines.begin() + static_cast<long>(r.end));
        return Commit(path, ini);
    }
    auto line = FindKey(ini, r, key);
    if (value == nullptr) {
        if (!line) return TRUE;
        ini.lines.erase(ini.lines.begin() + static_cast<long>(*line));
        return Commit(path, ini);
    }
    // Line ends in a value would break the file: they become spaces.
    std::string text = value;
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    if (line) {
        const std::string changed = KeyLine(ini.lines[*line])->first + "=" + text;
        if (ini.lines[*line] == changed) return TRUE;  // as it stands: nothing to write
        ini.lines[*line] = changed;
    } else if (r.header != std::string::npos) {
        size_t at = r.end;
        while (at > r.header + 1 && Trim(ini.lines[at - 1]).empty()) --at;
        ini.lines.insert(ini.lines.begin() + static_cast<long>(at), std::string(key) + "=" + text);
    } else {
        if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) ini.lines.emplace_back();
        ini.lines.push_back("[" + std::string(section) + "]");
        ini.lines.push_back(std::string(key) + "=" + text);
    }
    return Commit(path, ini);
}

ProfileScope::ProfileScope() { ++g_scopeDepth; }

ProfileScope::~ProfileScope() { Close(); }

bool ProfileScope::Close() {
    if (closed_) return saved_;
    closed_ = true;
    if (--g_scopeDepth > 0) return saved_ = true;
    saved_ = true;
    std::map<std::string, ScopedFile> files;
    files.swap(ScopedFiles());
    for (const auto& [path, file] : files)
        if (file.changed && !Save(path, file.ini)) saved_ = false;
    return saved_;
}

std::string kyn::DocumentsDirectory() {
    const std::string documents = Env("XDG_DOCUMENTS_DIR");
    return documents.empty() ? kyn::HomeDirectory() + "/Documents" : documents;
}

std::string kyn::DefaultPdfFolder() { return kyn::CleanPath(kyn::DocumentsDirectory() + "/KYN Viewer"); }

void kyn::SetProfileWriteHook(ProfileWriteHook hook) { g_writeHook = hook; }

const std::string& kyn::LastProfileWriteError() { return LastWriteError(); }

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, "WIN.INI");
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
    return WritePrivateProfileString(section, key, value, "WIN.INI");
}
