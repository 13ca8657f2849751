// The 184-byte calibration record, assembled in the PayloadArea from the
// calibration page's entries, read once into a snapshot. Offsets and widths are
// named once here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Form.h"
#include "RecordTextField.h"
#include "Session.h"

namespace tacho {

namespace calib {
inline constexpr std::size_t kVin = 95;
inline constexpr std::size_t kVinWidth = 17;
inline constexpr std::size_t kNation = 112;
inline constexpr std::size_t kVrn = 114;
inline constexpr std::size_t kVrnWidth = 13;
inline constexpr std::size_t kVrnBlanked = 14;  // the fill of the VRN step reaches byte 127
inline constexpr std::size_t kW = 127;
inline constexpr std::size_t kL = 131;
inline constexpr std::size_t kTyreSize = 133;
inline constexpr std::size_t kTyreSizeWidth = 15;
inline constexpr std::size_t kSpeed = 148;
inline constexpr std::size_t kOdometer = 152;
inline constexpr std::size_t kFirstTime = 159;
inline constexpr std::size_t kNextCalibrationTime = 163;
inline constexpr std::size_t kOffsetHours = 167;
inline constexpr std::size_t kOffsetMinutes = 168;
inline constexpr std::size_t kWorkshop = 169;
inline constexpr std::size_t kWorkshopWidth = 15;
}  // namespace calib

// The calibration page's entries as the user left them.
struct CalibrationEntries {
  std::u16string workshop;             // sEdit_master_N
  std::u16string vin;                  // sEdit_VIN
  std::u16string vrn;                  // sEdit_VRN
  int countryIndex = -1;               // sComboBox_country's selected item, -1: none
  std::u16string w;                    // sEdit_W
  std::u16string l;                    // sEdit_L
  std::u16string tyreSize;             // sEdit_typeSize
  std::u16string speed;                // sEdit_speed
  std::u16string odometer;             // sEdit_odometer, whole kilometres
  std::u16string nextCalibrationDate;  // sDateEdit2
  std::u16string offsetHours;          // sComboBox1's item, "+3"
  std::u16string offsetMinutes;        // sComboBox2's item, "30"
  friend bool operator==(const CalibrationEntries&, const CalibrationEntries&) = default;
};

CalibrationEntries ReadCalibrationEntries(const IForm& form);

// The four text fields, in record order, and their texts in the same order.
extern const std::array<RecordTextField, 4> kCalibrationTextFields;
std::array<std::u16string_view, 4> CalibrationTexts(const CalibrationEntries& entries);

// The nation code of country list item `index` (-1: none selected).
std::uint8_t NationCode(int index);

// Fills PayloadArea bytes 0..183 from the entries. Throws ConvertError for a
// number that does not convert, DateRangeError for a date no record can hold.
// Callers have refused texts wider than their fields, texts with characters
// Windows-1251 lacks and odometer readings that are not plain decimal (CheckCalibration).
void FillCalibration(const CalibrationEntries& entries, std::array<std::uint8_t, kPayloadSize>& PayloadArea);

}  // namespace tacho
