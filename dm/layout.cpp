/*
 * Holds the radio type and the layout words as shared globals; the words change together through
 * SetWords, which keeps the option-board length in step with its bounds.
 */
#include "dm/layout.h"

namespace kvt {

std::int16_t radioType = 0;
std::uint16_t channelTableBase = kStartChannelTableBase;
std::uint16_t channelRecordSize = kStartChannelRecordSize;
std::uint16_t optionBoardBase = kStartOptionBoardBase;
std::uint16_t optionBoardEnd = kStartOptionBoardEnd;
std::uint16_t optionBoardLength = kStartOptionBoardEnd - kStartOptionBoardBase + 1;

namespace {

void SetWords(std::uint16_t tableBase, std::uint16_t recordSize, std::uint16_t boardBase, std::uint16_t boardEnd) {
  channelTableBase = tableBase;
  channelRecordSize = recordSize;
  optionBoardBase = boardBase;
  optionBoardEnd = boardEnd;
  // Both ends belong to the block: 3592 - 3528 + 1 = 65.
  optionBoardLength = static_cast<std::uint16_t>(boardEnd - boardBase + 1);
}

}  // namespace

void SetCodeplugLayout(std::int16_t type) {
  switch (type) {
    case 1: SetWords(968, 20, 3528, 3592); break;
    case 2:
    case 3:
    case 4: SetWords(970, 24, 512, 576); break;
    // Type 0 ends here too, so UseRadioType(0) after type 3 keeps the words of type 3.
    default: break;
  }
}

void ResetCodeplugLayout() {
  radioType = 0;
  // These words pair the channel table of type 1 with a board block at 512, which no case of
  // SetCodeplugLayout does.
  SetWords(kStartChannelTableBase, kStartChannelRecordSize, kStartOptionBoardBase, kStartOptionBoardEnd);
}

void UseRadioType(std::int16_t type) {
  radioType = type;
  SetCodeplugLayout(type);
}

}  // namespace kvt
