// The controls that the refreshes write, defined with the window that binds them; each does
// nothing once that window is closed.
#pragma once

#include "platform/ui/handles.h"

namespace monitor {

extern platform::ui::TransparentLabel 透明标签1;
extern platform::ui::ReportList 超级列表框1;
extern platform::ui::CurveChart 曲线图控件1;
extern platform::ui::ListBox 列表框1;

}  // namespace monitor
