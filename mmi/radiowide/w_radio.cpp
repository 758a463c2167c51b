/*
 * Opens the radio-wide field window and cuts it down to what the radio's model offers. The
 * constructor takes the model code from the working codeplug, looks up its row and hands it to
 * TrimToModel, which rewords the spacing choice and deletes the controls a reduced model lacks.
 * The single tones and lines windows use the base field window untrimmed.
 */
#include "mmi/radiowide/w_radio.h"

#if defined(KVT_VARIANT_QM230KVT)

#include <string>

#include "dm/c_nbx_co.h"
#include "kit/button.h"
#include "mmi/frame/c_main.h"
#include "mmi/frame/c_msg.h"

namespace kvt {

namespace {

constexpr const char* kModule = "mmi/w_radio";

// The object is taken from its parent before it is deleted, so the parent keeps no pointer to
// freed memory. Null is accepted, which lets callers pass a GetOptional result straight in.
void DeleteObject(UI_WINDOW_OBJECT* object) {
  if (object == nullptr) return;
  if (UI_WINDOW_OBJECT* parent = object->Parent()) parent->Subtract(object);
  delete object;
}

}  // namespace

C_PER_RADIO_WINDOW::C_PER_RADIO_WINDOW(UIW_WINDOW* ownerWindow, EVENT_TYPE commandCode)
    : C_FIELD_WINDOW(ownerWindow, commandCode) {
  // A window that failed to load is left as it is; its fields may not be there to trim.
  if (loadFailed != 0 || (Status() & kStatusReadError) != 0) return;
  C_MODEL_NUMBER_ELEMENT& model = workingCodeplug.radioData.model.ModelNumber;
  if (model.IsValid(false) != 1) AssertFailed(kModule, 63);
  const MODEL_ROW& row = FindModelByCode(static_cast<std::int16_t>(model.Value()));
  // A row with model code 0 counts as no match for the codeplug's model.
  if (row.modelCode == 0) AssertFailed(kModule, 69);
  TrimToModel(row);
}

void C_PER_RADIO_WINDOW::TrimToModel(const MODEL_ROW& row) {
  if (row.channelSpacing == 12500) {
    if (UI_WINDOW_OBJECT* button = GetOptional("WFB_CHAN_SPACING_20KHZ_0")) button->SetText("12.5 KHz");
  }
  // The word at byte 32 of the row: 0 for the models with four buttons less.
  if (row.variant != 0) return;
  for (int button = 3; button <= 6; ++button) {
    const std::string n = std::to_string(button);
    DeleteObject(GetOptional(("WFI_BUTTON" + n).c_str()));
    // Its caption goes with it.
    DeleteObject(GetOptional(("WFP_BUTTON" + n).c_str()));
  }
  for (const char* prompt : {"FIELD_1037", "FIELD_1038", "FIELD_1028", "FIELD_1029"})
    DeleteObject(GetOptional(prompt));
  // Each list's own items: those of button 2 are named after button 2.
  for (int button = 1; button <= 2; ++button) {
    UI_WINDOW_OBJECT* list = GetOptional(("WFI_BUTTON" + std::to_string(button)).c_str());
    if (list == nullptr) continue;
    for (int function : {4, 5, 6, 8, 9, 10, 11, 12}) {
      // Button 2 with function 4 gives WFB_BUTTON2_4.
      const std::string item = "WFB_BUTTON" + std::to_string(button) + "_" + std::to_string(function);
      for (UI_WINDOW_OBJECT* child : list->Children()) {
        if (child->StringId() == item) {
          DeleteObject(child);
          // The child no longer exists and the list's children have changed, so the walk has to
          // stop here.
          break;
        }
      }
    }
  }
}

UIW_WINDOW* BuildPerRadioWindowQm230(C_MAIN_WINDOW* main, std::int32_t command) {
  return new C_PER_RADIO_WINDOW(main, command);
}

UIW_WINDOW* BuildFieldWindowQm230(C_MAIN_WINDOW* main, std::int32_t command) {
  return new C_FIELD_WINDOW(main, command);
}

}  // namespace kvt

#endif
