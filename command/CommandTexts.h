// The texts of the boxes the commands show that more than one place shows.
#pragma once

#include <string_view>

namespace tacho {

// The caption of the port error, of command outcomes and of refused entries.
inline constexpr std::u16string_view kAttentionCaption = u"Внимание!";

// A port that does not open, in the commands and the search; caption "Внимание!".
inline constexpr std::u16string_view kPortOpenErrorText = u"Ошибка открытия порта";

// The outcome of a command that went wrong, whatever the cause; caption "Внимание!".
inline constexpr std::u16string_view kRetryMessage = u"Произошла ошибка, повторите попытку.";

}  // namespace tacho
