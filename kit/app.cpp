// UI_APPLICATION and KitMain: the application object, the loop and the
// per-program instance lock.

#include "kit/app.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QStyleFactory>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "kit/display.h"
#include "kit/event.h"
#include "kit/qt/peer.h"
#include "kit/wndmgr.h"
#include "platform/msgpump.h"
#include "platform/variant.h"
#include "resfile/datafile.h"
#include "resfile/intl.h"

namespace kvt {

// The program defines its own; a kit without a program (its tests) has this.
__attribute__((weak)) void KitHookStart() {}

namespace {

UI_APPLICATION* instance = nullptr;
C_DATA_FILE* internationalFile = nullptr;
MessagePumpHook oldPump;

const char* ProgramName() { return kIsQm230 ? "qm230kvt" : "kvtw"; }

}  // namespace

UI_APPLICATION::UI_APPLICATION(int argCount, char** argValues) : argc(argCount), argv(argValues) {
  instance = this;
  display = new UI_DISPLAY;
  eventManager = new UI_EVENT_MANAGER;
  windowManager = new UI_WINDOW_MANAGER;
  searchPath = DataFileSearchPath();
  InstallFocusTracker();
  // The kit's own texts in other languages, when the file is there.
  auto* file = new C_DATA_FILE(kInternationalFileName);
  if (file->Error() == 0) {
    internationalFile = file;
    SetInternationalFile(file);
  } else {
    delete file;
  }
  // While the serial driver waits, windows repaint; input waits in Qt's
  // queue and no program code runs.
  oldPump = SetMessagePumpHook([] {
    UI_DISPATCH_SCOPE busy(nullptr);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  KitHookStart();
}

UI_APPLICATION::~UI_APPLICATION() {
  RemoveFocusTracker();
  SetMessagePumpHook(oldPump);
  oldPump = nullptr;
  delete windowManager;
  windowManager = nullptr;
  delete eventManager;
  eventManager = nullptr;
  delete display;
  display = nullptr;
  if (internationalFile != nullptr) {
    if (InternationalFile() == internationalFile) SetInternationalFile(nullptr);
    delete internationalFile;
    internationalFile = nullptr;
  }
  if (instance == this) instance = nullptr;
}

UI_APPLICATION* UI_APPLICATION::Instance() { return instance; }

EVENT_TYPE UI_APPLICATION::Control() {
  if (eventManager == nullptr) return kEvQuit;
  QEventLoop loop;
  eventManager->SetQuitHook([&loop] { loop.quit(); });
  eventManager->ScheduleDrain();
  if (eventManager->ExitRequested() == 0) loop.exec();
  eventManager->SetQuitHook(nullptr);
  const EVENT_TYPE code = eventManager->ExitRequested();
  eventManager->ClearExitRequest();
  return code;
}

std::string InstanceLockPath(const char* programName) {
  if (const char* path = std::getenv("KVT_INSTANCE_LOCK"); path != nullptr && *path != '\0') return path;
  const std::string name = std::string(programName) + ".lock";
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir != nullptr && *dir != '\0') {
    return std::string(dir) + "/" + name;
  }
  // Without a runtime folder, a folder of the user's own: a fixed name in
  // the shared /tmp could be made first, and held, by another local user.
  std::string folder;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && *cache == '/') {
    folder = cache;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    folder = std::string(home) + "/.cache";
  }
  if (!folder.empty()) {
    ::mkdir(folder.c_str(), 0700);
    return folder + "/" + name;
  }
  return "/tmp/" + std::string(programName) + "-" + std::to_string(::getuid()) + ".lock";
}

int TakeInstanceLock(const char* programName) {
  const std::string path = InstanceLockPath(programName);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A lock that cannot be made must not keep the technician out.
  if (fd < 0) return -2;
  // Nor may another user's file stand for it.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_uid != ::getuid()) {
    ::close(fd);
    return -2;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? -1 : -2;
  }
  return fd;
}

void ReleaseInstanceLock(int handle) {
  if (handle < 0) return;
  ::flock(handle, LOCK_UN);
  ::close(handle);
}

void SetProgramIcon() {
  const QString name = QString::fromLatin1(ProgramName());
  QGuiApplication::setDesktopFileName(name);
  QIcon own;
  const std::string folder = ProgramDirectory();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string file = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + ProgramName() + "-" +
                             std::to_string(size) + ".png";
    if (QFileInfo::exists(QString::fromStdString(file)))
      own.addFile(QString::fromStdString(file), QSize(size, size));
  }
  QApplication::setWindowIcon(QIcon::fromTheme(name, own));
}

int KitMain(int argc, char** argv, PROGRAM_MAIN programMain) {
  const int lock = TakeInstanceLock(ProgramName());
  if (lock == -1) return 1;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((platform == nullptr || *platform == '\0') && (x11 == nullptr || *x11 == '\0') &&
      (wayland == nullptr || *wayland == '\0')) {
    std::fprintf(stderr, "%s: no display to show windows on (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n",
                 ProgramName());
    ReleaseInstanceLock(lock);
    return 255;
  }
  int result = 0;
  {
    std::unique_ptr<QApplication> own;
    if (QCoreApplication::instance() == nullptr) own = std::make_unique<QApplication>(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgramName()));
    SetProgramIcon();
    std::int16_t code = 0;
    {
      UI_APPLICATION app(argc, argv);
      code = programMain(app);
    }
    DestroyParkingWidget();
    result = static_cast<std::uint8_t>(static_cast<std::uint16_t>(code));
  }
  ReleaseInstanceLock(lock);
  return result;
}

}  // namespace kvt
