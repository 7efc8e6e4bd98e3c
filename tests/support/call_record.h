#pragma once
// The test host's record of calls ("name(args)", see host::State::call_texts):
// an object id as the record writes it, and a comparison of the recorded
// calls with the expected ones that shows where they part.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "plugin_base/viewer_types.h"

namespace test_support {

// An object id as the host's call record writes it ("0x100000003").
inline std::string id_text(viewer::ObjectId id) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(id));
  return buf;
}

// On a difference, a failure names the first call that differs and lists the
// calls around it.
inline void expect_calls(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  if (i == want.size() && i == got.size()) return;
  std::string listing;
  const std::size_t first = i > 3 ? i - 3 : 0;
  const std::size_t last = std::min(std::max(want.size(), got.size()), i + 8);
  for (std::size_t k = first; k < last; ++k)
    listing += (k == i ? "> " : "  ") + std::to_string(k) + ": want " + (k < want.size() ? want[k] : "(nothing)") +
               "\n     got  " + (k < got.size() ? got[k] : "(nothing)") + "\n";
  ADD_FAILURE() << "calls differ first at " << i << " (want " << want.size() << ", got " << got.size() << ")\n"
                << listing;
}

}  // namespace test_support
