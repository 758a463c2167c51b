#pragma once
// C_DECODER_WINDOW: the eight 5-tone decoders, one at a time on a notebook of
// four pages.
//
// Ownership: the window owns its image holder and the work copy of the current
// decoder built on it; the fields belong to the kit window. It edits the
// working codeplug's decoder table in place and copies the eight decoders to
// or from the saved codeplug on OK and Cancel.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "mmi/fields/bindings.h"
#include "mmi/fields/c_window.h"
#include "mmi/fivetone/sequence_fields.h"

#if defined(KVT_VARIANT_KVTW)

namespace kvt {

class C_CODEPLUG_IMAGE;
class C_DECODER_RECORD;
class C_MAIN_WINDOW;

class C_DECODER_WINDOW : public C_WINDOW {
public:
  C_DECODER_WINDOW(C_MAIN_WINDOW* owner, std::int32_t commandCode);
  ~C_DECODER_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  std::int32_t ExchangeInteger(UI_WINDOW_OBJECT* integerField, C_CODEPLUG_ELEMENT* element,
                               std::int16_t direction) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  // The decoder (1..8) the next LoadData shows; nothing is reloaded here.
  virtual void SetDecoderNumber(std::int16_t number);

  // direction 1: fields -> window record; 0: window record -> fields.
  void ExchangeRecord(std::int16_t direction);
  void Navigate(EVENT_TYPE event);
  void LoadCurrent();
  void StoreCurrent();
  // 0 at most three marks in each row; 1 refused; 2 corrected by the user.
  std::int16_t CheckPositionRows(std::int16_t decoder);
  // 1 when the digit field's text is not acceptable.
  std::int16_t CheckDigits();
  void ShowDecoderLabel(UI_WINDOW_OBJECT* field);
  void MakeEftSpin();
  EVENT_TYPE SequenceFieldEvent(EVENT_TYPE code);
  EVENT_TYPE EftFieldEvent(EVENT_TYPE code);

  std::int16_t CurrentDecoder() const { return currentDecoder_; }

private:
  C_MAIN_WINDOW* mainWindow_;
  std::int32_t commandCode_;
  std::unique_ptr<C_CODEPLUG_IMAGE> imageHolder_;
  std::unique_ptr<C_DECODER_RECORD> windowRecord_;
  // Every field but the digits, the mark rows and the EFT, on the window
  // record.
  FieldBindings bindings_;
  std::array<UI_WINDOW_OBJECT*, 4> first_{}, previous_{}, label_{}, next_{}, last_{};
  std::array<UI_WINDOW_OBJECT*, 4> okButton_{}, cancelButton_{}, nextPage_{}, previousPage_{};
  UI_WINDOW_OBJECT* digitField_ = nullptr;
  PLACE_ROW groupRow_{};
  PLACE_ROW identityRow_{};
  UI_WINDOW_OBJECT* eftField_ = nullptr;
  std::int16_t currentDecoder_ = 1;
  std::int16_t decoderCount_ = 8;
  std::string digitBuffer_;
};

}  // namespace kvt

#endif
