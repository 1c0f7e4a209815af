#pragma once

#include <QDialog>
#include <array>

class QRadioButton;

namespace base {
struct AppSettings;
}

namespace app {

// The data-file choice "DataFile_Select": which of the five results files is
// in use. "OK" puts the chosen one in use; closing by the frame keeps the
// earlier choice.
class DataFileSelectDialog : public QDialog {
    Q_OBJECT
  public:
    DataFileSelectDialog(base::AppSettings& settings, QWidget* parent = nullptr);

  private:
    void choose();

    base::AppSettings& settings_;
    std::array<QRadioButton*, 5> options_{};
};

}  // namespace app
