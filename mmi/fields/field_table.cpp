/*
 * One table links the names of dialog fields to the codeplug elements they edit, and free
 * functions step, check and convert field values. The table is built on first use and shared by
 * its callers: named rows are found by a halving search, while dynamic rows are filled in order
 * until ResetFieldTexts starts them again. A lookup that fails gives a shared empty row and not
 * null, so callers test the row's kind. The stepping and conversion functions keep no state of
 * their own, but SearchStep writes through its callback.
 */
#include "mmi/fields/field_table.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "dm/c_nbx_co.h"

namespace kvt {

namespace {

#if defined(KVT_VARIANT_QM230KVT)
// In byte order of the names: FindField halves over them.
constexpr std::array<const char*, kNamedFieldRows> kNames = {
    "ACCEPT_PRESS_ALERT",
    "AUTORESET_TIME",
    "BUTTON1",
    "BUTTON2",
    "BUTTON3",
    "BUTTON4",
    "BUTTON5",
    "BUTTON6",
    "BUTTON_ERR_ALERT",
    "CALL_REMINDER_ALERT",
    "CHAN_BUSY_LED",
    "CHAN_SPACING_20KHZ",
    "CHECKSUM_ERR_ALERT",
    "CHN_SPACING",
    "DECODE_LED",
    "EXT_ALARM_DURATION",
    "EXT_ALARM_MODE",
    "FIXED_VOL",
    "FORCED_MONITOR_MODE",
    "FORCED_MON_ALERT",
    "GP1_LEVEL",
    "GP1_MODE",
    "GP2_LEVEL",
    "GP2_MODE",
    "GP3_LEVEL",
    "GP3_MODE",
    "GP4_LEVEL",
    "GP4_MODE",
    "GP5_LEVEL",
    "GP5_MODE",
    "GP6_LEVEL",
    "GP6_MODE",
    "HANDSET_AUDIO",
    "HARDWARE_ERR_ALERT",
    "HOLD_TIME",
    "HOOK",
    "IND_CALL_ALERT",
    "MEMORY_CHANNEL1",
    "MEMORY_CHANNEL1_PROGRAM",
    "MEMORY_CHANNEL2",
    "MEMORY_CHANNEL2_PROGRAM",
    "MIC_GAIN_ADJUST",
    "MIC_VOL",
    "MINIMUM_VOLUME",
    "MIN_VOL",
    "MON_ALERT",
    "OPTION_BOARD",
    "POWER_UP_CHANNEL",
    "POWER_UP_MODE",
    "PRE_TOT_ALERT",
    "PWR_UP_ALERT",
    "PWR_UP_DELAY",
    "RF_POWER_1",
    "RF_POWER_2",
    "RX_AUDIO",
    "SCAN_PRI_CHAN_ALERT",
    "SCAN_START_ALERT",
    "SIDE_VOL",
    "TONE_HOLD_TIME",
    "TONE_J_DURATION",
    "TONE_J_FREQUENCY",
    "TONE_J_MIN_TIME",
    "TONE_J_PRETIME",
    "TONE_K_DURATION",
    "TONE_K_FREQUENCY",
    "TONE_K_MIN_TIME",
    "TONE_K_PRETIME",
    "TONE_L_DURATION",
    "TONE_L_FREQUENCY",
    "TONE_L_MIN_TIME",
    "TONE_L_PRETIME",
    "TONE_M_DURATION",
    "TONE_M_FREQUENCY",
    "TONE_M_MIN_TIME",
    "TONE_M_PRETIME",
    "TX_LED",
    "TX_TOT",
    "TX_TOT_REKEY",
    "VARIABLE_VOLUME",
    "VARI_VOL",
    "VOL_SET_ALERT",
};

bool In(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

std::uint16_t KindOf(std::string_view name) {
  // This test must stay ahead of the general TONE_ endings below, which would make the row a
  // kFieldInteger like TONE_K_DURATION.
  if (name == "TONE_J_DURATION") return kFieldBignum;
  if (name.starts_with("TONE_") && name.ends_with("_FREQUENCY")) return kFieldRedrawInteger;
  if (In(name, {"MEMORY_CHANNEL1", "MEMORY_CHANNEL2", "POWER_UP_CHANNEL"})) return kFieldChannel;
  if (In(name, {"CHAN_BUSY_LED", "DECODE_LED", "HANDSET_AUDIO", "MEMORY_CHANNEL1_PROGRAM",
                "MEMORY_CHANNEL2_PROGRAM", "TX_LED"})) {
    return kFieldCheck;
  }
  if (In(name, {"AUTORESET_TIME", "EXT_ALARM_DURATION", "FIXED_VOL", "HOLD_TIME", "MIC_GAIN_ADJUST", "MIC_VOL",
                "MINIMUM_VOLUME", "MIN_VOL", "PWR_UP_DELAY", "RF_POWER_1", "RF_POWER_2", "SIDE_VOL",
                "TONE_HOLD_TIME", "TX_TOT", "TX_TOT_REKEY", "VARIABLE_VOLUME", "VARI_VOL"})) {
    return kFieldInteger;
  }
  if (name.starts_with("TONE_") &&
      (name.ends_with("_DURATION") || name.ends_with("_MIN_TIME") || name.ends_with("_PRETIME"))) {
    return kFieldInteger;
  }
  // A new name that no test above matches becomes a combo without any warning, as RX_AUDIO does on
  // purpose of this default.
  return kFieldCombo;
}

// The rows' alerts, in the alert block's order.
constexpr std::array<const char*, kAlertCount> kAlertRows = {
    "SCAN_START_ALERT",   "SCAN_PRI_CHAN_ALERT", "VOL_SET_ALERT",    "CALL_REMINDER_ALERT", "IND_CALL_ALERT",
    "PWR_UP_ALERT",       "CHECKSUM_ERR_ALERT",  "BUTTON_ERR_ALERT", "FORCED_MON_ALERT",    "ACCEPT_PRESS_ALERT",
    "HARDWARE_ERR_ALERT", "PRE_TOT_ALERT",       "MON_ALERT",
};

// The element a named row edits in one codeplug; null for a name of no row.
// Where two names show one element, both give it.
C_CODEPLUG_ELEMENT* ElementOf(C_PERSONALITY& personality, std::string_view name) {
  C_RADIO_WIDE_BLOCK_QM230& w = personality.radioWide;
  struct Named {
    std::string_view name;
    C_CODEPLUG_ELEMENT* element;
  };
  // The list holds addresses inside the personality passed in, so it is built anew for each call.
  // BindRow asks once for the working codeplug and once for the saved one.
  const Named radioWide[] = {
      {"OPTION_BOARD", &w.OPTION_BOARD},
      {"POWER_UP_MODE", &w.POWER_UP_MODE},
      {"FORCED_MONITOR_MODE", &w.FORCED_MONITOR_MODE},
      {"HANDSET_AUDIO", &w.HANDSET_AUDIO},
      {"POWER_UP_CHANNEL", &w.POWER_UP_CHANNEL},
      {"TX_TOT", &w.TX_TOT},
      {"CHAN_SPACING_20KHZ", &w.CHAN_SPACING_20KHZ},
      {"CHN_SPACING", &w.CHAN_SPACING_20KHZ},
      {"DECODE_LED", &w.DECODE_LED},
      {"CHAN_BUSY_LED", &w.CHAN_BUSY_LED},
      {"TX_LED", &w.TX_LED},
      {"TX_TOT_REKEY", &w.TX_TOT_REKEY},
      {"HOLD_TIME", &w.HOLD_TIME},
      {"TONE_HOLD_TIME", &w.HOLD_TIME},
      {"HOOK", &w.HOOK},
      {"AUTORESET_TIME", &w.AUTORESET_TIME},
      {"FIXED_VOL", &w.FIXED_VOL},
      {"VARI_VOL", &w.VARI_VOL},
      {"VARIABLE_VOLUME", &w.VARI_VOL},
      {"SIDE_VOL", &w.SIDE_VOL},
      {"MIN_VOL", &w.MIN_VOL},
      {"MINIMUM_VOLUME", &w.MIN_VOL},
      {"RF_POWER_1", &w.RF_POWER_1},
      {"RF_POWER_2", &w.RF_POWER_2},
      {"MIC_VOL", &w.MIC_VOL},
      {"MIC_GAIN_ADJUST", &w.MIC_VOL},
      {"EXT_ALARM_MODE", &w.EXT_ALARM_MODE},
      {"EXT_ALARM_DURATION", &w.EXT_ALARM_DURATION},
      {"MEMORY_CHANNEL1_PROGRAM", &w.MEMORY_CHANNEL1_PROGRAM},
      {"MEMORY_CHANNEL1", &w.MEMORY_CHANNEL1},
      {"MEMORY_CHANNEL2_PROGRAM", &w.MEMORY_CHANNEL2_PROGRAM},
      {"MEMORY_CHANNEL2", &w.MEMORY_CHANNEL2},
      {"RX_AUDIO", &w.RX_AUDIO},
      {"PWR_UP_DELAY", &w.PWR_UP_DELAY},
  };
  for (const Named& n : radioWide) {
    if (n.name == name) return n.element;
  }
  // BUTTON1..BUTTON6, GP1_LEVEL..GP6_MODE: one digit after a fixed start.
  auto digit = [&](std::string_view start, std::string_view end, std::size_t count) -> int {
    // The exact length keeps BUTTON_ERR_ALERT from passing as a button, so it goes on to the
    // alerts. GP3_LEVEL has length 2 + 1 + 6, and its digit gives index 2.
    if (name.size() != start.size() + 1 + end.size() || !name.starts_with(start) || !name.ends_with(end))
      return -1;
    const int n = name[start.size()] - '1';
    return n >= 0 && static_cast<std::size_t>(n) < count ? n : -1;
  };
  if (const int n = digit("BUTTON", "", w.Buttons.size()); n >= 0) return &w.Buttons[static_cast<std::size_t>(n)];
  if (const int n = digit("GP", "_LEVEL", w.GpLevels.size()); n >= 0)
    return &w.GpLevels[static_cast<std::size_t>(n)];
  if (const int n = digit("GP", "_MODE", w.GpModes.size()); n >= 0) return &w.GpModes[static_cast<std::size_t>(n)];
  // TONE_J_.. TONE_M_
  if (name.size() > 7 && name.starts_with("TONE_") && name[6] == '_' && name[5] >= 'J' && name[5] <= 'M') {
    // TONE_K_PRETIME gives index 'K' - 'J' = 1 and the part PRETIME. An unknown part falls through
    // and ends as null.
    const auto tone = static_cast<std::size_t>(name[5] - 'J');
    if (tone < personality.singleTone.Tones.size()) {
      QM230_SINGLE_TONE& t = *personality.singleTone.Tones[tone];
      const std::string_view part = name.substr(7);
      if (part == "DURATION") return &t.Duration;
      if (part == "MIN_TIME") return &t.MinTime;
      if (part == "FREQUENCY") return &t.Frequency;
      if (part == "PRETIME") return &t.PreTime;
    }
  }
  for (std::size_t i = 0; i < kAlertRows.size(); ++i) {
    // Pair is called with numbers from 1: SCAN_START_ALERT at index 0 uses Pair(1). Reordering
    // kAlertRows would bind names to other alerts.
    if (name == kAlertRows[i]) return &personality.alerts.Pair(static_cast<int>(i) + 1);
  }
  return nullptr;
}

// The containers are built before any other static object and their blocks
// never move: a row can point at them for the whole run.
void BindRow(FieldTableEntry& row) {
  row.element = ElementOf(workingCodeplug.personality, row.name);
  row.savedElement = ElementOf(savedCodeplug.personality, row.name);
}

// FieldUnavailable tests these bits against a model's features. A name not listed gets 0, which
// makes the field available whatever the mask.
std::uint32_t FlagsOf(std::string_view name) {
  if (name == "CHAN_SPACING_20KHZ") return 0x00800000u;
  if (In(name, {"EXT_ALARM_DURATION", "EXT_ALARM_MODE", "GP2_LEVEL", "GP2_MODE", "MEMORY_CHANNEL1",
                "MEMORY_CHANNEL1_PROGRAM", "MEMORY_CHANNEL2", "MEMORY_CHANNEL2_PROGRAM"})) {
    return 0x04000000u;
  }
  return 0;
}
#endif

struct Rows {
  std::array<FieldTableEntry, kStaticFieldRows> named{};
  std::array<FieldTableEntry, kDynamicFieldRows> dynamic{};
  std::int32_t dynamicCount = 0;
  FieldTableEntry empty{};

  Rows() {
#if defined(KVT_VARIANT_QM230KVT)
    for (std::int32_t i = 0; i < kNamedFieldRows; ++i) {
      FieldTableEntry& row = named[static_cast<std::size_t>(i)];
      row.name = kNames[static_cast<std::size_t>(i)];
      row.kind = KindOf(row.name);
      row.flags = FlagsOf(row.name);
      BindRow(row);
    }
#endif
    // The id equals the index, also in rows without a name, so FieldEntryById leads from an id
    // back to the same row.
    for (std::int32_t i = 0; i < kStaticFieldRows; ++i) named[static_cast<std::size_t>(i)].id = i;
  }
};

// Construction at the first call lets other code look up rows during start-up, whatever the order
// in which static objects are initialised.
Rows& Table() {
  static Rows rows;
  return rows;
}

}  // namespace

// Failed lookups share one row, so a pointer kept from an earlier miss sees its contents wiped by
// the next one.
FieldTableEntry* EmptyFieldRow() {
  // A caller may have written into it (a control, a caption): it goes back to
  // zero on every failed lookup, so that kind 0 always means "no row".
  FieldTableEntry& empty = Table().empty;
  empty = FieldTableEntry{};
  return &empty;
}

FieldTableEntry* FindField(const char* name) {
  // Rows store names without the prefix: WFI_HOOK is searched as HOOK. Null or another prefix
  // counts as a miss.
  if (name == nullptr || std::strncmp(name, "WFI_", 4) != 0) return EmptyFieldRow();
  const char* key = name + 4;
  Rows& rows = Table();
  std::int32_t low = 0;
  std::int32_t high = kNamedFieldRows - 1;
  while (low <= high) {
    const std::int32_t middle = (low + high) / 2;
    FieldTableEntry& row = rows.named[static_cast<std::size_t>(middle)];
    // The comparison is by byte, the order kNames is kept in. A name inserted out of order could
    // be missed or hide its neighbours.
    const int c = std::strcmp(key, row.name);
    if (c == 0) return &row;
    if (c < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return EmptyFieldRow();
}

// A dynamic row is returned even if its index is at or past DynamicFieldCount, so a caller that
// needs a current text must check the count.
FieldTableEntry* FieldEntryById(std::int32_t id) {
  Rows& rows = Table();
  if (id >= 0 && id < kStaticFieldRows) return &rows.named[static_cast<std::size_t>(id)];
  if (id >= kFirstDynamicFieldId && id < kFirstDynamicFieldId + kDynamicFieldRows) {
    return &rows.dynamic[static_cast<std::size_t>(id - kFirstDynamicFieldId)];
  }
  return EmptyFieldRow();
}

// The dynamic rows keep their old contents; only the count goes back, and StoreDynamicFieldText
// then overwrites them from the first row on.
void ResetFieldTexts() {
  Rows& rows = Table();
  for (FieldTableEntry& row : rows.named) row.caption.clear();
  rows.dynamicCount = 0;
}

std::int32_t DynamicFieldCount() { return Table().dynamicCount; }

// The text goes into the next free row, whose id is its index plus kFirstDynamicFieldId, so
// FieldEntryById can find it. A full table or an empty text changes nothing and returns false.
bool StoreDynamicFieldText(const std::string& text, std::uint16_t ownerCommand) {
  Rows& rows = Table();
  if (rows.dynamicCount >= kDynamicFieldRows || text.empty()) return false;
  FieldTableEntry& row = rows.dynamic[static_cast<std::size_t>(rows.dynamicCount)];
  row.kind = kFieldDynamicText;
  row.caption = text;
  row.ownerCommand = ownerCommand;
  row.id = kFirstDynamicFieldId + rows.dynamicCount;
  ++rows.dynamicCount;
  return true;
}

// The name comes without its prefix; null becomes the bare prefix and matches no row. The row
// keeps plain pointers, so the elements must live as long as it refers to them, which is until the
// next call or BindCodeplugFields.
bool SetFieldElements(const char* name, C_CODEPLUG_ELEMENT* element, C_CODEPLUG_ELEMENT* savedElement) {
  const std::string id = std::string("WFI_") + (name != nullptr ? name : "");
  FieldTableEntry* row = FindField(id.c_str());
  if (row->kind == kFieldNone) return false;
  row->element = element;
  row->savedElement = savedElement;
  return true;
}

// Named rows point at the two codeplug containers again, which undoes SetFieldElements. Captions
// and notify callbacks stay as they are.
void BindCodeplugFields() {
#if defined(KVT_VARIANT_QM230KVT)
  for (std::int32_t i = 0; i < kNamedFieldRows; ++i) BindRow(Table().named[static_cast<std::size_t>(i)]);
#endif
}

bool SetFieldNotify(const char* name, FIELD_NOTIFY notify) {
  const std::string id = std::string("WFI_") + (name != nullptr ? name : "");
  FieldTableEntry* row = FindField(id.c_str());
  if (row->kind == kFieldNone) return false;
  row->notify = notify;
  return true;
}

// One shared exclusion bit is enough to rule a field out, while of several requirement bits the
// model needs just one: a field that lists A and B is available to a model with B. Exclusion wins
// over a met requirement.
bool FieldUnavailable(std::uint32_t flags, std::uint32_t modelFeatureMask) {
  if ((flags & kFieldExclusionBits & modelFeatureMask) != 0) return true;
  return (flags & kFieldRequirementBits) != 0 && (flags & kFieldRequirementBits & modelFeatureMask) == 0;
}

// ---- Stepping --------------------------------------------------------------

std::int32_t GridStep(std::int32_t value, std::int32_t minimum, std::int32_t maximum, std::int32_t step, bool up) {
  // An element without a step reports -1, and a zero step would divide by
  // zero; a negative step would turn the arrows round. All move by one.
  const std::int64_t s = step < 1 ? 1 : step;
  // With range 1..20 and step 5 the grid is 1, 6, 11, 16. From 7 the rest r is 1: up gives 7 - 1 +
  // 5 = 11, down gives 7 + 5 - 1 - 5 = 6. The 64-bit sums cannot overflow at the ends of the
  // 32-bit range.
  const std::int64_t v = value;
  const std::int64_t r = (v - minimum) % s;
  std::int64_t result;
  if (up) {
    result = v - r + s;
    if (result < minimum || result > maximum) result = minimum;
  } else {
    result = v;
    if (r != 0) result = v + s - r;
    result -= s;
    // The wrap goes to the maximum itself, even off the grid: in 1..20 with step 5, down from 1
    // gives 20, and the next step down gives 16.
    if (result < minimum || result > maximum) result = maximum;
  }
  return static_cast<std::int32_t>(result);
}

std::int32_t SearchStep(std::int32_t value, std::int32_t minimum, std::int32_t maximum, bool up,
                        const std::function<std::int32_t(std::int32_t candidate)>& writeAndRead) {
  if (maximum < minimum) return value;
  // One full pass at most: a range of one value, or an element that always
  // gives the same value back, must not hold the arrow for ever.
  const std::int64_t span = static_cast<std::int64_t>(maximum) - minimum + 1;
  // The candidate moves on by itself and does not restart from what was read back; an element that
  // turns 4 into 3 would otherwise be offered 4 again and again. From 3 in 1..5, going up tries 4,
  // 5, 1, 2, 3.
  std::int32_t candidate = value;
  for (std::int64_t i = 0; i < span; ++i) {
    if (up) {
      candidate = candidate >= maximum ? minimum : candidate + 1;
    } else {
      candidate = candidate <= minimum ? maximum : candidate - 1;
    }
    const std::int32_t back = writeAndRead(candidate);
    // The value read back is returned, not the candidate, because the element may have changed it.
    if (back != value) return back;
  }
  return value;
}

std::int32_t ChannelStep(std::int32_t value, std::int32_t minimum, std::int32_t maximum, std::int32_t step,
                         bool up) {
  // 255 counts as 0: with range 1..16 and step 1, up gives 1, while down gives -1 and wraps to 16.
  // Unlike in GridStep, the step is used as given and must be positive.
  const std::int64_t v = value == 255 ? 0 : value;
  std::int64_t result = up ? v + step : v - step;
  if (result < minimum) {
    result = maximum;
  } else if (result > maximum) {
    result = minimum;
  }
  return static_cast<std::int32_t>(result);
}

std::int16_t StepInRange(std::int16_t value, std::int16_t minimum, std::int16_t maximum, std::int16_t step,
                         bool up, bool alignToGrid) {
  const std::int32_t s = step < 1 ? 1 : step;
  std::int32_t v = value;
  // The value first drops to the grid point below: with minimum 1 and step 5, 7 becomes 6, then 11
  // going up or 1 going down. GridStep goes down from 7 to 6 instead.
  if (alignToGrid) v = (v - minimum) / s * s + minimum;
  v = up ? v + s : v - s;
  if (v < minimum) {
    v = maximum;
  } else if (v > maximum) {
    v = minimum;
  }
  return static_cast<std::int16_t>(v);
}

// The result is 2 for out of range, 1 for off the grid and 0 otherwise. With range 0..100 and step
// 5, 103 gives 2 with report and 1 without; 105 without report gives 0, since only the grid is
// tested then.
std::int16_t RangeOutcome(std::int16_t number, std::int16_t minimum, std::int16_t maximum, std::int16_t step,
                          bool report) {
  if (report && (number < minimum || number > maximum)) return 2;
  const std::int32_t s = step < 1 ? 1 : step;
  const std::int32_t onGrid = (number - minimum) / s * s + minimum;
  return onGrid != number ? 1 : 0;
}

std::string RangeText(std::int32_t minimum, std::int32_t maximum) {
  return std::to_string(minimum) + ".." + std::to_string(maximum);
}

// ---- Conversions -------------------------------------------------------------

std::int32_t HzFromMhz(double mhz) {
  // The added half rounds a positive product to the nearest hertz, so one that lands just under a
  // whole number does not lose 1 Hz. NaN fails the range test below and gives INT32_MAX.
  const double hz = std::trunc(mhz * 1000000.0 + 0.5);
  // Out of the 32-bit range is no frequency; keep the conversion defined.
  if (!(hz >= -2147483648.0 && hz <= 2147483647.0)) return hz < 0 ? INT32_MIN : INT32_MAX;
  return static_cast<std::int32_t>(hz);
}

// Signs and spaces are refused like any other non-digit. Empty text succeeds with 0, so a caller
// that must tell blank from zero has to test first. The output is written only on success.
bool ParseRadix(const std::string& text, int base, std::int32_t& value) {
  std::int64_t result = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    if (digit >= base) return false;
    result = result * base + digit;
    // Testing after each digit stops long input before the 64-bit sum can overflow.
    if (result > INT32_MAX) return false;
  }
  value = static_cast<std::int32_t>(result);
  return true;
}

// Digits fill a fixed width from the right, and higher ones that do not fit are dropped: 300 in
// base 16 is 12C, and width 2 gives "2C". Negative values show as zeros. The base must lie in
// 2..16 to stay within kDigits.
std::string RadixText(std::int32_t value, int base, int width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::uint32_t v = value < 0 ? 0u : static_cast<std::uint32_t>(value);
  std::string text(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kDigits[v % static_cast<std::uint32_t>(base)];
    v /= static_cast<std::uint32_t>(base);
  }
  return text;
}

bool ScaledFromReal(double real, std::int32_t divisor, std::int32_t& value) {
  const double scaled = static_cast<double>(divisor) * real;
  // The small addition catches products just under a whole number: 0.29 * 100 comes out slightly
  // below 29 and would be cut to 28. With divisor 10, 2.5 gives 25, while 2.55 gives 25.5 and is
  // refused.
  const double whole = std::trunc(scaled + 0.00001);
  if (std::fabs(whole - scaled) > 0.00001) return false;
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return false;
  value = static_cast<std::int32_t>(whole);
  return true;
}

// ---- Tuning fields -------------------------------------------------------

SpinStepEntry spinStepTable[kSpinStepRows + 1] = {
    {"COARSE", 1, 3, 1},
    {"DTMF", 5, 6, 0},
    {"FP1H", 1, 0, 1},
    {"FP1L", 1, 0, 0},
    {"FP2H", 1, 1, 1},
    {"FP2L", 1, 1, 0},
    {"FP3H", 1, 2, 1},
    {"FP3L", 1, 2, 0},
    {"FP4H", 1, 3, 1},
    {"FP4L", 1, 3, 0},
    {"FP5H", 1, 4, 1},
    {"FP5L", 1, 4, 0},
    {"FP6H", 1, 5, 1},
    {"FP6L", 1, 5, 0},
    {"FP7H", 1, 6, 1},
    {"FP7L", 1, 6, 0},
    {"MPT", Pick<std::int16_t>(1, 6), 6, 0},
    {nullptr, 0, 0, 0},
};

// A miss returns the closing row, whose key is null, so callers must test the key and not the
// pointer.
SpinStepEntry* FindSpinStep(const char* name) {
  SpinStepEntry* fallback = &spinStepTable[kSpinStepRows];
  if (name == nullptr || (std::strncmp(name, "WFI_", 4) != 0 && std::strncmp(name, "WFP_", 4) != 0))
    return fallback;
  // The four characters after the prefix name the window's part, not the key.
  if (std::strlen(name) < 8) return fallback;
  const char* key = name + 8;
  int low = 0;
  // The closing row stays outside the search because its null key must not reach strcmp. The other
  // rows must remain in byte order.
  int high = kSpinStepRows - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int c = std::strcmp(key, spinStepTable[middle].key);
    if (c == 0) return &spinStepTable[middle];
    if (c < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return fallback;
}

// ---- Texts -------------------------------------------------------------------

std::int16_t CompareTextNoCase(const char* first, const char* second) {
  // Null compares as empty text. Unsigned bytes make those above 127 sort after ASCII instead of
  // turning negative.
  const auto* a = reinterpret_cast<const unsigned char*>(first != nullptr ? first : "");
  const auto* b = reinterpret_cast<const unsigned char*>(second != nullptr ? second : "");
  for (; *a != 0 && *b != 0; ++a, ++b) {
    int ca = *a;
    int cb = *b;
    // Only A to Z are folded; other bytes, accented letters included, compare as they are.
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return static_cast<std::int16_t>(ca - cb);
  }
  // Here at least one text has ended without a difference, and the longer one counts as greater:
  // "AB" against "abc" gives -1.
  if (*a != 0) return 1;
  if (*b != 0) return -1;
  return 0;
}

}  // namespace kvt
