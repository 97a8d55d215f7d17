// currentStackTrace over libbacktrace (GCC's, shipped with the compiler): it reads the program's
// own DWARF debug information, so frames come as function names and source files rather than
// raw addresses inside the installed binary, whose path may name the user's home folder.

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Loop.hpp"

namespace engine {

namespace {

void ignoreError(void*, const char*, int) {}

// One state for the run, made on first use; libbacktrace keeps it for the process. Threaded:
// the storage worker may throw too.
backtrace_state* traceState() {
    static backtrace_state* state = backtrace_create_state(nullptr, 1, ignoreError, nullptr);
    return state;
}

std::string demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

std::string withoutFolder(const char* path) {
    const std::string text(path);
    const auto cut = text.find_last_of("/\\");
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

int addFrame(void* data, std::uintptr_t, const char* filename, int line, const char* function) {
    if (!function) return 0;  // no debug information: a system library's frame
    std::string& out = *static_cast<std::string*>(data);
    out += demangled(function);
    if (filename) out += " (" + withoutFolder(filename) + ":" + std::to_string(line) + ")";
    out += '\n';
    return 0;
}

}  // namespace

std::string currentStackTrace(int skip) {
    std::string out;
    if (backtrace_state* state = traceState()) backtrace_full(state, skip < 0 ? 0 : skip, addFrame, ignoreError, &out);
    return out;
}

}  // namespace engine
