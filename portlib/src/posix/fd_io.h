// Writing to and reading from a file descriptor with the port's timeouts. The descriptor is
// non-blocking, so that no call waits longer than its timeout.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "connection.h"

namespace kovaport {

// One write attempt of the kind's own (write(2) or send(2) without SIGPIPE); returns what
// the call returned, with errno set on failure.
using WriteSome = ssize_t (*)(int fd, const uint8_t* bytes, size_t count);

// write(2) to a file or a device node, which never raise SIGPIPE.
ssize_t write_some(int fd, const uint8_t* bytes, size_t count);
// write(2) to a pipe, whose reader's going away raises SIGPIPE: held off for the call.
ssize_t write_to_pipe(int fd, const uint8_t* bytes, size_t count);
ssize_t send_some(int fd, const uint8_t* bytes, size_t count);  // send(2), MSG_NOSIGNAL

// How a descriptor tells what of a write is still on its way out: the count of bytes queued
// (an ioctl such as SIOCOUTQ); false when it cannot tell.
using QueuedBytes = bool (*)(int fd, int* queued);

// What a write waits for besides the system taking the bytes.
struct Delivery {
  // The bytes still queued on the way to the printer; null where the system holds nothing
  // back (a file, a printer port): the bytes are there once it took them.
  QueuedBytes queued = nullptr;
  // The least gain of the bytes that reached the printer that counts as progress: a network
  // printer that stopped reading still lets a few bytes in now and then, which must not keep
  // a stalled write alive.
  size_t quantum = 1;
};

// Writes all of `bytes` and waits until they have reached the printer (nothing of them is
// queued any more). Gives up when the bytes that reached the printer make no progress for
// `stall_ms`, on a failure, or when the other end goes away. `done` is the count that reached
// the printer; the code is set when that is not all of them. The first `already` bytes were
// taken by the system before (by an earlier write that ended early): they are not written again.
Transfer deliver(int fd, std::span<const uint8_t> bytes, int stall_ms, WriteSome write,
                 const Delivery& delivery, Progress& progress, const std::string& target,
                 size_t already = 0);

// Waits up to `timeout_ms` for `fd` to be readable, then reads what is there, at most
// `into.size()` bytes. Returns the count; `*closed` is set when the other end closed.
size_t read_available(int fd, std::span<uint8_t> into, int timeout_ms, bool* closed);

// A monotonic clock in milliseconds.
int64_t now_ms();

}  // namespace kovaport
