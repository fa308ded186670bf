// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <dlfcn.h>

// A library of the system opened when first needed rather than linked. A library the program links
// stands, at start-up, before the toolkit's in the search for every symbol that any library looks
// up; one opened where it is needed costs a start that does not need it nothing, and where the
// toolkit has it loaded already, opening it only finds it. Never closed.
class TSystemLibrary {
  public:
    explicit TSystemLibrary(const char* soname) : handle_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)) {}

    // The library's function `name`, of type F; none where the library or the function is missing.
    template <typename F> F* Function(const char* name) const {
        return handle_ ? reinterpret_cast<F*>(dlsym(handle_, name)) : nullptr;
    }

  private:
    void* handle_;
};
