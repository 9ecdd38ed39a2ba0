#pragma once

#include "UiForm.h"

#include <QString>

namespace timer::form_records {

// The C++ header of the form's records (the types of win32/platform/FormRecords.h):
// kForm, kControls and kActions, with an array of items for each list. `source` names the
// form description in the header's first line.
QString WriteFormRecords(const UiForm& form, const QString& source);

} // namespace timer::form_records
