#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ScriptedDialogs.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "sheet/gui/SheetLabels.h"
#include "sheet/gui/SheetWindow.h"

namespace {

QString buttonFor(QChar g) {
    switch (g.unicode()) {
        case u'l':
            return QStringLiteral("Label_st");
        case u'k':
            return QStringLiteral("Label_sp");
        case u'-':
            return QStringLiteral("Label_nt");
        case u'G':
            return QStringLiteral("Label_g");
        case u'F':
            return QStringLiteral("Label_f");
        case u'P':
            return QStringLiteral("Label_p");
        case u'B':
            return QStringLiteral("Label_b");
        case u'C':
            return QStringLiteral("Label_c");
        case u'[':
            return QStringLiteral("Label_l");
        case u']':
            return QStringLiteral("Label_r");
        default:
            break;
    }
    if (g >= u'd' && g <= u'h') return QStringLiteral("Label_s%1").arg(g.unicode() - u'd' + 4);
    return QStringLiteral("Label_%1").arg(g);
}

// The pins of each ball of a glyph sequence, read the way a bowler reads it.
std::vector<int> rolls(const QString& glyphs) {
    std::vector<int> r;
    for (const QChar g : glyphs) {
        if (g == u'l') {
            r.push_back(10);
        } else if (g == u'k') {
            r.push_back(10 - r.back());
        } else if (g >= u'1' && g <= u'9') {
            r.push_back(g.unicode() - u'0');
        } else if (g >= u'd' && g <= u'h') {
            r.push_back(g.unicode() - u'd' + 4);
        } else {
            r.push_back(0);
        }
    }
    return r;
}

// Ten-pin scoring from the list of balls, frame by frame.
int finalScore(const std::vector<int>& r) {
    int total = 0;
    size_t i = 0;
    for (int frame = 0; frame < 10; ++frame) {
        if (r[i] == 10) {
            total += 10 + r[i + 1] + r[i + 2];
            i += 1;
        } else if (r[i] + r[i + 1] == 10) {
            total += 10 + r[i + 2];
            i += 2;
        } else {
            total += r[i] + r[i + 1];
            i += 2;
        }
    }
    return total;
}

}  // namespace

class SheetWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void load_showsTodayCenterAndEmptyGameOne();
    void games_data();
    void games();
    void series_addsGames();
    void drop_correctsEntryRowOnly();
    void press_showsButtonPressedUntilRelease();
    void next_movesEntryRowUp();
    void next_onLastGameDoesNothing();
    void previous_twiceFromGameThree_showsEmptySlot();
    void previous_onGameOne_changesNothing();
    void clear_emptiesGamesUpToCurrent();
    void reopen_showsTheSameGames();
    void year_asksAgainUntilAccepted();
    void monthAndDay_askAgain();
    void center_takesAnyAnswer();

  private:
    QString text(const QString& name) const {
        auto* label = window_->findChild<QLabel*>(name);
        if (!label) qFatal("no label %s", qPrintable(name));
        return label->text();
    }
    void enter(const QString& glyphs) {
        for (const QChar g : glyphs) {
            auto* button = window_->findChild<QLabel*>(buttonFor(g));
            QVERIFY2(button, qPrintable(buttonFor(g)));
            QTest::mouseDClick(button, Qt::LeftButton);
        }
    }
    // Delivers a mark as a drag does: the cell must take the drag's entry
    // before it gets the drop. False when the cell refuses the drag.
    bool drop(const QString& cell, const QString& glyph) {
        auto* target = window_->findChild<QLabel*>(cell);
        if (!target) qFatal("no cell %s", qPrintable(cell));
        QMimeData mime;
        mime.setData(kMarkMimeType, glyph.toUtf8());
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent event(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    }
    void click(const QString& name) {
        auto* label = window_->findChild<QLabel*>(name);
        QVERIFY(label);
        QTest::mouseClick(label, Qt::LeftButton);
    }
    void open() {
        window_ = std::make_unique<SheetWindow>(*state_, dialogs_);
        window_->show();
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<AppState> state_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<SheetWindow> window_;
};

void SheetWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    store_ = std::make_unique<SettingsStore>(dir_->filePath("settings.ini"));
    state_ = std::make_unique<AppState>(*store_);
    state_->today = [] { return QDate(2024, 5, 7); };
    state_->settings.defaultCenter = QStringLiteral("中央ボウル");
    dialogs_.clear();
    open();
}

void SheetWindowTest::cleanup() {
    window_.reset();
    QCOMPARE(dialogs_.unansweredCount(), 0);
}

void SheetWindowTest::load_showsTodayCenterAndEmptyGameOne() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("スコアシート作成"));
    QCOMPARE(text("Label8"), QStringLiteral(" 2024"));
    QCOMPARE(text("Label87"), QStringLiteral(" 5"));
    QCOMPARE(text("Label88"), QStringLiteral(" 7"));
    QCOMPARE(text("Label89"), QStringLiteral("中央ボウル"));
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("1"));
    for (int k = 0; k < 10; ++k)
        QCOMPARE(text(QStringLiteral("Lbl_FScr_%1").arg(k)), QStringLiteral("  0"));
    QCOMPARE(text("Lbl_TScr"), QStringLiteral("     0"));
    // The history row shows the empty slot 0.
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("0"));
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral("0"));
    QCOMPARE(text("LabelFS_9"), QString());
    QCOMPARE(text("Label50_12"), QString());
    QCOMPARE(window_->findChild<QLabel*>("Label_7")->toolTip(), QString());
    QCOMPARE(window_->findChild<QLabel*>("Label_r")->toolTip(), QStringLiteral("ヘッドピン右外し"));
    QVERIFY(window_->findChild<QWidget*>("Pins_10"));
    QVERIFY(window_->findChild<QLineEdit*>("Text1"));
    QCOMPARE(dialogs_.questions().size(), 0);
}

void SheetWindowTest::games_data() {
    QTest::addColumn<QString>("glyphs");
    QTest::newRow("perfect game") << "llllllllllll";
    QTest::newRow("all gutters") << "G-G-G-G-G-G-G-G-G-G-";
    QTest::newRow("strike in 9, spare and strike in 10") << "9-9-9-9-9-9-9-9-l7kl";
    QTest::newRow("spare in 9, strikes and a count in 10") << "9-9-9-9-9-9-9-9-8kll5";
    QTest::newRow("splits, fouls, strike and count in 10") << "d5F9e-l7k9-f2g1h1l72";
}

void SheetWindowTest::games() {
    QFETCH(QString, glyphs);
    enter(glyphs);
    const int score = finalScore(rolls(glyphs));
    QCOMPARE(text("Lbl_FScr_9"), QStringLiteral("%1").arg(score, 3));
    QCOMPARE(text("Lbl_TScr"), QStringLiteral("%1").arg(score, 4));
    QCOMPARE(state_->PendingChanges, 1);
}

void SheetWindowTest::series_addsGames() {
    enter("8k8k8k8k8k8k8k8k8k8k8");
    QCOMPARE(text("Lbl_FScr_9"), QStringLiteral("180"));
    window_->ShowNextGame();
    enter("5k5k5k5k5k5k5k5k5k5k5");
    QCOMPARE(text("Lbl_FScr_9"), QStringLiteral("150"));
    QCOMPARE(text("Lbl_TScr"), QStringLiteral(" 330"));
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral(" 180"));
    QCOMPARE(text("Lbl_FScr1_9"), QStringLiteral("180"));
}

void SheetWindowTest::drop_correctsEntryRowOnly() {
    enter("353535");
    QVERIFY(drop("LabelFS_2", "6"));
    QCOMPARE(text("LabelFS_2"), QStringLiteral("6"));
    QCOMPARE(text("LabelSS_2"), QStringLiteral(" "));
    QCOMPARE(text("Lbl_FScr_2"), QStringLiteral(" 22"));
    drop("LabelSS_2", "l");
    QCOMPARE(text("LabelSS_2"), QString());
    enter("k");  // the spare goes where the strike was refused
    QCOMPARE(text("LabelSS_2"), QStringLiteral("k"));
    QCOMPARE(text("Lbl_FScr_2"), QStringLiteral(" 26"));
    drop("Label50_0", "P");
    QCOMPARE(text("Label50_0"), QStringLiteral("P"));
    drop("Label50_0", " ");  // the clear button
    QCOMPARE(text("Label50_0"), QString());
    // The history row takes nothing.
    for (const char* cell : {"LabelFS_9", "LabelSS_9", "Lbl_10_3", "Label50_12"}) {
        QVERIFY(!drop(cell, "5"));
        QCOMPARE(text(cell), QString());
    }
    QCOMPARE(text("LabelFS_0"), QStringLiteral("3"));
}

void SheetWindowTest::press_showsButtonPressedUntilRelease() {
    auto* button = window_->findChild<QLabel*>("Label_5");
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(window_->draggedMark(), QStringLiteral("5"));
    QCOMPARE(button->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(button->palette().color(QPalette::Window), QColor(Qt::blue));
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(button->palette().color(QPalette::Window), QColor(Qt::blue));
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(button->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(button->palette().color(QPalette::Window), QColor(192, 255, 192));
    QCOMPARE(window_->findChild<QLabel*>("Label_None")->palette().color(QPalette::Window),
             QColor(Qt::white));
    QCOMPARE(window_->findChild<QLabel*>("Label_p")->palette().color(QPalette::Window),
             QColor(255, 224, 192));
}

void SheetWindowTest::next_movesEntryRowUp() {
    enter("l7");
    window_->ShowNextGame();
    QCOMPARE(state_->sheet.currentGame, 2);
    QCOMPARE(int(state_->sheet.highestGame), 2);
    QCOMPARE(int(state_->sheet.resumeGame), 2);
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral(" 2"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("1"));
    QCOMPARE(text("LabelFS_9"), QStringLiteral("l"));
    QCOMPARE(text("LabelSS_9"), QStringLiteral(" "));
    QCOMPARE(text("LabelFS_10"), QStringLiteral("7"));
    QCOMPARE(text("Lbl_FScr1_0"), QStringLiteral(" 17"));
    QCOMPARE(text("LabelFS_0"), QString());
    QCOMPARE(text("Lbl_FScr_0"), QStringLiteral("  0"));
    QCOMPARE(text("Lbl_TScr"), QStringLiteral("  24"));
}

void SheetWindowTest::next_onLastGameDoesNothing() {
    for (int g = 1; g < 40; ++g) window_->ShowNextGame();
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("40"));
    window_->ShowNextGame();
    QCOMPARE(state_->sheet.currentGame, 40);
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("40"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("39"));
}

void SheetWindowTest::previous_twiceFromGameThree_showsEmptySlot() {
    enter("9-");
    window_->ShowNextGame();
    enter("8-");
    window_->ShowNextGame();
    window_->ShowPreviousGame();
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral(" 2"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral(" 1"));
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral("9"));
    QCOMPARE(text("Lbl_FScr1_0"), QStringLiteral("9"));
    QCOMPARE(text("LabelFS_9"), QStringLiteral("9"));
    QCOMPARE(text("LabelFS_0"), QStringLiteral("8"));
    window_->ShowPreviousGame();
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral(" 1"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral(" 0"));
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral("0"));
    QCOMPARE(text("LabelFS_9"), QString());
    QCOMPARE(text("LabelFS_0"), QStringLiteral("9"));
    QCOMPARE(int(state_->sheet.highestGame), 3);
    QCOMPARE(int(state_->sheet.resumeGame), 1);
}

void SheetWindowTest::previous_onGameOne_changesNothing() {
    enter("5");
    window_->ShowPreviousGame();
    QCOMPARE(state_->sheet.currentGame, 1);
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("1"));
    QCOMPARE(text("LabelFS_0"), QStringLiteral("5"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("0"));
}

void SheetWindowTest::clear_emptiesGamesUpToCurrent() {
    for (int g = 1; g <= 5; ++g) {
        enter(QString::number(g));
        if (g < 5) window_->ShowNextGame();
    }
    window_->ShowPreviousGame();
    window_->ShowPreviousGame();
    window_->findChild<QLineEdit*>("Text1")->setText("x");
    state_->sheet.sheetRemarks = "x";
    state_->sheet.memo = "memo";
    state_->PendingChanges = 1;
    window_->Sheet_Clear();
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral(" 1"));
    QCOMPARE(text("LabelFS_0"), QString());
    QCOMPARE(text("Lbl_FScr_9"), QStringLiteral("  0"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("0"));
    QCOMPARE(text("Lbl_TScr1"), QStringLiteral("0"));
    QCOMPARE(text("Lbl_FScr1_0"), QStringLiteral("0"));
    QCOMPARE(text("LabelFS_9"), QString());
    QCOMPARE(window_->findChild<QLineEdit*>("Text1")->text(), QString());
    QVERIFY(state_->sheet.sheetRemarks.isEmpty());
    QVERIFY(state_->sheet.memo.isEmpty());
    QCOMPARE(state_->PendingChanges, 1);
    QCOMPARE(text("Label8"), QStringLiteral(" 2024"));
    for (int g = 2; g <= 3; ++g) {
        window_->ShowNextGame();
        QCOMPARE(text("LabelFS_0"), QString());
    }
    window_->ShowNextGame();
    QCOMPARE(text("LabelFS_0"), QStringLiteral("4"));
    window_->ShowNextGame();
    QCOMPARE(text("LabelFS_0"), QStringLiteral("5"));
    QCOMPARE(text("LabelFS_9"), QStringLiteral("4"));
}

void SheetWindowTest::reopen_showsTheSameGames() {
    enter("l");
    window_.reset();
    open();  // no game change yet: game 1 is shown again
    QCOMPARE(text("LabelFS_0"), QStringLiteral("l"));
    enter("9-");
    window_->ShowNextGame();
    enter("5");
    dialogs_.answerInput("北ボウル");
    click("Label89");
    window_.reset();
    open();
    QCOMPARE(text("Label89"), QStringLiteral("北ボウル"));
    QCOMPARE(state_->sheet.currentGame, 2);
    QCOMPARE(text("LabelFS_0"), QStringLiteral("5"));
    QCOMPARE(text("LabelFS_9"), QStringLiteral("l"));
    QCOMPARE(text("LabelFS_10"), QStringLiteral("9"));
    QCOMPARE(text("Lbl_FScr1_9"), QStringLiteral(" 28"));
    QCOMPARE(text("Lbl_Game_0"), QStringLiteral("2"));
    QCOMPARE(text("Lbl_Game_1"), QStringLiteral("1"));
    QCOMPARE(text("Lbl_TScr"), QStringLiteral("  33"));
    QCOMPARE(text("Label8"), QStringLiteral("2024"));
}

void SheetWindowTest::year_asksAgainUntilAccepted() {
    dialogs_.answerInput("1970");
    dialogs_.cancelInput();
    dialogs_.answerInput("1971年");
    click("Label8");
    QCOMPARE(dialogs_.questions().size(), 3);
    const auto& q = dialogs_.questions().first();
    QCOMPARE(q.text, QStringLiteral("西暦年を入力してください"));
    QCOMPARE(q.title, QStringLiteral("年入力"));
    QCOMPARE(q.defaultText, QStringLiteral("2024"));
    QCOMPARE(text("Label8"), QStringLiteral(" 1971"));
    QCOMPARE(state_->sheet.SheetDate.year, 1971);
}

void SheetWindowTest::monthAndDay_askAgain() {
    dialogs_.answerInput("13");
    dialogs_.answerInput("0");
    dialogs_.answerInput("12");
    click("Label87");
    QCOMPARE(dialogs_.questions().size(), 3);
    QCOMPARE(dialogs_.questions().last().title, QStringLiteral("月入力"));
    QCOMPARE(dialogs_.questions().last().text, QStringLiteral("月を入力してください"));
    QCOMPARE(text("Label87"), QStringLiteral(" 12"));
    dialogs_.clear();
    dialogs_.answerInput("32");
    dialogs_.answerInput("15.6");
    click("Label88");
    QCOMPARE(dialogs_.questions().size(), 2);
    QCOMPARE(dialogs_.questions().first().title, QStringLiteral("日入力"));
    QCOMPARE(dialogs_.questions().first().text, QStringLiteral("日を入力してください"));
    QCOMPARE(dialogs_.questions().first().defaultText, QStringLiteral("7"));
    QCOMPARE(text("Label88"), QStringLiteral(" 16"));
}

void SheetWindowTest::center_takesAnyAnswer() {
    dialogs_.answerInput("北ボウル");
    click("Label89");
    QCOMPARE(dialogs_.questions().first().text, QStringLiteral("ボウリング場を入力してください"));
    QCOMPARE(dialogs_.questions().first().title, QStringLiteral("センター入力"));
    QCOMPARE(dialogs_.questions().first().defaultText, QStringLiteral("中央ボウル"));
    QCOMPARE(text("Label89"), QStringLiteral("北ボウル"));
    dialogs_.cancelInput();
    click("Label89");
    QCOMPARE(text("Label89"), QString());
    QCOMPARE(state_->sheet.sheetCenter, QString());
}

QTEST_MAIN(SheetWindowTest)
#include "tst_sheetwindow.moc"
