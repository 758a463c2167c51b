#pragma once
// C_MULTICALL_WINDOW: the two multicall configurations, one at a time: the
// variable digit positions and the range and lockout of each variable digit.
//
// Ownership: the window owns its image holder and the work copy of the shown
// configuration built on it; the fields belong to the kit window. It edits the
// working codeplug's two multicall blocks and copies both to or from the
// saved codeplug on OK and Cancel.

#include <array>
#include <cstdint>
#include <memory>

#include "mmi/fields/c_window.h"
#include "mmi/fivetone/sequence_fields.h"

#if defined(KVT_VARIANT_KVTW)

namespace kvt {

class C_CODEPLUG_IMAGE;
class C_MULTICALL_BLOCK;
class C_MAIN_WINDOW;

class C_MULTICALL_WINDOW : public C_WINDOW {
public:
  static constexpr std::int16_t kConfigurations = 2;

  C_MULTICALL_WINDOW(C_MAIN_WINDOW* owner, std::int32_t commandCode);
  ~C_MULTICALL_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  std::int32_t ExchangeOption(UI_WINDOW_OBJECT* optionField, C_CODEPLUG_ELEMENT* element,
                              std::int16_t direction) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  virtual void SetConfigurationNumber(std::int16_t number);
  virtual std::int16_t GetConfigurationNumber();

  void ExchangeAll(std::int16_t direction);
  void Navigate(EVENT_TYPE event);
  // 0 at most three places marked; 1 refused; 2 corrected by the user.
  std::int16_t CheckVariablePlaces(std::int16_t configuration);

private:
  void ShowNumber();

  std::unique_ptr<C_CODEPLUG_IMAGE> imageHolder_;
  std::unique_ptr<C_MULTICALL_BLOCK> windowBlock_;
  C_MAIN_WINDOW* mainWindow_;
  std::int32_t commandCode_;
  UI_WINDOW_OBJECT* hold_ = nullptr;
  PLACE_ROW variableTones_{};
  // From, to, for each of the three variable digits.
  std::array<UI_WINDOW_OBJECT*, 6> ranges_{};
  std::array<UI_WINDOW_OBJECT*, 3> lockouts_{};
  UI_WINDOW_OBJECT* first_ = nullptr;
  UI_WINDOW_OBJECT* previous_ = nullptr;
  UI_WINDOW_OBJECT* number_ = nullptr;
  UI_WINDOW_OBJECT* next_ = nullptr;
  UI_WINDOW_OBJECT* last_ = nullptr;
  std::int16_t configuration_ = 1;
};

}  // namespace kvt

#endif
