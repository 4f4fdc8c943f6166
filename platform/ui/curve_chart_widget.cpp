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

// The value axis: from low to high in steps of a round size.
struct ValueScale {
  double low = 0;
  double high = 1;
  double step = 0.2;
  int decimals = 1;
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
  // A flat curve still gets a span, so it sits in the middle rather than on an edge.
  const double padding = high - low > 0 ? (high - low) * 0.1 : std::max(std::abs(high) * 0.05, 1.0);
  low -= padding;
  high += padding;
  ValueScale scale;
  scale.step = round_step(high - low);
  scale.low = std::floor(low / scale.step) * scale.step;
  scale.high = std::ceil(high / scale.step) * scale.step;
  scale.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(scale.step))));
  return scale;
}

QString number_text(double value) { return QString::number(value, 'g', 12); }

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

void CurveChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_colour_);
  drawFrame(&painter);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font());
  const QFontMetrics metrics = painter.fontMetrics();
  const int line = metrics.height();
  // The chart may reach past its parent's edges; its texts go where it shows.
  QRect shown = contentsRect();
  if (parentWidget()) shown &= QRect(mapFromParent(QPoint(0, 0)), parentWidget()->size());
  const QRect area = shown.adjusted(kGap, kGap, -kGap, -kGap);

  // Title centred on top; the curve's legend at the top right.
  painter.setPen(text_colour_);
  painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignHCenter,
                   texts_.title);
  const int legend_text = metrics.horizontalAdvance(texts_.curve_name);
  const int legend_x = area.right() - legend_text - 24;
  const int legend_y = area.top() + line / 2;
  painter.setPen(QPen(curve_colour_, line_width_));
  painter.drawLine(legend_x, legend_y, legend_x + 18, legend_y);
  painter.setPen(text_colour_);
  painter.drawText(legend_x + 22, area.top(), legend_text + 2, line, Qt::AlignLeft,
                   texts_.curve_name);

  // The value axis's title sits above it, the time axis's title under the labels.
  const ValueScale scale = scale_for(points_);
  int tick_text_width = 0;
  for (double v = scale.low; v <= scale.high + scale.step / 2; v += scale.step) {
    tick_text_width = std::max(tick_text_width,
                               metrics.horizontalAdvance(QString::number(v, 'f', scale.decimals)));
  }
  int label_width = 0;
  for (const Point& point : points_) {
    label_width = std::max(label_width, metrics.horizontalAdvance(point.label));
  }
  const int count = static_cast<int>(points_.size());
  const int plot_left = area.left() + tick_text_width + kTickLength + kGap;
  const int plot_width = area.right() - plot_left - kGap;
  const double spacing = count > 0 ? static_cast<double>(plot_width) / count : plot_width;
  // Labels wider than the room between two points take turns on two rows.
  const bool staggered = label_width + kGap > spacing;
  const int label_rows = staggered ? 2 : 1;
  const QRect plot(plot_left, area.top() + 2 * line + kGap, plot_width,
                   area.height() - 2 * line - kGap - (label_rows + 1) * line - kTickLength - kGap);
  painter.drawText(QRect(area.left(), area.top() + line, plot_left - area.left() + 40, line),
                   Qt::AlignLeft, texts_.vertical_axis_title);
  painter.drawText(QRect(plot.left(), area.bottom() - line + 1, plot.width(), line),
                   Qt::AlignHCenter, texts_.horizontal_axis_title);
  painter.fillRect(plot, plot_colour_);

  // Values wider than the room between two points take turns on two heights, and the top grid
  // line leaves room for the value over the highest point.
  QStringList values;
  int value_width = 0;
  for (const Point& point : points_) {
    QString text = texts_.value_template;
    values.append(text.replace(QStringLiteral("${v}"), number_text(point.value)));
    value_width = std::max(value_width, metrics.horizontalAdvance(values.back()));
  }
  const bool values_staggered = value_width + 2 > spacing;
  const double top = plot.top() + (values_staggered ? 2 : 1) * line + 2 * kGap + 2 + line_width_;
  const double bottom = plot.bottom() - kGap;
  auto y_of = [&](double value) {
    return bottom - (value - scale.low) / (scale.high - scale.low) * (bottom - top);
  };
  auto x_of = [&](int i) { return plot.left() + spacing * (i + 0.5); };

  QPen grid(grid_colour_, 1, Qt::DotLine);
  for (double v = scale.low; v <= scale.high + scale.step / 2; v += scale.step) {
    const double y = y_of(v);
    painter.setPen(grid);
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(axis_colour_);
    painter.drawLine(QPointF(plot.left() - kTickLength, y), QPointF(plot.left(), y));
    painter.setPen(text_colour_);
    painter.drawText(QRectF(area.left(), y - line / 2.0, tick_text_width, line),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'f', scale.decimals));
  }
  for (int i = 0; i < count; ++i) {
    const double x = x_of(i);
    painter.setPen(grid);
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setPen(axis_colour_);
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTickLength));
    painter.setPen(text_colour_);
    const double row_top = plot.bottom() + kTickLength + (staggered && i % 2 ? line : 0);
    painter.drawText(QRectF(x - label_width / 2.0 - kGap, row_top, label_width + 2 * kGap, line),
                     Qt::AlignHCenter, points_[i].label);
  }
  painter.setPen(QPen(axis_colour_, 1));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  if (count == 0) return;

  QPainterPath curve;
  curve.moveTo(x_of(0), y_of(points_[0].value));
  for (int i = 1; i < count; ++i) curve.lineTo(x_of(i), y_of(points_[i].value));
  painter.setPen(QPen(curve_colour_, line_width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(curve);

  const double radius = 1.5 + line_width_;
  for (int i = 0; i < count; ++i) {
    const QPointF at(x_of(i), y_of(points_[i].value));
    painter.setPen(Qt::NoPen);
    painter.setBrush(point_colour_);
    painter.drawEllipse(at, radius, radius);
    const double lift = radius + kGap + (values_staggered && i % 2 ? line : 0);
    painter.setPen(text_colour_);
    painter.drawText(QRectF(at.x() - value_width / 2.0 - kGap, at.y() - lift - line,
                            value_width + 2 * kGap, line),
                     Qt::AlignHCenter | Qt::AlignBottom, values[i]);
  }
}

}  // namespace platform::ui
