// Opening a library at its first use, through the dynamic loader.
#include "preview/loaded_library.h"

#include <dlfcn.h>

namespace kovapreview {

LoadedLibrary::LoadedLibrary(const char* soname)
    : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) {
    const char* reason = dlerror();
    why_ = soname_ + " is not installed (" + (reason ? reason : "it cannot be loaded") + ")";
  }
}

void* LoadedLibrary::symbol(const char* name) {
  if (!handle_) return nullptr;
  void* address = dlsym(handle_, name);
  if (!address && why_.empty()) why_ = soname_ + " has no " + name;
  return address;
}

}  // namespace kovapreview
