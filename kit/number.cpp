// The number fields: parsing, ranges, validation and steps.

#include "kit/number.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "kit/errsys.h"
#include "kit/qt/fields_support.h"
#include "kit/record.h"
#include "kit/spin.h"
#include "kit/wndmgr.h"
#include "resfile/intl.h"

namespace kvt {

namespace {

// Built-in English of the number fields' kit language tables; i18n.dat
// holds the same and the translations.
constexpr LanguageEntry kIntegerTexts[] = {
    {"\"%s\" is not a valid number.", 1, "INVALID"},
    {"\"%s\" is out of range. Please enter a value in the range %s.", 2, "OUT_OF_RANGE"},
    {"\"%s\" is not one of the field's steps (%s). It is kept as typed.", 3, "OFF_STEP"},
    {nullptr, 0, ""},
};
// The numbers match the outcomes of Validate: 1 for text that doesn't parse, 2 for a value outside
// the range. The placeholders are filled in order, the typed text first and the range second. The
// entry with a null text ends the table.
constexpr LanguageEntry kTimeTexts[] = {
    {"\"%s\" is not a valid time.", 1, "INVALID"},
    {"\"%s\" is out of range. Please enter a value in the range %s.", 2, "OUT_OF_RANGE"},
    {nullptr, 0, ""},
};

// FieldMessage calls this on each lookup, and the once flag keeps the registration to a single run
// even with several threads. The three number classes share one set of texts but are registered
// separately, because the lookup goes by class name.
void RegisterTexts() {
  static std::once_flag once;
  std::call_once(once, [] {
    languageDirectory.RegisterBuiltIn("UIW_INTEGER", kIntegerTexts);
    languageDirectory.RegisterBuiltIn("UIW_BIGNUM", kIntegerTexts);
    languageDirectory.RegisterBuiltIn("UIW_REAL", kIntegerTexts);
    languageDirectory.RegisterBuiltIn("UIW_TIME", kTimeTexts);
  });
}

}  // namespace

// The message of a class's kit table; empty when the table has none.
std::string FieldMessage(const char* className, std::uint16_t number) {
  RegisterTexts();
  C_INTERNATIONAL_OBJECT* object = languageDirectory.FindOrLoad(className, nullptr);
  std::string text;
  if (auto* table = dynamic_cast<C_LANGUAGE_TABLE*>(object)) {
    // A missing object, one of another type or an unknown number leaves the text empty, which
    // Validate takes as having nothing to report.
    if (const char* message = table->Message(static_cast<MessageId>(number), false)) text = message;
  }
  // The object is released only after the message has been copied into text, as the pointer may
  // not outlive it.
  if (object != nullptr) languageDirectory.Release(object);
  return text;
}

namespace {

// Gives -1 below the range, 1 above it and 0 inside, with both bounds included. For bounds 1 and
// 10, "0" gives -1, "10" gives 0 and "11" gives 1. parse returns an optional, so the same code
// serves integers, decimals and times.
template <typename T, typename Parse>
int Compare(const std::string& range, const std::string& text, Parse parse) {
  std::string low;
  std::string high;
  // A range that can't be split into two bounds sets no limit.
  if (!SplitRange(range, low, high)) return 0;
  const auto value = parse(text);
  const auto lowValue = parse(low);
  const auto highValue = parse(high);
  // Text that doesn't parse counts as outside. Validate checks Parses first, so it reports such
  // text as invalid and not as out of range.
  if (!value) return 1;
  // A bound that doesn't parse is left open, and the other one still applies.
  if (lowValue && *value < *lowValue) return -1;
  if (highValue && *value > *highValue) return 1;
  return 0;
}

// A stepped value held within the range's bounds; a bound that does not
// parse holds nothing back.
template <typename T, typename Parse>
T ClampToRange(T value, const std::string& range, Parse parse) {
  std::string low;
  std::string high;
  if (!SplitRange(range, low, high)) return value;
  // The upper bound is applied last, so it wins if the bounds are the wrong way round: 5 with low
  // 10 and high 3 becomes 10 and then 3.
  if (const auto lowValue = parse(low); lowValue && value < *lowValue) value = *lowValue;
  if (const auto highValue = parse(high); highValue && value > *highValue) value = *highValue;
  return value;
}

// Null data means a step of 1. The request sets the sign: a delta of 5 gives 5 for a step up and
// -5 for a step down, and a negative delta reverses the direction.
std::int32_t StepDelta(const void* data, std::int32_t request) {
  const std::int32_t delta = data != nullptr ? *static_cast<const std::int32_t*>(data) : 1;
  return request == kInfoStepUp ? delta : -delta;
}

}  // namespace

// ---- UI_NUMBER_FIELD ---------------------------------------------------------

UI_NUMBER_FIELD::UI_NUMBER_FIELD(std::int16_t left, std::int16_t top, std::int16_t width, const char* text,
                                 const char* range, std::uint16_t numberFlags, std::uint16_t woFlags,
                                 UI_USER_FUNCTION userFunction)
    : UIW_STRING(left, top, width, text, 0, woFlags, userFunction),
      range_(range != nullptr ? range : ""),
      numberFlags_(numberFlags),
      accepted_(text != nullptr ? text : "") {}

// The record's text counts as accepted without a check, so a field the user never changes isn't
// validated when it is left.
UI_NUMBER_FIELD::UI_NUMBER_FIELD(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                 const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UIW_STRING(name, file, record, objectTable, userTable),
      range_(record->rangeText),
      numberFlags_(record->numberFlags),
      accepted_(record->text) {}

// The text now in the field isn't checked against the new range; that waits for the next Validate
// or step.
void UI_NUMBER_FIELD::SetRangeText(const char* range) { range_ = range != nullptr ? range : ""; }

// Returns 0 for good text, 1 if it doesn't parse, 2 if it is out of range, and -1 once the error
// has been shown to the user. A caller that passes false gets the plain outcome and no message.
std::int16_t UI_NUMBER_FIELD::Validate(bool report) {
  const std::string text = Text();
  std::int16_t outcome = 0;
  if (!Parses(text)) {
    outcome = 1;
  } else if (CompareRange(text) != 0) {
    outcome = 2;
  }
  if (outcome == 0 || !report) return outcome;
  const std::string message = FieldMessage(MessageClass(), static_cast<std::uint16_t>(outcome));
  // With no message or no error system the outcome comes back unreported. It still isn't 0, so
  // Event refuses the text all the same.
  if (message.empty() || windowManager == nullptr || windowManager->errorSystem == nullptr) return outcome;
  // The report can take the focus from the field and so cause another leave event. While the
  // status is set, Event skips validation, which prevents a second report from inside the first.
  // The old state is remembered so that a nested call doesn't clear the status too early.
  const bool wasValidating = (UI_WINDOW_OBJECT::Status() & kStatusValidating) != 0;
  SetStatus(kStatusValidating);
  windowManager->errorSystem->ReportFormatted(message.c_str(), text.c_str(), range_.c_str());
  if (!wasValidating) ClearStatus(kStatusValidating);
  return -1;
}

EVENT_TYPE UI_NUMBER_FIELD::Event(const UI_EVENT& event) {
  // Puts the text into its normal form and accepts it without validation. Text that doesn't parse
  // is replaced by the class's default value, such as 0 for an integer.
  if (event.type == kEvRewriteText) {
    WriteValueText(NormalText(Text()));
    return event.type;
  }
  // Worked out before accepted_ is updated below, because the spin control part still needs to
  // know whether this event brought a change.
  const bool changed = Text() != accepted_;
  // Only changed text is validated, so a value the program set outside the range doesn't trap the
  // user in the field.
  if ((event.type == kEvSelect || event.type == kEvLeave) && (Status() & kStatusValidating) == 0 && changed) {
    if (Validate(true) != 0) {
      // The event stops here: neither the string field nor a spin control hears of a refused
      // value.
      Refuse();
      return event.type;
    }
    accepted_ = Text();
  }
  const EVENT_TYPE result = UIW_STRING::Event(event);
  // The spin control hears of an accepted change after its field has.
  if (auto* spin = dynamic_cast<UIW_SPIN_CONTROL*>(Parent()); spin != nullptr && event.fromInput) {
    // A select is passed on whether or not the text changed, but a leave only if it did. If 5 is
    // changed to 7 and selected, 7 becomes the accepted text, so leaving afterwards sends no
    // second notice.
    if (event.type == kEvSelect) fields::PutInput(spin, kEvSelect);
    if (event.type == kEvLeave && changed) fields::PutInput(spin, kEvChanged);
  }
  return result;
}

// Brings back the last accepted text, so what the user typed is lost. Queued input is dropped
// because it was meant for whatever came after a successful leave, and the focus returns to the
// field unless it is hidden.
void UI_NUMBER_FIELD::Refuse() {
  ShowText(accepted_);
  if (eventManager != nullptr) eventManager->DropQueuedInput();
  if (QWidget* widget = Peer(); widget != nullptr && widget->isVisible()) widget->setFocus(Qt::OtherFocusReason);
}

// Text set by the program becomes the accepted text. It is read back from the field, so a later
// comparison in Event uses exactly what the field holds.
void UI_NUMBER_FIELD::ApplyText() {
  UIW_STRING::ApplyText();
  accepted_ = Text();
}

// The way values set by the program, by steps and by rewriting reach the field. Unlike Refuse,
// which only shows a text, this also moves accepted_, so the new value isn't taken for a change by
// the user.
void UI_NUMBER_FIELD::WriteValueText(const std::string& text) {
  ShowText(text);
  accepted_ = Text();
}

// ---- UIW_INTEGER --------------------------------------------------------------

UIW_INTEGER::UIW_INTEGER(std::int16_t left, std::int16_t top, std::int16_t width, std::int32_t value,
                         const char* range, std::uint16_t numberFlags, std::uint16_t woFlags,
                         UI_USER_FUNCTION userFunction)
    : UI_NUMBER_FIELD(left, top, width, std::to_string(value).c_str(), range, numberFlags, woFlags, userFunction) {
}

UIW_INTEGER::UIW_INTEGER(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                         const UI_ITEM* userTable)
    : UI_NUMBER_FIELD(name, file, record, objectTable, userTable) {}

UI_WINDOW_OBJECT* UIW_INTEGER::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                   const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_INTEGER(name, file, record, objectTable, userTable) : nullptr;
}

// The text is the only store of the value, so it is parsed on each call. Text that doesn't parse
// reads as 0; Parses tells that apart from a real 0.
std::int32_t UIW_INTEGER::Value() const { return ParseInteger(Text()).value_or(0); }

void UIW_INTEGER::SetValue(std::int32_t value) { WriteValueText(std::to_string(value)); }

bool UIW_INTEGER::Parses(const std::string& text) const { return ParseInteger(text).has_value(); }

int UIW_INTEGER::CompareRange(const std::string& text) const {
  return Compare<std::int32_t>(RangeText(), text, [](const std::string& t) { return ParseInteger(t); });
}

std::string UIW_INTEGER::NormalText(const std::string& text) const {
  return std::to_string(ParseInteger(text).value_or(0));
}

void* UIW_INTEGER::Information(std::int32_t request, void* data, std::int32_t objectId) {
  switch (request) {
    case kInfoGetValue:
    case kInfoSetValue: return ExchangeValue<std::int32_t>(*this, request, data);
    case kInfoStepUp:
    case kInfoStepDown: {
      // The sum is made in 64 bits, so a step from 2147483647 can't overflow. With an upper bound
      // of 10, a step of 5 from 9 gives 14 and is held at 10.
      std::int64_t v = ClampToRange(static_cast<std::int64_t>(Value()) + StepDelta(data, request), RangeText(),
                                    [](const std::string& t) { return ParseInteger(t); });
      // Needed for a field with no usable range: 2147483648 is brought back to 2147483647 before
      // the cast to 32 bits.
      v = std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
      SetValue(static_cast<std::int32_t>(v));
      return data;
    }
    default: return UI_NUMBER_FIELD::Information(request, data, objectId);
  }
}

// ---- UIW_BIGNUM -----------------------------------------------------------------

UIW_BIGNUM::UIW_BIGNUM(std::int16_t left, std::int16_t top, std::int16_t width, const UI_BIGNUM& value,
                       const char* range, std::uint16_t numberFlags, std::uint16_t woFlags,
                       UI_USER_FUNCTION userFunction)
    : UI_NUMBER_FIELD(left, top, width, value.Text(numberFlags & kNumberFlagDecimals).c_str(), range, numberFlags,
                      woFlags, userFunction) {}

UIW_BIGNUM::UIW_BIGNUM(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                       const UI_ITEM* userTable)
    : UI_NUMBER_FIELD(name, file, record, objectTable, userTable) {}

UI_WINDOW_OBJECT* UIW_BIGNUM::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                  const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_BIGNUM(name, file, record, objectTable, userTable) : nullptr;
}

UI_BIGNUM UIW_BIGNUM::Value() const { return UI_BIGNUM::Parse(Text()).value_or(UI_BIGNUM()); }

// The text is written with the field's number of decimals, and Value() later parses that text, so
// digits that don't fit are not kept.
void UIW_BIGNUM::SetValue(const UI_BIGNUM& value) { WriteValueText(value.Text(Decimals())); }

bool UIW_BIGNUM::Parses(const std::string& text) const { return UI_BIGNUM::Parse(text).has_value(); }

int UIW_BIGNUM::CompareRange(const std::string& text) const {
  return Compare<UI_BIGNUM>(RangeText(), text, [](const std::string& t) { return UI_BIGNUM::Parse(t); });
}

std::string UIW_BIGNUM::NormalText(const std::string& text) const {
  return UI_BIGNUM::Parse(text).value_or(UI_BIGNUM()).Text(Decimals());
}

void* UIW_BIGNUM::Information(std::int32_t request, void* data, std::int32_t objectId) {
  switch (request) {
    case kInfoGetValue:
    case kInfoSetValue: return ExchangeValue<UI_BIGNUM>(*this, request, data);
    case kInfoStepUp:
    case kInfoStepDown: {
      // Steps are whole units, so the scaled value moves by delta times kScale. Working on the
      // scaled integer keeps the decimals exact: 1.25 stepped up by 2 is 3.25. The cast makes the
      // product 64 bits wide.
      const UI_BIGNUM v = UI_BIGNUM::FromScaled(
          Value().Scaled() + static_cast<std::int64_t>(StepDelta(data, request)) * UI_BIGNUM::kScale);
      SetValue(ClampToRange(v, RangeText(), [](const std::string& t) { return UI_BIGNUM::Parse(t); }));
      return data;
    }
    default: return UI_NUMBER_FIELD::Information(request, data, objectId);
  }
}

// ---- UIW_REAL ----------------------------------------------------------------------

UIW_REAL::UIW_REAL(std::int16_t left, std::int16_t top, std::int16_t width, double value, const char* range,
                   std::uint16_t numberFlags, std::uint16_t woFlags, UI_USER_FUNCTION userFunction)
    : UI_NUMBER_FIELD(left, top, width, RealText(value, numberFlags & kNumberFlagDecimals).c_str(), range,
                      numberFlags, woFlags, userFunction) {}

UIW_REAL::UIW_REAL(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                   const UI_ITEM* userTable)
    : UI_NUMBER_FIELD(name, file, record, objectTable, userTable) {}

UI_WINDOW_OBJECT* UIW_REAL::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_REAL(name, file, record, objectTable, userTable) : nullptr;
}

double UIW_REAL::Value() const { return ParseReal(Text()).value_or(0.0); }

// As with the other classes the text is the store, so a later Value() returns the number as
// rounded by RealText.
void UIW_REAL::SetValue(double value) { WriteValueText(RealText(value, Decimals())); }

bool UIW_REAL::Parses(const std::string& text) const { return ParseReal(text).has_value(); }

int UIW_REAL::CompareRange(const std::string& text) const {
  return Compare<double>(RangeText(), text, [](const std::string& t) { return ParseReal(t); });
}

std::string UIW_REAL::NormalText(const std::string& text) const {
  return RealText(ParseReal(text).value_or(0.0), Decimals());
}

void* UIW_REAL::Information(std::int32_t request, void* data, std::int32_t objectId) {
  switch (request) {
    case kInfoGetValue:
    case kInfoSetValue: return ExchangeValue<double>(*this, request, data);
    case kInfoStepUp:
    case kInfoStepDown: {
      // Here the delta counts thousandths: 250 moves the value by 0.25, and null data by 0.001.
      // The next step starts from the text as it was written, with the field's decimals.
      SetValue(ClampToRange(Value() + StepDelta(data, request) / 1000.0, RangeText(),
                            [](const std::string& t) { return ParseReal(t); }));
      return data;
    }
    default: return UI_NUMBER_FIELD::Information(request, data, objectId);
  }
}

// ---- UIW_TIME -------------------------------------------------------------------------

UIW_TIME::UIW_TIME(std::int16_t left, std::int16_t top, std::int16_t width, const UI_TIME& value,
                   const char* range, std::uint16_t woFlags, UI_USER_FUNCTION userFunction)
    : UI_NUMBER_FIELD(left, top, width, value.Text().c_str(), range, 0, woFlags, userFunction) {}

UI_TIME UIW_TIME::Value() const { return UI_TIME::Parse(Text()).value_or(UI_TIME()); }

// Hours have no upper limit here, so 25 hours are shown as given; a negative part, or minutes or
// seconds of 60 and more, fall into the case below.
void UIW_TIME::SetValue(const UI_TIME& value) {
  // The kit's time has no minute 60: such a time shows as an empty time.
  if (value.minutes < 0 || value.minutes >= 60 || value.seconds < 0 || value.seconds >= 60 || value.hours < 0) {
    WriteValueText(UI_TIME().Text());
    return;
  }
  WriteValueText(value.Text());
}

bool UIW_TIME::Parses(const std::string& text) const { return UI_TIME::Parse(text).has_value(); }

int UIW_TIME::CompareRange(const std::string& text) const {
  // Times are compared as one count of hundredths, so hours, minutes and seconds need no separate
  // tests. Text that doesn't parse stays without a value, which Compare needs to handle it and
  // open bounds.
  return Compare<std::int64_t>(RangeText(), text, [](const std::string& t) -> std::optional<std::int64_t> {
    const std::optional<UI_TIME> time = UI_TIME::Parse(t);
    if (!time) return std::nullopt;
    return time->TotalHundredths();
  });
}

std::string UIW_TIME::NormalText(const std::string& text) const {
  return UI_TIME::Parse(text).value_or(UI_TIME()).Text();
}

void* UIW_TIME::Information(std::int32_t request, void* data, std::int32_t objectId) {
  switch (request) {
    case kInfoGetValue:
    case kInfoSetValue: return ExchangeValue<UI_TIME>(*this, request, data);
    case kInfoStepUp:
    case kInfoStepDown: {
      const UI_TIME t = Value();
      // The step is in seconds, so the time is turned into a single count first and carries take
      // care of themselves: 1:59:59 is 7199, one step up gives 7200, and that splits into 2:00:00.
      std::int64_t seconds = (static_cast<std::int64_t>(t.hours) * 60 + t.minutes) * 60 + t.seconds;
      // Stepping down stops at zero instead of giving a negative time: 5 seconds less 10 is 0.
      seconds = std::max<std::int64_t>(0, seconds + StepDelta(data, request));
      UI_TIME stepped;
      stepped.hours = static_cast<std::int32_t>(seconds / 3600);
      stepped.minutes = static_cast<std::int32_t>(seconds / 60 % 60);
      stepped.seconds = static_cast<std::int32_t>(seconds % 60);
      SetValue(stepped);
      return data;
    }
    default: return UI_NUMBER_FIELD::Information(request, data, objectId);
  }
}

}  // namespace kvt
