// The runner of every test that shows kit windows: one offscreen
// QApplication for the whole run, a runtime folder of its own, and any Qt
// warning that is not known noise fails the test that caused it.

#include <gtest/gtest.h>
#include <QApplication>
#include <QStyleFactory>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

// The offscreen plugin says these about itself on every run.
const char* const kKnownNoise[] = {
    "This plugin does not support propagateSizeHints()",
    "This plugin does not support raise()",
    "This plugin does not support grabbing the keyboard",
    "QStandardPaths: XDG_RUNTIME_DIR",
};

void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  const std::string text = message.toStdString();
  for (const char* noise : kKnownNoise) {
    if (text.find(noise) != std::string::npos) return;
  }
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  ADD_FAILURE() << "Qt said: " << text;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The run's own runtime folder (instance locks), removed at the end.
  const kvt::test::ScratchFolder runtime("kvt-test-runtime");
  if (!runtime.Path().empty()) ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  qInstallMessageHandler(OnQtMessage);
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
