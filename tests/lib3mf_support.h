// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a 3MF package back with lib3mf (a test-only dependency; VELTRANE_HAVE_LIB3MF says
// whether it is there), as a slicer's import would: objects, materials, build items, metadata.
#pragma once

#ifdef VELTRANE_HAVE_LIB3MF
#include <Model/COM/NMR_DLLInterfaces.h>
#endif
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scene/indexed_mesh.h"

namespace veltrane::test {

// lib3mf 1.8's reader leaves a few of libzip's blocks behind; they are not counted as ours.
struct ForeignLeaks {
#ifdef __SANITIZE_ADDRESS__
  // LeakSanitizer ignores what is allocated between this call and the matching enable, so the
  // object's scope bounds the exemption. Without AddressSanitizer the struct is empty.
  ForeignLeaks() { __lsan_disable(); }
  ~ForeignLeaks() { __lsan_enable(); }
#endif
};

#ifdef VELTRANE_HAVE_LIB3MF
struct Read3mfObject {
  unsigned Id = 0;
  unsigned Type = 0;  // NMR::MODELOBJECTTYPE_...
  std::string Name;
  scene::IndexedMesh Mesh;
  // Runs parallel to Mesh.Triangles: entry k belongs to triangle k.
  std::vector<unsigned> Materials;  // each triangle's base material index (its group aside)
};

struct Read3mfItem {
  unsigned ObjectId = 0;
  // Four rows of three, so the translation is in elements 9 to 11.
  std::array<float, 12> Transform{};  // "m00 m01 m02 ... m32", the identity without one
};

struct Read3mf {
  // Stays false when the model cannot be created or the reader rejects the package; check it
  // before relying on the other fields.
  bool Read = false;
  unsigned Warnings = 0;
  unsigned Unit = 0;  // NMR::MODELUNIT_...
  std::string Language;
  std::map<std::string, std::string> Metadata;  // a vendor's names with its namespace's address
  // The groups are run together here, while a triangle's index counts within its own group, so the
  // two match directly only when there is a single group.
  std::vector<std::pair<std::string, std::array<unsigned, 4>>> Materials;  // name, RGBA
  std::vector<Read3mfObject> Objects;
  std::vector<Read3mfItem> Items;
};

// The package read in lib3mf's strict mode.
inline Read3mf ReadPackage(const std::string& bytes) {
  using namespace NMR;
  // Declared first and so destroyed last: the exemption covers everything allocated in this
  // function, the result's own memory included.
  [[maybe_unused]] const ForeignLeaks foreign;
  Read3mf out;
  PLib3MFModel* model = nullptr;
  if (lib3mf_createmodel(&model) != LIB3MF_OK) return out;
  PLib3MFModelReader* reader = nullptr;
  lib3mf_model_queryreader(model, "3mf", &reader);
  // Has to be set before the read below, which is what it governs.
  lib3mf_reader_setstrictmodeactive(reader, true);
  std::vector<BYTE> buffer(bytes.begin(), bytes.end());
  // A failed read does not return early: the queries below still run on whatever the model holds,
  // and the releases at the end are still reached.
  out.Read = lib3mf_reader_readfrombuffer(reader, buffer.data(), buffer.size()) == LIB3MF_OK;
  DWORD warnings = 0;
  lib3mf_reader_getwarningcount(reader, &warnings);
  out.Warnings = warnings;
  DWORD unit = 0;
  lib3mf_model_getunit(model, &unit);
  out.Unit = unit;
  ULONG needed = 0;
  // Zeroed, so that the language stays an empty string if the call writes nothing.
  char language[64] = {};
  lib3mf_model_getlanguageutf8(model, language, sizeof language, &needed);
  out.Language = language;

  DWORD count = 0;
  lib3mf_model_getmetadatacount(model, &count);
  for (DWORD k = 0; k < count; ++k) {
    // Both strings start at the full buffer size and are cut to the length the call reports;
    // otherwise the key would keep its trailing null characters and not equal the plain name.
    std::string key(1024, '\0'), value(1 << 16, '\0');
    lib3mf_model_getmetadatakeyutf8(model, k, key.data(), 1024, &needed);
    key.resize(needed);
    lib3mf_model_getmetadatavalueutf8(model, k, value.data(), 1 << 16, &needed);
    value.resize(needed);
    // If a key comes twice, the later value replaces the earlier one.
    out.Metadata[key] = value;
  }

  PLib3MFModelResourceIterator* groups = nullptr;
  lib3mf_model_getbasematerials(model, &groups);
  BOOL more = false;
  // The iterator starts before the first group, so it must move before the current one is fetched.
  // The flag is shared by all three loops, and each move sets it anew.
  while (lib3mf_resourceiterator_movenext(groups, &more) == LIB3MF_OK && more) {
    PLib3MFModelResource* group = nullptr;
    lib3mf_resourceiterator_getcurrent(groups, &group);
    DWORD materials = 0;
    lib3mf_basematerial_getcount(group, &materials);
    for (DWORD k = 0; k < materials; ++k) {
      char name[256] = {};
      lib3mf_basematerial_getnameutf8(group, k, name, sizeof name, &needed);
      BYTE r = 0, g = 0, b = 0, a = 0;
      lib3mf_basematerial_getdisplaycolor(group, k, &r, &g, &b, &a);
      out.Materials.push_back({name, {r, g, b, a}});
    }
    // Fetching the current resource hands over a reference that has to be given back; the name and
    // colour were copied out before this.
    lib3mf_release(group);
  }
  lib3mf_release(groups);

  PLib3MFModelResourceIterator* objects = nullptr;
  lib3mf_model_getmeshobjects(model, &objects);
  while (lib3mf_resourceiterator_movenext(objects, &more) == LIB3MF_OK && more) {
    PLib3MFModelResource* object = nullptr;
    lib3mf_resourceiterator_getcurrent(objects, &object);
    // The reference stays valid through this pass, because the vector grows again only in the next
    // one.
    Read3mfObject& read = out.Objects.emplace_back();
    DWORD id = 0;
    lib3mf_resource_getresourceid(object, &id);
    read.Id = id;
    DWORD type = 0;
    lib3mf_object_gettype(object, &type);
    read.Type = type;
    char name[256] = {};
    lib3mf_object_getnameutf8(object, name, sizeof name, &needed);
    read.Name = name;
    DWORD vertices = 0, triangles = 0;
    lib3mf_meshobject_getvertexcount(object, &vertices);
    lib3mf_meshobject_gettrianglecount(object, &triangles);
    // The counts are asked first because lib3mf fills arrays that the caller has already sized.
    std::vector<MODELMESHVERTEX> v(vertices);
    std::vector<MODELMESHTRIANGLE> t(triangles);
    lib3mf_meshobject_getvertices(object, v.data(), vertices, nullptr);
    lib3mf_meshobject_gettriangleindices(object, t.data(), triangles, nullptr);
    // File order is kept and no vertices are merged, so the triangle indices below remain valid as
    // they are.
    for (const auto& p : v) read.Mesh.Vertices.push_back({p.m_fPosition[0], p.m_fPosition[1], p.m_fPosition[2]});
    for (const auto& i : t) read.Mesh.Triangles.push_back({i.m_nIndices[0], i.m_nIndices[1], i.m_nIndices[2]});
    PLib3MFPropertyHandler* properties = nullptr;
    lib3mf_meshobject_createpropertyhandler(object, &properties);
    for (DWORD k = 0; k < triangles; ++k) {
      // Set to 0 for each triangle, so an index never carries over from the one before. The group
      // is read but dropped.
      DWORD group = 0, index = 0;
      lib3mf_propertyhandler_getbasematerial(properties, k, &group, &index);
      read.Materials.push_back(index);
    }
    lib3mf_release(properties);
    lib3mf_release(object);
  }
  lib3mf_release(objects);

  PLib3MFModelBuildItemIterator* items = nullptr;
  lib3mf_model_getbuilditems(model, &items);
  while (lib3mf_builditemiterator_movenext(items, &more) == LIB3MF_OK && more) {
    PLib3MFModelBuildItem* item = nullptr;
    lib3mf_builditemiterator_getcurrent(items, &item);
    Read3mfItem& read = out.Items.emplace_back();
    DWORD id = 0;
    lib3mf_builditem_getobjectresourceid(item, &id);
    read.ObjectId = id;
    MODELTRANSFORM transform{};
    lib3mf_builditem_getobjecttransform(item, &transform);
    // lib3mf keeps the matrix by columns: m_fFields[column][row], the translation in row 3.
    for (int row = 0; row < 4; ++row) {
      // The indices swap here: m_fFields[1][3], the Y translation, goes to Transform[3 * 3 + 1],
      // element 10.
      for (int column = 0; column < 3; ++column) read.Transform[row * 3 + column] = transform.m_fFields[column][row];
    }
    lib3mf_release(item);
  }
  lib3mf_release(items);
  // The reader and then the model go last, after everything that was obtained from them. The byte
  // buffer is still alive at this point, as it lasts until the function returns.
  lib3mf_release(reader);
  lib3mf_release(model);
  return out;
}
#endif

}  // namespace veltrane::test
