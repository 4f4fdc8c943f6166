// Handles through which the program writes its controls; a control is written, never read back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace platform::ui {

class MainWindow;

// Binds to one widget of the main window. Once that window is closed or gone, every write through
// the handle does nothing, so a refresh that outlives its window touches no control.
class Handle {
 public:
  Handle();
  ~Handle();
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

 protected:
  // The bound widget while its window is open, else null.
  QWidget* open_widget() const;

 private:
  friend class MainWindow;  // binds each handle to its control as it builds the window
  void bind(QWidget* widget);

  struct Binding;
  std::unique_ptr<Binding> binding_;
};

class TransparentLabel : public Handle {
 public:
  void set_caption(const std::string& caption);
};

// A multi-column list in report view.
class ReportList : public Handle {
 public:
  void remove_all_rows();
  // The new row's index, counted from 0; -1 when there is no open control.
  int32_t append_row();
  // A row or column outside the list is left alone.
  void set_cell(int32_t row, int32_t column, const std::string& text);
};

class ListBox : public Handle {
 public:
  void remove_all();
  void append(const std::string& item);
};

// Driven by properties: the selected point of the selected curve takes the value and label.
class CurveChart : public Handle {
 public:
  void set_point_count(int32_t count);
  void set_selected_point(int32_t point);
  void set_curve(int32_t curve);
  void set_value(double value);
  void set_label(const std::string& label);
  void set_line_width(int32_t pixels);
};

}  // namespace platform::ui
