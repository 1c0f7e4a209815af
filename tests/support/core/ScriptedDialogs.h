#pragma once

#include <QList>
#include <QString>
#include <deque>
#include <optional>
#include <variant>

#include "ui/Dialogs.h"

// A dialog double: records every question and returns the scripted answers in
// order. A question without a scripted answer (or with an answer of another
// kind) fails the test where it is asked; it is recorded and answered with
// Cancel / nullopt so that the code under test can finish. A notice with an
// OK button alone needs no script: it is acknowledged.
//
// Every message records the button Enter presses. A question that deletes,
// overwrites or discards data (see isDestructiveQuestion) whose default is the
// button that goes ahead fails the test where it is asked.
class ScriptedDialogs : public ui::Dialogs {
  public:
    // True for a question whose first button deletes, overwrites or discards
    // data: by its wording (clear, overwrite, delete, erase, restore over).
    static bool isDestructiveQuestion(const QString& text);

    struct Question {
        enum Kind {
            Message,
            Input,
            OpenFile,
            OpenFiles,
            SaveFile,
            Font,
            Colour,
            Print,
            PrinterSetup
        } kind;
        QString text;  // message text or input prompt
        QString title;
        ui::Buttons buttons = ui::Buttons::Ok;
        ui::Icon icon = ui::Icon::None;
        QString defaultText;      // input default
        ui::FileRequest request;  // file dialogs
        // The button Enter presses (messages only).
        std::optional<ui::Answer> defaultButton;
    };

    // Scripted answers, taken in order.
    void answer(ui::Answer a) { answers_.push_back(a); }
    void answerInput(const QString& text) { answers_.push_back(std::optional<QString>(text)); }
    void cancelInput() { answers_.push_back(std::optional<QString>()); }
    void answerFile(const QString& path) { answers_.push_back(std::optional<QString>(path)); }
    void cancelFile() { answers_.push_back(std::optional<QString>()); }
    // The files picked in a dialog of several (openFiles), or its cancel.
    void answerFiles(const QStringList& paths) {
        answers_.push_back(std::optional<QStringList>(paths));
    }
    void cancelFiles() { answers_.push_back(std::optional<QStringList>()); }
    void answerBool(bool b) { answers_.push_back(b); }
    void answerColour(const QColor& c) { answers_.push_back(std::optional<QColor>(c)); }
    void cancelColour() { answers_.push_back(std::optional<QColor>()); }

    const QList<Question>& questions() const { return questions_; }
    QStringList messageTexts() const;
    int unansweredCount() const { return unanswered_; }
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    void clear() {
        questions_.clear();
        answers_.clear();
        unanswered_ = 0;
    }

    ui::Answer message(const QString& text, const QString& title, ui::Buttons buttons,
                       ui::Icon icon, ui::Answer defaultButton) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    std::optional<QString> openFile(const ui::FileRequest& request) override;
    std::optional<QString> saveFile(const ui::FileRequest& request) override;
    std::optional<QStringList> openFiles(const ui::FileRequest& request) override;
    std::optional<QFont> font(const QFont& initial) override;
    std::optional<QColor> colour(const QColor& initial) override;
    bool print(QPrinter& printer) override;
    bool printerSetup(QPrinter& printer) override;

  private:
    using Scripted = std::variant<ui::Answer, std::optional<QString>, bool, std::optional<QColor>,
                                  std::optional<QStringList>>;
    template <typename T>
    std::optional<T> next();

    QList<Question> questions_;
    std::deque<Scripted> answers_;
    int unanswered_ = 0;
};
