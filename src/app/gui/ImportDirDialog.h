#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace app {

// The directory chooser "IMPORT_DIR": drives (the file-system roots), the
// directories of the chosen directory, the files it holds and the chosen
// directory itself.
class ImportDirDialog : public QDialog {
    Q_OBJECT
  public:
    // `resultsFileName` is named in the instruction line.
    ImportDirDialog(const QString& directory, const QString& resultsFileName,
                    QWidget* parent = nullptr);

    // The chosen directory, as `SelectDir` shows it.
    QString selectedDirectory() const;
    // Moves the directory list to a directory; false (nothing changed) when it
    // cannot be read.
    bool openDirectory(const QString& directory);

  private:
    void chooseDrive(int index);
    void enterItem(QListWidgetItem* item);
    void selectDriveOf(const QString& directory);

    QComboBox* drives_;
    QListWidget* directories_;
    QListWidget* files_;
    QLabel* selectDir_;
    QString current_;
};

}  // namespace app
