// The controls that the refreshes write; the window binds them as it is built from its
// definition, and each does nothing before that or once that window is closed.
#pragma once

#include "platform/ui/handles.h"

namespace monitor {

extern platform::ui::TransparentLabel 透明标签1;
extern platform::ui::ReportList 超级列表框1;
extern platform::ui::CurveChart 曲线图控件1;
extern platform::ui::ListBox 列表框1;

}  // namespace monitor
