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

ssize_t write_some(int fd, const uint8_t* bytes, size_t count);  // write(2), SIGPIPE held off
ssize_t send_some(int fd, const uint8_t* bytes, size_t count);   // send(2), MSG_NOSIGNAL

// Writes all of `bytes`, waiting for the descriptor to take more for up to `stall_ms` each
// time it is full. `done` is the count accepted; the code is set on a failure or a stall.
Transfer write_all(int fd, std::span<const uint8_t> bytes, int stall_ms, WriteSome write,
                   Progress& progress, const std::string& target);

// Waits until the count of bytes still queued on the way out (`queued`, an ioctl such as
// SIOCOUTQ) is 0, giving up when it does not go down for `stall_ms`. `transfer.done` becomes
// the bytes that left the host.
using QueuedBytes = bool (*)(int fd, int* queued);
void wait_until_sent(int fd, int stall_ms, QueuedBytes queued, Transfer& transfer,
                     const std::string& target);

// Takes the bytes still queued on the way out (`queued`) off `transfer.done`: after a failed
// write they are dropped with the connection, so they never reach the printer.
void uncount_queued(int fd, QueuedBytes queued, Transfer& transfer);

// Waits up to `timeout_ms` for `fd` to be readable, then reads what is there, at most
// `into.size()` bytes. Returns the count; `*closed` is set when the other end closed.
size_t read_available(int fd, std::span<uint8_t> into, int timeout_ms, bool* closed);

// A monotonic clock in milliseconds.
int64_t now_ms();

}  // namespace kovaport
