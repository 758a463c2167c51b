// Encoding and decoding of stored window objects.

#include "kit/record.h"

#include <algorithm>

#include "resfile/datafile.h"

namespace kvt {

namespace {

// Fixed part of a record up to (not including) its first string: classId, size.
constexpr std::size_t kRecordHead = 2 + 4;

// Maps one program's own class numbers to kit classes, and so decides which class part a record
// carries. The two tables agree only on 3500. Bytes written for one program and decoded for the
// other go wrong: KVTW stores 3501 as a number field (flags, length, range text), while QM230KVT
// would read two bytes of rows and take the length for the child count.
std::uint16_t ProgramBase(std::uint16_t classId, UI_PROGRAM program) {
  if (program == UI_PROGRAM::KVTW) {
    switch (classId) {
      case 3500: return kClassComboBox;
      case 3501: return kClassBignum;
      case 3502: return kClassButton;
      case 3503: return kClassComboBox;
      case 3504: return kClassReal;
      case 3505: return kClassSpinControl;
      default: return 0;
    }
  }
  switch (classId) {
    case 3500: return kClassComboBox;
    case 3501: return kClassComboBox;
    case 3502: return kClassBignum;
    case 3503: return kClassButton;
    case 3504: return kClassComboBox;
    case 3505: return kClassReal;
    case 3506: return kClassInteger;
    case 3507: return kClassSpinControl;
    default: return 0;
  }
}

// Appends values to a vector it only refers to, so the vector must outlive it. Numbers go out low
// byte first, whatever the host's byte order: 0x574B is stored as 4B 57. Reader takes back the
// same forms.
class Writer {
public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  // The limit is tested before anything is appended, so a refused string adds no bytes. Limits
  // must stay below 0x8000, because Reader takes bit 15 of the length as the mark of 16-bit
  // characters.
  bool String(const std::string& s, std::size_t maximum) {
    if (s.size() > maximum) return false;
    U16(static_cast<std::uint16_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
    return true;
  }
  std::size_t Position() const { return out_.size(); }
  // Overwrites four bytes that are already written; it does not grow the vector, so at + 4 must
  // not pass Position().
  void PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
  }

private:
  std::vector<std::uint8_t>& out_;
};

// Writes one record and, by recursion, its children. The order of the writes is the format itself:
// DecodeRecord must read the same fields in the same order, so a change here needs its twin there.
// On false, the bytes written so far stay in the vector.
bool EncodeRecord(const UI_RECORD& r, Writer& w, UI_PROGRAM program, int depth) {
  if (depth > kMaxRecordDepth || r.children.size() > kMaxRecordChildren) return false;
  const std::size_t start = w.Position();
  w.U16(r.classId);
  // Holds the place of the size, which is known only once the children are written.
  w.U32(0);
  if (!w.String(r.stringId, kMaxRecordStringId)) return false;
  w.I16(r.numberId);
  w.U16(r.woFlags);
  w.U16(r.status);
  w.U16(r.kitFlags);
  w.I16(r.left);
  w.I16(r.top);
  w.I16(r.right);
  w.I16(r.bottom);
  w.U8(r.font);
  if (!w.String(r.userFunction, kMaxRecordUserFunction)) return false;
  w.U16(r.helpContext);
  if (!w.String(r.text, kMaxRecordText)) return false;
  // Only the fields of the base class are stored; values set in other class fields are dropped
  // without an error, and come back as defaults after decoding.
  switch (RecordBaseClass(r.classId, program)) {
    case kClassButton:
      w.U16(r.buttonFlags);
      w.I32(r.value);
      w.U8(r.style);
      break;
    case kClassPopUpItem:
      w.I32(r.value);
      w.U8(r.style);
      if (!w.String(r.shortcut, kMaxRecordShortcut)) return false;
      break;
    case kClassString:
    case kClassText: w.U16(r.maxLength); break;
    case kClassFormattedString:
      w.U16(r.maxLength);
      if (!w.String(r.mask, kMaxRecordMask)) return false;
      break;
    case kClassInteger:
    case kClassBignum:
    case kClassReal:
      w.U16(r.numberFlags);
      w.U16(r.maxLength);
      if (!w.String(r.rangeText, kMaxRecordRange)) return false;
      break;
    case kClassComboBox: w.U16(r.rows); break;
    case kClassSpinControl: w.I32(r.delta); break;
    case kClassScrollBar:
      w.U8(r.orientation);
      w.I32(r.minimum);
      w.I32(r.maximum);
      w.I32(r.value);
      break;
    case kClassIcon:
      if (!w.String(r.imageName, kMaxRecordImage)) return false;
      break;
    case kClassTable: w.U16(r.recordCount); break;
    // Classes without a part of their own, and program numbers no table knows (base class 0),
    // store the common fields and children only. DecodeRecord passes over the same ones.
    default: break;
  }
  w.U16(static_cast<std::uint16_t>(r.children.size()));
  for (const UI_RECORD& child : r.children) {
    if (!EncodeRecord(child, w, program, depth + 1)) return false;
  }
  // The size counts from the class identifier through the last child. A border with empty strings
  // and no children takes 33 bytes: as root of an empty vector it starts at 4, after signature and
  // version, ends at 37, and 33 is patched in at 6.
  w.PatchU32(start + 2, static_cast<std::uint32_t>(w.Position() - start));
  return true;
}

// Reads from a window of the stored bytes; every read checks what is left.
class Reader {
public:
  // The bytes are borrowed, not copied, and must stay valid while the reader is used.
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), end_(size) {}
  std::size_t Position() const { return at_; }
  std::size_t End() const { return end_; }
  // The end must not be set below the current position: the reads test end_ - at_, which is
  // unsigned and would wrap to a huge count.
  void SetEnd(std::size_t end) { end_ = end; }
  bool U8(std::uint8_t& v) {
    if (end_ - at_ < 1) return false;
    v = data_[at_++];
    return true;
  }
  bool U16(std::uint16_t& v) {
    if (end_ - at_ < 2) return false;
    v = GetU16(data_ + at_);
    at_ += 2;
    return true;
  }
  bool I16(std::int16_t& v) {
    std::uint16_t u = 0;
    if (!U16(u)) return false;
    v = static_cast<std::int16_t>(u);
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (end_ - at_ < 4) return false;
    v = GetU32(data_ + at_);
    at_ += 4;
    return true;
  }
  bool I32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!U32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  // A DataFileString: u16 length (bit 15: 16-bit characters, of which the
  // low byte is kept), then the characters.
  std::int16_t String(std::string& s, std::size_t maximum) {
    std::uint16_t length = 0;
    if (!U16(length)) return kRecordShort;
    const bool wide = (length & kWideStringBit) != 0;
    length = static_cast<std::uint16_t>(length & ~kWideStringBit);
    // The limit counts characters, not bytes: a wide text of 64 characters passes a limit of 64
    // and takes 128 bytes.
    if (length > maximum) return kRecordLongString;
    const std::size_t bytes = static_cast<std::size_t>(length) * (wide ? 2 : 1);
    if (end_ - at_ < bytes) return kRecordShort;
    s.clear();
    s.reserve(length);
    // A wide text of length 3 takes six bytes, of which those at offsets 0, 2 and 4 are kept.
    for (std::size_t i = 0; i < length; ++i) s.push_back(static_cast<char>(data_[at_ + (wide ? 2 * i : i)]));
    at_ += bytes;
    return 0;
  }

private:
  const std::uint8_t* data_;
  std::size_t end_;
  std::size_t at_ = 0;
};

std::int16_t ClampCell(std::int16_t v) { return std::clamp<std::int16_t>(v, 0, kMaxRecordCell); }

// Reads one record into out and recurses for its children, narrowing the reader to this record's
// bytes meanwhile. On an error out may be half filled; DecodeWindowBytes therefore decodes into a
// local record.
std::int16_t DecodeRecord(Reader& r, UI_RECORD& out, UI_PROGRAM program, int depth) {
  if (depth > kMaxRecordDepth) return kRecordTooDeep;
  const std::size_t start = r.Position();
  const std::size_t parentEnd = r.End();
  std::uint32_t size = 0;
  if (!r.U16(out.classId) || !r.U32(size)) return kRecordShort;
  // The six head bytes are already consumed, so a smaller size would put the end behind the
  // reader. Comparing with parentEnd - start avoids a sum that could overflow.
  if (size < kRecordHead || size > parentEnd - start) return kRecordBadSize;
  const std::size_t end = start + size;
  // Everything of this record, its children included, must lie inside its own size.
  r.SetEnd(end);
  std::int16_t e = 0;
  // Once the end is narrowed, error returns go through here, so that the caller gets its own end
  // back.
  auto fail = [&](std::int16_t error) {
    r.SetEnd(parentEnd);
    return error;
  };
  if ((e = r.String(out.stringId, kMaxRecordStringId)) != 0) return fail(e);
  if (!r.I16(out.numberId) || !r.U16(out.woFlags) || !r.U16(out.status) || !r.U16(out.kitFlags) ||
      !r.I16(out.left) || !r.I16(out.top) || !r.I16(out.right) || !r.I16(out.bottom) || !r.U8(out.font)) {
    return fail(kRecordShort);
  }
  out.left = ClampCell(out.left);
  out.top = ClampCell(out.top);
  out.right = ClampCell(out.right);
  out.bottom = ClampCell(out.bottom);
  if ((e = r.String(out.userFunction, kMaxRecordUserFunction)) != 0) return fail(e);
  if (!r.U16(out.helpContext)) return fail(kRecordShort);
  if ((e = r.String(out.text, kMaxRecordText)) != 0) return fail(e);
  // Collects shortfalls in the fixed-size fields; the && chains stop at the first one. Strings
  // return their own code at once, which keeps a text that is too long apart from bytes that run
  // out.
  bool ok = true;
  switch (RecordBaseClass(out.classId, program)) {
    case kClassButton: ok = r.U16(out.buttonFlags) && r.I32(out.value) && r.U8(out.style); break;
    case kClassPopUpItem:
      ok = r.I32(out.value) && r.U8(out.style);
      if (ok && (e = r.String(out.shortcut, kMaxRecordShortcut)) != 0) return fail(e);
      break;
    case kClassString:
    case kClassText: ok = r.U16(out.maxLength); break;
    case kClassFormattedString:
      ok = r.U16(out.maxLength);
      if (ok && (e = r.String(out.mask, kMaxRecordMask)) != 0) return fail(e);
      break;
    case kClassInteger:
    case kClassBignum:
    case kClassReal:
      ok = r.U16(out.numberFlags) && r.U16(out.maxLength);
      if (ok && (e = r.String(out.rangeText, kMaxRecordRange)) != 0) return fail(e);
      break;
    case kClassComboBox: ok = r.U16(out.rows); break;
    case kClassSpinControl: ok = r.I32(out.delta); break;
    case kClassScrollBar:
      ok = r.U8(out.orientation) && r.I32(out.minimum) && r.I32(out.maximum) && r.I32(out.value);
      break;
    case kClassIcon:
      if ((e = r.String(out.imageName, kMaxRecordImage)) != 0) return fail(e);
      break;
    case kClassTable: ok = r.U16(out.recordCount); break;
    default: break;
  }
  if (!ok) return fail(kRecordShort);
  std::uint16_t count = 0;
  if (!r.U16(count)) return fail(kRecordShort);
  if (count > kMaxRecordChildren) return fail(kRecordTooManyChildren);
  // Every child needs at least its head, so a count the bytes cannot hold
  // is refused before anything is reserved for it.
  if (static_cast<std::size_t>(count) * kRecordHead > end - r.Position()) return fail(kRecordBadSize);
  // With 100 bytes left, 16 children need at least 96 and get this far; 17 would need 102 and are
  // refused above.
  out.children.resize(count);
  for (UI_RECORD& child : out.children) {
    if ((e = DecodeRecord(r, child, program, depth + 1)) != 0) return fail(e);
  }
  // Unread bytes inside a record are an error too, so a field added to the format cannot be
  // skipped by a decoder that does not know it.
  if (r.Position() != end) return fail(kRecordBadSize);
  // Without this the next sibling would be measured against the end of this record and refused.
  r.SetEnd(parentEnd);
  return 0;
}

}  // namespace

std::uint16_t RecordBaseClass(std::uint16_t classId, UI_PROGRAM program) {
  if (classId >= kClassFirstProgram) return ProgramBase(classId, program);
  return classId;
}

bool EncodeWindow(const UI_RECORD& root, std::vector<std::uint8_t>& out, UI_PROGRAM program) {
  // Positions count from the start of out, which may already hold bytes; the sizes are differences
  // and do not depend on that.
  Writer w(out);
  w.U16(kWindowSignature);
  w.U16(kWindowFormatVersion);
  return EncodeRecord(root, w, program, 1);
}

std::int16_t DecodeWindowBytes(const std::uint8_t* data, std::size_t size, UI_RECORD& root, UI_PROGRAM program) {
  root = UI_RECORD{};
  if (data == nullptr) return kRecordShort;
  Reader r(data, size);
  std::uint16_t signature = 0;
  std::uint16_t version = 0;
  if (!r.U16(signature) || !r.U16(version)) return kRecordShort;
  if (signature != kWindowSignature) return kRecordBadSignature;
  if (version != kWindowFormatVersion) return kRecordBadVersion;
  UI_RECORD decoded;
  std::int16_t e = DecodeRecord(r, decoded, program, 1);
  // The root's own size may be consistent and still end before the data does; that is told apart
  // from a bad size.
  if (e == 0 && r.Position() != size) e = kRecordTrailing;
  if (e == 0) root = std::move(decoded);
  return e;
}

std::int16_t DecodeWindow(C_DATA_FILE_OBJECT& object, UI_RECORD& root, UI_PROGRAM program) {
  root = UI_RECORD{};
  if (object.Error() != 0) return kRecordReadFailed;
  const std::uint32_t size = object.Size();
  const std::uint32_t at = object.Position();
  // Tested before the subtraction below, which is unsigned: size 40 at position 44 would otherwise
  // ask for almost 4 GB.
  if (at > size) return kRecordShort;
  std::vector<std::uint8_t> bytes(size - at);
  if (!bytes.empty()) {
    const std::int32_t got = object.Load(bytes.data(), 1, static_cast<std::uint32_t>(bytes.size()));
    if (got < 0) return kRecordReadFailed;
    // After a short load the vector shrinks to what arrived, so the decoder meets the end of the
    // data rather than the zeros the vector was filled with.
    bytes.resize(static_cast<std::size_t>(got));
  }
  return DecodeWindowBytes(bytes.data(), bytes.size(), root, program);
}

// The results are string literals, which the caller must not free. A new kRecord code needs a case
// here, or it reads as unknown.
const char* RecordErrorText(std::int16_t error) {
  switch (error) {
    case 0: return "no error";
    case kRecordShort: return "the stored window ends inside a field";
    case kRecordBadSignature: return "not a stored window (wrong signature)";
    case kRecordBadVersion: return "a stored window of an unknown format version";
    case kRecordBadSize: return "a record size that does not fit its parent";
    case kRecordLongString: return "a text longer than its field allows";
    case kRecordTooManyChildren: return "more children than a record may hold";
    case kRecordTooDeep: return "records nested too deeply";
    case kRecordTrailing: return "bytes left over after the window";
    case kRecordReadFailed: return "the stored window could not be read";
    default: return "unknown error";
  }
}

}  // namespace kvt
