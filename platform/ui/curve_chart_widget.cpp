// The curve chart's properties and its painting.
#include "platform/ui/curve_chart_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

constexpr int kGap = 4;
constexpr int kTickLength = 4;
constexpr int kWantedTicks = 5;
constexpr long kMostTicks = 20;

// Past this magnitude the span of two values, or the room around it, could overflow.
constexpr double kLargestPlainValue = 0x1p1000;
constexpr double kLargeUnit = 0x1p8;
// Below this magnitude the span and the room around it would fall among the subnormal numbers,
// whose precision runs out.
constexpr double kSmallestPlainValue = 0x1p-1000;
constexpr double kSmallUnit = 1e-300;
// Tick texts in fixed notation take at most this many decimals; finer steps take the exponent
// form.
constexpr int kMostDecimals = 6;

// The value axis: from low to high in steps of a round size, all three counted in units of
// `unit`. For great values the unit is a power of two, so that dividing by it is exact; for tiny
// ones a power of ten, so that the steps stay round numbers.
struct ValueScale {
  double low = 0;
  double high = 1;
  double step = 0.2;
  double unit = 1;
  int step_exponent = -1;  // the power of ten of the step counted in ones, not in units
};

double round_step(double span) {
  const double raw = span / kWantedTicks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / magnitude;
  const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
  return nice * magnitude;
}

ValueScale scale_for(const QList<CurveChartWidget::Point>& points) {
  if (points.isEmpty()) return {};
  auto [lowest, highest] = std::minmax_element(
      points.begin(), points.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
  double low = lowest->value;
  double high = highest->value;
  if (!std::isfinite(low) || !std::isfinite(high)) return {};
  const double magnitude = std::max(std::abs(low), std::abs(high));
  const double unit = magnitude > kLargestPlainValue                     ? kLargeUnit
                      : magnitude > 0 && magnitude < kSmallestPlainValue ? kSmallUnit
                                                                         : 1;
  low /= unit;
  high /= unit;
  // A flat curve still gets a span, so it sits in the middle rather than on an edge.
  const double padding = high - low > 0 ? (high - low) * 0.1 : std::max(std::abs(high) * 0.05, 1.0);
  low -= padding;
  high += padding;
  ValueScale scale;
  scale.unit = unit;
  scale.step = round_step(high - low);
  scale.low = std::floor(low / scale.step) * scale.step;
  scale.high = std::ceil(high / scale.step) * scale.step;
  // Values too close for double precision to tell apart get the plain scale.
  if (!std::isfinite(scale.step) || !(scale.high > scale.low)) return {};
  // In two parts, since the step of the tiniest values counted in ones can round to zero.
  scale.step_exponent = static_cast<int>(std::floor(std::log10(scale.step) + std::log10(unit)));
  return scale;
}

QString number_text(double value) { return QString::number(value, 'g', 12); }

// Plain decimals while they stay short; past that the exponent form, with as many digits as set
// two neighbouring ticks apart.
QString tick_text(double value, const ValueScale& scale) {
  const int decimals = std::max(0, -scale.step_exponent);
  if (std::abs(value) < 1e15 && decimals <= kMostDecimals) {
    return QString::number(value, 'f', decimals);
  }
  const double digits = std::floor(std::log10(std::abs(value))) - scale.step_exponent + 1;
  return QString::number(value, 'g', static_cast<int>(std::clamp(digits, 1.0, 17.0)));
}

}  // namespace

CurveChartWidget::CurveChartWidget(QWidget* parent) : QFrame(parent) {
  connect(this, &CurveChartWidget::looksChanged, this, qOverload<>(&QWidget::update));
}

void CurveChartWidget::set_texts(const Texts& texts) {
  texts_ = texts;
  update();
}

void CurveChartWidget::set_point_count(int32_t count) {
  points_.resize(std::max(count, 0));
  update();
}

CurveChartWidget::Point* CurveChartWidget::selected() {
  if (curve_ != 0 || selected_point_ < 0 || selected_point_ >= points_.size()) return nullptr;
  return &points_[selected_point_];
}

void CurveChartWidget::set_value(double value) {
  if (Point* point = selected()) point->value = value;
  update();
}

void CurveChartWidget::set_label(const QString& label) {
  if (Point* point = selected()) point->label = label;
  update();
}

void CurveChartWidget::set_line_width(int32_t pixels) {
  line_width_ = std::max(pixels, 1);
  update();
}

// Where everything goes, worked out once per paint.
struct CurveChartWidget::Layout {
  QRect area;  // the shown part of the contents, less a gap
  QRect plot;
  int line = 0;  // the height of one line of text
  ValueScale scale;
  QList<double> ticks;
  QStringList values;  // the point-value texts
  int tick_text_width = 0;
  int label_width = 0;
  int value_width = 0;
  double spacing = 0;  // between two points
  // Texts wider than the room between two points take turns on two rows.
  bool labels_staggered = false;
  bool values_staggered = false;
  double value_top = 0;  // where the highest value may go
  double value_bottom = 0;

  double x_of(int i) const { return plot.left() + spacing * (i + 0.5); }
  double y_of(double value) const {
    return value_bottom -
           (value / scale.unit - scale.low) / (scale.high - scale.low) * (value_bottom - value_top);
  }
};

CurveChartWidget::Layout CurveChartWidget::lay_out(const QFontMetrics& metrics) const {
  Layout layout;
  layout.line = metrics.height();
  // The chart may reach past its parent's edges; its texts go where it shows.
  QRect shown = contentsRect();
  if (parentWidget()) shown &= QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size());
  layout.area = shown.adjusted(kGap, kGap, -kGap, -kGap);

  layout.scale = scale_for(points_);
  // Counted rather than stepped, since a step can vanish beside a value of great magnitude.
  const long steps = std::lround((layout.scale.high - layout.scale.low) / layout.scale.step);
  for (long i = 0; i <= std::min(steps, kMostTicks); ++i) {
    const double v =
        (layout.scale.low + static_cast<double>(i) * layout.scale.step) * layout.scale.unit;
    // The outermost ticks of the greatest values can lie past what a double holds.
    if (!std::isfinite(v)) continue;
    layout.ticks.append(v);
    layout.tick_text_width =
        std::max(layout.tick_text_width, metrics.horizontalAdvance(tick_text(v, layout.scale)));
  }
  for (const Point& point : points_) {
    layout.label_width = std::max(layout.label_width, metrics.horizontalAdvance(point.label));
    QString text = texts_.value_template;
    layout.values.append(text.replace(QStringLiteral("${v}"), number_text(point.value)));
    layout.value_width =
        std::max(layout.value_width, metrics.horizontalAdvance(layout.values.back()));
  }

  const int plot_left = layout.area.left() + layout.tick_text_width + kTickLength + kGap;
  const int plot_width = layout.area.right() - plot_left - kGap;
  const int count = static_cast<int>(points_.size());
  layout.spacing = count > 0 ? static_cast<double>(plot_width) / count : plot_width;
  layout.labels_staggered = layout.label_width + kGap > layout.spacing;
  layout.values_staggered = layout.value_width + 2 > layout.spacing;
  // Title and value-axis title above the plot; labels and time-axis title below it.
  const int above = 2 * layout.line + kGap;
  const int below = ((layout.labels_staggered ? 2 : 1) + 1) * layout.line + kTickLength + kGap;
  layout.plot =
      QRect(plot_left, layout.area.top() + above, plot_width, layout.area.height() - above - below);
  // The top grid line leaves room for the value over the highest point.
  layout.value_top = layout.plot.top() + (layout.values_staggered ? 2 : 1) * layout.line +
                     2 * kGap + 2 + line_width_;
  layout.value_bottom = layout.plot.bottom() - kGap;
  return layout;
}

void CurveChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_colour_);
  drawFrame(&painter);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font());
  const Layout layout = lay_out(painter.fontMetrics());
  draw_texts(painter, layout);
  draw_grid_and_axes(painter, layout);
  draw_curve(painter, layout);
}

void CurveChartWidget::draw_texts(QPainter& painter, const Layout& layout) const {
  const QRect& area = layout.area;
  const int line = layout.line;
  painter.setPen(text_colour_);
  painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignHCenter,
                   texts_.title);
  painter.drawText(QRect(area.left(), area.top() + line, area.width(), line), Qt::AlignLeft,
                   texts_.vertical_axis_title);
  painter.drawText(QRect(layout.plot.left(), area.bottom() - line + 1, layout.plot.width(), line),
                   Qt::AlignHCenter, texts_.horizontal_axis_title);

  // The curve's legend at the top right: a piece of its line, then its name.
  const int name_width = painter.fontMetrics().horizontalAdvance(texts_.curve_name);
  const int legend_x = area.right() - name_width - 24;
  painter.drawText(legend_x + 22, area.top(), name_width + 2, line, Qt::AlignLeft,
                   texts_.curve_name);
  painter.setPen(QPen(curve_colour_, line_width_));
  painter.drawLine(legend_x, area.top() + line / 2, legend_x + 18, area.top() + line / 2);
}

void CurveChartWidget::draw_grid_and_axes(QPainter& painter, const Layout& layout) const {
  const QRect& plot = layout.plot;
  const int line = layout.line;
  painter.fillRect(plot, plot_colour_);
  const QPen grid(grid_colour_, 1, Qt::DotLine);
  for (double v : layout.ticks) {
    const double y = layout.y_of(v);
    painter.setPen(grid);
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(axis_colour_);
    painter.drawLine(QPointF(plot.left() - kTickLength, y), QPointF(plot.left(), y));
    painter.setPen(text_colour_);
    painter.drawText(QRectF(layout.area.left(), y - line / 2.0, layout.tick_text_width, line),
                     Qt::AlignRight | Qt::AlignVCenter, tick_text(v, layout.scale));
  }
  for (int i = 0; i < points_.size(); ++i) {
    const double x = layout.x_of(i);
    painter.setPen(grid);
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setPen(axis_colour_);
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTickLength));
    painter.setPen(text_colour_);
    const double row_top =
        plot.bottom() + kTickLength + (layout.labels_staggered && i % 2 ? line : 0);
    painter.drawText(
        QRectF(x - layout.label_width / 2.0 - kGap, row_top, layout.label_width + 2 * kGap, line),
        Qt::AlignHCenter, points_[i].label);
  }
  painter.setPen(QPen(axis_colour_, 1));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
}

void CurveChartWidget::draw_curve(QPainter& painter, const Layout& layout) const {
  if (points_.isEmpty()) return;
  QPainterPath curve;
  curve.moveTo(layout.x_of(0), layout.y_of(points_[0].value));
  for (int i = 1; i < points_.size(); ++i) {
    curve.lineTo(layout.x_of(i), layout.y_of(points_[i].value));
  }
  painter.setPen(QPen(curve_colour_, line_width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(curve);

  const double radius = 1.5 + line_width_;
  const int line = layout.line;
  for (int i = 0; i < points_.size(); ++i) {
    const QPointF at(layout.x_of(i), layout.y_of(points_[i].value));
    painter.setPen(Qt::NoPen);
    painter.setBrush(point_colour_);
    painter.drawEllipse(at, radius, radius);
    const double lift = radius + kGap + (layout.values_staggered && i % 2 ? line : 0);
    painter.setPen(text_colour_);
    painter.drawText(QRectF(at.x() - layout.value_width / 2.0 - kGap, at.y() - lift - line,
                            layout.value_width + 2 * kGap, line),
                     Qt::AlignHCenter | Qt::AlignBottom, layout.values[i]);
  }
}

}  // namespace platform::ui
