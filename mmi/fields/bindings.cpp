/*
 * Copies values between a window's fields and codeplug elements, driven by a table with one row
 * per field. The factory functions fill in the rows, Bind looks up each row's field in the window
 * and keeps the object, and Exchange then runs every row in one direction. Bind has to come first:
 * a row without an object, or one marked removed, is skipped. The text helpers turn identities and
 * aliases into characters and back for the exchange, and the two Normalise functions rewrite the
 * text of a field.
 */
#include "mmi/fields/bindings.h"

#include <cstdlib>
#include <utility>

#include "dm/cp_base.h"
#include "dm/idnorm.h"
#include "kit/codes.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/c_msg.h"

namespace kvt {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

FieldBinding Row(std::string field, BindingKind kind, C_CODEPLUG_ELEMENT* element) {
  FieldBinding row;
  row.field = std::move(field);
  row.kind = kind;
  row.element = element;
  return row;
}

// Only the low 16 bits are kept, with their sign, so a field that reports 65535 reads as -1.
std::int32_t ReadValue(UI_WINDOW_OBJECT* field) {
  std::int32_t value = 0;
  field->Information(kInfoGetValue, &value);
  return static_cast<std::int16_t>(value);
}

void WriteValue(UI_WINDOW_OBJECT* field, std::int32_t value) { field->Information(kInfoSetValue, &value); }

std::int32_t ElementValue(C_CODEPLUG_ELEMENT* element) {
  std::int32_t value = 0;
  if (element != nullptr) element->Get(value);
  return value;
}

}  // namespace

FieldBinding CheckBinding(std::string field, C_CODEPLUG_ELEMENT& element) {
  return Row(std::move(field), BindingKind::kCheck, &element);
}

FieldBinding SpinBinding(std::string field, C_CODEPLUG_ELEMENT& element) {
  return Row(std::move(field), BindingKind::kSpin, &element);
}

FieldBinding SpinRangeBinding(std::string field, C_CODEPLUG_ELEMENT& element, std::int32_t minimum,
                              std::int32_t maximum, std::int32_t shift) {
  FieldBinding row = Row(std::move(field), BindingKind::kSpin, &element);
  row.ranged = true;
  row.minimum = minimum;
  row.maximum = maximum;
  row.shift = shift;
  return row;
}

FieldBinding ChoiceBinding(std::string field, C_CODEPLUG_ELEMENT& element) {
  return Row(std::move(field), BindingKind::kChoice, &element);
}

// The element stays null, which is how ExchangeRow knows to call the two functions instead. An
// empty function makes its direction do nothing.
FieldBinding MappedChoiceBinding(std::string field, std::function<std::int32_t()> itemOf,
                                 std::function<void(std::int32_t)> storeItem) {
  FieldBinding row = Row(std::move(field), BindingKind::kChoice, nullptr);
  row.itemOf = std::move(itemOf);
  row.storeItem = std::move(storeItem);
  return row;
}

FieldBinding HexIdBinding(std::string field, C_CODEPLUG_ELEMENT& element, const HexIdForm& form) {
  FieldBinding row = Row(std::move(field), BindingKind::kHexId, &element);
  row.hex = form;
  return row;
}

// The row's own element stays null. ExchangeRow uses the three digit elements without a null
// check, so an alias row must have all of them.
FieldBinding AliasBinding(std::string field, C_CODEPLUG_ELEMENT& left, C_CODEPLUG_ELEMENT& middle,
                          C_CODEPLUG_ELEMENT& right) {
  FieldBinding row = Row(std::move(field), BindingKind::kAlias, nullptr);
  row.digits[0] = &left;
  row.digits[1] = &middle;
  row.digits[2] = &right;
  return row;
}

// ---- The table -------------------------------------------------------------

void FieldBindings::Bind(C_WINDOW& window, bool reinsert, const char* module, std::uint16_t line) {
  for (FieldBinding& row : rows_) {
    UI_WINDOW_OBJECT* found = window.Get(row.field.c_str());
    if (found == nullptr) {
      // The row keeps its null object, so later exchanges pass over it, and the remaining rows are
      // still bound.
      AssertFailed(module, line);
      continue;
    }
    if (row.kind != BindingKind::kSpin) {
      if (reinsert) ReinsertChild(found);
      row.object = found;
      continue;
    }
    // The row must not keep the placeholder, since another control takes its place; that control
    // is looked up by the same name afterwards. Spin rows pay no attention to reinsert.
    UI_WINDOW_OBJECT* placeholder = found;
    if (row.ranged) {
      std::int32_t low = row.minimum;
      std::int32_t high = row.maximum;
      // The field shows the stored value shifted; its range is as shown.
      if (MakeIntegerSpinRange(placeholder, row.element, low, high) == nullptr) AssertFailed(module, line);
    } else if (MakeIntegerSpin(placeholder, row.element) == nullptr) {
      AssertFailed(module, line);
    }
    // The spin control has the placeholder's name.
    row.object = window.Get(row.field.c_str());
  }
}

void FieldBindings::Exchange(std::int16_t direction) {
  // Rows run in table order, so if two rows store into the same element, the later one decides its
  // value.
  for (FieldBinding& row : rows_) ExchangeRow(row, direction);
}

bool FieldBindings::ExchangeOne(const char* field, std::int16_t direction) {
  FieldBinding* row = Row(field);
  // A row that was taken off also gives false, although its object still exists.
  if (row == nullptr || row->object == nullptr || row->removed) return false;
  ExchangeRow(*row, direction);
  return true;
}

void FieldBindings::ExchangeRow(FieldBinding& row, std::int16_t direction) {
  UI_WINDOW_OBJECT* field = row.object;
  if (field == nullptr || row.removed) return;
  switch (row.kind) {
    case BindingKind::kCheck: FieldExchangeCheck(field, row.element, direction); break;
    case BindingKind::kSpin:
      // The common value exchange knows nothing of a shift, so a shifted row is converted here.
      // With a shift of 1, a stored 4 shows as 5, and 5 in the field stores 4 again.
      if (row.shift == 0) {
        FieldExchangeValue(field, row.element, direction);
      } else if (direction != 0) {
        // The field shows the stored value plus a constant.
        row.element->Set(ReadValue(field) - row.shift);
      } else {
        // The stored value is read as a signed 16-bit number before the shift is added: 0xFFFF
        // with a shift of 1 shows 0, not 65536.
        WriteValue(field, static_cast<std::int16_t>(ElementValue(row.element)) + row.shift);
      }
      break;
    case BindingKind::kChoice:
      if (row.element != nullptr) {
        FieldExchangeOption(field, row.element, direction);
      } else if (direction != 0) {
        // Without a chosen item the record keeps what it holds.
        std::int32_t item = 0;
        if (ChosenOptionNumber(field, item) && row.storeItem) row.storeItem(item);
      } else if (row.itemOf) {
        SelectOptionItem(field, row.itemOf());
      }
      break;
    case BindingKind::kHexId:
      if (direction != 0) {
        // A value the load could only show clamped (a primary identity above
        // DEEE, a variable one outside E000..EEEE) stays as stored unless
        // the user changed its text.
        const std::string text = field->Text();
        // HexIdValue gives only the typed digits, so the offset supplies the part that is not
        // shown. With an offset of 0x10000 and four digits, the text 00A5 stores 0x100A5.
        if (text != row.shown)
          row.element->Set(static_cast<std::int32_t>(row.hex.offset + HexIdValue(text, row.hex.digits)));
      } else {
        auto value = static_cast<std::uint32_t>(ElementValue(row.element));
        // The comparison is unsigned, so a negative element value counts as a very large one and
        // shows as the outside value unless high reaches that far.
        if (value < row.hex.low || value > row.hex.high) value = row.hex.outside;
        row.shown = HexIdText(value, row.hex.digits);
        SetFieldText(field, row.shown);
      }
      break;
    case BindingKind::kAlias:
      if (direction != 0) {
        const std::string text = field->Text();
        // Text shorter than three characters is filled up with symbol 0 on the right: "A7" stores
        // 12, 7 and 0.
        for (std::size_t i = 0; i < 3; ++i) {
          row.digits[i]->Set(static_cast<std::int32_t>(DisplayDigitValue(i < text.size() ? text[i] : '\0')));
        }
      } else {
        std::string text;
        for (C_CODEPLUG_ELEMENT* digit : row.digits) {
          // The mask keeps the index within 0 to 15, so an element that holds 18 shows symbol 2.
          text += kCallListAliasAlphabet[static_cast<std::uint32_t>(ElementValue(digit)) & 0x0F];
        }
        SetFieldText(field, text);
      }
      break;
  }
}

void FieldBindings::Remove(const char* field) {
  FieldBinding* row = Row(field);
  if (row == nullptr || row->object == nullptr || row->removed) return;
  // The row keeps its object pointer, so Field still returns the object and Delete can still free
  // it. The mark is what stops the exchange and a second Subtract from here.
  row->removed = true;
  if (UI_WINDOW_OBJECT* parent = row->object->Parent()) parent->Subtract(row->object);
}

void FieldBindings::Delete(const char* field) {
  FieldBinding* row = Row(field);
  if (row == nullptr || row->object == nullptr) return;
  UI_WINDOW_OBJECT* object = row->object;
  // The row lets go of the object before it is deleted, so neither Field nor an exchange can reach
  // freed memory. A row that Remove has already marked can still be deleted.
  row->object = nullptr;
  row->removed = true;
  if (UI_WINDOW_OBJECT* parent = object->Parent()) parent->Subtract(object);
  delete object;
}

FieldBinding* FieldBindings::Row(const char* field) {
  // The first row with the name wins. A second row of the same name would still be exchanged by
  // Exchange but could not be reached by name.
  for (FieldBinding& row : rows_) {
    if (row.field == field) return &row;
  }
  return nullptr;
}

UI_WINDOW_OBJECT* FieldBindings::Field(const char* field) {
  FieldBinding* row = Row(field);
  return row != nullptr ? row->object : nullptr;
}

// ---- Identity and alias texts --------------------------------------------

std::uint32_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  return 0;
}

std::string HexIdText(std::uint32_t value, std::uint8_t digits) {
  std::string text(digits, '0');
  // Digits are filled in from the right and higher ones are dropped: 0x1234 in two digits gives
  // "34". At most eight digits make sense, because a shift by 32 bits or more is undefined for a
  // 32-bit value.
  for (std::uint8_t i = 0; i < digits; ++i) {
    text[digits - 1u - i] = kHexDigits[(value >> (4u * i)) & 0x0Fu];
  }
  return text;
}

std::uint32_t HexIdValue(std::string_view text, std::uint8_t digits) {
  std::uint32_t value = 0;
  // Text is read from the left and missing characters count as zeros on the right, so "A5" with
  // four digits is 0xA500, not 0x00A5.
  for (std::uint8_t i = 0; i < digits; ++i) value = value * 16u + HexDigitValue(i < text.size() ? text[i] : '\0');
  return value;
}

std::uint32_t DisplayDigitValue(char c) {
  if (c == '\0') return 0;
  const std::size_t at = kDisplayDigitInput.find(c);
  if (at == std::string_view::npos) return 0;
  // Positions 0 to 15 are the symbols themselves and 16 to 21 the alternatives for symbols 10 to
  // 15: 'g' at 16 gives 10 and 'D' at 21 gives 15.
  return at < 16 ? static_cast<std::uint32_t>(at) : static_cast<std::uint32_t>(at - 6);
}

EVENT_TYPE NormaliseIdText(UI_WINDOW_OBJECT* field, UI_EVENT&, EVENT_TYPE code) {
  if (field == nullptr) return code;
  const std::string name = field->StringId();
  const std::string text = field->Text();
  // The call list form is tried only when the signalling form returns nothing for this field name
  // and text. If neither returns a text, the field stays as typed.
  std::optional<std::string> normal = NormaliseSignallingId(name, text);
  if (!normal) normal = NormaliseCallListId(name, text);
  if (normal && *normal != text) SetFieldText(field, *normal);
  return code;
}

EVENT_TYPE NormaliseAliasText(UI_WINDOW_OBJECT* field, UI_EVENT&, EVENT_TYPE code) {
  if (field == nullptr) return code;
  const std::string text = field->Text();
  const std::string normal = NormaliseCallListAlias(text);
  // The text is compared first, so a field already in the stored form is neither set nor
  // redisplayed.
  if (normal != text) SetFieldText(field, normal);
  return code;
}

void SetFieldText(UI_WINDOW_OBJECT* field, const std::string& text) {
  if (field == nullptr) return;
  field->Information(kInfoSetText, const_cast<char*>(text.c_str()));
  field->Information(kInfoStatusChanged, nullptr);
}

}  // namespace kvt
