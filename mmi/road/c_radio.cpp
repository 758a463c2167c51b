// The radio transfer window: questions, radio checks, then the transfer with
// its progress bar.

#include "mmi/road/c_radio.h"

#include <chrono>
#include <cstdio>
#include <new>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "dm/validrec.h"
#include "kit/codes.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/serial_setup.h"
#include "mmi/frame/window_table.h"
#include "mmi/road/road_windows.h"
#include "platform/variant.h"
#include "rif/dazided.h"
#include "rif/models.h"
#include "rif/radmem.h"
#include "rif/service.h"
#include "vud/rovididu.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/c_radio";
constexpr MessageId kTextWriteRadio = 21;
// The same number in both programs: the question asked before a whole
// image whose radio data are not valid is written.
constexpr MessageId kTextWriteDataInvalid = 23;
constexpr MessageId kTextUnknownModel = Pick<MessageId>(236, 270);
constexpr MessageId kTextModelMismatch = Pick<MessageId>(73, 72);
constexpr MessageId kTextMajorDiffers = 401;
constexpr MessageId kTextVersion = Pick<MessageId>(223, 281);
constexpr MessageId kTextRadioKind = Pick<MessageId>(400, 265);
constexpr MessageId kTextNotReady = Pick<MessageId>(234, 280);
constexpr MessageId kTextEditorWithChanges = 6;
constexpr MessageId kTextNoRadioData = 880;

constexpr std::size_t kBarLength = 50;

bool transferRunning = false;
// The one transfer window there may be: a second Read or Write queued behind
// the first (a double click) is dropped while it exists.
const C_RADIO_TRANSFER_WINDOW* transferWindow = nullptr;

// The model row of a model reply: up to two bytes are a model code (high
// byte first), a longer text is a model number.
const MODEL_ROW& ModelOfReply(const std::string& reply) {
  if (reply.size() < 3) {
    std::uint16_t code = 0;
    if (!reply.empty()) code = static_cast<std::uint16_t>(static_cast<std::uint8_t>(reply[0]) << 8);
    if (reply.size() > 1) code = static_cast<std::uint16_t>(code | static_cast<std::uint8_t>(reply[1]));
    return FindModelByCode(static_cast<std::int16_t>(code));
  }
  return FindModelByNumber(reply.c_str());
}

std::int32_t ElementValue(C_CODEPLUG_ELEMENT& element) {
  std::int32_t value = 0;
  element.Get(value);
  return value;
}

const MODEL_ROW& CodeplugModel() {
  return FindModelByCode(static_cast<std::int16_t>(ElementValue(workingCodeplug.radioData.model.ModelNumber)));
}

// Serial numbers compared as texts: blanks and NULs that fill the field
// after the number do not count.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

std::string CodeplugSerialNumber() {
  const char* text = nullptr;
  workingCodeplug.radioData.model.SerialNumber.GetText(text);
  return Trimmed(text != nullptr ? text : "");
}

// Both parts of the working codeplug checked into a log of their own,
// without notification: 1 for the personality, 2 for the radio data, 0 when
// both are valid.
[[maybe_unused]] int FirstInvalidPart() {
  C_VALIDATION_LOG log;
  if (workingCodeplug.personality.Validate(log, false) != 1) return 1;
  if (workingCodeplug.radioData.Validate(log, false) != 1) return 2;
  return 0;
}

bool RadioDataValid() {
  C_VALIDATION_LOG log;
  return workingCodeplug.radioData.Validate(log, false) == 1;
}

// A model reply for a question: the model number the table gives, else the
// reply itself, as text when it is readable and in hex when it is a code.
std::string ModelReplyText(const MODEL_ROW& row, const std::string& reply) {
  if (row.modelCode != 0) return row.modelNumber;
  bool readable = reply.size() >= 3;
  for (const char c : reply) readable = readable && c >= 0x20 && c < 0x7F;
  if (readable) return reply;
  std::string hex = "model code";
  char digits[4];
  for (const char c : reply) {
    std::snprintf(digits, sizeof digits, " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    hex += digits;
  }
  return hex;
}

// The codeplug version reply as major and minor; 2.2 counts as 4.
bool ReadVersion(int& major, int& minor) {
  std::string text;
  if (radioService.ReadCodeplugVersion(text) != 1) return false;
  return std::sscanf(text.c_str(), "%d %d", &major, &minor) == 2;
}

class PortAttachment {
public:
  PortAttachment() { radioService.AttachPort(serialPort); }
  ~PortAttachment() { radioService.AttachPort(nullptr); }
  PortAttachment(const PortAttachment&) = delete;
  PortAttachment& operator=(const PortAttachment&) = delete;
};

}  // namespace

bool C_RADIO_TRANSFER_WINDOW::TransferRunning() { return transferRunning; }

std::string C_RADIO_TRANSFER_WINDOW::ProgressBarText(std::int16_t percent) {
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  const std::size_t done = static_cast<std::size_t>(percent) * kBarLength / 100;
  return std::string(done, '|') + std::string(kBarLength - done, ' ');
}

bool C_RADIO_TRANSFER_WINDOW::CheckVersionPair() {
  std::string text;
  if (radioService.ReadCodeplugVersion(text) != 1) return false;
  float version = 0;
  if (std::sscanf(text.c_str(), "%f", &version) != 1) return false;
  const int whole = static_cast<int>(version);
  return whole == 1 || whole == 2;
}

bool C_RADIO_TRANSFER_WINDOW::CheckRadioKind() {
  int major = 0;
  int minor = 0;
  if (!ReadVersion(major, minor)) return false;
  if (major == 2 && minor == 2) major = 4;
  std::string reply;
  if (radioService.ReadModelCode(reply) != 1) return false;
  // The same lookup as the model check: a radio that answers with its model
  // number must not fail here for want of a code.
  const MODEL_ROW& row = ModelOfReply(reply);
  return row.modelCode != 0 && major == row.radioKind;
}

bool C_RADIO_TRANSFER_WINDOW::CheckInfoFlag() {
#if defined(KVT_VARIANT_QM230KVT)
  return true;
#else
  return radioService.ReadInfoFlag(0) == 1;
#endif
}

bool C_RADIO_TRANSFER_WINDOW::CheckSoftwareVersion(const char* text) {
  if (text == nullptr) return false;
  char letter = 0;
  int number = 0;
  int second = 0;
  int third = 0;
  if (std::sscanf(text, "%c%d%*c%d%*c%d", &letter, &number, &second, &third) < 2) return false;
  return letter == 'D' && number == 1;
}

void C_RADIO_TRANSFER_WINDOW::Refuse(std::int16_t caption, std::int16_t text) {
  ShowMessage(caption, text, false);
  failed_ = true;
}

void C_RADIO_TRANSFER_WINDOW::Ask(std::int16_t caption, std::int16_t text) {
  if (!ShowMessage(caption, text, true)) failed_ = true;
}

C_RADIO_TRANSFER_WINDOW::C_RADIO_TRANSFER_WINDOW(UIW_WINDOW*, std::int32_t command)
    : C_WINDOW(FindWindowByCommand(command)->windowName), command_(command) {
  isWrite = command == kCommandRadioRead ? 0 : 1;
  kind = command == kCommandRadioWrite ? kTransferPersonality : kTransferWhole;
  if (command != kCommandRadioRead && command != kCommandRadioWrite && command != kCommandRadioWrite2) {
    AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
    loadFailed = 1;
    return;
  }
  // Two transfers never share the line, and one asks the radio once.
  if (transferRunning || transferWindow != nullptr) {
    loadFailed = 1;
    return;
  }
  // Nothing is asked for a transfer that has no port to go through.
  if (serialPort == nullptr) {
    ShowPortNotOpened();
    failed_ = true;
  }

  if (!failed_) {
    if (isWrite == 0) {
      if (mainWindow != nullptr && mainWindow->modified != 0) Ask(kCaptionQuestion, kTextDiscardChanges);
    } else if (command == kCommandRadioWrite2 && !RadioDataValid()) {
      // The whole image carries the radio's own alignment: without valid
      // radio data in memory it would write blanks over it.
      Refuse(kCaptionError, kTextNoRadioData);
    } else if constexpr (kIsQm230) {
      StoreAllWindows();
      if (FirstInvalidPart() != 0) Ask(kCaptionQuestion, kTextPersonalityInvalid);
    } else {
      // The stun state is cleared when the write starts, once everything
      // has been agreed: a write that is refused here changes nothing.
      Ask(kCaptionQuestion, kTextWriteRadio);
      if (!failed_) {
        C_VALIDATION_LOG log;
        if (workingCodeplug.personality.Validate(log, false) != 1) {
          Ask(kCaptionQuestion, kTextPersonalityInvalid);
        } else if (workingCodeplug.radioData.Validate(log, false) != 1) {
          Ask(kCaptionQuestion, kTextWriteDataInvalid);
        }
      }
    }
  }

  if (!failed_) {
    if (command != kCommandRadioWrite2) {
      Interrogate();
    } else {
      IdentityQuestion();
    }
  }
  if constexpr (kIsQm230) {
    if (!failed_ && isWrite != 0 && IsWindowKindOpen(2) && mainWindow != nullptr && mainWindow->modified != 0) {
      Ask(kCaptionQuestion, kTextEditorWithChanges);
    }
  }

  if (!failed_ && !LayoutLoaded()) failed_ = true;

  if (!failed_) {
    percentField_ = Get("WFP_PERCENT_COMPLETE");
    if (percentField_ == nullptr) {
      AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
      failed_ = true;
    }
  }
  if (!failed_) {
    stream.reset(new (std::nothrow) C_RADIO_STREAM(
        serialPort, [this](std::int16_t percent) { return RadioTransferProgress(percent); }));
    if (stream != nullptr) store.reset(new (std::nothrow) C_RADIO_STORE(stream.get()));
    // Said only when the objects were wanted and could not be had, not
    // after a refusal.
    if (stream == nullptr || store == nullptr) Refuse(kCaptionError, kTextNoResources);
  }
  if (!failed_ && isWrite == 0) PrepareRead();

  if (failed_) {
    loadFailed = 1;
    return;
  }
  transferWindow = this;
  if (windowManager != nullptr) {
    windowManager->Center(this);
    windowManager->Add(this);
  }
}

void C_RADIO_TRANSFER_WINDOW::Interrogate() {
  PortAttachment attached;
  std::string reply;
  if (radioService.ReadModelCode(reply) != 1) {
    failed_ = true;
    return;
  }
  const MODEL_ROW& radioModel = ModelOfReply(reply);
  if (radioModel.modelCode == 0) {
    Refuse(kCaptionQuestion, kTextUnknownModel);
    return;
  }
  if (command_ == kCommandRadioWrite) {
    const MODEL_ROW& codeplugModel = CodeplugModel();
    if (std::string(radioModel.modelNumber) != codeplugModel.modelNumber) {
      Refuse(kCaptionError, kTextModelMismatch);
      return;
    }
    if constexpr (kIsKvtw) {
      std::string version;
      if (radioService.ReadCodeplugVersion(version) != 1) {
        failed_ = true;
        return;
      }
      int major = 0;
      if (std::sscanf(version.c_str(), "%d", &major) != 1 ||
          major != ElementValue(workingCodeplug.radioData.model.VersionMajor)) {
        Refuse(kCaptionError, kTextMajorDiffers);
        return;
      }
    }
  }
  if constexpr (kIsKvtw) {
    if (!CheckVersionPair()) {
      Refuse(kCaptionError, kTextVersion);
      return;
    }
    if (!CheckRadioKind()) {
      Refuse(kCaptionError, kTextRadioKind);
      return;
    }
    if (!CheckInfoFlag()) Refuse(kCaptionError, kTextNotReady);
  } else {
    // The QM230 family's kind check: the radio's codeplug version must be
    // one that the program reads.
    if (!CheckVersionPair()) Refuse(kCaptionError, kTextRadioKind);
  }
}

// The whole image carries the radio's own alignment and identity: before it
// goes to a radio that is not the one the codeplug names, the user is asked.
// A new radio may well differ, so this asks and does not refuse.
void C_RADIO_TRANSFER_WINDOW::IdentityQuestion() {
  PortAttachment attached;
  std::string model;
  std::string serial;
  if (radioService.ReadModelCode(model) != 1 || radioService.ReadSerialNumber(serial) != 1) {
    failed_ = true;
    return;
  }
  const MODEL_ROW& radioModel = ModelOfReply(model);
  const MODEL_ROW& codeplugModel = CodeplugModel();
  const std::string codeplugSerial = CodeplugSerialNumber();
  const bool sameModel = radioModel.modelCode != 0 && radioModel.modelCode == codeplugModel.modelCode;
  serial = Trimmed(serial);
  if (sameModel && serial == codeplugSerial) return;
  const char* caption = nullptr;
  if (const C_MESSAGE_TABLE* table = InstalledMessageTable()) caption = table->Message(kCaptionQuestion, false);
  const std::string radioName = ModelReplyText(radioModel, model);
  const std::string text = "The radio connected is " + radioName + " with serial number \"" + serial +
                           "\"; the codeplug in memory is for " + codeplugModel.modelNumber +
                           " with serial number \"" + codeplugSerial +
                           "\". Writing the whole codeplug replaces the radio's own data. Write it all the same?";
  if (!ShowMessageText(caption != nullptr ? caption : "", text, true)) failed_ = true;
}

void C_RADIO_TRANSFER_WINDOW::PrepareRead() {
  // The QM230 family's store finds its layout in the image itself.
  if constexpr (kIsQm230) return;
  int major = 0;
  int minor = 0;
  {
    PortAttachment attached;
    std::string text;
    if (radioService.ReadCodeplugVersion(text) != 1) {
      failed_ = true;
      return;
    }
    if (std::sscanf(text.c_str(), "%d %d", &major, &minor) != 2) {
      AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
      Refuse(kCaptionError, kTextVersion);
      return;
    }
  }
  std::int16_t type = static_cast<std::int16_t>(major == 2 && minor == 2 ? 4 : major);
  if (type == 2) {
    if (minor == 1) type = 3;
    if (minor > 1) {
      Refuse(kCaptionError, kTextVersion);
      return;
    }
  }
  // The type takes effect when the read starts; a read that never starts
  // leaves the type and the layout in memory as they are.
  newRadioType_ = type;
}

C_RADIO_TRANSFER_WINDOW::~C_RADIO_TRANSFER_WINDOW() {
  if (transferWindow == this) transferWindow = nullptr;
  store.reset();
  stream.reset();
  WindowTableEntry* row = FindWindowByObject(this);
  if (row->kind != 0) row->openWindow = nullptr;
}

bool C_RADIO_TRANSFER_WINDOW::HoldBack(const UI_EVENT& event) const {
  // The window is modal, so new input reaches only it; what waits is what
  // was queued before the transfer began (a second click, a dialog's OK) and
  // what the program put meanwhile. None of it may run inside the transfer:
  // it waits for the end, in its order.
  return event.target != this;
}

void C_RADIO_TRANSFER_WINDOW::KeepForLater(const UI_EVENT& event) {
  UI_EVENT held = event;
  // Put back later, an untargeted command or notice would go to whatever is
  // in front then (the next transfer window, say): it is the main window's.
  // A close keeps its sender, so that it closes the window that asked, and
  // the exit requests stay the kit's.
  const bool routedByKit =
      held.type == kEvClose || held.type == kEvAskExit || held.type == kEvExit || held.type == kEvQuit;
  if (held.target == nullptr && !routedByKit && mainWindow != nullptr) held.target = mainWindow;
  heldBack_.push_back(held);
}

std::int16_t C_RADIO_TRANSFER_WINDOW::RadioTransferProgress(std::int16_t percent) {
  if (percent < 0 || percent > 100) AssertFailed(kModule, static_cast<std::uint16_t>(__LINE__));
  // Called before every 32-byte request: the bar is redrawn when it moves
  // (50 steps), and the kit's events are taken when it moved or some 20 ms
  // have passed. Repainting and pumping Qt before each request cost more
  // per request than the bytes of a short reply take on the line.
  const std::string bar = ProgressBarText(percent);
  const auto now = std::chrono::steady_clock::now();
  const bool barMoved = bar != shownBar_;
  if (!barMoved && now - lastPoll_ < kPollInterval) return static_cast<std::int16_t>(kGetEmpty);
  lastPoll_ = now;
  if (barMoved && percentField_ != nullptr) {
    shownBar_ = bar;
    percentField_->SetText(bar.c_str());
  }
  if (eventManager == nullptr || windowManager == nullptr) return static_cast<std::int16_t>(kGetEmpty);
  UI_EVENT event;
  while (eventManager->Get(event, kGetNoWait) == 0) {
    // A close of this window (its close box, Escape) is dropped: it closes
    // itself when the transfer ends. One put with no sender at all would
    // close whatever is in front when it ran later.
    if (event.type == kEvClose &&
        (event.target == this || (event.target == nullptr && (event.origin == this || event.origin == nullptr)))) {
      continue;
    }
    if (HoldBack(event)) {
      KeepForLater(event);
      continue;
    }
    windowManager->Event(event);
  }
  return static_cast<std::int16_t>(kGetEmpty);
}

EVENT_TYPE C_RADIO_TRANSFER_WINDOW::Event(const UI_EVENT& event) {
  if (event.type == kEvEnter && !started_) {
    started_ = true;
    UI_EVENT start(EVT_OK);
    start.target = this;
    eventManager->Put(start);
  } else if (event.type == kEvLoad) {
    started_ = false;
  } else if (event.type == EVT_OK && !transferRunning && store != nullptr) {
    RunTransfer();
  }
  return UIW_WINDOW::Event(event);
}

void C_RADIO_TRANSFER_WINDOW::RunTransfer() {
  transferRunning = true;
  // Drawn before the transfer holds the thread.
  UI_EVENT redisplay(kEvRedisplay);
  UIW_WINDOW::Event(redisplay);

  // The notices are the main window's, whatever window is in front or has
  // the focus when they arrive; the close is this window's own.
  auto queue = [](EVENT_TYPE type) {
    UI_EVENT event(type);
    if (type != kEvClose) event.target = mainWindow;
    eventManager->Put(event);
  };
  // The port may have been replaced since the window was built.
  stream->AttachPort(serialPort);
  const std::int32_t notice = isWrite != 0 ? EVT_WRITE_FAILED : EVT_TRANSFER_FAILED;
  if (serialPort == nullptr) {
    ShowPortNotOpened();
    queue(kEvClose);
    queue(notice);
  } else if (isWrite != 0) {
#if !defined(KVT_VARIANT_QM230KVT)
    // A written radio starts unstunned.
    workingCodeplug.personality.radioWide.StunState.Set(0);
    workingCodeplug.UpdateChecksums();
#endif
    if (store->Save(kind) != 0) {
      queue(kEvClose);
      queue(EVT_WRITE_FAILED);
    } else {
      {
        PortAttachment attached;
        radioService.ResetRadio();
      }
      if (mainWindow != nullptr) mainWindow->modified = 0;
      queue(kEvClose);
      queue(EVT_RADIO_WRITE_DONE);
    }
  } else {
    previousRadioType = radioType;
    if constexpr (kIsKvtw) radioType = newRadioType_;
    SelectCodeplugLayout();
    if (store->Load(kind) != 0) {
      radioType = previousRadioType;
      SelectCodeplugLayout();
      queue(kEvClose);
      queue(EVT_TRANSFER_FAILED);
    } else {
      if (mainWindow != nullptr) mainWindow->modified = 0;
      queue(kEvClose);
      queue(EVT_RADIO_READ_DONE);
      if (mainWindow != nullptr) mainWindow->AcceptCodeplug(static_cast<std::int16_t>(kind), "radio");
    }
  }
  stream->AttachPort(nullptr);
  transferRunning = false;
  // What the user did meanwhile runs now, in its order.
  std::vector<UI_EVENT> held;
  held.swap(heldBack_);
  for (const UI_EVENT& event : held) eventManager->Put(event);
}

UIW_WINDOW* BuildRadioTransferWindow(C_MAIN_WINDOW* main, std::int32_t command) {
  return new C_RADIO_TRANSFER_WINDOW(main, command);
}

// ---- The radio data-type dialog ------------------------------------------

C_RADIO_DATA_TYPE_WINDOW::C_RADIO_DATA_TYPE_WINDOW(std::int32_t command) : C_DIALOG_WINDOW(command) {
  if (!LayoutLoaded()) return;
  list = GetOptional("WFI_DATA_TYPE");
  if (list == nullptr) {
    AssertFailed("mmi/c_radio", 5070);
    loadFailed = 1;
    return;
  }
  // A choice that would start nothing is not offered.
  for (const char* id : {"WFP_ALL", "WFP_NETWORK", "WFP_PERSONALITY"}) {
    if (CommandOfChoice(id) != 0) continue;
    if (UI_WINDOW_OBJECT* item = GetOptional(id)) {
      list->Subtract(item);
      delete item;
    }
  }
  Show();
}

std::int32_t C_RADIO_DATA_TYPE_WINDOW::CommandOfChoice(const char* itemId) {
  const std::string id = itemId != nullptr ? itemId : "";
  // The whole codeplug is what every read takes.
  if (id == "WFP_ALL") return kCommandRadioRead;
  return 0;
}

EVENT_TYPE C_RADIO_DATA_TYPE_WINDOW::Event(const UI_EVENT& event) {
  switch (event.type) {
    case EVT_OK:
      // Nothing chosen: the dialog stays.
      Start(list != nullptr ? list->Current() : nullptr);
      return event.type;
    default: return C_DIALOG_WINDOW::Event(event);
  }
}

bool C_RADIO_DATA_TYPE_WINDOW::Start(UI_WINDOW_OBJECT* choice) {
  const std::int32_t start = choice != nullptr ? CommandOfChoice(choice->StringId()) : 0;
  if (start == 0) return false;
  Close();
  eventManager->Put(UI_EVENT(start));
  return true;
}

EVENT_TYPE C_RADIO_DATA_TYPE_WINDOW::FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE) {
  if (field != nullptr && field->Parent() == list &&
      (event.type == kEvActivate || event.type == kEvDoubleSelect)) {
    Start(field);
  }
  return 0;
}

UIW_WINDOW* BuildRadioDataTypeWindow(C_MAIN_WINDOW*, std::int32_t command) {
  return new C_RADIO_DATA_TYPE_WINDOW(command);
}

}  // namespace kvt
