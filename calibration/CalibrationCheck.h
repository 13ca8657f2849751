// The checks of the calibration page before a write.
#pragma once

#include <cstdint>

#include "CalibrationRecord.h"
#include "Form.h"

namespace tacho {

// Runs every test on the entries, one message box per fault on `form`; 0 when
// all passed, 1 otherwise.
// Throws ConvertError when W, L or the speed is neither empty nor a number.
// After the ten entry tests it refuses an odometer reading that is not one to
// six decimal digits, then texts wider than their record field or holding a
// character that Windows-1251 lacks, field by field in record order.
std::int32_t CheckCalibration(const CalibrationEntries& entries, IForm& form);

}  // namespace tacho
