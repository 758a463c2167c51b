#pragma once
// C_WINDOW: the base of every program window built from a layout in the
// screen file. It routes OK, Cancel and the kit's attach and removal events to
// its own virtual operations (the edit pattern), exchanges values between
// fields and codeplug elements, and holds the program's one user function.
// Also C_FIELD_ITERATOR (a walk over a window's fields) and the thin kit
// accessors that the windows use.
//
// Ownership: a C_WINDOW is a kit window: its creator adds it to the window
// manager or to the main window, which then owns it; one that failed to load
// is deleted by its creator. vtScroll and hzScroll point at children the
// window owns.

#include <cstdint>
#include <optional>
#include <string>

#include "kit/number.h"
#include "kit/window.h"
#include "platform/variant.h"

namespace kvt {

class C_CODEPLUG_ELEMENT;
class DERI_CHANNEL;
class DERI_INTEGER;

class C_WINDOW : public UIW_WINDOW {
public:
  // Builds the window from the layout called name in the default data file,
  // with the program's tables. Neither shows nor adds it.
  explicit C_WINDOW(const char* name);
  // A window built in code, in character cells (the help window), not from a
  // layout.
  C_WINDOW(int left, int top, int width, int height);
  ~C_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;

  // ---- The window's own operations, in the program's order ----------------
  virtual EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code);
#if !defined(KVT_VARIANT_QM230KVT)
  // direction non-zero: field -> element (store); 0: element -> field (load).
  // Each returns the value it moved. Integer and value exchanges carry 16
  // bits, as the fields of the radio's codeplug are 16-bit at most.
  virtual std::int32_t ExchangeInteger(UI_WINDOW_OBJECT* integerField, C_CODEPLUG_ELEMENT* element,
                                       std::int16_t direction);
  virtual std::int32_t ExchangeBignum(UI_WINDOW_OBJECT* bignumField, C_CODEPLUG_ELEMENT* element,
                                      std::int16_t direction);
  virtual std::int32_t ExchangeValue(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element, std::int16_t direction);
  virtual std::int32_t ExchangeOption(UI_WINDOW_OBJECT* optionField, C_CODEPLUG_ELEMENT* element,
                                      std::int16_t direction);
  virtual void LoadData(EVENT_TYPE& type, std::int16_t& handled);
  virtual void StoreData();
  virtual void Detach(EVENT_TYPE& type, std::int16_t& handled);
  virtual void Cancel(EVENT_TYPE& type, std::int16_t& handled);
  virtual void Ok(EVENT_TYPE& type, std::int16_t& handled);
  virtual void Revalidate();
#else
  virtual void Detach(EVENT_TYPE& type, std::int16_t& handled);
  virtual void Cancel(EVENT_TYPE& type, std::int16_t& handled);
  virtual void Ok(EVENT_TYPE& type, std::int16_t& handled);
  virtual void LoadData(EVENT_TYPE& type, std::int16_t& handled);
  virtual void StoreData();
  virtual void Revalidate();
#endif

  // 1 when the check box is ticked, else 0; a load ticks it only for exactly 1.
  std::int32_t ExchangeCheck(UI_WINDOW_OBJECT* checkBox, C_CODEPLUG_ELEMENT* element, std::int16_t direction);
  // Flips the vertical (non-zero) or horizontal scroll bar between 0 and 1
  // and gives the new value; 0 when the window has no such bar.
  std::int16_t ToggleScroll(std::int16_t vertical);

  // Set by a window class constructor when its layout is missing or
  // unreadable; the creator then deletes the window instead of showing it.
  std::int16_t loadFailed = 0;
  UI_WINDOW_OBJECT* vtScroll = nullptr;
  UI_WINDOW_OBJECT* hzScroll = nullptr;

  // The layout test of the window class constructors: message 51/12 (QM230
  // family 50/11) and loadFailed when the layout or the data file failed.
  // True when the window may go on with its set-up.
  bool LayoutLoaded();
};

// An integer field that tells its user function about each step of its spin
// control (30024 for a step down, 30025 for a step up), after the step: the
// tuning windows send the stepped value to the radio from there.
class C_INTEGER_FIELD : public UIW_INTEGER {
public:
  C_INTEGER_FIELD(std::int16_t left, std::int16_t top, std::int16_t width, std::int32_t value,
                  const char* range = nullptr, std::uint16_t numberFlags = 0, std::uint16_t woFlags = 0,
                  UI_USER_FUNCTION userFunction = nullptr)
      : UIW_INTEGER(left, top, width, value, range, numberFlags, woFlags, userFunction) {}
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  EVENT_TYPE Event(const UI_EVENT& event) override;
};

// A real-number field for the tuning windows, which give it their own
// handling; as it stands it is the kit's.
class C_REAL_FIELD : public UIW_REAL {
public:
  C_REAL_FIELD(std::int16_t left, std::int16_t top, std::int16_t width, double value, const char* range = nullptr,
               std::uint16_t numberFlags = 0, std::uint16_t woFlags = 0, UI_USER_FUNCTION userFunction = nullptr)
      : UIW_REAL(left, top, width, value, range, numberFlags, woFlags, userFunction) {}
};

// The program's user function, "callback" in the user table: a field's event
// goes to the field-table row that decides it, else to the nearest window's
// FieldEvent.
EVENT_TYPE callback(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code);

// Where the field table (rows by field name) takes part in callback: true
// when a row decided the event, its result in result. Without a field table
// no row decides.
using FIELD_ROW_DECIDER = bool (*)(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code, EVENT_TYPE& result);
FIELD_ROW_DECIDER SetFieldRowDecider(FIELD_ROW_DECIDER decider);

// A walk over every object of a window in layout order, groups entered down
// to the second level of nesting. After the last member of a group the walk
// goes on with the group's next sibling one level up; a group nested in a
// group that ends that group ends the walk.
class C_FIELD_ITERATOR {
public:
  explicit C_FIELD_ITERATOR(UI_WINDOW_OBJECT* window);
  UI_WINDOW_OBJECT* First();
  UI_WINDOW_OBJECT* Next();

private:
  UI_WINDOW_OBJECT* root_;
  UI_WINDOW_OBJECT* cursor_[3] = {nullptr, nullptr, nullptr};
  std::int16_t depth_ = 0;
};

// Sets the texts of the window's range-hint prompts "WFP_MIN", "WFP_MAX" and
// "WFP_STEP" (those it has); empty texts clear the hint. Nothing happens for
// an object outside any window.
void ShowRangeHint(UI_WINDOW_OBJECT* object, const char* minimum, const char* maximum, const char* step);

// Puts a spin control where a layout holds a plain placeholder field: a kit
// big-number field with the element's range inside a spin control that steps
// by the element's step, at the placeholder's exact place. The spin control
// takes the placeholder's identifier, the inner field the same with "_INT".
// The placeholder is deleted and the reference cleared. Gives the inner
// field; null (and nothing changed) without a placeholder in a container or
// without an element.
UIW_BIGNUM* MakeBignumSpin(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element);
// The same with a stepped integer field (DERI_INTEGER) inside a spin control
// of step 1: the field steps itself, within the element's range or, for the
// Range form, within minimum..maximum, by the element's step, and is bound to
// the element. These too give the inner field, the one that the windows
// exchange and read; the spin control is its Parent().
DERI_INTEGER* MakeIntegerSpin(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element);
DERI_INTEGER* MakeIntegerSpinRange(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element,
                                   std::int32_t minimum, std::int32_t maximum);

// The same with a channel-number field (DERI_CHANNEL, named with "_CHAN")
// inside a spin control, stepping 1 within minimum..maximum and following
// the element (0 and 255 show empty); userFunction, when given, is the inner
// field's. The element's value is shown at once.
DERI_CHANNEL* MakeChannelSpin(UI_WINDOW_OBJECT*& placeholder, C_CODEPLUG_ELEMENT* element, std::int32_t minimum,
                              std::int32_t maximum, UI_USER_FUNCTION userFunction = nullptr);

// ---- Numbered list items -------------------------------------------------
// A list field (combo box or option group) stores a number through the names
// of its items: the item for n is the field's name with "WFB" in place of its
// first three characters, "_" and n in decimal (WFI_HOOK gives WFB_HOOK_2).
// Exchange, pruning and removal all name items through these, so that a
// layout's item names and the code never disagree.
std::string OptionItemName(const std::string& fieldName, std::int32_t n);
// The n of an item of that field; false when the item's name is not one of
// the field's numbered items.
bool OptionItemNumber(const std::string& fieldName, const std::string& itemName, std::int32_t& n);
// The field's own item for n, or null.
UI_WINDOW_OBJECT* FindOptionItem(UI_WINDOW_OBJECT* field, std::int32_t n);
// Makes the item for n the chosen one and redisplays the field; false (and
// nothing changed) when the field has no such item.
bool SelectOptionItem(UI_WINDOW_OBJECT* field, std::int32_t n);
// Takes the item for n out of the field and deletes it; false when absent.
bool RemoveOptionItem(UI_WINDOW_OBJECT* field, std::int32_t n);
// The number of the chosen item; false when nothing numbered is chosen.
bool ChosenOptionNumber(const UI_WINDOW_OBJECT* field, std::int32_t& n);

// ---- Field exchanges -----------------------------------------------------
// The exchanges of the window base as plain functions, the same in both
// programs, for windows whose base has no exchange slots. direction non-zero:
// field -> element (store); 0: element -> field (load). Each returns the
// value it moved; nothing happens without a field or an element.
// 1 when the check box is ticked, else 0; a load ticks it only for exactly 1.
std::int32_t FieldExchangeCheck(UI_WINDOW_OBJECT* checkBox, C_CODEPLUG_ELEMENT* element, std::int16_t direction);
// Through the field's get-value and set-value requests, 16 bits.
std::int32_t FieldExchangeValue(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element, std::int16_t direction);
// A numbered list: a store of a field with nothing numbered chosen stores 0;
// a load of a value the list does not offer changes nothing in the list.
std::int32_t FieldExchangeOption(UI_WINDOW_OBJECT* optionField, C_CODEPLUG_ELEMENT* element,
                                 std::int16_t direction);
// A channel-number field: an empty field or 0 stores 255 (no channel); 255
// loads as an empty field.
std::int32_t FieldExchangeChannel(UI_WINDOW_OBJECT* channelField, C_CODEPLUG_ELEMENT* element,
                                  std::int16_t direction);

// Puts an untargeted program event (with its raw code) on the kit's queue;
// nothing without a running application.
void PostEvent(EVENT_TYPE type, std::int32_t rawCode = 0);

// A list of items 0..n over a value and its enable bit: item 0 clears the
// enable bit (and, with offZeroesValue, sets the value to 0), item k sets it
// and the value k - 1; a clear enable bit loads as item 0.
std::int32_t FieldExchangeEnabledOption(UI_WINDOW_OBJECT* list, C_CODEPLUG_ELEMENT* value,
                                        C_CODEPLUG_ELEMENT* enable, std::int16_t direction, bool offZeroesValue);

// A number field over a value and its enable bit: a number v other than 0
// stores enable 1 and value v - 1; 0 or an empty field stores enable 0 and
// value 0. A clear enable bit loads as an empty field, a set one as value + 1.
std::int32_t FieldExchangeEnabledNumber(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* value,
                                        C_CODEPLUG_ELEMENT* enable, std::int16_t direction);

// Makes the button put value on the queue when pressed (send-message flag).
void MakeButtonSend(UI_WINDOW_OBJECT* button, EVENT_TYPE value);
// Moves the window's place to (0, 0), its size kept.
void MoveToOrigin(UI_WINDOW_OBJECT* window);

// Takes the child out of its parent and puts it back (it goes to the end).
void ReinsertChild(UI_WINDOW_OBJECT* child);
// Greys the field out: non-selectable, redrawn.
void DisableField(UI_WINDOW_OBJECT* field);

// ---- Thin kit accessors -------------------------------------------------
std::uint16_t ClassIdOf(const UI_WINDOW_OBJECT* object);
UI_WINDOW_OBJECT* FirstChild(const UI_WINDOW_OBJECT* window);
UI_WINDOW_OBJECT* NextSibling(const UI_WINDOW_OBJECT* object);
UI_WINDOW_OBJECT* CurrentChild(const UI_WINDOW_OBJECT* window);
UI_WINDOW_OBJECT* ComboCurrentItem(const UI_WINDOW_OBJECT* comboBox);
// The descendant of that name, or null (a miss on a name the window never
// held is reported to the layout audit). FindChild serves windows,
// FindChildObject any container.
UI_WINDOW_OBJECT* FindChild(UI_WINDOW_OBJECT* window, const char* stringId);
UI_WINDOW_OBJECT* FindChildObject(UI_WINDOW_OBJECT* object, const char* stringId);
// Adds object to the container; one that is already its child becomes the
// current one. AddChild is the same for a window.
UI_WINDOW_OBJECT* AddObjectTo(UI_WINDOW_OBJECT* container, UI_WINDOW_OBJECT* object);
UI_WINDOW_OBJECT* AddChild(UI_WINDOW_OBJECT* window, UI_WINDOW_OBJECT* object);
UI_WINDOW_OBJECT* RemoveObject(UI_WINDOW_OBJECT* window, UI_WINDOW_OBJECT* object);
std::int16_t IsNonSelectable(const UI_WINDOW_OBJECT* object);
// 1 when the object's selected bit is set (a ticked box, a chosen option).
std::int16_t IsSelectedObject(const UI_WINDOW_OBJECT* object);
// The text of the window's field of that name (mostly a TXT_ prompt whose
// label a printout repeats); none when the window has no such field.
std::optional<std::string> FieldValueText(UI_WINDOW_OBJECT* window, const char* fieldName);
// The decimal text as a number: leading blanks and a sign are taken, reading
// stops at the first other character, no digits (or null) give 0, and a
// number beyond 32 bits is held to the nearest 32-bit value.
std::int32_t TextToLong(const char* text);
// The decimal text as a double; the result lives until the next call.
const double& TextToDouble(const char* text);

}  // namespace kvt
