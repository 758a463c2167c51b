// C_CODEPLUG_IMAGE: the image holder that every element, record and pool is built on.
#pragma once
// The image holder that every element, record, table and pool is built on.
// It owns the raw image and knows the two parts of the codeplug it belongs to,
// through which elements reach the model row, the base frequency and the
// maximum power of the radio.

#include <cstdint>
#include <functional>
#include <memory>

#include "dm/rawdata.h"
#include "rif/models.h"

namespace kvt {

class C_RADIO_DATA;
class C_PERSONALITY;
class C_MODEL_NUMBER_ELEMENT;
class C_STEPPED_ELEMENT;
class C_MAX_POWER_ELEMENT;

class C_CODEPLUG_IMAGE {
public:
  // Receives the code of a check made with notify set (0, 1, 2 or 4).
  using CheckCallback = std::function<std::int16_t(std::int16_t code)>;

  C_CODEPLUG_IMAGE();
  virtual ~C_CODEPLUG_IMAGE();
  C_CODEPLUG_IMAGE(const C_CODEPLUG_IMAGE&) = delete;
  C_CODEPLUG_IMAGE& operator=(const C_CODEPLUG_IMAGE&) = delete;

  C_RAW_DATA* GetRawData() const { return raw_.get(); }

  void SetCheckCallback(CheckCallback callback);
  // The callback's result, or 0 when none is set.
  std::int16_t NotifyCheck(std::int16_t code);

  // The radio-data part of the same codeplug and the three of its elements
  // that other elements take their limits from. The container sets them;
  // a private holder of an editing window has none (all null).
  void SetRadioData(C_RADIO_DATA* part, C_MODEL_NUMBER_ELEMENT* model, C_STEPPED_ELEMENT* baseFrequency,
                    C_MAX_POWER_ELEMENT* maxPower);
  C_RADIO_DATA* GetRadioData() const { return radioData_; }
  C_MODEL_NUMBER_ELEMENT* ModelElement() const { return model_; }
  C_STEPPED_ELEMENT* BaseFrequencyElement() const { return baseFrequency_; }
  C_MAX_POWER_ELEMENT* MaxPowerElement() const { return maxPower_; }

  void SetPersonality(C_PERSONALITY* part) { personality_ = part; }
  C_PERSONALITY* GetPersonality() const { return personality_; }

  // True when there is a model element and the model table has a row for it.
  bool IsModelValid() const;
  // The row of the model element's code; the empty row without a model element.
  const MODEL_ROW& ModelRow() const;

private:
  CheckCallback checkCallback_;
  C_RADIO_DATA* radioData_ = nullptr;
  C_PERSONALITY* personality_ = nullptr;
  C_MODEL_NUMBER_ELEMENT* model_ = nullptr;
  C_STEPPED_ELEMENT* baseFrequency_ = nullptr;
  C_MAX_POWER_ELEMENT* maxPower_ = nullptr;
  std::unique_ptr<C_RAW_DATA> raw_;
};

}  // namespace kvt
