#pragma once
// The 5-tone digit windows as a technician reaches them: a QM470 codeplug
// loaded, the window opened from its menu item, fields typed into, boxes
// ticked, list entries chosen and buttons pressed with the focus moving as a
// mouse click moves it; the recorder answers the questions.

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "dm/c_nbx_co.h"
#include "kit/codes.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/commands.h"
#include "mmi/frame/menu_rules.h"
#include "tests/mmi/road/road_fixture.h"

namespace kvt::test {

class FiveToneTest : public RoadTest {
protected:
  // Radio type 2 with its codeplug taken over; the window of the menu item
  // opened. Null when it did not open.
  UIW_WINDOW* OpenFromMenu(const char* item, EVENT_TYPE command) {
    LoadCodeplug(2);
    boxes.ForgetAnswers();
    boxes.Clear();
    Choose(item);
    return Open(command);
  }

  // A mouse click: the window active, the focus moved to the object, then
  // the click (a button's press, a box's tick).
  void Press(UIW_WINDOW* window, const char* id) {
    UI_WINDOW_OBJECT* object = In(window, id);
    ASSERT_NE(object, nullptr) << id;
    QWidget* peer = object->Peer();
    ASSERT_NE(peer, nullptr) << id;
    QWidget* top = peer->window();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    QTest::mouseClick(peer, Qt::LeftButton, {}, peer->rect().center());
    Settle();
  }

  // Typing into a field and leaving it with Tab, as a user moves on.
  void TypeAndLeave(UIW_WINDOW* window, const char* id, const std::string& text) {
    UI_WINDOW_OBJECT* object = In(window, id);
    ASSERT_NE(object, nullptr) << id;
    QWidget* top = object->Peer()->window();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    TypeInto(window, id, text);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Tab);
    Settle();
  }

  // Image bytes of a codeplug, and the same bytes written into both
  // codeplugs (as a loaded codeplug has them).
  static std::vector<std::uint8_t> BytesOf(C_CODEPLUG_CONTAINER& codeplug, std::uint32_t address, std::size_t n) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < n; ++i)
      bytes.push_back(codeplug.GetRawData()->GetByte(address + static_cast<std::uint32_t>(i)));
    return bytes;
  }
  static void PutBytes(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      workingCodeplug.GetRawData()->SetByte(address + static_cast<std::uint32_t>(i), bytes[i]);
      savedCodeplug.GetRawData()->SetByte(address + static_cast<std::uint32_t>(i), bytes[i]);
    }
  }

  // Turns the window's notebook to page k as the user picks its tab.
  void PickPage(UIW_WINDOW* window, const char* notebookId, int k) {
    UI_WINDOW_OBJECT* notebook = window != nullptr ? window->GetOptional(notebookId) : nullptr;
    ASSERT_NE(notebook, nullptr) << notebookId;
    auto* tabs = qobject_cast<QTabWidget*>(notebook->Peer());
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(k);
    Settle();
  }
  static int PageShown(UIW_WINDOW* window, const char* notebookId) {
    UI_WINDOW_OBJECT* notebook = window != nullptr ? window->GetOptional(notebookId) : nullptr;
    auto* tabs = notebook != nullptr ? qobject_cast<QTabWidget*>(notebook->Peer()) : nullptr;
    return tabs != nullptr ? tabs->currentIndex() : -1;
  }

  static bool Ticked(UIW_WINDOW* window, const char* id) {
    UI_WINDOW_OBJECT* box = window != nullptr ? window->GetOptional(id) : nullptr;
    return box != nullptr && (box->Status() & kStatusSelected) != 0;
  }

  // The name of the current item of a list, "" without one.
  static std::string Chosen(UIW_WINDOW* window, const char* id) {
    UI_WINDOW_OBJECT* list = window != nullptr ? window->GetOptional(id) : nullptr;
    return list != nullptr && list->Current() != nullptr ? list->Current()->StringId() : "";
  }

  // Whether a box with this caption and text was shown, and how many boxes.
  bool Asked(MessageId caption, MessageId text) const {
    for (const BoxCall& box : boxes.Boxes()) {
      if (box.caption.has_value() && *box.caption == Message(caption) && box.text == Message(text)) return true;
    }
    return false;
  }

  // The main window's modified mark, which the next open, read or exit asks
  // about.
  static bool Modified() { return mainWindow->modified != 0; }

  // F1 on the field: the help window shows its topic, which the help file
  // holds; a field without a topic of its own shows the window's.
  void ExpectFieldHelp(UIW_WINDOW* window, const char* id, const std::string& topic) {
    SCOPED_TRACE(id);
    if (mainWindow->helpWindow == nullptr) mainWindow->OpenHelpWindow();
    auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
    ASSERT_NE(help, nullptr);
    help->ShowTopicByName(topic.c_str(), nullptr, app->windowManager);
    Settle();
    ASSERT_TRUE(help->ShowingTopic()) << topic << " is not in the help file";
    const std::string expected = help->TopicTitle();
    help->ShowTopicByName("HELP_CONTENTS", nullptr, app->windowManager);
    Settle();
    UI_WINDOW_OBJECT* object = In(window, id);
    ASSERT_NE(object, nullptr);
    QWidget* peer = object->Peer();
    ASSERT_NE(peer, nullptr);
    QWidget* top = peer->window();
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
    peer->setFocus(Qt::TabFocusReason);
    Settle();
    Post(kCommandFieldHelp);
    EXPECT_EQ(help->TopicTitle(), expected) << "help on the field should show " << topic;
  }
};

}  // namespace kvt::test
