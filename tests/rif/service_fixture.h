// Service: the service commands on a simulated radio with softpots and tuning points.
#pragma once

#include <cstdint>
#include <vector>

#include "rif/service.h"
#include "tests/rif/link_support.h"

namespace kvt::test {

using Bytes = std::vector<std::uint8_t>;

class Service : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    radio.SetTuningPointCodes({0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x0700});
    radio.DefineSoftpot(3, 1, 0x2A);
    radio.DefineSoftpot(17, 2, 0x0E10);
  }
  Bytes LastRequest() const {
    const auto requests = radio.Requests();
    return requests.empty() ? Bytes{} : requests.back();
  }
  C_RADIO_SERVICE service{port.get()};
};

}  // namespace kvt::test
