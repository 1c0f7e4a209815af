/*
 * Implements the dialog double: each dialog method first appends a Question describing what was
 * asked, then takes the front of the answers_ queue through next<T>. The queue holds one variant
 * per scripted answer, and it must be of the type the dialog expects; otherwise next fails the
 * test, counts the question as unanswered and returns nullopt, which each method turns into
 * Cancel, nullopt or false. message also checks that a destructive question defaults to No or
 * Cancel.
 */
#include "ScriptedDialogs.h"

#include <QtTest>

namespace {

const char* kindName(ScriptedDialogs::Question::Kind kind) {
    switch (kind) {
        case ScriptedDialogs::Question::Message:
            return "message box";
        case ScriptedDialogs::Question::Input:
            return "input box";
        case ScriptedDialogs::Question::OpenFile:
            return "open dialog";
        case ScriptedDialogs::Question::OpenFiles:
            return "open dialog for several files";
        case ScriptedDialogs::Question::SaveFile:
            return "save dialog";
        case ScriptedDialogs::Question::Font:
            return "font dialog";
        case ScriptedDialogs::Question::Print:
            return "print dialog";
        case ScriptedDialogs::Question::PrinterSetup:
            return "printer setup";
        case ScriptedDialogs::Question::Colour:
            return "colour dialog";
    }
    return "dialog";
}

}  // namespace

template <typename T>
std::optional<T> ScriptedDialogs::next() {
    // A mismatched answer is not popped, so it stays at the front and may answer a later question
    // instead.
    if (answers_.empty() || !std::holds_alternative<T>(answers_.front())) {
        ++unanswered_;
        // A question the test did not expect fails the test where it is asked.
        const Question& q = questions_.last();
        const QString what = QStringLiteral("Unscripted %1: \"%2\" (%3)")
                                 .arg(QString::fromLatin1(kindName(q.kind)), q.text, q.title);
        // qFail records the failure and returns, so the code under test keeps running on the
        // nullopt.
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        return std::nullopt;
    }
    T v = std::get<T>(answers_.front());
    answers_.pop_front();
    return v;
}

QStringList ScriptedDialogs::messageTexts() const {
    QStringList texts;
    for (const Question& q : questions_) {
        if (q.kind == Question::Message) texts << q.text;
    }
    return texts;
}

bool ScriptedDialogs::isDestructiveQuestion(const QString& text) {
    // The wordings of the application's questions whose first button throws
    // data away or writes over it.
    static const QStringList words = {
        QStringLiteral("クリアしますか"), QStringLiteral("上書きしますか"),
        QStringLiteral("削除します"),     QStringLiteral("消去します"),
        QStringLiteral("復元しますか"),   QStringLiteral("を復元します"),
    };
    // Any one wording anywhere in the text is enough; the match is on the exact characters.
    for (const QString& w : words) {
        if (text.contains(w)) return true;
    }
    return false;
}

ui::Answer ScriptedDialogs::message(const QString& text, const QString& title, ui::Buttons buttons,
                                    ui::Icon icon, ui::Answer defaultButton) {
    // The question is recorded before any check, so even an acknowledged notice or a failing
    // default shows in questions() and messageTexts().
    questions_.append({Question::Message, text, title, buttons, icon, {}, {}, defaultButton});
    // Enter must not throw data away: a destructive question defaults to the
    // button that keeps it.
    if (isDestructiveQuestion(text) &&
        (defaultButton != ui::Answer::No && defaultButton != ui::Answer::Cancel)) {
        const QString what =
            QStringLiteral("Destructive question without a No/Cancel default: \"%1\"").arg(text);
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    }
    // A notice with an OK button alone asks nothing: unscripted, it is
    // acknowledged.
    if (buttons == ui::Buttons::Ok &&
        (answers_.empty() || !std::holds_alternative<ui::Answer>(answers_.front())))
        return ui::Answer::Ok;
    // Reached when a ui::Answer is at the front or the question has more than an OK button; such
    // an Answer is consumed even by an OK-only notice, and no usable answer reads as Cancel.
    return next<ui::Answer>().value_or(ui::Answer::Cancel);
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title,
                                              const QString& defaultText) {
    questions_.append({Question::Input,
                       prompt,
                       title,
                       ui::Buttons::OkCancel,
                       ui::Icon::None,
                       defaultText,
                       {},
                       std::nullopt});
    // next yields an optional of an optional: no usable answer flattens to nullopt like a scripted
    // cancel. answerInput and answerFile push the same type, so only their order tells them apart.
    return next<std::optional<QString>>().value_or(std::nullopt);
}

std::optional<QString> ScriptedDialogs::openFile(const ui::FileRequest& request) {
    questions_.append({Question::OpenFile, {}, request.title, {}, {}, {}, request, std::nullopt});
    return next<std::optional<QString>>().value_or(std::nullopt);
}

std::optional<QStringList> ScriptedDialogs::openFiles(const ui::FileRequest& request) {
    questions_.append({Question::OpenFiles, {}, request.title, {}, {}, {}, request, std::nullopt});
    return next<std::optional<QStringList>>().value_or(std::nullopt);
}

std::optional<QString> ScriptedDialogs::saveFile(const ui::FileRequest& request) {
    questions_.append({Question::SaveFile, {}, request.title, {}, {}, {}, request, std::nullopt});
    return next<std::optional<QString>>().value_or(std::nullopt);
}

std::optional<QFont> ScriptedDialogs::font(const QFont& initial) {
    questions_.append({Question::Font, {}, {}, {}, {}, {}, {}, std::nullopt});
    // A scripted true accepts with the initial font unchanged; false or no answer cancels.
    if (next<bool>().value_or(false)) return initial;
    return std::nullopt;
}

std::optional<QColor> ScriptedDialogs::colour(const QColor&) {
    questions_.append({Question::Colour, {}, {}, {}, {}, {}, {}, std::nullopt});
    // The initial colour is ignored; the scripted colour or its cancel is returned as it is.
    return next<std::optional<QColor>>().value_or(std::nullopt);
}

bool ScriptedDialogs::print(QPrinter&) {
    questions_.append({Question::Print, {}, {}, {}, {}, {}, {}, std::nullopt});
    // The printer is left untouched; the scripted bool alone decides whether printing goes ahead.
    return next<bool>().value_or(false);
}

bool ScriptedDialogs::printerSetup(QPrinter&) {
    questions_.append({Question::PrinterSetup, {}, {}, {}, {}, {}, {}, std::nullopt});
    return next<bool>().value_or(false);
}
