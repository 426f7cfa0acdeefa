#pragma once
#include "model/entry.h"

#include <QString>

// The forms in which a failure is shown: the store reports only the system's error
// number and its own description of it; the words around them are chosen here.
namespace messages {

// "[" number "] - " description CR LF CR LF "Ett fel uppstod"
QString longErrorText(const store::Error& err);
// number " - " description
QString shortErrorText(const store::Error& err);
// "Ett fel uppstod: " number " - " description (the update check's)
QString updateErrorText(const store::Error& err);

} // namespace messages
