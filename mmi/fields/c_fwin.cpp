/*
 * Builds a window whose controls are tied to rows of the field table and routes events between the
 * two. The constructor replaces spin controls by stepped fields and refuses a layout with a row
 * that cannot be bound. LoadData then registers the window and calls BindFields, which makes a
 * binder per row and remembers it in bound_. Later events go through a row to its control or
 * binder, and Ok and Cancel both end in Finish, differing in the copy direction. Rows are shared
 * between windows, so a row's binder is compared with the window's own before it is cleared or
 * reloaded.
 */
#include "mmi/fields/c_fwin.h"

#include <cstdio>
#include <string>
#include <utility>

#include "dm/c_nbx_co.h"
#include "dm/cp_base.h"
#include "dm/e_clksft.h"
#include "kit/display.h"
#include "kit/event.h"
#include "kit/spin.h"
#include "kit/wndmgr.h"
#include "mmi/fields/c_field.h"
#include "mmi/fields/c_spin.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/window_table.h"
#include "mmi/radiowide/gplineuf.h"
#include "platform/variant.h"

namespace kvt {

namespace {

constexpr std::uint16_t kSpinFieldFlags = 0x0804;
constexpr std::uint16_t kBignumFlags = 0x0100;

void Post(const UI_EVENT& event) {
  if (UI_WINDOW_OBJECT::eventManager != nullptr) UI_WINDOW_OBJECT::eventManager->Put(event);
}

// Has to agree with MakeFieldBinder: a kind accepted here for which that function returns null
// passes the constructor and ends in the assertion of BindFields. Kinds 11 and 12 lie in the gap
// and make the window fail.
bool HasBinderKind(std::uint16_t kind) { return (kind >= 1 && kind <= 10) || (kind >= 13 && kind <= 15); }

}  // namespace

std::int16_t C_FIELD_WINDOW::cascade = 0;

std::int16_t MakeFieldSpin(const char* name, UIW_WINDOW* window) {
  const std::string id = std::string("WFI_") + (name != nullptr ? name : "");
  FieldTableEntry* row = FindField(id.c_str());
  if (row->kind == kFieldNone) return 0;
  UI_WINDOW_OBJECT* control = window->GetOptional(id.c_str());
  if (control == nullptr || control->Parent() == nullptr) return 0;
  UI_WINDOW_OBJECT* parent = control->Parent();
  // Copied while the old control still exists; the new spin control takes over this place after
  // the old one is deleted.
  const UI_REGION place = control->Region();
  std::string range;
  if (row->element != nullptr) {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t step = 0;
    row->element->GetRange(minimum, maximum, step, false);
    char text[48];
    // A minimum of 1 and a maximum of 128 give "1..128".
    std::snprintf(text, sizeof text, "%ld..%ld", static_cast<long>(minimum), static_cast<long>(maximum));
    range = text;
  }
  // Without an element the field has no range to check against.
  const char* rangeText = range.empty() ? nullptr : range.c_str();
  // Taken out of the parent first, so that the parent holds no pointer to the control when it is
  // deleted.
  parent->Subtract(control);
  delete control;
  UI_WINDOW_OBJECT* field = nullptr;
  switch (row->kind) {
    case kFieldScaled: field = new C_SPIN_FIXED_POINT(0, 0, 1, rangeText, kSpinFieldFlags, &callback); break;
    case kFieldInteger:
    case kFieldRedrawInteger: field = new C_SPIN_INT(0, 0, 1, rangeText, kSpinFieldFlags, &callback); break;
    case kFieldChannel: field = new C_SPIN_CHAN(0, 0, 1, rangeText, kSpinFieldFlags, &callback); break;
    case kFieldBignum:
      field = new SPIN_BIGNUM(0, 0, 1, rangeText, kBignumFlags, kSpinFieldFlags, &callback);
      break;
    case kFieldTime: field = new C_SPIN_TIME(0, 0, 1, rangeText, kSpinFieldFlags, &callback); break;
    default: return 0;
  }
  auto* spin = new UIW_SPIN_CONTROL(0, 0, 1, field);
  spin->SetRegion(place);
  // The identifier goes on the spin control, not on the field inside it. The stepped fields find
  // their row through the identifier of their parent, so without it they would not step.
  spin->SetStringId(id.c_str());
  parent->Add(spin);
  return 1;
}

C_FIELD_WINDOW::C_FIELD_WINDOW(UIW_WINDOW* ownerWindow, EVENT_TYPE commandCode)
    : C_WINDOW(FindWindowByCommand(commandCode)->windowName),
      owner(ownerWindow),
      command(static_cast<std::uint16_t>(commandCode)) {
  if (!LayoutLoaded()) return;
  // The identifiers are collected before anything is replaced, because MakeFieldSpin removes and
  // deletes controls that the iterator would still be walking over.
  std::vector<std::string> spins;
  C_FIELD_ITERATOR fields(this);
  for (UI_WINDOW_OBJECT* field = fields.First(); field != nullptr; field = fields.Next()) {
    if (field->ClassId() == kClassSpinControl) spins.emplace_back(field->StringId());
  }
  for (const std::string& id : spins) {
    // Skips the four characters of "WFI_", which MakeFieldSpin puts back: "WFI_ABC" is passed as
    // "ABC". An identifier of four characters or fewer leaves no name.
    if (id.size() > 4) MakeFieldSpin(id.c_str() + 4, this);
  }
  // A field whose row has no binder could not be edited or committed. The
  // window is refused here, before it is shown, so that the codeplug in
  // memory (changes not yet saved included) stays as it is.
  if (!AllRowsBindable()) {
    ShowMessage(Pick<MessageId>(51, 50), Pick<MessageId>(27, 26), false);
    loadFailed = 1;
    return;
  }
  Place();
}

C_FIELD_WINDOW::~C_FIELD_WINDOW() {
  WindowTableEntry* row = FindWindowByCommand(command);
  // Another window of the same command may have registered itself since; its entry then stays.
  if (row->openWindow == this) row->openWindow = nullptr;
  Unbind();
}

void C_FIELD_WINDOW::Unbind() {
  for (const Bound& bound : bound_) {
    // If another window has bound the row meanwhile, its binder and control stay in the row. This
    // window's own binder is deleted in either case.
    if (bound.row->binder == bound.binder) {
      bound.row->binder = nullptr;
      bound.row->control = nullptr;
    }
    delete bound.binder;
  }
  bound_.clear();
}

bool C_FIELD_WINDOW::AllRowsBindable() {
  C_FIELD_ITERATOR fields(this);
  for (UI_WINDOW_OBJECT* field = fields.First(); field != nullptr; field = fields.Next()) {
    const FieldTableEntry* row = FindField(field->StringId());
    // A control without a row is an ordinary control of the layout and does not count against the
    // window.
    if (row->kind != kFieldNone && !HasBinderKind(row->kind)) return false;
  }
  return true;
}

void C_FIELD_WINDOW::Place() {
  // The cell sizes are divisors below.
  if (display == nullptr || display->cellWidth <= 0 || display->cellHeight <= 0) return;
  const std::int32_t cw = display->cellWidth;
  const std::int32_t ch = display->cellHeight;
  const UI_REGION region = Region();
  const std::int32_t width = (region.right - region.left) / cw;
  const std::int32_t height = (region.bottom - region.top) / ch;
  // Without an owner the limits are 1000 cells each way, so the cascade is in practice not
  // restarted for lack of room.
  std::int32_t ownerWidth = 1000;
  std::int32_t ownerHeight = 1000;
  if (owner != nullptr) {
    const UI_REGION area = owner->ClientRegion();
    ownerWidth = (area.right - area.left) / cw;
    ownerHeight = (area.bottom - area.top) / ch;
  }
  std::int32_t n = cascade;
  // The offset is turned into whole cells and added to the window's size; five rows of the owner
  // stay free below. With cells 8 wide and n at 6, the offset is 48 / 3 / 8 = 2 cells. A window
  // that would not fit starts again at the top left.
  if (n * cw / 3 / cw + width > ownerWidth || n + height + 5 > ownerHeight) n = 0;
  // Each window a third of a cell to the right and one row down from the last.
  const std::int32_t left = n * cw / 3;
  const std::int32_t top = n * ch;
  SetRegion(UI_REGION{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                      static_cast<std::int16_t>(left + region.right - region.left),
                      static_cast<std::int16_t>(top + region.bottom - region.top)});
  cascade = static_cast<std::int16_t>((n + 1) % 10);
}

FieldTableEntry* C_FIELD_WINDOW::FocusRow() const {
  if (focusName.empty()) return nullptr;
  FieldTableEntry* row = FindField(focusName.c_str());
  // FindField answers an unknown name with an empty row instead of null, hence the test of the
  // kind. A row without a control has nothing to send an event to.
  return row->kind != kFieldNone && row->control != nullptr ? row : nullptr;
}

EVENT_TYPE C_FIELD_WINDOW::FieldEvent(UI_WINDOW_OBJECT*, UI_EVENT&, EVENT_TYPE) { return 0; }

void C_FIELD_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  if (owner != nullptr) {
    UI_EVENT notice(kEvRegionNotice);
    notice.region = Region();
    owner->Event(notice);
  }
  // BuildRangeNoteText takes window titles from this entry, so notes on this window's fields carry
  // its title from here on.
  FindWindowByCommand(command)->openWindow = this;
  SetNumberId(255);
  workingCodeplug.SetCheckCallback(&C_FIELD_WINDOW::ShowCheckResult);
  SetFieldRowDecider(&DecideByFieldRow);
  BindFields();
}

// Works in two passes: the first points the rows at their controls, the second makes the binders.
// So a repeated field is known by its last control before a binder is made, and no field function
// runs while later rows still point at old controls.
void C_FIELD_WINDOW::BindFields() {
  InstallLineFieldFunctions();
  ShowRangeHint(this, "", "", "");
  Unbind();
  C_FIELD_ITERATOR first(this);
  std::vector<std::pair<FieldTableEntry*, UI_WINDOW_OBJECT*>> rows;
  for (UI_WINDOW_OBJECT* field = first.First(); field != nullptr; field = first.Next()) {
    FieldTableEntry* row = FindField(field->StringId());
    if (row->kind == kFieldNone) continue;
    row->control = field;
    // The pointer dropped here may be another window's binder. That window still has it in its own
    // bound_ and deletes it from there.
    row->binder = nullptr;
    rows.emplace_back(row, field);
  }
  for (auto& [row, field] : rows) {
    // A field whose name the layout repeats is bound once, to its last place.
    if (row->control != field) continue;
    row->binder = MakeFieldBinder(row);
    // The constructor refused every row without a binder kind.
    if (row->binder == nullptr) {
      AssertFailed("mmi/c_fwin", 1);
      continue;
    }
    bound_.push_back(Bound{row, row->binder});
    // The field function hears of the load when its own row has a binder; rows further down the
    // list still have none at this point.
    if (row->notify != nullptr) row->notify(row->control, UI_EVENT(kEvLoad), row);
  }
}

void C_FIELD_WINDOW::CopyAll(std::int16_t direction) {
  // Every row this window bound, also one another window shows meanwhile:
  // the copy is the element's, whoever shows it.
  for (const Bound& bound : bound_) bound.binder->Copy(bound.row, direction);
  modified = 0;
}

void C_FIELD_WINDOW::Finish(std::int16_t direction) {
  // The copy must come before the close, because Detach and the destructor delete the binders that
  // do the copying. A direction of 0 restores the elements and reports no changed data.
  CopyAll(direction);
  if (direction != 0) PostEvent(EVT_DATA_CHANGED);
  PostEvent(EVT_CLOSE_WINDOW);
}

void C_FIELD_WINDOW::Ok(EVENT_TYPE&, std::int16_t& handled) {
  Revalidate();
  Finish(1);
  handled = 1;
}

void C_FIELD_WINDOW::Cancel(EVENT_TYPE&, std::int16_t& handled) {
  Finish(0);
  handled = 1;
}

void C_FIELD_WINDOW::Detach(EVENT_TYPE&, std::int16_t&) {
  WindowTableEntry* row = FindWindowByCommand(command);
  if (row->openWindow == this) row->openWindow = nullptr;
  Unbind();
  // With no name left, FocusRow returns null and record commands that still arrive go nowhere.
  focusName.clear();
}

EVENT_TYPE C_FIELD_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    // This command and the next come back to this method as kEventRecordAdd and
    // kEventRecordDelete, which are then passed to the control of the focused row.
    case 10002: PostEvent(kEventRecordAdd); return event.type;
    case 10003: PostEvent(kEventRecordDelete); return event.type;
    case EVT_DATA_CHANGED: modified = 1; return event.type;
    case kEventComboChosen:
      // The chosen item reports to its window; the list that holds it is the
      // field whose row has to hear of the choice (its field function).
      if (event.object != nullptr && event.object->Parent() != nullptr) {
        UI_WINDOW_OBJECT* list = event.object->Parent();
        FieldTableEntry* row = FindField(list->StringId());
        // The list must be the very control its row points at; otherwise the choice is left to the
        // base window.
        if (row->binder != nullptr && row->control == list) {
          list->Event(event);
          return event.type;
        }
      }
      return C_WINDOW::Event(event);
    case EVT_CODEPLUG_LOADED:
      for (const Bound& bound : bound_) {
        // Load works on the row, whose control belongs to the other window once that has bound it.
        if (bound.row->binder == bound.binder) bound.binder->Load(bound.row);
      }
      return event.type;
    case 30009:
    case kEventRecordAdd:
    case kEventRecordDelete:
      if (FieldTableEntry* row = FocusRow()) row->control->Event(event);
      return event.type;
    case 30011:
      if (FieldTableEntry* row = FocusRow()) row->control->Event(UI_EVENT(kEvRedisplay));
      return event.type;
    case EVT_FIELD_COMMAND: {
      // rawCode holds the row's id. The stepped fields post this command after writing a new
      // value, and the binder is told of the step here.
      FieldTableEntry* row = FieldEntryById(event.rawCode);
      if (row->binder != nullptr && row->control != nullptr)
        row->binder->Handle(row->control, event, event.type, row);
      return event.type;
    }
    case kEventFieldFocus: {
      FieldTableEntry* row = FieldEntryById(event.rawCode);
      UI_WINDOW_OBJECT* parent = row->control != nullptr ? row->control->Parent() : nullptr;
      if (parent != nullptr) {
        // The control is handed to its parent and then, if that parent is a group, the group to
        // its own parent, so that a field inside a group is reached at both levels.
        UI_EVENT show(kEvAddObject);
        show.object = row->control;
        parent->Event(show);
        if (parent->ClassId() == kClassGroup && parent->Parent() != nullptr) {
          show.object = parent;
          parent->Parent()->Event(show);
        }
      }
      return event.type;
    }
    case kEventRedrawGroup:
      if (UI_WINDOW_OBJECT* current = Current(); current != nullptr && current->ClassId() == kClassGroup) {
        current->Event(UI_EVENT(kEvRedisplay));
      }
      return event.type;
    case kEventReleaseMouse: {
      UI_EVENT release(kEvNative);
      release.nativeMessage = kNativeMouseReleased;
      Post(release);
      return event.type;
    }
    default: return C_WINDOW::Event(event);
  }
}

std::int16_t C_FIELD_WINDOW::ShowCheckResult(std::int16_t code) {
  switch (code) {
    case 0: ShowMessage(Pick<MessageId>(63, 62), Pick<MessageId>(28, 27), false); break;
    case 2: ShowMessage(Pick<MessageId>(63, 62), Pick<MessageId>(29, 28), false); break;
    case 3: ShowMessage(Pick<MessageId>(63, 62), Pick<MessageId>(30, 29), false); break;
    case 4: ShowMessage(Pick<MessageId>(51, 50), Pick<MessageId>(226, 268), false); break;
    // Code 1 and codes not listed show no message.
    default: break;
  }
  return 1;
}

std::string C_FIELD_WINDOW::BuildRangeNoteText() {
  const std::uint16_t end = Pick<std::uint16_t>(0, 81);
  std::string text;
  // At most ten notes are taken per call. The end code depends on the variant, and the window
  // title is left out when the row's window is not open.
  for (int i = 0; i < 10; ++i) {
    const std::uint16_t code = NextRangeNote();
    if (code == end) break;
    const FieldTableEntry* row = FieldEntryById(code);
    const WindowTableEntry* owner = FindWindowByCommand(row->ownerCommand);
    std::string windowText;
    if (owner->openWindow != nullptr) windowText = owner->openWindow->Title();
    if (!windowText.empty()) text += windowText + " - ";
    text += row->caption;
    text += '\n';
  }
  return text;
}

}  // namespace kvt
