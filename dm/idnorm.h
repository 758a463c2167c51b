// Alias and identity texts as the call-list and signalling windows store them.
#pragma once
// How the call-list and signalling windows put the texts of their alias and
// identity fields into the form the codeplug stores. The windows' field
// functions hand the field's text here and set the result as its text.

#include <optional>
#include <string>
#include <string_view>

namespace kvt {

// The 16 symbols of a call-list alias, symbol 0 first.
inline constexpr const char* kCallListAliasAlphabet = "0123456789G_AbCd";

// The field's first three characters, each as its alias symbol ('g', 'a',
// 'B', 'c' and 'D' count as 'G', 'A', 'b', 'C' and 'd'); a blank, any
// other character and a missing one become '_'.
std::string NormaliseCallListAlias(std::string_view text);

// For "WFI_CL_INDIVIDUAL_ID" four characters, for "WFI_CL_GROUP_ID" three,
// each as an upper-case hexadecimal digit ('1' for anything else, a missing
// character included). Any other field: nullopt (the text stays).
std::optional<std::string> NormaliseCallListId(std::string_view fieldName, std::string_view text);

// For "WFI_SIGNAL_PID" four characters, for "WFI_SIGNAL_VID" three, each as
// an upper-case hexadecimal digit ('F' for anything else); then a primary
// identity of 0 or above 57070 becomes "DEEE" and a variable identity above
// 0xEEE becomes "EEE". Any other field: nullopt.
std::optional<std::string> NormaliseSignallingId(std::string_view fieldName, std::string_view text);

}  // namespace kvt
