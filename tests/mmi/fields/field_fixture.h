#pragma once
// Small codeplug elements for the field tests: a value with a range and a
// step, a rule for what Check answers, an optional rule for what Set keeps,
// and the codeplug's check callback told of every checked result, as the
// image's own elements do.

#include <cstdint>
#include <functional>
#include <string>

#include "dm/c_nbx_co.h"
#include "dm/cp_base.h"

namespace kvt::test {

class TestElement : public C_CODEPLUG_ELEMENT {
public:
  TestElement(std::int32_t value, std::int32_t minimum, std::int32_t maximum, std::int32_t step = 1)
      : value_(value), minimum_(minimum), maximum_(maximum), step_(step) {}

  std::int16_t Get(std::int32_t& value) override {
    value = value_;
    return 1;
  }
  std::int16_t Set(std::int32_t value) override {
    value_ = keeps ? keeps(value) : value;
    ++sets;
    return 1;
  }
  std::int16_t Check(std::int32_t value, bool notify) override {
    lastChecked = value;
    std::int16_t code = checks ? checks(value) : (value >= minimum_ && value <= maximum_ ? 1 : 0);
    if (notify) workingCodeplug.image.NotifyCheck(code);
    return code;
  }
  std::int16_t GetRange(std::int32_t& minimum, std::int32_t& maximum, std::int32_t& step, bool) override {
    minimum = minimum_;
    maximum = maximum_;
    step = step_;
    return 1;
  }
  const char* GetText(const char*& text) override {
    text = text_.c_str();
    return text;
  }
  std::int16_t SetText(const char* text) override {
    text_ = text != nullptr ? text : "";
    return 1;
  }
  std::int16_t CheckText(const char* text, bool notify) override {
    const std::int16_t code = std::string(text).size() <= 8 ? 1 : 0;
    if (notify) workingCodeplug.image.NotifyCheck(code);
    return code;
  }

  std::int32_t value() const { return value_; }
  std::function<std::int16_t(std::int32_t)> checks;  // the check's answer
  std::function<std::int32_t(std::int32_t)> keeps;   // what Set keeps
  std::int32_t lastChecked = -99999;
  int sets = 0;
  std::string text_;

private:
  std::int32_t value_;
  std::int32_t minimum_;
  std::int32_t maximum_;
  std::int32_t step_;
};

}  // namespace kvt::test
