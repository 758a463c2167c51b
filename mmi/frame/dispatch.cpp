// The command dispatcher: a command code becomes a window, or brings the open
// one to the front.

#include <cstdio>
#include <map>
#include <string>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "kit/display.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/channels/overview_window.h"
#include "mmi/channels/pool_dialogs.h"
#include "mmi/channels/w_chan.h"
#include "mmi/fields/c_window.h"
#include "mmi/fivetone/tone_windows.h"
#include "mmi/fivetone/fivetone_windows.h"
#include "mmi/frame/c_find.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_main_parts.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/startup.h"
#include "mmi/frame/window_table.h"
#include "mmi/printing/print_dialog.h"
#include "mmi/radiowide/radiowide_windows.h"
#include "mmi/radiowide/w_radio.h"
#include "mmi/radiowide/w_scan.h"
#include "mmi/road/road_windows.h"
#include "mmi/tuning/tnbathrs.h"
#include "mmi/tuning/tnbiavlt.h"
#include "mmi/tuning/rssi_thresholds.h"
#include "mmi/tuning/tnvltlim.h"
#include "mmi/tuning/tune_windows.h"
#include "mmi/xkd/xkd_window.h"
#include "platform/variant.h"
#include "resfile/langtab.h"

namespace kvt {

namespace {

constexpr MessageId kCaptionCommand = Pick<MessageId>(98, 97);
constexpr MessageId kTextNotOpened = Pick<MessageId>(40, 39);
constexpr MessageId kCaptionEditorsOpen = Pick<MessageId>(222, 264);
constexpr MessageId kTextCloseEditors = Pick<MessageId>(221, 263);
constexpr std::int32_t kMinimumFreeResources = 35;

std::int32_t NoResourceShortage(std::int32_t) { return 100; }
FreeResourcesProbe freeResources = &NoResourceShortage;

UIW_WINDOW* BuildStartupWindow(C_MAIN_WINDOW*, std::int32_t) { return new C_STARTUP_WINDOW(); }

// The window classes this program has so far, by command. Every other row of
// the window table says that its window is not there yet.
std::map<std::int32_t, WindowBuilder>& Builders() {
  static std::map<std::int32_t, WindowBuilder> builders = {
    {kCommandStartup, &BuildStartupWindow},
    // The technician's main road.
    {kCommandRadioRead, &BuildRadioTransferWindow},
    {kCommandRadioWrite, &BuildRadioTransferWindow},
    {kCommandRadioWrite2, &BuildRadioTransferWindow},
    {kCommandRadioInfo, &BuildRadioInfoWindow},
    {kCommandLog, &BuildLogWindow},
    {kCommandFileOpen, &BuildFileDialog},
    {kCommandFileSave, &BuildFileDialog},
    {kCommandConfigure, &BuildConfigWindow},
    {kCommandProgramDefault, &BuildSerialNumberWindow},
    {kCommandPrint, &BuildPrintDialog},
    // The 5-tone digit windows (the QM470 family's window table alone has
    // their commands).
    {kCommandDecoder, &BuildDecoderWindow},
    {kCommandEncoderSequences, &BuildEncoderWindow},
    {kCommandTelegrams, &BuildTelegramWindow},
    {kCommandMulticall, &BuildMulticallWindow},
    // The alignment windows with measurement procedures of their own.
    {kCommandBiasVoltage, &BuildTuneWindow<C_BIAS_VOLTAGE_WINDOW>},
    {kCommandBiasVoltage2, &BuildTuneWindow<C_BIAS_VOLTAGE_WINDOW>},
    {kCommandBatteryThresholds, &BuildTuneWindow<C_BATTERY_THRESHOLDS_WINDOW>},
    {kCommandControlVoltageLimit, &BuildTuneWindow<C_VOLTAGE_LIMIT_WINDOW>},
#if defined(KVT_VARIANT_QM230KVT)
    // The QM230 family's own windows.
    {kCommandPerRadio, &BuildPerRadioWindowQm230},
    {kCommandSignallingStandards, &BuildFieldWindowQm230},  // its single tones
    {kCommandGpLines, &BuildFieldWindowQm230},
    {kCommandScan, &BuildScanWindowQm230},
    {kCommandFindField, &BuildFindFieldWindow},
    {kCommandFileNew, &BuildNewCodeplugWindow},
    {kCommandRadioDialog, &BuildRadioDataTypeWindow},
    {kCommandAddChannel, &BuildAddChannelDialog},
    {kCommandDeleteChannel, &BuildDeleteChannelDialog},
#endif
#if defined(KVT_VARIANT_KVTW)
    // XKD data signalling.
    {kCommandXkdRadioWide, &BuildXkdRadioWideWindow},
    {kCommandXkdEmergency, &BuildXkdEmergencyWindow},
    {kCommandXkdStatus, &BuildXkdStatusWindow},
    {kCommandSignallingSystems, &BuildSignallingWindow},
    {kCommandCallList, &BuildCallListWindow},
    // The received-signal thresholds, captured from the radio's readings.
    {kCommandRssiThresholds, &BuildTuneWindow<C_RSSI_THRESHOLDS_WINDOW>},
    // The add and delete dialogs of the three pools.
    {kCommandAddChannel, &BuildAddChannelDialog},
    {kCommandAddChannels, &BuildAddChannelDialog},
    {kCommandAddSignalling, &BuildAddSignallingDialog},
    {kCommandAddCallList, &BuildAddCallListDialog},
    {kCommandDeleteChannel, &BuildDeleteChannelDialog},
    {kCommandDeleteChannels, &BuildDeleteChannelDialog},
    {kCommandDeleteSignalling, &BuildDeleteSignallingDialog},
    {kCommandDeleteCallList, &BuildDeleteCallListDialog},
#endif
  };
  // The channel window: the QM470 family's notebook, the QM230 family's page.
  static const bool channelWindows = builders.emplace(kCommandPerChannel, &BuildPerChannelWindow).second;
  (void)channelWindows;
  // The overview of every channel, in both programs.
  static const bool overviewAdded = builders.emplace(kCommandOverview, &BuildOverviewWindow).second;
  (void)overviewAdded;
  static const bool radioWideAdded = [] {
    for (const auto& [command, builder] : RadioWideBuilders()) builders.emplace(command, builder);
    return true;
  }();
  (void)radioWideAdded;
  static const bool toneWindowsAdded = [] {
    for (const auto& [command, builder] : ToneWindowBuilders()) builders.emplace(command, builder);
    return true;
  }();
  (void)toneWindowsAdded;
  static const bool tuningAdded = [] {
    for (const auto& [command, builder] : TuningWindowBuilders()) builders.emplace(command, builder);
    return true;
  }();
  (void)tuningAdded;
  return builders;
}

// Commands that are refused while an editing window holds a private copy of
// a block: 1 for file, radio, print and configuration, 0 for add and delete.
int RefusalFlag(std::int32_t command) {
  switch (command) {
    case kCommandFileOpen:
    case kCommandFileSave:
    case kCommandRadioRead:
    case kCommandRadioWrite:
    case kCommandRadioWrite2:
    case kCommandPrint:
    case kCommandConfigure: return 1;
    // A new codeplug rebuilds what the open editors are bound to (the scan
    // lists among them); the two part reads replace the codeplug as a read does.
    case kCommandFileNew:
    case kCommandRadioRead2:
    case kCommandRadioRead3: return kIsQm230 ? 1 : -1;
    case kCommandAddChannel:
    case kCommandDeleteChannel: return 0;
    case kCommandAddChannels:
    case kCommandAddSignalling:
    case kCommandAddCallList:
    case kCommandDeleteChannels:
    case kCommandDeleteSignalling:
    case kCommandDeleteCallList: return kIsQm230 ? -1 : 0;
    default: return -1;
  }
}

bool LayoutFailed(UIW_WINDOW* window) {
  if ((window->Status() & kStatusReadError) != 0) return true;
  auto* programWindow = dynamic_cast<C_WINDOW*>(window);
  return programWindow != nullptr && programWindow->loadFailed != 0;
}

// The names of the two overview/per-channel items that exclude each other.
const char* PerChannelName() { return Pick("WFI_PER_CHANNEL", "W_PER_CHANNEL"); }

}  // namespace

FreeResourcesProbe SetFreeResourcesProbe(FreeResourcesProbe probe) {
  FreeResourcesProbe old = freeResources;
  freeResources = probe != nullptr ? probe : &NoResourceShortage;
  return old == &NoResourceShortage ? nullptr : old;
}

WindowBuilder C_MAIN_WINDOW::SetWindowBuilder(std::int32_t command, WindowBuilder builder) {
  auto& builders = Builders();
  WindowBuilder old = nullptr;
  if (auto found = builders.find(command); found != builders.end()) old = found->second;
  if (builder == nullptr) {
    builders.erase(command);
  } else {
    builders[command] = builder;
  }
  return old;
}

bool IsWindowKindOpen(std::uint16_t kind) {
  for (WindowTableEntry* row = FirstWindowEntry(); row->kind != 0; row = NextWindowEntry()) {
    if (row->kind == kind && row->openWindow != nullptr) return true;
  }
  return false;
}

std::int16_t RefuseIfEditorsOpen(std::int16_t) {
  if (mainWindow == nullptr || !mainWindow->AnyEditingWindowOpen()) return 0;
  ShowMessage(kCaptionEditorsOpen, kTextCloseEditors, false);
  return 1;
}

void SetWindowRegion(UIW_WINDOW* window, const C_SCREEN_REGION& region) {
  if (window == nullptr || UI_WINDOW_OBJECT::display == nullptr) return;
  const std::int32_t cw = UI_WINDOW_OBJECT::display->cellWidth;
  const std::int32_t ch = UI_WINDOW_OBJECT::display->cellHeight;
  UI_REGION pixels;
  pixels.left = static_cast<std::int16_t>(region.left * cw);
  pixels.top = static_cast<std::int16_t>(region.top * ch);
  pixels.right = static_cast<std::int16_t>((region.right + 1) * cw - 1);
  pixels.bottom = static_cast<std::int16_t>((region.bottom + 1) * ch - 1);
  window->SetRegion(pixels);
  window->Information(kInfoFlagsChanged, nullptr);
}

void StoreAllWindows() {
  for (WindowTableEntry* row = FirstWindowEntry(); row->kind != 0; row = NextWindowEntry()) {
    if (row->openWindow == nullptr) continue;
    // Every editing window is a C_WINDOW, whose StoreData writes its fields
    // into the working codeplug.
    if (auto* window = dynamic_cast<C_WINDOW*>(row->openWindow)) {
      window->StoreData();
    }
  }
  workingCodeplug.Validate();
  RefillLogWindow();
}

void C_MAIN_WINDOW::AddToScreen(UIW_WINDOW* window) {
  if (window == nullptr || windowManager == nullptr) return;
  windowManager->Center(window);
  windowManager->Add(window);
}

void C_MAIN_WINDOW::AddToMainWindow(UIW_WINDOW* window) {
  if (window == nullptr) return;
  Add(window);
}

void C_MAIN_WINDOW::SayNotAvailable(EVENT_TYPE command, bool never) {
  // Name the command as the user chose it: the text of its menu item.
  std::string what;
  for (UI_WINDOW_OBJECT* item : FindItemsByValue(this, command)) {
    what = ItemText(item);
    if (!what.empty()) break;
  }
  while (!what.empty() && what.back() == '.') what.pop_back();
  if (what.empty()) what = "Command " + std::to_string(command);
  const char* caption = messageTable_ != nullptr ? messageTable_->Message(kCaptionCommand, false) : nullptr;
  ShowMessageText(
      caption != nullptr ? caption : "",
      what + (never ? ": this program has no such window; it belongs to the other radio family's program."
                    : ": this window is not available in this version of the program yet."),
      false);
}

EVENT_TYPE C_MAIN_WINDOW::DispatchCommand(EVENT_TYPE code) {
  WindowTableEntry* row = FindWindowByCommand(code);
  if (row->commandCode == 0) {
    // A command of the menus without a row of its own in this program.
    if (code >= 20000 && code <= 21060 && !FindItemsByValue(this, code).empty()) SayNotAvailable(code);
    return code;
  }

  if (row->openWindow != nullptr) {
    UIW_WINDOW* open = row->openWindow;
    if (IsTuningKind(row->kind)) {
      windowManager->Add(open);
    } else {
      AddToMainWindow(open);
    }
    if ((open->Status() & kStatusMinimized) != 0) {
      UI_EVENT restore;
      restore.type = kEvRestore;
      open->Event(restore);
    }
    if (code == kCommandLog) StoreAllWindows();
    return code;
  }

  BeginBusy();
  for (std::int32_t which = 0; which < 3; ++which) {
    if (freeResources(which) < kMinimumFreeResources && code != kCommandExit) {
      ShowMessage(kCaptionError, kTextNoResources, false);
      EndBusy();
      return code;
    }
  }

  const bool dialog = row->kind == kKindDialog;
  if (dialog) {
    const int flag = RefusalFlag(code);
    if (flag >= 0 && RefuseIfEditorsOpen(static_cast<std::int16_t>(flag)) == 1) {
      EndBusy();
      return 0;
    }
    if (code == kCommandLog) StoreAllWindows();
  }

  // Rows that build nothing in this program, as the table says.
  const bool buildsNothing =
      (kIsKvtw && (row->kind == 15 || (dialog && (code == kCommandFileNew || code == kCommandFindField ||
                                                  code == kCommandRadioRead2 || code == kCommandRadioRead3 ||
                                                  code == kCommandRadioWrite3 || code == kCommandRadioWrite4 ||
                                                  code == kCommandRadioWrite5))));
  if (buildsNothing) {
    EndBusy();
    // A menu item that is offered answers when chosen.
    if (!FindItemsByValue(this, code).empty()) SayNotAvailable(code, true);
    return code;
  }
  if (kIsKvtw && code == kCommandRadioDialog) {
    ShowMessage(kCaptionCommand, kTextNotOpened, false);
    EndBusy();
    return code;
  }

  auto builder = Builders().find(code);
  if (builder == Builders().end()) {
    EndBusy();
    SayNotAvailable(code);
    return code;
  }

  const bool perChannel = std::string(row->windowName) == PerChannelName();
  const bool overview = std::string(row->windowName) == "W_OVERVIEW";
  // The two never stand open together: each greys the other's item while it
  // is being built and while it is open.
  if (perChannel) SetItemEnabled("M_OVERVIEW", false);
  if (overview) SetItemEnabled("M_PER_CHANNEL", false);
  const bool waitCursor = perChannel || overview;
  if (waitCursor) eventManager->DeviceState(kDeviceCursor, kCursorWait);

  UIW_WINDOW* window = builder->second(this, code);

  if (window != nullptr && !dialog) {
    if (IsTuningKind(row->kind)) {
      // The same refusal test as every other kind, before the window is
      // shown: once shown, a tuning window has put the radio in tuning mode.
      if (LayoutFailed(window)) {
        delete window;
        window = nullptr;
      } else {
        const char* title = nullptr;
        if constexpr (kIsQm230) {
          if (code == kCommandBiasVoltage2) title = "Bias Voltage 2";
          if (code == kCommandDeviationLimit20kHz) title = "Deviation Limit (20KHz)";
          if (code == kCommandModulationBalance20kHz) title = "Modulation Balance(20KHz)";
          if (code == kCommandSquelch2) title = "Squelch(20KHz)";
        } else {
          if (code == kCommandBiasVoltage2 && messageTable_) title = messageTable_->Message(278, false);
          if (code == kCommandSquelch2 && messageTable_) title = messageTable_->Message(215, false);
        }
        if (title != nullptr) SetTitleText(window, title);
        AddToScreen(window);
      }
    } else if (row->kind != kKindRadioInfo && !LayoutFailed(window)) {
      if (C_SCREEN_REGION* region = RegionOf(code)) SetWindowRegion(window, *region);
      if (waitCursor) eventManager->DeviceState(kDeviceCursor, kCursorNormal);
      AddToMainWindow(window);
    }
  }
  if (waitCursor) eventManager->DeviceState(kDeviceCursor, kCursorNormal);

  bool opened = false;
  if (window == nullptr) {
    if (!IsTuningKind(row->kind)) ShowMessage(kCaptionCommand, kTextNotOpened, false);
  } else if (LayoutFailed(window)) {
    // The window has said why it refuses. One that went on the screen all
    // the same is closed as the kit closes it, so that its detach step runs;
    // one that did not is only deleted.
    if (window->IsAttached()) {
      window->Close();
    } else {
      delete window;
    }
    if (code == kCommandPrint) printDialog = nullptr;
  } else if (row->openWindow != nullptr) {
    // The Window menu lists the main window's children; a window standing on
    // the screen by itself would leave an entry behind when it closes.
    if (row->openWindow->Parent() == this) AddWindowMenuItem(TitleText(row->openWindow).c_str(), code);
    opened = true;
  }
  // A window that did not open must not leave its partner's item greyed.
  if (perChannel && !opened) SetItemEnabled("M_OVERVIEW", true);
  if (overview && !opened) SetItemEnabled("M_PER_CHANNEL", true);

  EndBusy();
  return code;
}

}  // namespace kvt
