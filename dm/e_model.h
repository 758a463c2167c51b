// C_MODEL_NUMBER_ELEMENT: the radio's model code.
#pragma once
// The radio's model code: valid when the model table has a row for it.

#include <cstdint>

#include "dm/e_bf16.h"

namespace kvt {

class C_MODEL_NUMBER_ELEMENT : public C_BF16_ELEMENT {
public:
  using C_BF16_ELEMENT::C_BF16_ELEMENT;

  // 1 when the code the element holds now has a row; value is not used.
  std::int16_t Check(std::int32_t value, bool notify) override;
};

}  // namespace kvt
