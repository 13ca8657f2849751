// Qt strings in the tests: GoogleTest prints them in its failure messages, and Q
// makes one from a text of the window description.
#pragma once

#include <QString>
#include <ostream>
#include <string_view>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }
