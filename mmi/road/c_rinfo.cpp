// The radio information window.

#include "mmi/road/c_rinfo.h"

#include <cstdio>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/serial_setup.h"
#include "mmi/frame/window_table.h"
#include "mmi/road/road_windows.h"
#include "platform/variant.h"
#include "resfile/langtab.h"
#include "rif/dazided.h"
#include "rif/errrec.h"
#include "rif/models.h"
#include "rif/service.h"

namespace kvt {

namespace {

// Turns the model table row and the identity elements of the working codeplug into text for a
// read-only window. The constructor decides whether the window can be used: it asks the radio for
// its software version when the codeplug came from one, looks for the fields and only then hands
// the window to its parent or the window manager. LoadData fills the fields later, with the
// version the constructor kept. Ok and Cancel both just queue a close.
constexpr const char* kModule = "mmi/c_rinfo";
constexpr const char* kFields[] = {"WFD_MODEL_NUMBER", "WFD_CP_VER",      "WFD_SERIAL_NUMBER",
                                   "WFD_SW_VER",       "WFD_DESCRIPTION", "WFD_FREQ_MIN",
                                   "WFD_RAD_POWER",    "WFD_FREQ_MAX",    "WFD_CHAN_SPC"};

std::string MessageText(MessageId number) {
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  if (table == nullptr) return "";
  const char* text = table->Message(number, false);
  return text != nullptr ? text : "";
}

// The value starts at zero, so an element whose Get writes nothing reads as 0.
std::int32_t ElementValue(C_CODEPLUG_ELEMENT& element) {
  std::int32_t value = 0;
  element.Get(value);
  return value;
}

}  // namespace

// Picks messages by their distance from a base number. With base 89, a row with matchFirst12,
// option and variant all 1 joins messages 89, 91 and 92; with option 0 the variant text is 93
// instead. A row whose matchFirst12 is not 1 starts with 90.
std::string C_RADIO_INFO_WINDOW::Description(const MODEL_ROW& row) {
  const MessageId base = Pick<MessageId>(89, 88);
  std::string text = MessageText(row.matchFirst12 == 1 ? base : static_cast<MessageId>(base + 1));
  if (row.option == 1) text += MessageText(static_cast<MessageId>(base + 2));
  if (row.variant == 1) text += MessageText(static_cast<MessageId>(row.option == 1 ? base + 3 : base + 4));
  return text;
}

std::string C_RADIO_INFO_WINDOW::Megahertz(std::uint32_t hertz) {
  char text[32];
  // 433500000 Hz gives "433.500000" here and "433.5" in the other branch, which keeps six
  // significant digits and drops trailing zeros.
  if constexpr (kIsQm230) {
    std::snprintf(text, sizeof text, "%f", static_cast<double>(hertz) / 1'000'000.0);
  } else {
    // The decimal number as a person writes it: 403, 433.5.
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(hertz) / 1'000'000.0);
  }
  return text;
}

// Any spacing other than 20000 is shown as "12.5".
std::string C_RADIO_INFO_WINDOW::Spacing(const MODEL_ROW& row) {
  return row.channelSpacing == 20000 ? "20/25" : "12.5";
}

C_RADIO_INFO_WINDOW::C_RADIO_INFO_WINDOW(UIW_WINDOW* parent, std::int32_t command)
    : C_WINDOW(FindWindowByCommand(command)->windowName) {
  bool failed = !LayoutLoaded();
  if (!failed && mainWindow != nullptr && mainWindow->fromRadio != 0) {
    // The software version is the radio's, so the radio is asked; without a
    // port that is said, not tried.
    if (serialPort == nullptr) {
      ShowPortNotOpened();
      failed = true;
    } else {
      // The service has the port for this one question; it is detached below whether or not the
      // radio answers.
      radioService.AttachPort(serialPort);
      std::string text;
      if (radioService.ReadSoftwareVersion(text) != 1) {
        ShowError(errorRecord);
        failed = true;
      } else {
        softwareVersion = text.substr(0, kSoftwareVersionTextMax);
      }
      radioService.AttachPort(nullptr);
    }
  }
  // Returning before the window is added anywhere keeps it with its creator, who must delete it.
  if (failed) {
    loadFailed = 1;
    return;
  }
  for (const char* name : kFields) {
    // A missing field is reported but does not stop the window; LoadData skips fields it cannot
    // find.
    if (GetOptional(name) == nullptr) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  }
  // At the parent's origin, its size kept.
  MoveToOrigin(this);
  SetNumberId(255);
  if (parent != nullptr) {
    parent->Add(this);
  } else if (windowManager != nullptr) {
    windowManager->Add(this);
  }
}

// Clears the table's pointer to this window, which LoadData set, so that nobody reaches a deleted
// window through it.
C_RADIO_INFO_WINDOW::~C_RADIO_INFO_WINDOW() {
  WindowTableEntry* row = FindWindowByObject(this);
  if (row->kind != 0) row->openWindow = nullptr;
}

void C_RADIO_INFO_WINDOW::LoadData(EVENT_TYPE&, std::int16_t&) {
  FindWindowByName(LayoutName().c_str())->openWindow = this;
  const MODEL_ROW& row =
      FindModelByCode(static_cast<std::int16_t>(ElementValue(workingCodeplug.radioData.model.ModelNumber)));
  auto set = [this](const char* name, const std::string& text) {
    if (UI_WINDOW_OBJECT* field = GetOptional(name)) field->SetText(text.c_str());
  };
  // Shared by the version and power texts; set receives a std::string made from it, so the second
  // use cannot change the first.
  char text[64];
  set("WFD_MODEL_NUMBER", row.modelNumber);
  std::snprintf(text, sizeof text, "%ld.%ld",
                static_cast<long>(ElementValue(workingCodeplug.radioData.model.VersionMajor)),
                static_cast<long>(ElementValue(workingCodeplug.radioData.model.VersionMinor)));
  set("WFD_CP_VER", text);
  // Stays null if the element gives no text, which then shows as an empty field.
  const char* serial = nullptr;
  workingCodeplug.radioData.model.SerialNumber.GetText(serial);
  set("WFD_SERIAL_NUMBER", serial != nullptr ? serial : "");
  set("WFD_SW_VER", softwareVersion);
  set("WFD_DESCRIPTION", Description(row));
  set("WFD_FREQ_MIN", Megahertz(row.txLow));
  set("WFD_FREQ_MAX", Megahertz(row.txHigh));
  std::snprintf(text, sizeof text, "%d - %d", row.minPower, row.maxPower);
  set("WFD_RAD_POWER", text);
  set("WFD_CHAN_SPC", Spacing(row));
}

// The close goes through the event queue, so the window is not taken down inside its own handler.
void C_RADIO_INFO_WINDOW::Close() {
  UI_EVENT close(EVT_CLOSE_WINDOW);
  eventManager->Put(close);
}

void C_RADIO_INFO_WINDOW::Cancel(EVENT_TYPE&, std::int16_t&) { Close(); }
void C_RADIO_INFO_WINDOW::Ok(EVENT_TYPE&, std::int16_t&) { Close(); }

UIW_WINDOW* BuildRadioInfoWindow(C_MAIN_WINDOW* main, std::int32_t command) {
  return new C_RADIO_INFO_WINDOW(main, command);
}

}  // namespace kvt
