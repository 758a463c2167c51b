/*
 * Feeds typed text to three normalisers and compares the results with tables. The tables mix text
 * that is kept, text of the wrong length and characters outside the accepted set, so cutting,
 * filling and replacing are seen together. The two functions that also take a field name return no
 * value for a field they don't handle.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dm/idnorm.h"

namespace kvt {
namespace {

TEST(CallListAlias, EveryCharacterBecomesOneOfTheSixteenSymbols) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Letters have one case each: b and d are small, A, C and G are capitals, so "cD9" gives "Cd9".
  // Other characters and missing places become underscores.
  for (const Case& c : {Case{"012", "012"}, Case{"G_A", "G_A"}, Case{"bCd", "bCd"}, Case{"gaB", "GAb"},
                        Case{"cD9", "Cd9"}, Case{"a b", "A_b"}, Case{"xyz", "___"}, Case{"-E!", "___"},
                        Case{"7", "7__"}, Case{"", "___"}, Case{"12345", "123"}}) {
    EXPECT_EQ(NormaliseCallListAlias(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(CallListId, IdentitiesBecomeUpperCaseHexDigits) {
  struct Case {
    const char* field;
    const char* text;
    std::optional<std::string> expected;
  };
  // The field sets the length, four digits for the individual identity and three for the group. A
  // 1 stands in for both bad and missing digits.
  for (const Case& c : {Case{"WFI_CL_INDIVIDUAL_ID", "1a2F", "1A2F"}, Case{"WFI_CL_INDIVIDUAL_ID", "x9g ", "1911"},
                        Case{"WFI_CL_INDIVIDUAL_ID", "ab", "AB11"}, Case{"WFI_CL_INDIVIDUAL_ID", "abcdef", "ABCD"},
                        Case{"WFI_CL_GROUP_ID", "e0f9", "E0F"}, Case{"WFI_CL_GROUP_ID", "", "111"},
                        Case{"WFI_CL_ALIAS", "zz", std::nullopt}}) {
    EXPECT_EQ(NormaliseCallListId(c.field, c.text), c.expected) << c.field << " \"" << c.text << '"';
  }
}

TEST(SignallingId, IdentitiesOutsideTheirRangesBecomeTheHighestAllowed) {
  struct Case {
    const char* field;
    const char* text;
    std::optional<std::string> expected;
  };
  // Filling with F comes before the range check: "12" becomes 12FF, which is in range, but "x"
  // becomes FFFF and falls to DEEE. Zero is refused for the PID and accepted for the VID.
  for (const Case& c : {Case{"WFI_SIGNAL_PID", "1a2b", "1A2B"}, Case{"WFI_SIGNAL_PID", "deee", "DEEE"},
                        Case{"WFI_SIGNAL_PID", "DEEF", "DEEE"}, Case{"WFI_SIGNAL_PID", "0000", "DEEE"},
                        Case{"WFI_SIGNAL_PID", "0001", "0001"}, Case{"WFI_SIGNAL_PID", "12", "12FF"},
                        Case{"WFI_SIGNAL_PID", "x", "DEEE"}, Case{"WFI_SIGNAL_VID", "eee", "EEE"},
                        Case{"WFI_SIGNAL_VID", "EEF", "EEE"}, Case{"WFI_SIGNAL_VID", "0q1", "0F1"},
                        Case{"WFI_SIGNAL_VID", "000", "000"}, Case{"WFI_SIGNAL_VID", "", "EEE"},
                        Case{"WFI_SIGNAL_NAME", "zz", std::nullopt}}) {
    EXPECT_EQ(NormaliseSignallingId(c.field, c.text), c.expected) << c.field << " \"" << c.text << '"';
  }
}

}  // namespace
}  // namespace kvt
