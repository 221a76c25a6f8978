// The printer memory selection: the command each value sends now, and the line a stored form
// closes with when the value asks for the other memory after the form.
#pragma once

#include <cstdint>
#include <string_view>

namespace winkova {

// The line that follows a stored form under memory selection `selection`: "ZS\r\n" for 4 and
// 6, "ZN\r\n" for 5 and 7, empty for any other value (-1 included).
std::string_view memory_return_line(int32_t selection);

}  // namespace winkova
