#pragma once

#include <QDialog>
#include <array>

struct AppSettings;
class QRadioButton;

// The data-file choice "DataFile_Select": which of the five results files is
// in use. "OK" puts the chosen one in use; closing by the frame keeps the
// earlier choice.
class DataFileSelectDialog : public QDialog {
    Q_OBJECT
  public:
    DataFileSelectDialog(AppSettings& settings, QWidget* parent = nullptr);

  private:
    void choose();

    AppSettings& settings_;
    std::array<QRadioButton*, 5> options_{};
};
