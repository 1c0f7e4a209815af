#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QListWidget;

namespace app {

// The data-file names editor "DataFileName": edits the five names of the
// settings dialog's list; the settings dialog saves them.
class DataFileNameDialog : public QDialog {
    Q_OBJECT
  public:
    DataFileNameDialog(QListWidget* names, QWidget* parent = nullptr);

  private:
    void writeBack();

    QListWidget* names_;
    std::array<QLineEdit*, 5> boxes_{};
};

}  // namespace app
