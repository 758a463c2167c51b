#pragma once
// The program's own field classes that window files name by the object
// identifiers 3500 and up: thin subclasses of kit classes that tell their
// window about a choice or a change (30030, 30032, 30033, 30037), show a
// frequency field's band as a range hint, and wrap a spin control's value
// between limits its dialog sets.
//
// Ownership: the kit's loader creates these objects while it builds a window
// and the window deletes them with itself.

#include <cstdint>

#include "kit/button.h"
#include "kit/list.h"
#include "kit/number.h"
#include "kit/spin.h"

namespace kvt {

class C_BUTTON : public UIW_BUTTON {
public:
  C_BUTTON(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
           const UI_ITEM* userTable);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  EVENT_TYPE Event(const UI_EVENT& event) override;
};

// The band a frequency field holds when the codeplug's model is unknown.
inline constexpr std::int32_t kUnknownModelLowest = 66'000'000;
inline constexpr std::int32_t kUnknownModelHighest = 527'000'000;

class C_FREQUENCY_FIELD : public UIW_BIGNUM {
public:
  C_FREQUENCY_FIELD(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                    const UI_ITEM* userTable);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  EVENT_TYPE Event(const UI_EVENT& event) override;

  // The band of the codeplug's model in Hz (receive or transmit by name).
  std::int32_t lowLimit = 0;
  std::int32_t highLimit = 0;
};

class C_COMBO_BOX : public UIW_COMBO_BOX {
public:
  C_COMBO_BOX(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
              const UI_ITEM* userTable);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
};

// A combo box whose every item, when chosen, sends the combo's event number.
class C_COMBO : public UIW_COMBO_BOX {
public:
  C_COMBO(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
          const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  EVENT_TYPE Event(const UI_EVENT& event) override;

protected:
  C_COMBO(const char* name, C_DATA_FILE* file, const UI_RECORD* record, EVENT_TYPE chosenEvent,
          const char* assertModule, std::uint16_t assertLine);

private:
  EVENT_TYPE chosenEvent_;
  const char* assertModule_;
  std::uint16_t assertLine_;
};

class C_DKQ_COMBO : public C_COMBO {
public:
  C_DKQ_COMBO(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable = nullptr,
              const UI_ITEM* userTable = nullptr);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
};

class C_DECIMAL_FIELD : public UIW_REAL {
public:
  C_DECIMAL_FIELD(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                  const UI_ITEM* userTable);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
};

// A spin control whose value stays within lowLimit..highLimit and wraps at
// either end; its dialog sets the limits after the window is loaded.
class C_WRAP_SPIN_CONTROL : public UIW_SPIN_CONTROL {
public:
  C_WRAP_SPIN_CONTROL(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                      const UI_ITEM* userTable);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);
  EVENT_TYPE Event(const UI_EVENT& event) override;

  std::uint16_t lowLimit = 0;
  std::uint16_t highLimit = 0;

private:
  std::int16_t ReadValue();
  void WriteValue(std::int32_t value);
};

}  // namespace kvt
