#pragma once

#include "app/EnvRegistration.h"

class QWidget;

namespace app {

struct AppState;

// A change of the data folder as the settings dialog makes it: the merge of
// the old results file into the new folder's shows the import's list first.
class ImportingFolderChange : public FolderChangeServices {
  public:
    ImportingFolderChange(AppState& state, ui::Dialogs& dialogs, QWidget* parent)
        : state_(state), dialogs_(dialogs), parent_(parent) {}
    bool mergeResults(const QString& from, const QString& to) override;

  private:
    AppState& state_;
    ui::Dialogs& dialogs_;
    QWidget* parent_;
};

}  // namespace app
