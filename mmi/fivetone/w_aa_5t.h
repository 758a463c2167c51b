#pragma once
// C_AUTO_ACK_WINDOW: the eight auto-acknowledge entries of a QM470 codeplug,
// one at a time, paged with first/previous/next/last buttons. The shown entry
// lives in a window record; every page turn stores it into the working
// table. Opening drops the working table's uncommitted changes; OK commits
// all eight entries to savedCodeplug, Cancel copies them back.
//
// Ownership: the window owns its image holder and the record on it (the
// record is declared after the holder, so it goes first).

#include <cstdint>

#include "dm/cp_image.h"
#include "dm/fivetone.h"
#include "mmi/radiowide/editor_window.h"

namespace kvt {

#if defined(KVT_VARIANT_KVTW)

class C_AUTO_ACK_WINDOW : public C_EDITOR_WINDOW {
public:
  C_AUTO_ACK_WINDOW(C_MAIN_WINDOW* owner, std::int32_t command);
  ~C_AUTO_ACK_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  // The entry shown from the next LoadData on (1..8; the printout's choice).
  virtual void SetEntryNumber(std::int16_t number);

  // direction 1: the fields into the window record; 0: the other way.
  void ExchangeRecord(std::int16_t direction);
  // 10011 next, 10012 last, 10013 previous, 10014 first; the shown entry is
  // stored first.
  void Navigate(EVENT_TYPE event);
  void LoadCurrent();
  void StoreCurrent();
  void ShowEntryLabel();

  std::uint16_t CurrentEntry() const { return current_; }

private:
  C_CODEPLUG_IMAGE image_;
  C_AUTO_ACK_RECORD record_{&image_, 0};
  std::uint16_t current_ = 1;
  UI_WINDOW_OBJECT* okButton_ = nullptr;
  UI_WINDOW_OBJECT* cancelButton_ = nullptr;
  UI_WINDOW_OBJECT* label_ = nullptr;
  UI_WINDOW_OBJECT* first_ = nullptr;
  UI_WINDOW_OBJECT* previous_ = nullptr;
  UI_WINDOW_OBJECT* next_ = nullptr;
  UI_WINDOW_OBJECT* last_ = nullptr;
  UI_WINDOW_OBJECT* led_ = nullptr;
  UI_WINDOW_OBJECT* channelFree_ = nullptr;
  UI_WINDOW_OBJECT* sidetones_ = nullptr;
  UI_WINDOW_OBJECT* revert_ = nullptr;
  UI_WINDOW_OBJECT* delay_ = nullptr;
  UI_WINDOW_OBJECT* telegram_ = nullptr;
};
#endif

}  // namespace kvt
