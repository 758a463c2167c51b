/*
 * Packs pairs of characters into bytes, collecting them all in a local array before the first Set
 * so that a short file changes nothing.
 */
#include "qm230/dm/option_file.h"

#include <array>
#include <fstream>

namespace kvt {

std::int16_t LoadOptionBoardTextFile(C_OPTION_BOARD_BLOCK& block, const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return 0;
  std::array<std::uint8_t, kInternalOptionBoardDataBytes> bytes{};
  for (std::uint8_t& byte : bytes) {
    char high = 0;
    char low = 0;
    if (!in.get(high) || !in.get(low)) return 0;
    // '4' (0x34) and '?' (0x3F) give 0x4F; other characters are not refused.
    byte = static_cast<std::uint8_t>(((static_cast<unsigned char>(high) & 0x0Fu) << 4) |
                                     (static_cast<unsigned char>(low) & 0x0Fu));
  }
  for (int k = 1; k <= kInternalOptionBoardDataBytes; ++k)
    block.DataByte(k).Set(bytes[static_cast<std::size_t>(k - 1)]);
  return 1;
}

}  // namespace kvt
