// The texts of the public codes whose advice is this system's own: Linux gives printer nodes to
// the group lp and serial lines to the group dialout.
#include "kovaport.h"
#include "port_error.h"

namespace kovaport {
namespace {

constexpr CodeText kSystemTexts[] = {
    {KOVAPORT_E_PERMISSION, "Access to the port was refused (see the groups lp and dialout)."},
};

}  // namespace

std::span<const CodeText> system_code_texts() { return kSystemTexts; }

}  // namespace kovaport
