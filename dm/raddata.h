// C_RADIO_DATA: the radio's own half of a codeplug.
#pragma once
// The radio's own half of a codeplug: its model code, serial number and
// codeplug version (the model block) and its stored alignment (the softpot
// and tuning blocks). The user never programs these; a codeplug-file load
// that keeps the radio's data leaves them alone.
//
// The tuning block's base frequency is the reference every channel frequency
// is stored against; its maximum power bounds every power element. The
// container hands both, with the model code, to its image holder, through
// which the other elements of the codeplug find them.

#include <cstdint>
#include <ostream>

#include "dm/cp_part.h"
#include "dm/radioblk.h"

namespace kvt {

class C_CODEPLUG_IMAGE;

class C_RADIO_DATA : public C_CODEPLUG_PART {
public:
  explicit C_RADIO_DATA(C_CODEPLUG_IMAGE* holder);
  C_RADIO_DATA(const C_RADIO_DATA&) = delete;
  C_RADIO_DATA& operator=(const C_RADIO_DATA&) = delete;
  ~C_RADIO_DATA() override;

  // The model, softpot and tuning block checksums, in that order.
  void UpdateChecksums() override;
  // Validate of the three blocks, every one of them called; 1 when all three
  // are valid. Nothing is written into the log.
  std::int16_t Validate(C_VALIDATION_LOG& log, bool notify) override;

  // The model block, then the softpot block, then the tuning block.
  void CopyFrom(C_RADIO_DATA& source);
  // The model block only; the alignment values have no text form.
  std::ostream& Dump(std::ostream& out);

  // Carried for the layout's sake; nothing sets or reads it.
  std::uint16_t spare = 0;
  C_MODEL_BLOCK model;
  C_SOFTPOT_BLOCK softpot;
  C_TUNING_BLOCK tuning;
};

}  // namespace kvt
