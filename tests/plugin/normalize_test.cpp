// The text cleaning of the export and the name dialog: commas, double quotes
// and line breaks go, whatever stands between them, and nothing else does.

#include <gtest/gtest.h>

#include <string>

#include "plugin/plugin.h"
#include "tests/support/test_paths.h"

namespace {

using test_support::narrow;

TEST(Normalize, drops_commas_double_quotes_and_every_cr_and_lf) {
  struct Row {
    const wchar_t* text;
    const wchar_t* want;
  };
  const Row rows[] = {
      // 0-3: nothing to drop; blanks, tabs and other separators stay.
      {L"", L""},
      {L"Beam 1", L"Beam 1"},
      {L" a\tb ", L" a\tb "},
      {L"a\u0085b\u2028c;d'e", L"a\u0085b\u2028c;d'e"},
      // 4-6: commas and double quotes, alone and together.
      {L"a,b,,c", L"abc"},
      {L"\"a\"\"b\"", L"ab"},
      {L",\",\"", L""},
      // 7-13: CR LF, LF and a lone CR, inside and at either end.
      {L"a\r\nb", L"ab"},
      {L"a\nb\n", L"ab"},
      {L"a\rb", L"ab"},
      {L"\ra\r", L"a"},
      {L"\r", L""},
      {L"a\n\rb", L"ab"},      // LF CR is no pair: both go
      {L"a\r\r\n\nb", L"ab"},  // a lone CR, a pair and a lone LF
      // 14-17: a comma or a double quote between CR and LF.
      {L"x\r,\ny", L"xy"},
      {L"x\r\"\ny", L"xy"},
      {L"x\r,\"\ny", L"xy"},
      {L"x\r,a\ny", L"xay"},
      // 18-20: the steps in turn: commas and quotes first, then CR LF pairs,
      // then lone LFs, then what CR is left, none of which brings one back.
      {L"\r,\r\n\"\n", L""},
      {L"A,\r\n\"B\"\n\rC\r", L"ABC"},
      {L"\n\r\n\r", L""},
  };
  int i = 0;
  for (const Row& row : rows) {
    EXPECT_EQ(std::wstring(row.want), Plugin::normalize(row.text)) << "row " << i << ": " << narrow(row.want);
    ++i;
  }
}

// The export appends the cleaned fields to its line as it builds it.
TEST(Normalize, appending_keeps_what_the_line_held) {
  std::wstring line = L"g1,\"B,1\",";
  Plugin::append_normalized(line, L"x\r,\ny\r");
  line += L',';
  Plugin::append_normalized(line, L"");
  line += L',';
  Plugin::append_normalized(line, L"\"t\"");
  EXPECT_EQ(L"g1,\"B,1\",xy,,t", line);
}

}  // namespace
