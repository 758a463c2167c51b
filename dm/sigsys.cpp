/*
 * Maps one 23-byte signalling system of the codeplug image onto field elements, and checks,
 * copies, compares, prints and resets them as a group. The constructor binds each field to its
 * byte and bit mask. The group operations then mostly walk one of two pointer tables: validation
 * and comparison use the table without spare bytes, copying uses the full one. Two fields sharing
 * byte 5 depend on the global radio type, which is consulted again at each use.
 */
#include "dm/sigsys.h"

#include "dm/layout.h"

namespace kvt {
namespace {

constexpr std::uint16_t At(std::uint16_t base, std::uint16_t offset) {
  return static_cast<std::uint16_t>(base + offset);
}

// Neither this test nor the next is stored in a record, so validation, printing and defaults
// follow the radio type in force when they run. In type 1 both are false.
bool SystemFlagInUse() { return radioType == 3 || radioType == 4; }
bool CallTypeInUse() { return radioType == 2; }

}  // namespace

C_SIGNALLING_SYSTEM::C_SIGNALLING_SYSTEM(C_CODEPLUG_IMAGE* holder, std::uint16_t b)
    : C_POOL_RECORD(holder, b),
      SignallingSystem(holder, b, kElementId, 33, 46, 1, 0xFF),
      KeyupMode(holder, At(b, 1), kElementId, 0, 3, -1, 0xC0),
      AckPretime(holder, At(b, 1), 32.96, kElementId, 0, 2079, 33, 0x3F),
      DOSHoldoff(holder, At(b, 2), 8.24, kElementId, 0, 2040, 8, 0xFF),
      PTTPretime(holder, At(b, 3), 16.48, kElementId, 0, 4080, 16, 0xFF),
      FixedRetryWaitTime(holder, At(b, 4), 65.92, kElementId, 0, 16830, 66, 0xFF),
      SystemFlag(holder, At(b, 5), kElementId, 0, 1, 1, 0x80),
      Sidetone(holder, At(b, 5), kElementId, 0, 1, -1, 0x40),
      ShortSidetone(holder, At(b, 5), kElementId, 0, 1, -1, 0x20),
      PostPTT_ID(holder, At(b, 5), kElementId, 0, 1, -1, 0x10),
      CallType(holder, At(b, 5), kElementId, 0, 4, 1, 0x0F),
      DecodeDisplay(holder, At(b, 6), kElementId, 0, 1, -1, 0x80),
      Console(holder, At(b, 6), kElementId, 0, 1, -1, 0x40),
      CallReminder(holder, At(b, 6), kElementId, 0, 1, -1, 0x20),
      RetryDuration_M(holder, At(b, 6), kElementId, 0, 31, 1, 0x1F),
      SystemSpare7(holder, At(b, 7), kElementId, 0, 255, 1, 0xFF),
      SystemSpare8(holder, At(b, 8), kElementId, 0, 255, 1, 0xFF),
      PrimaryID(holder, At(b, 9), kElementId, 1, 57070, 1, 0xFFFF),
      VariableID(holder, At(b, 11), kElementId, 0xE000, 0xEEEE, 1, 0xFFFF),
      SystemSpare13(holder, At(b, 13), kElementId, 0, 255, 1, 0xFF),
      DOSEnable(holder, At(b, 14), kElementId, 0, 1, -1, 0x80),
      DOSBoth(holder, At(b, 14), kElementId, 0, 1, 1, 0x40),
      DOSCoastTime(holder, At(b, 14), 8.24, kElementId, 0, 520, 8, 0x3F),
      ReqFuncSubRegister(holder, At(b, 15), kElementId, 0, 65535, 1, 0xFFFF),
      PolitePatientTime(holder, At(b, 17), 1.05, kElementId, 0, 268, 1, 0xFF),
      CADecodeTone(holder, At(b, 18), kElementId, 0, 1, -1, 0x80),
      SCDecodeTone(holder, At(b, 18), kElementId, 0, 1, -1, 0x40),
      PreambleBitSyncNo(holder, At(b, 18), kElementId, 1, 63, 1, 0x3F),
      SystemSpare19(holder, At(b, 19), kElementId, 0, 255, 1, 0xFF),
      SystemSpare20(holder, At(b, 20), kElementId, 0, 255, 1, 0xFF),
      SystemSpare21(holder, At(b, 21), kElementId, 0, 255, 1, 0xFF),
      SystemSpare22(holder, At(b, 22), kElementId, 0, 255, 1, 0xFF) {}

C_SIGNALLING_SYSTEM::~C_SIGNALLING_SYSTEM() = default;

// The labelled fields in table order; SystemFlag and CallType are nullptr
// where the radio type does not use them.
std::array<C_BITFIELD_ELEMENT*, 25> C_SIGNALLING_SYSTEM::CheckedFields() {
  // An unused field leaves a null in its place instead of shortening the table, so one index means
  // the same field in two records, which Equals relies on. Callers must test for null.
  return {&SignallingSystem,
          &KeyupMode,
          &AckPretime,
          &DOSHoldoff,
          &PTTPretime,
          &FixedRetryWaitTime,
          SystemFlagInUse() ? &SystemFlag : nullptr,
          &Sidetone,
          &ShortSidetone,
          &PostPTT_ID,
          CallTypeInUse() ? &CallType : nullptr,
          &DecodeDisplay,
          &Console,
          &CallReminder,
          &RetryDuration_M,
          &PrimaryID,
          &VariableID,
          &DOSEnable,
          &DOSBoth,
          &DOSCoastTime,
          &ReqFuncSubRegister,
          &PolitePatientTime,
          &CADecodeTone,
          &SCDecodeTone,
          &PreambleBitSyncNo};
}

std::array<C_BITFIELD_ELEMENT*, 32> C_SIGNALLING_SYSTEM::AllFields() {
  // Contains no nulls, as the two type-dependent fields are listed for every radio type. A new
  // field must be added here or Assign will not copy it.
  return {&SignallingSystem,   &KeyupMode,     &AckPretime,        &DOSHoldoff,         &PTTPretime,
          &FixedRetryWaitTime, &SystemFlag,    &Sidetone,          &ShortSidetone,      &PostPTT_ID,
          &CallType,           &DecodeDisplay, &Console,           &CallReminder,       &RetryDuration_M,
          &SystemSpare7,       &SystemSpare8,  &PrimaryID,         &VariableID,         &SystemSpare13,
          &DOSEnable,          &DOSBoth,       &DOSCoastTime,      &ReqFuncSubRegister, &PolitePatientTime,
          &CADecodeTone,       &SCDecodeTone,  &PreambleBitSyncNo, &SystemSpare19,      &SystemSpare20,
          &SystemSpare21,      &SystemSpare22};
}

std::int16_t C_SIGNALLING_SYSTEM::Validate(bool notify) {
  std::int16_t valid = 1;
  for (C_BITFIELD_ELEMENT* field : CheckedFields()) {
    // The loop does not stop at the first failure, so IsValid gets its notify flag for each field
    // in use.
    if (field && field->IsValid(notify) != 1) valid = 0;
  }
  return valid;
}

// A signalling system has no rules between its fields, so the log stays untouched and the result
// is 1.
std::int16_t C_SIGNALLING_SYSTEM::CrossCheck(C_VALIDATION_LOG&, bool) { return 1; }

void C_SIGNALLING_SYSTEM::Assign(C_POOL_RECORD& source) {
  auto* from = dynamic_cast<C_SIGNALLING_SYSTEM*>(&source);
  if (!from || from == this) return;
  const auto mine = AllFields();
  const auto theirs = from->AllFields();
  // Both tables come from the same function, so equal indexes pair equal fields. Spare bytes and
  // the fields unused in this radio type are copied too, and a copy therefore keeps bits that
  // Validate never looks at.
  for (std::size_t i = 0; i < std::size(mine); ++i) mine[i]->CopyValue(*theirs[i]);
}

std::int16_t C_SIGNALLING_SYSTEM::Equals(C_POOL_RECORD& other) {
  auto* to = dynamic_cast<C_SIGNALLING_SYSTEM*>(&other);
  if (!to) return 0;
  const auto mine = CheckedFields();
  const auto theirs = to->CheckedFields();
  for (std::size_t i = 0; i < std::size(mine); ++i) {
    // Testing mine alone is enough: both tables are built under the same radio type and have their
    // nulls at the same places. Systems that differ only in spare bytes count as equal.
    if (mine[i] && !mine[i]->Equals(*theirs[i])) return 0;
  }
  return 1;
}

std::ostream& C_SIGNALLING_SYSTEM::Dump(std::ostream& out, std::uint16_t) {
  // Each label carries its own padding and equals sign, so the spacing inside these strings is
  // part of the output.
  DumpLine(out, "SignallingSystem       = ", SignallingSystem);
  DumpLine(out, "KeyupMode       \t    = ", KeyupMode);
  DumpLine(out, "AckPretime             = ", AckPretime);
  DumpLine(out, "DOSHoldoff             = ", DOSHoldoff);
  DumpLine(out, "PTTPretime             = ", PTTPretime);
  DumpLine(out, "FixedRetryWaitTime     = ", FixedRetryWaitTime);
  DumpLine(out, "Sidetone               = ", Sidetone);
  DumpLine(out, "ShortSidetone          = ", ShortSidetone);
  DumpLine(out, "PostPTT_ID             = ", PostPTT_ID);
  if (CallTypeInUse()) DumpLine(out, "CallType               = ", CallType);
  DumpLine(out, "DecodeDisplay          = ", DecodeDisplay);
  DumpLine(out, "Console                = ", Console);
  DumpLine(out, "CallReminder           = ", CallReminder);
  DumpLine(out, "RetryDuration_M        = ", RetryDuration_M);
  DumpLine(out, "PrimaryID              = ", PrimaryID);
  DumpLine(out, "VariableID             = ", VariableID);
  DumpLine(out, "DOSEnable              = ", DOSEnable);
  DumpLine(out, "DOSBoth                = ", DOSBoth);
  DumpLine(out, "DOSCoastTime           = ", DOSCoastTime);
  DumpLine(out, "ReqFuncSubRegister     = ", ReqFuncSubRegister);
  DumpLine(out, "PolitePatientTime      = ", PolitePatientTime);
  DumpLine(out, "CADecodeTone           = ", CADecodeTone);
  DumpLine(out, "SCDecodeTone           = ", SCDecodeTone);
  return DumpLine(out, "PreambleBitSyncNo      = ", PreambleBitSyncNo);
}

// Spare bytes are not written and keep their contents. SystemFlag is set only in types 3 and 4,
// while CallType is cleared in every type. Where zero lies outside a field's range the default is
// a legal value instead, such as 1 for PreambleBitSyncNo and 0xE000, the lowest allowed, for
// VariableID.
void C_SIGNALLING_SYSTEM::SetDefaults() {
  SignallingSystem.Set(46);
  KeyupMode.Set(1);
  AckPretime.Set(16);
  DOSHoldoff.Set(10);
  PTTPretime.Set(13);
  FixedRetryWaitTime.Set(0);
  if (SystemFlagInUse()) SystemFlag.Set(1);
  Sidetone.Set(1);
  ShortSidetone.Set(1);
  PostPTT_ID.Set(0);
  CallType.Set(0);
  DecodeDisplay.Set(1);
  Console.Set(0);
  CallReminder.Set(1);
  RetryDuration_M.Set(1);
  PrimaryID.Set(0x1111);
  VariableID.Set(0xE000);
  DOSEnable.Set(1);
  DOSBoth.Set(0);
  DOSCoastTime.Set(16);
  ReqFuncSubRegister.Set(0x8000);
  PolitePatientTime.Set(0);
  CADecodeTone.Set(1);
  SCDecodeTone.Set(1);
  PreambleBitSyncNo.Set(1);
}

}  // namespace kvt
