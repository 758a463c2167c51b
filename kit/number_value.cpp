// Values and texts of the kit's number fields.

#include "kit/number_value.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace kvt {

namespace {

// Turns typed text into checked values and turns values back into display text, for fixed-point
// decimals, times, 32-bit integers and doubles. Each parser trims spaces and tabs first and takes
// an empty rest as zero; text that breaks the form or the limits gives an empty optional, so a
// typed zero and a refusal stay distinct. Fixed-point and real texts share one splitter, then
// build their number digit by digit. Nothing is kept between calls, so they need no particular
// order.
std::string Trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return std::string();
  const std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, whole digits and fraction digits of a plain decimal text; false for
// anything else. At least one digit, before or after the point.
bool SplitDecimal(const std::string& t, bool& negative, std::string& whole, std::string& fraction) {
  // The index must end at the end of the text, which is how trailing characters are refused. "5."
  // and ".5" pass, while "-", "." and "12x" fail.
  std::size_t i = 0;
  negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  whole.clear();
  fraction.clear();
  while (i < t.size() && IsDigit(t[i])) whole += t[i++];
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) fraction += t[i++];
  }
  return i == t.size() && !(whole.empty() && fraction.empty());
}

}  // namespace

UI_BIGNUM UI_BIGNUM::FromScaled(std::int64_t scaled) {
  UI_BIGNUM n;
  n.scaled_ = scaled;
  return n;
}

UI_BIGNUM UI_BIGNUM::FromDouble(double value) {
  // The range check has to come before the cast, because converting an infinite, NaN or too large
  // double to a 64-bit integer is undefined.
  const double scaled = std::round(value * static_cast<double>(kScale));
  if (!std::isfinite(scaled) || std::fabs(scaled) > static_cast<double>(kMaxWhole) * static_cast<double>(kScale)) {
    return UI_BIGNUM();
  }
  return FromScaled(static_cast<std::int64_t>(scaled));
}

std::optional<UI_BIGNUM> UI_BIGNUM::Parse(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return UI_BIGNUM();
  bool negative = false;
  std::string whole;
  std::string fraction;
  if (!SplitDecimal(t, negative, whole, fraction)) return std::nullopt;
  // Leading zeros go first so that the ten-digit limit counts significant digits only:
  // "000000000012" is 12. The length check then keeps the loop below from overflowing.
  const std::size_t firstDigit = whole.find_first_not_of('0');
  whole = firstDigit == std::string::npos ? std::string() : whole.substr(firstDigit);
  if (whole.size() > 10) return std::nullopt;
  std::int64_t w = 0;
  for (char c : whole) w = w * 10 + (c - '0');
  if (w > kMaxWhole) return std::nullopt;
  std::int64_t f = 0;
  // Short fractions are padded with zeros to eight digits, so ".5" gives f = 50000000.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kDecimals); ++i) {
    f = f * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  }
  // Only the ninth digit decides the rounding. A carry may reach the whole part: "0.999999999"
  // gives f = 99999999 + 1 = 100000000, which the sum below turns into exactly 1.
  if (fraction.size() > static_cast<std::size_t>(kDecimals) && fraction[kDecimals] >= '5') ++f;
  std::int64_t scaled = w * kScale + f;
  return FromScaled(negative ? -scaled : scaled);
}

std::int32_t UI_BIGNUM::ToInt32() const {
  // Integer division drops the fraction toward zero, so -2.7 becomes -2.
  const std::int64_t whole = scaled_ / kScale;
  if (whole > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (whole < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(whole);
}

std::string UI_BIGNUM::Text(int decimals) const {
  // Adding 1 before the negation keeps the lowest 64-bit value from overflowing; FromScaled
  // accepts it.
  std::uint64_t magnitude =
      scaled_ < 0 ? static_cast<std::uint64_t>(-(scaled_ + 1)) + 1 : static_cast<std::uint64_t>(scaled_);
  int places = kDecimals;
  if (decimals > 0 && decimals < kDecimals) {
    std::uint64_t unit = 1;
    for (int i = decimals; i < kDecimals; ++i) unit *= 10;
    // Adding half a unit to the magnitude rounds halves away from zero for both signs. 12.345 with
    // 2 decimals: unit is 1000000, and (1234500000 + 500000) / 1000000 = 1235, shown as "12.35".
    magnitude = (magnitude + unit / 2) / unit;
    places = decimals;
  }
  std::uint64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  std::string digits = std::to_string(magnitude % scale);
  // The remainder loses its leading zeros as a number; 1.05 leaves "5000000", which needs one zero
  // back to read "05000000".
  digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
  if (decimals <= 0) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  }
  // The sign depends on the rounded magnitude too, so -0.004 with 2 decimals reads "0.00".
  std::string out = (scaled_ < 0 && magnitude != 0) ? "-" : "";
  out += std::to_string(magnitude / scale);
  if (!digits.empty()) out += "." + digits;
  return out;
}

std::string UI_TIME::Text() const {
  char buffer[48];
  if (hours != 0) {
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", hours, minutes, seconds);
  } else {
    std::snprintf(buffer, sizeof buffer, "%d:%02d", minutes, seconds);
  }
  return buffer;
}

std::optional<UI_TIME> UI_TIME::Parse(const std::string& text) {
  const std::string t = Trim(text);
  UI_TIME time;
  if (t.empty()) return time;
  std::int32_t parts[3] = {0, 0, 0};
  int count = 0;
  std::size_t i = 0;
  while (true) {
    // A colon after the third part leads back here, so "1:2:3:" is refused; "5:" fails below for
    // want of a digit.
    if (count == 3) return std::nullopt;
    std::int32_t value = 0;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
      if (++digits > 4) return std::nullopt;
      value = value * 10 + (t[i++] - '0');
    }
    if (digits == 0) return std::nullopt;
    parts[count++] = value;
    if (i == t.size()) break;
    if (t[i++] != ':') return std::nullopt;
  }
  if (count == 3) {
    time.hours = parts[0];
    time.minutes = parts[1];
    time.seconds = parts[2];
  } else if (count == 2) {
    time.minutes = parts[0];
    time.seconds = parts[1];
  } else {
    // A lone number means minutes: "5" is 5:00, and "90" is refused by the check below.
    time.minutes = parts[0];
  }
  if (time.minutes >= 60 || time.seconds >= 60) return std::nullopt;
  return time;
}

std::int64_t UI_TIME::TotalHundredths() const {
  // Widening hours first keeps the product in 64 bits; 9999 hours, which Parse accepts, exceed 32
  // bits in hundredths. 1:02:03 with 4 hundredths gives 3723 * 100 + 4 = 372304.
  return ((static_cast<std::int64_t>(hours) * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

std::optional<std::int32_t> ParseInteger(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return 0;
  std::size_t i = 0;
  bool negative = false;
  if (t[i] == '-' || t[i] == '+') negative = t[i++] == '-';
  if (i == t.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) return std::nullopt;
    value = value * 10 + (t[i] - '0');
    // One more than the 32-bit maximum is let through here, because "-2147483648" needs it before
    // the sign is applied. The check after the loop refuses it when positive.
    if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<double> ParseReal(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return 0.0;
  bool negative = false;
  std::string whole;
  std::string fraction;
  if (!SplitDecimal(t, negative, whole, fraction) || whole.size() > 15) return std::nullopt;
  double value = 0;
  for (char c : whole) value = value * 10 + (c - '0');
  double unit = 1;
  for (char c : fraction) {
    unit /= 10;
    value += (c - '0') * unit;
  }
  return negative ? -value : value;
}

std::string RealText(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  const int places = decimals > 0 ? decimals : 6;
  // The clamp bounds the whole part to 16 digits, which keeps the text within the buffer for the
  // supported places.
  if (std::fabs(value) >= 1e15) value = value < 0 ? -1e15 : 1e15;
  std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
  std::string out = buffer;
  if (decimals <= 0) {
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
  }
  // A small negative value can round to "-0.00"; with no other digit present the minus is removed.
  if (out == "-0" || out.find_first_not_of("-0.") == std::string::npos) {
    if (out[0] == '-') out.erase(0, 1);
  }
  return out;
}

bool SplitRange(const std::string& range, std::string& low, std::string& high) {
  // The first ".." splits, so "1...5" has the ends "1" and ".5". Without one, low and high are
  // left untouched.
  const std::size_t dots = range.find("..");
  if (dots == std::string::npos) return false;
  low = Trim(range.substr(0, dots));
  high = Trim(range.substr(dots + 2));
  return !low.empty() && !high.empty();
}

}  // namespace kvt
