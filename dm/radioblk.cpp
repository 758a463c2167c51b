#include "dm/radioblk.h"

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
constexpr std::int32_t kMajorMax = Pick<std::int32_t>(7, 15);
constexpr std::int32_t kMinorMax = Pick<std::int32_t>(31, 15);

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
    C_RAW_DATA* to = toHolder ? toHolder->GetRawData() : nullptr;
    const C_RAW_DATA* from = fromHolder ? fromHolder->GetRawData() : nullptr;
    if (to && from) {
      for (std::uint16_t i = 0; i < C_SERIAL_NUMBER_ELEMENT::kLength; ++i) {
        const std::uint16_t address = At(SerialNumber.Address(), i);
        to->SetByte(address, from->GetByte(At(source.SerialNumber.Address(), i)));
      }
    }
  }
  VersionMajor.CopyValue(source.VersionMajor);
  VersionMinor.CopyValue(source.VersionMinor);
  Checksum.Set(source.Checksum.Value());
}

std::ostream& C_MODEL_BLOCK::Dump(std::ostream& out) {
  out << "## Model Block Data ##\n\n";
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

void C_ELEMENT_LIST_BLOCK::CopyBytesFrom(C_ELEMENT_LIST_BLOCK& source) {
  if (&source == this || !checksum_ || !source.checksum_) return;
  C_RAW_DATA* to = holder_ ? holder_->GetRawData() : nullptr;
  const C_RAW_DATA* from = source.holder_ ? source.holder_->GetRawData() : nullptr;
  if (!to || !from || source.checksum_->First() != checksum_->First() ||
      source.checksum_->Address() != checksum_->Address()) {
    return;
  }
  for (std::uint32_t address = checksum_->First(); address <= checksum_->Address(); ++address) {
    to->SetByte(address, from->GetByte(address));
  }
}

C_CODEPLUG_ELEMENT* C_ELEMENT_LIST_BLOCK::FindField(std::uint16_t address, std::uint16_t mask) {
  for (auto& element : elements_) {
    C_CODEPLUG_ELEMENT* field = element.get();
    if (auto* array = dynamic_cast<C_ELEMENT_ARRAY*>(field)) field = array->Cell(0, 0);
    auto* bits = dynamic_cast<C_BITFIELD_ELEMENT*>(field);
    if (bits && bits->Address() == address && (std::uint32_t{bits->Mask()} & mask) == mask) return element.get();
    if (!bits && element.get() == checksum_ && checksum_->Address() == address) return element.get();
  }
  return nullptr;
}

C_BF8_ELEMENT& C_ELEMENT_LIST_BLOCK::AddBits(std::uint16_t address, std::uint16_t mask, std::int32_t max,
                                             std::int32_t step) {
  return Add(std::make_unique<C_BF8_ELEMENT>(holder_, address, kId, 0, max, step, mask));
}

C_BF8_ELEMENT& C_ELEMENT_LIST_BLOCK::AddFlag(std::uint16_t address, std::uint16_t mask) {
  return AddBits(address, mask, 1, -1);
}

C_BYTE_ARRAY_ELEMENT& C_ELEMENT_LIST_BLOCK::AddPoints(std::uint16_t address, std::uint16_t mask,
                                                      std::int32_t max) {
  return Add(std::make_unique<C_BYTE_ARRAY_ELEMENT>(holder_, address, kId, 0, max, 1, mask));
}

void C_ELEMENT_LIST_BLOCK::AddChecksum(std::uint16_t first, std::uint16_t address) {
  checksum_ = &Add(std::make_unique<C_CHECKSUM_ELEMENT>(holder_, address, kId, first, address));
}

// ---- C_SOFTPOT_BLOCK -------------------------------------------------------

C_SOFTPOT_BLOCK::C_SOFTPOT_BLOCK(C_CODEPLUG_IMAGE* holder) : C_ELEMENT_LIST_BLOCK(holder) {
  // A per-point field pair: bits 7-6 and bits 5-0 of seven bytes.
  auto pointPair = [this](std::uint16_t address) {
    AddPoints(address, 0xC0, 3);
    AddPoints(address, 0x3F, 63);
  };
  auto pair = [this](std::uint16_t address, std::uint16_t highMask, std::int32_t highMax, std::uint16_t lowMask,
                     std::int32_t lowMax) {
    AddBits(address, highMask, highMax);
    AddBits(address, lowMask, lowMax);
  };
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
    AddPoints(422, 0x0F, 15);
    AddPoints(429, 0xE0, 7);
    AddPoints(429, 0x1F, 31);
    AddPoints(436, 0xE0, 7);
    AddPoints(436, 0x1F, 31);
    pair(443, 0xF0, 15, 0x0F, 15);
    pointPair(444);
    pointPair(451);
    AddBits(458, 0xFC, 63);
    Add(std::make_unique<C_BF16_ELEMENT>(holder_, 458, kId, 0, 63, 1, 0x03F0));
    AddBits(459, 0x0F, 15);
    pair(460, 0xF0, 15, 0x0F, 15);
    for (std::uint16_t address = 461; address <= 464; ++address) AddBits(address, 0xFF, 255);
    pair(465, 0xC0, 3, 0x3F, 63);
    AddBits(466, 0xFF, 255);
  }
  AddChecksum(kSoftpotBlockFirst, kSoftpotBlockChecksum);
}

// ---- C_TUNING_BLOCK --------------------------------------------------------

C_TUNING_BLOCK::C_TUNING_BLOCK(C_CODEPLUG_IMAGE* holder) : C_ELEMENT_LIST_BLOCK(holder) {
  auto word = [this](std::uint16_t address) {
    Add(std::make_unique<C_BF16_ELEMENT>(holder_, address, kId, 0, 65535, 1, 0xFFFF));
  };
  auto nibbles = [this](std::uint16_t address) {
    AddBits(address, 0xF0, 15);
    AddBits(address, 0x0F, 15);
  };
  auto signedByte = [this](std::uint16_t address, std::int32_t min, std::int32_t max) {
    Add(std::make_unique<C_SIGNED8_ELEMENT>(holder_, address, kId, min, max, 1, 0xFF));
  };
  auto maxPower = [this](std::uint16_t address) {
    maxPower_ = &Add(std::make_unique<C_MAX_POWER_ELEMENT>(holder_, address, kId, 5, 30, 1, 0xFF));
  };

  baseFrequency_ = &Add(std::make_unique<C_STEPPED_ELEMENT>(holder_, kTuningBlockFirst, kId, 0,
                                                            kBaseFrequencyHighest, kBaseFrequencyStep));
  word(At(kTuningBlockFirst, 2));
  word(At(kTuningBlockFirst, 4));
  tuningPoints_ = &Add(std::make_unique<C_WORD_ARRAY_ELEMENT>(holder_, At(kTuningBlockFirst, 6), kId, 0,
                                                              2'147'483'647, kTuningPointStep));
  if constexpr (kIsKvtw) {
    for (std::uint16_t address = 458; address <= 461; ++address) signedByte(address, -128, 127);
    AddBits(462, 0xFF, 255);
    AddBits(463, 0xC0, 3);
    AddBits(463, 0x3F, 63);
    AddBits(464, 0xC0, 3);
    AddBits(464, 0x3F, 63);
    AddBits(465, 0xFF, 255);
    maxPower(466);
    modeBits_ = &AddBits(467, 0xC0, 3);
    AddBits(467, 0x30, 3);
    AddBits(467, 0x0F, 15);
    Add(std::make_unique<C_RAW16_ELEMENT>(holder_, 468, kId, 0, 65535, 1, 0xFFFF));
    nibbles(470);
    AddBits(471, 0xE0, 7);
    AddBits(471, 0x1C, 7);
    AddBits(471, 0x03, 3);
    nibbles(472);
    nibbles(473);
    nibbles(474);
    word(475);
    nibbles(477);
    nibbles(478);
    AddBits(479, 0xF0, 15);
    AddBits(479, 0x0C, 3);
    AddBits(479, 0x03, 3);
    AddBits(480, 0xC0, 3);
    AddBits(480, 0x3C, 15);
    AddBits(480, 0x03, 3);
    AddFlag(481, 0x80);
    AddBits(481, 0x78, 15);
    AddBits(481, 0x07, 7);
    AddBits(482, 0xF0, 15);
    AddBits(482, 0x0C, 3);
    AddBits(482, 0x03, 3);
    AddBits(483, 0xC0, 3);
    AddBits(483, 0x3C, 15);
    AddBits(483, 0x03, 3);
    AddFlag(484, 0x80);
    AddBits(484, 0x78, 15);
    AddBits(484, 0x07, 7);
    AddFlag(485, 0x80);
    AddBits(485, 0x7F, 127);
    AddBits(486, 0xC0, 3);
    AddBits(486, 0x30, 3);
    AddBits(486, 0x0C, 3);
    AddBits(486, 0x03, 3);
    AddFlag(487, 0x80);
    AddFlag(487, 0x40);
    AddFlag(487, 0x20);
    AddBits(487, 0x18, 3);
    AddFlag(487, 0x04);
    AddFlag(487, 0x02);
    AddFlag(487, 0x01);
    AddFlag(488, 0x80);
    AddFlag(488, 0x40);
    AddBits(488, 0x38, 7);
    AddBits(488, 0x07, 7);
    AddFlag(489, 0x80);
    AddFlag(489, 0x40);
    AddBits(489, 0x30, 3);
    AddBits(489, 0x0C, 3);
    AddBits(489, 0x03, 3);
    AddFlag(490, 0x80);
    AddBits(490, 0x7F, 127);
    AddFlag(491, 0x80);
    AddFlag(491, 0x40);
    AddBits(491, 0x38, 7);
    AddFlag(491, 0x04);
    AddBits(491, 0x03, 3);
    AddFlag(492, 0x80);
    AddFlag(492, 0x40);
    AddFlag(492, 0x20);
    AddFlag(492, 0x10);
    AddBits(492, 0x0E, 7);
    AddFlag(492, 0x01);
    AddFlag(493, 0x80);
    AddBits(493, 0x60, 3);
    AddBits(493, 0x1C, 7);
    AddBits(493, 0x03, 3);
    AddFlag(494, 0x80);
    AddBits(494, 0x7F, 127);
    for (std::uint16_t address = 495; address <= 505; ++address) AddBits(address, 0xFF, 255);
    AddBits(506, 0xE0, 7);
    AddBits(506, 0x1F, 31);
    for (std::uint16_t address = 507; address <= 510; ++address) AddBits(address, 0x1F, 31);
  } else {
    for (std::uint16_t address = 488; address <= 491; ++address) signedByte(address, -128, 127);
    AddBits(492, 0xFF, 255);
    AddBits(493, 0xC0, 3);
    AddBits(493, 0x3F, 63);
    AddBits(494, 0xC0, 3);
    AddBits(494, 0x3F, 63);
    AddBits(495, 0xFF, 255);
    maxPower(496);
    modeBits_ = &AddBits(497, 0x80, 1);
    AddBits(497, 0x40, 1);
    AddBits(497, 0x30, 3);
    AddBits(497, 0x0F, 15);
    Add(std::make_unique<C_MODEL_NUMBER_ELEMENT>(holder_, 498, kId, 0, 65535, 1, 0xFFFF));
    nibbles(500);
    AddBits(501, 0xE0, 7);
    AddBits(501, 0x1C, 7);
    AddBits(501, 0x02, 1);
    AddBits(501, 0x01, 1);
    nibbles(502);
    nibbles(503);
    nibbles(504);
    word(505);
    AddBits(507, 0xC0, 3);
    AddBits(507, 0x30, 3);
    AddBits(507, 0x0F, 15);
    nibbles(508);
    signedByte(509, -15, 15);
    AddBits(510, 0xFF, 255);
  }
  AddChecksum(kTuningBlockFirst, kTuningBlockChecksum);
}

std::uint16_t C_TUNING_BLOCK::CodeplugMode() {
  const std::int32_t bits = modeBits_->Value();
  if constexpr (kIsKvtw) {
    if (bits == 0) return 2;
    if (bits == 1) return 1;
    return 0;
  } else {
    return bits == 1 ? 1 : 2;
  }
}

}  // namespace kvt
