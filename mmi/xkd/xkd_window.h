// XkdWindow, XkdBlockWindow, XkdPoolWindow: the share of the XKD editing windows.
#pragma once
// What the XKD editing windows share, on the editing-window base (window-table
// row, queued events): their private image and the bindings of their fields;
// the edit pattern of a window on one record of the personality (a private
// copy: OK commits it to the saved codeplug, Cancel takes the saved one back);
// and that of a window paging through a pool. Also the builders of the five
// XKD windows.
//
// Ownership: the main window owns each window once the dispatcher has added
// it (a print view is owned by whoever built it). A window owns its private
// image and the record built on it; the bindings borrow the record's
// elements and the window's fields. The destructor takes the window out of
// its row.

#include <cstdint>
#include <memory>

#include "dm/c_nbx_co.h"
#include "dm/cp_image.h"
#include "mmi/fields/bindings.h"
#include "mmi/fields/c_window.h"
#include "mmi/frame/commands.h"
#include "mmi/radiowide/editor_window.h"
#include "mmi/xkd/pool_pager.h"

namespace kvt {

class C_MAIN_WINDOW;

class XkdWindow : public C_EDITOR_WINDOW {
public:
  XkdWindow(C_MAIN_WINDOW* owner, std::int32_t command);
  ~XkdWindow() override;

  FieldBindings& Bindings() { return bindings_; }
  C_MAIN_WINDOW* Owner() const { return mainWindow_; }

protected:
  // The button named sends value when pressed (a paging or page button).
  void MakeSender(const char* button, EVENT_TYPE value);
  // The field by name, or an assertion of module at line.
  UI_WINDOW_OBJECT* Need(const char* name, const char* module, std::uint16_t line);

  std::unique_ptr<C_CODEPLUG_IMAGE> image_;
  FieldBindings bindings_{{}};
};

// A window on one record of the personality: Record has a constructor on
// an image holder and CopyFrom; recordOf gives a codeplug's record.
template <typename Record>
class XkdBlockWindow : public XkdWindow {
public:
  using RecordOf = Record& (*)(C_CODEPLUG_CONTAINER&);

  XkdBlockWindow(C_MAIN_WINDOW* owner, std::int32_t command, RecordOf recordOf)
      : XkdWindow(owner, command), recordOf_(recordOf), record_(std::make_unique<Record>(image_.get())) {}

  void LoadData(EVENT_TYPE&, std::int16_t& handled) override {
    // Opening drops what the working codeplug holds uncommitted of the record.
    recordOf_(workingCodeplug).CopyFrom(recordOf_(savedCodeplug));
    record_->CopyFrom(recordOf_(workingCodeplug));
    Register();
    PrepareFields();
    SetNumberId(255);
    ExchangeAll(0);
    PostRedisplay();
    handled = 1;
  }
  void StoreData() override { ExchangeAll(1); }
  void Ok(EVENT_TYPE&, std::int16_t& handled) override {
    ExchangeAll(1);
    recordOf_(workingCodeplug).CopyFrom(*record_);
    recordOf_(savedCodeplug).CopyFrom(recordOf_(workingCodeplug));
    Post(EVT_DATA_CHANGED);
    Post(EVT_CLOSE_WINDOW);
    handled = 1;
  }
  void Cancel(EVENT_TYPE&, std::int16_t& handled) override {
    recordOf_(workingCodeplug).CopyFrom(recordOf_(savedCodeplug));
    Post(EVT_CLOSE_WINDOW);
    handled = 1;
  }

  Record& Private() { return *record_; }

protected:
  // What a window takes off or changes before its first exchange.
  virtual void PrepareFields() {}

  void ExchangeAll(std::int16_t direction) {
    record_->CopyFrom(recordOf_(workingCodeplug));
    bindings_.Exchange(direction);
    recordOf_(workingCodeplug).CopyFrom(*record_);
  }

  RecordOf recordOf_;
  std::unique_ptr<Record> record_;
};

// A window on the records of a pool of the working codeplug, one at a time
// on an edit record of its private image, paged with buttons: a move stores
// the record on show first, OK commits the whole pool, Cancel takes the
// saved pool back.
class XkdPoolWindow : public XkdWindow {
public:
  using MakeRecord = std::unique_ptr<C_POOL_RECORD> (*)(C_CODEPLUG_IMAGE* holder);
  XkdPoolWindow(C_MAIN_WINDOW* owner, std::int32_t command, PoolPager::PoolOf poolOf, MakeRecord makeRecord);
  ~XkdPoolWindow() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

protected:
  // The end of LoadData: an empty pool says message 409 and closes the
  // window (false); otherwise the saved pool is taken back and the current
  // record shown.
  bool LoadPool();
  void Navigate(EVENT_TYPE type);

  virtual void ExchangeRecord(std::int16_t direction) = 0;
  virtual void ShowRecordNumber() = 0;
  // True when the record on show must not be stored (the window has said
  // why); moves and OK then wait.
  virtual bool RefuseStore() { return false; }
  virtual void AfterMove() {}
  // Events of the window's own, after the kit's and the edit pattern's.
  virtual void OtherEvent(const UI_EVENT&) {}

  // Before the pager, which borrows it.
  std::unique_ptr<C_POOL_RECORD> poolRecord_;

public:
  // Record numbers (1-based): the printout sets current before LoadData.
  PoolPager pager;
};

// The dispatcher's builders (commands 20161 to 20165).
UIW_WINDOW* BuildXkdRadioWideWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildXkdEmergencyWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildXkdStatusWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildSignallingWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);
UIW_WINDOW* BuildCallListWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);

}  // namespace kvt
