#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "app/EnvRegistration.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace app {

struct AppState;
class DataFileNameDialog;

// The settings dialog "Env": data directory, default centre, capacity, zoom,
// the mark codes of old score-sheet files and the data files. Not modal.
class EnvDialog : public QDialog {
    Q_OBJECT
  public:
    EnvDialog(AppState& state, ui::Dialogs& dialogs, QWidget* parent = nullptr);
    ~EnvDialog() override;

    // Fills the controls from the settings in memory (the dialog's load).
    void loadFromSettings();
    // Refills the directory, the codes and the centre from the settings store
    // (opening from the menu).
    void refillFromStore();
    // Puts a directory chosen with "参照" into Env_Dir, all of it selected.
    void applyChosenDirectory(const QString& directory);

  private:
    void build();
    QGroupBox* buildDirectoryFrame();
    QGroupBox* buildCenterFrame();
    QGroupBox* buildCapacityFrame();
    QGroupBox* buildZoomFrame();
    QGroupBox* buildDataFileFrame();
    QGroupBox* buildMarkFrame();
    void updateDataFileControls();
    void showCharacter(QLineEdit* box, QLabel* preview);
    void browse();
    void editNames();
    void registerSettings();

    AppState& state_;
    ui::Dialogs& dialogs_;
    // A change of folder carries the results: copied, or merged through the
    // import's list.
    std::unique_ptr<FolderChangeServices> folderChange_;

    QGroupBox* directry_ = nullptr;
    QLineEdit* envDir_ = nullptr;
    QLineEdit* centerName_ = nullptr;
    QLineEdit* capacity_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QRadioButton* single_ = nullptr;
    QRadioButton* multiple_ = nullptr;
    QListWidget* names_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QLineEdit* strike_ = nullptr;
    QLineEdit* spare_ = nullptr;
    QLineEdit* split_ = nullptr;
    QLabel* strikePreview_ = nullptr;
    QLabel* sparePreview_ = nullptr;
    QLabel* splitPreview_ = nullptr;
    QPointer<DataFileNameDialog> namesEditor_;
};

}  // namespace app
