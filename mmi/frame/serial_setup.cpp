/*
 * Joins the ports file to the comm layer and words the errors of both. Loading and storing share
 * one PortsFile object, so a stored choice is added to the devices already read. Every text comes
 * from the installed message table, with its placeholders filled in order, and ends in a message
 * box.
 */
#include "mmi/frame/serial_setup.h"

#include "dm/validrec.h"
#include "mmi/frame/c_config.h"
#include "mmi/frame/c_msg.h"
#include "mmi/frame/message_numbers.h"
#include "platform/comm.h"
#include "platform/ports_file.h"
#include "platform/variant.h"

namespace kvt {

namespace {

// In each pair the first number is for KVTW and the second for QM230KVT, where these texts sit one
// lower.
constexpr MessageId kTextPortNotOpened = Pick<MessageId>(14, 13);
constexpr MessageId kTextDeviceMissing = Pick<MessageId>(760, 759);
constexpr MessageId kTextDeviceInUse = Pick<MessageId>(761, 760);
constexpr MessageId kTextJoinGroup = Pick<MessageId>(762, 761);
constexpr MessageId kTextNoRights = Pick<MessageId>(763, 762);
constexpr MessageId kTextNotTerminal = Pick<MessageId>(764, 763);
constexpr MessageId kTextNoResponse = Pick<MessageId>(765, 764);
constexpr MessageId kTextOtherFailure = Pick<MessageId>(766, 765);
constexpr MessageId kTextPortsFileNotRead = Pick<MessageId>(767, 766);
constexpr MessageId kTextPortsFileNotWritten = Pick<MessageId>(768, 767);

// Built on the first call and kept until the program ends, so path, devices and error text last
// from loading to storing.
PortsFile& Ports() {
  static PortsFile file;
  return file;
}

// Without an installed table the text is empty too, so callers can join the result without a null
// test.
std::string Text(MessageId id) {
  const C_MESSAGE_TABLE* table = InstalledMessageTable();
  const char* text = table != nullptr ? table->Message(id, false) : nullptr;
  return text != nullptr ? text : "";
}

void ShowError(const std::string& text) {
  const std::string caption = Text(kCaptionError);
  ShowMessageText(caption, text, false);
}

}  // namespace

std::string FilledMessage(MessageId id, std::initializer_list<std::string> arguments) {
  C_VALIDATION_RECORD record;
  // The record only carries the arguments; the order of adding decides which placeholder each one
  // fills.
  for (const std::string& argument : arguments) record.AddString(argument.c_str());
  return FillPlaceholders(Text(id), record.Arguments());
}

void LoadPortsFile() {
  PortsFile& ports = Ports();
  const std::string path = PortsFilePath();
  // Clearing all ports first means that neither early return below leaves a device from a previous
  // load.
  for (int n = 1; n <= kCommPortCount; ++n) SetCommDevice(n, "", CommDeviceSource::kPortsFile);
  if (path.empty()) return;
  if (ports.Load(path) == PortsFile::LoadResult::kUnreadable) {
    ShowError(FilledMessage(kTextPortsFileNotRead, {path, ports.ErrorText()}));
    return;
  }
  for (int n = 1; n <= kCommPortCount; ++n) SetCommDevice(n, ports.Device(n), CommDeviceSource::kPortsFile);
}

bool StoreDeviceChoice(int n, const std::string& path) {
  PortsFile& ports = Ports();
  // The file as it is now, also when start-up did not read it (or read
  // another: KVT_CONFIG changed).
  if (ports.Path() != PortsFilePath()) ports.Load(PortsFilePath());
  // Kept so that a failed save can be undone in memory; otherwise a later save for another port
  // would write this refused choice too.
  const std::string before = ports.Device(n);
  ports.SetDevice(n, path);
  if (ports.Save()) return true;
  ports.SetDevice(n, before);
  // With no path to show, the message names the bare file name.
  const std::string where = ports.Path().empty() ? std::string(kPortsFileName) : ports.Path();
  ShowError(FilledMessage(kTextPortsFileNotWritten, {where, ports.ErrorText(), "COM" + std::to_string(n), path}));
  return false;
}

std::string PortFailureText(const CommOpenFailure& failure) {
  switch (failure.problem) {
    case CommOpenProblem::kNone:
    // The empty text makes ShowPortNotOpened fall back to its general message alone.
    case CommOpenProblem::kNoSuchPort: return "";
    case CommOpenProblem::kNotPresent: return FilledMessage(kTextDeviceMissing, {failure.port, failure.path});
    case CommOpenProblem::kInUse: return FilledMessage(kTextDeviceInUse, {failure.port, failure.path});
    case CommOpenProblem::kNoPermission:
      if (failure.group.empty()) return FilledMessage(kTextNoRights, {failure.port, failure.path});
      // The group is passed twice because each argument fills one placeholder, here the third and
      // the fourth.
      return FilledMessage(kTextJoinGroup, {failure.port, failure.path, failure.group, failure.group});
    case CommOpenProblem::kNotTerminal: return FilledMessage(kTextNotTerminal, {failure.port, failure.path});
    case CommOpenProblem::kNoResponse: return FilledMessage(kTextNoResponse, {failure.port, failure.path});
    case CommOpenProblem::kAlreadyOpen:
    case CommOpenProblem::kOther:
      return FilledMessage(kTextOtherFailure,
                           {failure.port, failure.path, failure.reason.empty() ? "already open" : failure.reason});
  }
  return "";
}

void ShowPortNotOpened(const CommOpenFailure& failure) {
  const std::string detail = PortFailureText(failure);
  if (detail.empty()) {
    ShowMessage(kCaptionError, kTextPortNotOpened, false);
    return;
  }
  ShowError(Text(kTextPortNotOpened) + "\n\n" + detail);
}

}  // namespace kvt
