// Values and texts of the number fields: the parsing and the normal forms
// that every integer, bignum, real and time field shows.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/number_value.h"

namespace kvt {
namespace {

// Tables of texts and direct calls pin down how number fields parse input and write it back in
// normal form. Parsers return an empty optional for refused text, while empty text counts as zero.
// The integer table covers both ends of the 32-bit range: 2147483647 is taken and 2147483648, one
// more, is refused rather than wrapped. Failure messages quote the input, so a failing row can be
// found.
TEST(NumberValues, IntegerTexts) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"", 0},
      {"  ", 0},
      {"42", 42},
      {" -7 ", -7},
      {"+3", 3},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"1.5", std::nullopt},
      {"12a", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << "'" << c.text << "'";
}

// Values are held as whole numbers of 1/100000000, so 403.0125 is stored as 40301250000. The upper
// limit is not a 64-bit overflow: 10000000000 scaled is 10^18, which would still fit, yet it is
// refused.
TEST(NumberValues, BignumKeepsEightDecimalsExactly) {
  struct Case {
    const char* text;
    std::int64_t scaled;  // -1 with ok false: refused
    bool ok;
  };
  const Case cases[] = {
      {"", 0, true},
      {"403.0125", 40301250000, true},
      {"-0.00000001", -1, true},
      {"1.000000005", 100000001, true},  // the ninth decimal rounds
      {".5", 50000000, true},
      {"7.", 700000000, true},
      {"9999999999", 999999999900000000, true},
      {"10000000000", 0, false},
      {"1e5", 0, false},
      {"1,5", 0, false},
      {".", 0, false},
  };
  for (const Case& c : cases) {
    const std::optional<UI_BIGNUM> n = UI_BIGNUM::Parse(c.text);
    // ASSERT stops before the dereference below when a text is refused unexpectedly. The ok flag
    // alone decides whether scaled is compared, since -1 is also the true result for
    // "-0.00000001".
    ASSERT_EQ(n.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(n->Scaled(), c.scaled) << c.text;
    }
  }
  const UI_BIGNUM f = *UI_BIGNUM::Parse("403.0125");
  EXPECT_EQ(f.Text(0), "403.0125") << "no decimals set: every stored decimal shows";
  EXPECT_EQ(f.Text(6), "403.012500");
  EXPECT_EQ(f.Text(3), "403.013") << "rounded half away from zero";
  EXPECT_EQ(UI_BIGNUM::Parse("-2.0005")->Text(3), "-2.001");
  EXPECT_EQ(UI_BIGNUM::Parse("-0.0001")->Text(2), "0.00") << "no minus on a rounded zero";
  EXPECT_EQ(UI_BIGNUM(12).Text(0), "12");
  EXPECT_EQ(UI_BIGNUM::Parse("-12.9")->ToInt32(), -12) << "toward zero";
  // A value beyond the 32-bit range is clamped to its end instead of wrapping.
  EXPECT_EQ(UI_BIGNUM::Parse("9999999999")->ToInt32(), INT32_MAX);
  EXPECT_EQ(UI_BIGNUM::FromDouble(470.125).Scaled(), 47012500000);
  EXPECT_DOUBLE_EQ(UI_BIGNUM::Parse("0.25")->ToDouble(), 0.25);
  // The two differ by one stored unit, the smallest step that the ordering must still tell apart.
  EXPECT_LT(*UI_BIGNUM::Parse("403"), *UI_BIGNUM::Parse("403.00000001"));
}

TEST(NumberValues, RealTexts) {
  EXPECT_EQ(RealText(12.5, 0), "12.5");
  EXPECT_EQ(RealText(403, 0), "403");
  // The sum in binary is slightly above 0.3; limiting the decimals hides that, and trailing zeros
  // are dropped when no count is set.
  EXPECT_EQ(RealText(0.1 + 0.2, 0), "0.3") << "at most six decimals";
  EXPECT_EQ(RealText(-0.0000001, 0), "0");
  EXPECT_EQ(RealText(2.5, 2), "2.50");
  EXPECT_EQ(ParseReal("-1.25"), -1.25);
  EXPECT_EQ(ParseReal(""), 0.0);
  EXPECT_EQ(ParseReal("1e3"), std::nullopt);
  EXPECT_EQ(ParseReal("nan"), std::nullopt);
}

// Parts are read from the right: "5" is five minutes, "4:50" minutes and seconds, and only a third
// part gives hours. Minutes and seconds both stop at 59, so "60:00" is refused, not carried into
// an hour.
TEST(NumberValues, TimesRefuseMinuteSixty) {
  struct Case {
    const char* text;
    bool ok;
    UI_TIME time;
    const char* normal;
  };
  const Case cases[] = {
      {"4:50", true, {0, 4, 50, 0}, "4:50"},
      {"1:02:03", true, {1, 2, 3, 0}, "1:02:03"},
      {"5", true, {0, 5, 0, 0}, "5:00"},
      {"", true, {}, "0:00"},
      {"60:00", false, {}, ""},
      {"0:60", false, {}, ""},
      {"1:2:3:4", false, {}, ""},
      {"a:00", false, {}, ""},
      {"1:", false, {}, ""},
      {"99999:00", false, {}, ""},
  };
  for (const Case& c : cases) {
    const std::optional<UI_TIME> t = UI_TIME::Parse(c.text);
    ASSERT_EQ(t.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_TRUE(*t == c.time) << c.text;
    EXPECT_EQ(t->Text(), c.normal) << c.text;
  }
}

// The separator is two dots, so a minus sign or a single decimal point stays with its number. A
// lone hyphen does not split, and a missing low end is refused.
TEST(NumberValues, RangeTexts) {
  std::string low;
  std::string high;
  ASSERT_TRUE(SplitRange("-5..-1", low, high));
  EXPECT_EQ(low, "-5");
  EXPECT_EQ(high, "-1");
  ASSERT_TRUE(SplitRange("1.5..2.5", low, high));
  EXPECT_EQ(low, "1.5");
  EXPECT_EQ(high, "2.5");
  EXPECT_FALSE(SplitRange("1-9", low, high));
  EXPECT_FALSE(SplitRange("..9", low, high));
}

}  // namespace
}  // namespace kvt
