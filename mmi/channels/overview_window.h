// C_OVERVIEW_WINDOW: every channel in one table (frequencies and squelch), edited in place.
#pragma once
// One row per channel. The row the kit binds is exchanged through the window
// record straight into the working channel pool (the channel table in the
// QM230 family); OK commits every channel to the saved codeplug, Cancel takes
// every channel back from it.
//
// Ownership: the main window owns the overview once the dispatcher has added
// it; the table, its row template and header are the window's children. The
// destructor takes the window out of its window-table row.

#include <cstdint>

#include "mmi/channels/channel_window.h"

namespace kvt {

class C_MAIN_WINDOW;
class UIW_TABLE;

class C_OVERVIEW_WINDOW : public C_CHANNEL_WINDOW {
public:
  C_OVERVIEW_WINDOW(std::int32_t command, UI_WINDOW_OBJECT* opener);
  ~C_OVERVIEW_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  std::int16_t ExchangePage(std::int16_t flag) override;
  void StoreCurrent() override;

  // The table's user functions: the header shows the row's channel number,
  // the row template exchanges the row's channel as the kit binds, leaves
  // or confirms it.
  static EVENT_TYPE HeaderFunction(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code);
  static EVENT_TYPE RowFunction(UI_WINDOW_OBJECT* object, UI_EVENT& event, EVENT_TYPE code);

  UIW_TABLE* table = nullptr;
  UI_WINDOW_OBJECT* rowTemplate = nullptr;
  UI_WINDOW_OBJECT* rowHeader = nullptr;
  std::uint16_t channelCount = 0;
  UI_WINDOW_OBJECT* txFrequency = nullptr;
  UI_WINDOW_OBJECT* rxFrequency = nullptr;
  UI_WINDOW_OBJECT* txMode = nullptr;
  UI_WINDOW_OBJECT* rxMode = nullptr;
  UI_WINDOW_OBJECT* txCode = nullptr;
  UI_WINDOW_OBJECT* rxCode = nullptr;
  std::int32_t command;
  UI_WINDOW_OBJECT* opener;

private:
  void FindRowFields();
  // A KQ mode on one side and a DKQ mode on the other: asks, then makes
  // both sides alike (OK) or shows the row as stored again (Cancel).
  void CheckKqAgainstDkq();
  // The channel of the table's current row into the window record, and the
  // window record back into it; 0 without a current row.
  std::uint16_t CurrentChannel() const;
  void ExchangeCode(UI_WINDOW_OBJECT* modeField, UI_WINDOW_OBJECT* codeField, C_CODEPLUG_ELEMENT& code,
                    std::int16_t flag);
  // Every channel 1..channelCount from the working codeplug into the saved
  // one (commit), or back from the saved one.
  void CopyAllChannels(bool commit);
  // Stores the shown row, then shows it as stored.
  void StoreAndReload();
};

UIW_WINDOW* BuildOverviewWindow(C_MAIN_WINDOW* opener, std::int32_t command);

}  // namespace kvt
