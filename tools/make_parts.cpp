// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the two part files of the plate as binary STL:
//   braille_support2.stl  one support tile, a box 2.04 x 2.04 wide from local z -1.0 to +0.5, so
//                         tiles on the 2-unit grid overlap by 0.04 and slicers fuse them;
//   braille_dot.stl       one raised dot, a spherical cap of base diameter 1.2 standing 0.5 above
//                         the tile top (local z -0.5 at the dot's Z of 1.5), with a short collar
//                         sinking its base disc 0.05 into the tile (local z -0.55).
// Every facet runs counter-clockwise seen from outside and carries its outward unit normal.
//
// Usage: make_parts OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Vec {
  double x, y, z;
};

Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Triangle {
  Vec a, b, c;
};

void PutFloat(std::vector<unsigned char>& out, double value) {
  const float f = static_cast<float>(value);
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

bool WriteBinaryStl(const std::string& path, const char* title,
                    const std::vector<Triangle>& triangles) {
  std::vector<unsigned char> out(80, 0);
  std::memcpy(out.data(), title, std::min<std::size_t>(std::strlen(title), 80));
  const auto count = static_cast<std::uint32_t>(triangles.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(count >> (8 * i)));
  for (const Triangle& t : triangles) {
    Vec n = Cross(Sub(t.b, t.a), Sub(t.c, t.a));
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    n = {n.x / length, n.y / length, n.z / length};
    for (Vec v : {n, t.a, t.b, t.c}) {
      PutFloat(out, v.x);
      PutFloat(out, v.y);
      PutFloat(out, v.z);
    }
    out.push_back(0);
    out.push_back(0);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return std::fclose(file) == 0 && ok;
}

// Two triangles of the quad a b c d, counter-clockwise seen from outside.
void Quad(std::vector<Triangle>& t, Vec a, Vec b, Vec c, Vec d) {
  t.push_back({a, b, c});
  t.push_back({a, c, d});
}

std::vector<Triangle> SupportTile() {
  const double lo = -1.02, hi = 1.02, bottom = -1.0, top = 0.5;
  std::vector<Triangle> t;
  Quad(t, {lo, lo, top}, {hi, lo, top}, {hi, hi, top}, {lo, hi, top});              // +z
  Quad(t, {lo, lo, bottom}, {lo, hi, bottom}, {hi, hi, bottom}, {hi, lo, bottom});  // -z
  Quad(t, {lo, lo, bottom}, {hi, lo, bottom}, {hi, lo, top}, {lo, lo, top});        // -y
  Quad(t, {hi, hi, bottom}, {lo, hi, bottom}, {lo, hi, top}, {hi, hi, top});        // +y
  Quad(t, {hi, lo, bottom}, {hi, hi, bottom}, {hi, hi, top}, {hi, lo, top});        // +x
  Quad(t, {lo, hi, bottom}, {lo, lo, bottom}, {lo, lo, top}, {lo, hi, top});        // -x
  return t;
}

std::vector<Triangle> Dot() {
  constexpr int kSegments = 24;  // around the axis
  constexpr int kRings = 5;      // from the apex down to the base circle
  const double baseRadius = 0.6, height = 0.5, tileTop = -0.5, sunk = 0.05;
  const double apexZ = tileTop + height;
  // Sphere through the base circle and the apex.
  const double radius = (baseRadius * baseRadius + height * height) / (2 * height);
  const double centerZ = apexZ - radius;
  const double capAngle = std::asin(baseRadius / radius);  // polar angle of the base circle
  const double pi = std::acos(-1.0);

  auto ringPoint = [&](int ring, int segment) -> Vec {
    const double polar = capAngle * ring / kRings;
    const double azimuth = 2 * pi * (segment % kSegments) / kSegments;  // the seam closes exactly
    const double r = radius * std::sin(polar);
    return {r * std::cos(azimuth), r * std::sin(azimuth), centerZ + radius * std::cos(polar)};
  };
  auto rim = [&](double z, int segment) -> Vec {
    const double azimuth = 2 * pi * (segment % kSegments) / kSegments;  // the seam closes exactly
    return {baseRadius * std::cos(azimuth), baseRadius * std::sin(azimuth), z};
  };

  std::vector<Triangle> t;
  const Vec apex{0, 0, apexZ};
  for (int s = 0; s < kSegments; ++s) t.push_back({apex, ringPoint(1, s), ringPoint(1, s + 1)});
  for (int ring = 1; ring < kRings; ++ring) {
    for (int s = 0; s < kSegments; ++s) {
      Quad(t, ringPoint(ring, s), ringPoint(ring + 1, s), ringPoint(ring + 1, s + 1),
           ringPoint(ring, s + 1));
    }
  }
  // The collar from the base circle down into the tile, then the bottom disc.
  const double baseZ = tileTop - sunk;
  for (int s = 0; s < kSegments; ++s) {
    Quad(t, rim(tileTop, s), rim(baseZ, s), rim(baseZ, s + 1), rim(tileTop, s + 1));
  }
  const Vec bottomCenter{0, 0, baseZ};
  for (int s = 0; s < kSegments; ++s) t.push_back({bottomCenter, rim(baseZ, s + 1), rim(baseZ, s)});
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  if (!WriteBinaryStl(folder + "/braille_support2.stl", "Veltrane part: support tile",
                      SupportTile()) ||
      !WriteBinaryStl(folder + "/braille_dot.stl", "Veltrane part: raised dot", Dot())) {
    std::perror("make_parts");
    return 1;
  }
  return 0;
}
