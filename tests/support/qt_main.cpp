// The runner of every test that shows kit windows: one offscreen
// QApplication for the whole run, a runtime folder of its own, and any Qt
// warning that is not known noise fails the test that caused it.

#include <gtest/gtest.h>
#include <QApplication>
#include <QStyleFactory>
#include <cstdlib>
#include <filesystem>
#include <string>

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
  char runtime[] = "/tmp/kvt-test-runtime-XXXXXX";
  if (::mkdtemp(runtime) != nullptr) ::setenv("XDG_RUNTIME_DIR", runtime, 1);
  ::testing::InitGoogleTest(&argc, argv);
  qInstallMessageHandler(OnQtMessage);
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setQuitOnLastWindowClosed(false);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(runtime, ignored);
  return result;
}
