// (being written)
#include "mesh/stl_export.h"
namespace veltrane::mesh {
// These bodies touch no file or descriptor: the writers return at once, the text is empty and
// TransformPoint hands back its point as given.
TAffineVector PlaneNormal(const TAffineVector&, const TAffineVector&, const TAffineVector&) { return {}; }
TAffineVector TransformPoint(const TAffineVector& p, const TMatrix4f&) { return p; }
void WriteAsciiStl(const std::string&, const std::vector<TGLFreeForm*>&) {}
void WriteAsciiStlTo(int, const std::vector<TGLFreeForm*>&) {}
std::string AsciiStlText(const std::vector<TGLFreeForm*>&) { return {}; }
}  // namespace veltrane::mesh
