#pragma once
// C_PER_SCAN_WINDOW: the QM230 family's scan window, scan lists A and B side
// by side (large codeplug only). Its fields edit the working codeplug's scan
// configurations A and B and the scan start and priority channel alerts;
// OK commits them into the saved codeplug, Cancel restores them from it.
//
// Ownership: the main window owns the window once it is added. The window
// borrows the configurations and alerts of both codeplugs, which live while
// it is open: a codeplug load, which rebuilds them, is refused while an
// editing window is open.

#include <cstdint>
#include <vector>

#include "mmi/fields/c_window.h"

namespace kvt {

// The QM230 family's own: the QM470 family's window of this name is another.
#if defined(KVT_VARIANT_QM230KVT)

class C_CODEPLUG_ELEMENT;

class C_PER_SCAN_WINDOW : public C_WINDOW {
public:
  // A codeplug without scan lists (the small mode) leaves the window
  // failed; its creator deletes it.
  C_PER_SCAN_WINDOW(UIW_WINDOW* owner, EVENT_TYPE command);
  ~C_PER_SCAN_WINDOW() override;

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  // The store-all step stores nothing of this window: its fields reach the
  // working codeplug on OK.
  void StoreData() override {}
  void Detach(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;

  // direction 1: fields to the working codeplug; 0: the other way.
  void ExchangeAll(std::int16_t direction);
  // The saved codeplug's lists and alerts := the working one's; true when
  // any of them differed.
  bool CommitLists();

  enum class Kind : std::uint8_t { kCheck, kOption, kChannel, kValue };
  struct Binding {
    UI_WINDOW_OBJECT* field;
    C_CODEPLUG_ELEMENT* element;
    Kind kind;
  };
  const std::vector<Binding>& Bindings() const { return bindings_; }

private:
  void Bind(const char* name, C_CODEPLUG_ELEMENT* element, Kind kind, std::int32_t maximum);

  std::uint16_t command_;
  std::vector<Binding> bindings_;
};

UIW_WINDOW* BuildScanWindowQm230(class C_MAIN_WINDOW* mainWindow, std::int32_t command);

#endif

}  // namespace kvt
