// A system library that only some work needs, opened by its SONAME the first time that work
// is done instead of at load: a program that never prints to a queue, browses the network or
// draws TrueType text does not pay for loading it and all it depends on. One loader for every
// module: the port library's kinds (libcups, Avahi), the library's font engine (fontconfig,
// FreeType) and the tools (cairo, libmicrohttpd: tools/preview/library_calls.h) each compile
// this folder's system_library.cpp into themselves.
#pragma once

#include <mutex>
#include <string>

namespace kovaport {

// How a missing library or call fails in the module that asked for it, given the reason
// ("print queues need libcups.so.2: ..."): each module that compiles system_library.cpp
// defines it (the port library throws its PortError with KOVAPORT_E_LIBRARY, the library its
// LibraryMissing, the tools theirs).
[[noreturn]] void throw_missing_library(std::string reason);

class SystemLibrary {
 public:
  // `soname` is the library's run-time name (libcups.so.2); `needed_for` says what needs it,
  // in the reason of a failure ("print queues").
  SystemLibrary(const char* soname, const char* needed_for)
      : soname_(soname), needed_for_(needed_for) {}
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // The call `name` of the library as a `Function` pointer, opening the library on first use.
  // Fails through throw_missing_library when the library or the call is not there.
  template <typename Function>
  Function call(const char* name) {
    return reinterpret_cast<Function>(symbol(name));
  }

 private:
  void* symbol(const char* name);

  const char* soname_;
  const char* needed_for_;
  std::mutex mutex_;
  void* handle_ = nullptr;
};

// A member of a struct of calls, named as the library's function and of its type: the calls of
// a library are taken together, so that one the library lacks fails before any is made.
#define KOVAPORT_LIBRARY_CALL(library, function) \
  decltype(&::function) function = (library).call<decltype(&::function)>(#function)

}  // namespace kovaport
