/*
 * Builds a synthetic model straight into host::state(): project, site, building, then storeys,
 * then products in index order. A CSV of GlobalId and batch is written alongside. Every 500th
 * index, with five indices left, becomes an assembly followed by four plates; the rest are plain
 * elements cycling through five entity names. BenchModel returns the ids by role and the CSV path.
 */
#include "bench_model.h"

#include <cstdio>
#include <stdexcept>

#include "bare_loops.h"
#include "host/api/host_state.h"

namespace bench {
namespace {

std::string global_id_of(std::size_t i) {
  char text[32];
  // The index is zero-padded to 19 digits after the three-character prefix, giving 22 characters.
  // Index 7 ends in eighteen zeros and a 7.
  std::snprintf(text, sizeof text, "1Bx%019zu", i);  // 22 characters, as IFC's
  return text;
}

const char* const entities[] = {"IfcWall", "IfcBeam", "IfcColumn", "IfcSlab", "IfcDoor"};

host::Object& add_product(host::State& s, viewer::ObjectId parent, std::size_t i, const char* entity,
                          std::size_t storey) {
  host::Object& o = s.add_object(parent, global_id_of(i), entity, L"Element " + std::to_wstring(i));
  o.description = L"generated";
  o.tag = L"T" + std::to_wstring(i);
  o.has_representation = true;
  o.has_bounds = true;
  // For i = 1234 on storey 1, the box's minimum is (17, 6, 3), and each side is 0.4 long.
  o.min[0] = static_cast<double>(i % 100) * 0.5;
  o.min[1] = static_cast<double>(i / 100 % 100) * 0.5;
  o.min[2] = static_cast<double>(storey) * 3.0;
  for (int k = 0; k < 3; ++k) o.max[k] = o.min[k] + 0.4;
  host::Property p;
  p.pset = L"BIM";
  p.name = L"USER_FIELD_4";
  p.type = 0;
  // Batches cycle from 1 to 20 with the index.
  p.text = L"Batch " + std::to_wstring(i % 20 + 1);
  o.properties.push_back(std::move(p));
  return o;
}

}  // namespace

BenchModel build_model(std::size_t products, const std::wstring& folder) {
  host::State& s = host::state();
  s.clear_model();
  // The reservation covers the products, one storey per thousand and a few fixed objects.
  s.objects.reserve(products + products / 1000 + 8);
  s.index.reserve(products + products / 1000 + 8);
  s.by_global_id.reserve(products + 8);
  BenchModel m;
  m.products = products;

  const viewer::ObjectId project = s.add_object(0, "0Project00000000000000", "IfcProject", L"Project").id;
  const viewer::ObjectId site = s.add_object(project, "0Site0000000000000000", "IfcSite", L"Site").id;
  const viewer::ObjectId building = s.add_object(site, "0Building000000000000", "IfcBuilding", L"Building").id;
  std::vector<viewer::ObjectId> storeys;
  // One more storey than products / 1000, so the storey index i / 1000 stays in range.
  const std::size_t storey_count = products / 1000 + 1;
  for (std::size_t k = 0; k < storey_count; ++k)
    storeys.push_back(s.add_object(building, "0Storey" + std::to_string(k), "IfcBuildingStorey",
                                   L"Storey " + std::to_wstring(k))
                          .id);

  std::string csv = "IFC GUID,BATCH\r\n";
  csv.reserve(products * 32 + 64);
  std::size_t i = 0;
  while (i < products) {
    const std::size_t storey = i / 1000;
    const viewer::ObjectId under = storeys[storey];
    // For 10000 products, assemblies start at 0, 500 and so on up to 9500: 20 assemblies, 80
    // plates and 9900 elements. The assembly takes index i and its plates i + 1 to i + 4.
    if (i % 500 == 0 && i + 5 <= products) {
      const viewer::ObjectId assembly = add_product(s, under, i, "IfcElementAssembly", storey).id;
      m.assemblies.push_back(assembly);
      for (std::size_t k = 1; k <= 4; ++k) m.parts.push_back(add_product(s, assembly, i + k, "IfcPlate", storey).id);
      for (std::size_t k = 0; k <= 4; ++k)
        csv += global_id_of(i + k) + ",Batch " + std::to_string((i + k) % 20 + 1) + "\r\n";
      i += 5;
      continue;
    }
    m.elements.push_back(add_product(s, under, i, entities[i % 5], storey).id);
    csv += global_id_of(i) + ",Batch " + std::to_string(i % 20 + 1) + "\r\n";
    ++i;
  }
  s.ifc_path = folder + L"\\bench_" + std::to_wstring(products) + L".ifc";
  // The flag is set only after the whole tree exists.
  s.model_loaded = true;

  m.csv_path = folder + L"\\bench_" + std::to_wstring(products) + L"_batch.csv";
  write_bytes(m.csv_path, csv);
  return m;
}

}  // namespace bench
