#pragma once
// C_RADIO_TRANSFER_WINDOW: reads the codeplug from the radio or writes it to
// the radio, behind the questions and radio checks that come first, with a
// progress bar while the transfer runs.
//
// Ownership: the window owns its radio memory stream and the radio store on
// it (deleted with the window, store first). The window manager owns the
// window once it is on the screen; one that failed is deleted by its creator.
// The serial port is borrowed from serialPort for the window's life.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/event.h"
#include "mmi/fields/c_dialog.h"
#include "mmi/fields/c_window.h"

namespace kvt {

class C_RADIO_STREAM;
class C_RADIO_STORE;

class C_RADIO_TRANSFER_WINDOW : public C_WINDOW {
public:
  // command 20040 (read), 20050 (write the personality) or 21030 (write the
  // whole image). The parent is not used: the window stands by itself.
  C_RADIO_TRANSFER_WINDOW(UIW_WINDOW* parent, std::int32_t command);
  ~C_RADIO_TRANSFER_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;

  // The radio memory stream's callback before each request: the bar, then
  // the events that wait. Percent outside 0..100 is an assertion and is held
  // to the bar's ends.
  std::int16_t RadioTransferProgress(std::int16_t percent);

  // The radio checks. Each one talks to the radio through radioService,
  // which the caller has attached; true when the radio passes.
  static bool CheckVersionPair();
  static bool CheckRadioKind();
  static bool CheckInfoFlag();
  // The software version text must start with "D1".
  static bool CheckSoftwareVersion(const char* text);

  // The bar text for a percentage: 50 characters, '|' for the part done.
  static std::string ProgressBarText(std::int16_t percent);

  // True while a transfer runs (between its start and its end).
  static bool TransferRunning();

  std::int16_t previousRadioType = 0;
  std::uint16_t isWrite = 0;
  std::uint16_t kind = 0;

private:
  void Interrogate();
  void IdentityQuestion();
  void PrepareRead();
  void RunTransfer();
  void Refuse(std::int16_t caption, std::int16_t text);
  void Ask(std::int16_t caption, std::int16_t text);
  bool HoldBack(const UI_EVENT& event) const;
  void KeepForLater(const UI_EVENT& event);

  std::int32_t command_ = 0;
  std::int16_t newRadioType_ = 0;
  bool failed_ = false;
  bool started_ = false;
  UI_WINDOW_OBJECT* percentField_ = nullptr;
  // What the bar shows, and when the kit's events were last taken.
  static constexpr std::chrono::milliseconds kPollInterval{20};
  std::string shownBar_;
  std::chrono::steady_clock::time_point lastPoll_{};
  std::unique_ptr<C_RADIO_STREAM> stream;
  std::unique_ptr<C_RADIO_STORE> store;
  // Events that arrived during the transfer and may not run inside it; they
  // are put back on the queue, in their order, when it ends.
  std::vector<UI_EVENT> heldBack_;
};

// C_RADIO_DATA_TYPE_WINDOW (QM230 family): what to take from the radio.
// Each choice it offers starts the transfer it names; it offers only those
// the radio store can make (a read always takes the whole codeplug, and
// the network part has no area of its own). Owned by the window manager
// once shown.
class C_RADIO_DATA_TYPE_WINDOW : public C_DIALOG_WINDOW {
public:
  explicit C_RADIO_DATA_TYPE_WINDOW(std::int32_t command);
  EVENT_TYPE Event(const UI_EVENT& event) override;
  // Enter on a choice, or a double click, is OK.
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  // The choice the dialog starts: closes it and puts the command; false
  // (nothing done) for a choice that starts none.
  bool Start(UI_WINDOW_OBJECT* choice);
  // The command the choice starts, 0 for none.
  static std::int32_t CommandOfChoice(const char* itemId);

  UI_WINDOW_OBJECT* list = nullptr;
};

}  // namespace kvt
