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

TEST(StepText, LiftsTheNextCharacterIntoTheCurrentAlphabet) {
    // \S\ adds 0x80 to the next character's code; an apostrophe is written
    // doubled there as anywhere in a text. \PA\..\PI\ choose ISO 8859-1..9
    // for the \S\ that follow; \X\ stays ISO 8859-1.
    const Case cases[] = {
        {"\\S\\''", L"\u00a7"},                                   // 0x27 + 0x80: the section sign
        {"Para\\S\\''graph", L"Para\u00a7graph"},
        {"\\S\\''''", L"\u00a7'"},                                // then a doubled apostrophe of its own
        {"x''\\S\\''y''", L"x'\u00a7y'"},
        {"\\S\\\\", L"\u00dc"},                                   // 0x5C + 0x80
        {"\\PA\\\\S\\0", L"\u00b0"},                              // ISO 8859-1 by name
        {"\\PB\\\\S\\#\\S\\sd\\S\\<", L"\u0141\u00f3d\u017a"},    // ISO 8859-2: Lodz with its marks
        {"\\PC\\\\S\\&", L"\u0124"},                              // ISO 8859-3: H with circumflex
        {"\\PC\\\\S\\%", L"\ufffd"},                              // ISO 8859-3 leaves 0xA5 unassigned
        {"\\PD\\\\S\\\"", L"\u0138"},                             // ISO 8859-4: kra
        {"\\PE\\\\S\\<\\S\\X\\S\\`", L"\u041c\u0438\u0440"},      // ISO 8859-5: Cyrillic
        {"\\PF\\\\S\\G", L"\u0627"},                              // ISO 8859-6: alef
        {"\\PG\\\\S\\a\\S\\Y", L"\u03b1\u03a9"},                  // ISO 8859-7: Greek
        {"\\PH\\\\S\\`", L"\u05d0"},                              // ISO 8859-8: alef
        {"\\PI\\\\S\\]\\S\\~", L"\u0130\u015f"},                  // ISO 8859-9: Turkish
        {"\\PE\\\\S\\0\\PA\\\\S\\0", L"\u0410\u00b0"},            // switched back
        {"\\PE\\\\X\\B0 ok", L"\u00b0 ok"},                       // \X\ is always ISO 8859-1
        {"\\PE\\\\S\\0", L"\u0410"},
        {"\\S\\0", L"\u00b0"},                                    // each text starts in ISO 8859-1
        {"\\PJ\\x", L"\\PJ\\x"},                                  // no such alphabet: kept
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
