// The bundled demo model and its two category files beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ifc_model.h"

namespace {

using ifc::Model;

// Joins with a backslash, and read_bytes uses _wfopen, so these paths are Windows paths; the
// directory macro must expand to something std::wstring accepts.
std::wstring demo(const wchar_t* name) { return std::wstring(YOLM_DEMO_DIR) + L"\\" + name; }

std::string read_bytes(const std::wstring& path) {
    std::string bytes;
    // A file that cannot be opened gives an empty string, which the byte-order-mark assertion then
    // reports.
    if (std::FILE* f = _wfopen(path.c_str(), L"rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

// Decodes one-, two- and three-byte sequences into wchar_t: the bytes C3 BC give U+00FC.
std::wstring from_utf8(const std::string& s) {
    std::wstring w;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) { w.push_back(c); ++i; }
        else if ((c & 0xE0) == 0xC0) { w.push_back(static_cast<wchar_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F))); i += 2; }
        else { w.push_back(static_cast<wchar_t>(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F))); i += 3; }
    }
    return w;
}

TEST(DemoModel, IsASmallBuildingWithAssembliesAndBatches) {
    Model m = ifc::load_model(demo(L"demo_house.ifc"));
    EXPECT_EQ("IFC2X3", m.schema);
    EXPECT_EQ(3u, m.count("IfcBuildingStorey"));
    EXPECT_EQ(3u, m.count("IfcElementAssembly"));
    EXPECT_LT(m.objects.size(), 60u);
    std::size_t parts = 0, with_batch = 0, tagged = 0, described = 0, non_ascii = 0;
    for (ifc::Index i = 0; i < m.objects.size(); ++i) {
        const ifc::Object& o = m.objects[i];
        if (o.entity == "IfcElementAssembly") {
            // Adds up the children of all three assemblies, and each assembly must hang directly
            // under a storey.
            parts += o.children.size();
            EXPECT_EQ("IfcBuildingStorey", m.objects[o.parent].entity);
        }
        with_batch += m.find_property(i, L"BIM", L"USER_FIELD_4") != nullptr;
        tagged += !o.tag.empty();
        described += !o.description.empty();
        // Counts characters of U+0080 and above in names, so decoded non-ASCII names show up here.
        for (wchar_t c : o.name) non_ascii += c >= 0x80;
        if (o.has_representation) {
            // An object with a representation must have a box; its GlobalId labels any failure.
            EXPECT_TRUE(o.has_box) << o.global_id;
        }
    }
    EXPECT_EQ(10u, parts);
    EXPECT_EQ(14u, with_batch);
    EXPECT_GT(tagged, 20u);
    EXPECT_GT(described, 20u);
    EXPECT_GT(non_ascii, 5u);

    const ifc::Object& wall = m.objects[m.find("2_QK3dmINFNSd3kgbEbhS8")];
    EXPECT_EQ(L"Wand S\u00fcd", wall.name);
    EXPECT_EQ(L"Au\u00dfenwand, Mauerwerk 240 mm", wall.description);
    EXPECT_EQ(L"W-EG-01", wall.tag);
    EXPECT_EQ(L"Erdgeschoss", m.objects[wall.parent].name);
    EXPECT_NEAR(0.0, wall.box.min[0], 1e-9);
    EXPECT_NEAR(10.0, wall.box.max[0], 1e-9);
    EXPECT_NEAR(3.0, wall.box.max[2], 1e-9);
    // The openings of the front door and the kitchen window reach 50 mm out
    // of both faces of the 240 mm wall; the wall's box is its own.
    ASSERT_EQ(2u, wall.children.size());
    for (ifc::Index c : wall.children) {
        const ifc::Object& opening = m.objects[c];
        EXPECT_EQ("IfcOpeningElement", opening.entity);
        EXPECT_NEAR(-0.05, opening.box.min[1], 1e-9);
        EXPECT_NEAR(0.29, opening.box.max[1], 1e-9);
    }
    EXPECT_EQ(L"\u00d6ffnung Haust\u00fcr", m.objects[wall.children[0]].name);
    // The wall's own y range stays 0..0.24, without the openings that stick out of it.
    EXPECT_NEAR(0.0, wall.box.min[1], 1e-9);
    EXPECT_NEAR(0.24, wall.box.max[1], 1e-9);
    EXPECT_EQ(L"Los 1", m.find_property(m.find("2_QK3dmINFNSd3kgbEbhS8"), L"BIM", L"USER_FIELD_4")->text);
    const ifc::Object& beam = m.objects[m.find("1EAbV96xa8SbbYloRROnf3")];
    EXPECT_EQ(L"Tr\u00e4ger links", beam.name);
    EXPECT_EQ(L"Stahltr\u00e4ger-Rahmen", m.objects[beam.parent].name);
    // Spaces around a property value are kept as written.
    EXPECT_EQ(L" Los 3 ", m.find_property(m.find("31FlrNzcZx50yM42ago5Lx"), L"BIM", L"USER_FIELD_4")->text);
    // An empty value is still a property, with empty text; a missing property gives nullptr, as on
    // the next line.
    EXPECT_EQ(L"", m.find_property(m.find("3QMfDXqFR3fs$WUgscoyZO"), L"BIM", L"USER_FIELD_4")->text);
    EXPECT_EQ(nullptr, m.find_property(m.find("29IyPp1waFE7hsfyvbrvSG"), L"BIM", L"USER_FIELD_4"));
    EXPECT_EQ(L"K\u00fcche", m.objects[m.find("1Q8lgbBreR4vxjtmlvzgjh")].name);
}

TEST(DemoModel, CategoryFilesNameTheModelsObjects) {
    Model m = ifc::load_model(demo(L"demo_house.ifc"));
    struct File {
        const wchar_t* name;
        const char* header;
        std::size_t records;
    };
    // Record counts leave out the header line.
    for (const File& f : {File{L"demo_house_status.csv", "IFC GUID,STATUS", 8}, File{L"demo_house_batch.csv", "IFC GUID,BATCH", 11}}) {
        std::string bytes = read_bytes(demo(f.name));
        // With position 0, rfind only matches at the very start, so this checks that the file
        // opens with the mark.
        ASSERT_EQ(0u, bytes.rfind("\xEF\xBB\xBF", 0)) << "UTF-8 with its byte-order mark";
        std::wstring text = from_utf8(bytes.substr(3));
        std::vector<std::wstring> lines;
        std::size_t start = 0;
        // Splits on CR LF; afterwards start sits just past the last CR LF, so any text after it
        // leaves start short of the end.
        for (std::size_t at; (at = text.find(L"\r\n", start)) != std::wstring::npos; start = at + 2) lines.push_back(text.substr(start, at - start));
        EXPECT_EQ(text.size(), start) << "every line ends with CR LF";
        ASSERT_EQ(f.records + 1, lines.size());
        EXPECT_EQ(std::wstring(f.header, f.header + std::strlen(f.header)), lines[0]);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::size_t comma = lines[i].find(L',');
            ASSERT_NE(std::wstring::npos, comma) << "line " << i;
            // GlobalIds are ASCII, so narrowing each wchar_t to char keeps them intact.
            std::string guid(lines[i].begin(), lines[i].begin() + static_cast<std::ptrdiff_t>(comma));
            // An empty GlobalId is allowed and not looked up; any other must name an object in the
            // model.
            if (!guid.empty()) {
                EXPECT_NE(ifc::no_index, m.find(guid)) << "line " << i;
            }
            // Each line must have a non-empty category after the comma.
            EXPECT_GT(lines[i].size(), comma + 1) << "line " << i;
        }
    }
}

}  // namespace
