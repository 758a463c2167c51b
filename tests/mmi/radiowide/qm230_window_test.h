#pragma once
// The fixture of the QM230 family's window tests: the main screen (or a
// fixture built on it), and F1 pressed in a field as the user presses it,
// checked against the topic the help file holds under a name.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <string>

#include "kit/window.h"
#include "mmi/frame/c_help.h"
#include "mmi/frame/c_main.h"
#include "tests/mmi/frame/main_screen_fixture.h"

namespace kvt::test {

template <class SCREEN>
class Qm230WindowTestOn : public SCREEN {
protected:
  using SCREEN::Settle;
  // F1 with the focus in peer (a widget of window): the help shows the
  // topic called topic. The window comes to the front again afterwards.
  void ExpectF1ShowsTopic(UIW_WINDOW* window, QWidget* peer, const std::string& id, const std::string& topic) {
    auto* help = dynamic_cast<C_HELP_WINDOW*>(mainWindow->helpWindow);
    ASSERT_NE(help, nullptr);
    ASSERT_NE(peer, nullptr) << id;
    window->TopWidget()->activateWindow();
    peer->setFocus(Qt::TabFocusReason);
    Settle();
    QTest::keyClick(peer, Qt::Key_F1);
    Settle();
    EXPECT_TRUE(help->ShowingTopic()) << id;
    const std::string shown = help->TopicTitle();
    help->ShowTopicByName(topic.c_str(), "", nullptr);
    EXPECT_TRUE(help->ShowingTopic()) << id << ": no topic " << topic;
    EXPECT_EQ(shown, help->TopicTitle()) << id;
    mainWindow->Add(window);
    Settle();
  }
};

using Qm230WindowTest = Qm230WindowTestOn<MainScreenTest>;

}  // namespace kvt::test
