// The start-up row's measure of the C++ runtime alone: a shared library that does nothing but
// write the label program's bytes through a std::string, so that loading it costs what loading
// libstdc++ and a library of our own costs, and no more.
#include <cstdio>
#include <string>

extern "C" __attribute__((visibility("default"))) int runtime_only_write(const char* path,
                                                                         const char* bytes,
                                                                         unsigned long length) {
  const std::string job(bytes, length);
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return 1;
  const size_t written = std::fwrite(job.data(), 1, job.size(), out);
  return std::fclose(out) != 0 || written != job.size();
}
