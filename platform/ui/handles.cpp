// The control handles: each write goes to the bound widget while its window is open.
#include "platform/ui/handles.h"

#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>

#include "platform/ui/curve_chart_widget.h"
#include "platform/ui/gbk_qstring.h"
#include "platform/ui/main_window.h"
#include "platform/ui/transparent_label_widget.h"

namespace platform::ui {

// Each handle forwards writes to the widget that MainWindow::build_control bound to it. A setter
// asks open_widget for that widget, narrows it with qobject_cast to the class it needs, and drops
// the write when either step yields null. Program text arrives as GBK bytes and becomes a QString
// on the way. For report lists, append_row gives the index that set_cell then takes.
struct Handle::Binding {
  QPointer<QWidget> widget;
};

Handle::Handle() : binding_(std::make_unique<Binding>()) {}
Handle::~Handle() = default;

void Handle::bind(QWidget* widget) { binding_->widget = widget; }

QWidget* Handle::open_widget() const {
  // QPointer turns null by itself once the widget is destroyed, so a handle may outlive its
  // control. It is also null before bind.
  QWidget* widget = binding_->widget;
  if (!widget) return nullptr;
  // A closed window can still hold live widgets, so the pointer alone is not enough. A widget
  // under some other kind of top-level window passes this test.
  const auto* window = qobject_cast<const MainWindow*>(widget->window());
  if (window && window->is_closed()) return nullptr;
  return widget;
}

void TransparentLabel::set_caption(const std::string& caption) {
  if (auto* label = qobject_cast<TransparentLabelWidget*>(open_widget())) {
    label->set_caption(qstring_from_gbk(caption));
  }
}

void ReportList::remove_all_rows() {
  if (auto* list = qobject_cast<QTreeWidget*>(open_widget())) list->clear();
}

int32_t ReportList::append_row() {
  auto* list = qobject_cast<QTreeWidget*>(open_widget());
  if (!list) return -1;
  new QTreeWidgetItem(list);  // joins the list as its last row
  return list->topLevelItemCount() - 1;
}

void ReportList::set_cell(int32_t row, int32_t column, const std::string& text) {
  auto* list = qobject_cast<QTreeWidget*>(open_widget());
  // The row needs no check here: topLevelItem returns null for an index out of range, so the -1 of
  // a failed append_row is dropped too.
  if (!list || column < 0 || column >= list->columnCount()) return;
  if (QTreeWidgetItem* item = list->topLevelItem(row))
    item->setText(column, qstring_from_gbk(text));
}

void ListBox::remove_all() {
  if (auto* list = qobject_cast<QListWidget*>(open_widget())) list->clear();
}

void ListBox::append(const std::string& item) {
  if (auto* list = qobject_cast<QListWidget*>(open_widget())) list->addItem(qstring_from_gbk(item));
}

void CurveChart::set_point_count(int32_t count) {
  if (auto* chart = qobject_cast<CurveChartWidget*>(open_widget())) chart->set_point_count(count);
}

void CurveChart::set_selected_point(int32_t point) {
  if (auto* chart = qobject_cast<CurveChartWidget*>(open_widget()))
    chart->set_selected_point(point);
}

void CurveChart::set_curve(int32_t curve) {
  if (auto* chart = qobject_cast<CurveChartWidget*>(open_widget())) chart->set_curve(curve);
}

void CurveChart::set_value(double value) {
  if (auto* chart = qobject_cast<CurveChartWidget*>(open_widget())) chart->set_value(value);
}

void CurveChart::set_label(const std::string& label) {
  if (auto* chart = qobject_cast<CurveChartWidget*>(open_widget()))
    chart->set_label(qstring_from_gbk(label));
}

void CurveChart::set_line_width(int32_t pixels) {
  if (auto* chart = qobject_cast<CurveChartWidget*>(open_widget())) chart->set_line_width(pixels);
}

}  // namespace platform::ui
