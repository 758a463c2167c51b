#pragma once
// UI_BIGNUM and UI_TIME, and the texts of the kit's number fields: parsing,
// normal forms and range texts ("min..max"). Qt-free; the field classes in
// kit/number.h keep no value of their own and parse their text every time.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace kvt {

// A signed decimal number with 8 implied decimal places.
class UI_BIGNUM {
public:
  static constexpr int kDecimals = 8;
  static constexpr std::int64_t kScale = 100000000;
  // Whole part limit: ten digits, so that every value fits the 64-bit form.
  static constexpr std::int64_t kMaxWhole = 9999999999;

  UI_BIGNUM() = default;
  explicit UI_BIGNUM(std::int32_t whole) : scaled_(static_cast<std::int64_t>(whole) * kScale) {}
  static UI_BIGNUM FromScaled(std::int64_t scaled);
  // Rounded to 8 decimals; out of range or not a number gives 0.
  static UI_BIGNUM FromDouble(double value);
  // Plain decimal text ("-12.345"); blanks around it are allowed; an empty
  // text is 0. Digits past the eighth decimal are rounded.
  static std::optional<UI_BIGNUM> Parse(const std::string& text);

  std::int64_t Scaled() const { return scaled_; }
  // Toward zero, clamped to the 32-bit range.
  std::int32_t ToInt32() const;
  double ToDouble() const { return static_cast<double>(scaled_) / static_cast<double>(kScale); }
  // With decimals 1..8: that many places, rounded half away from zero.
  // With 0: the shortest text that keeps every stored decimal.
  std::string Text(int decimals) const;

  friend auto operator<=>(const UI_BIGNUM&, const UI_BIGNUM&) = default;

private:
  std::int64_t scaled_ = 0;
};

struct UI_TIME {
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  std::int32_t seconds = 0;
  std::int32_t hundredths = 0;

  // "m:ss", or "h:mm:ss" when hours are not 0.
  std::string Text() const;
  // "m:ss", "h:mm:ss" or "m"; minutes and seconds of 60 or more are
  // refused (the kit's time has no minute 60). An empty text is 0:00.
  static std::optional<UI_TIME> Parse(const std::string& text);
  std::int64_t TotalHundredths() const;

  friend bool operator==(const UI_TIME&, const UI_TIME&) = default;
};

// Integer texts: decimal with an optional sign, blanks around allowed,
// empty is 0; outside 32 bits is refused.
std::optional<std::int32_t> ParseInteger(const std::string& text);
// Real texts: decimal with an optional fraction and sign ("12.5", "-0.25");
// no exponent, no locale.
std::optional<double> ParseReal(const std::string& text);
// decimals 1..15: that many places; 0: the shortest text with at most six
// decimals ("12.5", "403").
std::string RealText(double value, int decimals);

// The two ends of a range text "min..max" (blanks allowed around each end).
bool SplitRange(const std::string& range, std::string& low, std::string& high);

}  // namespace kvt
