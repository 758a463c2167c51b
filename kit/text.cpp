// Labels and text fields on QLabel, QLineEdit and QPlainTextEdit.

#include "kit/text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

#include "kit/list.h"
#include "kit/qt/fields_support.h"
#include "kit/record.h"

namespace kvt {

using fields::PutInput;

// ---- UIW_PROMPT ------------------------------------------------------------

UIW_PROMPT::UIW_PROMPT(std::int16_t left, std::int16_t top, const char* text, std::uint16_t woFlags)
    : UIW_PROMPT(left, top, static_cast<std::int16_t>(text != nullptr ? std::string(text).size() + 1 : 1), text,
                 woFlags) {}

UIW_PROMPT::UIW_PROMPT(std::int16_t left, std::int16_t top, std::int16_t width, const char* text,
                       std::uint16_t woFlags) {
  // The text has to be in place before MakePeer, which creates the label from it.
  text_ = text != nullptr ? text : "";
  // The right edge is inclusive. "Name" without a given width gets 4 + 1 = 5 cells, so from left 2
  // it covers 2 to 6.
  SetRegionCells(left, top, static_cast<std::int16_t>(left + width - 1), top);
  MakePeer();
  if (woFlags != 0) SetFlags(woFlags);
}

UIW_PROMPT::UIW_PROMPT(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                       const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable) {
  (void)name;
  (void)file;
  (void)objectTable;
  MakePeer();
}

UI_WINDOW_OBJECT* UIW_PROMPT::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                  const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_PROMPT(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_PROMPT::MakePeer() {
  auto* label = new QLabel(ToQt(text_, Utf8Text()));
  // Qt would otherwise guess the format and could render a text that looks like markup instead of
  // showing it as it stands.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetPeer(label);
  // Flags set before the label existed have had no widget to act on, so they are applied now.
  ApplyFlags();
}

void UIW_PROMPT::ApplyText() {
  // The cast gives null when there is no label. text_ keeps the text in that case and MakePeer
  // picks it up.
  if (auto* label = qobject_cast<QLabel*>(Peer())) label->setText(ToQt(text_, Utf8Text()));
}

// ---- UIW_STRING --------------------------------------------------------------

UIW_STRING::UIW_STRING(std::int16_t left, std::int16_t top, std::int16_t width, const char* text,
                       std::uint16_t maxLength, std::uint16_t woFlags, UI_USER_FUNCTION userFunction)
    : maxLength_(maxLength) {
  text_ = text != nullptr ? text : "";
  SetUserFunction(userFunction);
  SetRegionCells(left, top, static_cast<std::int16_t>(left + width - 1), top);
  MakePeer();
  if (woFlags != 0) SetFlags(woFlags);
}

UIW_STRING::UIW_STRING(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                       const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable), maxLength_(record->maxLength) {
  (void)name;
  (void)file;
  (void)objectTable;
  MakePeer();
}

UIW_STRING::~UIW_STRING() = default;

UI_WINDOW_OBJECT* UIW_STRING::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                  const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_STRING(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_STRING::MakePeer() {
  auto* edit = new QLineEdit;
  // A maximum of 0 means the field sets no limit, and Qt's own default stays in force.
  if (maxLength_ > 0) edit->setMaxLength(maxLength_);
  fields::ShowViewOnly(edit, ViewOnly());
  {
    // Filling in the text is not typing, so the widget's signals stay silent meanwhile.
    QSignalBlocker block(edit);
    edit->setText(ToQt(text_, Utf8Text()));
    if (ViewOnly()) fields::ShowFromStart(edit);
  }
  QObject::connect(edit, &QLineEdit::returnPressed, edit, [this] {
    PutInput(this, kEvSelect);
    // Enter in a cell of a table's record template selects the record too.
    if (UI_WINDOW_OBJECT* parent = Parent(); parent != nullptr && parent->ClassId() == kClassTableRecord) {
      PutInput(parent, kEvSelect);
    }
  });
  SetPeer(edit);
  // Called from a constructor, this reaches UIW_STRING's version even while a derived field is
  // being built. It comes after SetPeer so that the flags find the widget.
  ApplyFlags();
}

// Typing changes only the widget and not text_, so the widget is asked first. An entry has no
// widget of its own and its text is text_.
std::string UIW_STRING::Text() const {
  if (!entry_) {
    if (auto* edit = qobject_cast<QLineEdit*>(Peer())) return FromQt(edit->text(), Utf8Text());
  }
  return text_;
}

// Writes to the widget and leaves text_ alone, so a derived class can show a shaped text while
// text_ keeps what was set.
void UIW_STRING::ShowText(const std::string& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(Peer())) {
    QSignalBlocker block(edit);
    edit->setText(ToQt(text, Utf8Text()));
    if (ViewOnly()) fields::ShowFromStart(edit);
  }
}

void UIW_STRING::ApplyText() {
  // An entry is shown by its parent, which is told to update it. A parent that is no entry host is
  // left alone.
  if (entry_) {
    if (auto* host = dynamic_cast<UI_ENTRY_HOST*>(Parent())) host->EntryChanged(this);
    return;
  }
  ShowText(text_);
}

void UIW_STRING::ApplyFlags() {
  UI_WINDOW_OBJECT::ApplyFlags();
  if (entry_) {
    // A flag change can alter how an entry looks, so the host hears of it just as for a new text.
    if (auto* host = dynamic_cast<UI_ENTRY_HOST*>(Parent())) host->EntryChanged(this);
  }
}

void UIW_STRING::SetMaxLength(std::uint16_t length) {
  maxLength_ = length;
  // Zero lifts the limit by going back to 32767, Qt's default. Qt cuts a text that is longer than
  // the new maximum.
  if (auto* edit = qobject_cast<QLineEdit*>(Peer())) edit->setMaxLength(length > 0 ? length : 32767);
}

void UIW_STRING::SetViewOnly(bool on) {
  // Sets or clears one bit and keeps the others. The bit operations yield an int, hence the cast
  // back.
  SetKitFlags(static_cast<std::uint16_t>(on ? (KitFlags() | kKitFlagViewOnly) : (KitFlags() & ~kKitFlagViewOnly)));
  if (auto* edit = qobject_cast<QLineEdit*>(Peer())) fields::ShowViewOnly(edit, on);
}

// Turns the field into an entry without a widget, with no way back; a second call does nothing.
void UIW_STRING::BecomeEntry() {
  if (entry_) return;
  // The text is fetched while entry_ is still false, because Text() reads the widget only then.
  // Setting the flag first would lose what was typed.
  text_ = Text();
  entry_ = true;
  QWidget* widget = Peer();
  // The peer is cleared before the widget is deleted, so Peer() does not return a dangling
  // pointer.
  SetPeer(nullptr);
  delete widget;
}

// ---- UIW_FORMATTED_STRING ------------------------------------------------------

namespace {

// The layout's mask ('_' an input place, anything else a literal) as a Qt
// input mask: each place takes any character, literals are escaped.
QString QtMask(const std::string& mask) {
  QString out;
  for (char c : mask) {
    if (c == '_') {
      // A lower-case x lets a place stay empty, where an upper-case X would require a character.
      out += 'x';
    } else {
      // Letters and digits such as A or 9 have a meaning in a Qt mask, so each literal is escaped.
      // "__-__" becomes "xx\-xx;_".
      out += '\\';
      out += QChar::fromLatin1(c);
    }
  }
  // The part after the semicolon names the character shown in empty places, which Text() later
  // turns into blanks.
  return out + ";_";
}

}  // namespace

UIW_FORMATTED_STRING::UIW_FORMATTED_STRING(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                           const UI_ITEM* objectTable, const UI_ITEM* userTable)
    : UIW_STRING(name, file, record, objectTable, userTable), mask_(record->mask) {
  if (auto* edit = qobject_cast<QLineEdit*>(Peer())) {
    QSignalBlocker block(edit);
    // The base constructor has already applied the record's maximum. With a mask the mask sets the
    // length, so that limit is lifted first.
    edit->setMaxLength(32767);
    if (!mask_.empty()) edit->setInputMask(QtMask(mask_));
  }
  // The base constructor showed the text before mask_ existed and could not reach this class's
  // ApplyText, so the text is laid out again here.
  ApplyText();
}

UI_WINDOW_OBJECT* UIW_FORMATTED_STRING::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                            const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_FORMATTED_STRING(name, file, record, objectTable, userTable) : nullptr;
}

// Reads the display text, because the widget's plain text leaves out empty places. With the mask
// "__-__" and 12 typed, "12-__" is shown and "12-  " returned.
std::string UIW_FORMATTED_STRING::Text() const {
  auto* edit = qobject_cast<QLineEdit*>(Peer());
  if (edit == nullptr) return text_;
  // Unfilled places show as blanks, so the text keeps the mask's shape.
  std::string shown = FromQt(edit->displayText());
  for (char& c : shown) {
    if (c == '_') c = ' ';
  }
  return shown;
}

// Collects what stands in the input places and skips literals and blanks: "12-3 " under "__-__"
// gives "123". It relies on Text() keeping each character at its mask position.
std::string UIW_FORMATTED_STRING::Data() const {
  const std::string shown = Text();
  std::string data;
  for (std::size_t i = 0; i < shown.size() && i < mask_.size(); ++i) {
    if (mask_[i] == '_' && shown[i] != ' ') data += shown[i];
  }
  return data;
}

void UIW_FORMATTED_STRING::ApplyText() {
  // A text without the literals fills the input places in order; one with
  // them is taken as it stands.
  std::string text = text_;
  // The length alone decides whether the literals are taken as present. Under "__-__" the text
  // "1234" becomes "12-34", "12" becomes "12-  ", and of "123456" the last two characters are
  // dropped.
  if (text.size() != mask_.size()) {
    std::string filled;
    std::size_t next = 0;
    for (char m : mask_) filled += m == '_' ? (next < text.size() ? text[next++] : ' ') : m;
    text = filled;
  }
  ShowText(text);
}

// ---- UIW_TEXT --------------------------------------------------------------------

UIW_TEXT::UIW_TEXT(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height, const char* text,
                   std::uint16_t maxLength, std::uint16_t woFlags, UI_USER_FUNCTION userFunction)
    : maxLength_(maxLength) {
  text_ = text != nullptr ? text : "";
  SetUserFunction(userFunction);
  // Right and bottom are inclusive: top 3 with height 4 covers the rows 3 to 6.
  SetRegionCells(left, top, static_cast<std::int16_t>(left + width - 1),
                 static_cast<std::int16_t>(top + height - 1));
  MakePeer();
  if (woFlags != 0) SetFlags(woFlags);
}

UIW_TEXT::UIW_TEXT(const char* name, C_DATA_FILE* file, const UI_RECORD* record, const UI_ITEM* objectTable,
                   const UI_ITEM* userTable)
    : UI_WINDOW_OBJECT(*record, userTable), maxLength_(record->maxLength) {
  (void)name;
  (void)file;
  (void)objectTable;
  MakePeer();
}

UI_WINDOW_OBJECT* UIW_TEXT::New(const char* name, C_DATA_FILE* file, const UI_RECORD* record,
                                const UI_ITEM* objectTable, const UI_ITEM* userTable) {
  return record != nullptr ? new UIW_TEXT(name, file, record, objectTable, userTable) : nullptr;
}

void UIW_TEXT::MakePeer() {
  auto* edit = new QPlainTextEdit;
  edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  edit->setReadOnly((KitFlags() & kKitFlagViewOnly) != 0);
  edit->setPlainText(ToQt(text_));
  // The handler is connected only when there is a maximum at this point, since QPlainTextEdit has
  // no length limit of its own to set.
  if (maxLength_ > 0) {
    // Typing past the maximum is undone at once, as a one-line field's
    // maximum length would refuse it.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
      const qsizetype excess = edit->toPlainText().size() - maxLength_;
      if (excess <= 0) return;
      // Removing text changes the document again. With the signals blocked the handler does not
      // call itself.
      QSignalBlocker block(edit);
      // What was typed or pasted past the end goes: the characters just
      // before the cursor, where they came in.
      QTextCursor cursor = edit->textCursor();
      // Pasting 4 characters at position 6 into a text of 8 with maximum 10 gives 12 and puts the
      // cursor at 10. The excess of 2 is removed just before it, so the first two pasted
      // characters stay. The step back cannot go past the start of the text.
      const int back = static_cast<int>(std::min<qsizetype>(excess, cursor.position()));
      cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, back);
      cursor.removeSelectedText();
      // Needed when fewer characters stand before the cursor than have to go. With an excess of 5
      // and the cursor at 2, two are removed there and the other three are cut from the end.
      if (edit->toPlainText().size() > maxLength_) edit->setPlainText(edit->toPlainText().left(maxLength_));
    });
  }
  SetPeer(edit);
  ApplyFlags();
}

std::string UIW_TEXT::Text() const {
  // What the user typed is only in the widget, so text_ serves just while there is none.
  if (auto* edit = qobject_cast<QPlainTextEdit*>(Peer())) return FromQt(edit->toPlainText());
  return text_;
}

void UIW_TEXT::ApplyText() {
  if (auto* edit = qobject_cast<QPlainTextEdit*>(Peer())) {
    // The length handler stays out of this, so the text is cut here instead. Only the local copy
    // is shortened and text_ keeps its full length.
    QSignalBlocker block(edit);
    std::string text = text_;
    if (maxLength_ > 0 && text.size() > maxLength_) text.resize(maxLength_);
    edit->setPlainText(ToQt(text));
  }
}

void UIW_TEXT::SetViewOnly(bool on) {
  // The flag is kept even without a widget, and MakePeer reads it when it creates one.
  SetKitFlags(static_cast<std::uint16_t>(on ? (KitFlags() | kKitFlagViewOnly) : (KitFlags() & ~kKitFlagViewOnly)));
  if (auto* edit = qobject_cast<QPlainTextEdit*>(Peer())) edit->setReadOnly(on);
}

}  // namespace kvt
