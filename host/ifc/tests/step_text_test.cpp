// STEP text escapes decoded to UTF-16.
#include <gtest/gtest.h>

#include "step_text.h"

namespace {

struct Case {
    const char* raw;
    const wchar_t* want;
};

TEST(StepText, DecodesEveryEscapeForm) {
    const Case cases[] = {
        {"plain", L"plain"},
        {"", L""},
        {"it''s", L"it's"},
        {"back\\\\slash", L"back\\slash"},
        {"Wand S\\X2\\00FC\\X0\\d", L"Wand S\u00fcd"},
        {"\\X2\\04230440043E04320435043D044C\\X0\\ 1", L"\u0423\u0440\u043e\u0432\u0435\u043d\u044c 1"},
        {"Gr\\X2\\00F600DF\\X0\\e", L"Gr\u00f6\u00dfe"},
        {"Wohn\\X\\FCberbauung", L"Wohn\u00fcberbauung"},
        {"Isolex N\\S\\0 250", L"Isolex N\u00b0 250"},
        {"m\\S\\2", L"m\u00b2"},
        {"\\X4\\0001F600\\X0\\!", L"\U0001F600!"},
        {"\\PA\\x", L"x"},
        {"Tr\xC3\xA4ger", L"Tr\u00e4ger"},          // raw UTF-8, which some writers emit
        {"Tr\xE4ger", L"Tr\u00e4ger"},              // raw ISO 8859-1
        {"\\X2\\00FC", L"\\X2\\00FC"},              // not closed: kept as it stands
        {"\\X\\G1", L"\\X\\G1"},                    // not hex: kept
        {"end\\", L"end\\"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std::wstring(cases[i].want), ifc::step::decode_text(cases[i].raw)) << "row " << i << ": " << cases[i].raw;
}

TEST(StepText, AsciiTextsKeepOnlyAscii) {
    EXPECT_EQ("3PB9xD$H12d9JE$nx254cN", ifc::step::decode_ascii("3PB9xD$H12d9JE$nx254cN"));
    EXPECT_EQ("a'b", ifc::step::decode_ascii("a''b"));
    EXPECT_EQ("x?y", ifc::step::decode_ascii("x\\X\\FCy"));
}

}  // namespace
