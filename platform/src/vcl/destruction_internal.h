// Events that run while a component is destroyed.
//
// A destructor that tells other objects (data links, parents, owners, page controls) may run their
// event handlers, and an exception must not leave a destructor. Such calls go through
// WhileDestroying: the first exception is kept and raised again by the outermost
// TComponent::Free or DestroyComponents of the thread once the destruction is over, so that the
// caller (a screen's close, the end of a session) can report it. Raised where no such call is
// under way (a plain delete), it is written to the standard error and dropped.
#pragma once

#include <exception>

namespace vcl::detail {

void KeepDestructionError(std::exception_ptr e) noexcept;

template <class F>
void WhileDestroying(F&& f) noexcept {
  try {
    f();
  } catch (...) {
    KeepDestructionError(std::current_exception());
  }
}

}  // namespace vcl::detail
