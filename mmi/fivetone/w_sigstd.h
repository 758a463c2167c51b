#pragma once
// C_SIG_STD_WINDOW: the two user-defined 5-tone signalling standards of a
// QM470 codeplug (a tone duration, a minimum and a maximum tone time and
// twelve tone frequencies each), one at a time, switched with the record
// buttons. It takes the channel-window base for its construction and place,
// none of its channel paging: the shown standard lives in a window table;
// every switch stores it into the working codeplug; OK commits both
// standards to savedCodeplug, Cancel copies both back.
//
// Ownership: the window owns its image holder and the reference element,
// table and record built on it (declared after the holder, so they go
// first). The window belongs to the main window it is added to.

#include <array>
#include <cstdint>

#include "dm/cp_image.h"
#include "dm/e_bf8.h"
#include "dm/fivetone.h"
#include "mmi/channels/channel_window.h"

namespace kvt {

class C_MAIN_WINDOW;

#if defined(KVT_VARIANT_KVTW)
class C_SIG_STD_WINDOW : public C_CHANNEL_WINDOW {
public:
  C_SIG_STD_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_SIG_STD_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  // The standard shown from the next LoadData on (1 or 2; the printout's
  // choice). Nothing is reloaded here.
  virtual void SetTableNumber(std::int16_t number);

  // direction 1: the fields into the window table; 0: the other way. It
  // takes the base's slot: this window has no channels to commit.
  void ExchangeAll(std::int16_t direction) override;
  // 10011 next and 10012 last show standard 2, 10013 previous and 10014
  // first standard 1; the shown one is stored first.
  void Navigate(EVENT_TYPE event);
  void ShowTableNumber();

  std::int16_t TableNumber() const { return tableNumber_; }

private:
  static C_TONE_DEFINITION_TABLE& WorkingTable(std::int16_t number);
  static C_TONE_DEFINITION_TABLE& SavedTable(std::int16_t number);

  C_MAIN_WINDOW* owner_;
  std::int32_t command_;
  C_CODEPLUG_IMAGE toneImage_;
  // The level of the record that carries a tone between its field and the
  // window table. The table's own minimum time sets the tone's amplitude
  // when the record is copied into it.
  C_BF8_ELEMENT reference_{&toneImage_, 0, 0, 0, 255, 1, 0xFF};
  C_TONE_DEFINITION_TABLE table_{&toneImage_, 52};
  C_TONE_DEFINITION_RECORD record_{&toneImage_, 104, &reference_};
  std::array<UI_WINDOW_OBJECT*, kToneDefinitionEntries> tones_{};
  UI_WINDOW_OBJECT* duration_ = nullptr;
  UI_WINDOW_OBJECT* minimumTime_ = nullptr;
  UI_WINDOW_OBJECT* maximumTime_ = nullptr;
  UI_WINDOW_OBJECT* okButton_ = nullptr;
  UI_WINDOW_OBJECT* cancelButton_ = nullptr;
  UI_WINDOW_OBJECT* first_ = nullptr;
  UI_WINDOW_OBJECT* previous_ = nullptr;
  UI_WINDOW_OBJECT* next_ = nullptr;
  UI_WINDOW_OBJECT* last_ = nullptr;
  UI_WINDOW_OBJECT* number_ = nullptr;
  std::uint16_t toneIndex_ = 0;
  std::int16_t tableNumber_ = 1;
};
#endif

}  // namespace kvt
