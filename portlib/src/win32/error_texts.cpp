// The texts of the public codes whose advice is this system's own: Windows refuses a port that
// another program holds open (a serial or parallel port is opened for one program at a time),
// and a file or device that the account may not write.
#include "kovaport.h"
#include "port_error.h"

namespace kovaport {
namespace {

constexpr CodeText kSystemTexts[] = {
    {KOVAPORT_E_PERMISSION,
     "Access to the port was refused (another program may have it open, or this account may "
     "not write to it)."},
};

}  // namespace

std::span<const CodeText> system_code_texts() { return kSystemTexts; }

}  // namespace kovaport
