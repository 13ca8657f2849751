// The GSM page of the worked example: the entries whose record is known byte for
// byte (WorkedFrames.h: WorkedGsmRecord).
#pragma once

#include <string>

#include "GsmRecord.h"

namespace tacho::test {

// The "Другой..." preset's connection string.
inline const std::u16string kOtherPreset = u"\" \",\" \",\" \"";

inline GsmEntries WorkedGsmEntries() { return {u"10.1.2.3", u"21400", kOtherPreset, u"40", u"5"}; }

}  // namespace tacho::test
