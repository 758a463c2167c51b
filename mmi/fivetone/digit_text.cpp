/*
 * Converts between typed 5-tone digits, tone codes and padded display text, with each code being a
 * position in kToneAlphabet. CheckDigitText and DigitValue compare letters exactly, so typed text
 * has to pass through NormaliseDigitText first. No state is kept between calls.
 */
#include "mmi/fivetone/digit_text.h"

#include <cstring>

namespace kvt {

namespace {

// Paired by index with kShownLetters, so both strings must keep the same length and order: B at
// index 3 becomes b.
constexpr const char* kTypedLetters = "graBcD";
constexpr const char* kShownLetters = "GRAbCd";
constexpr std::size_t kAlphabetSize = 16;

bool InAlphabet(char c) { return c != '\0' && std::memchr(kToneAlphabet, c, kAlphabetSize) != nullptr; }

}  // namespace

std::uint8_t DigitValue(const std::string& text, std::size_t position) {
  if (position >= text.size()) return 0;
  const char c = text[position];
  // A foreign character yields the same 0 as the digit 0; only CheckDigitText tells them apart.
  if (!InAlphabet(c)) return 0;
  return static_cast<std::uint8_t>(static_cast<const char*>(std::memchr(kToneAlphabet, c, kAlphabetSize)) -
                                   kToneAlphabet);
}

std::uint8_t FirstSpacePosition(const std::string& text) {
  for (std::size_t i = 0; i < kMaxSequenceDigits; ++i) {
    if (i >= text.size() || text[i] == ' ') return static_cast<std::uint8_t>(i);
  }
  return static_cast<std::uint8_t>(kMaxSequenceDigits);
}

std::string NormaliseDigitText(const std::string& text) {
  std::string folded;
  // The limit counts raw characters, white space included, so a space followed by 12345678 gives
  // 123456.
  for (std::size_t i = 0; i < text.size() && i < kMaxSequenceDigits; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') continue;
    const char* typed = std::strchr(kTypedLetters, c);
    folded += typed != nullptr ? kShownLetters[typed - kTypedLetters] : c;
  }
  return folded;
}

DigitCheck CheckDigitText(const std::string& text) {
  DigitCheck check;
  if (text == std::string(kMaxSequenceDigits, ' ')) return {false, "0      "};
  for (std::size_t i = 0; i < text.size() && i < kMaxSequenceDigits; ++i) {
    const char c = text[i];
    // A space or control character ends the digits without making them wrong: "12 4" keeps 12 and
    // passes, while "12X4" keeps 124 and fails.
    if (static_cast<unsigned char>(c) <= 32) break;
    if (InAlphabet(c)) {
      check.replacement += c;
    } else {
      check.acceptable = false;
    }
  }
  if (check.replacement.empty()) {
    // Nothing to store: a wrong character alone gets the seven-character
    // form, an emptied field a single 0.
    return {false, check.acceptable ? "0" : "0      "};
  }
  return check;
}

std::uint8_t KeepFirstThree(std::uint8_t mask) {
  std::uint8_t kept = 0;
  int count = 0;
  // Scans from bit 0 upwards: 0x5A has bits 1, 3, 4 and 6 set, and the result is 0x1A.
  for (int bit = 0; bit < 7 && count < 3; ++bit) {
    if ((mask & (1u << bit)) != 0) {
      kept = static_cast<std::uint8_t>(kept | (1u << bit));
      ++count;
    }
  }
  return kept;
}

std::string SequenceText(std::uint32_t length, const std::uint8_t (&tones)[kMaxSequenceDigits]) {
  std::string text(kMaxSequenceDigits, ' ');
  if (length > kMaxSequenceDigits) return text;
  for (std::size_t k = 0; k < length; ++k) text[k] = kToneAlphabet[tones[k] & 0x0F];
  return text;
}

}  // namespace kvt
