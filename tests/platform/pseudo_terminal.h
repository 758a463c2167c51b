// PseudoTerminal, ComDevice: a pseudo-terminal for the serial layer's tests.
#pragma once
// A pseudo-terminal for tests of the serial layer: the test holds the master
// side, the code under test opens the slave as COM<n> (KVT_COM<n> points at
// it while a ComDevice lives).

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kvt::test {

class PseudoTerminal {
public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return;
    }
    slave_ = ::ptsname(master_);
  }
  ~PseudoTerminal() { CloseMaster(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int Master() const { return master_; }
  const std::string& SlavePath() const { return slave_; }

  // Hangs the line up: the slave sees end of input.
  void CloseMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

  void Send(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t w = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (w > 0) {
        done += static_cast<std::size_t>(w);
      } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
        ADD_FAILURE() << "write to the master failed";
        return;
      }
    }
  }

  // What the slave sent: up to n bytes, waiting at most timeoutMs for them.
  std::vector<std::uint8_t> Receive(std::size_t n, int timeoutMs = 1000) {
    std::vector<std::uint8_t> got;
    const std::int64_t end = NowMs() + timeoutMs;
    while (got.size() < n) {
      std::uint8_t buffer[512];
      const ssize_t r = ::read(master_, buffer, std::min(sizeof buffer, n - got.size()));
      if (r > 0) {
        got.insert(got.end(), buffer, buffer + r);
        continue;
      }
      const std::int64_t left = end - NowMs();
      if (left <= 0) break;
      pollfd p{master_, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left));
    }
    return got;
  }

  // The slave's line setting as the master sees it.
  termios LineSetting() const {
    termios t{};
    EXPECT_EQ(::tcgetattr(master_, &t), 0);
    return t;
  }

  static std::int64_t NowMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000;
  }

private:
  int master_ = -1;
  std::string slave_;
};

// Points KVT_COM<n> at a path while it lives.
class ComDevice {
public:
  ComDevice(int n, const std::string& path) : name_("KVT_COM" + std::to_string(n)) {
    if (const char* old = ::getenv(name_.c_str())) previous_ = old;
    ::setenv(name_.c_str(), path.c_str(), 1);
  }
  ~ComDevice() {
    if (previous_) {
      ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ComDevice(const ComDevice&) = delete;
  ComDevice& operator=(const ComDevice&) = delete;

private:
  std::string name_;
  std::optional<std::string> previous_;
};

// CPU time of the process in milliseconds.
inline double ProcessCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Every byte value once, in order.
inline std::vector<std::uint8_t> AllByteValues() {
  std::vector<std::uint8_t> bytes(256);
  for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return bytes;
}

}  // namespace kvt::test
