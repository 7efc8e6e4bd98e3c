/*
 * Scans a whole STEP physical file once, in the File constructor. The header is read only for its
 * FILE_SCHEMA names. Every DATA record is grammar-checked by the Scanner with a null output, so
 * only its id, interned type, attribute offset and line are kept. Later, parse starts a new
 * Scanner at a record's offset and fills an Attributes node list through the same grammar code.
 * Type names are interned without regard to case, ids are indexed by a dense table or a hash map,
 * and each thread keeps a pool of Attributes buffers between parses.
 */
#include "step_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ifc::step {
namespace {

// Enumeration values between their dots may hold only upper-case letters, digits and underscores;
// lower case is refused.
bool is_upper_or_digit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }
// Names may start with a letter of either case or an underscore and go on with digits; keyword()
// also takes '-', so END-ISO-10303-21 reads as one word.
bool is_keyword_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_keyword_char(char c) { return is_keyword_start(c) || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Names a character for messages. Visible ASCII is quoted; anything else, including space and
// bytes above 0x7E, is shown as its hex byte, so control or UTF-8 bytes never land raw in a
// message.
std::string printable(char c) {
    if (c >= 0x21 && c <= 0x7e) return std::string("'") + c + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", static_cast<unsigned char>(c));
    return buf;
}

// The scanner: a position in the text and the current line. Every method
// checks the grammar and throws LoadError naming the line. When `out` is
// given, the parameters it reads are appended to it.
class Scanner {
public:
    // The start position and line are given so that parse can resume at a record's '(' with the
    // line the scan saw there.
    Scanner(std::string_view text, std::size_t pos, std::uint32_t line) : t_(text), pos_(pos), line_(line) {}

    std::size_t pos() const { return pos_; }
    std::uint32_t line() const { return line_; }
    bool at_end() const { return pos_ >= t_.size(); }
    char peek() const { return pos_ < t_.size() ? t_[pos_] : '\0'; }

    // The record being scanned, named in messages ("#12=IFCWALL" or "header entry NAME").
    std::uint32_t record = 0;
    // The caller sets this around each DATA record. While it is true, fail prefixes messages with
    // "#id", adding "=TYPE" once record_type is known; otherwise it uses the header entry name
    // when one is set.
    bool in_record = false;
    std::string_view record_type;
    std::string header_entry;

    // A non-zero line overrides the current one; it is used where the error began earlier than
    // where it was found, as with an unclosed comment or text.
    [[noreturn]] void fail(const std::string& what, std::uint32_t line = 0) const {
        std::string msg;
        if (in_record) {
            msg = "#";
            msg += std::to_string(record);
            if (!record_type.empty()) {
                msg += '=';
                msg += record_type;
            }
            msg += ": ";
        } else if (!header_entry.empty()) {
            msg = "header entry " + header_entry + ": ";
        }
        msg += what;
        throw LoadError(line ? line : line_, msg);
    }

    void skip_space() {
        while (pos_ < t_.size()) {
            char c = t_[pos_];
            if (c == '\n') { ++line_; ++pos_; }
            else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') ++pos_;
            else if (c == '/' && pos_ + 1 < t_.size() && t_[pos_ + 1] == '*') {
                std::uint32_t start = line_;
                std::size_t end = t_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) fail("the comment that starts here is never closed (the file is truncated?)", start);
                count_lines(pos_, end);
                pos_ = end + 2;
            } else break;
        }
    }

    // Matches w only as a whole word. When w is followed by a letter, digit, underscore or '-',
    // false is returned and pos_ is not moved, so DATAX is not taken for DATA.
    bool accept_word(std::string_view w) {
        if (t_.substr(pos_, w.size()) != w) return false;
        std::size_t after = pos_ + w.size();
        if (after < t_.size() && (is_keyword_char(t_[after]) || t_[after] == '-')) return false;
        pos_ = after;
        return true;
    }

    // Skips space first, so an expected character may follow comments or line breaks. Reaching the
    // end of the text gets its own truncation message.
    void expect(char c, const char* what) {
        skip_space();
        if (at_end()) fail(std::string("the file ends where ") + what + " was expected: it is truncated");
        if (t_[pos_] != c) fail(std::string("expected ") + what + ", found " + printable(t_[pos_]));
        ++pos_;
    }

    // Takes letters, digits, '_' and '-' after a valid start. The returned view points into the
    // text and lives as long as it does.
    std::string_view keyword() {
        std::size_t start = pos_;
        if (!is_keyword_start(peek())) {
            if (at_end()) fail("the file ends where a name was expected: it is truncated");
            fail("expected a name, found " + printable(peek()));
        }
        while (pos_ < t_.size() && (is_keyword_char(t_[pos_]) || t_[pos_] == '-')) ++pos_;
        return t_.substr(start, pos_ - start);
    }

    // The value is checked after each digit, so the u64 cannot overflow: 4294967295 passes, and
    // 4294967296 fails on its last digit. Leading zeros are accepted.
    std::uint32_t unsigned_number(const char* what) {
        std::size_t start = pos_;
        std::uint64_t v = 0;
        while (pos_ < t_.size() && is_digit(t_[pos_])) {
            v = v * 10 + static_cast<unsigned>(t_[pos_] - '0');
            if (v > 0xFFFFFFFFull) fail(std::string(what) + " is too large");
            ++pos_;
        }
        if (pos_ == start) {
            if (at_end()) fail("the file ends inside a reference: it is truncated");
            fail(std::string("expected the digits of ") + what + ", found " + printable(peek()));
        }
        return static_cast<std::uint32_t>(v);
    }

    // '(' already current: reads the list up to and including its ')'.
    void list(std::vector<Value>* out, int depth = 0) {
        // depth counts the lists and typed values nested inside the record's outer list; past 64
        // the scan fails instead of recursing further.
        if (depth > 64) fail("lists are nested too deeply");
        // With an output, a list node is pushed first and its span set at the end, giving
        // pre-order. For (1,(2,3)) the nodes are list(span 5), 1, list(span 3), 2, 3.
        std::size_t at = out ? out->size() : 0;
        if (out) { out->push_back(Value{}); (*out)[at].kind = Value::Kind::list; }
        ++pos_;  // '('
        skip_space();
        // An empty '()' is allowed. A missing attribute, as in (1,,2), reaches parameter at the
        // second ',' and fails there.
        if (peek() == ')') {
            ++pos_;
        } else {
            for (;;) {
                parameter(out, depth);
                skip_space();
                if (at_end()) fail("the file ends inside this record: it is truncated");
                char c = t_[pos_];
                if (c == ',') { ++pos_; skip_space(); continue; }
                if (c == ')') { ++pos_; break; }
                fail("expected ',' or ')' between attributes, found " + printable(c));
            }
        }
        if (out) (*out)[at].span = static_cast<std::uint32_t>(out->size() - at);
    }

private:
    // Counts newlines in [from, to) with memchr, for comments and texts that may span many lines.
    void count_lines(std::size_t from, std::size_t to) {
        const char* p = t_.data() + from;
        const char* e = t_.data() + to;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(e - p)))) != nullptr) { ++line_; ++p; }
    }

    // Without an output nothing is stored, so the grammar-only scan allocates nothing per value.
    void push(std::vector<Value>* out, Value::Kind kind, std::string_view raw = {}) {
        if (!out) return;
        Value v;
        v.kind = kind;
        v.raw = raw;
        out->push_back(v);
    }

    // Dispatches on the first character of one attribute. Each branch leaves pos_ just after the
    // value, and the caller handles the separator that follows.
    void parameter(std::vector<Value>* out, int depth) {
        if (at_end()) fail("the file ends inside this record: it is truncated");
        char c = t_[pos_];
        switch (c) {
        case '$': ++pos_; push(out, Value::Kind::null); return;
        case '*': ++pos_; push(out, Value::Kind::derived); return;
        case '(': list(out, depth + 1); return;
        case '#': {
            ++pos_;
            // The digits must follow '#' directly; a space between them fails in unsigned_number.
            std::uint32_t id = unsigned_number("a reference");
            if (out) { push(out, Value::Kind::reference); out->back().ref = id; }
            return;
        }
        case '\'': text(out); return;
        case '"': {
            std::size_t start = ++pos_;
            while (pos_ < t_.size() && t_[pos_] != '"') {
                char h = t_[pos_];
                // Binary digits must be 0-9 or upper-case A-F. The raw digits are kept without
                // their quotes and are not converted.
                if (!is_digit(h) && !(h >= 'A' && h <= 'F')) fail("a binary value holds " + printable(h));
                ++pos_;
            }
            if (at_end()) fail("the file ends inside a binary value: it is truncated");
            push(out, Value::Kind::binary, t_.substr(start, pos_ - start));
            ++pos_;
            return;
        }
        case '.': {
            std::size_t start = ++pos_;
            while (pos_ < t_.size() && is_upper_or_digit(t_[pos_])) ++pos_;
            if (at_end()) fail("the file ends inside an enumeration value: it is truncated");
            // An enumeration must be closed by a dot, and '..' is refused because nothing lies
            // between the dots.
            if (t_[pos_] != '.' || pos_ == start) fail("malformed enumeration value (expected .NAME.)");
            push(out, Value::Kind::enumeration, t_.substr(start, pos_ - start));
            ++pos_;
            return;
        }
        default: break;
        }
        if (c == '+' || c == '-' || is_digit(c)) { number(out); return; }
        // A typed value such as IFCLABEL('x') is pushed as a typed node named as written, followed
        // by its parenthesised members.
        if (is_keyword_start(c)) {
            std::string_view name = keyword();
            std::size_t at = out ? out->size() : 0;
            push(out, Value::Kind::typed, name);
            skip_space();
            if (peek() != '(') {
                if (at_end()) fail("the file ends inside this record: it is truncated");
                fail("expected '(' after the type name " + std::string(name) + ", found " + printable(peek()));
            }
            // The typed value's members follow it directly, without a list node.
            std::size_t inner = out ? out->size() : 0;
            list(out, depth + 1);
            if (out) {
                // list pushed its own node at inner. The copy is taken before erase shifts the
                // members down one place. That node's span already counts itself, so it equals the
                // typed node plus its members: IFCLABEL('x') gives span 2.
                Value lst = (*out)[inner];
                out->erase(out->begin() + static_cast<std::ptrdiff_t>(inner));
                (*out)[at].span = lst.span;  // the typed node plus its members
            }
            return;
        }
        fail("unexpected " + printable(c) + " in the attributes");
    }

    void number(std::vector<Value>* out) {
        std::size_t start = pos_;
        if (t_[pos_] == '+' || t_[pos_] == '-') ++pos_;
        bool real = false;
        std::size_t digits = pos_;
        while (pos_ < t_.size() && is_digit(t_[pos_])) ++pos_;
        // A sign must be followed by a digit, so "+" alone or "-.5" fails.
        if (pos_ == digits) fail("malformed number");
        // The decimal magnitude, roughly: significant digits before the point
        // plus the exponent. Only a number whose magnitude comes near the
        // limit of a double is converted during the scan.
        std::size_t zeros = digits;
        while (zeros < pos_ && t_[zeros] == '0') ++zeros;
        // Leading zeros do not count: 000123.4E300 has magnitude 3 + 300 = 303. Digit counts are
        // capped at 100000, and exponent digits stop adding past that, so the long cannot
        // overflow.
        long magnitude = static_cast<long>(std::min<std::size_t>(pos_ - zeros, 100000));
        if (pos_ < t_.size() && t_[pos_] == '.') {
            real = true;
            ++pos_;
            while (pos_ < t_.size() && is_digit(t_[pos_])) ++pos_;
        }
        if (pos_ < t_.size() && (t_[pos_] == 'E' || t_[pos_] == 'e')) {
            real = true;
            ++pos_;
            bool negative = false;
            if (pos_ < t_.size() && (t_[pos_] == '+' || t_[pos_] == '-')) negative = t_[pos_++] == '-';
            std::size_t exp = pos_;
            long e = 0;
            while (pos_ < t_.size() && is_digit(t_[pos_])) {
                if (e < 100000) e = e * 10 + (t_[pos_] - '0');
                ++pos_;
            }
            if (pos_ == exp) fail("malformed number (no digits after E)");
            magnitude += negative ? -e : e;
        }
        // With no output, only a number whose magnitude passes 300 is converted. The scan
        // therefore refuses values a double cannot hold, while ordinary numbers are checked only
        // for form.
        bool near_limit = magnitude > 300;
        if (!out && !near_limit) return;
        std::string_view s = t_.substr(start, pos_ - start);
        // from_chars does not accept a leading '+'.
        if (s[0] == '+') s.remove_prefix(1);
        double v = 0;
        bool out_of_range = false;
        if (real) {
            // "1." and "1.E5" are valid STEP reals; from_chars wants a digit after the point.
            std::string tmp;
            tmp.reserve(s.size() + 1);
            // A '0' is inserted after a point that no digit follows: "1.E5" becomes "1.0E5" and
            // "1." becomes "1.0".
            for (std::size_t i = 0; i < s.size(); ++i) {
                tmp.push_back(s[i]);
                if (s[i] == '.' && (i + 1 == s.size() || !is_digit(s[i + 1]))) tmp.push_back('0');
            }
            auto r = std::from_chars(tmp.data(), tmp.data() + tmp.size(), v);
            // result_out_of_range is not a form error; below, it fails only together with
            // near_limit.
            if (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) fail("malformed number");
            out_of_range = r.ec == std::errc::result_out_of_range;
        } else {
            // An integer is read as long long and stored as a double. One beyond the range of long
            // long is read again as a double.
            long long i = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), i);
            if (r.ec == std::errc()) v = static_cast<double>(i);
            else out_of_range = std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc::result_out_of_range;  // a huge integer: kept as a double
        }
        // Too large for a double: refused rather than read as some other value.
        // (Too small rounds to zero, which is the value's nearest.)
        if (near_limit && (out_of_range || std::isinf(v)))
            fail("the number " + std::string(t_.substr(start, std::min<std::size_t>(pos_ - start, 40))) +
                 (pos_ - start > 40 ? "..." : "") + " is outside the range of a double");
        // The scan stops here. parse keeps integers in the same double field as reals, and kind
        // tells them apart.
        if (!out) return;
        push(out, real ? Value::Kind::real : Value::Kind::integer);
        out->back().real = v;
    }

    // Finds the closing quote with memchr, stepping over each doubled '' inside. raw keeps them
    // doubled and the escapes undecoded. Lines inside the text are counted once it closes.
    void text(std::vector<Value>* out) {
        std::uint32_t start_line = line_;
        std::size_t start = ++pos_;
        for (;;) {
            const void* q = std::memchr(t_.data() + pos_, '\'', t_.size() - pos_);
            if (!q) {
                count_lines(start, t_.size());
                // Lines are counted to the end of the text, but the message names the line where
                // the text began.
                fail("the text that starts here is never closed (the file is truncated?)", start_line);
            }
            std::size_t at = static_cast<std::size_t>(static_cast<const char*>(q) - t_.data());
            if (at + 1 < t_.size() && t_[at + 1] == '\'') { pos_ = at + 2; continue; }
            count_lines(start, at);
            pos_ = at + 1;
            push(out, Value::Kind::text, t_.substr(start, at - start));
            return;
        }
    }

    std::string_view t_;
    std::size_t pos_;
    std::uint32_t line_;
};

// Upper-cases ASCII letters only; every other byte is left as it is.
std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

}  // namespace

namespace {

// Storage of finished attribute lists, handed to the next parse.
struct Recycled {
    // Cleared vectors kept with their capacity, so repeated parse calls reuse memory. Being
    // thread_local, each thread has its own pool and needs no lock.
    std::vector<std::vector<Value>> nodes;
    std::vector<std::vector<std::uint32_t>> tops;
};
thread_local Recycled recycled;

}  // namespace

// Takes the most recently returned buffers when the pool has any; otherwise the vectors start
// empty.
Attributes::Attributes() {
    if (!recycled.nodes.empty()) { nodes_ = std::move(recycled.nodes.back()); recycled.nodes.pop_back(); }
    if (!recycled.tops.empty()) { top_ = std::move(recycled.tops.back()); recycled.tops.pop_back(); }
}

Attributes::~Attributes() {
    // A buffer is returned only when it has capacity, the pool holds fewer than 64, and the
    // capacity is below 65536 elements. A larger one is freed, so one huge record does not keep
    // its memory.
    if (nodes_.capacity() && recycled.nodes.size() < 64 && nodes_.capacity() < 65536) {
        nodes_.clear();
        recycled.nodes.push_back(std::move(nodes_));
    }
    if (top_.capacity() && recycled.tops.size() < 64 && top_.capacity() < 65536) {
        top_.clear();
        recycled.tops.push_back(std::move(top_));
    }
}

File::File(std::string_view text) : text_(text) {
    Scanner s(text, 0, 1);
    // These three leading bytes are skipped when present, and the line stays 1.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") s = Scanner(text, 3, 1);
    s.skip_space();
    // The magic word must come first, after any space or comments, spelled in upper case.
    if (!s.accept_word("ISO-10303-21")) throw LoadError(s.line(), "not a STEP physical file: it does not start with ISO-10303-21;");
    s.expect(';', "';' after ISO-10303-21");
    s.skip_space();
    if (!s.accept_word("HEADER")) throw LoadError(s.line(), "expected HEADER; after ISO-10303-21;");
    s.expect(';', "';' after HEADER");
    // Header entities: NAME(attributes);
    for (;;) {
        s.skip_space();
        if (s.at_end()) s.fail("the file ends inside the HEADER section: it is truncated");
        // ENDSEC ends the header. When no FILE_SCHEMA came before it, schema_line_ takes this
        // line, so schemas() is empty but schema_line() still names a line.
        if (s.accept_word("ENDSEC")) {
            if (!schema_line_) schema_line_ = s.line();
            s.expect(';', "';' after ENDSEC");
            break;
        }
        std::uint32_t line = s.line();
        // Header names are compared in upper case. Only FILE_SCHEMA is parsed into values; other
        // entries are only grammar-checked.
        std::string name = upper(s.keyword());
        s.header_entry = name;
        s.skip_space();
        if (s.peek() != '(') s.fail("expected '(' after the name");
        std::vector<Value> values;
        s.list(name == "FILE_SCHEMA" ? &values : nullptr);
        s.expect(';', "';' after the header entry");
        s.header_entry.clear();
        if (name == "FILE_SCHEMA") {
            // Text values are taken raw from any depth of the list. A FILE_SCHEMA without any text
            // fails, and a later FILE_SCHEMA adds its names and moves schema_line_.
            for (const Value& v : values)
                if (v.kind == Value::Kind::text) schemas_.emplace_back(v.raw);
            if (schemas_.empty()) throw LoadError(line, "FILE_SCHEMA names no schema");
            schema_line_ = line;
        }
    }

    std::unordered_map<std::string, std::uint32_t> upper_index;
    // type_index_ maps each exact spelling, viewed in the text, to an index, and upper_index
    // merges spellings that differ only in case. IfcWall and IFCWALL thus share one upper-case
    // entry in type_names_.
    auto intern = [&](std::string_view spelled) -> std::uint32_t {
        auto it = type_index_.find(spelled);
        if (it != type_index_.end()) return it->second;
        std::string u = upper(spelled);
        auto [uit, added] = upper_index.emplace(u, static_cast<std::uint32_t>(type_names_.size()));
        if (added) type_names_.push_back(u);
        type_index_.emplace(spelled, uit->second);
        return uit->second;
    };

    // Reserves a guess of one record per 64 bytes of text.
    records_.reserve(text.size() / 64);
    bool any_data = false;
    for (;;) {
        s.skip_space();
        if (s.at_end()) {
            if (!any_data) s.fail("the file ends before its DATA section: it is truncated");
            s.fail("the file ends without END-ISO-10303-21;: it is truncated");
        }
        // One or more DATA sections may follow the header. The scan ends at END-ISO-10303-21; and
        // reads nothing after it.
        if (s.accept_word("END-ISO-10303-21")) { s.expect(';', "';' after END-ISO-10303-21"); break; }
        if (!s.accept_word("DATA")) s.fail("expected DATA; or END-ISO-10303-21;, found " + printable(s.peek()));
        any_data = true;
        s.skip_space();
        // A DATA section may carry a parenthesised parameter list, which is checked and then
        // dropped.
        if (s.peek() == '(') s.list(nullptr);
        s.expect(';', "';' after DATA");
        for (;;) {
            s.skip_space();
            if (s.at_end()) s.fail("the file ends inside the DATA section (no ENDSEC;): it is truncated");
            if (s.accept_word("ENDSEC")) { s.expect(';', "';' after ENDSEC"); break; }
            if (s.peek() != '#') s.fail("expected a record (#id=...) or ENDSEC;, found " + printable(s.peek()));
            Record r;
            r.line = s.line();
            // Record context is cleared before the '#', so an error in the id is not blamed on the
            // previous record.
            s.in_record = false;
            s.record_type = {};
            s.expect('#', "'#'");
            r.id = s.unsigned_number("a record id");
            s.record = r.id;
            s.in_record = true;
            s.expect('=', "'=' after the record id");
            s.skip_space();
            if (s.peek() == '(') {
                // A complex instance: (NAME(...)NAME(...)). Checked, kept without a type.
                r.type = intern("");
                r.begin = s.pos();
                s.expect('(', "'('");
                for (;;) {
                    s.skip_space();
                    // The parts are NAME(...) written one after another with no commas; an empty
                    // complex instance "()" passes.
                    if (s.peek() == ')') { s.expect(')', "')'"); break; }
                    s.keyword();
                    s.skip_space();
                    if (s.peek() != '(') s.fail("expected '(' in a complex instance");
                    s.list(nullptr);
                }
            } else {
                std::string_view type = s.keyword();
                r.type = intern(type);
                s.record_type = type;
                s.skip_space();
                if (s.peek() != '(') {
                    if (s.at_end()) s.fail("the file ends inside this record: it is truncated");
                    s.fail("expected '(' after the entity name, found " + printable(s.peek()));
                }
                // begin is the '(' itself, where parse restarts list.
                r.begin = s.pos();
                s.list(nullptr);
            }
            s.expect(';', "';' at the end of the record");
            records_.push_back(r);
        }
        s.in_record = false;
    }

    // The id index: a plain table when the ids are dense enough, else a hash map.
    std::uint64_t max_id = 0;
    for (const Record& r : records_) max_id = std::max<std::uint64_t>(max_id, r.id);
    // The index is dense when the largest id is at most four per record plus 4096. So 1000 records
    // up to #8096 use an 8097-entry table, while 10 records with an id of 100000 use the hash map.
    bool dense = max_id <= 4 * static_cast<std::uint64_t>(records_.size()) + 4096;
    if (dense) by_id_.assign(static_cast<std::size_t>(max_id) + 1, 0);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        std::uint32_t earlier = 0;
        if (dense) {
            earlier = by_id_[r.id];
            // Entries are the record index plus 1, so 0 means no record. The first definition is
            // kept, and a second one throws with the first one's line.
            if (!earlier) by_id_[r.id] = static_cast<std::uint32_t>(i + 1);
        } else {
            auto [it, added] = by_id_sparse_.emplace(r.id, static_cast<std::uint32_t>(i + 1));
            if (!added) earlier = it->second;
        }
        if (earlier)
            throw LoadError(r.line, "record #" + std::to_string(r.id) + " is defined twice (first on line " +
                                        std::to_string(records_[earlier - 1].line) + ")");
    }
}

std::uint32_t File::type_of(std::string_view upper_name) const {
    // A linear search with exact comparison, so a name passed in lower case finds nothing.
    for (std::uint32_t i = 0; i < type_names_.size(); ++i)
        if (type_names_[i] == upper_name) return i;
    return UINT32_MAX;
}

const Record* File::find(std::uint32_t id) const {
    // A non-empty table means the dense index was built. A file with no records has max_id 0 and
    // gets a one-entry table, so find(0) returns null.
    if (!by_id_.empty()) {
        if (id >= by_id_.size() || by_id_[id] == 0) return nullptr;
        return &records_[by_id_[id] - 1];
    }
    auto it = by_id_sparse_.find(id);
    return it == by_id_sparse_.end() ? nullptr : &records_[it->second - 1];
}

Attributes File::parse(const Record& r) const {
    Attributes a;
    // Complex instances come back with no nodes, so size() is 0.
    if (type_names_[r.type].empty()) return a;  // complex instance: not read
    // The scanner restarts at the record's '(' with its line, so any message names the right line.
    Scanner s(text_, r.begin, r.line);
    s.record = r.id;
    s.in_record = true;
    s.record_type = type_names_[r.type];
    s.list(&a.nodes_);
    // nodes_[0] is the outer list of all attributes. top_ collects the node index of each
    // attribute, so operator[] skips nested members: for (1,(2,3)), top_ holds 1 and 2.
    for (std::size_t m : a.members(a.nodes_[0])) a.top_.push_back(static_cast<std::uint32_t>(m));
    return a;
}

std::string File::describe(const Record& r) const {
    std::string d = "#";
    d += std::to_string(r.id);
    d += '=';
    d += type_names_[r.type];
    return d;
}

}  // namespace ifc::step
