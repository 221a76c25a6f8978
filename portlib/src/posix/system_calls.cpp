// The system's own calls in the table of system_calls.h.
#include "system_calls.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kovaport {
namespace {

// open(2) and ioctl(2) take variable arguments: called through functions of fixed ones.
int open_file(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int int_ioctl(int fd, unsigned long request, int* value) { return ::ioctl(fd, request, value); }

constexpr SystemCalls kRealCalls = {
    open_file, ::close,   ::stat,      ::fstat,      ::read,       ::write,  ::fsync,
    ::poll,    int_ioctl, ::tcgetattr, ::tcsetattr,  ::tcflush,    ::socket, ::connect,
    ::send,    ::recv,    ::shutdown,  ::getsockopt, ::setsockopt,
};

}  // namespace

SystemCalls g_system_calls = kRealCalls;

namespace testing {
const SystemCalls& real_system_calls() { return kRealCalls; }
SystemCalls& system_calls() { return g_system_calls; }
}  // namespace testing

}  // namespace kovaport
