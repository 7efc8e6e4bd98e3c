// The synthetic model generator: what it writes is read back by the reader
// with the counts it reports, and its CSV files name the model's objects.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ifc_model.h"
#include "synthetic_model.h"

namespace {

// Holds everything one call of write_synthetic_model gives back: the IFC text, the status and
// batch CSV texts and the counts it returns, so a test can set the written files against the
// reported numbers.
struct Generated {
    std::string ifc, status, batch;
    ifc::SyntheticCounts counts;
};

// Each of the three sinks appends every piece it is handed to its own string, in the order the
// pieces come, so each string ends up holding the whole file; the lambdas capture g by reference,
// and g outlives the call.
Generated generate(const ifc::SyntheticOptions& o) {
    Generated g;
    g.counts = ifc::write_synthetic_model(
        o, [&](std::string_view s) { g.ifc += s; }, [&](std::string_view s) { g.status += s; },
        [&](std::string_view s) { g.batch += s; });
    return g;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Splits on CR LF only, and start ends one past the last CR LF. So "a\r\nb" gives {"a"} with
    // start 3 against size 4 and fails the check below, while empty text gives no lines and
    // passes.
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) out.push_back(text.substr(start, at - start));
    EXPECT_EQ(text.size(), start) << "every line ends with CR LF";
    return out;
}

// Makes 100000 ids with the first argument 3. Each must be 22 characters from the 64-character
// alphabet, and its first character must be one of 0 to 3. No two may be equal.
TEST(SyntheticModel, GlobalIdsUseTheIfcAlphabetAndDiffer) {
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
    std::set<std::string> seen;
    for (std::uint64_t i = 0; i < 100000; ++i) {
        std::string g = ifc::synthetic_global_id(3, i);
        ASSERT_EQ(22u, g.size());
        ASSERT_NE(std::string::npos, std::string("0123").find(g[0])) << g;
        ASSERT_EQ(std::string::npos, g.find_first_not_of(alphabet)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(100000u, seen.size());
    // The id depends on nothing but its two arguments: the same pair gives the same id, and
    // another first argument gives another id.
    EXPECT_EQ(ifc::synthetic_global_id(3, 5), ifc::synthetic_global_id(3, 5));
    EXPECT_NE(ifc::synthetic_global_id(3, 5), ifc::synthetic_global_id(4, 5));
}

TEST(SyntheticModel, IsReadBackWithTheCountsItReports) {
    // 4 is the smallest product count generate_ifc accepts; only for 5000 does the last block
    // require every kind of element and both CSV files to be non-empty.
    const std::size_t sizes[] = {4, 5, 17, 5000};
    for (std::size_t products : sizes) {
        SCOPED_TRACE(testing::Message() << products << " products");
        ifc::SyntheticOptions o;
        o.products = products;
        o.seed = 7;
        Generated g = generate(o);
        ifc::Model m = ifc::load_model_from_memory(g.ifc);
        EXPECT_EQ(products, g.counts.products);
        EXPECT_EQ(products + 2, m.objects.size()) << "root and project besides the products";
        EXPECT_EQ(g.counts.storeys, m.count("IfcBuildingStorey"));
        EXPECT_EQ(g.counts.assemblies, m.count("IfcElementAssembly"));
        EXPECT_EQ(g.counts.property_sets, m.property_sets.size());
        std::size_t with_property = 0, parts = 0;
        for (ifc::Index i = 0; i < m.objects.size(); ++i) {
            const ifc::PropertyValue* v = m.find_property(i, L"BIM", L"USER_FIELD_4");
            if (v) {
                ++with_property;
                EXPECT_EQ(ifc::ValueType::text, v->type);
                EXPECT_EQ(0u, v->text.rfind(L"Batch ", 0));
            }
            if (m.objects[i].entity == "IfcElementAssembly") {
                parts += m.objects[i].children.size();
                // The property sits on an assembly or on its parts, never on both: an assembly
                // that has it must have no child that has it.
                EXPECT_FALSE(m.find_property(i, L"BIM", L"USER_FIELD_4") &&
                             [&] {
                                 for (ifc::Index c : m.objects[i].children)
                                     if (m.find_property(c, L"BIM", L"USER_FIELD_4")) return true;
                                 return false;
                             }())
                    << "an assembly with the property has no parts with it";
            }
            if (i > 0) {
                // Index 0 is skipped; after it, any object that has children, other than the
                // project, must have a bounding box.
                EXPECT_TRUE(m.objects[i].has_box || m.objects[i].entity == "IfcProject" || m.objects[i].children.empty());
            }
        }
        EXPECT_EQ(g.counts.with_property, with_property);
        EXPECT_EQ(g.counts.parts, parts);
        EXPECT_DOUBLE_EQ(0.001, m.length_unit);

        // The CSV files: the header, then GlobalId,category of top-level elements.
        for (const auto& [text, header, count] : {std::tuple{g.status, "IFC GUID,STATUS", g.counts.status_lines},
                                                  std::tuple{g.batch, "IFC GUID,BATCH", g.counts.batch_lines}}) {
            std::vector<std::string> l = lines(text);
            ASSERT_FALSE(l.empty());
            EXPECT_EQ(header, l[0]);
            EXPECT_EQ(count, l.size() - 1);
            for (std::size_t k = 1; k < l.size(); ++k) {
                std::size_t comma = l[k].find(',');
                // A comma at index 22 means the first field is exactly one GlobalId long; that id
                // must then name an object whose parent is a storey.
                ASSERT_EQ(22u, comma) << l[k];
                ifc::Index at = m.find(l[k].substr(0, comma));
                ASSERT_NE(ifc::no_index, at) << l[k];
                EXPECT_EQ("IfcBuildingStorey", m.objects[m.objects[at].parent].entity) << l[k];
                EXPECT_FALSE(l[k].substr(comma + 1).empty()) << l[k];
            }
        }
        if (products == 5000) {
            EXPECT_GT(g.counts.assemblies, 0u);
            EXPECT_GT(g.counts.standalone, 0u);
            EXPECT_GT(g.counts.status_lines, 0u);
            EXPECT_GT(g.counts.batch_lines, 0u);
        }
    }
}

// Two runs with the default seed must match byte for byte in all three files, and changing only
// the seed to 2 must change the IFC text.
TEST(SyntheticModel, TheSameSeedWritesTheSameFiles) {
    ifc::SyntheticOptions o;
    o.products = 300;
    Generated a = generate(o), b = generate(o);
    EXPECT_EQ(a.ifc, b.ifc);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.batch, b.batch);
    o.seed = 2;
    EXPECT_NE(a.ifc, generate(o).ifc);
}

}  // namespace
