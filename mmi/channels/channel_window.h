#pragma once
// C_CHANNEL_WINDOW: the base of the windows that page through the channels
// one record at a time (the channel notebook, the overview, the signalling
// standards window): a private window record, commit and undo of every
// record between the working and the saved codeplug, and the conversions
// the pages share (frequencies in MHz, KQ tones, DKQ codes, option lists
// named by number). Also the squelch tables kqToneTable and dkqCodeTable.
//
// Ownership: the window owns its private image holder, the window record and
// the base-frequency element built on it; nothing else is built on that
// holder. The window itself belongs to whoever it is added to (the main
// window), like every C_WINDOW.

#include <array>
#include <cstdint>
#include <type_traits>

#include "dm/channel.h"
#include "dm/cp_image.h"
#include "dm/e_offset.h"
#include "mmi/fields/c_window.h"
#include "platform/variant.h"
#include "qm230/dm/channel.h"

namespace kvt {

// Entries 0 and 1 are no tone and "other"; 2..41 the 40 KQ tones in Hz.
inline constexpr std::size_t kKqToneCount = 42;
extern const std::array<double, kKqToneCount> kqToneTable;
// The 104 DKQ codes, each written as the decimal number of its three octal
// digits (23 is octal 023).
inline constexpr std::size_t kDkqCodeCount = 104;
extern const std::array<std::uint32_t, kDkqCodeCount> dkqCodeTable;

// Squelch-list numbers: 0 none, 1 a tone not in the table, 4..43 the table
// tones (table index + 2), 44..147 the DKQ codes (table index + 44).
inline constexpr std::int32_t kSquelchNone = 0;
inline constexpr std::int32_t kSquelchOtherTone = 1;
inline constexpr std::int32_t kFirstDkqEntry = 44;
inline constexpr std::int32_t kLastDkqEntry = 147;
// A typed KQ tone is held within these limits, in Hz.
inline constexpr double kLowestTone = 65.0;
inline constexpr double kHighestTone = 255.0;
// How far outside the model's band a typed frequency may stay as typed.
inline constexpr std::int32_t kBandMargin = 7'000'000;

using CHANNEL_WINDOW_RECORD = std::conditional_t<kIsQm230, C_CHANNEL_RECORD_QM230, C_CHANNEL_RECORD>;

class C_CHANNEL_WINDOW : public C_WINDOW {
public:
  explicit C_CHANNEL_WINDOW(const char* name);
  ~C_CHANNEL_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Detach(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  // ---- Appended operations, in the program's order -------------------------
  // flag 1: the shown fields into the window record; 0: the other way.
  virtual std::int16_t ExchangePage(std::int16_t flag);
  // flag 1: commit every record 1..recordCount to the saved codeplug; 0:
  // every record back from it.
  virtual void ExchangeAll(std::int16_t flag);
  virtual double ToStoredUnits(double tone);
  virtual std::int32_t EncodeDkqCode(std::int32_t value);
  virtual double ToShownUnits(double code);
  virtual double DecodeDkqCode(std::int32_t code);
  // The shown fields into the window record, and it into the working record
  // of the current number.
  virtual void StoreCurrent();
  // A frequency field (MHz) and a frequency element (Hz), both ways.
  virtual std::int16_t ShowFrequency(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element, std::int16_t flag);
  // The same with the flag that marks the frequency absent: 0 MHz sets it
  // and leaves the frequency as it was.
  virtual std::int16_t ExchangeFrequency(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element,
                                         C_CODEPLUG_ELEMENT* zeroFlag, std::int16_t flag);
  virtual std::int16_t ExchangeChannelNumber(UI_WINDOW_OBJECT* group, C_CODEPLUG_ELEMENT* enable,
                                             C_CODEPLUG_ELEMENT* number, std::int16_t flag);
  virtual std::int16_t ExchangeChannelRange(UI_WINDOW_OBJECT* firstGroup, UI_WINDOW_OBJECT* secondGroup,
                                            C_CODEPLUG_ELEMENT* mode, C_CODEPLUG_ELEMENT* index,
                                            std::int16_t flag);
#if defined(KVT_VARIANT_QM230KVT)
  virtual std::int32_t SelectedOptionNumber(UI_WINDOW_OBJECT* group);
  virtual void FieldBySuffix(UI_WINDOW_OBJECT* group, std::int32_t n);
#else
  // The number after "WFB_" of the list's current entry; 0 without one.
  virtual std::int32_t FieldNumber(UI_WINDOW_OBJECT* group);
  // Makes the entry "WFB_<group name after WFI_>_<n>" current.
  virtual void FieldBySuffix(UI_WINDOW_OBJECT* group, std::int32_t n);
  // Makes the entry "WFB_<n>" current.
  virtual void ButtonByNumber(UI_WINDOW_OBJECT* group, std::int32_t n);
  // The number behind the group's name in its current entry's name.
  std::int32_t SelectedOptionNumber(UI_WINDOW_OBJECT* group);
#endif

  // The squelch-list number of a tone: table tone index + 2, 1 for another
  // tone, 0 for none. Only the table's own entries first..last are searched.
  std::int32_t KqToneIndex(double tone, std::int32_t first, std::int32_t last);
  // Holds the tone field within 65..255 Hz (0 stays: no tone) and selects
  // its entry in the squelch list.
  void ClampTone(UI_WINDOW_OBJECT* toneField, UI_WINDOW_OBJECT* squelchList);
  // value, or the band edge when it lies beyond the edge by more than the
  // margin.
  std::int32_t ClampToBand(std::int32_t value, std::int32_t lower, std::int32_t upper);
  // The highest point of the 5 kHz or 6.25 kHz raster not above value.
  std::int32_t RoundToChannelGrid(std::int32_t value);
  std::int16_t IsChecked(UI_WINDOW_OBJECT* checkBox);
  void SetChecked(UI_WINDOW_OBJECT* checkBox, std::int16_t on);

  // The window record's working and saved counterparts, 1-based; null
  // outside the codeplug's records.
  static CHANNEL_WINDOW_RECORD* WorkingRecord(std::uint16_t number);
  static CHANNEL_WINDOW_RECORD* SavedRecord(std::uint16_t number);
  // The number of channels the codeplug holds now.
  static std::uint16_t ChannelCount(bool saved);
  // to := from, byte for byte where both count from the same base frequency.
  static void AssignRecord(CHANNEL_WINDOW_RECORD& to, CHANNEL_WINDOW_RECORD& from);
  static bool RecordsEqual(CHANNEL_WINDOW_RECORD& a, CHANNEL_WINDOW_RECORD& b);

  // The private holder comes first: the elements on it are built after it
  // and destroyed before it.
  C_CODEPLUG_IMAGE imageHolder;
  C_STEPPED_ELEMENT baseFrequency;
  CHANNEL_WINDOW_RECORD windowRecord;
  std::uint16_t currentRecord = 1;
  std::uint16_t recordCount = 0;
  std::uint16_t squelchNone = 0;
  std::uint16_t squelchKq = 1;
  std::uint16_t squelchDkq = 2;
  std::uint16_t squelchDkqInverted = 3;
  std::int32_t kqFirst = 2;
  std::int32_t kqLast = 46;
  std::int32_t dkqFirst = kFirstDkqEntry;
  std::int32_t dkqLast = kLastDkqEntry;
  std::int32_t lastHz = 0;
  std::int32_t lastListNumber = 0;

  // One side of a channel's squelch as a window shows it: the KQ list with
  // the tone typed beside it, the DKQ list and its invert box. The lists'
  // entries are named "WFB_" and their squelch-list number.
  struct SQUELCH_FIELDS {
    UI_WINDOW_OBJECT* kqList = nullptr;
    UI_WINDOW_OBJECT* tone = nullptr;
    UI_WINDOW_OBJECT* dkqList = nullptr;
    UI_WINDOW_OBJECT* invert = nullptr;
  };
  // Transmit, then receive; set by a window that shows the squelch.
  std::array<SQUELCH_FIELDS, 2> squelchSides{};
  // The tone last moved from a KQ list into its tone field.
  double toneScratch = 0.0;

protected:
  // The squelch-list number of a list's current entry; 0 without one.
  static std::int32_t SquelchEntry(UI_WINDOW_OBJECT* list);
  // Makes the entry "WFB_<n>" current.
  static void SelectSquelchEntry(UI_WINDOW_OBJECT* list, std::int32_t n);
  // Every squelch list at entry 0, the tone fields following them.
  void ResetSquelchLists();
  // Each tone field from its KQ list: the list's tone, or what was typed
  // for "other".
  void TonesFromLists();
  // Both tone fields held within the tone range, their lists following.
  void ClampTones();
  // KQ chosen on one list and DKQ on another: the question which to keep.
  void CheckSquelchKinds();
  // An invert box without a DKQ code is cleared, and the user told once.
  void CheckDkqInversion();
  // A KQ code as its tone field shows it: in Hz, to a tenth.
  double ShownTone(std::int32_t code);
  // One side's squelch between its fields and the code and mode elements.
  void MoveSquelch(UI_WINDOW_OBJECT* dkqList, UI_WINDOW_OBJECT* toneField, UI_WINDOW_OBJECT* invertBox,
                   C_CODEPLUG_ELEMENT* code, C_CODEPLUG_ELEMENT* mode, std::int16_t flag);
  // The frequency fields as typed into the window record and back, so that
  // they show what is stored (clamped to the band, on the raster).
  void ReloadFrequencies(UI_WINDOW_OBJECT* txField, UI_WINDOW_OBJECT* rxField);
  // The reactions of a channel window to a squelch list chosen (30030,
  // 30037), a tone field left or confirmed (30031) and Enter in a frequency
  // field (30033); false for any other event.
  bool SquelchOrFrequencyEvent(EVENT_TYPE type, UI_WINDOW_OBJECT* txField, UI_WINDOW_OBJECT* rxField);

  // The frequency field's band in Hz (its model's, or the fixed band).
  static void BandOf(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element, std::int32_t& lower,
                     std::int32_t& upper);
  // Selects the list entry of that name and redisplays the list; nothing
  // when the list has none.
  static void SelectEntry(UI_WINDOW_OBJECT* list, const char* entryName);
};

// The frequencies an element can code from its base frequency: base up to
// 32767 steps of the 6.25 kHz raster. false for an element without a base.
bool CodableRange(C_CODEPLUG_ELEMENT* element, std::int32_t& lowest, std::int32_t& highest);

}  // namespace kvt
