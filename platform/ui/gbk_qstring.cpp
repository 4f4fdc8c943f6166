// GBK texts to and from Qt strings through the platform's GBK conversions.
#include "platform/ui/gbk_qstring.h"

#include "platform/charset/gbk.h"

namespace platform::ui {

QString qstring_from_gbk(const std::string& gbk) {
  const std::u16string units = charset::utf16_from_gbk(gbk);
  if (units.empty()) return {};
  // Copied unit for unit: Qt's UTF-16 decoder would take a leading U+FEFF as a byte-order mark.
  return QString(reinterpret_cast<const QChar*>(units.data()),
                 static_cast<qsizetype>(units.size()));
}

std::string gbk_from_qstring(const QString& text) {
  return charset::gbk_from_utf16(
      {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())});
}

}  // namespace platform::ui
