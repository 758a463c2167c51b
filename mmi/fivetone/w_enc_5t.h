#pragma once
// C_ENCODER_WINDOW: the 16 5-tone encoder sequences, eight to a page of a
// two-page notebook: the digits, the extended first tone and the pretime of
// each.
//
// Ownership: the window owns its image holder and the work copy of one
// sequence built on it; the fields belong to the kit window. It edits the
// working codeplug's sequence table and copies the 16 entries to or from the
// saved codeplug on OK and Cancel.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "mmi/fields/c_window.h"

#if defined(KVT_VARIANT_KVTW)

namespace kvt {

class C_CODEPLUG_IMAGE;
class C_ENCODER_SEQUENCE_RECORD;
class C_MAIN_WINDOW;

class C_ENCODER_WINDOW : public C_WINDOW {
public:
  static constexpr int kSequences = 16;

  C_ENCODER_WINDOW(std::int32_t commandCode, C_MAIN_WINDOW* owner);
  ~C_ENCODER_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  std::int32_t ExchangeValue(UI_WINDOW_OBJECT* field, C_CODEPLUG_ELEMENT* element,
                             std::int16_t direction) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  // direction 1: the 16 rows of fields -> working table; 0: the other way.
  void ExchangeAll(std::int16_t direction);
  void ExchangeDigits(UI_WINDOW_OBJECT* field, std::int16_t direction);
  void LoadRecord();
  void StoreRecord();
  // 1 when the field's text is not acceptable; the replacement goes to the
  // digit buffer.
  std::int16_t CheckDigits(UI_WINDOW_OBJECT* field);
  void NormaliseDigits(UI_WINDOW_OBJECT* field);
  // 1 when all 16 fields are acceptable.
  std::int16_t CheckAllSequences();
  EVENT_TYPE DigitFieldEvent(UI_WINDOW_OBJECT* field, EVENT_TYPE code);

private:
  // The spin controls in place of the EFT and pretime placeholders.
  void MakeSpins();

  std::unique_ptr<C_CODEPLUG_IMAGE> imageHolder_;
  std::unique_ptr<C_ENCODER_SEQUENCE_RECORD> windowRecord_;
  C_MAIN_WINDOW* mainWindow_;
  std::int32_t commandCode_;
  std::array<UI_WINDOW_OBJECT*, kSequences> sequenceFields_{};
  std::array<UI_WINDOW_OBJECT*, kSequences> eftFields_{};
  std::array<UI_WINDOW_OBJECT*, kSequences> pretimeFields_{};
  std::array<UI_WINDOW_OBJECT*, 8> buttons_{};
  std::int16_t currentSequence_ = 1;
  std::string digitBuffer_;
};

}  // namespace kvt

#endif
