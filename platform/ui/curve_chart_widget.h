// A curve chart painted with QPainter: one curve of labelled points, grid, axes and values.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QFrame>
#include <QList>
#include <QString>
#include <cstdint>

class QPainter;

namespace platform::ui {

// Style sheets reach the colours as qproperty-backgroundColor and so on.
class CurveChartWidget : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QColor backgroundColor MEMBER background_colour_ NOTIFY looksChanged)
  Q_PROPERTY(QColor plotColor MEMBER plot_colour_ NOTIFY looksChanged)
  Q_PROPERTY(QColor axisColor MEMBER axis_colour_ NOTIFY looksChanged)
  Q_PROPERTY(QColor gridColor MEMBER grid_colour_ NOTIFY looksChanged)
  Q_PROPERTY(QColor curveColor MEMBER curve_colour_ NOTIFY looksChanged)
  Q_PROPERTY(QColor pointColor MEMBER point_colour_ NOTIFY looksChanged)
  Q_PROPERTY(QColor textColor MEMBER text_colour_ NOTIFY looksChanged)

 public:
  struct Point {
    double value = 0;
    QString label;
  };

  struct Texts {
    QString title;
    QString curve_name;
    QString horizontal_axis_title;
    QString vertical_axis_title;
    QString value_template;  // "${v}" stands for the point's value
  };

  explicit CurveChartWidget(QWidget* parent = nullptr);

  void set_texts(const Texts& texts);

  // The chart is driven like its properties: the count sizes curve 0, then the selected point of
  // the selected curve takes a value and a label. Only curve 0 exists; writes to another curve
  // or to a point outside the count are dropped.
  void set_point_count(int32_t count);
  void set_selected_point(int32_t point) { selected_point_ = point; }
  void set_curve(int32_t curve) { curve_ = curve; }
  void set_value(double value);
  void set_label(const QString& label);
  // The curve's line width in pixels, at least 1.
  void set_line_width(int32_t pixels);

  const QList<Point>& points() const { return points_; }
  int32_t line_width() const { return line_width_; }

 signals:
  void looksChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Layout;

  Point* selected();
  Layout lay_out(const QFontMetrics& metrics) const;
  void draw_texts(QPainter& painter, const Layout& layout) const;
  void draw_grid_and_axes(QPainter& painter, const Layout& layout) const;
  void draw_curve(QPainter& painter, const Layout& layout) const;

  Texts texts_;
  QList<Point> points_;
  int32_t selected_point_ = 0;
  int32_t curve_ = 0;
  int32_t line_width_ = 1;
  QColor background_colour_ = Qt::black;
  QColor plot_colour_ = Qt::black;
  QColor axis_colour_ = Qt::gray;
  QColor grid_colour_ = Qt::darkGray;
  QColor curve_colour_ = Qt::cyan;
  QColor point_colour_ = Qt::red;
  QColor text_colour_ = Qt::white;
};

}  // namespace platform::ui
