// C_MODEL_BLOCK, C_SOFTPOT_BLOCK, C_TUNING_BLOCK: the blocks of the radio's own data.
#pragma once
// The three blocks of the radio's own data: the model block (which radio
// this is and which codeplug layout it carries), the softpot block (the
// radio's stored alignment values) and the tuning block (the frequency plan
// of the alignment points, the maximum transmit power and hardware options).
// Each ends in its own block checksum.
//
// The second model keeps its model block at 379..392 and has softpot and
// tuning blocks of its own layout (393..467 and 468..511); the same classes
// build that layout in its program.

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "dm/cp_rec.h"
#include "dm/e_array.h"
#include "dm/e_bf8.h"
#include "dm/e_chksum.h"
#include "dm/e_model.h"
#include "dm/e_offset.h"
#include "dm/e_pwrmax.h"
#include "dm/e_string.h"

namespace kvt {

// Image addresses of the blocks (first byte, checksum byte).
inline constexpr std::uint16_t kModelBlockFirst = Pick<std::uint16_t>(340, 379);
inline constexpr std::uint16_t kModelBlockChecksum = Pick<std::uint16_t>(353, 392);
inline constexpr std::uint16_t kSoftpotBlockFirst = Pick<std::uint16_t>(354, 393);
inline constexpr std::uint16_t kSoftpotBlockChecksum = Pick<std::uint16_t>(437, 467);
inline constexpr std::uint16_t kTuningBlockFirst = Pick<std::uint16_t>(438, 468);
inline constexpr std::uint16_t kTuningBlockChecksum = Pick<std::uint16_t>(511, 511);

// The base frequency counts 25 kHz steps; tuning points count 5 kHz steps
// above it.
inline constexpr std::int32_t kBaseFrequencyStep = 25'000;
inline constexpr std::int32_t kBaseFrequencyHighest = 1'638'375'000;
inline constexpr std::int32_t kTuningPointStep = 5'000;

class C_MODEL_BLOCK : public C_CODEPLUG_RECORD {
public:
  explicit C_MODEL_BLOCK(C_CODEPLUG_IMAGE* holder);
  C_MODEL_BLOCK(const C_MODEL_BLOCK&) = delete;
  C_MODEL_BLOCK& operator=(const C_MODEL_BLOCK&) = delete;
  ~C_MODEL_BLOCK() override;

  // Model code (a row of the model table), serial number, version and
  // checksum, all of them checked.
  std::int16_t Validate(bool notify) override;
  void UpdateChecksums() override;
  // Every element from source, the checksum byte included; the serial
  // number as text.
  void CopyFrom(C_MODEL_BLOCK& source);
  // "## Model Block Data ##" and one line per element.
  std::ostream& Dump(std::ostream& out);

  C_MODEL_NUMBER_ELEMENT ModelNumber;
  C_SERIAL_NUMBER_ELEMENT SerialNumber;
  C_BF8_ELEMENT VersionMajor;
  C_BF8_ELEMENT VersionMinor;
  C_CHECKSUM_ELEMENT Checksum;
};

// A block made of a list of elements in declared order, the checksum last.
// Validation, copy and checksum go over the whole list.
class C_ELEMENT_LIST_BLOCK : public C_CODEPLUG_RECORD {
public:
  C_ELEMENT_LIST_BLOCK(const C_ELEMENT_LIST_BLOCK&) = delete;
  C_ELEMENT_LIST_BLOCK& operator=(const C_ELEMENT_LIST_BLOCK&) = delete;
  // Destroys the elements in reverse order.
  ~C_ELEMENT_LIST_BLOCK() override;

  // IsValid of every element, all of them called; the AND of the results.
  std::int16_t Validate(bool notify) override;
  void UpdateChecksums() override;

  std::size_t ElementCount() const { return elements_.size(); }
  // Element index in declared order (the checksum is the last).
  C_CODEPLUG_ELEMENT& Element(std::size_t index) { return *elements_.at(index); }
  // The bit field at that image address whose mask covers every bit of mask
  // (an array counts with its first point), or nullptr.
  C_CODEPLUG_ELEMENT* FindField(std::uint16_t address, std::uint16_t mask = 0xFF);
  C_CHECKSUM_ELEMENT& Checksum() { return *checksum_; }
  C_CODEPLUG_IMAGE* Holder() const { return holder_; }

protected:
  // The block covers first .. checksum (set by AddChecksum).
  explicit C_ELEMENT_LIST_BLOCK(C_CODEPLUG_IMAGE* holder) : holder_(holder) {}

  // Every element := the source's, the checksum included, by copying the
  // block's bytes: these are the radio's own values, and the value
  // conversions of some kinds (power, step counts that are negative or have
  // no valid base frequency) would not give every stored byte back.
  void CopyBytesFrom(C_ELEMENT_LIST_BLOCK& source);

  // The builders append in declared order and return the new element.
  C_BF8_ELEMENT& AddBits(std::uint16_t address, std::uint16_t mask, std::int32_t max, std::int32_t step = 1);
  C_BF8_ELEMENT& AddFlag(std::uint16_t address, std::uint16_t mask);
  C_BYTE_ARRAY_ELEMENT& AddPoints(std::uint16_t address, std::uint16_t mask, std::int32_t max);
  template <typename T>
  T& Add(std::unique_ptr<T> element) {
    T& added = *element;
    elements_.push_back(std::move(element));
    return added;
  }
  void AddChecksum(std::uint16_t first, std::uint16_t address);

  C_CODEPLUG_IMAGE* holder_;

private:
  std::vector<std::unique_ptr<C_CODEPLUG_ELEMENT>> elements_;
  C_CHECKSUM_ELEMENT* checksum_ = nullptr;
};

// The radio's stored alignment values. Nothing outside the radio data gives
// them a meaning: they are validated, copied, checksummed and moved with the
// image. Every field covers its whole bit range, so only the checksum can
// make the block invalid. No dump.
class C_SOFTPOT_BLOCK : public C_ELEMENT_LIST_BLOCK {
public:
  explicit C_SOFTPOT_BLOCK(C_CODEPLUG_IMAGE* holder);

  void CopyFrom(C_SOFTPOT_BLOCK& source) { CopyBytesFrom(source); }
};

class C_TUNING_BLOCK : public C_ELEMENT_LIST_BLOCK {
public:
  explicit C_TUNING_BLOCK(C_CODEPLUG_IMAGE* holder);

  void CopyFrom(C_TUNING_BLOCK& source) { CopyBytesFrom(source); }

  // The reference of every channel frequency (raw value x 25 kHz).
  C_STEPPED_ELEMENT& BaseFrequency() { return *baseFrequency_; }
  // The seven tuning-point frequencies, 5 kHz steps above the base.
  C_WORD_ARRAY_ELEMENT& TuningPoints() { return *tuningPoints_; }
  // The upper limit of every power element.
  C_MAX_POWER_ELEMENT& MaxPower() { return *maxPower_; }
  // The image's codeplug-mode bits: bits 7-6 of byte 467 (0 mode 2, 1 mode
  // 1); in the second model the large-codeplug flag, bit 7 of byte 497 (1
  // mode 1, 0 mode 2).
  C_BF8_ELEMENT& CodeplugModeBits() { return *modeBits_; }
  // The codeplug mode those bits give: 1 or 2, 0 for bits that name none.
  std::uint16_t CodeplugMode();

private:
  C_STEPPED_ELEMENT* baseFrequency_ = nullptr;
  C_WORD_ARRAY_ELEMENT* tuningPoints_ = nullptr;
  C_MAX_POWER_ELEMENT* maxPower_ = nullptr;
  C_BF8_ELEMENT* modeBits_ = nullptr;
};

}  // namespace kvt
