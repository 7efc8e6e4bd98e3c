/*
 * Tests forms::string_list loading and saving. It covers decoding exact bytes with and without a
 * byte order mark and with each kind of line end, ANSI output ending every line with CR LF, a
 * save-then-load round trip, reading files that other programs hold open, and failures thrown as
 * forms::file_error. Files live in a test_folder and are written and read back raw, so bytes are
 * compared exactly. hex and show print bytes and lines readably in failure messages.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "forms/string_list.h"
#include "test_folder.h"

using lines = std::vector<std::wstring>;

namespace {

// Prints each byte as two upper-case hex digits and a space, so a mismatch points at the exact
// byte.
std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

std::string show(const lines& l)
{
    std::string out = "[";
    for (const std::wstring& s : l) {
        out += "\"";
        for (wchar_t c : s) out += c < 128 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
        out += "\" ";
    }
    return out + "]";
}

}  // namespace

// Each row is written byte for byte and loaded into a list that already holds a line. The expected
// lines therefore also show that loading replaces the old content, leaving nothing for an empty
// file.
TEST(string_list, loads_files_made_byte_by_byte)
{
    ASSERT_EQ(1252u, GetACP()) << "the ANSI rows below are written for code page 1252, which Wine answers";
    struct row {
        const char* what;
        std::string bytes;
        lines want;
    };
    // Bytes that contain NUL are built as std::string with an explicit length, since a plain
    // literal would end at the first NUL.
    const std::vector<row> rows{
        {"empty file", "", {}},
        {"CR LF", "a\r\nb\r\n", {L"a", L"b"}},
        {"LF, no end at the end", "a\nb", {L"a", L"b"}},
        {"lone CR", "a\rb\r", {L"a", L"b"}},
        {"LF CR is two line ends", std::string("a\n\rb"), {L"a", L"", L"b"}},
        {"a blank line stays", "a\r\n\r\nb\r\n", {L"a", L"", L"b"}},
        {"a line end alone", "\r\n", {L""}},
        {"NUL ends the text", std::string("a\0b\nc", 5), {L"a"}},
        {"ANSI without a mark", "caf\xE9,\x96", {L"caf\u00E9,\u2013"}},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xC5\x81\xC3\xB3" "d\xC5\xBA\r\nx", {L"\u0141\u00F3d\u017A", L"x"}},
        {"UTF-16LE with its mark", std::string("\xFF\xFE" "a\0\r\0\n\0\x41\x01", 10), {L"a", L"\u0141"}},
        {"UTF-16BE with its mark", std::string("\xFE\xFF\0a\0\n\x01\x41", 8), {L"a", L"\u0141"}},
        {"UTF-16 without a mark stops at the first NUL", std::string("a\0b\0\r\0\n\0", 8), {L"a"}},
        {"the mark alone", "\xEF\xBB\xBF", {}},
    };
    test_folder folder;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::wstring path = folder.file(L"in" + std::to_wstring(i) + L".txt");
        test_folder::write(path, rows[i].bytes);
        forms::string_list list;
        list.lines = {L"old"};
        ASSERT_NO_THROW(list.load_from_file(path)) << rows[i].what;
        EXPECT_EQ(show(rows[i].want), show(list.lines)) << rows[i].what;
    }
}

// Saving turns each line into the ANSI code page and ends every line, the last one included, with
// CR LF. Characters without an exact match take a close one or the default character.
TEST(string_list, saves_ansi_lines_each_ended_by_cr_lf)
{
    ASSERT_EQ(1252u, GetACP());
    struct row {
        const char* what;
        lines in;
        std::string want;
    };
    const std::vector<row> rows{
        {"nothing", {}, ""},
        {"two lines", {L"IFC GUID,STATUS", L"abc,Done"}, "IFC GUID,STATUS\r\nabc,Done\r\n"},
        {"an empty line", {L""}, "\r\n"},
        {"best fit and the code page's own characters", {L"\u0141\u00F3d\u017A \u2013"}, "L\xF3" "dz \x96\r\n"},
        {"no best fit: the default character", {L"\u4E2D"}, "?\r\n"},
    };
    test_folder folder;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::wstring path = folder.file(L"out" + std::to_wstring(i) + L".txt");
        forms::string_list list;
        list.lines = rows[i].in;
        ASSERT_NO_THROW(list.save_to_file(path)) << rows[i].what;
        EXPECT_EQ(hex(rows[i].want), hex(test_folder::read(path))) << rows[i].what;
    }
}

// encode_lines produces the bytes without a file. A UTF-8 mark is expected only when the process
// code page is UTF-8, so the test holds on either kind of system.
TEST(string_list, marks_utf8_only_when_the_code_page_is_utf8)
{
    std::string bytes = forms::encode_lines({L"x"});
    if (GetACP() == CP_UTF8)
        EXPECT_EQ(hex("\xEF\xBB\xBFx\r\n"), hex(bytes));
    else
        EXPECT_EQ(hex("x\r\n"), hex(bytes));
}

// Lines with an empty entry, a comma and a non-ASCII letter come back unchanged after saving and
// loading.
TEST(string_list, save_then_load_gives_the_lines_back)
{
    test_folder folder;
    forms::string_list out, in;
    out.lines = {L"FF102030", L"", L"with, comma", L"caf\u00E9"};
    out.save_to_file(folder.file(L"round.txt"));
    in.load_from_file(folder.file(L"round.txt"));
    EXPECT_EQ(show(out.lines), show(in.lines));
}

// A holder opens the file first, with each access and sharing mode in turn. Loading must succeed
// against each holder and include a row the holder wrote after opening.
TEST(string_list, reads_what_is_on_disk_while_another_program_holds_the_file_open)
{
    struct row {
        const char* what;
        DWORD access;
        DWORD share;
    };
    // As a spreadsheet holds the file it shows, and as programs that may also
    // rename or delete it do.
    const std::vector<row> rows{
        {"a writer", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
        {"a reader and writer", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
        {"a writer that may delete it", GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
        {"a reader", GENERIC_READ, FILE_SHARE_READ},
    };
    test_folder folder;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::wstring path = folder.file(L"held" + std::to_wstring(i) + L".csv");
        test_folder::write(path, "IFC GUID,BATCH\r\nA1,Alpha\r\n");
        HANDLE holder = CreateFileW(path.c_str(), rows[i].access, rows[i].share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, holder) << rows[i].what;
        lines want{L"IFC GUID,BATCH", L"A1,Alpha"};
        if (rows[i].access & GENERIC_WRITE) {
            // Written by the holder after the file was opened: it is on disk.
            SetFilePointer(holder, 0, nullptr, FILE_END);
            DWORD written = 0;
            // 9 is the byte length of the appended row, CR LF included.
            WriteFile(holder, "B1,Beta\r\n", 9, &written, nullptr);
            want.push_back(L"B1,Beta");
        }
        forms::string_list list;
        EXPECT_NO_THROW(list.load_from_file(path)) << rows[i].what;
        EXPECT_EQ(show(want), show(list.lines)) << rows[i].what;
        CloseHandle(holder);
    }
}

// A missing file, an empty path, a missing folder and a file held with no sharing each throw
// file_error. After the failed load, the lines are untouched.
TEST(string_list, failures_throw_and_leave_the_lines_alone)
{
    test_folder folder;
    forms::string_list list;
    list.lines = {L"kept"};
    EXPECT_THROW(list.load_from_file(folder.file(L"missing.txt")), forms::file_error);
    EXPECT_EQ(show({L"kept"}), show(list.lines));
    EXPECT_THROW(list.load_from_file(L""), forms::file_error);
    EXPECT_THROW(list.save_to_file(folder.file(L"no such folder\\x.txt")), forms::file_error);
    EXPECT_THROW(list.save_to_file(L""), forms::file_error);

    std::wstring locked = folder.file(L"locked.txt");
    // Share mode 0 refuses every other open, for reading as well as writing, until CloseHandle.
    HANDLE h = CreateFileW(locked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_THROW(list.load_from_file(locked), forms::file_error) << "a file held open by a writer that shares nothing";
    EXPECT_THROW(list.save_to_file(locked), forms::file_error);
    CloseHandle(h);
}
