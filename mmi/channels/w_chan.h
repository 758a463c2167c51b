#pragma once
// C_PER_CHANNEL_WINDOW: the channel notebook, every setting of one channel on
// eight pages (seven for radio type 1), paged through the channels of the
// working codeplug (the QM230 family: one page over its channel table); OK
// commits every channel to the saved codeplug, Cancel takes them all back
// from it. Also its builder for the dispatcher.
//
// Ownership: the window owns its fields through the kit; the authorisation
// fields it takes off the signalling page stay owned by that page. The main
// window owns the window once the dispatcher has added it; the window clears
// its window-table row when it is deleted.

#include <array>
#include <cstdint>
#include <vector>

#include "mmi/channels/channel_window.h"

namespace kvt {

class C_MAIN_WINDOW;
class DERI_INTEGER;

#if !defined(KVT_VARIANT_QM230KVT)

class C_PER_CHANNEL_WINDOW : public C_CHANNEL_WINDOW {
public:
  static constexpr int kPages = 8;

  // opener: the object that made the window (the main window or a print
  // view); it is kept, not owned.
  C_PER_CHANNEL_WINDOW(std::int32_t command, UI_WINDOW_OBJECT* opener);
  ~C_PER_CHANNEL_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Detach(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  std::int16_t ExchangePage(std::int16_t flag) override;
  void ExchangeAll(std::int16_t flag) override;
  void StoreCurrent() override;

  // ---- Appended operations -------------------------------------------------
  // The channel shown, without any exchange (the printout sets it before it
  // reloads the fields).
  virtual std::uint16_t SetChannelNumber(std::uint16_t channel);
  // Shows channel currentChannel of the working codeplug on the pages,
  // without storing the one on show first: the paging does that itself,
  // and the printout's view must not store at all.
  void SetCurrentChannel();
  // One side's squelch: the DKQ list, the KQ tone field and the invert box
  // against the squelch code and mode elements.
  virtual void ExchangeSquelch(UI_WINDOW_OBJECT* list, UI_WINDOW_OBJECT* toneField, UI_WINDOW_OBJECT* invertBox,
                               C_CODEPLUG_ELEMENT* code, C_CODEPLUG_ELEMENT* mode, std::int16_t flag);

  // A step of the navigation buttons: +1, +10, -1 or -10.
  void Navigate(std::int16_t step);

  std::uint16_t firstChannel = 1;
  std::uint16_t lastChannel = 0;
  std::uint16_t currentChannel = 1;
  std::int16_t navigationStep = 0;
  std::uint16_t command = 0;
  UI_WINDOW_OBJECT* opener = nullptr;

private:
  UI_WINDOW_OBJECT* Field(const char* name);
  // The channel-number texts of every page: message 230 and three digits.
  void ShowChannelNumber();
  // The signalling type texts, and the authorisation fields on the
  // signalling page or off it (radio types 2 to 4).
  void UpdateSignalling();
  void ClickDisplayMode(bool alias);
  bool AnyChannelChanged();

  std::array<UI_WINDOW_OBJECT*, kPages> pages_{};
  UI_WINDOW_OBJECT* notebook_ = nullptr;
  UI_WINDOW_OBJECT* field4101_ = nullptr;
  UI_WINDOW_OBJECT* field4102_ = nullptr;
  UI_WINDOW_OBJECT* field14_ = nullptr;
  // Every field the exchange moves, by name (see the binding table).
  std::array<UI_WINDOW_OBJECT*, 64> bound_{};
  UI_WINDOW_OBJECT* aliasEnable_ = nullptr;
  UI_WINDOW_OBJECT* displayChannel_ = nullptr;
  UI_WINDOW_OBJECT* aliasText_ = nullptr;
  UI_WINDOW_OBJECT* encodeKq_ = nullptr;
  UI_WINDOW_OBJECT* decodeKq_ = nullptr;
  UI_WINDOW_OBJECT* encodeDkq_ = nullptr;
  UI_WINDOW_OBJECT* decodeDkq_ = nullptr;
  UI_WINDOW_OBJECT* encodeTone_ = nullptr;
  UI_WINDOW_OBJECT* decodeTone_ = nullptr;
  UI_WINDOW_OBJECT* encodeInvert_ = nullptr;
  UI_WINDOW_OBJECT* decodeInvert_ = nullptr;
  UI_WINDOW_OBJECT* txFrequency_ = nullptr;
  UI_WINDOW_OBJECT* rxFrequency_ = nullptr;
  UI_WINDOW_OBJECT* rfLevel_ = nullptr;
  UI_WINDOW_OBJECT* scanType_ = nullptr;
  UI_WINDOW_OBJECT* scanTypeText_ = nullptr;
  UI_WINDOW_OBJECT* auth_ = nullptr;
  UI_WINDOW_OBJECT* deAuthorise_ = nullptr;
  UI_WINDOW_OBJECT* authText_ = nullptr;
  UI_WINDOW_OBJECT* authV5_ = nullptr;
  UI_WINDOW_OBJECT* deAuthoriseV5_ = nullptr;
  UI_WINDOW_OBJECT* authV5Text_ = nullptr;
  UI_WINDOW_OBJECT* txSignallingText_ = nullptr;
  UI_WINDOW_OBJECT* rxSignallingText_ = nullptr;
  UI_WINDOW_OBJECT* txSignallingSpin_ = nullptr;
  UI_WINDOW_OBJECT* rxSignallingSpin_ = nullptr;
  DERI_INTEGER* txSignalling_ = nullptr;
  DERI_INTEGER* rxSignalling_ = nullptr;
  std::uint16_t pageCount_ = kPages;
};

#else

// The QM230 family's channel window: every setting of one channel of the
// channel table on one page, paged through the working table; OK commits
// every channel to the saved table (and says so only when one differed),
// Cancel takes them all back from it. In the small codeplug the alias and
// decode-tone fields are greyed: that codeplug has no room for them.
class C_PER_CHANNEL_WINDOW : public C_CHANNEL_WINDOW {
public:
  // opener: the object that made the window; kept, not owned.
  C_PER_CHANNEL_WINDOW(std::int32_t command, UI_WINDOW_OBJECT* opener);
  ~C_PER_CHANNEL_WINDOW() override;

  EVENT_TYPE Event(const UI_EVENT& event) override;
  EVENT_TYPE FieldEvent(UI_WINDOW_OBJECT* field, UI_EVENT& event, EVENT_TYPE code) override;
  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void StoreData() override;
  void Detach(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;
  std::int16_t ExchangePage(std::int16_t flag) override;
  void ExchangeAll(std::int16_t flag) override;

  // Working channel i into the window record, shown; it becomes the
  // current record, which the base's StoreCurrent stores.
  void ShowChannel(std::uint16_t channel);
  // The shown channel stored, then the one delta away (within the table).
  void StepChannel(std::int16_t delta);

  std::uint16_t firstChannel = 1;
  std::uint16_t currentChannel = 1;
  std::uint16_t channelCount = 0;
  std::uint16_t command = 0;
  UI_WINDOW_OBJECT* opener = nullptr;

  // How a field moves between the window and the window record.
  enum class Binding : std::uint8_t {
    kCheck,          // ticked = 1
    kInvertedCheck,  // ticked = 0
    kShowInverted,   // ticked = 0, shown only: its partner stores
    kOption,         // the number in the chosen entry's name
    kEnabledOption,  // entry 0 clears the enable bit, entry k is value k - 1
  };
  struct BindingRow {
    const char* field;
    Binding kind;
    C_BF8_ELEMENT C_CHANNEL_RECORD_QM230::*element;
    C_BF8_ELEMENT C_CHANNEL_RECORD_QM230::*enable = nullptr;
  };
  // The fields that bind one way; the squelch and frequency fields follow
  // in ExchangePage.
  static const std::vector<BindingRow>& Bindings();

private:
  UI_WINDOW_OBJECT* Field(const char* name);
  void ShowChannelNumber();
  // The fields the small codeplug has no room for.
  static bool SmallCodeplugLacks(const char* field);

  std::vector<UI_WINDOW_OBJECT*> bound_;
  UI_WINDOW_OBJECT* txFrequency_ = nullptr;
  UI_WINDOW_OBJECT* rxFrequency_ = nullptr;
  UI_WINDOW_OBJECT* rfLevel_ = nullptr;
  UI_WINDOW_OBJECT* channelNumber_ = nullptr;
  UI_WINDOW_OBJECT* scrollBar_ = nullptr;
};

#endif

// The dispatcher's builder for command 20110.
UIW_WINDOW* BuildPerChannelWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);

// The alias alphabet of the channel notebook: the sixteen symbols, then the
// typing variants of 'G', '_', 'A', 'b', 'C', 'd' and '_'.
inline constexpr const char* kChannelAliasAlphabet = "0123456789G_AbCdg aBcD ";
// The code a typed alias character stores: a symbol's own code, a typing
// variant its symbol's, any other character 14.
std::int32_t ChannelAliasCode(char character);

}  // namespace kvt
