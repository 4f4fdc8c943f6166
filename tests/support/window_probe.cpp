// The window probe: reads the controls by their names and catches opened web addresses.
#include "support/window_probe.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QListWidget>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

#include "app/main_window_definition.h"
#include "platform/ui/curve_chart_widget.h"
#include "platform/ui/gbk_qstring.h"
#include "platform/ui/main_window.h"
#include "platform/ui/transparent_label_widget.h"
#include "platform/ui/window.h"

namespace testing_support {
namespace {

// Takes the place of the browser for the web schemes.
class AddressCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<std::string> addresses;

 public slots:
  void open(const QUrl& url) {
    addresses.push_back(platform::ui::gbk_from_qstring(url.toString()));
  }
};

// Destroyed in reverse: the window, then the catcher, then the application.
struct ProbeState {
  ProbeState() {
    // Qt calls the handler by its slot name, so "open" must stay the name of a slot taking a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
  }
  ~ProbeState() {
    // Runs before the members are destroyed, so Qt drops the handler while the catcher still
    // lives.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }

  platform::ui::Application application;
  AddressCatcher catcher;
  std::unique_ptr<platform::ui::Window> window;
};

// Made by state() on demand and deleted by ProbeTeardown; null before and after.
ProbeState* probe_state = nullptr;

// Tears the application down once every test has run, before the exit handlers: an application
// destroyed among them would outlive Qt's own statics.
class ProbeTeardown : public ::testing::Environment {
 public:
  void TearDown() override {
    delete probe_state;
    // Back to null, so a later state() call builds a new probe instead of using the freed one.
    probe_state = nullptr;
  }
};

// Gives the one shared probe, making the application and the address handlers on first use. The
// static flag registers the teardown once, even if the probe is built again later; googletest owns
// the environment object and deletes it.
ProbeState& state() {
  static const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new ProbeTeardown);
    return true;
  }();
  (void)registered;
  if (!probe_state) probe_state = new ProbeState;
  return *probe_state;
}

// Gives null both when no control has the name and when it is of another class, so callers need a
// single check.
template <typename Widget>
Widget* control(const char* utf8_name) {
  return qobject_cast<Widget*>(test_control(utf8_name));
}

}  // namespace

platform::ui::Window& open_test_window() {
  // The old window goes first; the assignment below alone would build the new one while the old
  // still existed.
  state().window.reset();
  state().window = std::make_unique<platform::ui::Window>(monitor::main_window_definition());
  return *state().window;
}

void destroy_test_window() { state().window.reset(); }

QWidget* test_control(const std::string& utf8_name) {
  if (!state().window) return nullptr;
  // Searches the window's whole widget tree, not just its direct children.
  return state().window->widget()->findChild<QWidget*>(QString::fromStdString(utf8_name));
}

void click_refresh_button() {
  if (auto* button = control<QPushButton>("按钮1")) button->click();
}

void queue_refresh_click() {
  if (auto* button = control<QPushButton>("按钮1")) {
    // The button is the call's context object: if the window is destroyed before the loop's next
    // round, the queued click is dropped with it.
    QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
  }
}

std::string label_caption() {
  auto* label = control<platform::ui::TransparentLabelWidget>("透明标签1");
  return label ? platform::ui::gbk_from_qstring(label->caption()) : std::string();
}

std::vector<std::array<std::string, 3>> report_rows() {
  std::vector<std::array<std::string, 3>> rows;
  auto* list = control<QTreeWidget>("超级列表框1");
  if (!list) return rows;
  // Reads the first three columns of the top-level rows; child items are not visited. A missing
  // list gives no rows, the same as an empty one.
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    rows.push_back({platform::ui::gbk_from_qstring(item->text(0)),
                    platform::ui::gbk_from_qstring(item->text(1)),
                    platform::ui::gbk_from_qstring(item->text(2))});
  }
  return rows;
}

std::vector<std::string> list_box_items() {
  std::vector<std::string> items;
  auto* list = control<QListWidget>("列表框1");
  if (!list) return items;
  for (int i = 0; i < list->count(); ++i) {
    items.push_back(platform::ui::gbk_from_qstring(list->item(i)->text()));
  }
  return items;
}

std::vector<ChartPoint> chart_points() {
  std::vector<ChartPoint> points;
  auto* chart = control<platform::ui::CurveChartWidget>("曲线图控件1");
  if (!chart) return points;
  for (const auto& point : chart->points()) {
    points.push_back({point.value, platform::ui::gbk_from_qstring(point.label)});
  }
  return points;
}

// Counts without converting the labels; 0 stands for an empty chart and for a missing one alike.
int32_t chart_point_count() {
  auto* chart = control<platform::ui::CurveChartWidget>("曲线图控件1");
  return chart ? static_cast<int32_t>(chart->points().size()) : 0;
}

std::vector<std::string> take_opened_web_addresses() {
  std::vector<std::string> taken;
  // The swap leaves the catcher's list empty, so an address is handed out once and the next test
  // does not see it.
  taken.swap(state().catcher.addresses);
  return taken;
}

}  // namespace testing_support

#include "window_probe.moc"
