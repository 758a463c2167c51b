/*
 * Turns text from a window field into codeplug text of a fixed length: a character that does not
 * fit is replaced, a missing one is filled in and surplus ones are ignored. Both identity
 * functions build their digits with HexDigits, and the signalling one then tests the filled-up
 * number against its limits. Nothing is kept between calls.
 */
#include "dm/idnorm.h"

#include <cstddef>
#include <cstdlib>

namespace kvt {
namespace {

// The character at index, NUL past the end of the text.
char CharAt(std::string_view text, std::size_t index) { return index < text.size() ? text[index] : '\0'; }

// The hexadecimal value of a digit (either case), or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The result has exactly count characters. The callers pass a replacement that is itself a
// hexadecimal digit, so HexNumber can read the whole result.
std::string HexDigits(std::string_view text, std::size_t count, char replacement) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    const int value = HexValue(CharAt(text, i));
    out += value < 0 ? replacement : kDigits[value];
  }
  return out;
}

unsigned long HexNumber(const std::string& digits) { return std::strtoul(digits.c_str(), nullptr, 16); }

}  // namespace

std::string NormaliseCallListAlias(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < 3; ++i) {
    char c = CharAt(text, i);
    // The alphabet holds each letter in one case only, so the other case is folded before the
    // search: "gB" gives "Gb_".
    switch (c) {
      case 'g': c = 'G'; break;
      case 'a': c = 'A'; break;
      case 'B': c = 'b'; break;
      case 'c': c = 'C'; break;
      case 'D': c = 'd'; break;
      default: break;
    }
    const bool inAlphabet =
        c != '\0' && std::string_view(kCallListAliasAlphabet).find(c) != std::string_view::npos;
    out += inAlphabet ? c : '_';
  }
  return out;
}

std::optional<std::string> NormaliseCallListId(std::string_view fieldName, std::string_view text) {
  if (fieldName == "WFI_CL_INDIVIDUAL_ID") return HexDigits(text, 4, '1');
  if (fieldName == "WFI_CL_GROUP_ID") return HexDigits(text, 3, '1');
  return std::nullopt;
}

std::optional<std::string> NormaliseSignallingId(std::string_view fieldName, std::string_view text) {
  if (fieldName == "WFI_SIGNAL_PID") {
    std::string digits = HexDigits(text, 4, 'F');
    const unsigned long value = HexNumber(digits);
    // 57070 is 0xDEEE. The test sees the filled-up digits: "12" becomes "12FF" and stays, while an
    // empty text becomes "FFFF" and then "DEEE".
    if (value == 0 || value > 57070) digits = "DEEE";
    return digits;
  }
  if (fieldName == "WFI_SIGNAL_VID") {
    std::string digits = HexDigits(text, 3, 'F');
    // Filling can cross the limit: "E" becomes "EFF" and then "EEE". Zero is kept here.
    if (HexNumber(digits) > 0xEEE) digits = "EEE";
    return digits;
  }
  return std::nullopt;
}

}  // namespace kvt
