// GBK texts to and from Qt's Unicode strings: the one place where the program's texts change form.
#pragma once

#include <QString>
#include <string>

namespace platform::ui {

// The Unicode string of a GBK text (code page 936).
QString qstring_from_gbk(const std::string& gbk);
// The GBK bytes of a Unicode string; a character GBK lacks becomes "?".
std::string gbk_from_qstring(const QString& text);

}  // namespace platform::ui
