#pragma once

#include "UiForm.h"

#include <QByteArray>

namespace timer::form_records {

// Reads a Qt Designer form with an XML reader, whatever the order of attributes, properties
// and elements. A control of one of the form's own widget classes (its customwidgets) is
// read as the Qt class that class extends. A form the native window cannot be made from (a control
// it has no kind for, a control without a place, a tab stop naming no control) is a UiError with
// its line.
UiForm ReadUiForm(const QByteArray& ui);

} // namespace timer::form_records
