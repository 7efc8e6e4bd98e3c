#pragma once
// The benchmark's models, built straight into the simulated host's state:
// project, site, building, one storey per thousand products, and products
// under the storeys; one product in a hundred is part of an element assembly
// (one assembly of four parts per five hundred products). Every product has a
// GlobalId, a name, a tag, a bounding box, geometry and the batch property
// (20 batches), and the category CSV file beside the model names each one.

#include <cstddef>
#include <string>
#include <vector>

#include "plugin_base/viewer_types.h"

namespace bench {

struct BenchModel {
  std::size_t products = 0;
  std::vector<viewer::ObjectId> parts;       // parts of assemblies
  std::vector<viewer::ObjectId> assemblies;
  std::vector<viewer::ObjectId> elements;    // products outside every assembly
  std::wstring csv_path;                     // the category CSV file
};

// Replaces the host's model by a new one of `products` products and writes its
// category CSV file into `folder` (which ends without a separator).
BenchModel build_model(std::size_t products, const std::wstring& folder);

}  // namespace bench
