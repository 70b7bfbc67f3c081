#pragma once
// StoreFile: the files of the service stand-ins: read whole or a line at a time, replaced whole
// without ever being left half written, appended to line by line; their records are lines of
// tab-separated fields.
//
// What it does not do on Linux: no file is locked. Two programs that replace one file at the
// same moment each leave a whole file, and the later rename wins.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

/// The path of a file named `name` in `folder` (which may end in '/' or be empty).
std::string joinPath(const std::string& folder, const std::string& name);

/// The file's bytes. False when it does not exist or cannot be read; `error` then says why
/// (the system's text, or that it is no regular file or too large to be one of ours), or is
/// empty when the file is simply not there.
bool readWholeFile(const std::string& path, std::string& contents, std::string& error);

/// Calls `take` with each line of the file, without its newline (a last line without one counts),
/// reading it a piece at a time, so that a file of any length is read in little memory. A line
/// longer than `longestLineBytes` is passed over. False, as for readWholeFile, when the file is
/// missing (`error` empty) or cannot be read (`error` says why; the lines before the failure
/// have been taken).
bool readEachLine(const std::string& path, std::size_t longestLineBytes,
                  const std::function<void(const std::string& line)>& take, std::string& error);

/// Deletes the temporary files that replaceFile left beside `path` when the program ended in the
/// middle of it, saying so in one log line that begins with `service`. A temporary changed in the
/// last minute is left: another program sharing the folder may still be writing it. Call it when
/// the file is first opened, before anything of this program writes it.
void removeUnfinishedReplacements(const std::string& path, const char* service);

/// Writes `contents` to a new file beside `path`, flushes it to the disk and renames it over
/// `path`, making the folder first when it is missing. False, with `error` set and the old file
/// untouched, when any step fails.
bool replaceFile(const std::string& path, const std::string& contents, std::string& error);

/// Adds one line (a newline is appended) at the end of the file, making the file and its folder
/// when they are missing, and flushes it to the disk. A last line left without its newline (a
/// write cut short) is ended first, so only that line is lost. False, with `error` set, when it
/// cannot, or when something other than a regular file is there.
bool appendLine(const std::string& path, const std::string& line, std::string& error);

/// A field of a record line: backslash, tab, newline and carriage return written as "\\", "\t",
/// "\n" and "\r", so any text fits on one line between tabs.
std::string escapeField(const std::string& text);
/// The text of an escaped field. An unknown escape keeps its letter; a lone final backslash is
/// kept.
std::string unescapeField(const std::string& field);

/// The fields of one record line, unescaped.
std::vector<std::string> splitRecord(const std::string& line);
/// One record line of the fields, escaped and joined by tabs (no newline).
std::string joinRecord(const std::vector<std::string>& fields);

/// A record of a file with its line number (from 1).
struct NumberedRecord {
    int lineNumber = 0;
    std::vector<std::string> fields;  // unescaped; at least one
};
/// The records of a text: every line but empty ones and comments ('#' first).
std::vector<NumberedRecord> recordLines(const std::string& text);

/// A whole field of decimal digits (a sign allowed) as a 64-bit integer, exact; false for
/// anything else, an empty text or a value out of range.
bool parseInteger64(const std::string& text, std::int64_t& value);

/// The lines of a text, without their newlines; a last line without a newline counts, an
/// empty text has none.
std::vector<std::string> splitLines(const std::string& text);

/// The text without spaces, tabs and carriage returns at either end.
std::string trimmed(const std::string& text);

/// One line "key = value" of a settings file, both sides trimmed; `hasEquals` is false for a
/// line without '='.
struct SettingLine {
    int lineNumber = 0;  // from 1
    std::string key;
    std::string value;
    bool hasEquals = false;
};
/// The settings lines of a text: '#' starts a comment, and empty lines are left out.
std::vector<SettingLine> settingLines(const std::string& text);

} // namespace host
