// The XKD status window.

#include "mmi/xkd/w_status.h"

#if defined(KVT_VARIANT_KVTW)

#include <string>
#include <vector>

namespace kvt {

namespace {

// Ties the window's fields to a private copy of the status record: two rows for the record as a
// whole, then five for each numbered entry. The constructor builds and binds the rows, and
// PrepareFields finds the alias fields through those bindings, so it can only work after them.
constexpr const char* kModule = "mmi/w_status";

C_STATUS_RECORD& StatusOf(C_CODEPLUG_CONTAINER& codeplug) { return codeplug.personality.status; }

std::string Numbered(const char* stem, int n) { return std::string(stem) + std::to_string(n); }

}  // namespace

C_XKD_STATUS_WINDOW::C_XKD_STATUS_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command)
    : XkdBlockWindow(owner, command, &StatusOf) {
  if (!Ready()) return;
  // The rows below refer to elements of this private copy, so an exchange leaves the working
  // codeplug alone.
  C_STATUS_RECORD& status = Private();
  // The designated status shows as 1 to 8 and is stored as 0 to 7.
  std::vector<FieldBinding> rows = {
      ChoiceBinding("WFI_STA_POWERUP", status.StatusFlag),
      SpinRangeBinding("WFI_STA_DESIGNATE", status.DesignatedStatus, 1, 8, 1),
  };
  for (int n = 1; n <= kStatusEntries; ++n) {
    // Control names count from 1 and the array from 0: WFI_ALIAS_3 edits Entries[2].
    STATUS_ENTRY& entry = status.Entries[static_cast<std::size_t>(n - 1)];
    rows.push_back(CheckBinding(Numbered("WFI_STATUS_", n), entry.EntryEnable));
    rows.push_back(CheckBinding(Numbered("WFI_ALIAS_ENA_", n), entry.EntryFlag2));
    rows.push_back(AliasBinding(Numbered("WFI_ALIAS_", n), entry.Digit1, entry.Digit2, entry.Digit3));
    rows.push_back(ChoiceBinding(Numbered("WFI_FORMAT_", n), entry.EntryFlag1));
    rows.push_back(SpinBinding(Numbered("WFI_MSG_FORMAT_", n), entry.EntryValue));
  }
  bindings_ = FieldBindings(std::move(rows));
  bindings_.Bind(*this, true, kModule, __LINE__);
}

void C_XKD_STATUS_WINDOW::PrepareFields() {
  for (int n = 1; n <= kStatusEntries; ++n) {
    // An alias field that the bindings do not give is passed over.
    if (UI_WINDOW_OBJECT* alias = bindings_.Field(Numbered("WFI_ALIAS_", n).c_str())) {
      alias->SetUserFunction(&NormaliseStatusAlias);
    }
  }
}

UIW_WINDOW* BuildXkdStatusWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command) {
  return new C_XKD_STATUS_WINDOW(mainWindow, command);
}

}  // namespace kvt

#endif
