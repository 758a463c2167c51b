#include "mmi/frame/c_main.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "dm/radioblk.h"
#include "dm/rawdata.h"
#include "kit/app.h"
#include "kit/codes.h"
#include "kit/display.h"
#include "kit/event.h"
#include "kit/wndmgr.h"
#include "mmi/fields/field_table.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/c_find.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/letter_case.h"
#include "mmi/frame/menu_rules.h"
#include "mmi/frame/message_numbers.h"
#include "mmi/frame/serial_setup.h"
#include "mmi/frame/window_table.h"
#include "mmi/printing/printout_window.h"
#include "mmi/tuning/c_tune.h"
#include "platform/comm.h"
#include "platform/variant.h"
#include "resfile/datafile.h"
#include "resfile/intl.h"
#include "resfile/langtab.h"
#include "rif/dazided.h"
#include "rif/errrec.h"

#if defined(KVT_VARIANT_QM230KVT)
#include "qm230/dm/chan_tab.h"
#endif

namespace kvt {

C_MAIN_WINDOW* mainWindow = nullptr;
char languageCode[3] = "en";
std::uint32_t modelFeatureMask = 0;
std::uint16_t modelFlags = 0;

namespace {

// Message numbers of the two programs.
constexpr MessageId kCaptionReadDone = Pick<MessageId>(2, 1);
constexpr MessageId kCaptionWriteDone = Pick<MessageId>(3, 2);
constexpr MessageId kTextTransferDone = Pick<MessageId>(26, 25);
constexpr MessageId kTextExit = Pick<MessageId>(10, 9);
constexpr MessageId kTextMainWindow = Pick<MessageId>(11, 10);
constexpr MessageId kTextConfigNotWritten = Pick<MessageId>(13, 12);
constexpr MessageId kTextNoScreenFile = Pick<MessageId>(15, 14);
constexpr MessageId kTextClearCodeplug = Pick<MessageId>(4, 3);
constexpr MessageId kTextLanguageFallback = Pick<MessageId>(112, 111);
constexpr MessageId kTextRadioDataChecksum = 237;  // QM470 family only
constexpr MessageId kTextPersonalityChecksum = Pick<MessageId>(238, 282);

// Exit must stay possible when the message file lacks its question: without
// it every exit would count as Cancel.
constexpr const char* kBuiltInExitQuestion = "Exit the program?";

// The previous main window while SwitchLanguage replaces it: the new window's
// first showing then leaves the carried codeplug state alone.
C_MAIN_WINDOW* replacing = nullptr;

std::uint16_t ImageWord(std::uint16_t address) {
  C_RAW_DATA* raw = workingCodeplug.GetRawData();
  if (raw == nullptr || address + 1u >= raw->GetSize()) return 0;
  return static_cast<std::uint16_t>((raw->GetByte(address) << 8) | raw->GetByte(address + 1u));
}

[[maybe_unused]] bool ChecksumValid(std::uint16_t first, std::uint16_t checksumAddress) {
  C_RAW_DATA* raw = workingCodeplug.GetRawData();
  if (raw == nullptr || checksumAddress >= raw->GetSize()) return false;
  return BLOCK_CHECKSUM::Compute(*raw, first, checksumAddress) == raw->GetByte(checksumAddress);
}

bool DataFileOpens(const std::string& name) {
  C_DATA_FILE file(name.c_str());
  return file.Error() == 0;
}

std::string TextOf(UI_WINDOW_OBJECT* object) {
  std::string text;
  if (object != nullptr) object->Information(kInfoGetText, &text);
  return text;
}

void SetTextOf(UI_WINDOW_OBJECT* object, const char* text) {
  if (object == nullptr) return;
  object->Information(kInfoSetText, const_cast<char*>(text == nullptr ? "" : text));
  if (object->Parent() != nullptr) object->Parent()->Information(kInfoFlagsChanged, nullptr);
}

// F1 on a field of an editing window, which carries no help context of its
// own: the field's topic, as Help on field finds it. Only while the main
// window is in front, so that a dialog standing over it keeps the index.
bool FieldHelpOnF1(UI_WINDOW_MANAGER& manager) {
  if (mainWindow == nullptr || manager.FrontWindow() != mainWindow || !mainWindow->AnyEditingWindowOpen()) {
    return false;
  }
  mainWindow->HelpTopicOfField();
  return true;
}

}  // namespace

// ---- Construction -----------------------------------------------------------

C_MAIN_WINDOW::C_MAIN_WINDOW(const char* windowName, const char* language) : UIW_WINDOW(windowName) {
  ResetRegions();
  mainWindow = this;
  C_DATA_FILE* screen = windowManager != nullptr ? windowManager->DefaultDataFile() : nullptr;
  if (screen == nullptr || screen->Error() != 0 || (Status() & kStatusReadError) != 0) {
    ShowMessage(kCaptionError, kTextMainWindow, false);
    failed_ = true;
    return;
  }
  modified = radioDataValid = personalityValid = 0;
  FindHandles();

  // A longer code is a caller's fault; only two characters are ever kept.
  if (language == nullptr || std::strlen(language) > 2) AssertFailed(__FILE__, __LINE__);
  std::snprintf(languageCode, sizeof languageCode, "%.2s", language == nullptr ? "en" : language);

  const std::string messageFile = "nbxmsg." + std::string(languageCode);
  C_DATA_FILE file(messageFile.c_str());
  if (file.Error() == 0) {
    auto table = std::make_unique<C_LANGUAGE_TABLE>("NBX_MSG_TABLE", &file, nullptr);
    if (table->Count() > 0) messageTable_ = std::move(table);
  }
  if (messageTable_ == nullptr) {
    // Without its texts the program could not ask or report anything.
    ShowMessage(kCaptionError, kTextMainWindow, false);
    failed_ = true;
    return;
  }
  InstallMessageTable(messageTable_.get());

  modelField_ = GetOptional("WFD_MODEL_NUMBER");
  sourceField_ = GetOptional("WFD_PERSONALITY_SOURCE");
  // The source is "radio" or the name of the file it came from.
  if (sourceField_ != nullptr) sourceField_->SetUtf8Text(true);
  SetModelText("");
  SetSourceText("");
  if constexpr (kIsKvtw) {
    versionField_ = GetOptional("WFD_CODEPLUG_VERSION");
    poolField_ = GetOptional("WFD_POOL_INFO");
    if (versionField_ != nullptr && versionField_->Parent() != nullptr) {
      UI_WINDOW_OBJECT* group = versionField_->Parent();
      for (const char* id : {"TXT_CP_VER", "TXT_POOL_INFO", "WFD_CODEPLUG_VERSION", "WFD_POOL_INFO"}) {
        if (UI_WINDOW_OBJECT* field = GetOptional(id)) group->Subtract(field);
      }
    }
    secretButton_ = GetOptional("TBB_SECRET");
    UI_WINDOW_OBJECT* toolBar = GetOptional("TOOL_BAR");
    if (secretButton_ != nullptr && toolBar != nullptr) toolBar->Subtract(secretButton_);
  }

  if (windowManager != nullptr) {
    windowManager->SetExitFunction(&C_MAIN_WINDOW::ConfirmExit);
    windowManager->Center(this);
  }
  SetNumberId(255);
  // The fixed-pitch font of the display stands for the system fixed font.
  if (display != nullptr) display->SetFixedFont("DejaVu Sans Mono", 9);
}

C_MAIN_WINDOW::~C_MAIN_WINDOW() {
  // Before the message table, which they read their texts from.
  delete helpWindow;
  delete secondHelpWindow;
  delete printDialog;
  helpWindow = secondHelpWindow = printDialog = nullptr;
  if (InstalledMessageTable() == messageTable_.get()) InstallMessageTable(nullptr);
  if (mainWindow == this) mainWindow = nullptr;
}

void C_MAIN_WINDOW::FindHandles() {
  windowMenu_ = GetOptional(kWindowMenu);
  for (const std::string& name : MovableItemNames()) {
    if (UI_WINDOW_OBJECT* item = Get(name.c_str())) items_[name] = item;
  }
}

void C_MAIN_WINDOW::ResetRegions() {
  regions_.clear();
  struct Default {
    EVENT_TYPE command;
    std::int16_t right, bottom;
  };
  static constexpr Default kvtw[] = {{20110, 70, 15},  {20100, 65, 15}, {20150, 58, 14}, {20170, 94, 12},
                                     {20180, 109, 12}, {20181, 65, 12}, {20145, 72, 8},  {20190, 66, 14},
                                     {20183, 69, 11},  {20186, 70, 13}, {20185, 67, 13}, {20187, 78, 13},
                                     {20140, 65, 12},  {20141, 71, 8},  {20161, 61, 11}, {20162, 78, 16},
                                     {20165, 71, 11},  {20164, 75, 16}, {20163, 87, 17}, {20166, 69, 6}};
  // The QM230 family keeps six places, with the sizes of its own windows.
  static constexpr Default qm230[] = {{20110, 70, 15}, {20100, 97, 20},  {20150, 96, 19},
                                      {20170, 94, 12}, {20180, 109, 12}, {20140, 72, 12}};
  auto put = [this](const auto& table) {
    for (const Default& d : table) {
      C_SCREEN_REGION region;
      region.left = 0;
      region.top = 0;
      region.right = d.right;
      region.bottom = d.bottom;
      regions_[d.command] = region;
    }
  };
  if constexpr (kIsQm230) {
    put(qm230);
  } else {
    put(kvtw);
  }
}

C_SCREEN_REGION* C_MAIN_WINDOW::RegionOf(EVENT_TYPE command) {
  auto found = regions_.find(command);
  return found == regions_.end() ? nullptr : &found->second;
}

bool C_MAIN_WINDOW::ReplacingPrevious() const { return replacing != nullptr; }

// ---- Events -------------------------------------------------------------------

EVENT_TYPE C_MAIN_WINDOW::Event(const UI_EVENT& event) {
  bool handled = true;
  EVENT_TYPE result = event.type;
  switch (event.type) {
    case kEvCloseCurrentChild:
      handled = false;
      result = CloseCurrentChild(handled);
      break;
    case kEvEnter:
      SkipToolBarFocus();
      handled = false;
      break;
    case kEvLoad:
      // On a language change the new window carries the old one's codeplug
      // state: taking a cleared codeplug here would wipe it.
      // The field captions go with the codeplug state (kept on a language change).
      if (!ReplacingPrevious()) {
        AcceptCodeplug(0, "");
        RebuildFieldLabels();
      } else if constexpr (kIsQm230) {
        // The labels are the field windows' prompts: in the new language's.
        RebuildFieldLabels();
      }
      handled = false;
      break;
    case EVT_ARRANGE: ArrangeWindows(); break;
    case EVT_RECORD_NEXT:
    case EVT_RECORD_PREVIOUS: StepFocusedWindow(event.type == EVT_RECORD_NEXT); break;
    case kCommandClearCodeplug: ClearCodeplug(); break;
    case kCommandExit: {
      UI_EVENT exit;
      exit.type = kEvAskExit;
      eventManager->Put(exit);
      break;
    }
    case kCommandHelp:
      if (auto* help = dynamic_cast<C_HELP_WINDOW*>(helpWindow)) {
        help->ShowIndexWindow();
      } else {
        SayNotAvailable(kCommandHelp);
      }
      break;
    case kCommandFieldHelp:
      if (AnyEditingWindowOpen()) {
        HelpTopicOfField();
      } else if (auto* help = dynamic_cast<C_HELP_WINDOW*>(helpWindow)) {
        // No field to ask about: the help's index answers instead of nothing.
        help->ShowIndexWindow();
      } else {
        SayNotAvailable(kCommandFieldHelp);
      }
      break;
    case kCommandUserManual:
      if constexpr (kIsQm230) {
        if (auto* manual = dynamic_cast<C_HELP_WINDOW*>(secondHelpWindow)) {
          manual->ShowIndexWindow();
        } else {
          SayNotAvailable(kCommandUserManual);
        }
      }
      break;
    case EVT_DATA_CHANGED:
      modified = 1;
      handled = false;  // the editing window in front may want it too
      break;
    case EVT_RADIO_READ_DONE: ShowMessage(kCaptionReadDone, kTextTransferDone, false); break;
    case EVT_RADIO_WRITE_DONE: ShowMessage(kCaptionWriteDone, kTextTransferDone, false); break;
    case EVT_TRANSFER_FAILED:
    case EVT_WRITE_FAILED: ShowError(errorRecord); break;
    case EVT_CODEPLUG_LOADED:
      CloseEditingWindows();
      handled = false;
      break;
    case EVT_CLOSE_WINDOW: result = CloseLastChild(event); break;
    case EVT_LANGUAGE_RELEASE: delete static_cast<C_MAIN_WINDOW*>(event.data); break;
    case EVT_PORT_CHANGED: {
      // The dialog names a device when the user gave the port another one.
      const auto device = std::static_pointer_cast<std::string>(event.payload);
      const auto index = static_cast<std::uint16_t>(event.rawCode);
      if (OpenSerialPort(index, device.get())) {
        C_CONFIG_FILE config;
        config.Open();
        const int stored = config.SetPort(index);
        // A setting that did not reach the disk is said, not passed over.
        if (config.Close() != 0 || stored == 0) ShowMessage(kCaptionError, kTextConfigNotWritten, false);
        if (device != nullptr) StoreDeviceChoice(index + 1, *device);
      }
      break;
    }
    case EVT_LANGUAGE_CHANGED: {
      auto text = std::static_pointer_cast<std::string>(event.payload);
      if (text != nullptr) {
        const std::string language = *text;
        BeginBusy();
        if (SwitchLanguage(language.c_str())) {
          if (mainWindow != nullptr) mainWindow->OpenHelpWindow();
          C_CONFIG_FILE config;
          config.Open();
          const int stored = config.SetLanguage(language.c_str());
          if (config.Close() != 0 || stored == 0) ShowMessage(kCaptionError, kTextConfigNotWritten, false);
        }
        EndBusy();
      }
      break;
    }
    case EVT_PRINT_START:
      delete printDialog;
      printDialog = nullptr;
      StartPrintout(this);
      break;
    default:
      handled = false;
      if (event.type > 10000) {
        const WindowTableEntry* row = FindWindowByCommand(event.type);
        if (row->commandCode != 0 || (event.type >= 20000 && event.type <= 21060)) {
          DispatchCommand(event.type);
          handled = true;
        }
      }
      break;
  }
  if (!handled) return UIW_WINDOW::Event(event);
  return result;
}

EVENT_TYPE C_MAIN_WINDOW::ConfirmExit(UI_WINDOW_MANAGER&) {
  // The table that ShowMessage reads.
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  bool exit = false;
  if (table != nullptr && table->Message(kTextExit, false) != nullptr) {
    exit = ShowMessage(kCaptionQuestion, kTextExit, true);
  } else {
    const char* caption = table != nullptr ? table->Message(kCaptionQuestion, false) : nullptr;
    exit = ShowMessageText(caption != nullptr ? caption : "", kBuiltInExitQuestion, true);
  }
  // The radio is left switched off and out of tuning while the program can
  // still say what went wrong.
  if (exit) CloseTuningWindows();
  return exit ? kEvExit : kEvContinue;
}

// ---- Codeplug -------------------------------------------------------------------

void C_MAIN_WINDOW::AcceptCodeplug(std::int16_t kind, const char* sourceName) {
  const std::string source = sourceName == nullptr ? "" : sourceName;
  fromRadio = source == "radio" ? 1 : 0;
  const std::int16_t loadKind = Pick<std::int16_t>(2, 3);
  bool takeParts = false;
  if (kind == 1 || kind == loadKind) {
    SetSourceText(source.c_str());
    takeParts = true;
  } else if (kind != 0) {
    AssertFailed(__FILE__, __LINE__);
  }

  bool takeRadioData = takeParts;
  bool takePersonality = takeParts;
  bool personalityTaken = false;
  if constexpr (kIsKvtw) {
    if (fromRadio && takeParts) {
      if (!ChecksumValid(kModelBlockFirst, kModelBlockChecksum) ||
          !ChecksumValid(kSoftpotBlockFirst, kSoftpotBlockChecksum) ||
          !ChecksumValid(kTuningBlockFirst, kTuningBlockChecksum)) {
        ShowMessage(kCaptionQuestion, kTextRadioDataChecksum, false);
        takeRadioData = takePersonality = false;
      } else {
        // The personality's checksums: 0..338 at 339, 640..4734 at 4735, and
        // in types 2 to 4 the data-signalling area 512..638 at 639.
        bool personalityOk = ChecksumValid(0, 339) && ChecksumValid(640, 4735);
        if (radioType >= 2 && radioType <= 4) personalityOk = personalityOk && ChecksumValid(512, 639);
        if (!personalityOk) ShowMessage(kCaptionQuestion, kTextPersonalityChecksum, false);
      }
    }
  }

  C_VALIDATION_LOG log;
  if (takeRadioData) {
    radioDataValid = workingCodeplug.radioData.Validate(log, false) == 1 ? 1 : 0;
    if (radioDataValid == 0) {
      ShowMessage(kCaptionError, kTextRadioDataInvalid, false);
    } else {
      savedCodeplug.radioData.CopyFrom(workingCodeplug.radioData);
    }
  } else {
    radioDataValid = 0;
  }

  if (takePersonality) {
    personalityTaken = true;
    bool valid = workingCodeplug.personality.Validate(log, false) == 1;
    if constexpr (kIsKvtw) {
      valid = valid && workingCodeplug.radioData.tuning.BaseFrequency().IsValid(false) == 1;
    }
    personalityValid = valid ? 1 : 0;
    if (personalityValid == 1 || ShowMessage(kCaptionQuestion, kTextPersonalityInvalid, true)) {
      savedCodeplug.radioData.CopyFrom(workingCodeplug.radioData);
      savedCodeplug.personality.CopyFrom(workingCodeplug.personality);
    } else {
      // The user refused it: the menus offer nothing of it.
      personalityTaken = false;
    }
  } else {
    personalityValid = 0;
  }

  const std::int16_t modelCode = (radioDataValid || personalityValid)
                                     ? static_cast<std::int16_t>(ImageWord(kModelBlockFirst))
                                     : std::int16_t{-1};
  const MODEL_ROW& row = FindModelByCode(modelCode);
  SetModelText(row.modelNumber);

#if defined(KVT_VARIANT_QM230KVT)
  // How many channels the model's radio holds, in both codeplugs' tables.
  const std::int32_t largeCodeplugFlag = workingCodeplug.radioData.tuning.CodeplugModeBits().Value();
  for (C_CODEPLUG_CONTAINER* codeplug : {&workingCodeplug, &savedCodeplug}) {
    if (codeplug->personality.channelTable != nullptr) {
      SetMaximumSizeByModel(*codeplug->personality.channelTable, static_cast<std::uint16_t>(modelCode),
                            largeCodeplugFlag);
    }
  }
#endif

  if constexpr (kIsQm230) {
    // Scan lists are had in the large codeplug only (image state 1).
    const bool large = workingCodeplug.GetImageState() == 1;
    UpdateMenusQm230(personalityTaken, large, row.channelSpacing == 20000, row.txLow == 300'000'000u);
    modelFlags = ModelFlagsQm230(row);
    // The binders hold the rows' flags against the 32-bit mask, whose high
    // word the model flags are.
    modelFeatureMask = static_cast<std::uint32_t>(modelFlags) << 16;
  } else {
    UpdateMenus(row, personalityTaken);
    modelFeatureMask = 1u << 31;
    modelFeatureMask |= row.matchFirst12 != 0 ? (1u << 28) : (1u << 27);
    if (row.variant != 0) modelFeatureMask |= 1u << 26;
    if (row.option != 0) modelFeatureMask |= 1u << 25;
    if (row.channelSpacing == 12500) modelFeatureMask |= 1u << 23;
  }

  UI_EVENT loaded;
  loaded.type = EVT_CODEPLUG_LOADED;
  eventManager->Put(loaded);
}

void C_MAIN_WINDOW::ClearCodeplug() {
  if (!ShowMessage(kCaptionQuestion, kTextClearCodeplug, true)) return;
  workingCodeplug.Clear();
  // No codeplug in memory: no radio type either, so the menus offer none of
  // a type's windows.
  radioType = 0;
  modified = 0;
  AcceptCodeplug(0, "");
}

void C_MAIN_WINDOW::CloseEditingWindows() {
  if (personalityValid != 0) return;
  std::vector<const char*> names;
  if constexpr (kIsQm230) {
    names = {"W_PER_RADIO", "W_PER_CHANNEL", "W_OVERVIEW", "W_SCAN", "W_SINGLE_TONE", "W_GP_LINES"};
  } else {
    names = {"W_PER_RADIO",       "WFI_PER_CHANNEL", "W_OVERVIEW",     "W_PER_SCAN",  "W_SINGLE_TONE",
             "W_GP_LINES",        "W_EMERGENCY",     "W_ENCODER_SEQS", "W_MULTICALL", "W_ENCODE_TGMS",
             "W_DECODE_NOTEBOOK", "W_AUTO_ACK",      "W_GROUP",        "W_SIG_STD",   "W_GR_REDEF"};
    if (radioType >= 2 && radioType <= 4) {
      names.insert(names.end(), {"W_XKD_RADIO_WIDE", "W_XKD_EMERGENCY", "W_SIGNALLING", "W_CALL_LIST"});
    }
    if (radioType >= 3 && radioType <= 4) names.push_back("W_XKD_STATUS");
    if (radioType == 4) names.push_back("W_VOTING_DATA");
  }
  // Really closed, not only taken off: a window left registered in the window
  // table would count as open and refuse every later file or radio command.
  for (const char* name : names) {
    if (UIW_WINDOW* child = ChildByName(name)) {
      RemoveWindowMenuItemByName(name);
      CloseChild(child);
    }
  }
  if (windowManager != nullptr) windowManager->RedisplayRegion(Region());
}

bool C_MAIN_WINDOW::AnyEditingWindowOpen() const {
  if constexpr (kIsQm230) {
    for (std::uint16_t kind = 3; kind <= 8; ++kind) {
      if (IsWindowKindOpen(kind)) return true;
    }
    return false;
  } else {
    for (std::uint16_t kind = 4; kind <= 18; ++kind) {
      if (IsWindowKindOpen(kind)) return true;
    }
    if (radioType >= 2 && radioType <= 4) {
      for (int kind : {21, 22, 24, 25}) {
        if (IsWindowKindOpen(static_cast<std::uint16_t>(kind))) return true;
      }
    }
    if (radioType >= 3 && radioType <= 4 && IsWindowKindOpen(23)) return true;
    if (radioType == 4 && IsWindowKindOpen(27)) return true;
    return false;
  }
}

// ---- Language and start-up ---------------------------------------------------------

bool C_MAIN_WINDOW::SwitchLanguage(const char* language) {
  if (language == nullptr) return true;
  std::string code = language;
  bool fallback = false;
  // A new main window takes the code as it is built; a failed one must not
  // leave it, nor the kit's tables, at a language the program is not in.
  const std::string previousCode = languageCode;
  const char* screenBase = Pick("qm470", "w_dealer");
  C_DATA_FILE* screen = nullptr;
  for (;;) {
    languageDirectory.SelectLanguage(code.c_str());
    const std::string name = std::string(screenBase) + "." + Lower(code);
    screen = new C_DATA_FILE(name.c_str());
    if (screen->Error() == 0) break;
    delete screen;
    screen = nullptr;
    if (Lower(code) == "en") {
      ShowMessage(kCaptionError, kTextNoScreenFile, false);
      return false;
    }
    code = "en";
    fallback = true;
  }

  C_MAIN_WINDOW* previous = mainWindow;
  C_DATA_FILE* previousScreen = windowManager->DefaultDataFile();
  windowManager->SetDefaultDataFile(screen);

  auto* window = new C_MAIN_WINDOW("W_MAIN_SCREEN", code.c_str());
  if (window->Failed()) {
    // The constructor has said why. The program goes on with what it had.
    delete window;
    mainWindow = previous;
    std::snprintf(languageCode, sizeof languageCode, "%.2s", previousCode.c_str());
    languageDirectory.SelectLanguage(languageCode);
    windowManager->SetDefaultDataFile(previousScreen);
    delete screen;
    if (previous != nullptr) InstallMessageTable(previous->MessageTable());
    return false;
  }
  delete previousScreen;

  if (fallback) ShowMessage(kCaptionError, kTextLanguageFallback, false);

  if (previous != nullptr) {
    const bool maximised = (previous->Status() & kStatusMaximized) != 0;
    windowManager->Subtract(previous);
    window->SetRegion(previous->Region());
    if (maximised) window->SetStatus(kStatusMaximized);
    window->modified = previous->modified;
    window->radioDataValid = previous->radioDataValid;
    window->personalityValid = previous->personalityValid;
    window->fromRadio = previous->fromRadio;
    replacing = previous;
    windowManager->Add(window);
    replacing = nullptr;
    const std::string source = previous->SourceText();
    const std::int16_t modelCode = (window->radioDataValid || window->personalityValid)
                                       ? static_cast<std::int16_t>(ImageWord(kModelBlockFirst))
                                       : std::int16_t{-1};
    const MODEL_ROW& row = FindModelByCode(modelCode);
    if constexpr (kIsQm230) {
      window->UpdateMenusQm230(!source.empty(), workingCodeplug.GetImageState() == 1, row.channelSpacing == 20000,
                               row.txLow == 300'000'000u);
    } else {
      window->UpdateMenus(row, !source.empty());
    }
    window->SetModelText(previous->ModelText().c_str());
    window->SetSourceText(source.c_str());
    if (window->versionField_ != nullptr && previous->versionField_ != nullptr) {
      SetTextOf(window->versionField_, TextOf(previous->versionField_).c_str());
    }
    UI_EVENT release;
    release.type = EVT_LANGUAGE_RELEASE;
    release.data = previous;
    window->eventManager->Put(release);
  } else {
    window->SetStatus(kStatusMaximized);
    windowManager->Add(window);
  }
  windowManager->SetExitFunction(&C_MAIN_WINDOW::ConfirmExit);
  return true;
}

bool OpenMainScreen(const char* language) { return C_MAIN_WINDOW::SwitchLanguage(language); }

void C_MAIN_WINDOW::OpenHelpWindow() {
  // A second call (a language switch) replaces the windows of the old language.
  if (windowManager != nullptr && windowManager->helpSystem != nullptr &&
      (windowManager->helpSystem == dynamic_cast<C_HELP_WINDOW*>(helpWindow) ||
       windowManager->helpSystem == dynamic_cast<C_HELP_WINDOW*>(secondHelpWindow))) {
    windowManager->helpSystem = nullptr;
  }
  delete helpWindow;
  helpWindow = nullptr;
  delete secondHelpWindow;
  secondHelpWindow = nullptr;
  const std::string base = !kIsQm230 && configModeWord == kExtendedMode ? "help2" : "help";
  auto* help = new C_HELP_WINDOW(this, kCommandFieldHelp, (base + "." + languageCode).c_str());
  helpWindow = help;
  if constexpr (kIsQm230) {
    secondHelpWindow = new C_HELP_WINDOW(this, kCommandUserManual, (std::string("nbxum.") + languageCode).c_str());
  }
  if (windowManager != nullptr) {
    windowManager->helpSystem = help;
    windowManager->SetFieldHelpFunction(&FieldHelpOnF1);
  }
}

bool OpenSerialPort(std::uint16_t portIndex, const std::string* device) {
  if (portIndex >= 4) return false;
  const int n = portIndex + 1;
  const CommDevice before = CommDeviceOf(n);
  if (device != nullptr) SetCommDevice(n, *device, CommDeviceSource::kChosen);
  // One device is opened by one port at a time: the port that holds it now
  // (this same port on another device, or another port reaching the same
  // terminal) lets go first, and is opened again when the new one fails.
  std::int16_t reopen = -1;
  if (serialPort != nullptr) {
    const COMM_PORT* driver = serialPort->DriverPort();
    if (serialPort->PortIndex() == portIndex ||
        (driver != nullptr && CommSameDevice(driver->commId, CommDevicePath(n)))) {
      reopen = serialPort->PortIndex();
      delete serialPort;
      serialPort = nullptr;
    }
  }
  auto* port = new C_SERIAL_PORT(static_cast<std::int16_t>(portIndex), 9600);
  if ((port->TakeErrors() & kPortOpenFailed) != 0) {
    delete port;
    const CommOpenFailure failure = LastCommOpenFailure();
    if (device != nullptr) {
      SetCommDevice(n, before.source == CommDeviceSource::kChosen ? before.path : "", CommDeviceSource::kChosen);
    }
    if (reopen >= 0) {
      auto* old = new C_SERIAL_PORT(reopen, 9600);
      if ((old->TakeErrors() & kPortOpenFailed) == 0) {
        serialPort = old;
      } else {
        delete old;
      }
    }
    ShowPortNotOpened(failure);
    return false;
  }
  delete serialPort;
  serialPort = port;
  return true;
}

bool LanguageFilesPresent(const char* language) {
  const std::string code = Lower(language == nullptr ? "" : language);
  if (code.empty()) return false;
  std::vector<const char*> bases = {"nbxmsg", "help", "qm470"};
  if constexpr (kIsQm230) bases = {"nbxmsg", "nbxum", "help", "w_dealer"};
  for (const char* base : bases) {
    if (!DataFileOpens(std::string(base) + "." + code)) return false;
  }
  return true;
}

void SelectCodeplugLayout() { SetCodeplugLayout(radioType); }

// ---- Status line ------------------------------------------------------------

void C_MAIN_WINDOW::SetModelText(const char* text) { SetTextOf(modelField_, text); }
void C_MAIN_WINDOW::SetSourceText(const char* text) { SetTextOf(sourceField_, text); }
std::string C_MAIN_WINDOW::ModelText() const { return TextOf(modelField_); }
std::string C_MAIN_WINDOW::SourceText() const { return TextOf(sourceField_); }

void C_MAIN_WINDOW::SetStatusCounts(std::int32_t channels, std::int32_t signalling, std::int32_t callLists) {
  char text[64] = "";
  if (radioType == 1) {
    if (channels != 0) std::snprintf(text, sizeof text, "CH %d", static_cast<int>(channels));
  } else if (radioType >= 2 && radioType <= 4) {
    if (channels != 0 || signalling != 0 || callLists != 0) {
      std::snprintf(text, sizeof text, "CH %d  SIG %d  CL %d", static_cast<int>(channels),
                    static_cast<int>(signalling), static_cast<int>(callLists));
    }
  }
  SetTextOf(poolField_, text);
}

}  // namespace kvt
