// The handles of the controls that the refreshes write, unbound until the window binds them.
#include "market/controls.h"

namespace monitor {

platform::ui::TransparentLabel 透明标签1;
platform::ui::ReportList 超级列表框1;
platform::ui::CurveChart 曲线图控件1;
platform::ui::ListBox 列表框1;

}  // namespace monitor
