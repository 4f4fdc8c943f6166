// Starts as the program does, with the refresh button in its window, applies skin n (the first
// argument) and says whether the button's look changed.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "skin/builtin_skin.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 13;
  QMainWindow window;
  window.resize(951, 572);
  auto* button = new QPushButton(QStringLiteral("获取最新交易"), &window);
  button->setObjectName(QStringLiteral("按钮1"));
  button->setGeometry(336, 483, 80, 32);
  window.show();
  QApplication::processEvents();
  const QImage before = button->grab().toImage();
  monitor::apply_builtin_skin(n);
  QApplication::processEvents();
  const QImage after = button->grab().toImage();
  std::puts(before == after ? "look unchanged" : "look changed");
  return 0;
}
