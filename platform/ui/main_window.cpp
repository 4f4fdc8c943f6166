// Builds the main window's menu and controls from its definition and wires their events.
#include "platform/ui/main_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QIcon>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/skinkit/control_kind.h"
#include "platform/ui/curve_chart_widget.h"
#include "platform/ui/gbk_qstring.h"
#include "platform/ui/handles.h"
#include "platform/ui/picture_box_widget.h"
#include "platform/ui/transparent_label_widget.h"

namespace platform::ui {
namespace {

namespace kinds = platform::skinkit::control_kind;

// Turns a WindowDefinition into live Qt widgets. The constructor sets title and icon, builds the
// menu, creates the client area as central widget, then passes each control definition in order to
// build_control. There make_widget picks a factory by kind, and the steps common to all kinds
// follow: name, kind mark, geometry, focus, colours and handle. Order matters because a control
// finds its holder by name among those already built. When the window closes, closeEvent raises
// the flag that silences the handles.
QColor colour(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// A skinning kit dresses the widgets by the kind they are marked with, never by their names.
void mark_kind(QWidget* widget, const char* kind) {
  widget->setProperty(platform::skinkit::control_kind_property, QString::fromLatin1(kind));
}

const char* kind_of(ControlKind kind) {
  switch (kind) {
    case ControlKind::curve_chart:
      return kinds::chart;
    case ControlKind::transparent_label:
      return kinds::label;
    case ControlKind::report_list:
      return kinds::list;
    case ControlKind::list_box:
      return kinds::list_box;
    case ControlKind::picture_box:
      return kinds::picture_box;
    case ControlKind::push_button:
      return kinds::button;
  }
  // Reached only by a value outside the enumeration; the switch has no default, so compilers can
  // warn when a new kind is left out.
  return "";
}

QWidget* make_chart(const ControlDefinition& control, QWidget* parent) {
  auto* chart = new CurveChartWidget(parent);
  const ChartLook& look = control.chart;
  chart->set_texts({qstring_from_gbk(look.title), qstring_from_gbk(look.curve_name),
                    qstring_from_gbk(look.horizontal_axis_title),
                    qstring_from_gbk(look.vertical_axis_title),
                    qstring_from_gbk(look.value_template)});
  // font() hands out a copy, so the changes count only once setFont puts it back. The size is in
  // pixels, not points, which keeps the text height independent of the screen's resolution.
  QFont font = chart->font();
  font.setPixelSize(look.font_pixel_height);
  font.setWeight(QFont::Normal);
  chart->setFont(font);
  // These names must match the widget's Q_PROPERTY declarations exactly. A misspelt one would
  // compile and merely create a dynamic property, leaving the colour at its default.
  chart->setProperty("curveColor", colour(look.curve_colour));
  chart->setProperty("backgroundColor", colour(look.background_colour));
  chart->setProperty("axisColor", colour(look.axis_colour));
  chart->setProperty("plotColor", colour(look.plot_colour));
  chart->setProperty("textColor", colour(look.text_colour));
  chart->setProperty("gridColor", colour(look.grid_colour));
  chart->setProperty("pointColor", colour(look.point_colour));
  return chart;
}

QWidget* make_label(const ControlDefinition& control, QWidget* parent) {
  auto* label = new TransparentLabelWidget(parent);
  label->set_caption(qstring_from_gbk(control.caption));
  return label;
}

QWidget* make_report_list(const ControlDefinition& control, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  // This count is also the bound ReportList::set_cell checks: with 3 columns it accepts 0 to 2 and
  // drops the rest.
  list->setColumnCount(static_cast<int>(control.columns.size()));
  QStringList titles;
  for (const Column& column : control.columns) titles.append(qstring_from_gbk(column.title));
  list->setHeaderLabels(titles);
  for (int i = 0; i < static_cast<int>(control.columns.size()); ++i) {
    list->setColumnWidth(i, control.columns[static_cast<std::size_t>(i)].width);
  }
  // A tree view's header stretches its last section by default, which would override the width
  // just given to the last column.
  list->header()->setStretchLastSection(false);
  return list;
}

QWidget* make_picture_box(const ControlDefinition& control, QWidget* parent) {
  auto* box = new PictureBoxWidget(parent);
  if (!control.picture.empty()) box->setPixmap(QPixmap(QString::fromStdString(control.picture)));
  // A picture box fills its ground, the component's default one unless a colour is given.
  box->setAutoFillBackground(true);
  if (control.on_left_pressed) box->set_left_press_handler(control.on_left_pressed);
  return box;
}

QWidget* make_button(const ControlDefinition& control, QWidget* parent) {
  auto* button = new QPushButton(qstring_from_gbk(control.caption), parent);
  if (control.on_clicked)
    QObject::connect(button, &QPushButton::clicked, button, control.on_clicked);
  return button;
}

QWidget* make_widget(const ControlDefinition& control, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::curve_chart:
      return make_chart(control, parent);
    case ControlKind::transparent_label:
      return make_label(control, parent);
    case ControlKind::report_list:
      return make_report_list(control, parent);
    case ControlKind::list_box:
      return new QListWidget(parent);
    case ControlKind::picture_box:
      return make_picture_box(control, parent);
    case ControlKind::push_button:
      return make_button(control, parent);
  }
  return nullptr;
}

// Only the colours the definition gives are changed; the rest of the palette stays as the widget
// had it. A list box with a text colour gets it as Text, for example, while a label gets it as
// WindowText.
void apply_colours(const ControlDefinition& control, QWidget* widget) {
  QPalette palette = widget->palette();
  // Lists show their text on the base colour, the others on the window colour.
  const bool list =
      control.kind == ControlKind::report_list || control.kind == ControlKind::list_box;
  if (control.text_colour) {
    palette.setColor(list ? QPalette::Text : QPalette::WindowText, colour(*control.text_colour));
  }
  if (control.background_colour) {
    palette.setColor(list ? QPalette::Base : QPalette::Window, colour(*control.background_colour));
  }
  widget->setPalette(palette);
}

}  // namespace

MainWindow::MainWindow(const WindowDefinition& definition) {
  mark_kind(this, kinds::window);
  setWindowTitle(qstring_from_gbk(definition.caption));
  QIcon icon;
  // One QIcon collects all the images, so Qt can choose the one that best fits each size it has to
  // draw.
  for (const std::string& image : definition.icon_images)
    icon.addFile(QString::fromStdString(image));
  setWindowIcon(icon);
  build_menu(definition.menu);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  // Has to come before the loop below, since build_control starts from centralWidget(). The window
  // takes ownership of the client here.
  setCentralWidget(client);
  for (const ControlDefinition& control : definition.controls) build_control(control);
  // The definition's size is the window's; the controls keep their places, so it stays fixed.
  setFixedSize(definition.width, definition.height);
  move(definition.left, definition.top);
}

void MainWindow::build_menu(const std::vector<MenuEntry>& menu) {
  // menuBar() creates a bar on its first call, so it is called only when there are entries; a
  // window without a menu gets no bar.
  if (!menu.empty()) mark_kind(menuBar(), kinds::menu);
  for (const MenuEntry& entry : menu) {
    QMenu* submenu = menuBar()->addMenu(qstring_from_gbk(entry.caption));
    mark_kind(submenu, kinds::menu);
    for (const MenuItem& item : entry.items) {
      QAction* action = submenu->addAction(qstring_from_gbk(item.caption));
      if (item.on_chosen) connect(action, &QAction::triggered, this, item.on_chosen);
    }
  }
}

void MainWindow::build_control(const ControlDefinition& control) {
  QWidget* parent = centralWidget();
  if (!control.parent.empty()) {
    // The search is recursive, so a holder may itself sit inside another holder. Both the stored
    // name and this one go through the same GBK conversion, which lets them match.
    parent = centralWidget()->findChild<QWidget*>(qstring_from_gbk(control.parent));
    Q_ASSERT(parent);  // a holder comes before what it holds
  }
  QWidget* widget = make_widget(control, parent);
  // Later controls look up their holder by this name, so it must be set before the next one is
  // built.
  widget->setObjectName(qstring_from_gbk(control.name));
  mark_kind(widget, kind_of(control.kind));
  // The position counts from the parent's top left corner: a control at left 10 inside a holder at
  // left 100 appears at 110 in the client area.
  widget->setGeometry(control.left, control.top, control.width, control.height);
  widget->setFocusPolicy(control.takes_focus ? Qt::StrongFocus : Qt::NoFocus);
  apply_colours(control, widget);
  // Controls the program never writes to may come without a handle. Binding comes last, so the
  // handle reaches only a finished widget.
  if (control.handle) control.handle->bind(widget);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Set before the signal goes out, so that slots connected to closed() already find the window
  // closed and their writes through handles do nothing.
  closed_ = true;
  event->accept();
  emit closed();
}

}  // namespace platform::ui
