#include "host/services/StoreFile.h"

#include "engine/foundation/Log.h"
#include "host/files/AtomicFile.h"
#include "host/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

namespace host {

namespace {

// Readable by others, as files the program writes usually are (mkstemp alone gives 0600).
constexpr mode_t kFileMode = 0644;

std::string systemError() { return std::strerror(errno); }

bool makeFolderOf(const std::string& path, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) return true;
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = code.message();
        return false;
    }
    return true;
}

// Loops because write may store fewer bytes than asked; an interrupted write is retried, and any
// other failure returns false with errno still set for the caller.
bool writeAllBytes(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

// An empty folder leaves the name as it is, and a trailing slash is not doubled, so "data/" and
// "data" both give "data/GameCenter.txt".
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool readWholeFile(const std::string& path, std::string& contents, std::string& error) {
    error.clear();
    int failure = 0;
    // Missing returns false with the error left empty; every other outcome that is not a read
    // fills in the error.
    const FileReadOutcome outcome = readRegularFile(path, kLargestKeptFileBytes, contents, failure);
    if (outcome == FileReadOutcome::Read) return true;
    if (outcome != FileReadOutcome::Missing) error = describeFileRead(outcome, kLargestKeptFileBytes, failure);
    return false;
}

// Streams the file in pieces and hands each line to take without its newline; a line longer than
// longestLineBytes is skipped whole, including its pieces that arrive later. Empty lines in the
// middle are passed on as empty strings.
bool readEachLine(const std::string& path, std::size_t longestLineBytes,
                  const std::function<void(const std::string& line)>& take, std::string& error) {
    error.clear();
    std::string line;
    bool overlong = false; // the line being read is passed over
    // line and overlong live outside the lambda because one line can span two pieces.
    const auto takeLines = [&](const char* bytes, std::size_t size) {
        const char* const end = bytes + size;
        while (bytes != end) {
            const char* newline = static_cast<const char*>(std::memchr(bytes, '\n', end - bytes));
            const char* const stop = newline != nullptr ? newline : end;
            if (!overlong) {
                line.append(bytes, stop);
                // Once over the limit the partial text is dropped and the rest up to the next
                // newline is ignored; with a limit of 4, "abcdef\nxy" yields only "xy".
                overlong = line.size() > longestLineBytes;
                if (overlong) line.clear();
            }
            if (newline == nullptr) return;
            if (!overlong) take(line);
            line.clear();
            overlong = false;
            bytes = newline + 1;
        }
    };
    // No cap on the total size here, unlike readWholeFile; only single lines are bounded.
    constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
    int failure = 0;
    const FileReadOutcome outcome = readRegularFileInPieces(path, kNoLimit, takeLines, failure);
    if (outcome == FileReadOutcome::Read) {
        // A last line without a newline is still taken, but an empty remainder is not, so a
        // trailing newline adds no empty line.
        if (!line.empty() && !overlong) take(line);
        return true;
    }
    if (outcome != FileReadOutcome::Missing) error = describeFileRead(outcome, kNoLimit, failure);
    return false;
}

// Logs only when at least one leftover temporary file was removed.
void removeUnfinishedReplacements(const std::string& path, const char* service) {
    if (const int removed = removeStaleTemporaryFiles(path)) {
        engine::log("%s: removed %d unfinished write%s of %s", service, removed, removed == 1 ? "" : "s",
                    path.c_str());
    }
}

bool replaceFile(const std::string& path, const std::string& contents, std::string& error) {
    if (!makeFolderOf(path, error)) return false;
    int failure = 0;
    if (writeFileAtomically(path, contents.data(), contents.size(), failure)) return true;
    // failure holds an errno value from the atomic write, turned into text here.
    error = std::strerror(failure);
    return false;
}

bool appendLine(const std::string& path, const std::string& line, std::string& error) {
    if (!makeFolderOf(path, error)) return false;
    // Read and write, to look at the last byte; O_NONBLOCK so that a FIFO in its place never waits.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        error = systemError();
        return false;
    }
    struct stat info {};
    bool written = false;
    if (::fstat(fd, &info) != 0) {
        error = systemError();
    } else if (!S_ISREG(info.st_mode)) {
        error = describeFileRead(FileReadOutcome::NotRegularFile, kLargestKeptFileBytes, 0);
    } else {
        // A write cut short by the program's end leaves a last line without its newline: end it,
        // or the new line would be glued onto it and neither would read.
        char last = '\n';
        // An empty file needs no separator; a last byte that cannot be read is treated as not a
        // newline, so a separating newline is written.
        if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) != 1) last = 0;
        // The line counts as written only once fsync also succeeds.
        written = writeAllBytes(fd, (last == '\n' ? "" : "\n") + line + "\n") && fsync(fd) == 0;
        if (!written) error = systemError();
    }
    ::close(fd);
    return written;
}

// The backslash itself is escaped so that unescaping is unambiguous; tabs and newlines must go
// because they separate fields and records.
std::string escapeField(const std::string& text) {
    std::string field;
    field.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': field += "\\\\"; break;
        case '\t': field += "\\t"; break;
        case '\n': field += "\\n"; break;
        case '\r': field += "\\r"; break;
        default: field += c; break;
        }
    }
    return field;
}

// A lone trailing backslash is kept, and a backslash before any other character yields that
// character alone.
std::string unescapeField(const std::string& field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const char code = field[++i];
        text += code == 't' ? '\t' : code == 'n' ? '\n' : code == 'r' ? '\r' : code;
    }
    return text;
}

// Always yields at least one field: an empty line gives one empty field and "a\t\tb" gives three.
// For the last field the length is taken past the end, and substr stops at the end of the line.
std::vector<std::string> splitRecord(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(unescapeField(line.substr(start, tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

std::string joinRecord(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += '\t';
        line += escapeField(fields[i]);
    }
    return line;
}

// Line numbers count every line, blank and comment lines included, so a logged number matches the
// line's place in the file.
std::vector<NumberedRecord> recordLines(const std::string& text) {
    std::vector<NumberedRecord> records;
    int lineNumber = 0;
    for (const std::string& line : splitLines(text)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        records.push_back(NumberedRecord{lineNumber, splitRecord(line)});
    }
    return records;
}

// Base 10; the whole text must be consumed and fit in 64 bits, so "12x" and too-large values fail,
// while strtoll still accepts leading whitespace and a sign. errno is cleared first because
// strtoll sets it only on error.
bool parseInteger64(const std::string& text, std::int64_t& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end == text.c_str() + text.size();
}

// A trailing newline adds no empty last line, and a carriage return stays in its line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Carriage returns are stripped too, so files with CRLF line endings read the same.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Everything from the first '#' on is a comment, so a value cannot hold '#'. The key ends at the
// first '=', so "alias = a=b" gives "a=b"; a line with no '=' keeps its whole text as the key,
// with hasEquals false and an empty value.
std::vector<SettingLine> settingLines(const std::string& text) {
    std::vector<SettingLine> settings;
    int lineNumber = 0;
    for (const std::string& rawLine : splitLines(text)) {
        ++lineNumber;
        const std::string line = trimmed(rawLine.substr(0, rawLine.find('#')));
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        SettingLine setting;
        setting.lineNumber = lineNumber;
        setting.key = trimmed(line.substr(0, equals));
        setting.hasEquals = equals != std::string::npos;
        if (setting.hasEquals) setting.value = trimmed(line.substr(equals + 1));
        settings.push_back(setting);
    }
    return settings;
}

} // namespace host
