/*
 * Moves channel records between the saved codeplug, the working codeplug and one window record,
 * and translates frequencies, channel numbers and squelch settings to and from fields. In the
 * field methods a flag of 0 goes from record to field, any other value from field to record.
 * StoreCurrent and ExchangeAll copy whole records through windowRecord, with currentRecord as the
 * number they work on. Squelch lists, tone fields and invert boxes are reached through
 * squelchSides; SquelchOrFrequencyEvent brings them back in step after the user changes one.
 */
#include "mmi/channels/channel_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dm/c_nbx_co.h"
#include "dm/chanpool.h"
#include "dm/e_freq.h"
#include "kit/event.h"
#include "kit/number_value.h"
#include "mmi/fields/field_classes.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "qm230/dm/chan_tab.h"
#include "rif/models.h"

namespace kvt {

// Tones in Hz, found by exact comparison. Positions 0 and 1 hold no tone. List numbers run two
// ahead of positions: 67.0 at position 2 is list entry 4.
const std::array<double, kKqToneCount> kqToneTable = {
    0.0,   0.0,   67.0,  69.3,  71.9,  74.4,  77.0,  79.7,  82.5,  85.4,  88.5,  91.5,  94.8,  97.4,
    100.0, 103.5, 107.2, 110.9, 114.8, 118.8, 123.0, 127.3, 131.8, 136.5, 141.3, 146.2, 151.4, 156.7,
    162.2, 167.9, 173.8, 179.9, 186.2, 192.8, 203.5, 206.5, 210.7, 218.1, 225.7, 233.6, 241.8, 250.3,
};

// Position i belongs to list entry dkqFirst + i, so reordering the table changes what a selection
// stores. The numbers are written in decimal, but their digits are octal digits (0 to 7), as
// EncodeDkqCode needs.
const std::array<std::uint32_t, kDkqCodeCount> dkqCodeTable = {
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115, 116, 122, 125,
    131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223, 225, 226, 243, 244, 245, 246,
    251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315, 325, 331, 332, 343, 346, 351, 356, 364, 365,
    371, 411, 412, 413, 423, 431, 432, 445, 446, 452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526,
    532, 546, 565, 606, 612, 624, 627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754,
};

namespace {

constexpr std::uint16_t kBaseAddress = Pick<std::uint16_t>(438, 468);
constexpr std::uint16_t kRecordAddress = Pick<std::uint16_t>(968, 286);
constexpr std::int32_t kBaseStep = 25'000;
// The largest signed 32-bit value; CodableRange also cuts its 64-bit sum to it before narrowing.
constexpr std::int32_t kBaseHighest = 2'147'483'647;
// The highest raster count a frequency code holds (15 bits).
constexpr std::int32_t kCodeMaximum = 0x7FFF;
constexpr EVENT_TYPE kEventToneConfirmed = 30031;
constexpr MessageId kCaptionInversion = Pick<MessageId>(276, 275);
constexpr MessageId kTextInversion = Pick<MessageId>(277, 276);

// Reads the digits that follow a prefix of skip characters: "WFB_12" with skip 4 gives 12. A null
// entry, a name that is too short and a name without digits there give 0, which callers cannot
// tell from a real entry 0.
std::int32_t NumberAfter(const UI_WINDOW_OBJECT* entry, std::size_t skip) {
  if (entry == nullptr) return 0;
  const std::string name = entry->StringId();
  if (name.size() <= skip) return 0;
  return static_cast<std::int32_t>(std::strtol(name.c_str() + skip, nullptr, 10));
}

// Text for the range hint, rounded to whole kHz: 433'006'250 Hz becomes "433.006 MHz". Too coarse
// to be read back as a frequency.
std::string Megahertz(std::int32_t hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f MHz", static_cast<double>(hz) / 1'000'000.0);
  return text;
}

// Integer arithmetic keeps the value exact. The widening comes before the multiplication because
// 146'000'000 Hz is 14'600'000'000 units, more than 32 bits hold.
UI_BIGNUM MegahertzValue(std::int32_t hz) {
  // The big number keeps eight decimals: one Hz is 100 of its units.
  return UI_BIGNUM::FromScaled(std::int64_t{hz} * (UI_BIGNUM::kScale / 1'000'000));
}

}  // namespace

// Gives the frequencies an element's code can express, counted up from its reference. With a
// raster of 6250 Hz the span is 32767 * 6250 = 204'793'750 Hz. An element of another type, or one
// without a reference, returns false with both outputs untouched, so test the result before
// reading them.
bool CodableRange(C_CODEPLUG_ELEMENT* element, std::int32_t& lowest, std::int32_t& highest) {
  auto* frequency = dynamic_cast<C_FREQ_ELEMENT*>(element);
  if (frequency == nullptr || frequency->Reference() == nullptr) return false;
  const std::int64_t base = frequency->Reference()->Value();
  const std::int64_t top = base + std::int64_t{kCodeMaximum} * kRaster6k25;
  lowest = static_cast<std::int32_t>(base);
  highest = static_cast<std::int32_t>(top > kBaseHighest ? kBaseHighest : top);
  return true;
}

// windowRecord receives the address of baseFrequency, so the two have to live equally long; as
// members of one window they do.
C_CHANNEL_WINDOW::C_CHANNEL_WINDOW(const char* name)
    : C_WINDOW(name),
      baseFrequency(&imageHolder, kBaseAddress, kElementId, 0, kBaseHighest, kBaseStep),
      windowRecord(&imageHolder, kRecordAddress, &baseFrequency) {
  // Copied once, when the window is built. AssignRecord later compares base values to decide
  // whether raw bytes may be copied.
  baseFrequency.Set(workingCodeplug.radioData.tuning.BaseFrequency().Value());
  // The window starts at its parent's top left corner, its size kept.
  UI_REGION place = Region();
  // Width and height are taken before the edges move, since they are derived from them. Right and
  // bottom are inclusive: a width of 100 gives edges 0 and 99.
  const int width = place.Width();
  const int height = place.Height();
  place.left = 0;
  place.top = 0;
  place.right = static_cast<std::int16_t>(width - 1);
  place.bottom = static_cast<std::int16_t>(height - 1);
  SetRegion(place);
}

C_CHANNEL_WINDOW::~C_CHANNEL_WINDOW() = default;

EVENT_TYPE C_CHANNEL_WINDOW::Event(const UI_EVENT& event) { return C_WINDOW::Event(event); }

void C_CHANNEL_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) { SetNumberId(255); }
void C_CHANNEL_WINDOW::Detach(EVENT_TYPE&, std::int16_t&) {}
// Cancel and Ok both just post the close here. Neither copies data; that is left to StoreCurrent
// and ExchangeAll.
void C_CHANNEL_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) { PostEvent(EVT_CLOSE_WINDOW); }
void C_CHANNEL_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) { PostEvent(EVT_CLOSE_WINDOW); }

// Does nothing here. StoreCurrent calls it with 1 before it copies windowRecord, which is the
// moment to gather field contents.
std::int16_t C_CHANNEL_WINDOW::ExchangePage(std::int16_t) { return 0; }

namespace {

// Channel numbers start at 1; 0 and numbers above the count give null. The address comparison
// picks the saved or the working count. Where the channels sit in a pool, a missing pool counts as
// 0 channels, so the range test returns before the pool pointer is used.
CHANNEL_WINDOW_RECORD* RecordIn(C_CODEPLUG_CONTAINER& codeplug, std::uint16_t number) {
  if (number < 1 || number > C_CHANNEL_WINDOW::ChannelCount(&codeplug == &savedCodeplug)) return nullptr;
#if defined(KVT_VARIANT_QM230KVT)
  return codeplug.personality.channelTable->Record(number);
#else
  return codeplug.personality.ChannelPool()->Get(number);
#endif
}

}  // namespace

CHANNEL_WINDOW_RECORD* C_CHANNEL_WINDOW::WorkingRecord(std::uint16_t number) {
  return RecordIn(workingCodeplug, number);
}

CHANNEL_WINDOW_RECORD* C_CHANNEL_WINDOW::SavedRecord(std::uint16_t number) {
  return RecordIn(savedCodeplug, number);
}

std::uint16_t C_CHANNEL_WINDOW::ChannelCount(bool saved) {
  C_CODEPLUG_CONTAINER& codeplug = saved ? savedCodeplug : workingCodeplug;
#if defined(KVT_VARIANT_QM230KVT)
  return codeplug.personality.ChannelCount();
#else
  C_CHANNEL_POOL* pool = codeplug.personality.ChannelPool();
  return pool != nullptr ? pool->Count() : 0;
#endif
}

void C_CHANNEL_WINDOW::AssignRecord(CHANNEL_WINDOW_RECORD& to, CHANNEL_WINDOW_RECORD& from) {
#if defined(KVT_VARIANT_QM230KVT)
  // A frequency on both rasters has two codes; a copy keeps the one it has.
  C_CODEPLUG_ELEMENT* ours = to.TxFrequency.Reference();
  C_CODEPLUG_ELEMENT* theirs = from.TxFrequency.Reference();
  // A code counts from its base, so the same bytes mean the same frequency just when both bases
  // have the same value. A missing reference on either side counts as different. The transmit
  // reference alone is compared, standing for the whole record.
  const bool sameBase = ours != nullptr && theirs != nullptr && ours->Value() == theirs->Value();
  if (sameBase) {
    to.SetBytes(from.Bytes());
  } else {
    // The source comes first here, the reverse of this method's own parameter order.
    C_CHANNEL_RECORD_QM230::Assign(from, to);
  }
#else
  to.Assign(from);
#endif
}

bool C_CHANNEL_WINDOW::RecordsEqual(CHANNEL_WINDOW_RECORD& a, CHANNEL_WINDOW_RECORD& b) {
#if defined(KVT_VARIANT_QM230KVT)
  return C_CHANNEL_RECORD_QM230::Equals(a, b) != 0;
#else
  return a.Equals(b) != 0;
#endif
}

// Fields go into windowRecord first, then windowRecord into the working record; the other order
// would store the state before the last edit. A currentRecord without a working record makes the
// copy a no-op.
void C_CHANNEL_WINDOW::StoreCurrent() {
  ExchangePage(1);
  if (CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentRecord)) AssignRecord(*working, windowRecord);
}

// A non-zero flag commits working records to the saved ones, 0 overwrites the working records with
// the saved ones. Fields are not read here, so typed input has to be in windowRecord beforehand.
// The loops run on the members themselves: afterwards currentRecord is recordCount + 1 and
// windowRecord holds the last record copied, so both need setting again before more editing.
void C_CHANNEL_WINDOW::ExchangeAll(std::int16_t flag) {
  if (flag != 0) {
    // Has to precede the loop, which overwrites windowRecord and would lose the edits still held
    // there.
    if (CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentRecord)) AssignRecord(*working, windowRecord);
    bool changed = false;
    for (currentRecord = 1; currentRecord <= recordCount; ++currentRecord) {
      CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentRecord);
      CHANNEL_WINDOW_RECORD* saved = SavedRecord(currentRecord);
      if (working == nullptr || saved == nullptr) continue;
      AssignRecord(windowRecord, *working);
      // Compared before the copy below, after which the two would match. The change is gathered
      // over all records and posted once.
      if (!RecordsEqual(*saved, windowRecord)) changed = true;
      AssignRecord(*saved, windowRecord);
    }
    if (changed) PostEvent(EVT_DATA_CHANGED);
    return;
  }
  for (currentRecord = 1; currentRecord <= recordCount; ++currentRecord) {
    CHANNEL_WINDOW_RECORD* working = WorkingRecord(currentRecord);
    CHANNEL_WINDOW_RECORD* saved = SavedRecord(currentRecord);
    if (working == nullptr || saved == nullptr) continue;
    AssignRecord(windowRecord, *saved);
    AssignRecord(*working, windowRecord);
  }
}

double C_CHANNEL_WINDOW::ToStoredUnits(double tone) { return tone * 12.0; }
double C_CHANNEL_WINDOW::ToShownUnits(double code) { return code / 12.0; }

// Packs the three decimal digits into three bits apiece, reading them as octal: 754 becomes 7 * 64
// + 5 * 8 + 4 = 492. A digit of 8 or 9 would spill into its neighbour's bits, so the input must
// have octal digits.
std::int32_t C_CHANNEL_WINDOW::EncodeDkqCode(std::int32_t value) {
  const std::int32_t d0 = value % 10;
  const std::int32_t d1 = (value / 10) % 10;
  const std::int32_t d2 = (value / 100) % 10;
  return (d2 << 6) | (d1 << 3) | d0;
}

// The inverse of EncodeDkqCode: 492 gives 754. Bits above the lowest nine are ignored.
double C_CHANNEL_WINDOW::DecodeDkqCode(std::int32_t code) {
  return static_cast<double>(((code >> 6) & 7) * 100 + ((code >> 3) & 7) * 10 + (code & 7));
}

// A frequency field's own limits win over the element's range. For other fields the general limits
// are set first, so they stand when there is no element to ask.
void C_CHANNEL_WINDOW::BandOf(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element, std::int32_t& lower,
                              std::int32_t& upper) {
  if (auto* frequency = dynamic_cast<C_FREQUENCY_FIELD*>(field)) {
    lower = frequency->lowLimit;
    upper = frequency->highLimit;
    return;
  }
  std::int32_t step = 0;
  lower = kFrequencyLowest;
  upper = kFrequencyHighest;
  if (element != nullptr) element->GetRange(lower, upper, step, false);
}

// With a zeroFlag, 0 in the field means no frequency: storing it sets the flag and leaves the
// stored frequency alone, and loading shows 0 while the flag is set. Other input is clamped to the
// band, rounded to the grid and checked against what the code can hold before it is stored.
std::int16_t C_CHANNEL_WINDOW::ExchangeFrequency(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element,
                                                 C_CODEPLUG_ELEMENT* zeroFlag, std::int16_t flag) {
  if (field == nullptr || element == nullptr) return 0;
  if (flag == 0) {
    lastHz = zeroFlag != nullptr && zeroFlag->Value() != 0 ? 0 : element->Value();
    UI_BIGNUM value = MegahertzValue(lastHz);
    field->Information(kInfoSetValue, &value);
    return 0;
  }
  UI_BIGNUM value;
  field->Information(kInfoGetValue, &value);
  if (zeroFlag != nullptr && value.Scaled() == 0) {
    zeroFlag->Set(1);
    return 0;
  }
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  BandOf(field, element, lower, upper);
  std::int32_t hz = HzFromMhz(value.ToDouble());
  hz = ClampToBand(hz, lower, upper);
  hz = RoundToChannelGrid(hz);
  // The code counts raster steps up from the base frequency: a frequency it
  // cannot hold would be stored as another one. The old one stays, and the
  // field says what it can take.
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
  if (CodableRange(element, lowest, highest) && (hz < lowest || hz > highest)) {
    ShowRangeHint(field, Megahertz(lowest).c_str(), Megahertz(highest).c_str(), "");
    // The field still holds the refused input, so its text is rebuilt from the record. Element,
    // flag and lastHz keep their values on this path.
    UI_BIGNUM old = MegahertzValue(zeroFlag != nullptr && zeroFlag->Value() != 0 ? 0 : element->Value());
    field->Information(kInfoSetValue, &old);
    return 0;
  }
  lastHz = hz;
  // A frequency on both rasters has two codes: the one stored stays while
  // the frequency does.
  if (element->Value() != hz) element->Set(hz);
  // Cleared after the frequency has been accepted, so a refused entry cannot switch the flag off.
  if (zeroFlag != nullptr) zeroFlag->Set(0);
  return 0;
}

// Also stores when flag is not 0. Without a zero flag an entered 0 is no special case and is
// clamped to the band like other values.
std::int16_t C_CHANNEL_WINDOW::ShowFrequency(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element,
                                             std::int16_t flag) {
  return ExchangeFrequency(field, element, nullptr, flag);
}

// A value outside the band by no more than the margin is returned unchanged; one further out
// becomes the nearer edge, not the edge plus margin. On the QM230 the margin is 0 for models with
// band code 10, so there the edges are strict.
std::int32_t C_CHANNEL_WINDOW::ClampToBand(std::int32_t value, std::int32_t lower, std::int32_t upper) {
  std::int32_t margin = kBandMargin;
  if constexpr (kIsQm230) {
    std::int32_t code = 0;
    workingCodeplug.radioData.model.ModelNumber.Get(code);
    if (FindModelByCode(static_cast<std::int16_t>(code)).bandCode == 10) margin = 0;
  }
  // In 64 bits: a band edge near the top of the 32-bit range plus the margin
  // must not wrap.
  if (std::int64_t{value} > std::int64_t{upper} + margin) return upper;
  if (std::int64_t{value} < std::int64_t{lower} - margin) return lower;
  return value;
}

// Rounds down to both rasters by integer division and takes the higher, thus nearer, result. With
// rasters of 5000 and 6250 Hz, 146'008'000 gives 146'005'000 and 146'006'250, and the second is
// returned.
std::int32_t C_CHANNEL_WINDOW::RoundToChannelGrid(std::int32_t value) {
  const std::int32_t a = value / kRaster5k * kRaster5k;
  const std::int32_t b = value / kRaster6k25 * kRaster6k25;
  return a > b ? a : b;
}

// Options count from 1 and stored numbers from 0: option 3 stores 2 and loads as 3 again. Option 0
// means none; it clears enable and leaves the old number in place.
std::int16_t C_CHANNEL_WINDOW::ExchangeChannelNumber(UI_WINDOW_OBJECT* group, C_CODEPLUG_ELEMENT* enable,
                                                     C_CODEPLUG_ELEMENT* number, std::int16_t flag) {
  if (group == nullptr || enable == nullptr || number == nullptr) return 0;
  if (flag != 0) {
    const std::int32_t n = SelectedOptionNumber(group);
    if (n <= 0) {
      enable->Set(0);
    } else {
      number->Set(n - 1);
      enable->Set(1);
    }
    return 0;
  }
  FieldBySuffix(group, enable->Value() != 0 ? number->Value() + 1 : 0);
  return 0;
}

// Options 1 to 4 of the first group are stored as index 0 to 3, with the second group's number as
// mode: options 3 and 2 store index 2 and mode 2, and load as 3 and 2. Without such an option the
// index is left as it was.
std::int16_t C_CHANNEL_WINDOW::ExchangeChannelRange(UI_WINDOW_OBJECT* firstGroup, UI_WINDOW_OBJECT* secondGroup,
                                                    C_CODEPLUG_ELEMENT* mode, C_CODEPLUG_ELEMENT* index,
                                                    std::int16_t flag) {
  if (firstGroup == nullptr || secondGroup == nullptr || mode == nullptr || index == nullptr) return 0;
  if (flag != 0) {
    const std::int32_t a = SelectedOptionNumber(firstGroup);
    const std::int32_t b = SelectedOptionNumber(secondGroup);
    if (a >= 1 && a <= 4) {
      index->Set(a - 1);
      mode->Set(b);
    } else {
      mode->Set(b >= 2 ? 3 : 0);
    }
    return 0;
  }
  const std::int32_t m = mode->Value();
  const std::int32_t a = m == 1 || m == 2 ? index->Value() + 1 : 0;
  FieldBySuffix(firstGroup, a);
  FieldBySuffix(secondGroup, m == 3 ? 0 : m);
  return 0;
}

// Takes the first child whose string id matches exactly. An unknown name leaves the present
// selection, and the caller is not told.
void C_CHANNEL_WINDOW::SelectEntry(UI_WINDOW_OBJECT* list, const char* entryName) {
  if (list == nullptr) return;
  for (UI_WINDOW_OBJECT* entry : list->Children()) {
    if (std::string(entry->StringId()) == entryName) {
      // Adding an entry already in the list makes it current.
      list->Add(entry);
      list->Information(kInfoStatusChanged, nullptr);
      return;
    }
  }
}

// Skips the length of the group's own name plus the underscore. That fits the names FieldBySuffix
// builds, because it replaces a letter without changing the length.
std::int32_t C_CHANNEL_WINDOW::SelectedOptionNumber(UI_WINDOW_OBJECT* group) {
  if (group == nullptr) return 0;
  return NumberAfter(group->Current(), std::string(group->StringId()).size() + 1);
}

// Entry names are the group's name with B as third letter, then the number: group "XYZ1" with n =
// 3 selects "XYB1_3".
void C_CHANNEL_WINDOW::FieldBySuffix(UI_WINDOW_OBJECT* group, std::int32_t n) {
  if (group == nullptr) return;
  std::string name = group->StringId();
  if (name.size() >= 3) name[2] = 'B';
  name += "_" + std::to_string(n);
  SelectEntry(group, name.c_str());
}

#if !defined(KVT_VARIANT_QM230KVT)
// The 4 skipped characters are the "WFB_" that ButtonByNumber puts before the number.
std::int32_t C_CHANNEL_WINDOW::FieldNumber(UI_WINDOW_OBJECT* group) {
  return group != nullptr ? NumberAfter(group->Current(), 4) : 0;
}

void C_CHANNEL_WINDOW::ButtonByNumber(UI_WINDOW_OBJECT* group, std::int32_t n) {
  SelectEntry(group, ("WFB_" + std::to_string(n)).c_str());
}
#endif

// Turns a tone into its list number. The comparison is exact: 67.0 is found at position 2 and
// gives 4, while 67.1 gives kSquelchOtherTone and 0.0 gives kSquelchNone.
std::int32_t C_CHANNEL_WINDOW::KqToneIndex(double tone, std::int32_t first, std::int32_t last) {
  // Only the table's own entries: the range the callers give reaches past
  // its end.
  if (first < 2) first = 2;
  if (last > static_cast<std::int32_t>(kKqToneCount) - 1) last = static_cast<std::int32_t>(kKqToneCount) - 1;
  std::int32_t found = 0;
  for (std::int32_t i = first; i <= last; ++i) {
    if (kqToneTable[static_cast<std::size_t>(i)] == tone) found = i;
  }
  if (found >= 2) return found + 2;
  return tone != 0.0 ? kSquelchOtherTone : kSquelchNone;
}

// Works from field to list, the opposite of TonesFromLists: the tone is brought into range,
// written back, and its list entry selected. A tone missing from the table selects the "other"
// entry.
void C_CHANNEL_WINDOW::ClampTone(UI_WINDOW_OBJECT* toneField, UI_WINDOW_OBJECT* squelchList) {
  if (toneField == nullptr) return;
  double tone = 0.0;
  toneField->Information(kInfoGetValue, &tone);
  std::int32_t entry = kSquelchNone;
  // Zero means no tone, so it must not be raised to kLowestTone.
  if (tone != 0.0) {
    if (tone < kLowestTone) tone = kLowestTone;
    if (tone > kHighestTone) tone = kHighestTone;
    toneField->Information(kInfoSetValue, &tone);
    toneField->Information(kInfoStatusChanged, nullptr);
    entry = KqToneIndex(tone, kqFirst, kqLast);
  }
  lastListNumber = entry;
#if defined(KVT_VARIANT_QM230KVT)
  SelectEntry(squelchList, ("WFB_" + std::to_string(entry)).c_str());
#else
  ButtonByNumber(squelchList, entry);
#endif
}

std::int16_t C_CHANNEL_WINDOW::IsChecked(UI_WINDOW_OBJECT* checkBox) {
  return checkBox != nullptr && (checkBox->Status() & kStatusSelected) != 0 ? 1 : 0;
}

void C_CHANNEL_WINDOW::SetChecked(UI_WINDOW_OBJECT* checkBox, std::int16_t on) {
  if (checkBox == nullptr) return;
  std::uint16_t bit = kStatusSelected;
  checkBox->Information(on != 0 ? kInfoSetStatus : kInfoClearStatus, &bit);
  checkBox->Information(kInfoStatusChanged, nullptr);
}

// ---- The squelch fields ------------------------------------------------------

namespace {

// The position in the KQ list of its entry number: 0 none, 1 other, table
// tones at number - 2.
std::size_t KqPosition(std::int32_t entry) {
  if (entry <= 1) return entry < 0 ? 0 : static_cast<std::size_t>(entry);
  const auto position = static_cast<std::size_t>(entry - 2);
  // A number past the table falls back to position 0, whose tone is 0.0, instead of reading beyond
  // the array.
  return position < kKqToneCount ? position : 0;
}

// A missing field reads as 0.0, which MoveSquelch takes as no tone.
double ReadReal(UI_WINDOW_OBJECT* field) {
  double value = 0.0;
  if (field != nullptr) field->Information(kInfoGetValue, &value);
  return value;
}

void WriteReal(UI_WINDOW_OBJECT* field, double value) {
  if (field == nullptr) return;
  field->Information(kInfoSetValue, &value);
  field->Information(kInfoStatusChanged, nullptr);
}

}  // namespace

std::int32_t C_CHANNEL_WINDOW::SquelchEntry(UI_WINDOW_OBJECT* list) {
  return list != nullptr ? NumberAfter(list->Current(), 4) : 0;
}

void C_CHANNEL_WINDOW::SelectSquelchEntry(UI_WINDOW_OBJECT* list, std::int32_t n) {
  SelectEntry(list, ("WFB_" + std::to_string(n)).c_str());
}

// The lists are cleared first because TonesFromLists then derives the tone fields from them, which
// sets those to 0. Invert boxes and the record are not touched.
void C_CHANNEL_WINDOW::ResetSquelchLists() {
  for (const SQUELCH_FIELDS& side : squelchSides) {
    SelectSquelchEntry(side.kqList, kSquelchNone);
    SelectSquelchEntry(side.dkqList, kSquelchNone);
  }
  TonesFromLists();
}

// Works from list to field. The none entry maps to position 0 and so writes 0.0 into the field.
void C_CHANNEL_WINDOW::TonesFromLists() {
  for (const SQUELCH_FIELDS& side : squelchSides) {
    if (side.kqList == nullptr || side.tone == nullptr) continue;
    const std::size_t position = KqPosition(SquelchEntry(side.kqList));
    if (position == static_cast<std::size_t>(kSquelchOtherTone)) continue;  // what was typed stays
    toneScratch = kqToneTable[position];
    WriteReal(side.tone, toneScratch);
  }
}

void C_CHANNEL_WINDOW::ClampTones() {
  for (const SQUELCH_FIELDS& side : squelchSides) ClampTone(side.tone, side.kqList);
}

// The two kinds exclude each other across both sides: a KQ entry on transmit and a DKQ entry on
// receive already conflict. A missing list counts as no entry.
void C_CHANNEL_WINDOW::CheckSquelchKinds() {
  const auto& [tx, rx] = squelchSides;
  const bool dkq = SquelchEntry(tx.dkqList) != 0 || SquelchEntry(rx.dkqList) != 0;
  const bool kq = SquelchEntry(tx.kqList) != 0 || SquelchEntry(rx.kqList) != 0;
  if (!dkq || !kq) return;
  // The present kind comes from the record, since the lists already show the mixture.
  const bool kqFirstChannel = windowRecord.TxDKQMode.Value() == 1;
  const bool ok = ShowMessage(kCaptionKqDkq, kTextKqDkq, true);
  // OK switches to the other kind, Cancel keeps the present one.
  const bool toDkq = kqFirstChannel ? ok : !ok;
  // Clears the losing kind on both sides. With 1 in the record, OK makes toDkq true and empties
  // the KQ lists; Cancel empties the DKQ lists.
  for (const SQUELCH_FIELDS& side : squelchSides)
    SelectSquelchEntry(toDkq ? side.kqList : side.dkqList, kSquelchNone);
  // Emptying a KQ list does not change its tone field. A tone left there would win over the DKQ
  // entry in MoveSquelch.
  if (toDkq) TonesFromLists();
  // Recorded at once for both sides, so the next conflict is judged against the kind just chosen.
  windowRecord.TxDKQMode.Set(toDkq ? squelchDkq : squelchKq);
  windowRecord.RxDKQMode.Set(toDkq ? squelchDkq : squelchKq);
}

// An invert tick without a DKQ code is removed. The message comes after the loop, so clearing both
// sides shows it once.
void C_CHANNEL_WINDOW::CheckDkqInversion() {
  bool cleared = false;
  for (const SQUELCH_FIELDS& side : squelchSides) {
    if (side.dkqList == nullptr || side.invert == nullptr) continue;
    if (SquelchEntry(side.dkqList) == kSquelchNone && IsChecked(side.invert) != 0) {
      SetChecked(side.invert, 0);
      cleared = true;
    }
  }
  if (cleared) ShowMessage(kCaptionInversion, kTextInversion, false);
}

double C_CHANNEL_WINDOW::ShownTone(std::int32_t code) {
  const double tone = ToShownUnits(static_cast<double>(code));
  return static_cast<double>(static_cast<std::int32_t>(tone * 10.0 + 0.5)) / 10.0;
}

// When storing, a tone other than 0 wins and the DKQ list is not looked at; otherwise the list
// decides. When loading, the stored mode picks which of the two is filled, and the other is left
// alone; ResetSquelchLists empties both beforehand if needed.
void C_CHANNEL_WINDOW::MoveSquelch(UI_WINDOW_OBJECT* dkqList, UI_WINDOW_OBJECT* toneField,
                                   UI_WINDOW_OBJECT* invertBox, C_CODEPLUG_ELEMENT* code, C_CODEPLUG_ELEMENT* mode,
                                   std::int16_t flag) {
  if (code == nullptr || mode == nullptr) return;
  if (flag != 0) {
    double tone = ReadReal(toneField);
    if (tone != 0.0) {
      // A tone left without confirming it has not been clamped yet; the
      // 12-bit code has no room for more than 255 Hz.
      if (tone < kLowestTone) tone = kLowestTone;
      if (tone > kHighestTone) tone = kHighestTone;
      // The field shows a stored tone to a tenth of a Hz, coarser than the
      // code: while it still shows what was loaded, the code stays as it is.
      if (mode->Value() == squelchKq && tone == ShownTone(code->Value())) return;
      mode->Set(squelchKq);
      code->Set(static_cast<std::int32_t>(ToStoredUnits(tone) + 0.5));
      return;
    }
    const std::int32_t n = SquelchEntry(dkqList);
    lastListNumber = n;
    // The none entry ends up here, and the test also keeps the table index below within dkqLast -
    // dkqFirst.
    if (n < dkqFirst || n > dkqLast) {
      mode->Set(squelchNone);
      code->Set(0);
      return;
    }
    const std::uint32_t dkqCode = dkqCodeTable[static_cast<std::size_t>(n - dkqFirst)];
    if (dkqCode == 0) {
      mode->Set(squelchNone);
      code->Set(0);
      return;
    }
    mode->Set(IsChecked(invertBox) != 0 ? squelchDkqInverted : squelchDkq);
    code->Set(EncodeDkqCode(static_cast<std::int32_t>(dkqCode)));
    return;
  }
  // Cleared for all modes first, so a tick from the record shown before cannot remain; the
  // inverted mode sets it again at the end.
  SetChecked(invertBox, 0);
  const std::int32_t storedMode = mode->Value();
  if (storedMode == squelchNone || storedMode == squelchKq) {
    WriteReal(toneField, storedMode == squelchKq ? ShownTone(code->Value()) : 0.0);
    // The field must be written before this call, which picks the list entry from it.
    // TonesFromLists then runs on the updated lists.
    ClampTones();
    TonesFromLists();
    return;
  }
  // A stored code missing from the table matches nothing, and the list keeps its selection.
  const auto decoded = static_cast<std::uint32_t>(DecodeDkqCode(code->Value()));
  for (std::size_t i = 0; i < kDkqCodeCount; ++i) {
    if (dkqCodeTable[i] == decoded) {
      SelectSquelchEntry(dkqList, dkqFirst + static_cast<std::int32_t>(i));
      break;
    }
  }
  if (storedMode == squelchDkqInverted) SetChecked(invertBox, 1);
}

// Stores both fields and loads them again, so they show the clamped and rounded values actually
// held in the record.
void C_CHANNEL_WINDOW::ReloadFrequencies(UI_WINDOW_OBJECT* txField, UI_WINDOW_OBJECT* rxField) {
  ExchangeFrequency(txField, &windowRecord.TxFrequency, &windowRecord.RxOnly, 1);
  ShowFrequency(rxField, &windowRecord.RxFrequency, 1);
  ExchangeFrequency(txField, &windowRecord.TxFrequency, &windowRecord.RxOnly, 0);
  ShowFrequency(rxField, &windowRecord.RxFrequency, 0);
}

// Returns true when the event was one of those handled here. A frequency event leaves early, as it
// has no bearing on the tones.
bool C_CHANNEL_WINDOW::SquelchOrFrequencyEvent(EVENT_TYPE type, UI_WINDOW_OBJECT* txField,
                                               UI_WINDOW_OBJECT* rxField) {
  switch (type) {
    case kEventComboChosen:
    case kEventDkqComboChosen: CheckSquelchKinds(); break;
    case kEventToneConfirmed:
      // The typed tone has to select its list entry first, because CheckSquelchKinds looks at the
      // lists and not at the tone fields.
      ClampTones();
      CheckSquelchKinds();
      break;
    case kEventFrequencyConfirmed: ReloadFrequencies(txField, rxField); return true;
    default: return false;
  }
  TonesFromLists();
  return true;
}

}  // namespace kvt
