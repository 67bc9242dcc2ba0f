// Files that must survive a crash: a write goes to a temporary file beside the target, is
// flushed to the disk, and is renamed over the target, so a reader (or the next run after a
// kill) finds the old file or the new one, never a torn one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::services {

// Writes `bytes` as the whole new content of `path`. False, with `error` set, when the file
// could not be written; the old file is then left as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// The whole content of `path`, or nothing (with `error` set) when it is missing or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr);

// Appends one line (a newline is added) in a single write, so lines of a killed run are whole
// or absent. False, with `error` set, when it could not be written.
bool AppendLine(const std::filesystem::path& path, std::string_view line,
                std::string* error = nullptr);

}  // namespace engine::services
