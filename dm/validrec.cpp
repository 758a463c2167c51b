/*
 * Implements the validation log as lists within a list: a log holds records, and a record holds
 * the arguments for its message. Adding at either level stores a copy made through Assign, so
 * callers may pass temporaries. FillPlaceholders later merges a record's arguments into a message
 * text. Copying a list onto itself or an item onto itself is reported through AssertFailed and
 * otherwise does nothing.
 */
#include "dm/validrec.h"

#include <cstring>
#include <new>

#include "mmi/frame/c_msg.h"

namespace kvt {
namespace {
// Module names and codes for AssertFailed. A code identifies a check only together with its
// module: 73 occurs in both dm/validrec and dm/vrecarg.
constexpr const char* kValidLog = "dm/validlog";
constexpr std::uint16_t kAssertLogSelfCopy = 59;
constexpr const char* kValidRec = "dm/validrec";
constexpr std::uint16_t kAssertRecordSelfAssign = 73;
constexpr std::uint16_t kAssertBadSeverity = 110;
constexpr const char* kVrecArgs = "dm/vrecargs";
constexpr std::uint16_t kAssertArgsSelfCopy = 29;
constexpr const char* kVrecArg = "dm/vrecarg";
constexpr std::uint16_t kAssertNoTextInConstructor = 21;
constexpr std::uint16_t kAssertArgSelfAssign = 35;
constexpr std::uint16_t kAssertNoTextInAssign = 45;
constexpr std::uint16_t kAssertBadType = 73;
}  // namespace

// ---- C_VALIDATION_ARGUMENT --------------------------------------------------

C_VALIDATION_ARGUMENT::C_VALIDATION_ARGUMENT(std::int16_t value) : type_(TYPE_INTEGER), integer_(value) {}

C_VALIDATION_ARGUMENT::C_VALIDATION_ARGUMENT(const char* text) : type_(TYPE_STRING) {
  // Null is replaced by an empty string, so a string argument has null text only when the
  // allocation failed.
  SetText(text ? text : "", kAssertNoTextInConstructor);
}

C_VALIDATION_ARGUMENT::~C_VALIDATION_ARGUMENT() { delete[] text_; }

void C_VALIDATION_ARGUMENT::SetText(const char* text, std::uint16_t assertLine) {
  // The old buffer goes first, so text must not point into it; the self test in Assign ensures
  // that. A null text just clears the argument.
  delete[] text_;
  text_ = nullptr;
  if (!text) return;
  const std::size_t length = std::strlen(text);
  text_ = new (std::nothrow) char[length + 1];
  if (!text_) {
    AssertFailed(kVrecArg, assertLine);
    return;
  }
  // The extra byte is the terminator: "abc" takes four.
  std::memcpy(text_, text, length + 1);
}

void C_VALIDATION_ARGUMENT::Assign(const C_LIST_ITEM& source) {
  if (&source == this) {
    AssertFailed(kVrecArg, kAssertArgSelfAssign);
    return;
  }
  const auto* argument = dynamic_cast<const C_VALIDATION_ARGUMENT*>(&source);
  if (!argument) return;
  type_ = argument->type_;
  integer_ = argument->integer_;
  // Gives this argument a buffer of its own, as each destructor frees its text_. An integer source
  // passes null, which drops any earlier text.
  SetText(argument->text_, kAssertNoTextInAssign);
}

std::ostream& C_VALIDATION_ARGUMENT::Print(std::ostream& out) const {
  out << "\n  Type=";
  switch (type_) {
    case TYPE_INTEGER: out << "integer"; break;
    case TYPE_STRING: out << "string"; break;
    // A default-constructed argument, still TYPE_NONE, ends up here as well.
    default: AssertFailed(kVrecArg, kAssertBadType); break;
  }
  out << ", Integer=" << integer_ << ", String=";
  if (text_) out << '"' << text_ << '"';
  else out << "NULL";
  return out;
}

// ---- C_VALIDATION_ARGUMENTS -------------------------------------------------

void C_VALIDATION_ARGUMENTS::Add(const C_VALIDATION_ARGUMENT& argument) {
  auto* copy = new C_VALIDATION_ARGUMENT;
  copy->Assign(argument);
  Append(copy);
}

void C_VALIDATION_ARGUMENTS::AddCopy(const C_LIST_ITEM& item) {
  // An item of another type is ignored.
  if (const auto* argument = dynamic_cast<const C_VALIDATION_ARGUMENT*>(&item)) Add(*argument);
}

void C_VALIDATION_ARGUMENTS::CopyFrom(const C_VALIDATION_ARGUMENTS& source) {
  // Must come before Clear, which would empty the source as well.
  if (&source == this) {
    AssertFailed(kVrecArgs, kAssertArgsSelfCopy);
    return;
  }
  Clear();
  for (const auto& argument : source.Items()) Add(argument);
}

// ---- C_VALIDATION_RECORD ----------------------------------------------------

void C_VALIDATION_RECORD::Assign(const C_LIST_ITEM& source) {
  if (&source == this) {
    AssertFailed(kValidRec, kAssertRecordSelfAssign);
    return;
  }
  const auto* record = dynamic_cast<const C_VALIDATION_RECORD*>(&source);
  if (!record) return;
  severity_ = record->severity_;
  identifier_ = record->identifier_;
  // Replaces the arguments held so far with separate copies, so later changes to either record do
  // not affect the other.
  arguments_.CopyFrom(record->arguments_);
}

void C_VALIDATION_RECORD::AddInteger(std::int16_t value) { arguments_.Add(C_VALIDATION_ARGUMENT(value)); }

void C_VALIDATION_RECORD::AddString(const char* text) { arguments_.Add(C_VALIDATION_ARGUMENT(text)); }

std::ostream& C_VALIDATION_RECORD::Print(std::ostream& out) const {
  // Indexed by severity, so the order must match the SEVERITY_ values: 2 gives "warning". The
  // bound 4 below is the number of words.
  static constexpr const char* kWords[] = {"none", "error", "warning", "information"};
  out << "Severity=";
  if (severity_ < 4) out << kWords[severity_];
  else AssertFailed(kValidRec, kAssertBadSeverity);
  out << "\nIdentifier=" << identifier_ << "\nArguments:";
  arguments_.Print(out);
  return out << "\n\n";
}

// ---- C_VALIDATION_LOG -------------------------------------------------------

void C_VALIDATION_LOG::Add(const C_VALIDATION_RECORD& record) {
  auto* copy = new C_VALIDATION_RECORD;
  copy->Assign(record);
  Append(copy);
}

void C_VALIDATION_LOG::AddCopy(const C_LIST_ITEM& item) {
  if (const auto* record = dynamic_cast<const C_VALIDATION_RECORD*>(&item)) Add(*record);
}

void C_VALIDATION_LOG::CopyFrom(const C_VALIDATION_LOG& source) {
  if (&source == this) {
    AssertFailed(kValidLog, kAssertLogSelfCopy);
    return;
  }
  Clear();
  for (const auto& record : source.Records()) Add(record);
}

// ---- Message texts ----------------------------------------------------------

std::string FillPlaceholders(const std::string& text, const C_VALIDATION_ARGUMENTS& arguments) {
  // The character after '%' is not examined; the argument's type decides the format, and "%%" uses
  // up an argument too. With the single argument 7, "Entry %d: %s" becomes "Entry 7: ". A '%' at
  // the very end is copied as it is, and surplus arguments are ignored.
  std::string out;
  auto next = arguments.Items().begin();
  const auto end = arguments.Items().end();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    ++i;  // a placeholder is '%' and one more character
    if (next == end) continue;
    if (next->Type() == C_VALIDATION_ARGUMENT::TYPE_STRING) out += next->Text() ? next->Text() : "";
    else out += std::to_string(next->Integer());
    ++next;
  }
  return out;
}

void ReportBlockValues(C_VALIDATION_LOG& log, const char* block) {
  C_VALIDATION_RECORD record;
  record.SetIdentifier(kBlockValuesMessage);
  record.SetSeverity(SEVERITY_ERROR);
  record.AddString(block);
  // The log takes a copy, so the local record may end with this function.
  log.Add(record);
}

}  // namespace kvt
