// Sets or clears an environment variable for the life of the object, on
// Linux and on Windows (where the value is set through the wide, UTF-8-safe
// call and clearing removes the variable).
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/files/utf8_path.h"
#include "core/platform/platform.h"

namespace brevino::testing {

inline void set_variable(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    ::_wputenv_s(path_from_utf8(name).c_str(), path_from_utf8(value.value_or("")).c_str());
#else
    if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(name.c_str());
    }
#endif
}

class ScopedVariable {
  public:
    // `value` nothing clears the variable.
    ScopedVariable(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)), old_(environment_variable(name_)) {
        set_variable(name_, value);
    }
    ~ScopedVariable() { set_variable(name_, old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace brevino::testing
