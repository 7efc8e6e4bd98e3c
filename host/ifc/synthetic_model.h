// Synthetic IFC models for benchmarks and tests: a site, a building, storeys
// and N products in all, with element assemblies of parts, GlobalIds from a
// seed, a "BIM" property set holding "USER_FIELD_4" (the batch) on some
// elements, and the two category CSV files (status and batch) that name some
// of the model's top-level elements. Same seed, same files, in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ifc {

struct SyntheticOptions {
    std::size_t products = 1000;        // every IfcProduct, site, building and storeys included (at least 4)
    std::size_t storeys = 0;            // 0: one per 2,000 products, at least 1 and at most 200
    std::uint64_t seed = 1;
    unsigned assembly_percent = 40;     // of the storeys' elements, the share that are assemblies of parts
    std::size_t parts_per_assembly = 4; // at most; each assembly has 1..this many parts
    unsigned property_percent = 50;     // of the storeys' elements, the share with BIM / USER_FIELD_4
    std::size_t batches = 12;           // distinct USER_FIELD_4 values ("Batch 1" ...)
    unsigned csv_percent = 30;          // of the storeys' elements, the share named in each CSV file
};

struct SyntheticCounts {
    std::size_t products = 0, storeys = 0, assemblies = 0, parts = 0, standalone = 0;
    std::size_t with_property = 0;      // elements with the BIM / USER_FIELD_4 property
    std::size_t property_sets = 0;      // IfcPropertySet records
    std::size_t status_lines = 0, batch_lines = 0;  // records of the CSV files (header not counted)
};

using TextSink = std::function<void(std::string_view)>;

// Writes the IFC file and the status and batch CSV files (header line, then
// "GlobalId,category" lines, CR LF, plain ASCII) to the three sinks.
SyntheticCounts write_synthetic_model(const SyntheticOptions& options, const TextSink& ifc,
                                      const TextSink& status_csv, const TextSink& batch_csv);

// A GlobalId in the IFC alphabet (22 characters, the first one of 0-3), the
// same for the same seed and index, different for different indexes.
std::string synthetic_global_id(std::uint64_t seed, std::uint64_t index);

}  // namespace ifc
