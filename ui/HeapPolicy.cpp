#include "ui/HeapPolicy.h"

// <cstdlib> first: it is what defines __GLIBC__ for the test below.
#include <cstdlib>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace ui {

void SetHeapPolicy() {
#if defined(__GLIBC__) && defined(M_MXFAST)
  // No fast lists: a freed small block goes to the per-thread cache or is merged at once.
  mallopt(M_MXFAST, 0);
#endif
}

} // namespace ui
