#pragma once
// The option-board text file of the second model: 21 bytes written as 42
// characters, two per byte, of which only the low four bits count (the
// first gives the high nibble). The file-open command loads a file of
// exactly 42 bytes this way into the option-board block's data bytes.

#include <cstdint>
#include <string>

#include "dm/optboard.h"

namespace kvt {

inline constexpr std::size_t kOptionBoardTextFileBytes = 42;

// Data bytes 1..21 of the block (image 287..307) from the file; the
// identifier byte (286) is not touched. 1 when the block was loaded; 0, with
// the block unchanged, when the file cannot be opened or ends early.
std::int16_t LoadOptionBoardTextFile(C_OPTION_BOARD_BLOCK& block, const std::string& fileName);

}  // namespace kvt
