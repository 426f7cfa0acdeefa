#pragma once
#include "store/fileops.h"

#include <QString>
#include <optional>

// setup.ini: one line, "True" or "False", the option "Minimera till trayfältet".
namespace setup {

// The option as the file sets it: false when the file is missing or cannot be read;
// nothing (keep the current state) when it is empty or its first field is no truth
// value; otherwise the value of its first field ("True"/"False" in any case, or a
// number: set unless 0).
std::optional<bool> readTrayOption(const QString& path);
// Writes "True" or "False" and CR LF in place of the old content; a failure leaves the
// old content as it was.
store::Error writeTrayOption(const QString& path, bool checked);

} // namespace setup
