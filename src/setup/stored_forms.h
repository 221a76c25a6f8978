// Forms stored in the printer: the kinds of form the library tells apart by name, and the
// lines that recall a form.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/compose.h"

namespace winkova {

// The form kind K_Set_Form_New records: the names READER and TEMP, exactly so written, are
// stored and printed differently from any other.
enum FormKind : int32_t { kOrdinaryForm = 0, kReaderForm = 1, kTempForm = 2 };

// "FR\"" name "\"\r\n": recalls the stored form `name`.
Command& recall_form(Command& text, std::string_view name);

}  // namespace winkova
