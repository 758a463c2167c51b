// FieldBindings: fields bound to codeplug elements by kind, as one table.
#pragma once
// FieldBindings: a window's fields bound to codeplug elements, said once as
// a table of (field, kind, element); one loop loads, stores and removes them.
// The kinds: check box, spin (a placeholder replaced by a stepped integer in
// a spin control), choice (a list whose items carry the value in their
// names), hexadecimal identity text, and three-character display alias.
// Also the text forms of identities and aliases that those kinds use, and the
// field functions that put typed identities and aliases into that form.
//
// Ownership: the table borrows the window's fields and the elements of the
// record the window binds; both outlive it (the window owns the table). A
// field the table deletes is cleared in its row, so that no later exchange
// reaches it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/object.h"

namespace kvt {

class C_CODEPLUG_ELEMENT;
class C_WINDOW;

enum class BindingKind : std::uint8_t { kCheck, kSpin, kChoice, kHexId, kAlias };

// How an identity shows as hexadecimal digits: values from low to high show
// as their last `digits` digits, any other value as `outside`; stored is
// `offset` plus the typed digits.
struct HexIdForm {
  std::uint8_t digits = 4;
  std::uint32_t offset = 0;
  std::uint32_t low = 0;
  std::uint32_t high = 0xFFFF;
  std::uint32_t outside = 0xFFFF;
};

struct FieldBinding {
  std::string field;
  BindingKind kind = BindingKind::kCheck;
  C_CODEPLUG_ELEMENT* element = nullptr;
  // kSpin: the range is the element's unless ranged; shown = stored + shift.
  bool ranged = false;
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::int32_t shift = 0;
  // kChoice over more than one element: the item of the record, and the
  // record of a chosen item.
  std::function<std::int32_t()> itemOf;
  std::function<void(std::int32_t)> storeItem;
  HexIdForm hex;
  // kAlias: the three digit elements, left first.
  C_CODEPLUG_ELEMENT* digits[3] = {nullptr, nullptr, nullptr};

  // Set by Bind: the field, or for a spin the spin control in its place.
  UI_WINDOW_OBJECT* object = nullptr;
  // Taken off the window: no longer exchanged.
  bool removed = false;
  // kHexId: the text as the last load showed it.
  std::string shown;
};

FieldBinding CheckBinding(std::string field, C_CODEPLUG_ELEMENT& element);
FieldBinding SpinBinding(std::string field, C_CODEPLUG_ELEMENT& element);
FieldBinding SpinRangeBinding(std::string field, C_CODEPLUG_ELEMENT& element, std::int32_t minimum,
                              std::int32_t maximum, std::int32_t shift = 0);
FieldBinding ChoiceBinding(std::string field, C_CODEPLUG_ELEMENT& element);
FieldBinding MappedChoiceBinding(std::string field, std::function<std::int32_t()> itemOf,
                                 std::function<void(std::int32_t)> storeItem);
FieldBinding HexIdBinding(std::string field, C_CODEPLUG_ELEMENT& element, const HexIdForm& form);
FieldBinding AliasBinding(std::string field, C_CODEPLUG_ELEMENT& left, C_CODEPLUG_ELEMENT& middle,
                          C_CODEPLUG_ELEMENT& right);

class FieldBindings {
public:
  explicit FieldBindings(std::vector<FieldBinding> rows) : rows_(std::move(rows)) {}

  // Finds every row's field in the window and puts a spin control in each
  // spin placeholder's place; with reinsert, every other field is taken out
  // and put back, so that the window's order follows the table. A missing
  // field is an assertion of module at line.
  void Bind(C_WINDOW& window, bool reinsert, const char* module, std::uint16_t line);
  // direction 0: elements to fields; else fields to elements. Rows whose
  // field is gone or taken off are left alone, so are their elements.
  void Exchange(std::int16_t direction);
  // One row by field name; false when it has no such row or no field.
  bool ExchangeOne(const char* field, std::int16_t direction);

  // Takes the field off its parent; it stays with its parent (the kit keeps
  // taken-off children) and is no longer exchanged.
  void Remove(const char* field);
  // Takes the field off and deletes it; its row forgets it.
  void Delete(const char* field);

  FieldBinding* Row(const char* field);
  UI_WINDOW_OBJECT* Field(const char* field);
  const std::vector<FieldBinding>& Rows() const { return rows_; }

private:
  void ExchangeRow(FieldBinding& row, std::int16_t direction);

  std::vector<FieldBinding> rows_;
};

// ---- Identity and alias texts --------------------------------------------

// The value of a typed hexadecimal digit (either case); 0 for any other
// character.
std::uint32_t HexDigitValue(char c);
// The last `digits` hexadecimal digits of value, upper case.
std::string HexIdText(std::uint32_t value, std::uint8_t digits);
// The first `digits` characters of text as hexadecimal digits, a missing or
// other character counting 0.
std::uint32_t HexIdValue(std::string_view text, std::uint8_t digits);

// The alias symbols of the call list and the status entries, symbol 0
// first, and the alternative characters typed for symbols 10 to 15.
inline constexpr std::string_view kDisplayDigitInput = "0123456789G_AbCdg aBcD";
// The symbol value of a typed character; 0 for any other character.
std::uint32_t DisplayDigitValue(char c);

// Field functions that put what the user typed into the stored form: the
// identity fields of the signalling systems and the call list, and the
// three-character aliases.
EVENT_TYPE NormaliseIdText(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code);
EVENT_TYPE NormaliseAliasText(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code);

// Sets a field's text and shows it.
void SetFieldText(UI_WINDOW_OBJECT* field, const std::string& text);

}  // namespace kvt
