// The file that keeps the reading record between runs: position.dat in the
// Pelorin folder of the user's roaming application data. Read once at
// start-up, written when the reader ends; written whole or not at all.
#pragma once

#include <optional>
#include <string>

namespace pelorin {

// The record file's full path; empty when the system names no roaming
// application-data folder.
std::wstring readingRecordPath();

// The file's bytes; nothing when it is missing, unreadable or larger than
// any record.
std::optional<std::string> readRecordFile(const std::wstring& path);

// Writes `bytes` to a temporary file beside `path`, then puts it in place of
// `path` in one step, making the folder first: a reader ended halfway leaves
// the old record or the new one, never a part. False on any failure (the
// temporary file is then removed).
bool writeRecordFile(const std::wstring& path, const std::string& bytes);

}  // namespace pelorin
