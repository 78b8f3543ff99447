// What a GUI program does when an exception escapes: it ends at once. The
// standard library's own handler would print the exception's type, demangled,
// to a console the program does not have; replacing it keeps that printer and
// its demangler (some 50 KB) out of the program.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx
