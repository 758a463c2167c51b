/*
 * Gives tests a running main screen wired to a simulated radio and lets them drive it through its
 * real Qt widgets. SetUp passes the scratch configuration path and the radio's device through
 * environment variables, and TearDown takes down the screen, the port and the radio in that order.
 * The input helpers turn a window and a string id into an object, go on to its Qt peer, send the
 * input and call Settle. Their assertions end only the helper itself, so a test goes on after a
 * failed one.
 */
#pragma once
// The main screen with a simulated radio on the first serial port, a
// temporary folder for files and the configuration, and helpers that act on
// the widgets of the window in front as a user would (type, Enter, click,
// choose a list or combo entry).

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "dm/layout.h"
#include "dm/rawdata.h"
#include "kit/wndmgr.h"
#include "mmi/frame/c_main.h"
#include "mmi/road/select.h"
#include "platform/comm.h"
#include "resfile/langtab.h"
#include "rif/dazided.h"
#include "tests/mmi/frame/main_screen_fixture.h"
#include "tests/sim/radiosim.h"
#include "tests/support/scratch_folder.h"

namespace kvt::test {

class RoadTest : public MainScreenTest {
protected:
  void SetUp() override {
    folder = scratch.Path();
    // Set before the main screen is built, so that a configuration read during the base set-up
    // comes from the scratch folder.
    setenv("KVT_CONFIG", (folder / "kvt.cfg").c_str(), 1);
    MainScreenTest::SetUp();
    radio = std::make_unique<sim::RadioSim>(false);
    ASSERT_TRUE(radio->Ok());
    setenv("KVT_COM1", radio->SlavePath().c_str(), 1);
    ASSERT_TRUE(OpenSerialPort(0));
    C_FILE_DIALOG::lastDirectory = folder.string();
    C_FILE_DIALOG::lastFileName.clear();
  }

  void TearDown() override {
    MainScreenTest::TearDown();
    // The port is deleted while the simulator still holds the other end. The pointer outlives the
    // fixture, so it is set to null for the next test.
    delete serialPort;
    serialPort = nullptr;
    radio.reset();
    unsetenv("KVT_COM1");
    unsetenv("KVT_CONFIG");
    // What a test gave the ports in the dialog or the ports file is its own.
    for (int n = 1; n <= kCommPortCount; ++n) {
      // An empty device clears the entry of one source, so both sources are cleared. Ports count
      // from 1 here, but from 0 in OpenSerialPort.
      SetCommDevice(n, "", CommDeviceSource::kChosen);
      SetCommDevice(n, "", CommDeviceSource::kPortsFile);
    }
    C_FILE_DIALOG::lastDirectory.clear();
    C_FILE_DIALOG::lastFileName.clear();
  }

  UIW_WINDOW* Front() const { return app->windowManager->FrontWindow(); }

  // The object in the front window, or in the main window's children.
  UI_WINDOW_OBJECT* In(UIW_WINDOW* window, const char* id) const {
    return window != nullptr ? window->GetOptional(id) : nullptr;
  }
  // Null while the command's window is closed; the command must have a row in the window table.
  UIW_WINDOW* Open(std::int32_t command) const { return FindWindowByCommand(command)->openWindow; }

  std::string TextOf(UIW_WINDOW* window, const char* id) const {
    UI_WINDOW_OBJECT* object = In(window, id);
    // A missing object gives text that names its id, so a comparison fails readably instead of on
    // a null pointer.
    return object != nullptr ? object->Text() : std::string("<missing ") + id + ">";
  }

  void TypeInto(UIW_WINDOW* window, const char* id, const std::string& text) {
    UI_WINDOW_OBJECT* object = In(window, id);
    ASSERT_NE(object, nullptr) << id;
    auto* edit = qobject_cast<QLineEdit*>(object->Peer());
    // The peer may be a line edit itself or a widget around one, such as an editable combo box.
    if (edit == nullptr && object->Peer() != nullptr) edit = object->Peer()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    // Backspace removes the selected text, so an empty text leaves the field blank; keyClicks
    // alone would send nothing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromLatin1(text.c_str()));
    Settle();
  }

  void EnterIn(UIW_WINDOW* window, const char* id) {
    UI_WINDOW_OBJECT* object = In(window, id);
    ASSERT_NE(object, nullptr) << id;
    auto* edit = qobject_cast<QLineEdit*>(object->Peer());
    if (edit == nullptr && object->Peer() != nullptr) edit = object->Peer()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << id;
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
  }

  void ClickIn(UIW_WINDOW* window, const char* id) {
    UI_WINDOW_OBJECT* object = In(window, id);
    ASSERT_NE(object, nullptr) << id;
    ASSERT_NE(object->Peer(), nullptr) << id;
    QMetaObject::invokeMethod(object->Peer(), "click");
    Settle();
  }

  // A key pressed while the object has the keyboard focus in its active
  // window (a null id: the window itself).
  void PressIn(UIW_WINDOW* window, const char* id, Qt::Key key) {
    ASSERT_NE(window, nullptr);
    QWidget* top = window->TopWidget();
    ASSERT_NE(top, nullptr);
    // Keyboard focus takes effect only in an active window, so activation comes before setFocus.
    top->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(top->window(), 1000);
    QWidget* widget = window->Peer();
    if (id != nullptr) {
      UI_WINDOW_OBJECT* object = In(window, id);
      ASSERT_NE(object, nullptr) << id;
      widget = object->Peer();
      if (auto* edit = widget != nullptr ? widget->findChild<QLineEdit*>() : nullptr) widget = edit;
      ASSERT_NE(widget, nullptr) << id;
      widget->setFocus(Qt::OtherFocusReason);
    }
    Settle();
    // Without an id the key goes to the window's top widget, not to its peer.
    QTest::keyClick(id != nullptr ? widget : top, key);
    Settle();
  }

  // A double click on the list entry that shows text.
  void DoubleClickEntry(UIW_WINDOW* window, const char* listId, const std::string& text) {
    UI_WINDOW_OBJECT* list = In(window, listId);
    ASSERT_NE(list, nullptr) << listId;
    auto* widget = qobject_cast<QListWidget*>(list->Peer());
    if (widget == nullptr && list->Peer() != nullptr) widget = list->Peer()->findChild<QListWidget*>();
    ASSERT_NE(widget, nullptr) << listId;
    const auto found = widget->findItems(QString::fromLatin1(text.c_str()), Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << listId << ": no entry \"" << text << "\"";
    // An entry scrolled out of view has no usable rectangle, so it is brought into view first; the
    // clicks use viewport coordinates.
    widget->scrollToItem(found.front());
    const QPoint at = widget->visualItemRect(found.front()).center();
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, at);
    Settle();
  }

  // Chooses a combo box entry by its text, as a user picks it from the list.
  void ChooseEntry(UIW_WINDOW* window, const char* comboId, const std::string& text) {
    UI_WINDOW_OBJECT* combo = In(window, comboId);
    ASSERT_NE(combo, nullptr) << comboId;
    auto* widget = qobject_cast<QComboBox*>(combo->Peer());
    if (widget == nullptr && combo->Peer() != nullptr) widget = combo->Peer()->findChild<QComboBox*>();
    ASSERT_NE(widget, nullptr) << comboId;
    const int index = widget->findText(QString::fromLatin1(text.c_str()));
    ASSERT_GE(index, 0) << comboId << ": no entry \"" << text << "\"";
    widget->setCurrentIndex(index);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so it is
    // emitted here, also when the index was already current.
    emit widget->activated(index);
    Settle();
  }

  std::vector<std::string> EntryTexts(UIW_WINDOW* window, const char* listId) const {
    std::vector<std::string> texts;
    // A missing list gives an empty result, the same as a list without entries.
    if (UI_WINDOW_OBJECT* list = In(window, listId)) {
      for (UI_WINDOW_OBJECT* item : list->Children()) texts.push_back(item->Text());
    }
    return texts;
  }

  std::string Message(MessageId number) const {
    const char* text = mainWindow->MessageTable()->Message(number, false);
    return text != nullptr ? text : "";
  }
  bool Shown(MessageId number) const {
    const std::string text = Message(number);
    for (const std::string& shown : BoxTexts()) {
      if (shown == text) return true;
    }
    return false;
  }
  // A box that begins with the message (and may say more after it).
  bool ShownFirst(MessageId number) const {
    const std::string text = Message(number);
    for (const std::string& shown : BoxTexts()) {
      // Any text begins with the empty string, so a message without text must not count as shown.
      if (!text.empty() && shown.compare(0, text.size(), text) == 0) return true;
    }
    return false;
  }

  static std::vector<std::uint8_t> WorkingBytes() {
    // Zeros fill whatever Store leaves unwritten, so two snapshots differ only where stored bytes
    // do.
    std::vector<std::uint8_t> bytes(kImageBufferSize, 0);
    workingCodeplug.Store(TRANSFER_WHOLE_IMAGE, bytes);
    return bytes;
  }
  static std::vector<std::uint8_t> SavedBytes() {
    std::vector<std::uint8_t> bytes(kImageBufferSize, 0);
    savedCodeplug.Store(TRANSFER_WHOLE_IMAGE, bytes);
    return bytes;
  }
  static std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    // A file that does not open gives an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  ScratchFolder scratch{"kvt-road"};
  std::filesystem::path folder;
  std::unique_ptr<sim::RadioSim> radio;
};

}  // namespace kvt::test
