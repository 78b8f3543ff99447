// What a GUI program does on a fault that C++ reports by throwing: it ends at
// once, through std::terminate, as it would on any uncaught exception. The
// programs catch no exception, so nothing is lost by ending right where the
// fault is found, and much is saved:
// - the standard library's own terminate handler would print the exception's
//   type, demangled, to a console the program does not have; replacing it
//   keeps that printer and its demangler (some 50 KB) out of the program;
// - the containers and strings report a length beyond their maximum, an index
//   out of range or an allocation too large through the functions below; the
//   library's versions build exception objects that carry a formatted message
//   in a string of their own, which links the library's exception classes and
//   two whole string implementations (some 80 KB).
// Any further such function the program comes to need is still taken from
// the library, which then clashes with these at link time: add it here.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx

namespace std {

void __throw_bad_alloc() {
  std::terminate();
}
void __throw_bad_array_new_length() {
  std::terminate();
}
void __throw_bad_function_call() {
  std::terminate();
}
void __throw_length_error(const char*) {
  std::terminate();
}
void __throw_logic_error(const char*) {
  std::terminate();
}
void __throw_out_of_range(const char*) {
  std::terminate();
}
void __throw_out_of_range_fmt(const char*, ...) {
  std::terminate();
}
void __throw_invalid_argument(const char*) {
  std::terminate();
}

}  // namespace std
