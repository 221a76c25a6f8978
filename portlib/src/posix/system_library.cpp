// Opening a system library at its first use, through the dynamic loader.
#include "system_library.h"

#include <dlfcn.h>

namespace kovaport {

void* SystemLibrary::symbol(const char* name) {
  const std::lock_guard<std::mutex> hold(mutex_);
  if (!handle_) {
    // Kept open for the life of the process: the calls taken from it stay valid, and such
    // libraries keep threads and handlers of their own that do not survive being unloaded. A
    // library that could not be opened is asked for again next time.
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* why = dlerror();
      throw_missing_library(std::string(needed_for_) + " need " + soname_ + ": " +
                            (why ? why : "it cannot be loaded"));
    }
  }
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address)
    throw_missing_library(std::string(needed_for_) + " need " + soname_ + " with " + name);
  return address;
}

}  // namespace kovaport
