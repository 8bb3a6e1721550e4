// (being written)
#include "mesh/number_text.h"
namespace veltrane::mesh {
// The string form runs the buffer form on a stack buffer and copies just the returned length, as
// no NUL ends the text.
std::size_t NumberText(float, int, int, char, char* out) { out[0] = '0'; return 1; }
std::string NumberText(float value, int precision, int exponentDigits) {
  char buf[kMaxNumberTextLength];
  return std::string(buf, NumberText(value, precision, exponentDigits, '.', buf));
}
}  // namespace veltrane::mesh
