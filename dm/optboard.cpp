/*
 * Presents the two option-board areas as rows of whole-byte elements that are carried and dumped
 * without being interpreted. In both classes Fields lists the elements in address order, and
 * Validate and CopyFrom work from that list, so a field missing there would be neither checked nor
 * copied. The internal block has a fixed address, whereas the other one reads optionBoardBase
 * while it is constructed, so the layout must be set before that.
 */
#include "dm/optboard.h"

#include <string>

#include "dm/layout.h"

namespace kvt {
namespace {

constexpr std::int16_t kId = kElementId;

std::uint16_t At(std::uint16_t base, int offset) { return static_cast<std::uint16_t>(base + offset); }

// A whole byte: 0..255, so never invalid.
C_BF8_ELEMENT Byte(C_CODEPLUG_IMAGE* holder, std::uint16_t address) {
  return C_BF8_ELEMENT(holder, address, kId, 0, 255, 1, 0xFF);
}

void DecimalLine(std::ostream& out, const std::string& name, C_CODEPLUG_ELEMENT& element) {
  std::string label = name;
  // Only shorter names are resized, since resizing a longer one would cut it. "OptionBoardData21"
  // has 17 characters and gets one blank.
  if (label.size() < 18) label.resize(18, ' ');
  label += "= ";
  DumpLine(out, label.c_str(), element);
}

// The second model dumps "name 0x" and the value in hexadecimal.
void Line(std::ostream& out, const std::string& name, C_CODEPLUG_ELEMENT& element) {
  if constexpr (kIsQm230) {
    out << name << " 0x" << std::hex << element.Value() << std::dec << '\n';
  } else {
    DecimalLine(out, name, element);
  }
}

}  // namespace

C_OPTION_BOARD_BLOCK::C_OPTION_BOARD_BLOCK(C_CODEPLUG_IMAGE* holder)
    : Identifier(Byte(holder, kInternalOptionBoardAddress)) {
  // With the room reserved, push_back does not have to move elements already built.
  Data.reserve(kInternalOptionBoardDataBytes);
  for (int k = 1; k <= kInternalOptionBoardDataBytes; ++k) {
    // Counting starts at 1 because offset 0 is the identifier: with the block at 640, the data
    // bytes lie at 641..661.
    Data.push_back(Byte(holder, At(kInternalOptionBoardAddress, k)));
  }
}

// Destroys the data elements from last to first, the reverse of their construction; Identifier
// goes after them.
C_OPTION_BOARD_BLOCK::~C_OPTION_BOARD_BLOCK() {
  while (!Data.empty()) Data.pop_back();
}

C_BF8_ELEMENT& C_OPTION_BOARD_BLOCK::DataByte(int k) {
  // The correction must come before the subtraction: k = 0 would otherwise turn into a huge index.
  if (k < 1 || k > kInternalOptionBoardDataBytes) k = 1;
  return Data[static_cast<std::size_t>(k - 1)];
}

// The list points into this block, so it must not outlive the block or a change in the size of
// Data.
std::vector<RecordField> C_OPTION_BOARD_BLOCK::Fields() {
  std::vector<RecordField> fields = {{&Identifier}};
  for (C_BF8_ELEMENT& data : Data) fields.push_back({&data});
  return fields;
}

std::int16_t C_OPTION_BOARD_BLOCK::Validate(bool notify) { return ValidateFields(Fields(), notify); }

void C_OPTION_BOARD_BLOCK::CopyFrom(C_OPTION_BOARD_BLOCK& source) {
  if (&source == this) return;
  CopyFieldValues(Fields(), source.Fields());
}

std::ostream& C_OPTION_BOARD_BLOCK::Dump(std::ostream& out) {
  Line(out, "OptionBoardID", Identifier);
  for (int k = 1; k <= kInternalOptionBoardDataBytes; ++k) {
    Line(out, "OptionBoardData" + std::to_string(k), DataByte(k));
  }
  return out;
}

// The initialisers read optionBoardBase rather than base_, because base_ is declared last and has
// no value yet at that point. A later change of layout does not move the block.
C_TAVIK_OPTION_BOARD_BLOCK::C_TAVIK_OPTION_BOARD_BLOCK(C_CODEPLUG_IMAGE* holder)
    : Identifier(Byte(holder, optionBoardBase)),
      Length(Byte(holder, At(optionBoardBase, 1))),
      base_(optionBoardBase) {
  Data.reserve(kOptionBoardDataBytes);
  // The data follows the identifier and the length: with base 3528, byte 1 is at 3530 and byte 63
  // at 3592.
  for (int k = 1; k <= kOptionBoardDataBytes; ++k) Data.push_back(Byte(holder, At(base_, 1 + k)));
}

C_TAVIK_OPTION_BOARD_BLOCK::~C_TAVIK_OPTION_BOARD_BLOCK() {
  while (!Data.empty()) Data.pop_back();
}

C_BF8_ELEMENT& C_TAVIK_OPTION_BOARD_BLOCK::DataByte(int k) {
  if (k < 1 || k > kOptionBoardDataBytes) k = 1;
  return Data[static_cast<std::size_t>(k - 1)];
}

std::vector<RecordField> C_TAVIK_OPTION_BOARD_BLOCK::Fields() {
  std::vector<RecordField> fields = {{&Identifier}, {&Length}};
  for (C_BF8_ELEMENT& data : Data) fields.push_back({&data});
  return fields;
}

std::int16_t C_TAVIK_OPTION_BOARD_BLOCK::Validate(bool notify) { return ValidateFields(Fields(), notify); }

void C_TAVIK_OPTION_BOARD_BLOCK::CopyFrom(C_TAVIK_OPTION_BOARD_BLOCK& source) {
  if (&source == this) return;
  // The two blocks may have different bases, as values are paired by position in the lists and not
  // by address.
  CopyFieldValues(Fields(), source.Fields());
}

std::ostream& C_TAVIK_OPTION_BOARD_BLOCK::Dump(std::ostream& out) {
  DecimalLine(out, "OptionBoardID", Identifier);
  DecimalLine(out, "OptionBoardLength", Length);
  // All 63 data bytes are written, whatever Length holds.
  for (int k = 1; k <= kOptionBoardDataBytes; ++k) {
    DecimalLine(out, "OptionBoardData" + std::to_string(k), DataByte(k));
  }
  return out;
}

}  // namespace kvt
