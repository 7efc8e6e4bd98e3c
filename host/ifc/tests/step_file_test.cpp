// The STEP scan: forms that must be read, and malformed or truncated files
// that must be refused with the line and the reason.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ifc_model.h"
#include "step_file.h"
#include "step_text_fixture.h"

namespace {

using ifc_test::step_file;

std::string wall(const char* id = "#20", const char* gid = "'2XPyKWY018sA1ygZKgQPtU'") {
    return std::string(id) + "=IFCWALL(" + gid + ",$,'Wall',$,$,$,$,'W1');\n";
}

// A single file mixes CRLF line ends, comments in the header, comments in the data and inside a
// record, a record spread over three lines, two records on one line, and a complex instance in
// parentheses.
TEST(StepFile, ReadsCommentsLineEndsAndSplitRecords) {
    std::string text =
        "ISO-10303-21;\r\nHEADER;/* a comment */\r\nFILE_DESCRIPTION((''),'2;1');\r\n"
        "FILE_NAME('x','',(''),(''),'','','');\r\nFILE_SCHEMA (( 'IFC4' ));\r\nENDSEC;\r\n"
        "DATA;\r\n"
        "/* comment\r\n over lines */\r\n"
        "#1 = IFCPROJECT ( '0000000000000000000001' , $ ,\r\n 'Pro;ject' /* inside */ ,\r\n $ , $ , $ , $ , $ , $ ) ;\r\n"
        "#2=(IFCLENGTHMEASURE(1.)IFCSOMETHING(#1,.T.));\r\n"
        "#3=IFCWALL('0000000000000000000002',$,'W',$,$,$,$,$);#4=IFCRELCONTAINEDINSPATIALSTRUCTURE('0000000000000000000003',$,$,$,(#3),#1);\r\n"
        "#5=IFCANY(+1.5E+2,-3,\"0FF\",1.,(),((1,2),(3)),IFCLABEL('x'),*);\r\n"
        "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    // The quoted 'Pro;ject' must not end record #1 at its semicolon. The wall's parent index 1 is
    // the project, linked through the containment relation #4, which shares a line with the wall.
    ifc::Model m = ifc::load_model_from_memory(text);
    EXPECT_EQ("IFC4", m.schema);
    ASSERT_EQ(3u, m.objects.size());
    EXPECT_EQ(L"Pro;ject", m.objects[1].name);
    EXPECT_EQ("IfcWall", m.objects[2].entity);
    EXPECT_EQ(1u, m.objects[2].parent);

    ifc::step::File f(text);
    const ifc::step::Record* r = f.find(5);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(15u, r->line);
    // Each attribute form is checked in turn. +1.5E+2 gives 150. -3 keeps the integer kind but
    // still fills real. The binary "0FF" is kept raw. () has no members and ((1,2),(3)) has two. A
    // typed value keeps its type name in raw. * reads as derived.
    ifc::step::Attributes a = f.parse(*r);
    ASSERT_EQ(8u, a.size());
    EXPECT_EQ(150.0, a[0].real);
    EXPECT_EQ(ifc::step::Value::Kind::integer, a[1].kind);
    EXPECT_EQ(-3.0, a[1].real);
    EXPECT_EQ("0FF", a[2].raw);
    EXPECT_EQ(1.0, a[3].real);
    EXPECT_EQ(0u, a.members(a[4]).size());
    EXPECT_EQ(2u, a.members(a[5]).size());
    EXPECT_EQ("IFCLABEL", a[6].raw);
    EXPECT_EQ(ifc::step::Value::Kind::derived, a[7].kind);
}

// One refused input: its text, the line the LoadError must report, and a fragment its message must
// contain.
struct Bad {
    const char* what;
    std::string text;
    std::size_t line;        // expected line of the error
    const char* message;     // expected part of the message
};

TEST(StepFile, RefusesMalformedAndTruncatedFiles) {
    const std::string good = step_file(wall());
    const Bad cases[] = {
        {"empty", "", 1, "not a STEP physical file"},
        {"not STEP", "<?xml version='1.0'?>", 1, "not a STEP physical file"},
        {"cut in the header", good.substr(0, 40), 3, "truncated"},
        {"cut inside a text", good.substr(0, good.find("'Wall'") + 3), 8, "never closed"},
        {"cut inside a record", good.substr(0, good.find(",'W1'")), 8, "truncated"},
        {"cut after a record", good.substr(0, good.find("ENDSEC;\nEND")), 9, "no ENDSEC"},
        {"no end line", good.substr(0, good.find("END-ISO")), 10, "without END-ISO-10303-21"},
        {"open comment", step_file("/* never closed\n" + wall()), 8, "comment"},
        {"missing semicolon", step_file("#20=IFCWALL('a',$,$,$,$,$,$,$)\n#21=IFCWALL('b',$,$,$,$,$,$,$);\n"), 9, "';' at the end of the record"},
        {"missing comma", step_file("#20=IFCWALL('a' $,$,$,$,$,$,$);\n"), 8, "#20=IFCWALL: expected ',' or ')'"},
        {"stray character", step_file("#20=IFCWALL('a',$,@,$,$,$,$,$);\n"), 8, "unexpected '@'"},
        {"bad number", step_file("#20=IFCCARTESIANPOINT((1.E,2.));\n"), 8, "malformed number"},
        {"bad enumeration", step_file("#20=IFCWALL('a',$,$,$,$,$,$,.T);\n"), 8, "enumeration"},
        {"no id digits", step_file("#=IFCWALL('a',$,$,$,$,$,$,$);\n"), 8, "digits of a record id"},
        {"no equals", step_file("#20 IFCWALL('a');\n"), 8, "'=' after the record id"},
        {"duplicate id", step_file(wall("#20", "'a'") + wall("#20", "'b'")), 9, "defined twice (first on line 8)"},
        {"dangling reference", step_file("#1=IFCPROJECT('p',$,$,$,$,$,$,$,$);\n#2=IFCRELAGGREGATES('r',$,$,$,#1,(#99));\n"), 9,
         "#2=IFCRELAGGREGATES: refers to #99"},
        {"GlobalId not a text", step_file("#20=IFCWALL(12,$,'Wall',$,$,$,$,$);\n"), 8, "#20=IFCWALL: GlobalId"},
        {"Name not a text", step_file("#20=IFCWALL('a',$,#3,$,$,$,$,$);\n"), 8, "Name (attribute 3) is not a text"},
        {"too few attributes", step_file("#20=IFCWALL('a',$,'Wall');\n"), 8, "has 3 attributes, at least 8 expected"},
        {"relation without list", step_file("#1=IFCPROJECT('p',$,$,$,$,$,$,$,$);\n#2=IFCRELAGGREGATES('r',$,$,$,#1,#1);\n"), 9,
         "related objects are not a list"},
        {"lists too deep", step_file("#20=IFCX(" + std::string(100, '(') + std::string(100, ')') + ");\n"), 8, "nested too deeply"},
        {"real beyond a double", step_file("#20=IFCCARTESIANPOINT((0.,\n1.E309,0.));\n"), 9,
         "#20=IFCCARTESIANPOINT: the number 1.E309 is outside the range of a double"},
        {"negative real beyond a double", step_file("#20=IFCCARTESIANPOINT((-2.5E+308));\n"), 8, "the number -2.5E+308 is outside"},
        {"small mantissa, huge exponent", step_file("#20=IFCCARTESIANPOINT((0.001E312));\n"), 8, "outside the range of a double"},
        {"integer beyond a double", step_file("#20=IFCX(" + std::string(400, '9') + ");\n"), 8, "the number 9999999999"},
        {"in a record nobody reads", step_file(wall() + "#30=IFCSOMETHING(1.E99999);\n"), 9, "#30=IFCSOMETHING: the number 1.E99999"},
        {"not an IFC schema", step_file(wall(), "CONFIG_CONTROL_DESIGN"), 5,
         "FILE_SCHEMA names 'CONFIG_CONTROL_DESIGN', which is not an IFC schema this reader reads"},
        {"an older IFC schema", step_file(wall(), "IFC2X2_FINAL"), 5, "'IFC2X2_FINAL', which is not an IFC schema"},
        {"no schema entry",
         "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('x','',(''),(''),'','','');\nENDSEC;\nDATA;\n" + wall() +
             "ENDSEC;\nEND-ISO-10303-21;\n",
         5, "the header has no FILE_SCHEMA"},
    };
    // Every row must throw a LoadError. The message must contain the row's fragment, and the
    // reported line must match.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Bad& c = cases[i];
        try {
            ifc::load_model_from_memory(c.text);
            ADD_FAILURE() << "row " << i << " (" << c.what << "): no error";
        } catch (const ifc::LoadError& e) {
            std::string msg = e.what();
            EXPECT_NE(std::string::npos, msg.find(c.message)) << "row " << i << " (" << c.what << "): want \"" << c.message << "\" in \"" << msg << "\"";
            EXPECT_EQ(c.line, e.line()) << "row " << i << " (" << c.what << "): " << msg;
            // find returning 0 means the message starts with the prefix "line N: ", where N equals
            // e.line().
            EXPECT_EQ(0u, msg.find("line " + std::to_string(c.line) + ": ")) << "row " << i << ": " << msg;
        }
    }
}

// 1.7E308 lies just inside the largest double. 1.E-400 underflows and is read as zero rather than
// refused. A zero mantissa stays zero whatever its exponent. Forty-odd leading zeros still give 1.
TEST(StepFile, ReadsNumbersUpToTheLimitsOfADouble) {
    ifc::step::File f(step_file("#20=IFCX(1.7E308,-1.7E308,1.E-400,0.E400,000000000000000000000000000000000000000001.);\n"));
    ifc::step::Attributes a = f.parse(*f.find(20));
    ASSERT_EQ(5u, a.size());
    EXPECT_EQ(1.7e308, a[0].real);
    EXPECT_EQ(-1.7e308, a[1].real);
    EXPECT_EQ(0.0, a[2].real) << "too small for a double: zero";
    EXPECT_EQ(0.0, a[3].real);
    EXPECT_EQ(1.0, a[4].real);
}

TEST(StepFile, ReadsTheIfcSchemasOnly) {
    struct Row {
        const char* schema;
        bool read;
    };
    const Row rows[] = {
        {"IFC2X3", true},       {"IFC4", true},          {"IFC4X3", true},        {"IFC4X3_ADD2", true},
        {"IFC4X3_ADD1", true},  {"IFC4X3_TC1", true},    {"IFC4X1", true},        {"IFC4X2", true},
        {"IFC4_ADD2_TC1", true}, {"IFC2X3_TC1", true},   {"ifc4x3_add2", true},   {"IFC4 { 1 0 10303 999 }", true},
        {"IFC2X2_FINAL", false}, {"IFC5", false},        {"IFC4X4", false},       {"IFC", false},
        {"IFC4X", false},        {"IFC4_", false},       {"AP214", false},        {"", false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        try {
            ifc::Model m = ifc::load_model_from_memory(step_file(wall(), rows[i].schema));
            EXPECT_TRUE(rows[i].read) << "row " << i << " (" << rows[i].schema << "): read";
            EXPECT_EQ(std::string(rows[i].schema), m.schema) << "row " << i;
            EXPECT_EQ(2u, m.objects.size()) << "row " << i;
        } catch (const ifc::LoadError& e) {
            EXPECT_FALSE(rows[i].read) << "row " << i << " (" << rows[i].schema << "): " << e.what();
            EXPECT_EQ(5u, e.line()) << "row " << i;
        }
    }
    // A file of several schemas is read when one of them is IFC.
    std::string text = step_file(wall(), "EXTRA_SCHEMA','IFC4");
    EXPECT_EQ("IFC4", ifc::load_model_from_memory(text).schema);
}

// Reads the whole sample through a 64 KiB buffer until fread returns 0, keeps the first half, and
// loads it back through the file path rather than from memory.
TEST(StepFile, RefusesATruncatedFileOnDisk) {
    // The first half of a real sample file, written to a temporary file.
    std::FILE* in = _wfopen(YOLM_IFC_FIXTURES L"\\duplex.ifc", L"rb");
    ASSERT_NE(nullptr, in) << "the sample files are missing";
    std::string bytes;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) bytes.append(buf, n);
    std::fclose(in);
    bytes.resize(bytes.size() / 2);

    wchar_t dir[MAX_PATH + 1], path[MAX_PATH + 1];
    ASSERT_NE(0u, GetTempPathW(MAX_PATH, dir));
    // A unique value of 0 makes GetTempFileNameW create the empty file itself. The later _wfopen
    // with "wb" then overwrites that file.
    ASSERT_NE(0u, GetTempFileNameW(dir, L"ifc", 0, path));
    std::FILE* out = _wfopen(path, L"wb");
    ASSERT_NE(nullptr, out);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    try {
        ifc::load_model(path);
        ADD_FAILURE() << "a truncated file was read";
    } catch (const ifc::LoadError& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("truncated")) << e.what();
        EXPECT_GT(e.line(), 19000u) << e.what();
    }
    // Removes the temporary file once the load has thrown or has been recorded as a failure.
    DeleteFileW(path);
}

// A path on a drive and folder that do not exist must give a "cannot open" error.
TEST(StepFile, RefusesAMissingFile) {
    try {
        ifc::load_model(L"Z:\\no\\such\\folder\\model.ifc");
        ADD_FAILURE() << "a missing file was read";
    } catch (const ifc::LoadError& e) {
        EXPECT_EQ(0u, e.line());
        EXPECT_NE(std::string::npos, std::string(e.what()).find("cannot open")) << e.what();
    }
}

// Every cut stops before the last character. Removing only the final newline would still leave
// END-ISO-10303-21; complete, so that prefix is excluded. Each shorter prefix, including the empty
// one, must be refused with a line of at least 1.
TEST(StepFile, RefusesEveryCutOfASmallFileWithoutCrashing) {
    // Any prefix of a file that lacks the end line must be refused.
    std::string text = step_file(ifc_test::spatial_records());
    for (std::size_t cut = 0; cut + 1 < text.size(); ++cut) {
        try {
            ifc::load_model_from_memory(std::string_view(text).substr(0, cut));
            ADD_FAILURE() << "a file cut at " << cut << " was read";
        } catch (const ifc::LoadError& e) {
            EXPECT_GT(e.line(), 0u) << "cut at " << cut << ": " << e.what();
        }
    }
    // The uncut text must load, which shows that the refusals above come from the cuts.
    EXPECT_NO_THROW(ifc::load_model_from_memory(text));
}

}  // namespace
