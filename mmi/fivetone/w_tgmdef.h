#pragma once
// C_TELEGRAM_WINDOW: the 16 5-tone telegrams, each a row of three lists that
// pick the encoder sequences it sends in turn.
//
// Ownership: the window owns its image holder and the private copy of the
// telegram table built on it; the fields belong to the kit window, which finds
// them by name whenever it loads or stores. The working codeplug's table
// changes only on OK and Cancel.

#include <cstdint>
#include <memory>

#include "mmi/fields/c_window.h"

#if defined(KVT_VARIANT_KVTW)

namespace kvt {

class C_CODEPLUG_IMAGE;
class C_ENCODER_TELEGRAM_TABLE;
class C_MAIN_WINDOW;

class C_TELEGRAM_WINDOW : public C_WINDOW {
public:
  static constexpr int kTelegrams = 16;
  static constexpr int kPositions = 3;

  C_TELEGRAM_WINDOW(C_MAIN_WINDOW* owner, std::int32_t commandCode);
  ~C_TELEGRAM_WINDOW() override;

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  // direction 1: fields -> window table, with the notice when a row was
  // closed up; 0: window table -> fields.
  void ExchangeAll(std::int16_t direction);
  void LoadTelegram(int n);
  // 1 when the row had an empty position before a chosen one and was closed up.
  std::int16_t StoreTelegram(int n);
  // Makes item s (0 none, 1..16 sequence s) of telegram n's position k current.
  void SelectItem(int n, int k, int s);
  std::int32_t SelectedNumber(int n, int k);

  C_ENCODER_TELEGRAM_TABLE& WindowTable() { return *windowTable_; }

private:
  UI_WINDOW_OBJECT* Field(int n, int k);

  std::unique_ptr<C_CODEPLUG_IMAGE> imageHolder_;
  std::unique_ptr<C_ENCODER_TELEGRAM_TABLE> windowTable_;
  C_MAIN_WINDOW* mainWindow_;
  std::int32_t commandCode_;
};

}  // namespace kvt

#endif
