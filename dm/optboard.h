// C_OPTION_BOARD_BLOCK, C_TAVIK_OPTION_BOARD_BLOCK: the option-board blocks.
#pragma once
// The option-board blocks. An option board plugged into the radio keeps its
// own settings in the codeplug; the program does not interpret them, it only
// carries the bytes: every field is a whole byte 0..255, so neither block can
// be invalid.
//
// C_OPTION_BOARD_BLOCK, the internal option board: an identifier and 21 data
// bytes at 640..661 (286..307 in the second model), the area of transfer
// kind 3.
// C_TAVIK_OPTION_BOARD_BLOCK, the option-board data: an identifier, a length
// and 63 data bytes (65 bytes) from the optionBoardBase in force when the
// block is constructed. The length byte is carried like the others and never
// bounds the data. The second model has no such block.

#include <cstdint>
#include <ostream>
#include <vector>

#include "dm/cp_rec.h"
#include "dm/e_bf8.h"
#include "platform/variant.h"

namespace kvt {

inline constexpr std::uint16_t kInternalOptionBoardAddress = Pick<std::uint16_t>(640, 286);
inline constexpr int kInternalOptionBoardDataBytes = 21;
inline constexpr int kOptionBoardDataBytes = 63;
inline constexpr std::uint16_t kOptionBoardBlockBytes = 65;

class C_OPTION_BOARD_BLOCK : public C_CODEPLUG_RECORD {
public:
  explicit C_OPTION_BOARD_BLOCK(C_CODEPLUG_IMAGE* holder);
  C_OPTION_BOARD_BLOCK(const C_OPTION_BOARD_BLOCK&) = delete;
  C_OPTION_BOARD_BLOCK& operator=(const C_OPTION_BOARD_BLOCK&) = delete;
  ~C_OPTION_BOARD_BLOCK() override;

  // IsValid of every field in address order, all of them called.
  std::int16_t Validate(bool notify) override;
  // Every field from source, in address order.
  void CopyFrom(C_OPTION_BOARD_BLOCK& source);
  // One line per field in address order: decimal values here, hexadecimal
  // ones in the second model (the stream is decimal again afterwards).
  std::ostream& Dump(std::ostream& out);
  // The fields in order, for Validate and CopyFrom.
  std::vector<RecordField> Fields();

  // Data byte 1..21; a byte outside that range gives data byte 1.
  C_BF8_ELEMENT& DataByte(int k);

  C_BF8_ELEMENT Identifier;
  std::vector<C_BF8_ELEMENT> Data;  // data byte k at Data[k - 1]
};

class C_TAVIK_OPTION_BOARD_BLOCK : public C_CODEPLUG_RECORD {
public:
  // At the current optionBoardBase.
  explicit C_TAVIK_OPTION_BOARD_BLOCK(C_CODEPLUG_IMAGE* holder);
  C_TAVIK_OPTION_BOARD_BLOCK(const C_TAVIK_OPTION_BOARD_BLOCK&) = delete;
  C_TAVIK_OPTION_BOARD_BLOCK& operator=(const C_TAVIK_OPTION_BOARD_BLOCK&) = delete;
  ~C_TAVIK_OPTION_BOARD_BLOCK() override;

  std::int16_t Validate(bool notify) override;
  void CopyFrom(C_TAVIK_OPTION_BOARD_BLOCK& source);
  std::ostream& Dump(std::ostream& out);
  // The fields in order, for Validate and CopyFrom.
  std::vector<RecordField> Fields();

  // Data byte 1..63; a byte outside that range gives data byte 1.
  C_BF8_ELEMENT& DataByte(int k);
  // The image address of the identifier, fixed at construction.
  std::uint16_t Base() const { return base_; }

  C_BF8_ELEMENT Identifier;
  C_BF8_ELEMENT Length;
  std::vector<C_BF8_ELEMENT> Data;  // data byte k at Data[k - 1]

private:
  std::uint16_t base_;
};

}  // namespace kvt
