// Profile (INI) files with Windows semantics, kept line for line and replaced atomically.
#include "platform/kernel/profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/kernel/kernel.h"

namespace {

ProfileWriteHook g_writeHook = nullptr;
std::string g_lastWriteError;

bool Failed(const std::string& what) {
    g_lastWriteError = what;
    return false;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

std::string HomeDirectory() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return "/";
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
    const std::string dir = ProfileDirectory();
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
};

// Reads the file; a directory, an unreadable or a binary file (one holding a zero byte) reads as
// missing. `unusable` reports that something is there that is no profile, so that a write leaves it
// alone. A path below a regular file (ENOTDIR) is simply missing: a write then fails making its
// directory, and says so.
IniFile Load(const std::string& path, bool* unusable = nullptr) {
    IniFile ini;
    if (unusable) *unusable = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (unusable) *unusable = errno != ENOENT && errno != ENOTDIR;
        return ini;
    }
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        char buffer[8192];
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
        if (unusable) *unusable = true;
        return ini;
    }
    ini.exists = true;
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
    IniFile ini = Load(path);
    Range r = FindSection(ini, section);
    auto line = FindKey(ini, r, key);
    if (!line) return std::nullopt;
    return KeyLine(ini.lines[*line])->second;
}

bool MakeDirectories(const std::string& dir) {
    if (dir.empty()) return true;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        errno = ENOTDIR;
        return false;
    }
    size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash))) return false;
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the whole file aside and renames it over the old one, so a reader sees the old or the new
// file, never half of one.
bool Save(const std::string& path, const IniFile& ini) {
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    if (!MakeDirectories(dir)) return Failed(dir + ": " + std::strerror(errno));
    std::string text;
    for (const std::string& line : ini.lines) text += line + ini.eol;
    std::string temp = dir + "/." + path.substr(slash + 1) + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return Failed(dir + ": " + std::strerror(errno));
    struct stat st {};
    mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && g_writeHook != nullptr) g_writeHook(name.data(), path.c_str());
    if (ok) ok = ::rename(name.data(), path.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(name.data());
        return Failed(path + ": " + std::strerror(error));
    }
    return true;
}

}  // namespace

std::string ProfileDirectory() {
    std::string dir = Env("KYNVW_CONFIG_DIR");
    if (!dir.empty()) return dir;
    std::string xdg = Env("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/kynvw";
    return HomeDirectory() + "/.config/kynvw";
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size,
                            const char* file) {
    const std::string path = ProfilePath(file);
    if (section == nullptr || key == nullptr) {
        IniFile ini = Load(path);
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
    bool unusable = false;
    IniFile ini = Load(path, &unusable);
    if (unusable) {
        Failed(path + ": " + (kyn::DirectoryExists(path) ? "is a directory" : "is not a readable profile file"));
        return FALSE;
    }
    Range r = FindSection(ini, section);
    if (key == nullptr) {
        if (r.header == std::string::npos) return TRUE;
        ini.lines.erase(ini.lines.begin() + static_cast<long>(r.header), ini.lines.begin() + static_cast<long>(r.end));
        return Save(path, ini) ? TRUE : FALSE;
    }
    auto line = FindKey(ini, r, key);
    if (value == nullptr) {
        if (!line) return TRUE;
        ini.lines.erase(ini.lines.begin() + static_cast<long>(*line));
        return Save(path, ini) ? TRUE : FALSE;
    }
    // Line ends in a value would break the file: they become spaces.
    std::string text = value;
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    if (line) {
        ini.lines[*line] = KeyLine(ini.lines[*line])->first + "=" + text;
    } else if (r.header != std::string::npos) {
        size_t at = r.end;
        while (at > r.header + 1 && Trim(ini.lines[at - 1]).empty()) --at;
        ini.lines.insert(ini.lines.begin() + static_cast<long>(at), std::string(key) + "=" + text);
    } else {
        if (!ini.lines.empty() && !Trim(ini.lines.back()).empty()) ini.lines.emplace_back();
        ini.lines.push_back("[" + std::string(section) + "]");
        ini.lines.push_back(std::string(key) + "=" + text);
    }
    return Save(path, ini) ? TRUE : FALSE;
}

std::string DocumentsDirectory() {
    const std::string documents = Env("XDG_DOCUMENTS_DIR");
    return documents.empty() ? HomeDirectory() + "/Documents" : documents;
}

std::string DefaultPdfFolder() { return kyn::CleanPath(DocumentsDirectory() + "/KYN Viewer"); }

std::string UserHomeDirectory() { return HomeDirectory(); }

void SetProfileWriteHook(ProfileWriteHook hook) { g_writeHook = hook; }

const std::string& LastProfileWriteError() { return g_lastWriteError; }

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer, int size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, "WIN.INI");
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
    return WritePrivateProfileString(section, key, value, "WIN.INI");
}
