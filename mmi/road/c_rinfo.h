#pragma once
// C_RADIO_INFO_WINDOW: what the program knows of the radio whose codeplug is
// in memory (model, versions, serial number, band, power, spacing).
//
// Ownership: the main window owns it once it is added there; one that failed
// is deleted by its creator.

#include <cstdint>
#include <string>

#include "mmi/fields/c_window.h"

namespace kvt {

struct MODEL_ROW;

class C_RADIO_INFO_WINDOW : public C_WINDOW {
public:
  C_RADIO_INFO_WINDOW(UIW_WINDOW* parent, std::int32_t command);
  ~C_RADIO_INFO_WINDOW() override;

  void LoadData(EVENT_TYPE& type, std::int16_t& handled) override;
  void Cancel(EVENT_TYPE& type, std::int16_t& handled) override;
  void Ok(EVENT_TYPE& type, std::int16_t& handled) override;

  // The model description: the family text, then the option and variant
  // texts that the row calls for, from the main window's message table.
  static std::string Description(const MODEL_ROW& row);
  // A frequency in Hz as the window shows it in MHz.
  static std::string Megahertz(std::uint32_t hertz);
  static std::string Spacing(const MODEL_ROW& row);

  // Up to nine characters read from the radio; empty for a codeplug that
  // was not read from a radio.
  std::string softwareVersion;

private:
  void Close();
};

}  // namespace kvt
