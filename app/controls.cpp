// The written controls' handles, bound when the main window is built.
#include "app/controls.h"

namespace monitor {

platform::ui::TransparentLabel 透明标签1;
platform::ui::ReportList 超级列表框1;
platform::ui::CurveChart 曲线图控件1;
platform::ui::ListBox 列表框1;

}  // namespace monitor
