#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <functional>

#include "base/Placement.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphPrint.h"
#include "graphs/GraphRenderer.h"
#include "ui/Dialogs.h"
#include "ui/gui/Screen.h"

class QLabel;

namespace results {
class ResultsStore;
}

namespace graphs {

// The progress of a graph's print job: `start` before the page is drawn (the
// progress window comes up), `cancelled` at each stopping point (lets pending
// events run; true once the user cancelled), `finish` at the end.
struct PrintMonitor {
    std::function<void()> start;
    CancelPoll cancelled;
    std::function<void()> finish;
};

// What a graph window needs from around it.
struct GraphWindowContext {
    ui::Dialogs* dialogs = nullptr;
    // The main window's client size at start-up, in twips (the placement when
    // the main window is maximised).
    std::function<QSize()> initialClientSize;
    PrintMonitor printMonitor;
};

// A graph screen: "移動平均グラフ" (`ScoreGraph`), "分析グラフ（１）"
// (`AnalyzeGraph1`) or "分析グラフ（２）" (`AnalyzeGraph2`). The drawing is
// computed once, when the window is created, and drawn on its picture
// `GraphSheet` at the window's size: 9555 x 6315 twips as designed, larger in
// the same proportions in a larger window, drawn anew when the window's size
// changes. Printing draws the same drawing on a page. When the results change
// the same choice is computed again over `store` (the moving average keeping
// its high and low games in `values`).
class GraphWindow : public QWidget, public ui::Screen {
    Q_OBJECT
  public:
    GraphWindow(GraphDrawing drawing, GraphWindowContext context,
                const results::ResultsStore& store, GraphValues& values, QWidget* parent = nullptr);

    base::ScreenKind screenKind() const override;
    ui::ScreenPlacement placement() const override {
        return {ui::ScreenPlacement::Rule::Centred, base::placement::kGraphWidthFactor};
    }
    QImage picture() const override { return picture_; }
    bool canPrint() const override { return true; }
    // Asks for the printer in the print dialog, then prints the page.
    void print(QPrinter& printer) override;
    // The same graph computed again; a graph of one year that the file no
    // longer holds stays as it was.
    void resultsChanged() override;
    // Prints the page on `printer` as the print dialog left it (the page and
    // the resolution set for this job); what the print command does after the
    // print dialog. Whatever kept the page from printing is told, naming the
    // printer or the file and the reason.
    ui::PrintOutcome printGraph(QPrinter& printer);

    const GraphDrawing& drawing() const { return drawing_; }
    // Shows another drawing of the same graph (the same choice over a
    // results store that changed).
    void setDrawing(GraphDrawing drawing);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place();
    void drawSheet();
    void fitPage();

    GraphDrawing drawing_;
    GraphWindowContext context_;
    const results::ResultsStore& store_;
    GraphValues& values_;
    QImage picture_;
    QWidget* page_ = nullptr;
    QLabel* sheet_ = nullptr;
    double sheetScale_ = 0;
    bool placed_ = false;
};

}  // namespace graphs
