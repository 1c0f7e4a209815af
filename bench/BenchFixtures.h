#pragma once

// What several benchmarks share: the largest results store the settings
// allow and a dialog stub for windows that ask nothing while measured.
#include <QFont>
#include <QString>
#include <optional>

#include "results/ResultsStore.h"
#include "ui/Dialogs.h"

namespace bench {

inline constexpr int kLargestCapacity = 32767;

// 32767 entries of 30 games, one a day from 1990.
inline ResultsStore largestStore() {
    ResultsStore store(kLargestCapacity);
    for (int i = 0; i < kLargestCapacity; ++i) {
        ResultRecord r;
        r.year = 1990 + i / 365;
        r.month = 1 + (i / 28) % 12;
        r.day = 1 + i % 28;
        r.gameCount = kMaxEntryGames;
        for (int g = 0; g < kMaxEntryGames; ++g)
            r.scores[static_cast<size_t>(g)] = 100 + (i + g) % 200;
        r.strikeCount = 120;
        r.spareCount = 90;
        r.openFrameCount = 40;
        store.appendRecord(r);
    }
    return store;
}

// Answers every message with one answer and cancels every other dialog.
class SilentDialogs : public ui::Dialogs {
  public:
    explicit SilentDialogs(ui::Answer answer = ui::Answer::Ok) : answer_(answer) {}
    ui::Answer message(const QString&, const QString&, ui::Buttons, ui::Icon) override {
        return answer_;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> openFile(const ui::FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const ui::FileRequest&) override { return std::nullopt; }
    std::optional<QFont> font(const QFont&) override { return std::nullopt; }
    bool print(QPrinter&) override { return false; }
    bool printerSetup(QPrinter&) override { return false; }

  private:
    ui::Answer answer_;
};

}  // namespace bench
