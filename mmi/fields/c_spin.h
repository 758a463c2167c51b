#pragma once
// The program's stepped fields: the field-table spin fields (C_SPIN_INT,
// SPIN_BIGNUM, C_SPIN_TIME, C_SPIN_FIXED_POINT, C_SPIN_CHAN), which step by
// the row of the spin control that holds them, and the stepped integer
// fields DERI_INTEGER and DERI_CHANNEL with a range of their own.
//
// Ownership: each field is the inner field of a kit spin control (or a plain
// child of a window) and dies with it; the element a DERI_INTEGER follows is
// borrowed from the codeplug.

#include <cstdint>

#include "kit/number.h"

namespace kvt {

class C_CODEPLUG_ELEMENT;
struct FieldTableEntry;

// Posted by a stepped signalling field of the channel window.
inline constexpr EVENT_TYPE kEventSignallingStepped = 30041;
// Asks the field window to show the row's field (raw code: the row's id).
inline constexpr EVENT_TYPE kEventFieldFocus = 30014;

// Posts 30014 for the row unless its field is already its container's
// current one.
void RequestFieldFocus(FieldTableEntry* row);

class C_SPIN_INT : public UIW_INTEGER {
public:
  C_SPIN_INT(std::int16_t left, std::int16_t top, std::int16_t width, const char* range, std::uint16_t woFlags,
             UI_USER_FUNCTION userFunction);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
};

class SPIN_BIGNUM : public UIW_BIGNUM {
public:
  SPIN_BIGNUM(std::int16_t left, std::int16_t top, std::int16_t width, const char* range,
              std::uint16_t numberFlags, std::uint16_t woFlags, UI_USER_FUNCTION userFunction);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
};

class C_SPIN_TIME : public UIW_TIME {
public:
  C_SPIN_TIME(std::int16_t left, std::int16_t top, std::int16_t width, const char* range, std::uint16_t woFlags,
              UI_USER_FUNCTION userFunction);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
};

class C_SPIN_FIXED_POINT : public UIW_REAL {
public:
  C_SPIN_FIXED_POINT(std::int16_t left, std::int16_t top, std::int16_t width, const char* range,
                     std::uint16_t woFlags, UI_USER_FUNCTION userFunction);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
};

class C_SPIN_CHAN : public UIW_INTEGER {
public:
  C_SPIN_CHAN(std::int16_t left, std::int16_t top, std::int16_t width, const char* range, std::uint16_t woFlags,
              UI_USER_FUNCTION userFunction);
  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
};

class DERI_INTEGER : public UIW_INTEGER {
public:
  DERI_INTEGER(std::int16_t left, std::int16_t top, std::int16_t width, std::int32_t value, const char* range,
               std::uint16_t numberFlags, std::uint16_t woFlags, UI_USER_FUNCTION userFunction);
  DERI_INTEGER(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
               const UI_ITEM* userTable);

  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  EVENT_TYPE Event(const UI_EVENT& event) override;
#if !defined(KVT_VARIANT_QM230KVT)
  std::int16_t Validate(bool report) override;
#endif

  std::int16_t GetValue() const;
  void SetValue(std::int16_t value);
  void SetRange(std::int16_t minimum, std::int16_t maximum, std::int16_t step);
  void SetElement(C_CODEPLUG_ELEMENT* boundElement) { element = boundElement; }
  void FocusSpinControl();

  C_CODEPLUG_ELEMENT* element = nullptr;
  std::int16_t minimum = 0;
  std::int16_t maximum = 0;
  std::int16_t step = 1;

private:
  void SetDefaultRange();
};

class DERI_CHANNEL : public DERI_INTEGER {
public:
  DERI_CHANNEL(std::int16_t left, std::int16_t top, std::int16_t width, std::int32_t value, const char* range,
               std::uint16_t numberFlags, std::uint16_t woFlags, UI_USER_FUNCTION userFunction);
  DERI_CHANNEL(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
               const UI_ITEM* userTable);
  static UI_WINDOW_OBJECT* New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                               const UI_ITEM* objectTable, const UI_ITEM* userTable);

  void* Information(std::int32_t request, void* data, std::int32_t objectId = 0) override;
  EVENT_TYPE Event(const UI_EVENT& event) override;
};

}  // namespace kvt
