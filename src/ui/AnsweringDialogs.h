#pragma once

#include <QStringList>
#include <utility>

#include "ui/Dialogs.h"

namespace ui {

// The dialog set of a run with nobody to ask: every message gets one answer
// and its text is kept, every other dialog is cancelled.
class AnsweringDialogs : public Dialogs {
  public:
    explicit AnsweringDialogs(Answer answer = Answer::Ok) : answer_(answer) {}

    Answer message(const QString& text, const QString&, Buttons, Icon, Answer) override {
        shown_ << text;
        return answer_;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> openFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QFont> font(const QFont&) override { return std::nullopt; }
    bool print(QPrinter&) override { return false; }
    bool printerSetup(QPrinter&) override { return false; }

    // The texts of the messages so far, oldest first; takeShown() empties it.
    const QStringList& shown() const { return shown_; }
    QStringList takeShown() { return std::exchange(shown_, {}); }

  private:
    Answer answer_;
    QStringList shown_;
};

}  // namespace ui
