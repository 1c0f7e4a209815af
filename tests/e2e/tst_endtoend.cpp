// The whole application as a user meets it on a real window system: a first
// run with no settings, the settings dialog, two games on the score sheet,
// their registration, the results grid, a graph, the preview, printing to a
// PDF file and the end. It builds what the program's main() builds and drives
// it through its buttons and dialogs.
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "AppDriving.h"
#include "ModalWatch.h"
#include "ScriptedDialogs.h"
#include "SheetDriving.h"
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/gui/MainWindow.h"
#include "app/gui/ScreenWiring.h"
#include "app/gui/ToolIcons.h"
#include "app/gui/ToolStrip.h"
#include "base/ScreenKind.h"
#include "results/ResultsFile.h"
#include "results/ResultsStore.h"
#include "ui/Fonts.h"

namespace {

// Set by main() before the application object exists.
QTemporaryDir* g_root = nullptr;
QString g_skipReason;

const QString kPerfect = QStringLiteral("llllllllllll");        // 300
const QString kNines = QStringLiteral("9-9-9-9-9-9-9-9-9-9-");  // 90

}  // namespace

// Runs a checking helper and ends the test at its first failure.
#define STEP(call)                              \
    do {                                        \
        call;                                   \
        if (QTest::currentTestFailed()) return; \
    } while (false)

class EndToEndTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void firstRun_twoGames_registered_graphed_printed();
    void cleanupTestCase();

  private:
    void click(const char* name);
    void enter(const QString& glyphs);
    void shoot(const QString& name, QWidget* window = nullptr);
    void expectQuestions(const QStringList& texts);
    void launch();
    void runTool(const QString& program, const QString& pdf, QString* output);
    void quit();

    std::unique_ptr<app::SettingsStore> store_;
    std::unique_ptr<app::AppState> state_;
    PdfDialogs dialogs_;
    std::unique_ptr<app::MainWindow> window_;
    ModalWatch modals_;
    QString shots_;
    int quits_ = 0;
};

void EndToEndTest::initTestCase() {
    if (!g_skipReason.isEmpty()) QSKIP(qPrintable(g_skipReason));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // scripts/screenshots.sh collects the pictures for the README elsewhere.
    shots_ = qEnvironmentVariable("LANETALLY_SHOTS_DIR", QStringLiteral(LANETALLY_E2E_SHOTS));
    QVERIFY(QDir().mkpath(shots_));
}

void EndToEndTest::cleanupTestCase() {
    window_.reset();
    state_.reset();
    store_.reset();
    modals_.clear();
}

void EndToEndTest::click(const char* name) {
    QWidget* w = window_->toolStrip()->findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY2(w, name);
    QVERIFY2(w->isVisible() && w->isEnabled(), name);
    QTest::mouseClick(w, Qt::LeftButton);
}

void EndToEndTest::enter(const QString& glyphs) {
    for (const QChar g : glyphs) {
        auto* button = window_->findChild<QLabel*>(markButtonName(g));
        QVERIFY2(button && button->isVisible(), qPrintable(markButtonName(g)));
        QTest::mouseDClick(button, Qt::LeftButton);
    }
}

// The window as the screen shows it, into the build folder.
void EndToEndTest::shoot(const QString& name, QWidget* window) {
    if (!window) window = window_.get();
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QScreen* screen = window->screen();
    QVERIFY(screen);
    const QPixmap shot = screen->grabWindow(window->winId());
    QVERIFY2(!shot.isNull(), qPrintable(name));
    QVERIFY(shot.save(QDir(shots_).filePath(name + QStringLiteral(".png"))));
}

// A poppler tool on the PDF file; its standard output.
void EndToEndTest::runTool(const QString& program, const QString& pdf, QString* output) {
    QProcess tool;
    const QStringList args = program == QStringLiteral("pdftotext")
                                 ? QStringList{QStringLiteral("-layout"), pdf, QStringLiteral("-")}
                                 : QStringList{pdf};
    tool.start(program, args);
    const bool ran = tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit &&
                     tool.exitCode() == 0;
    QVERIFY2(ran, qPrintable(program + " could not read " + pdf + ": " + tool.errorString() +
                             QString::fromLocal8Bit(tool.readAllStandardError())));
    *output = QString::fromUtf8(tool.readAllStandardOutput());
}

// Starts the program as main() does, up to its event loop.
void EndToEndTest::launch() {
    store_ = std::make_unique<app::SettingsStore>();
    state_ = std::make_unique<app::AppState>(*store_);
    window_ = std::make_unique<app::MainWindow>(*state_, dialogs_);
    QVERIFY(launchMainWindow(*window_, *state_, dialogs_, quits_));
}

// The end button with nothing left to register: nothing is asked, the
// program ends.
void EndToEndTest::quit() {
    const int before = quits_;
    STEP(click("Picture5"));
    STEP(expectQuestions({}));
    QCOMPARE(quits_, before + 1);
    window_->close();
    dialogs_.setParentWidget(nullptr);
    window_.reset();
    state_.reset();
    store_.reset();
}

// The messages asked since the last check, in order; none left unanswered.
void EndToEndTest::expectQuestions(const QStringList& texts) {
    QStringList asked;
    for (const auto& q : dialogs_.questions()) asked << q.text;
    if (asked != texts) qInfo().noquote() << "Asked:" << asked.join(QStringLiteral("\n---\n"));
    QCOMPARE(asked, texts);
    QCOMPARE(dialogs_.unansweredCount(), 0);
    QCOMPARE(dialogs_.pendingAnswers(), 0);
    if (const QStringList missing = modals_.waiting(); !missing.isEmpty())
        QFAIL(qPrintable("no dialog " + missing.first() + " was shown"));
    dialogs_.clear();
}

void EndToEndTest::firstRun_twoGames_registered_graphed_printed() {
    const QDir root(g_root->path());
    const QString dataDir = root.filePath(QStringLiteral("home/bowling"));
    dialogs_.pdfPath = root.filePath(QStringLiteral("sheet.pdf"));

    // What the program's main() builds.
    QApplication::setApplicationName(QStringLiteral("Lanetally"));
    QApplication::setOrganizationName(QStringLiteral("Lanetally"));
    QApplication::setWindowIcon(app::toolicons::icon(app::toolicons::Picture::Sheet));
    ui::fonts::installApplicationFonts();
    QVERIFY(!QFileInfo::exists(app::SettingsStore().fileName()));
    STEP(launch());
    QVERIFY2(store_->fileName().startsWith(root.path()), qPrintable(store_->fileName()));

    // First run: the settings dialog asks for the data directory.
    QWidget* env = nullptr;
    QTRY_VERIFY((env = visibleTopLevel(QStringLiteral("Env"))) != nullptr);
    auto* dirBox = env->findChild<QLineEdit*>(QStringLiteral("Env_Dir"));
    QVERIFY(dirBox);
    QVERIFY(QDir().mkpath(dataDir));
    dirBox->selectAll();
    QTest::keyClicks(dirBox, dataDir);
    QCOMPARE(dirBox->text(), dataDir);
    STEP(shoot(QStringLiteral("01-settings"), env));
    // Moving away from the default folder asks nothing of its results file:
    // a first run has none to copy or erase.
    QTest::mouseClick(env->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    STEP(
        expectQuestions({QStringLiteral("環境設定の変更を行った場合、一旦Lanetally　Managerを\n"
                                        "終了して、再起動してください")}));
    QTRY_VERIFY(!visibleTopLevel(QStringLiteral("Env")));
    QCOMPARE(state_->settings.dataDirectory, dataDir);

    // As the notice asks: end and start again. The settings are kept; the
    // settings dialog stays closed.
    const QString settingsFile = store_->fileName();
    STEP(quit());
    QVERIFY2(QFileInfo::exists(settingsFile), qPrintable(settingsFile));
    STEP(launch());
    QTest::qWait(100);
    QVERIFY(!visibleTopLevel(QStringLiteral("Env")));
    QCOMPARE(state_->settings.dataDirectory, dataDir);
    const QString resultsPath = state_->settings.dataFilePath;
    QVERIFY2(resultsPath.startsWith(dataDir), qPrintable(resultsPath));

    // The score sheet: a perfect game, then nine and a miss in every frame.
    STEP(click("Command1"));
    QCOMPARE(window_->activeScreenKind(), base::ScreenKind::Sheet);
    STEP(enter(kPerfect));
    STEP(click("NextC"));
    STEP(enter(kNines));
    // The totals column shows the series so far: 300, then 390.
    const auto total = [this](const char* name) {
        auto* label = window_->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text().trimmed() : QStringLiteral("<none>");
    };
    QCOMPARE(QStringList({total("Lbl_TScr1"), total("Lbl_TScr")}),
             QStringList({QStringLiteral("300"), QStringLiteral("390")}));
    STEP(shoot(QStringLiteral("02-sheet")));

    // Registration through the file command.
    modals_.once(
        QStringLiteral("File"), [](QDialog* dialog) { chooseFileOption(dialog, 2); }, 10);
    dialogs_.answer(ui::Answer::Ok);
    dialogs_.answer(ui::Answer::No);
    STEP(click("File"));
    // The new folder has no results file yet: registering makes it.
    STEP(expectQuestions({QStringLiteral("データファイルがありません。新規に作成しますか？"),
                          QStringLiteral("スコアデータファイルを作成しますか？")}));
    QCOMPARE(state_->PendingChanges, base::PendingChanges::Nothing);

    // The results file holds one entry of today with both games.
    {
        results::ResultsStore written(1000);
        readResultsData(resultsPath, written);
        QCOMPARE(written.RecordCount, 1);
        const results::ResultRecord& r = written.at(0);
        const QDate today = QDate::currentDate();
        QCOMPARE(r.year, today.year());
        QCOMPARE(r.month, today.month());
        QCOMPARE(r.day, today.day());
        QCOMPARE(int(r.gameCount), 2);
        QCOMPARE(r.scores[0], 300);
        QCOMPARE(r.scores[1], 90);
        QCOMPARE(r.strikeCount, 12);
        QCOMPARE(r.spareCount, 0);
        QCOMPARE(r.openFrameCount, 10);
    }

    // The results grid.
    STEP(click("Command3"));
    QCOMPARE(window_->activeScreenKind(), base::ScreenKind::Records);
    STEP(expectQuestions({}));
    {
        auto* grid = window_->screenContent(base::ScreenKind::Records)
                         ->findChild<QAbstractItemView*>(QStringLiteral("MSFlexGrid1"));
        QVERIFY(grid);
        const QDate today = QDate::currentDate();
        const QStringList expected = {QStringLiteral("1"),
                                      QString::number(today.year()),
                                      QString::number(today.month()),
                                      QString::number(today.day()),
                                      QStringLiteral("300"),
                                      QStringLiteral("90")};
        bool shown = false;
        QStringList rows;
        const QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount() && !shown; ++r) {
            QStringList cells;
            for (int c = 0; c < expected.size() && c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString().trimmed();
            shown = cells == expected;
            rows << cells.join(u' ');
        }
        QVERIFY2(shown, qPrintable(rows.join(u'\n')));
    }
    STEP(shoot(QStringLiteral("03-records")));

    // The moving-average graph, chosen as offered.
    modals_.once(
        QStringLiteral("GraphType"),
        [](QDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")),
                              Qt::LeftButton);
        },
        10);
    STEP(click("Command2"));
    STEP(expectQuestions({}));
    QCOMPARE(window_->activeScreenKind(), base::ScreenKind::MovingAverage);
    STEP(shoot(QStringLiteral("04-graph")));

    // Back to the sheet, its preview and the print to a PDF file.
    STEP(click("Command1"));
    QCOMPARE(window_->activeScreenKind(), base::ScreenKind::Sheet);
    STEP(click("Command4"));
    STEP(expectQuestions({}));
    QCOMPARE(window_->activeScreenKind(), base::ScreenKind::Preview);
    STEP(shoot(QStringLiteral("05-preview")));
    dialogs_.answerBool(true);
    STEP(click("PrintOut"));
    QCOMPARE(dialogs_.questions().size(), 1);
    QCOMPARE(dialogs_.questions().first().kind, ScriptedDialogs::Question::Print);
    dialogs_.clear();
    QVERIFY(QFileInfo(dialogs_.pdfPath).size() > 0);
    QString output;
    STEP(runTool(QStringLiteral("pdfinfo"), dialogs_.pdfPath, &output));
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(output);
    QVERIFY2(m.hasMatch(), qPrintable(output));
    QCOMPARE(m.captured(1).toInt(), 1);
    // The page carries the games and their summary as text.
    STEP(runTool(QStringLiteral("pdftotext"), dialogs_.pdfPath, &output));
    const QString text = output.simplified();
    for (const char* expected : {"270 300 300", "81 90 390", "Average = 195", "Strike = 12"})
        QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (": " + text)));
    QFile::copy(dialogs_.pdfPath, QDir(shots_).filePath(QStringLiteral("06-sheet.pdf")));

    // The end: everything is registered, so nothing is asked.
    STEP(quit());
    QCOMPARE(quits_, 2);
}

int main(int argc, char* argv[]) {
    // An empty home and configuration folder of the test's own.
    QTemporaryDir root;
    if (!root.isValid()) return 1;
    g_root = &root;
    const QByteArray home = QDir(root.path()).filePath(QStringLiteral("home")).toLocal8Bit();
    QDir().mkpath(QString::fromLocal8Bit(home));
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    const QString runtime = QDir(root.path()).filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());

    g_skipReason = xServerSkipReason();
    // The skip still needs an application object to report through.
    if (!g_skipReason.isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    EndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_endtoend.moc"
