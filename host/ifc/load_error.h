// The one failure of reading an IFC model: a file that cannot be read or is
// not a complete, well-formed STEP file. The message names the line and the
// record where it can, and says what was wrong.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace ifc {

class LoadError : public std::runtime_error {
public:
    LoadError(std::size_t line, const std::string& what)
        : std::runtime_error(line ? "line " + std::to_string(line) + ": " + what : what), line_(line) {}
    // 1-based line of the fault, 0 when the fault has no line (unreadable file).
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

}  // namespace ifc
