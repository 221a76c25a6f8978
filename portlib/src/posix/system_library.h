// A system library that only some connection kinds need, opened by its SONAME the first time
// one of them is used instead of at load: a program that never prints to a queue or browses
// the network does not pay for loading it and all it depends on.
#pragma once

#include <mutex>
#include <string>

namespace kovaport {

class SystemLibrary {
 public:
  // `soname` is the library's run-time name (libcups.so.2); `needed_for` says what needs it,
  // in the reason of a failure ("print queues").
  SystemLibrary(const char* soname, const char* needed_for)
      : soname_(soname), needed_for_(needed_for) {}
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // The call `name` of the library as a `Function` pointer, opening the library on first use.
  // Throws PortError (KOVAPORT_E_LIBRARY) when the library or the call is not there.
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
