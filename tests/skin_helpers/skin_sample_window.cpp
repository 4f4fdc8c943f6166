// Renders a sample of the main window, unskinned and then under each skin file given, into PNG
// files in the folder given first; fails when a skin is refused or two pictures are alike.
//   skin_sample_window OUT_DIR SKIN_FILE...
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdio>
#include <vector>

#include "platform/skinkit/kit_attach_skin.h"

namespace platform::ui {

// Stands in for the window's chart: the class name and the colour properties the kit styles.
class CurveChartWidget : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QColor backgroundColor MEMBER background)
  Q_PROPERTY(QColor plotColor MEMBER plot)
  Q_PROPERTY(QColor axisColor MEMBER axis)
  Q_PROPERTY(QColor gridColor MEMBER grid)
  Q_PROPERTY(QColor curveColor MEMBER curve)
  Q_PROPERTY(QColor pointColor MEMBER point)
  Q_PROPERTY(QColor textColor MEMBER text)

 public:
  using QFrame::QFrame;

 protected:
  // Reads the colour fields afresh at each paint. The MEMBER properties write those fields without
  // asking for a repaint, so a new colour shows at the next paint.
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    // The margins leave room for the title above, the amount label on the left and the time label
    // below. A frameless 960 by 232 chart keeps a plot of 890 by 172.
    const QRect area = contentsRect().adjusted(50, 30, -20, -30);
    p.fillRect(contentsRect(), background);
    p.fillRect(area, plot);
    p.setPen(grid);
    for (int i = 1; i < 5; ++i) {
      // Multiplying before dividing keeps rounding from adding up: with a top of 30 and a height
      // of 172, the first two lines fall at 64 and 98.
      const int y = area.top() + area.height() * i / 5;
      p.drawLine(area.left(), y, area.right(), y);
    }
    p.setPen(axis);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    const double values[] = {5, 7, 6, 9, 8, 11, 10, 12, 9, 13};
    QPolygon points;
    for (int i = 0; i < 10; ++i) {
      // The vertical scale runs from 4 at the bottom to 14 at the top. With a height of 172 and a
      // bottom of 201, the value 13 rises 154 pixels, to y 47.
      points << QPoint(area.left() + area.width() * i / 9,
                       area.bottom() - static_cast<int>(area.height() * (values[i] - 4) / 10));
    }
    p.setPen(QPen(curve, 2));
    p.drawPolyline(points);
    // Only the brush changes here, so the dots are filled in the point colour but outlined with
    // the curve's pen.
    p.setBrush(point);
    for (const QPoint& at : points) p.drawEllipse(at, 3, 3);
    p.setPen(text);
    p.drawText(QRect(0, 4, width(), 20), Qt::AlignCenter, QStringLiteral("当前价值 曲线图"));
    p.drawText(area.left() - 40, area.top() + 5, QStringLiteral("金额"));
    p.drawText(area.right() - 30, area.bottom() + 20, QStringLiteral("时间"));
    // The base class draws the frame last, so that the fills above do not cover it.
    QFrame::paintEvent(event);
  }

 private:
  // The window definition's colours, as the window gives them to its chart.
  QColor background = Qt::black;
  QColor plot = Qt::black;
  QColor axis = QColor(100, 100, 100);
  QColor grid = Qt::blue;
  QColor curve = Qt::cyan;
  QColor point = Qt::red;
  QColor text = Qt::yellow;
};

}  // namespace platform::ui

namespace {

// Changes a copy of the widget's palette, which the caller must set back. Labels draw with
// WindowText, item views with Text on Base, so one helper serves both. The Window role is left as
// it was.
QPalette coloured(QWidget* widget, QColor text, QColor ground) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, ground);
  return palette;
}

// The main window's controls, at their places, with sample figures.
void build(QMainWindow& window) {
  window.setWindowTitle(QStringLiteral("Halvenne系统实时监控软件"));
  window.resize(951, 572);
  QMenu* about = window.menuBar()->addMenu(QStringLiteral("关于软件"));
  about->addAction(QStringLiteral("软件官网"));
  about->addAction(QStringLiteral("退出软件"));
  window.menuBar()
      ->addMenu(QStringLiteral("获取更多Halvenne信息"))
      ->addAction(QStringLiteral("获取最新Halvenne信息"));
  auto* client = new QWidget(&window);
  // The window takes ownership of the client widget, and the controls below are its descendants,
  // so none of them needs deleting.
  window.setCentralWidget(client);

  auto* chart = new platform::ui::CurveChartWidget(client);
  chart->setObjectName(QStringLiteral("曲线图控件1"));
  // Reaches from x -8 to 952, past both sides of the 951-wide window, which clips it.
  chart->setGeometry(-8, 0, 960, 232);

  auto* box1 = new QLabel(client);
  box1->setObjectName(QStringLiteral("图片框1"));
  box1->setGeometry(3, 262, 432, 264);
  auto* box2 = new QLabel(box1);
  box2->setObjectName(QStringLiteral("图片框2"));
  // Positions are relative to the parent: (3, 53) inside the first box is (6, 315) in the client
  // area.
  box2->setGeometry(3, 53, 416, 208);
  // A label does not fill its own background by default; without this the black Window colour set
  // below would not show.
  box2->setAutoFillBackground(true);
  QPalette black = box2->palette();
  black.setColor(QPalette::Window, Qt::black);
  box2->setPalette(black);
  auto* banner = new QLabel(QStringLiteral("www.halvenne.example"), box2);
  banner->setObjectName(QStringLiteral("图片框3"));
  banner->setGeometry(5, 37, 320, 160);
  banner->setAlignment(Qt::AlignCenter);
  banner->setPalette(coloured(banner, Qt::white, Qt::black));

  auto* label =
      new QLabel(QStringLiteral("今日开盘:1.02  涨跌:+0.03  52周最高:1.40  52周最低:0.88\n"
                                "发行总量:1000000  买入:1.04  卖出:1.05  流通:560000\n"
                                "今日最高:1.08  今日最低:1.01  成交量:23400"),
                 client);
  label->setObjectName(QStringLiteral("透明标签1"));
  // Overlaps the first picture box, which starts at y 262. Siblings made later lie on top, so the
  // order of creation matters here.
  label->setGeometry(0, 240, 456, 96);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setPalette(coloured(label, Qt::red, Qt::transparent));

  auto* trades = new QTreeWidget(client);
  trades->setObjectName(QStringLiteral("超级列表框1"));
  trades->setGeometry(440, 240, 312, 288);
  trades->setRootIsDecorated(false);
  trades->setHeaderLabels(
      {QStringLiteral("价格"), QStringLiteral("时间"), QStringLiteral("交易数量")});
  trades->setColumnWidth(0, 80);
  trades->setColumnWidth(1, 80);
  trades->setColumnWidth(2, 120);
  trades->setPalette(coloured(trades, Qt::green, Qt::black));
  for (int i = 0; i < 20; ++i) {
    trades->addTopLevelItem(
        new QTreeWidgetItem({QString::number(1.02 + i * 0.01, 'f', 2),
                             QStringLiteral("10:%1").arg(10 + i), QString::number(100 * (i + 3))}));
  }
  // Also selects the third row, so each picture shows how a selected row is styled.
  trades->setCurrentItem(trades->topLevelItem(2));

  auto* book = new QListWidget(client);
  book->setObjectName(QStringLiteral("列表框1"));
  book->setGeometry(768, 240, 200, 288);
  book->setPalette(coloured(book, Qt::red, Qt::black));
  for (int i = 0; i < 15; ++i) {
    // The level counts 5, 4, 3, 2, 1 and starts over, three times in 15 rows, while the price
    // rises throughout.
    book->addItem(QStringLiteral("卖%1  %2  %3").arg(5 - i % 5).arg(1.05 + i * 0.01).arg(200));
  }

  auto* button = new QPushButton(QStringLiteral("获取最新交易"), client);
  button->setObjectName(QStringLiteral("按钮1"));
  button->setGeometry(336, 483, 80, 32);
}

QImage render(QMainWindow& window) {
  // Lets pending show, style and layout events run first, so the grab does not catch a
  // half-updated window.
  QApplication::processEvents();
  return window.grab().toImage();
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the argument check because QApplication removes the options it knows, such as
  // -platform, from argc and argv.
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fputs("usage: skin_sample_window OUT_DIR SKIN_FILE...\n", stderr);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  out.mkpath(QStringLiteral("."));
  // Kept from before any skin is applied, as the common starting point for every skin in the loop.
  const QPalette palette = QApplication::palette();
  const QFont font = QApplication::font();

  QMainWindow window;
  build(window);
  window.show();
  std::vector<QImage> pictures = {render(window)};
  pictures.back().save(out.filePath(QStringLiteral("unskinned.png")));

  int status = 0;
  for (int i = 2; i < argc; ++i) {
    QFile file(QString::fromLocal8Bit(argv[i]));
    file.open(QIODevice::ReadOnly);
    const QByteArray skin = file.readAll();
    // Undoes the skin before this one. Otherwise a setting that the next skin leaves out would
    // carry over, and its picture would depend on the order of the files.
    app.setStyleSheet(QString());
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    if (kit_attach_skin(skin.constData(), static_cast<int32_t>(skin.size()), "", 0, 0, 0) != 1) {
      std::fprintf(stderr, "%s was refused\n", argv[i]);
      // Records the failure but carries on, so one run reports on every skin file given.
      status = 1;
    }
    pictures.push_back(render(window));
    // baseName stops at the first dot, so files whose names differ only after it share one picture
    // file.
    const QString name = QStringLiteral("skin-%1.png").arg(QFileInfo(file).baseName());
    pictures.back().save(out.filePath(name));
    // The bound leaves out the newest picture, which would match itself. After the second skin
    // there are three pictures, and the last is compared with 0, the unskinned one, and 1.
    for (std::size_t k = 0; k + 1 < pictures.size(); ++k) {
      if (pictures[k] == pictures.back()) {
        std::fprintf(stderr, "%s looks like an earlier picture\n", argv[i]);
        status = 1;
      }
    }
  }
  return status;
}

#include "skin_sample_window.moc"
