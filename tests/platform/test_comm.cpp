// The comm services on a real pseudo-terminal.

#include "platform/comm.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/pseudo_terminal.h"
#include "tests/support/scratch_folder.h"

namespace kvt {
namespace {

using test::ComDevice;
using test::PseudoTerminal;

// Runs the comm services against a pseudo-terminal, with the test at the master end and the
// service opening the slave end through the KVT_COM setting of a port. Most tests open COM1, which
// is identifier 0, and then compare what the service returns with what the master sees: its line
// setting, the bytes that arrive, or the effect of a hang-up. Bytes cross the terminal in their
// own time, so tests that wait for input ask again until a deadline. Failures to open are checked
// three ways: by return code, by the stored failure record and by the diagnostic texts caught
// through a hook. Ports are process-wide state, so each test must end with them closed.
constexpr std::uint16_t kQueue = 1050;

// Collects the plain-words diagnostics while it lives.
class DiagnosticRecorder {
public:
  // The hook keeps a pointer to this object, so it must be taken out before the object dies, which
  // the destructor does. The member texts is declared before previous_ and therefore exists by the
  // time the hook is installed.
  DiagnosticRecorder() : previous_(SetCommDiagnosticHook([this](const std::string& t) { texts.push_back(t); })) {}
  ~DiagnosticRecorder() { SetCommDiagnosticHook(previous_); }
  std::vector<std::string> texts;

private:
  CommDiagnosticHook previous_;
};

// COM1 on a fresh pseudo-terminal.
class CommTest : public ::testing::Test {
protected:
  void TearDown() override {
    // All nine identifiers are closed, whichever the test opened; closing one that is not open
    // only returns IE_NOPEN. This runs before the members are destroyed, so the slave is released
    // while the master still exists.
    for (std::int16_t id = 0; id < 9; ++id) CloseComm(id);
  }
  std::int16_t Open(std::uint16_t in = kQueue, std::uint16_t out = kQueue) { return OpenComm("COM1", in, out); }
  PseudoTerminal pty;
  // Declared after pty because it needs the slave's path; it is also destroyed first, so the
  // setting never names a terminal that has gone.
  ComDevice com1{1, pty.SlavePath()};
};

TEST(CommDevicePath, DefaultsToTtySAndFollowsTheSetting) {
  ::unsetenv("KVT_COM2");
  // Ports count from 1 and devices from 0, so port 4 is ttyS3.
  EXPECT_EQ(CommDevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(CommDevicePath(4), "/dev/ttyS3");
  {
    ComDevice setting(2, "/dev/ttyUSB0");
    EXPECT_EQ(CommDevicePath(2), "/dev/ttyUSB0");
  }
  // An empty setting counts as none, and the default device is used again.
  ComDevice empty(2, "");
  EXPECT_EQ(CommDevicePath(2), "/dev/ttyS1");
}

TEST_F(CommTest, NamesMapToIdentifiers) {
  ComDevice com4(4, pty.SlavePath());
  // The name is accepted in either letter case, and the identifier is the port number less one.
  EXPECT_EQ(OpenComm("com4", kQueue, kQueue), 3);
  EXPECT_EQ(CloseComm(3), 0);
  DiagnosticRecorder diagnostics;
  // Only the single digits 1 to 9 make a port, so 0, 10, a missing number and a letter are all
  // refused in the same way.
  for (const char* bad : {"COM0", "COM10", "LPT1", "COM", "", "COMX"}) {
    EXPECT_EQ(OpenComm(bad, kQueue, kQueue), IE_BADID) << bad;
  }
  EXPECT_EQ(OpenComm(nullptr, kQueue, kQueue), IE_BADID);
}

TEST_F(CommTest, OpenPutsTheLineIntoRawMode) {
  ASSERT_EQ(Open(), 0);
  // The setting is read at the master end, so it is what the terminal really has and not what the
  // service believes it set. No SetCommState has been made yet: raw mode must come from the open
  // alone.
  const termios t = pty.LineSetting();
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
  EXPECT_FALSE(t.c_oflag & OPOST);
  EXPECT_FALSE(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK | IXON | IXOFF));
  EXPECT_TRUE(t.c_cflag & CREAD);
  // With CLOCAL the line is used without waiting for a carrier signal.
  EXPECT_TRUE(t.c_cflag & CLOCAL);
  DCB dcb;
  ASSERT_EQ(GetCommState(0, &dcb), 0);
  EXPECT_EQ(dcb.Id, 0);
}

TEST_F(CommTest, SetCommStateAppliesSpeedAndStopBits) {
  ASSERT_EQ(Open(), 0);
  DCB dcb;
  ASSERT_EQ(GetCommState(0, &dcb), 0);
  struct Case {
    std::uint16_t rate;
    speed_t code;
    std::uint8_t stop;
  };
  for (const Case c :
       {Case{9600, B9600, ONESTOPBIT}, Case{1200, B1200, TWOSTOPBITS}, Case{57600, B57600, ONESTOPBIT}}) {
    dcb.BaudRate = c.rate;
    // Each round changes both speed and stop bits, so the second has to set CSTOPB and the third
    // has to clear it again.
    dcb.StopBits = c.stop;
    ASSERT_EQ(SetCommState(&dcb), 0) << c.rate;
    const termios t = pty.LineSetting();
    EXPECT_EQ(cfgetospeed(&t), c.code) << c.rate;
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stop == TWOSTOPBITS) << c.rate;
    DCB back;
    GetCommState(0, &back);
    EXPECT_EQ(back.BaudRate, c.rate);
  }
}

TEST_F(CommTest, SetCommStateRefusesWhatTheLineCannotDoAndKeepsTheSetting) {
  ASSERT_EQ(Open(), 0);
  DCB good;
  GetCommState(0, &good);
  good.BaudRate = 9600;
  ASSERT_EQ(SetCommState(&good), 0);
  struct Case {
    const char* what;
    void (*change)(DCB&);
    std::int16_t result;
  };
  const Case cases[] = {
      {"speed 0", [](DCB& d) { d.BaudRate = 0; }, IE_BAUDRATE},
      {"speed 14400", [](DCB& d) { d.BaudRate = 14400; }, IE_BAUDRATE},
      {"speed code 0xFF23", [](DCB& d) { d.BaudRate = 0xFF23; }, IE_BAUDRATE},
      {"4 data bits", [](DCB& d) { d.ByteSize = 4; }, IE_BYTESIZE},
      {"9 data bits", [](DCB& d) { d.ByteSize = 9; }, IE_BYTESIZE},
      {"parity 5", [](DCB& d) { d.Parity = 5; }, IE_DEFAULT},
      {"stop bits 3", [](DCB& d) { d.StopBits = 3; }, IE_DEFAULT},
      {"1.5 stop bits with 8 data bits", [](DCB& d) { d.StopBits = ONE5STOPBITS; }, IE_DEFAULT},
      {"DSR flow", [](DCB& d) { d.fOutxDsrFlow = 1; }, IE_DEFAULT},
      {"DTR flow", [](DCB& d) { d.fDtrflow = 1; }, IE_DEFAULT},
  };
  for (const Case& c : cases) {
    // Every case starts from the accepted setting and spoils one thing, so the result belongs to
    // that change alone.
    DCB dcb = good;
    c.change(dcb);
    EXPECT_EQ(SetCommState(&dcb), c.result) << c.what;
    DCB back;
    GetCommState(0, &back);
    // Both the reported state and the terminal itself are checked, since a refused call must not
    // have altered either, not even in part.
    EXPECT_EQ(back.BaudRate, 9600) << c.what;
    EXPECT_EQ(back.ByteSize, 8) << c.what;
    const termios t = pty.LineSetting();
    EXPECT_EQ(cfgetospeed(&t), B9600) << c.what;
  }
  DCB notOpen = good;
  // The port is taken from the Id inside the DCB, so a good setting for a port that is not open is
  // still refused.
  notOpen.Id = 5;
  EXPECT_EQ(SetCommState(&notOpen), IE_NOPEN);
}

TEST_F(CommTest, FlowControlReachesTheTerminal) {
  ASSERT_EQ(Open(), 0);
  DCB dcb;
  GetCommState(0, &dcb);
  dcb.BaudRate = 9600;
  dcb.fOutX = 1;
  dcb.fInX = 1;
  dcb.fOutxCtsFlow = 1;
  ASSERT_EQ(SetCommState(&dcb), 0);
  termios t = pty.LineSetting();
  EXPECT_TRUE(t.c_iflag & IXON);
  EXPECT_TRUE(t.c_iflag & IXOFF);
  EXPECT_TRUE(t.c_cflag & CRTSCTS);
  // Switching off is tested on the same open port, because flags that were only ever added would
  // pass the first half of the test.
  dcb.fOutX = dcb.fInX = dcb.fOutxCtsFlow = 0;
  ASSERT_EQ(SetCommState(&dcb), 0);
  t = pty.LineSetting();
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
  EXPECT_FALSE(t.c_cflag & CRTSCTS);
}

TEST_F(CommTest, EveryByteValuePassesBothWaysUnchanged) {
  ASSERT_EQ(Open(), 0);
  DCB dcb;
  GetCommState(0, &dcb);
  dcb.BaudRate = 9600;
  ASSERT_EQ(SetCommState(&dcb), 0);
  const std::vector<std::uint8_t> all = test::AllByteValues();

  ASSERT_EQ(WriteComm(0, all.data(), 256), 256);
  // One byte more than was sent is asked for, so the call waits out its 300 ms and would catch an
  // extra byte, such as a carriage return added before the line feed.
  EXPECT_EQ(pty.Receive(257, 300), all);

  pty.Send(all);
  std::vector<std::uint8_t> got;
  const std::int64_t end = PseudoTerminal::NowMs() + 2000;
  while (got.size() < 256 && PseudoTerminal::NowMs() < end) {
    std::uint8_t buffer[300];
    const std::int16_t n = ReadComm(0, buffer, 300);
    // This has to stop the test at once: with a negative count the insert below would be given an
    // end before its start.
    ASSERT_GE(n, 0);
    got.insert(got.end(), buffer, buffer + n);
  }
  EXPECT_EQ(got, all);
  std::uint8_t byte;
  EXPECT_EQ(ReadComm(0, &byte, 1), 0) << "nothing waits";
}

TEST_F(CommTest, WriteCommStaysWithinTheTransmitQueue) {
  ASSERT_EQ(Open(kQueue, 40), 0);
  std::vector<std::uint8_t> block(100, 0x5A);
  // The queue holds 40 of the 100 bytes. The count taken comes back negative to say that the block
  // did not fit, and the master must receive exactly those 40.
  EXPECT_EQ(WriteComm(0, block.data(), 100), -40);
  EXPECT_EQ(pty.Receive(100, 200).size(), 40u);
  EXPECT_EQ(GetCommError(0, nullptr) & CE_TXFULL, CE_TXFULL);
  // The call above returned CE_TXFULL and cleared it, so a second one finds nothing. The status
  // pointer may be null when only the errors are wanted.
  EXPECT_EQ(GetCommError(0, nullptr), 0) << "errors are taken once";
}

TEST_F(CommTest, GetCommErrorReportsTheQueueLevels) {
  ASSERT_EQ(Open(20, kQueue), 0);
  COMSTAT stat;
  EXPECT_EQ(GetCommError(0, &stat), 0);
  EXPECT_EQ(stat.cbInQue, 0);
  EXPECT_EQ(stat.cbOutQue, 0);

  pty.Send(std::vector<std::uint8_t>(12, 1));
  const std::int64_t end = PseudoTerminal::NowMs() + 2000;
  // The bytes may not have reached the slave when Send returns, so the level is asked for until it
  // is right or the time is up.
  do {
    GetCommError(0, &stat);
  } while (stat.cbInQue < 12 && PseudoTerminal::NowMs() < end);
  EXPECT_EQ(stat.cbInQue, 12);

  // Together with the 12 already waiting this makes 42 bytes for a queue of 20. The loop ends as
  // soon as 20 are reported, and the level is read again after a short pause to see that it does
  // not climb further.
  pty.Send(std::vector<std::uint8_t>(30, 2));
  do {
    GetCommError(0, &stat);
  } while (stat.cbInQue < 20 && PseudoTerminal::NowMs() < end);
  ::usleep(20000);
  GetCommError(0, &stat);
  EXPECT_EQ(stat.cbInQue, 20) << "never more than the receive queue holds";
}

TEST_F(CommTest, UngetAndFlush) {
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(UngetCommChar(0, 'x'), 0);
  EXPECT_EQ(UngetCommChar(0, 'y'), -1) << "one byte can be put back";
  EXPECT_EQ(CommPendingUnget(0), 1);
  COMSTAT stat;
  GetCommError(0, &stat);
  // The byte put back counts as waiting input although it is not in the terminal.
  EXPECT_EQ(stat.cbInQue, 1);
  char c = 0;
  EXPECT_EQ(ReadComm(0, &c, 1), 1);
  EXPECT_EQ(c, 'x');
  EXPECT_EQ(CommPendingUnget(0), 0);

  pty.Send({1, 2, 3});
  const std::int64_t end = PseudoTerminal::NowMs() + 2000;
  do {
    GetCommError(0, &stat);
  } while (stat.cbInQue < 3 && PseudoTerminal::NowMs() < end);
  // There are now three bytes in the terminal and one put back, and flushing the receive side must
  // drop them all. The loop above matters here: bytes still on their way could arrive after the
  // flush.
  UngetCommChar(0, 'z');
  EXPECT_EQ(FlushComm(0, 1), 0);
  EXPECT_EQ(ReadComm(0, &c, 1), 0);
  // Queue 0 is the transmit side and 1 the receive side; other numbers are refused.
  EXPECT_EQ(FlushComm(0, 0), 0);
  EXPECT_EQ(FlushComm(0, 2), IE_DEFAULT);
}

TEST_F(CommTest, PortIsForExclusiveUse) {
  ASSERT_EQ(Open(), 0);
  DiagnosticRecorder diagnostics;
  EXPECT_EQ(Open(), IE_OPEN) << "the same port twice";
  // The second name has an identifier of its own that is not open, so the refusal has to come from
  // the device being held and not from the table of ports.
  ComDevice com2(2, pty.SlavePath());
  EXPECT_EQ(OpenComm("COM2", kQueue, kQueue), IE_OPEN) << "the same device under another name";
  ASSERT_FALSE(diagnostics.texts.empty());
  EXPECT_NE(diagnostics.texts.back().find("in use"), std::string::npos);

  // Another program: the lock always keeps it out; the exclusive flag too
  // unless it runs as the super-user.
  const int other = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (::geteuid() != 0) {
    // An exclusive terminal refuses further opens with EBUSY, but not those of the super-user, so
    // this part is left out for root.
    EXPECT_LT(other, 0);
    EXPECT_EQ(errno, EBUSY);
  }
  if (other >= 0) {
    // The lock belongs to the open that took it, so even a second descriptor in the same process
    // is kept out, as another program's would be.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
  }

  EXPECT_EQ(CloseComm(0), 0);
  EXPECT_EQ(Open(), 0) << "free again once closed";
}

TEST_F(CommTest, OpenFailuresAreCodedAndSaidInPlainWords) {
  DiagnosticRecorder diagnostics;
  {
    ComDevice missing(3, "/nonexistent/ttyX");
    EXPECT_EQ(OpenComm("COM3", kQueue, kQueue), IE_BADID);
    // One failed open gives one text, which has to name the port, the path and the reason.
    ASSERT_EQ(diagnostics.texts.size(), 1u);
    EXPECT_NE(diagnostics.texts[0].find("COM3"), std::string::npos);
    EXPECT_NE(diagnostics.texts[0].find("/nonexistent/ttyX"), std::string::npos);
    EXPECT_NE(diagnostics.texts[0].find("no such device"), std::string::npos);
    const CommOpenFailure& failure = LastCommOpenFailure();
    EXPECT_EQ(failure.problem, CommOpenProblem::kNotPresent);
    EXPECT_EQ(failure.port, "COM3");
    EXPECT_EQ(failure.path, "/nonexistent/ttyX");
  }
  {
    test::ScratchFolder folder;
    const std::string path = folder / "not-a-terminal";
    // An ordinary file opens without error, so the refusal must come from finding that it is not a
    // terminal.
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ComDevice device(3, path);
    EXPECT_EQ(OpenComm("COM3", kQueue, kQueue), IE_BADID);
    EXPECT_NE(diagnostics.texts.back().find("not a serial device"), std::string::npos);
    EXPECT_EQ(LastCommOpenFailure().problem, CommOpenProblem::kNotTerminal);
    EXPECT_EQ(LastCommOpenFailure().path, path);
  }
  EXPECT_EQ(OpenComm("COM0", kQueue, kQueue), IE_BADID);
  EXPECT_EQ(LastCommOpenFailure().problem, CommOpenProblem::kNoSuchPort);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(LastCommOpenFailure().problem, CommOpenProblem::kNone) << "an open clears the failure";
  // The port this process already holds is told apart from a device held under another name: the
  // return code is IE_OPEN in both cases, and only the stored problem differs.
  EXPECT_EQ(Open(), IE_OPEN);
  EXPECT_EQ(LastCommOpenFailure().problem, CommOpenProblem::kAlreadyOpen);
  {
    // Held by someone else: another instance's lock.
    ComDevice device(2, pty.SlavePath());
    EXPECT_EQ(OpenComm("COM2", kQueue, kQueue), IE_OPEN);
    EXPECT_EQ(LastCommOpenFailure().problem, CommOpenProblem::kInUse);
  }
}

TEST_F(CommTest, NoPermissionIsSaidSo) {
  DiagnosticRecorder diagnostics;
  // The super-user is never refused for lack of rights, so the refusal is
  // staged at the open itself; the real one follows where it can happen.
  const CommOpenFunction previous = SetCommOpenFunction([](const char*, int) {
    errno = EACCES;
    return -1;
  });
  EXPECT_EQ(Open(), IE_DEFAULT);
  // Put back before anything else opens a port. The check above is an EXPECT, so a failure there
  // does not skip this line.
  SetCommOpenFunction(previous);
  ASSERT_EQ(diagnostics.texts.size(), 1u);
  EXPECT_NE(diagnostics.texts[0].find("permission denied"), std::string::npos);
  EXPECT_NE(diagnostics.texts[0].find(pty.SlavePath()), std::string::npos);
  // A pseudo-terminal belongs to the group tty, as a serial adapter belongs
  // to dialout: the group to join is named.
  EXPECT_EQ(LastCommOpenFailure().problem, CommOpenProblem::kNoPermission);
  struct stat st {};
  ASSERT_EQ(::stat(pty.SlavePath().c_str(), &st), 0);
  // With group 0 no group name is expected; otherwise the name stored in the failure must also
  // stand in quotes in the text.
  if (st.st_gid != 0) {
    EXPECT_FALSE(LastCommOpenFailure().group.empty());
    EXPECT_NE(diagnostics.texts[0].find("\"" + LastCommOpenFailure().group + "\""), std::string::npos);
  }

  if (::geteuid() != 0) {
    test::ScratchFolder folder;
    const std::string path = folder / "locked";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ::chmod(path.c_str(), 0);
    ComDevice locked(3, path);
    EXPECT_EQ(OpenComm("COM3", kQueue, kQueue), IE_DEFAULT);
    EXPECT_NE(diagnostics.texts.back().find("permission denied"), std::string::npos);
  }
  EXPECT_EQ(Open(), 0) << "the real open is back";
}

TEST_F(CommTest, IdentifiersThatAreNotOpenAreRefusedSafely) {
  std::uint8_t buffer[4] = {};
  COMSTAT stat;
  // A value other than zero, to show that the call clears the status even when it reports an
  // error.
  stat.cbInQue = 7;
  // Reading and writing return 0 here, the same as when nothing was moved; it is GetCommError that
  // tells the cases apart, with CE_MODE.
  EXPECT_EQ(ReadComm(2, buffer, 4), 0);
  EXPECT_EQ(WriteComm(2, buffer, 4), 0);
  EXPECT_EQ(GetCommError(2, &stat), CE_MODE);
  EXPECT_EQ(stat.cbInQue, 0);
  EXPECT_EQ(CloseComm(2), IE_NOPEN);
  // Valid identifiers run from 0 to 8, so -1 and 9 are the first values outside the range on
  // either side.
  EXPECT_EQ(CloseComm(-1), IE_NOPEN);
  EXPECT_EQ(CloseComm(9), IE_NOPEN);
  EXPECT_EQ(SetCommEventMask(2, EV_RING), nullptr);
  EXPECT_EQ(EscapeCommFunction(2, SETDTR), -1);
  EXPECT_EQ(CommFileDescriptor(2), -1);
}

TEST_F(CommTest, ModemLinesAndBreakWhereTheDeviceHasNone) {
  ASSERT_EQ(Open(), 0);
  // A pseudo-terminal has no modem lines to switch, yet the known functions must report success so
  // that callers need not treat it specially. An unknown number such as 99 still fails.
  for (std::int16_t f : {SETRTS, CLRRTS, SETDTR, CLRDTR, SETXOFF, SETXON, RESETDEV}) {
    EXPECT_EQ(EscapeCommFunction(0, f), 0) << f;
  }
  EXPECT_EQ(EscapeCommFunction(0, 99), -1);
  EXPECT_EQ(SetCommBreak(0), 0);
  EXPECT_EQ(ClearCommBreak(0), 0);
  EXPECT_EQ(CommModemStatus(0), 0);
  std::uint16_t* events = SetCommEventMask(0, EV_RING | EV_RINGTE | EV_RXCHAR);
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(GetCommEventMask(0, EV_RING | EV_RINGTE), 0);
  EXPECT_TRUE(EnableCommNotification(0, 1, 10, 10));
}

TEST_F(CommTest, ReceivedBytesAreRecordedAsAnEvent) {
  ASSERT_EQ(Open(), 0);
  // The mask is set before the byte is sent, so the arrival falls under a mask that asks for it.
  SetCommEventMask(0, EV_RXCHAR);
  pty.Send({7});
  std::uint8_t byte = 0;
  const std::int64_t end = PseudoTerminal::NowMs() + 2000;
  while (ReadComm(0, &byte, 1) == 0 && PseudoTerminal::NowMs() < end) ::usleep(1000);
  EXPECT_EQ(byte, 7);
  // Reading the byte does not take the event away; asking for the event does, which is why the
  // second call gives 0.
  EXPECT_EQ(GetCommEventMask(0, EV_RXCHAR), EV_RXCHAR);
  EXPECT_EQ(GetCommEventMask(0, EV_RXCHAR), 0) << "taken once";
}

TEST_F(CommTest, AHungUpLineReadsAsEmpty) {
  ASSERT_EQ(Open(), 0);
  // Closing the master hangs the line up while the port is still open. Reading must then give 0
  // and not an error, writing must not claim to have sent anything, and the port must still close
  // normally.
  pty.CloseMaster();
  std::uint8_t buffer[8];
  EXPECT_EQ(ReadComm(0, buffer, 8), 0);
  EXPECT_LE(WriteComm(0, buffer, 8), 0);
  EXPECT_EQ(CloseComm(0), 0);
}

}  // namespace
}  // namespace kvt
