// A label whose text is drawn over whatever lies beneath it, with no background of its own.
#pragma once

#include <QLabel>
#include <QString>

namespace platform::ui {

class TransparentLabelWidget : public QLabel {
  Q_OBJECT

 public:
  explicit TransparentLabelWidget(QWidget* parent = nullptr);

  // Line breaks may be CR LF, as the program writes them.
  void set_caption(const QString& caption);
  // The caption as it was set, line breaks unchanged.
  const QString& caption() const { return caption_; }

 private:
  QString caption_;
};

}  // namespace platform::ui
