// Files: the regular files that the library reads (images, fonts, form and command files) and
// the command log, which it appends to but never creates. Each OS folder's files.cpp defines
// these.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace winkova::platform {

using InputFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opens a regular file to read. Anything else (a folder, a named pipe, a device) gives none,
// as a missing file does, and opening it never waits: a pipe without a writer would hold the
// caller forever, and a device may never end.
InputFile open_to_read(const char* path);

// The size in bytes of a regular file open to read; none when it has no size to tell.
std::optional<uint64_t> file_size(std::FILE* file);

// Appends the pieces, in order, at the end of an existing file in one write, so that entries
// of other processes sharing the file stay whole; a missing file is not created. Whether it
// was written (false also when the file could not be opened).
bool append_to_existing(const char* path, std::span<const std::string_view> pieces);

// Whether something exists at the path.
bool file_exists(const char* path);

}  // namespace winkova::platform
