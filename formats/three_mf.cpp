#include "formats/three_mf.h"

#include <zip.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "formats/atomic_file.h"
#include "formats/errors.h"
#include "formats/file_descriptor.h"

namespace veltrane::formats {
namespace {

constexpr char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"model\" "
    "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/></Types>\n";

constexpr char kRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/></Relationships>\n";

// 1980-01-01 00:00:00, the earliest date a zip entry can hold.
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = (1 << 5) | 1;

[[noreturn]] void Fail(const std::string& what) { throw EInOutError(5, "3MF: " + what); }

void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The model file, made piece by piece as the archive reads it, so the whole text is never held.
class ModelText {
 public:
  ModelText(const scene::IndexedMesh& mesh, const std::string& title)
      : m_mesh(mesh),
        m_head("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<model unit=\"millimeter\" xml:lang=\"en-US\" "
               "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
               " <metadata name=\"Title\">" + ThreeMfTitleText(title) + "</metadata>\n"
               " <metadata name=\"Application\">Veltrane</metadata>\n"
               " <resources>\n"
               "  <object id=\"1\" type=\"model\" name=\"Braille plate\">\n"
               "   <mesh>\n"
               "    <vertices>\n") {}

  void Rewind() {
    m_phase = 0;
    m_next = 0;
    m_chunk.clear();
    m_pos = 0;
  }

  // Up to `size` next bytes into `out`; 0 at the end.
  std::size_t Read(char* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      if (m_pos == m_chunk.size()) {
        if (!Refill()) break;
      }
      const std::size_t n = std::min(size - done, m_chunk.size() - m_pos);
      std::memcpy(out + done, m_chunk.data() + m_pos, n);
      m_pos += n;
      done += n;
    }
    return done;
  }

  std::uint64_t Size() {
    Rewind();
    std::uint64_t total = 0;
    while (Refill()) total += m_chunk.size();
    Rewind();
    return total;
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;

  // The next lines into m_chunk; false once everything was given.
  bool Refill() {
    m_chunk.clear();
    m_pos = 0;
    while (m_chunk.size() < kChunk && m_phase < 5) {
      switch (m_phase) {
        case 0:
          m_chunk += m_head;
          m_phase = 1;
          break;
        case 1:
          if (m_next == m_mesh.Vertices.size()) {
            m_chunk += "    </vertices>\n    <triangles>\n";
            m_phase = 3;
            m_next = 0;
            break;
          } else {
            const scene::TAffineVector& v = m_mesh.Vertices[m_next++];
            m_chunk += "     <vertex x=\"";
            AppendNumber(v.x);
            m_chunk += "\" y=\"";
            AppendNumber(v.y);
            m_chunk += "\" z=\"";
            AppendNumber(v.z);
            m_chunk += "\"/>\n";
          }
          break;
        case 3:
          if (m_next == m_mesh.Triangles.size()) {
            m_chunk +=
                "    </triangles>\n   </mesh>\n  </object>\n </resources>\n"
                " <build>\n  <item objectid=\"1\"/>\n </build>\n</model>\n";
            m_phase = 5;
          } else {
            const auto& t = m_mesh.Triangles[m_next++];
            m_chunk += "     <triangle v1=\"";
            AppendNumber(t[0]);
            m_chunk += "\" v2=\"";
            AppendNumber(t[1]);
            m_chunk += "\" v3=\"";
            AppendNumber(t[2]);
            m_chunk += "\"/>\n";
          }
          break;
      }
    }
    return !m_chunk.empty();
  }

  template <typename T>
  void AppendNumber(T value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    m_chunk.append(text, static_cast<std::size_t>(result.ptr - text));
  }

  const scene::IndexedMesh& m_mesh;
  const std::string m_head;
  int m_phase = 0;
  std::size_t m_next = 0;
  std::string m_chunk;
  std::size_t m_pos = 0;
};

// The archive library's reading end of the model file.
struct ModelSource {
  ModelText Text;
  std::uint64_t Size = 0;
  zip_error_t Error{};
};

zip_int64_t ModelCallback(void* user, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* source = static_cast<ModelSource*>(user);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      source->Text.Rewind();
      return 0;
    case ZIP_SOURCE_READ:
      return static_cast<zip_int64_t>(source->Text.Read(static_cast<char*>(data), length));
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->size = source->Size;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source->Error, data, length);
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&source->Error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

void AddEntry(zip_t* archive, const char* name, zip_source_t* source, int level) {
  if (!source) Fail(zip_strerror(archive));
  const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    Fail(zip_strerror(archive));
  }
  const auto at = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level)) != 0 ||
      zip_file_set_dostime(archive, at, kDosTime, kDosDate, 0) != 0) {
    Fail(zip_strerror(archive));
  }
}

// Hands the finished package to `sink` in pieces.
template <typename Sink>
void MakePackage(const scene::IndexedMesh& mesh, const std::string& title, Sink sink) {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) Fail(zip_error_strerror(&error));
  zip_source_keep(buffer.get());  // the archive's close would free it otherwise
  std::unique_ptr<zip_t, ArchiveDiscard> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  if (!archive) {
    zip_source_free(buffer.get());  // undo the keep
    Fail(zip_error_strerror(&error));
  }
  ModelSource model{ModelText(mesh, title)};
  zip_error_init(&model.Error);
  model.Size = model.Text.Size();
  AddEntry(archive.get(), "[Content_Types].xml",
           zip_source_buffer(archive.get(), kContentTypes, sizeof kContentTypes - 1, 0), 9);
  AddEntry(archive.get(), "_rels/.rels",
           zip_source_buffer(archive.get(), kRelationships, sizeof kRelationships - 1, 0), 9);
  // The fastest deflate: the model's text is long and repetitive, a higher level gains little.
  AddEntry(archive.get(), "3D/3dmodel.model", zip_source_function(archive.get(), ModelCallback, &model), 1);
  if (zip_close(archive.get()) != 0) Fail(zip_strerror(archive.get()));
  archive.release();  // closed, and so freed

  if (zip_source_open(buffer.get()) != 0) Fail(zip_error_strerror(zip_source_error(buffer.get())));
  std::unique_ptr<char[]> piece(new char[1 << 20]);
  for (;;) {
    const zip_int64_t n = zip_source_read(buffer.get(), piece.get(), 1 << 20);
    if (n < 0) Fail(zip_error_strerror(zip_source_error(buffer.get())));
    if (n == 0) break;
    sink(piece.get(), static_cast<std::size_t>(n));
  }
  zip_source_close(buffer.get());
}

}  // namespace

std::string ThreeMfTitleText(const std::string& title) {
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(title.data());
  const auto* end = p + title.size();
  while (p < end) {
    char32_t c = *p;
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool valid = length > 0 && end - p >= length;
    if (valid && length > 1) {
      c &= 0x3F >> (length - 1);
      for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80) valid = false;
        c = (c << 6) | (p[k] & 0x3F);
      }
      // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
      static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (c < kLeast[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) valid = false;
    }
    if (!valid) {
      out += "\xEF\xBF\xBD";
      ++p;
      continue;
    }
    p += length;
    // XML 1.0 allows no control characters but tab, line feed and carriage return.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) {
      out += "\xEF\xBF\xBD";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '\n' || c == '\r' || c == '\t') {
      out += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";  // kept through the parser
    } else {
      AppendCodePoint(out, c);
    }
  }
  return out;
}

std::string ThreeMfBytes(const scene::IndexedMesh& mesh, const std::string& title) {
  std::string bytes;
  MakePackage(mesh, title, [&bytes](const char* data, std::size_t size) { bytes.append(data, size); });
  return bytes;
}

void WriteThreeMfTo(int fd, const scene::IndexedMesh& mesh, const std::string& title) {
  MakePackage(mesh, title, [fd](const char* data, std::size_t size) { WriteAll(fd, data, size); });
}

void WriteThreeMf(const std::string& fileName, const scene::IndexedMesh& mesh, const std::string& title) {
  WriteFileAtomically(fileName, [&](int fd) { WriteThreeMfTo(fd, mesh, title); });
}

}  // namespace veltrane::formats
