#pragma once
// fieldTable and spinStepTable: how a window field is tied to its codeplug
// element (kind, flags, owner, binder), found by the field's name or id; the
// stepping rules of the program's spin fields and the value conversions of
// the binders, as plain functions that need no window.
//
// Ownership: the rows are static and live for the whole run. A row borrows
// its elements (the codeplug containers own them) and, while a window has
// bound its fields, its control (the window owns it) and its binder (owned
// by the row from binding until the window's removal, mmi/c_field).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/variant.h"

namespace kvt {

class C_CODEPLUG_ELEMENT;
class C_FIELD_BINDER;
class C_SOFTPOT;
class UI_WINDOW_OBJECT;
struct UI_EVENT;
struct FieldTableEntry;

// Called after a binder handled an event of the row's field (and with the
// kit's set-up event -9 right after binding); the result is not used.
using FIELD_NOTIFY = std::int32_t (*)(UI_WINDOW_OBJECT* control, const UI_EVENT& event, FieldTableEntry* row);

// Binder kinds of a row.
enum : std::uint16_t {
  kFieldNone = 0,
  kFieldInteger = 1,
  kFieldBignum = 2,
  kFieldText = 3,
  kFieldMhz = 4,
  kFieldCheck = 5,
  kFieldOption = 6,
  kFieldCombo = 7,
  kFieldTime = 8,
  kFieldBinary = 9,
  kFieldHex = 10,
  kFieldScaled = 13,
  kFieldRedrawInteger = 14,
  kFieldChannel = 15,
  kFieldDynamicText = 16,
};

// Row flags.
inline constexpr std::uint32_t kFieldDependentMask = 0x0000FFFFu;
inline constexpr std::uint32_t kFieldHasDependent = 0x00010000u;
inline constexpr std::uint32_t kFieldPassToParent = 0x01000000u;
inline constexpr std::uint32_t kFieldExclusionBits = 0xE0800000u;
inline constexpr std::uint32_t kFieldRequirementBits = 0x1E000000u;

// The range a spin field of kinds 13 and 15 takes from its row (the channel
// binder fills it when it is made; the scaled kind's divisor is its scale).
struct FieldParameters {
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::int32_t step = 0;
  std::int16_t scale = 0;
};

struct FieldTableEntry {
  const char* name = nullptr;  // without "WFI_"
  std::uint16_t kind = kFieldNone;
  std::string caption;  // filled at run time
  std::uint16_t ownerCommand = 0;
  C_CODEPLUG_ELEMENT* element = nullptr;       // in workingCodeplug
  C_CODEPLUG_ELEMENT* savedElement = nullptr;  // in savedCodeplug
  std::int32_t id = 0;
  std::uint32_t flags = 0;
  FIELD_NOTIFY notify = nullptr;
  UI_WINDOW_OBJECT* control = nullptr;
  C_FIELD_BINDER* binder = nullptr;
  FieldParameters parameters;
};

inline constexpr std::int32_t kFirstDynamicFieldId = 32000;
inline constexpr std::int32_t kDynamicFieldRows = 10;
// Named static rows: none in the QM470 family, 81 in the QM230 family.
inline constexpr std::int32_t kNamedFieldRows = Pick<std::int32_t>(0, 81);
// Named rows and the row of zeros behind them.
inline constexpr std::int32_t kStaticFieldRows = kNamedFieldRows + 1;

// The row of a field identifier ("WFI_" + name); the empty row when the
// prefix differs or no row has the name. Never null.
FieldTableEntry* FindField(const char* name);
// Static ids 0..kStaticFieldRows-1, dynamic ids 32000..32009; the empty row
// for every other id. Never null.
FieldTableEntry* FieldEntryById(std::int32_t id);
// The row returned for a failed lookup (kind 0).
FieldTableEntry* EmptyFieldRow();
// Frees every caption of the static rows and takes the dynamic rows out of use.
void ResetFieldTexts();
// The dynamic rows in use (0..10).
std::int32_t DynamicFieldCount();
// Gives the next dynamic row a copy of text as caption (kind 16, the owner's
// command); false when all ten are in use or the text is empty.
bool StoreDynamicFieldText(const std::string& text, std::uint16_t ownerCommand);

// Every named row of the second model points at its element of
// workingCodeplug and savedCodeplug (radio-wide, single-tone and alert
// blocks) from the start. SetFieldElements puts other elements into a row;
// BindCodeplugFields gives every row its codeplug elements back.
// False for a name that has no row.
bool SetFieldElements(const char* name, C_CODEPLUG_ELEMENT* element, C_CODEPLUG_ELEMENT* savedElement);
void BindCodeplugFields();
// The per-field function of a row; false for a name without a row.
bool SetFieldNotify(const char* name, FIELD_NOTIFY notify);

// True when the model lacks what the row needs: one of its exclusion bits is
// set in the mask, or it has requirement bits of which the mask has none.
bool FieldUnavailable(std::uint32_t flags, std::uint32_t modelFeatureMask);

// ---- Stepping --------------------------------------------------------------

// The grid rule: moves v to the next grid point from minimum in the direction
// of the step (a value on the grid moves one step) and wraps past either end
// (up past maximum to minimum, down past minimum to maximum). A step below 1
// counts as 1: the element's "no step" (-1) and a zero step both move by one.
std::int32_t GridStep(std::int32_t value, std::int32_t minimum, std::int32_t maximum, std::int32_t step, bool up);

// The search rule: from value, one at a time in the direction (wrapping),
// writes each candidate with write and reads back with read, until the value
// read back differs from value; then that value. After one full pass over the
// range without a change, value itself.
std::int32_t SearchStep(std::int32_t value, std::int32_t minimum, std::int32_t maximum, bool up,
                        const std::function<std::int32_t(std::int32_t candidate)>& writeAndRead);

// The channel rule: no grid; 255 counts as 0; wraps at either end.
std::int32_t ChannelStep(std::int32_t value, std::int32_t minimum, std::int32_t maximum, std::int32_t step,
                         bool up);

// The stepped integer field's rule (16-bit range): optionally aligned down to
// the grid first, then one step, wrapping. A step below 1 counts as 1.
std::int16_t StepInRange(std::int16_t value, std::int16_t minimum, std::int16_t maximum, std::int16_t step,
                         bool up, bool alignToGrid);

// What the stepped integer field's check finds for a typed number: 0 valid,
// 1 off the step, 2 out of range (only with report).
std::int16_t RangeOutcome(std::int16_t number, std::int16_t minimum, std::int16_t maximum, std::int16_t step,
                          bool report);
// "min..max" as the out-of-range message shows it.
std::string RangeText(std::int32_t minimum, std::int32_t maximum);

// ---- Conversions -------------------------------------------------------------

// MHz as typed to Hz: trunc(MHz x 1,000,000 + 0.5).
std::int32_t HzFromMhz(double mhz);
// Digits of base 2 or 16 (either case), read left to right; an empty text is
// 0; false for any other character.
bool ParseRadix(const std::string& text, int base, std::int32_t& value);
// The lowest digits of a non-negative value, zero-padded to width.
std::string RadixText(std::int32_t value, int base, int width);
// trunc(divisor x real + 0.00001) when that lies within 0.00001 of
// divisor x real; false otherwise.
bool ScaledFromReal(double real, std::int32_t divisor, std::int32_t& value);

// ---- Tuning fields -------------------------------------------------------

// The run-time pointers stay empty in spinStepTable itself: every tuning
// window binds its fields in a copy of the rows of its own (mmi/tuning), so
// that two windows never share a softpot that one of them deletes.
struct SpinStepEntry {
  const char* key;
  std::int16_t kind;   // 0 only in the default row
  std::int16_t point;  // tuning point 0..6
  std::int16_t byte;   // 1 high byte, 0 low byte
  C_SOFTPOT* softpot = nullptr;
  UI_WINDOW_OBJECT* spinControl = nullptr;
  UI_WINDOW_OBJECT* field = nullptr;
};
inline constexpr int kSpinStepRows = 17;
// 17 rows sorted by key, then the default row.
extern SpinStepEntry spinStepTable[kSpinStepRows + 1];
// The row whose key is the name from its ninth character on, for a name that
// begins "WFI_" or "WFP_"; the default row otherwise.
SpinStepEntry* FindSpinStep(const char* name);

// ---- Texts -------------------------------------------------------------------

// Compares with the letters A-Z folded to a-z, every other byte as it is;
// below 0, 0 or above 0. A text that ends first is the smaller.
std::int16_t CompareTextNoCase(const char* first, const char* second);

}  // namespace kvt
