/*
 * Lays range-limited elements over the raw image bytes of the model, softpot and tuning blocks, so
 * that reading a setting means picking masked bits out of the image. The model block has fixed
 * members, while the other two fill an owned element list in their constructors, and validation,
 * lookup and checksum update work on that list. The tuning block takes most of its list from one
 * of two tables, chosen by kIsKvtw. Checksums are separate elements that change only on request,
 * so UpdateChecksums belongs after a field has been edited.
 */
#include "dm/radioblk.h"

#include <span>

#include "dm/cp_image.h"
#include "dm/e_bf16.h"
#include "dm/e_raw16.h"
#include "dm/e_sgn8.h"
#include "dm/rawdata.h"

namespace kvt {
namespace {

constexpr std::int16_t kId = kElementId;

// The version byte: major and minor number (3 and 5 bits here, two 4-bit
// halves in the second model).
constexpr std::uint16_t kMajorMask = Pick<std::uint16_t>(0xE0, 0xF0);
constexpr std::uint16_t kMinorMask = Pick<std::uint16_t>(0x1F, 0x0F);
// These maxima are the full ranges of the masks above: 0xE0 has three bits, so 7, and 0x1F has
// five, so 31. A mask and its maximum must change together.
constexpr std::int32_t kMajorMax = Pick<std::int32_t>(7, 15);
constexpr std::int32_t kMinorMax = Pick<std::int32_t>(31, 15);

// The addition is done in int, and the cast brings it back to the 16 bits an address has.
std::uint16_t At(std::uint16_t base, std::uint16_t offset) { return static_cast<std::uint16_t>(base + offset); }

}  // namespace

// ---- C_MODEL_BLOCK ---------------------------------------------------------

C_MODEL_BLOCK::C_MODEL_BLOCK(C_CODEPLUG_IMAGE* holder)
    : ModelNumber(holder, kModelBlockFirst, kId, 0, 65535, 1, 0xFFFF),
      SerialNumber(holder, At(kModelBlockFirst, 2), kId),
      VersionMajor(holder, At(kModelBlockFirst, 12), kId, 0, kMajorMax, 1, kMajorMask),
      VersionMinor(holder, At(kModelBlockFirst, 12), kId, 0, kMinorMax, 1, kMinorMask),
      Checksum(holder, kModelBlockChecksum, kId, kModelBlockFirst, kModelBlockChecksum) {}

C_MODEL_BLOCK::~C_MODEL_BLOCK() = default;

// Results are gathered without an early return, so one call with notify reaches all five elements
// even when the first is invalid.
std::int16_t C_MODEL_BLOCK::Validate(bool notify) {
  std::int16_t valid = 1;
  if (ModelNumber.IsValid(notify) != 1) valid = 0;
  if (SerialNumber.IsValid(notify) != 1) valid = 0;
  if (VersionMajor.IsValid(notify) != 1) valid = 0;
  if (VersionMinor.IsValid(notify) != 1) valid = 0;
  if (Checksum.IsValid(notify) != 1) valid = 0;
  return valid;
}

void C_MODEL_BLOCK::UpdateChecksums() { Checksum.Update(); }

// Copies field by field through the elements, with the checksum last.
void C_MODEL_BLOCK::CopyFrom(C_MODEL_BLOCK& source) {
  if (&source == this) return;
  ModelNumber.CopyValue(source.ModelNumber);
  const char* text = nullptr;
  source.SerialNumber.GetText(text);
  if (SerialNumber.SetText(text) != C_SERIAL_NUMBER_ELEMENT::kLength) {
    // The text stopped at a NUL: the bytes after it must still end up equal
    // to the source's, or the copy would keep part of the old serial number.
    C_CODEPLUG_IMAGE* toHolder = SerialNumber.Holder();
    C_CODEPLUG_IMAGE* fromHolder = source.SerialNumber.Holder();
    // Without a holder or raw data on either side the byte pass is skipped, and the result of
    // SetText stands.
    C_RAW_DATA* to = toHolder ? toHolder->GetRawData() : nullptr;
    const C_RAW_DATA* from = fromHolder ? fromHolder->GetRawData() : nullptr;
    if (to && from) {
      for (std::uint16_t i = 0; i < C_SERIAL_NUMBER_ELEMENT::kLength; ++i) {
        const std::uint16_t address = At(SerialNumber.Address(), i);
        to->SetByte(address, from->GetByte(At(source.SerialNumber.Address(), i)));
      }
    }
  }
  // Major and minor number share one byte under separate masks, so both copies are needed to carry
  // the whole version.
  VersionMajor.CopyValue(source.VersionMajor);
  VersionMinor.CopyValue(source.VersionMinor);
  // Takes over the source's checksum value instead of recomputing it, so a mismatch in the source
  // is carried along and not hidden.
  Checksum.Set(source.Checksum.Value());
}

std::ostream& C_MODEL_BLOCK::Dump(std::ostream& out) {
  out << "## Model Block Data ##\n\n";
  // std::hex stays set on a stream, so std::dec has to follow or the version numbers below would
  // print in hexadecimal.
  out << "ModelNumberIdentifier = 0x" << std::hex << ModelNumber.Value() << std::dec << '\n';
  out << "RadioSerialNumber     = ";
  SerialNumber.Print(out) << '\n';
  DumpLine(out, "CPVersionMajor        = ", VersionMajor);
  DumpLine(out, "CPVersionMinor        = ", VersionMinor);
  out << "ModelBlockChecksum    = 0x" << std::hex << Checksum.Value() << std::dec << '\n';
  return out;
}

// ---- C_ELEMENT_LIST_BLOCK --------------------------------------------------

C_ELEMENT_LIST_BLOCK::~C_ELEMENT_LIST_BLOCK() {
  while (!elements_.empty()) elements_.pop_back();
}

// Visits the elements in the order they were added, which puts the checksum last in both derived
// blocks.
std::int16_t C_ELEMENT_LIST_BLOCK::Validate(bool notify) {
  std::int16_t valid = 1;
  for (auto& element : elements_) {
    if (element->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

void C_ELEMENT_LIST_BLOCK::UpdateChecksums() {
  if (checksum_) checksum_->Update();
}

// Copies raw bytes rather than element values, so bits that no element covers come along too, such
// as bits 7-5 of bytes 507 to 510 in kTuningKvtw. Both blocks need a checksum element with the
// same first byte and the same address; otherwise nothing is copied and the caller is not told.
void C_ELEMENT_LIST_BLOCK::CopyBytesFrom(C_ELEMENT_LIST_BLOCK& source) {
  if (&source == this || !checksum_ || !source.checksum_) return;
  C_RAW_DATA* to = holder_ ? holder_->GetRawData() : nullptr;
  const C_RAW_DATA* from = source.holder_ ? source.holder_->GetRawData() : nullptr;
  if (!to || !from || source.checksum_->First() != checksum_->First() ||
      source.checksum_->Address() != checksum_->Address()) {
    return;
  }
  // The range includes the checksum's own address, so the sum travels with its data. The 32-bit
  // counter can pass 65535, where a 16-bit one would wrap and never end the loop.
  for (std::uint32_t address = checksum_->First(); address <= checksum_->Address(); ++address) {
    to->SetByte(address, from->GetByte(address));
  }
}

// Returns the first element added whose mask contains every requested bit. In the softpot list
// that starts at 354, address 424 with mask 0x00F0 gives the 8-bit field 0xFC, and mask 0x0300
// gives the 16-bit field 0x03F0. A mask of 0 matches the first bit field at the address. No match
// gives nullptr.
C_CODEPLUG_ELEMENT* C_ELEMENT_LIST_BLOCK::FindField(std::uint16_t address, std::uint16_t mask) {
  for (auto& element : elements_) {
    C_CODEPLUG_ELEMENT* field = element.get();
    // An array is compared by its first cell alone, so the addresses of its later bytes do not
    // find it. The element returned is still the array, not the cell.
    if (auto* array = dynamic_cast<C_ELEMENT_ARRAY*>(field)) field = array->Cell(0, 0);
    auto* bits = dynamic_cast<C_BITFIELD_ELEMENT*>(field);
    if (bits && bits->Address() == address && (std::uint32_t{bits->Mask()} & mask) == mask) return element.get();
    // The checksum has no mask to compare when it is not a bit field, so its address alone
    // decides.
    if (!bits && element.get() == checksum_ && checksum_->Address() == address) return element.get();
  }
  return nullptr;
}

C_BF8_ELEMENT& C_ELEMENT_LIST_BLOCK::AddBits(std::uint16_t address, std::uint16_t mask, std::int32_t max,
                                             std::int32_t step) {
  return Add(std::make_unique<C_BF8_ELEMENT>(holder_, address, kId, 0, max, step, mask));
}

// Differs from a one-bit AddBits field by its step of -1, so a single-bit row in a table is not
// interchangeable between Flag and Bits.
C_BF8_ELEMENT& C_ELEMENT_LIST_BLOCK::AddFlag(std::uint16_t address, std::uint16_t mask) {
  return AddBits(address, mask, 1, -1);
}

// The minimum is 0 and the step 1 for every cell; mask and max are shared by the whole array.
C_BYTE_ARRAY_ELEMENT& C_ELEMENT_LIST_BLOCK::AddPoints(std::uint16_t address, std::uint16_t mask,
                                                      std::int32_t max) {
  return Add(std::make_unique<C_BYTE_ARRAY_ELEMENT>(holder_, address, kId, 0, max, 1, mask));
}

// checksum_ only points at the element, which the list owns. The list holds pointers, so adding
// further elements does not move it.
void C_ELEMENT_LIST_BLOCK::AddChecksum(std::uint16_t first, std::uint16_t address) {
  checksum_ = &Add(std::make_unique<C_CHECKSUM_ELEMENT>(holder_, address, kId, first, address));
}

// ---- C_SOFTPOT_BLOCK -------------------------------------------------------

C_SOFTPOT_BLOCK::C_SOFTPOT_BLOCK(C_CODEPLUG_IMAGE* holder) : C_ELEMENT_LIST_BLOCK(holder) {
  // A per-point field pair: bits 7-6 and bits 5-0 of seven bytes.
  auto pointPair = [this](std::uint16_t address) {
    // Two arrays lie over the same seven bytes and split each one; a byte of 0xC5 reads as 3 in
    // the first and 5 in the second.
    AddPoints(address, 0xC0, 3);
    AddPoints(address, 0x3F, 63);
  };
  auto pair = [this](std::uint16_t address, std::uint16_t highMask, std::int32_t highMax, std::uint16_t lowMask,
                     std::int32_t lowMax) {
    AddBits(address, highMask, highMax);
    AddBits(address, lowMask, lowMax);
  };
  // An array takes seven bytes, so the one at 354 ends at 360 and the next starts at 361. Moving
  // or resizing an entry means shifting those after it.
  if constexpr (kIsKvtw) {
    AddPoints(354, 0xFF, 255);
    AddPoints(361, 0xFF, 255);
    pointPair(368);
    pair(375, 0xC0, 3, 0x3F, 63);
    pair(376, 0xC0, 3, 0x3F, 63);
    pointPair(377);
    pointPair(384);
    pointPair(391);
    AddPoints(398, 0xFF, 255);
    AddPoints(405, 0xFF, 255);
    pair(412, 0x80, 1, 0x7F, 127);
    pair(413, 0x80, 1, 0x7F, 127);
    pointPair(414);
    pair(421, 0xE0, 7, 0x1F, 31);
    pair(422, 0xE0, 7, 0x1F, 31);
    pair(423, 0xE0, 7, 0x1F, 31);
    AddBits(424, 0xFC, 63);
    // This six-bit field crosses a byte border: it uses the two low bits of 424 that mask 0xFC
    // leaves free and the four high bits of 425 that 0x0F leaves free. The value 45 is stored as
    // 0x02D0, so 424 holds binary 10 and 425 holds 1101 in those places.
    Add(std::make_unique<C_BF16_ELEMENT>(holder_, 424, kId, 0, 63, 1, 0x03F0));
    AddBits(425, 0x0F, 15);
    pair(426, 0xF0, 15, 0x0F, 15);
    for (std::uint16_t address = 427; address <= 436; ++address) AddBits(address, 0xFF, 255);
  } else {
    AddPoints(393, 0xFF, 255);
    AddPoints(400, 0xFF, 255);
    pointPair(407);
    pair(414, 0xC0, 3, 0x3F, 63);
    pointPair(415);
    AddPoints(422, 0xF0, 15);
    // Shares its seven bytes with the high-nibble array above; the next array therefore starts at
    // 429, not at 436.
    AddPoints(422, 0x0F, 15);
    AddPoints(429, 0xE0, 7);
    AddPoints(429, 0x1F, 31);
    AddPoints(436, 0xE0, 7);
    AddPoints(436, 0x1F, 31);
    pair(443, 0xF0, 15, 0x0F, 15);
    pointPair(444);
    pointPair(451);
    AddBits(458, 0xFC, 63);
    // Built like the field at 424 in the other branch, here across the low two bits of 458 and the
    // high four bits of 459.
    Add(std::make_unique<C_BF16_ELEMENT>(holder_, 458, kId, 0, 63, 1, 0x03F0));
    AddBits(459, 0x0F, 15);
    pair(460, 0xF0, 15, 0x0F, 15);
    for (std::uint16_t address = 461; address <= 464; ++address) AddBits(address, 0xFF, 255);
    pair(465, 0xC0, 3, 0x3F, 63);
    AddBits(466, 0xFF, 255);
  }
  // The checksum is added after the fields, so it is also the last element validated.
  AddChecksum(kSoftpotBlockFirst, kSoftpotBlockChecksum);
}

// ---- C_TUNING_BLOCK --------------------------------------------------------

namespace {

// How the elements of one run of the tuning block are made, after the four
// that both programs share (base frequency, two words, tuning points).
enum class TuningKind : std::uint8_t {
  kBits,
  kFlag,
  kModeBits,
  kNibbles,
  kWord,
  kSigned,
  kMaxPower,
  kRaw16,
  kModelNumber
};

// One row stands for count runs of the same field at consecutive addresses. Members a kind does
// not use keep their defaults and are ignored by the constructor's switch.
struct TuningRun {
  std::uint16_t address;  // the first byte
  TuningKind kind = TuningKind::kBits;
  std::uint8_t mask = 0xFF;  // kBits, kFlag, kModeBits
  std::int16_t max = 255;    // kBits, kModeBits, kSigned
  std::int16_t min = 0;      // kSigned
  std::uint8_t count = 1;    // the same field in this many bytes from address on
};

constexpr TuningRun Bits(std::uint16_t address, std::uint8_t mask, std::int16_t max, std::uint8_t count = 1) {
  return {address, TuningKind::kBits, mask, max, 0, count};
}
// max stays at 255 here, but AddFlag sets its own limit of 1.
constexpr TuningRun Flag(std::uint16_t address, std::uint8_t mask) { return {address, TuningKind::kFlag, mask}; }
// The bits CodeplugMode reads.
constexpr TuningRun ModeBits(std::uint16_t address, std::uint8_t mask, std::int16_t max) {
  return {address, TuningKind::kModeBits, mask, max};
}
// Two 4-bit fields, high then low, in each byte.
constexpr TuningRun Nibbles(std::uint16_t address, std::uint8_t count = 1) {
  return {address, TuningKind::kNibbles, 0xFF, 15, 0, count};
}
constexpr TuningRun Signed(std::uint16_t address, std::int16_t min, std::int16_t max, std::uint8_t count = 1) {
  return {address, TuningKind::kSigned, 0xFF, max, min, count};
}
// Leaves count at 1, so the row makes a single element; a kind of two bytes, such as kWord, still
// needs the following row to skip both.
constexpr TuningRun Kind(std::uint16_t address, TuningKind kind) { return {address, kind}; }

// Rows become elements in this order, which is also the order of validation and lookup. A row's
// max is its mask shifted down to bit 0: 0x1C gives 7. Rows of one byte must not overlap, as with
// 0x80, 0x78 and 0x07 at 481. A count moves the next address: eleven bytes from 495 end at 505, so
// 506 follows.
constexpr TuningRun kTuningKvtw[] = {
    Signed(458, -128, 127, 4),
    Bits(462, 0xFF, 255),
    Bits(463, 0xC0, 3),
    Bits(463, 0x3F, 63),
    Bits(464, 0xC0, 3),
    Bits(464, 0x3F, 63),
    Bits(465, 0xFF, 255),
    Kind(466, TuningKind::kMaxPower),
    ModeBits(467, 0xC0, 3),
    Bits(467, 0x30, 3),
    Bits(467, 0x0F, 15),
    Kind(468, TuningKind::kRaw16),
    Nibbles(470),
    Bits(471, 0xE0, 7),
    Bits(471, 0x1C, 7),
    Bits(471, 0x03, 3),
    Nibbles(472, 3),
    Kind(475, TuningKind::kWord),
    Nibbles(477, 2),
    Bits(479, 0xF0, 15),
    Bits(479, 0x0C, 3),
    Bits(479, 0x03, 3),
    Bits(480, 0xC0, 3),
    Bits(480, 0x3C, 15),
    Bits(480, 0x03, 3),
    Flag(481, 0x80),
    Bits(481, 0x78, 15),
    Bits(481, 0x07, 7),
    Bits(482, 0xF0, 15),
    Bits(482, 0x0C, 3),
    Bits(482, 0x03, 3),
    Bits(483, 0xC0, 3),
    Bits(483, 0x3C, 15),
    Bits(483, 0x03, 3),
    Flag(484, 0x80),
    Bits(484, 0x78, 15),
    Bits(484, 0x07, 7),
    Flag(485, 0x80),
    Bits(485, 0x7F, 127),
    Bits(486, 0xC0, 3),
    Bits(486, 0x30, 3),
    Bits(486, 0x0C, 3),
    Bits(486, 0x03, 3),
    Flag(487, 0x80),
    Flag(487, 0x40),
    Flag(487, 0x20),
    Bits(487, 0x18, 3),
    Flag(487, 0x04),
    Flag(487, 0x02),
    Flag(487, 0x01),
    Flag(488, 0x80),
    Flag(488, 0x40),
    Bits(488, 0x38, 7),
    Bits(488, 0x07, 7),
    Flag(489, 0x80),
    Flag(489, 0x40),
    Bits(489, 0x30, 3),
    Bits(489, 0x0C, 3),
    Bits(489, 0x03, 3),
    Flag(490, 0x80),
    Bits(490, 0x7F, 127),
    Flag(491, 0x80),
    Flag(491, 0x40),
    Bits(491, 0x38, 7),
    Flag(491, 0x04),
    Bits(491, 0x03, 3),
    Flag(492, 0x80),
    Flag(492, 0x40),
    Flag(492, 0x20),
    Flag(492, 0x10),
    Bits(492, 0x0E, 7),
    Flag(492, 0x01),
    Flag(493, 0x80),
    Bits(493, 0x60, 3),
    Bits(493, 0x1C, 7),
    Bits(493, 0x03, 3),
    Flag(494, 0x80),
    Bits(494, 0x7F, 127),
    Bits(495, 0xFF, 255, 11),
    Bits(506, 0xE0, 7),
    Bits(506, 0x1F, 31),
    Bits(507, 0x1F, 31, 4),
};

// The same row rules hold here. The mode field is one bit, 0x80, and bit 0x40 beside it is a field
// of its own, so the mode value is 0 or 1. The signed field at 509 covers the whole byte but is
// limited to -15 to 15.
constexpr TuningRun kTuningQm230kvt[] = {
    Signed(488, -128, 127, 4),
    Bits(492, 0xFF, 255),
    Bits(493, 0xC0, 3),
    Bits(493, 0x3F, 63),
    Bits(494, 0xC0, 3),
    Bits(494, 0x3F, 63),
    Bits(495, 0xFF, 255),
    Kind(496, TuningKind::kMaxPower),
    ModeBits(497, 0x80, 1),
    Bits(497, 0x40, 1),
    Bits(497, 0x30, 3),
    Bits(497, 0x0F, 15),
    Kind(498, TuningKind::kModelNumber),
    Nibbles(500),
    Bits(501, 0xE0, 7),
    Bits(501, 0x1C, 7),
    Bits(501, 0x02, 1),
    Bits(501, 0x01, 1),
    Nibbles(502, 3),
    Kind(505, TuningKind::kWord),
    Bits(507, 0xC0, 3),
    Bits(507, 0x30, 3),
    Bits(507, 0x0F, 15),
    Nibbles(508),
    Signed(509, -15, 15),
    Bits(510, 0xFF, 255),
};

}  // namespace

C_TUNING_BLOCK::C_TUNING_BLOCK(C_CODEPLUG_IMAGE* holder) : C_ELEMENT_LIST_BLOCK(holder) {
  auto word = [this](std::uint16_t address) {
    Add(std::make_unique<C_BF16_ELEMENT>(holder_, address, kId, 0, 65535, 1, 0xFFFF));
  };
  // Kept as a pointer besides being in the list, so that it can be reached directly; the list
  // remains the owner.
  baseFrequency_ = &Add(std::make_unique<C_STEPPED_ELEMENT>(holder_, kTuningBlockFirst, kId, 0,
                                                            kBaseFrequencyHighest, kBaseFrequencyStep));
  word(At(kTuningBlockFirst, 2));
  word(At(kTuningBlockFirst, 4));
  tuningPoints_ = &Add(std::make_unique<C_WORD_ARRAY_ELEMENT>(holder_, At(kTuningBlockFirst, 6), kId, 0,
                                                              2'147'483'647, kTuningPointStep));
  // The two tables are arrays of different types because their lengths differ, so both arms are
  // turned into spans to give the conditional one type.
  const std::span<const TuningRun> runs =
      kIsKvtw ? std::span<const TuningRun>(kTuningKvtw) : std::span<const TuningRun>(kTuningQm230kvt);
  for (const TuningRun& run : runs) {
    // A count of 3 on a Nibbles row at 472 makes six elements, a high and a low one for each of
    // 472, 473 and 474.
    for (std::uint16_t i = 0; i < run.count; ++i) {
      const auto address = static_cast<std::uint16_t>(run.address + i);
      switch (run.kind) {
        case TuningKind::kBits: AddBits(address, run.mask, run.max); break;
        case TuningKind::kFlag: AddFlag(address, run.mask); break;
        // CodeplugMode reads through this pointer without a null test, so a table needs a ModeBits
        // row; with two of them the later one would win.
        case TuningKind::kModeBits: modeBits_ = &AddBits(address, run.mask, run.max); break;
        case TuningKind::kNibbles:
          AddBits(address, 0xF0, 15);
          AddBits(address, 0x0F, 15);
          break;
        case TuningKind::kWord: word(address); break;
        case TuningKind::kSigned:
          Add(std::make_unique<C_SIGNED8_ELEMENT>(holder_, address, kId, run.min, run.max, 1, 0xFF));
          break;
        case TuningKind::kMaxPower:
          // The range 5 to 30 is fixed here, because a kMaxPower row carries no limits of its own.
          maxPower_ = &Add(std::make_unique<C_MAX_POWER_ELEMENT>(holder_, address, kId, 5, 30, 1, 0xFF));
          break;
        case TuningKind::kRaw16:
          Add(std::make_unique<C_RAW16_ELEMENT>(holder_, address, kId, 0, 65535, 1, 0xFFFF));
          break;
        case TuningKind::kModelNumber:
          Add(std::make_unique<C_MODEL_NUMBER_ELEMENT>(holder_, address, kId, 0, 65535, 1, 0xFFFF));
          break;
      }
    }
  }
  AddChecksum(kTuningBlockFirst, kTuningBlockChecksum);
}

// Translates the mode bits into a mode number, and the mapping is not the identity. With the
// two-bit field at 467, a byte of 0x00 gives 2, 0x40 gives 1, and 0x80 or 0xC0 gives 0, which is
// neither mode, so a caller has to be ready for it.
std::uint16_t C_TUNING_BLOCK::CodeplugMode() {
  const std::int32_t bits = modeBits_->Value();
  if constexpr (kIsKvtw) {
    if (bits == 0) return 2;
    if (bits == 1) return 1;
    return 0;
  } else {
    // The one-bit field has no spare values: 0x80 set in byte 497 gives 1, clear gives 2, and 0 is
    // not returned.
    return bits == 1 ? 1 : 2;
  }
}

}  // namespace kvt
