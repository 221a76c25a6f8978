// Opening the files that graphics read (BMP and PCX files).
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace winkova {

using InputFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opens a file to read; a folder is not a file and gives none, as a missing file does.
inline InputFile open_to_read(const char* path) {
  InputFile file(std::fopen(path, "rb"), std::fclose);
  struct stat info {};
  if (file && (fstat(fileno(file.get()), &info) != 0 || S_ISDIR(info.st_mode))) file.reset();
  return file;
}

}  // namespace winkova
