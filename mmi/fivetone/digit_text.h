#pragma once
// The 5-tone digit text: tone codes 0-15 written with the alphabet
// "0123456789GRAbCd", as the decoder, encoder sequence and multicall windows
// show and take them. Plain functions on texts, no window involved.

#include <cstdint>
#include <string>

namespace kvt {

// The digits a sequence field shows, one per tone code.
inline constexpr const char* kToneAlphabet = "0123456789GRAbCd";
// A sequence holds one to seven tones.
inline constexpr std::size_t kMaxSequenceDigits = 7;

// The tone code of the character at position (0..6): its place in the
// alphabet; 0 for a character outside it, a space, or a position beyond the
// text. The comparison is exact: "g" is not "G".
std::uint8_t DigitValue(const std::string& text, std::size_t position);

// The text taken as seven characters, padded with spaces: the position of the
// first space, 7 when there is none. This is the sequence length a field
// stores.
std::uint8_t FirstSpacePosition(const std::string& text);

// What a user typed, as the field shows it: the first seven characters without
// white space, each of "graBcD" made the "GRAbCd" at the same place; other
// characters stay (the check finds them).
std::string NormaliseDigitText(const std::string& text);

struct DigitCheck {
  bool acceptable = true;
  // What the field should show instead: the alphabet characters kept, or a
  // single 0 when none could be kept.
  std::string replacement;
};

// Seven spaces are not acceptable; otherwise the characters up to the first
// space (at most seven) are kept when they belong to the alphabet and make the
// text not acceptable when they do not. A text that keeps nothing at all (an
// emptied field) is not acceptable either: it would store a sequence of no
// tones, which the radio does not know.
DigitCheck CheckDigitText(const std::string& text);

// The 7-bit mask with every set bit after its three lowest set bits cleared:
// the radio varies or matches at most three digit positions.
std::uint8_t KeepFirstThree(std::uint8_t mask);

// The seven-character text of a stored sequence: the alphabet character of
// tone k for k below length, spaces behind. A length above 7 shows no digits.
std::string SequenceText(std::uint32_t length, const std::uint8_t (&tones)[kMaxSequenceDigits]);

}  // namespace kvt
