#pragma once

#include <QDialog>

namespace graphs {

struct GraphValues;

// "High Game/Low Game 記録" (`HL_Record`): the highest and lowest game of the
// last moving-average drawing with the dates of their entries, filled once
// when it opens. Not modal; OK closes it.
class HighLowDialog : public QDialog {
    Q_OBJECT
  public:
    explicit HighLowDialog(const GraphValues& values, QWidget* parent = nullptr);
};

}  // namespace graphs
