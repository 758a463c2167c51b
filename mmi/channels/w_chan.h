#pragma once
// C_PER_CHANNEL_WINDOW: the channel notebook, every setting of one channel on
// eight pages (seven for radio type 1), paged through the channels of the
// working codeplug; OK commits every channel to the saved codeplug, Cancel
// takes them all back from it. Also its builder for the dispatcher.
//
// Ownership: the window owns its fields through the kit; the authorisation
// fields it takes off the signalling page stay owned by that page. The main
// window owns the window once the dispatcher has added it; the window clears
// its window-table row when it is deleted.

#include <array>
#include <cstdint>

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
  double toneScratch = 0.0;

private:
  UI_WINDOW_OBJECT* Field(const char* name);
  // The channel-number texts of every page: message 230 and three digits.
  void ShowChannelNumber();
  // The squelch lists at entry 0, the tone fields following them.
  void ResetSquelchLists();
  // Each tone field from its KQ list: the list's tone, or what was typed
  // for "other".
  void TonesFromLists();
  // Both tone fields held within the tone range and their lists following.
  void ClampTones();
  // KQ in one list and DKQ in another: the question which to keep.
  void CheckKqAgainstDkq();
  // An invert box without a DKQ code is cleared, and the user told once.
  void CheckDkqInversion();
  // The signalling type texts, and the authorisation fields on the
  // signalling page or off it (radio types 2 to 4).
  void UpdateSignalling();
  void ClickDisplayMode(bool alias);
  // The fields as they are now into the window record and back, so that
  // they show what is stored.
  void ReloadFrequencies();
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

// The dispatcher's builder for command 20110.
UIW_WINDOW* BuildPerChannelWindow(C_MAIN_WINDOW* mainWindow, std::int32_t command);

#endif

// The alias alphabet of the channel notebook: the sixteen symbols, then the
// typing variants of 'G', '_', 'A', 'b', 'C', 'd' and '_'.
inline constexpr const char* kChannelAliasAlphabet = "0123456789G_AbCdg aBcD ";
// The code a typed alias character stores: a symbol's own code, a typing
// variant its symbol's, any other character 14.
std::int32_t ChannelAliasCode(char character);

}  // namespace kvt
