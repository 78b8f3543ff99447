// What a GUI program does on a fault that C++ reports by throwing: it ends at
// once, as it would on an exception nobody catches. The programs are built
// without exceptions, so nothing is lost by ending right where the fault is
// found, and much is saved:
// - the standard library's terminate handler would print the exception's
//   type, demangled, to a console the program does not have (some 50 KB);
// - the containers and strings report a length beyond their maximum, an index
//   out of range or an allocation too large through the __throw functions
//   below; the library's versions build exception objects that carry a
//   formatted message in a string of their own, which links the library's
//   exception classes and two whole string implementations (some 80 KB);
// - the library's operator new throws std::bad_alloc when memory runs out,
//   which links the exception runtime and the stack unwinder (some 40 KB).
// Any further __throw function the program comes to need is still taken from
// the library, whose versions then clash with these at link time: add it here.
#include <cstdlib>
#include <new>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx

namespace std {

void __throw_bad_alloc() {
  std::abort();
}
void __throw_bad_array_new_length() {
  std::abort();
}
void __throw_bad_function_call() {
  std::abort();
}
void __throw_length_error(const char*) {
  std::abort();
}
void __throw_logic_error(const char*) {
  std::abort();
}
void __throw_out_of_range_fmt(const char*, ...) {
  std::abort();
}

}  // namespace std

// Memory comes from the C runtime's heap; when it runs out, the program ends.
void* operator new(std::size_t size) {
  if (void* block = std::malloc(size ? size : 1)) return block;
  std::abort();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
