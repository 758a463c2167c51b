// The 5-tone signalling sections of the printout: encoder sequences, multicall, telegrams and the decoders.

#include <cctype>
#include <cstdio>
#include <string>

#include "dm/c_nbx_co.h"
#include "dm/fivetone.h"
#include "dm/layout.h"
#include "dm/multical.h"
#include "mmi/printing/printout_plan.h"
#include "mmi/printing/printout_window.h"
#include "platform/variant.h"

#if defined(KVT_VARIANT_KVTW)
#include "mmi/fivetone/w_aa_5t.h"
#include "mmi/fivetone/w_dec_5t.h"
#include "mmi/fivetone/w_multca.h"
#include "mmi/fivetone/w_sigstd.h"

namespace kvt {

namespace {

// The numbers missing from this list, 316 to 337 and 339 to 344, are in use too: PrintDecoder and
// PrintAutoAck pass them as bare numbers to PrintTableOpening. A renumbering has to cover both
// places.
constexpr MessageId kTitleEncoder = 304;
constexpr MessageId kHeadEncoder = 305;
constexpr MessageId kRuleEncoder = 306;
constexpr MessageId kTitleMulticall = 307;
constexpr MessageId kLabelVariablePlaces = 308;
constexpr MessageId kLabelVariableFrom = 309;
constexpr MessageId kLabelVariableTo = 310;
constexpr MessageId kLabelVariableLockout = 311;
constexpr MessageId kTitleTelegrams = 312;
constexpr MessageId kHeadTelegrams = 313;
constexpr MessageId kRuleTelegrams = 314;
constexpr MessageId kTitleDecoders = 315;
constexpr MessageId kTitleAutoAck = 338;
constexpr MessageId kTitleSigStd = 345;
constexpr MessageId kTextSigStdTones = 346;
constexpr MessageId kLabelSigStdTone = 347;
constexpr MessageId kTitleSingleTones = 348;
constexpr MessageId kLabelToneFrequency = 349;
constexpr MessageId kLabelToneDuration = 350;
constexpr MessageId kLabelToneMaximum = 351;
constexpr MessageId kLabelToneMinimum = 352;
constexpr MessageId kTitleGroupRepeat = 353;

// Row formats, as the report has always laid its columns out.
constexpr const char* kEncoderRow = "   %2d               %-7.7s          %6.6s          %6.6s";
// In a field such as %-12.12s the width pads a short text and the precision cuts a long one, so
// the columns stay aligned whatever the window holds.
constexpr const char* kTelegramRow = "   %2d           %-12.12s       %-12.12s    %-12.12s";
constexpr const char* kDecoder1 = " %2d     %-7.7s    %-7.7s    %-7.7s    %4.4s    %-13.13s";
constexpr const char* kDecoder2 = " %2d     %-13.13s      %1.1s     %-13.13s      %1.1s       %1.1s";
constexpr const char* kDecoder3 = " %2d     %-13.13s      %1.1s     %-13.13s      %1.1s";
constexpr const char* kDecoder4 = " %2d       %1.1s     %-13.13s      %1.1s     %-13.13s";
constexpr const char* kAutoAckRow = " %2d      %2ld       %1.1s       %1.1s       %1.1s     %4.4s    %4.4s";

// A label the window does not have, as a missing prompt prints.
constexpr const char* kNoLabel = "???";

// The value starts at 0, so an element whose Get stores nothing reads as 0 rather than as an
// indeterminate number.
std::int32_t ValueOf(C_CODEPLUG_ELEMENT& element) {
  std::int32_t value = 0;
  element.Get(value);
  return value;
}

// Appends the number without leading zeros, so 3 gives WFI_ENC_SEQ_3. The telegram fields carry
// two-digit numbers and cannot be named this way; PrintTelegrams formats theirs itself.
std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

// Builds the rows from the texts of the window's fields, not from the codeplug. Without the view
// the section is left out whole, title included, because the test comes before the first output.
void C_PRINTOUT_WINDOW::PrintEncoder() {
  PRINT_VIEW* view = View(kViewEncoder);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleEncoder));
  NewLine();
  PrintLine(Message(kHeadEncoder));
  PrintLine(Message(kRuleEncoder));
  // One load serves the entire table, since each sequence entry has fields of its own; it has to
  // come before ShownText reads them.
  view->LoadFields();
  UIW_WINDOW* window = view->Window();
  for (int i = 1; i <= kEncoderSequenceEntries; ++i) {
    // False asks for the entered characters of a formatted string without its literals; the other
    // two columns are taken as shown.
    const std::string digits = ShownText(window, Numbered("WFI_ENC_SEQ_", i).c_str(), false);
    const std::string eft = ShownText(window, Numbered("WFI_ENC_EFT_", i).c_str(), true);
    const std::string pretime = ShownText(window, Numbered("WFI_ENC_PRE_", i).c_str(), true);
    PrintLine(TableRow(kEncoderRow, i, digits.c_str(), eft.c_str(), pretime.c_str()));
  }
}

void C_PRINTOUT_WINDOW::PrintMulticalls() {
  auto* view = ViewOf<C_MULTICALL_WINDOW>(kViewMulticall);
  if (view == nullptr) return;
  UIW_WINDOW* window = view;
  // Indexed by n - 1 below, so kConfigurations must not exceed the two blocks listed here; another
  // configuration needs another entry.
  C_MULTICALL_BLOCK* blocks[] = {&workingCodeplug.personality.multicall1, &workingCodeplug.personality.multicall2};
  // The window shows one configuration at a time in one set of fields.
  for (std::int16_t n = 1; n <= C_MULTICALL_WINDOW::kConfigurations; ++n) {
    // The number has to be set before LoadFields, so that the shared fields are filled for this
    // configuration and not for the previous one.
    view->Shown().SetConfigurationNumber(n);
    view->LoadFields();
    PrintTitle(MessageFilled(kTitleMulticall, {std::to_string(n), std::to_string(n)}));
    FieldText(window, "WFI_MULTICALL_HOLD", nullptr);
    // The places come from the codeplug block as a bit mask and not from a window field. A mask of
    // 5 prints as X-X----, with bit 0 at the left.
    PrintLabelValue(Message(kLabelVariablePlaces), MaskToText(ValueOf(blocks[n - 1]->VariableDigitPlaces)));
    // The fields of the third variable digit come first, labelled 1.
    for (int digit = 3, label = 1; digit >= 1; --digit, ++label) {
      // The digit names the field while the label number runs against it: the first pass reads
      // WFI_VAR_3_FROM_M1 and labels it 1, the last reads WFI_VAR_1_FROM_M1 and labels it 3.
      const std::string d = std::to_string(digit);
      FieldText(window, ("WFI_VAR_" + d + "_FROM_M1").c_str(), MessageWith(kLabelVariableFrom, label).c_str());
      FieldText(window, ("WFI_VAR_" + d + "_TO_M1").c_str(), MessageWith(kLabelVariableTo, label).c_str());
      FieldText(window, ("WFI_VAR_" + d + "_LOCKOUT_M1").c_str(),
                MessageWith(kLabelVariableLockout, label).c_str());
    }
  }
}

void C_PRINTOUT_WINDOW::PrintTelegrams() {
  PRINT_VIEW* view = View(kViewTelegram);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleTelegrams));
  NewLine();
  PrintLine(Message(kHeadTelegrams));
  PrintLine(Message(kRuleTelegrams));
  view->LoadFields();
  UIW_WINDOW* window = view->Window();
  for (int i = 1; i <= kEncoderTelegramEntries; ++i) {
    std::string parts[3];
    for (int k = 1; k <= 3; ++k) {
      // A full name such as WFI_TGM_03_02 takes 13 characters and the closing NUL, which fits in
      // 16 as long as i has at most two digits.
      char name[16];
      std::snprintf(name, sizeof name, "WFI_TGM_%02d_%02d", i, k);
      parts[k - 1] = ShownText(window, name, true);
    }
    PrintLine(TableRow(kTelegramRow, i, parts[0].c_str(), parts[1].c_str(), parts[2].c_str()));
  }
}

// The columns are spread over four tables, each with its own pass over the decoders. The window
// holds one decoder at a time, so each pass selects and loads the decoders again before it reads
// the fields.
void C_PRINTOUT_WINDOW::PrintDecoder() {
  auto* view = ViewOf<C_DECODER_WINDOW>(kViewDecoder);
  if (view == nullptr) return;
  UIW_WINDOW* window = view;
  C_DECODER_TABLE& decoders = workingCodeplug.personality.decoders;
  // Reads whichever decoder the window currently holds, so show(i) has to run first in each row.
  auto text = [&](const char* field) { return ShownText(window, field, true); };
  // Brings decoder i into the window and returns its codeplug record. The window counts from 1 and
  // the table from 0, hence i - 1. The record may be null, and the passes that use it test for
  // that.
  auto show = [&](std::int16_t i) {
    view->Shown().SetDecoderNumber(i);
    view->LoadFields();
    return decoders.GetRecord(static_cast<std::uint16_t>(i - 1));
  };
  PrintTitle(Message(kTitleDecoders));

  PrintTableOpening({316, 317, 318}, 319, {320, 321});
  for (std::int16_t i = 1; i <= kDecoderEntries; ++i) {
    C_DECODER_RECORD* record = show(i);
    // The masks come from the record, the other columns from the window. Without a record a mask
    // of 0 prints seven dashes, which keeps the column filled.
    const std::string maskA = record != nullptr ? MaskToText(ValueOf(record->IdDigitMask)) : MaskToText(0);
    const std::string maskB = record != nullptr ? MaskToText(ValueOf(record->GroupMask)) : MaskToText(0);
    PrintLine(TableRow(kDecoder1, i, ShownText(window, "WFI_DECODE_SEQUENCE", false).c_str(), maskA.c_str(),
                       maskB.c_str(), text("WFI_DEC_EFT").c_str(), text("WFI_DEC_FN").c_str()));
  }

  PrintTableOpening({322, 323, 324}, 325, {326, 327});
  for (std::int16_t i = 1; i <= kDecoderEntries; ++i) {
    C_DECODER_RECORD* record = show(i);
    // The stored index counts from 0 and prints one higher, so an enabled index of 2 gives 3. A
    // cleared enable and a missing record both print a dash.
    const std::string numberA =
        record != nullptr ? OptionalNumberText(&record->AutoAckEnable, &record->AutoAckIndex) : "-";
    const std::string numberB =
        record != nullptr ? OptionalNumberText(&record->CallFwdAckEnable, &record->CallFwdAckIndex) : "-";
    PrintLine(TableRow(kDecoder2, i, text("WFI_STUN").c_str(), text("WFI_IND_CALL_EMER_EXIT").c_str(),
                       text("WFI_CNTRL_LINE").c_str(), numberA.c_str(), numberB.c_str()));
  }

  PrintTableOpening({328, 329}, 330, {331, 332});
  for (std::int16_t i = 1; i <= kDecoderEntries; ++i) {
    // These columns come from the window alone, so the returned record is not needed; the call
    // still matters, since it loads the fields that text reads.
    show(i);
    PrintLine(TableRow(kDecoder3, i, text("WFI_ID").c_str(), text("WFI_CALLBACK").c_str(),
                       text("WFI_GROUP_TYPE").c_str(), text("WFI_GROUP_TONE").c_str()));
  }

  PrintTableOpening({333, 334}, 335, {336, 337});
  for (std::int16_t i = 1; i <= kDecoderEntries; ++i) {
    show(i);
    PrintLine(TableRow(kDecoder4, i, text("WFI_DEC_LED").c_str(), text("WFI_DECODE_ALERT").c_str(),
                       text("WFI_CALL_REMIND_ALERT").c_str(), text("WFI_GROUP_ALERT").c_str()));
  }
}

void C_PRINTOUT_WINDOW::PrintAutoAck() {
  auto* view = ViewOf<C_AUTO_ACK_WINDOW>(kViewAutoAck);
  if (view == nullptr) return;
  UIW_WINDOW* window = view;
  C_AUTO_ACK_TABLE& entries = workingCodeplug.personality.autoAcks;
  auto text = [&](const char* field) { return ShownText(window, field, true); };
  PrintTitle(Message(kTitleAutoAck));
  PrintTableOpening({339, 340, 341}, 342, {343, 344});
  for (std::int16_t i = 1; i <= kAutoAckEntries; ++i) {
    // Setting the number before loading makes the fields read below belong to entry i; the record
    // of the same entry sits at i - 1.
    view->Shown().SetEntryNumber(i);
    view->LoadFields();
    C_AUTO_ACK_RECORD* record = entries.GetRecord(static_cast<std::uint16_t>(i - 1));
    // The index counts from 0 and prints from 1, so a stored 4 appears as 5. Adding 1L makes the
    // result the long that %2ld in kAutoAckRow expects. An entry without a record prints 1.
    const long telegram = record != nullptr ? ValueOf(record->AckTelegramIndex) + 1L : 1L;
    PrintLine(TableRow(kAutoAckRow, i, telegram, text("WFI_AA_CHANNEL_FREE").c_str(),
                       text("WFI_AA_SIDETONES").c_str(), text("WFI_AA_LED").c_str(), text("WFI_AA_DELAY").c_str(),
                       text("WFI_AA_REVERT").c_str()));
  }
}

void C_PRINTOUT_WINDOW::PrintSigStdTables() {
  auto* view = ViewOf<C_SIG_STD_WINDOW>(kViewSigStd);
  if (view == nullptr) return;
  UIW_WINDOW* window = view;
  // The window shows one standard at a time in one set of fields.
  for (std::int16_t n = 1; n <= 2; ++n) {
    // Each pass reloads the same fields, so everything about one standard has to be printed before
    // the next number is set.
    view->Shown().SetTableNumber(n);
    view->LoadFields();
    PrintTitle(MessageWith(kTitleSigStd, n));
    PrintFields(view, {
                          {"WFI_SIG_STD_DURATION", "TXT_SS_DURATION"},
                          {"WFI_SIG_STD_MIN_TIME", "TXT_SS_MIN_TIME"},
                          {"WFI_SIG_STD_MAX_TIME", "TXT_SS_MAX_TIME"},
                      });
    PrintLine(Message(kTextSigStdTones));
    // Tones 10 and 11 are the group and repeat tones.
    static constexpr char kToneNames[] = "0123456789GR";
    // kToneNames has twelve characters and supplies the labels, so kToneDefinitionEntries must not
    // exceed 12. Tone 11, for example, reads WFI_SIG_STD_11 and is labelled R.
    for (int tone = 0; tone < kToneDefinitionEntries; ++tone) {
      const std::string field = Numbered("WFI_SIG_STD_", tone);
      FieldText(window, field.c_str(),
                MessageWithText(kLabelSigStdTone, std::string(1, kToneNames[tone])).c_str());
    }
  }
}

void C_PRINTOUT_WINDOW::PrintSingleTones() {
  PRINT_VIEW* view = View(kViewSingleTone);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleSingleTones));
  view->LoadFields();
  UIW_WINDOW* window = view->Window();
  // The tones as the radio's display writes them: b and d in lower case.
  for (const char* tone : {"A", "b", "C", "d"}) {
    // The field names use the capital letter while the label keeps the display's form: b reads
    // WFI_TONE_B_FREQ and is labelled b. toupper returns an int, and the cast lets it be appended
    // as a character.
    const std::string field = std::string("WFI_TONE_") + static_cast<char>(std::toupper(tone[0])) + "_";
    FieldText(window, (field + "FREQ").c_str(), MessageWithText(kLabelToneFrequency, tone).c_str());
    FieldText(window, (field + "DUR").c_str(), MessageWithText(kLabelToneDuration, tone).c_str());
    FieldText(window, (field + "MAX").c_str(), MessageWithText(kLabelToneMaximum, tone).c_str());
    FieldText(window, (field + "MIN").c_str(), MessageWithText(kLabelToneMinimum, tone).c_str());
  }
}

void C_PRINTOUT_WINDOW::PrintGroupRepeat() {
  PRINT_VIEW* view = View(kViewGroupRepeat);
  if (view == nullptr) return;
  PrintTitle(Message(kTitleGroupRepeat));
  view->LoadFields();
  UIW_WINDOW* window = view->Window();
  auto prompt = [&](const char* name) { return FieldValueText(window, name).value_or(kNoLabel); };
  const std::string group = prompt("TXT_GR_GROUP");
  const std::string repeat = prompt("TXT_GR_REPEAT");
  struct STANDARD {
    const char* prompt;
    const char* group;
    const char* repeat;
  };
  // An entry holds the prompt that names a standard and the fields of its group and repeat tones.
  // The loop below needs nothing else, so a further standard takes one more entry here.
  static constexpr STANDARD kStandards[] = {
      {"TXT_GR_ZV", "WFI_ZV_GT", "WFI_ZV_RT"},       {"TXT_GR_MZV", "WFI_MZV_GT", "WFI_MZV_RT"},
      {"TXT_GR_FMZV", "WFI_FMZV_GT", "WFI_FMZV_RT"}, {"TXT_GR_CCIR", "WFI_CC_GT", "WFI_CC_RT"},
      {"TXT_GR_LCCIR", "WFI_LCC_GT", "WFI_LCC_RT"},  {"TXT_GR_EEA", "WFI_EEA_GT", "WFI_EEA_RT"},
  };
  for (const STANDARD& standard : kStandards) {
    const std::string name = prompt(standard.prompt);
    FieldText(window, standard.group, (name + " " + group).c_str());
    FieldText(window, standard.repeat, (name + " " + repeat).c_str());
  }
}

}  // namespace kvt

#endif
