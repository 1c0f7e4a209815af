#pragma once

#include <QDialog>

#include "graphs/GraphDrawing.h"

class QRadioButton;

namespace graphs {

// The dialog "グラフタイプ" in which the graph command's user picks the graph,
// the moving-average basis and the period. OK hides it, so that the next
// command shows the choices last confirmed; its close box rejects it, and the
// command then destroys it.
class GraphTypeDialog : public QDialog {
    Q_OBJECT
  public:
    explicit GraphTypeDialog(int movingAverageBasis, QWidget* parent = nullptr);

    GraphKind kind() const;
    // 10, 20, ..., 50.
    int basis() const;
    Period period() const;

  private:
    QRadioButton* option(const char* name, int index) const;
};

}  // namespace graphs
