#pragma once
#include <utility>

namespace forms {

// Runs an event handler if one is set. Nothing thrown by it may leave a window
// procedure, so whatever it throws ends here.
template <class F, class... A>
void raise(const F& handler, A&&... args) noexcept
{
    if (!handler) return;
    try {
        handler(std::forward<A>(args)...);
    } catch (...) {
    }
}

}  // namespace forms
