#pragma once

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "records/RecordsRules.h"
#include "records/RecordsTable.h"
#include "results/ResultsFileOps.h"
#include "ui/gui/Screen.h"

class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class Dialogs;
}

namespace records {

class FlexGridView;

// The results grid "Record" (caption "記録参照編集"): every entry of the
// results store as a row of the main grid "MSFlexGrid1" (number, date, and
// the scores or the nine counters) and of the side grid "MSFlexGrid2" (games
// and average), in score or content mode ("Frame1"); entries are added,
// inserted, deleted and corrected through the edit item ("Frame2") and the
// edit switch ("Command1" with its lamp "Option1"). Edits change the store;
// the main window's file command writes them back.
class RecordWindow : public QWidget, public ui::Screen {
    Q_OBJECT
  public:
    // What the window needs from the rest of the application.
    struct Collaborators {
        results::ResultsStore* store = nullptr;
        // Unsaved work (2: grid edits not written).
        base::PendingChanges* pendingChanges = nullptr;
        ui::Dialogs* dialogs = nullptr;
        std::function<QDate()> today;
        // Reads the results file into the store; Stopped (no results file)
        // leaves the grids empty.
        std::function<results::LoadOutcome()> load;
        // The data-file choice, shown when several data files are in use;
        // false stops the load (nothing is read).
        std::function<bool()> chooseDataFile;
        // Writes the store back to the results file (after its question);
        // true when written.
        std::function<bool()> writeBack;
        // The main window's inner size now and at start-up, in twips.
        int clientWidth = 0;
        int clientHeight = 0;
        int initialClientWidth = 0;
        int initialClientHeight = 0;
    };

    explicit RecordWindow(Collaborators collaborators, QWidget* parent = nullptr);
    ~RecordWindow() override;

    // The load step: sizes the grids, offers the data-file choice, reads the
    // results file and fills the grids in score mode. With grid edits not yet
    // written it shows the store as it is instead of reading the file.
    void load();
    // Fills the grids anew from the store as it stands, in the mode shown
    // (after the results file was written from outside the grid, with no grid
    // edits pending); editing ends.
    void showStore();

    // --- Screen ---------------------------------------------------------------
    base::ScreenKind screenKind() const override { return base::ScreenKind::Records; }
    ui::ScreenPlacement placement() const override { return {ui::ScreenPlacement::Rule::Rebuilt}; }
    // Switches editing off, then writes the store back.
    void fileCommand() override;
    void switchEditOff() override;
    void resultsChanged() override { showStore(); }

    // --- State the tests and the main window read -------------------------------
    RecordsTable& table() { return *table_; }
    Mode mode() const { return table_->mode(); }
    EditItem editItem() const { return editItem_; }
    bool lampOn() const { return lamp_; }
    bool editing() const { return editing_; }
    // Whether a results file was read: without one the grid shows its
    // headings, and its commands are off with the reason in their tooltips.
    bool resultsAvailable() const { return resultsAvailable_; }
    int editRow() const { return editRow_; }
    const Layout& layoutValues() const { return layout_; }
    FlexGridView* mainGrid() const { return main_; }
    FlexGridView* sideGrid() const { return side_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void buildModeFrame(double dpi);
    void buildEditSwitch(double dpi);
    void buildItemFrame(double dpi);
    void buildGrids();
    void sizeGrids();
    int sideGridWidth() const;
    void applyModeLayout();
    void fill(Mode mode);
    void setResultsAvailable(bool available);
    void changeMode(Mode mode);
    void syncScroll(FlexGridView* from, FlexGridView* to);
    void setEditItem(EditItem item);
    void setLamp(bool on);
    void switchClicked();
    void switchOn();
    void switchOff();
    bool startAdd();
    bool startInsert(int row);
    void deleteRow(int row);
    bool startCorrect(int row, int column);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);
    void cellClicked(const QModelIndex& index);
    void keyTyped(QKeyEvent* event);
    void leaveCell(int row, int column);
    void enterCell(int row, int column);
    void followCursor(int column);
    bool storeAndWriteBack(int row, int column);
    bool typingItem() const;
    bool editableColumn(int column) const;
    void setCursorCell(int row, int column);
    void warn(const QString& text);
    bool capacityAllows();
    int px(int twips) const;

    Collaborators c_;
    std::unique_ptr<RecordsTable> table_;
    Layout layout_;
    int rowTwips_ = kRowTwips;

    QGroupBox* modeFrame_ = nullptr;
    std::array<QRadioButton*, 2> modeOptions_{};
    QLabel* switchLabel_ = nullptr;
    QRadioButton* lampOption_ = nullptr;
    QPushButton* switchButton_ = nullptr;
    QGroupBox* itemFrame_ = nullptr;
    bool resultsAvailable_ = true;
    std::array<QRadioButton*, 4> itemOptions_{};
    FlexGridView* main_ = nullptr;
    FlexGridView* side_ = nullptr;
    QWidget* corner_ = nullptr;

    EditItem editItem_ = EditItem::Add;
    bool lamp_ = false;
    bool editing_ = false;
    int editRow_ = 0;
    bool cellEntered_ = false;
    bool filling_ = false;
    bool maximised_ = false;
    bool syncing_ = false;
};

}  // namespace records
