// A library that only some of kova's work needs (PDF and SVG output, the web view, the
// system's lists), opened by its SONAME when that work first asks for it instead of when kova
// starts: the other commands start without it and all it depends on.
#pragma once

#include <string>

namespace kovapreview {

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* soname);
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // The call `name` as a `Function` pointer; null, with `why` set, when the library or the call
  // is not there.
  template <typename Function>
  Function call(const char* name) {
    return reinterpret_cast<Function>(symbol(name));
  }
  // Empty while every call asked for was found; else what is missing, as
  // "libcairo.so.2 is not installed (<the loader's message>)".
  const std::string& why() const { return why_; }

 private:
  void* symbol(const char* name);

  std::string soname_;
  void* handle_;  // kept open for the life of the process
  std::string why_;
};

// A member of a struct of calls, named as the library's function and of its type; the members
// are taken in order when the struct is made.
#define WINKOVA_LOADED_CALL(library, function) \
  decltype(&::function) function = (library).call<decltype(&::function)>(#function)

}  // namespace kovapreview
