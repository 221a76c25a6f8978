// The timeouts a connection works with, fixed when it is opened.
#pragma once

namespace kovaport {

struct Timeouts {
  int read_ms = 0;             // how long PortRead waits for the first byte (0: not at all)
  int connect_ms = 10000;      // connect timeout of network kinds
  int write_stall_ms = 30000;  // a write that makes no progress for that long gives up

  static constexpr int kDefaultConnectMs = 10000;
  static constexpr int kDefaultWriteStallMs = 30000;

  // The timeouts of PortSetTimeouts' values: negative values count as 0, and 0 means the
  // default for the connect and stall timeouts (a connection never waits without end).
  static Timeouts from(int read_ms, int connect_ms, int write_stall_ms) {
    auto positive = [](int value, int fallback) { return value > 0 ? value : fallback; };
    return Timeouts{read_ms > 0 ? read_ms : 0, positive(connect_ms, kDefaultConnectMs),
                    positive(write_stall_ms, kDefaultWriteStallMs)};
  }
};

}  // namespace kovaport
