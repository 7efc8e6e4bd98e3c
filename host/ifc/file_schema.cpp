/*
 * Decides from one FILE_SCHEMA name whether the reader accepts it. The name is upper-cased up to a
 * brace or blank, and leading blanks are skipped. It must then start with IFC2X3, or with IFC4
 * plus an optional X1 to X3. Anything after that must be an underscore followed by capitals,
 * digits or underscores.
 */
#include "file_schema.h"

#include <string>

namespace ifc {
namespace {

bool is_suffix_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

bool is_readable_schema(std::string_view name) {
    // The name proper: up to an object identifier "{...}" or a blank.
    std::string n;
    for (char c : name) {
        if (c == '{') break;
        if (c == ' ' || c == '\t') {
            if (n.empty()) continue;
            break;
        }
        n.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    std::string_view rest;
    if (n.compare(0, 6, "IFC2X3") == 0) {
        rest = std::string_view(n).substr(6);
    } else if (n.compare(0, 4, "IFC4") == 0) {
        rest = std::string_view(n).substr(4);
        // A release letter must be followed by 1 to 3: "IFC4X4" is refused. "IFC4X" alone reaches
        // the suffix check and fails there, because 'X' is not an underscore.
        if (rest.size() >= 2 && rest[0] == 'X') {
            if (rest[1] < '1' || rest[1] > '3') return false;
            rest.remove_prefix(2);
        }
    } else {
        return false;
    }
    if (rest.empty()) return true;
    // A lone underscore is refused: "IFC4_" leaves a suffix of size 1.
    if (rest[0] != '_' || rest.size() < 2) return false;
    for (char c : rest)
        if (!is_suffix_char(c)) return false;
    return true;
}

}  // namespace ifc
