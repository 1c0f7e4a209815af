/*
 * Tests the pin boxes that record which pins stood after each ball, at two levels. Pure functions
 * are checked directly: dot positions, drawing a box image from a game's pinState[pin][box],
 * caption cycling, the draw and blank plans chosen for each occasion, and box selection on the
 * model. The widget tests build a fresh settings store, application state and visible parent
 * widget for each test. They then click boxes and pin labels and check the dialog, the box
 * borders, the model's selection fields and the pixel colours sampled at the dots.
 */
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "base/Twips.h"
#include "sheet/Marks.h"
#include "sheet/PinBox.h"
#include "sheet/gui/PinBoxWidget.h"
#include "sheet/gui/PinBoxes.h"
#include "sheet/gui/PinStateDialog.h"

namespace {
// Expected dot colours for pin states 0, 1 and 2, and white for a blanked dot.
const QColor kGreen(100, 255, 100);
const QColor kAmber(250, 200, 0);
const QColor kDarkRed(150, 0, 0);
const QColor kWhite(255, 255, 255);

// Samples the pixel under pin p's dot, with the position computed for this image's width;
// coordinates are truncated to whole pixels.
QColor dotColour(const QImage& image, int p) {
    const QPointF c = sheet::PinDotPosition(p, image.width());
    return image.pixelColor(static_cast<int>(c.x()), static_cast<int>(c.y()));
}

// A tenth frame written straight into the model, with its pin counts.
void setTenth(sheet::SheetGame& game, const QString& c18, const QString& c19,
              const QString& c20 = {}) {
    game.MarkCell[18] = c18;
    game.MarkCell[19] = c19;
    game.MarkCell[20] = c20;
    // Pin counts follow the glyphs: after a first-ball strike the second cell is decoded as a
    // first ball again; otherwise a spare glyph becomes the pins left standing, so 7 then spare
    // gives 3. The count of cell 20 is not set.
    const int first = sheet::DecodeFirstBall(c18).markPins;
    game.pinCount[18] = static_cast<int16_t>(first);
    if (first == 10) {
        game.pinCount[19] = static_cast<int16_t>(sheet::DecodeFirstBall(c19).markPins);
    } else {
        const int second = sheet::DecodeSecondBall(c19).markPins;
        game.pinCount[19] =
            static_cast<int16_t>(second == sheet::kSparePending ? 10 - first : second);
    }
}
}  // namespace

class PinsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void pinDotPosition_data();
    void pinDotPosition();
    void drawPinBox_colourOfState_data();
    void drawPinBox_colourOfState();
    void blankPinBox_whitensEveryDot();
    void captions_stepThroughThreeStates();
    void occasionPlans_data();
    void occasionPlans();
    void clickPinBox_togglesSelection();

    void clickHeadPin_storesStateAndBoxShowsItWhenClosed();
    void threePinClicks_returnToNotMarked();
    void clickOtherBox_movesSelection();
    void dialog_loadsStatesAndIsPlacedOverMainWindow();
    void tenthSpare_drawsBox10_openFrameBlanksIt();
    void occasion_closesOpenDialog_data();
    void occasion_closesOpenDialog();
    void dialogClosedByWindowSystem_freesTheBox();
    void destroyingBoxes_leavesNoBoxOpen();

  private:
    QLabel* pinLabel(int p) const;
    void clickBox(int b);
    void clickPin(int p);

    // cleanup() resets these in reverse order of creation; pins_ is a Qt child of sheet_ and is
    // deleted with it, not here.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<app::SettingsStore> store_;
    std::unique_ptr<app::AppState> state_;
    std::unique_ptr<QWidget> sheet_;
    sheet::PinBoxes* pins_ = nullptr;
};

// Each test starts with game 2 as the current game, so clicks must store into game 2, and with a
// visible parent so that mouse clicks reach the boxes.
void PinsTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    store_ = std::make_unique<app::SettingsStore>(dir_->filePath(QStringLiteral("settings.ini")));
    state_ = std::make_unique<app::AppState>(*store_);
    state_->sheet.currentGame = 2;
    sheet_ = std::make_unique<QWidget>();
    sheet_->resize(800, 600);
    sheet_->move(100, 80);
    pins_ = new sheet::PinBoxes(state_->sheet, sheet_.get());
    // Boxes are spread 30 pixels apart so each click lands on exactly one box.
    for (int b = 0; b < sheet::kPinBoxes; ++b) pins_->box(b)->move(10 + 30 * b, 10);
    sheet_->show();
    QVERIFY(QTest::qWaitForWindowExposed(sheet_.get()));
    // Draws the boxes as on opening a sheet; box 10 is not drawn on this occasion.
    pins_->sheetOpened();
}

void PinsTest::cleanup() {
    // The boxes go first: destroying them writes to the sheet model held by state_, as
    // destroyingBoxes_leavesNoBoxOpen checks, so that model must still exist.
    sheet_.reset();
    state_.reset();
    store_.reset();
    dir_.reset();
}

QLabel* PinsTest::pinLabel(int p) const {
    // Pin labels are found by object name inside the dialog, which shows whichever box is open.
    return pins_->dialog()->findChild<QLabel*>(QStringLiteral("Pin_%1").arg(p));
}

void PinsTest::clickBox(int b) {
    auto* box = sheet_->findChild<sheet::PinBoxWidget*>(QStringLiteral("Pins_%1").arg(b));
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton);
}

void PinsTest::clickPin(int p) {
    QLabel* pin = pinLabel(p);
    QVERIFY(pin);
    QTest::mouseClick(pin, Qt::LeftButton);
}

void PinsTest::pinDotPosition_data() {
    QTest::addColumn<int>("pin");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Dots sit on a 4.2 grid: index 0 alone at the bottom centre, indices 6 to 9 in the back row
    // at y 4.2.
    QTest::newRow("1") << 0 << 10.5 << 16.8;
    QTest::newRow("2") << 1 << 8.4 << 12.6;
    QTest::newRow("3") << 2 << 12.6 << 12.6;
    QTest::newRow("4") << 3 << 6.3 << 8.4;
    QTest::newRow("5") << 4 << 10.5 << 8.4;
    QTest::newRow("6") << 5 << 14.7 << 8.4;
    QTest::newRow("7") << 6 << 4.2 << 4.2;
    QTest::newRow("8") << 7 << 8.4 << 4.2;
    QTest::newRow("9") << 8 << 12.6 << 4.2;
    QTest::newRow("10") << 9 << 16.8 << 4.2;
}

void PinsTest::pinDotPosition() {
    QFETCH(int, pin);
    QFETCH(double, x);
    QFETCH(double, y);
    // Called without an image width, unlike dotColour.
    const QPointF c = sheet::PinDotPosition(pin);
    QVERIFY2(qAbs(c.x() - x) < 1e-9 && qAbs(c.y() - y) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2)").arg(c.x()).arg(c.y())));
}

void PinsTest::drawPinBox_colourOfState_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("not marked") << 0 << kGreen;
    QTest::newRow("left after first") << 1 << kAmber;
    QTest::newRow("left after second") << 2 << kDarkRed;
    // States outside 0 to 2 leave the dot untouched, so it keeps the fill colour.
    QTest::newRow("other value draws nothing") << 3 << QColor(10, 20, 30);
    QTest::newRow("negative draws nothing") << -1 << QColor(10, 20, 30);
}

void PinsTest::drawPinBox_colourOfState() {
    QFETCH(int, state);
    QFETCH(QColor, colour);
    sheet::SheetGame game;
    // The index order is pinState[pin][box]: pin index 7 of box 4 here.
    game.pinState[7][4] = static_cast<int16_t>(state);
    QImage image = sheet::newPinBoxImage();
    image.fill(QColor(10, 20, 30));  // not cleared: an undrawn pin keeps this
    DrawPinBox(image, game, 4);
    QCOMPARE(dotColour(image, 7), colour);
    QCOMPARE(dotColour(image, 0), kGreen);  // the other pins of the box
}

void PinsTest::blankPinBox_whitensEveryDot() {
    sheet::SheetGame game;
    // Every pin of box 10 is left after the second ball, so each dot is dark red before blanking.
    for (auto& pin : game.pinState) pin[10] = sheet::PinLeftAfterSecond;
    QImage image(sheet::kPinBoxPixels, sheet::kPinBoxPixels, QImage::Format_RGB32);
    image.fill(Qt::gray);
    DrawPinBox(image, game, 10);
    QCOMPARE(dotColour(image, 9), kDarkRed);
    sheet::BlankPinBox(image);
    for (int p = 0; p < sheet::kPins; ++p) QCOMPARE(dotColour(image, p), kWhite);
}

void PinsTest::captions_stepThroughThreeStates() {
    QCOMPARE(sheet::nextPinCaption(sheet::glyph::kPinNotMarked), sheet::glyph::kPinFirst);
    QCOMPARE(sheet::nextPinCaption(sheet::glyph::kPinFirst), sheet::glyph::kPinSecond);
    QCOMPARE(sheet::nextPinCaption(sheet::glyph::kPinSecond), sheet::glyph::kPinNotMarked);
    // A caption that is not one of the three is returned unchanged.
    QCOMPARE(sheet::nextPinCaption(QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(sheet::pinStateOfCaption(sheet::glyph::kPinSecond), std::optional<int16_t>(2));
    QCOMPARE(sheet::pinStateOfCaption(QStringLiteral("x")), std::optional<int16_t>());
    // State 9 has no caption, so the caption passed in is returned.
    QCOMPARE(sheet::pinStateCaption(1, sheet::glyph::kPinNotMarked), sheet::glyph::kPinFirst);
    QCOMPARE(sheet::pinStateCaption(9, sheet::glyph::kPinNotMarked), sheet::glyph::kPinNotMarked);
}

void PinsTest::occasionPlans_data() {
    QTest::addColumn<QString>("c18");
    QTest::addColumn<QString>("c19");
    QTest::addColumn<QString>("c20");
    // The expected plan bits: whether box 10 is drawn when a game is shown, whether box 9 is drawn
    // on redisplay, and whether box 10 is drawn or blanked after the tenth's second ball.
    QTest::addColumn<bool>("shownDraws10");
    QTest::addColumn<bool>("redisplayDraws9");
    QTest::addColumn<bool>("secondBallDraws10");
    QTest::addColumn<bool>("secondBallBlanks10");
    // Only a spare draws box 10; an open frame and every row with a strike in cell 18 blank it on
    // the second ball, while a refused ball or an empty tenth neither draws nor blanks it.
    QTest::newRow("spare") << "7"
                           << "k"
                           << "5" << true << true << true << false;
    QTest::newRow("open frame") << "7"
                                << "2"
                                << "" << false << true << false << true;
    QTest::newRow("refused second ball") << "7"
                                         << " "
                                         << "" << false << true << false << false;
    QTest::newRow("strike then count") << "l"
                                       << "6"
                                       << "3" << false << true << false << true;
    QTest::newRow("strike, refused ball") << "l"
                                          << " "
                                          << "" << false << true << false << false;
    QTest::newRow("two strikes") << "l"
                                 << "l"
                                 << "7" << false << true << false << true;
    // Three strikes is the only row whose redisplay skips box 9.
    QTest::newRow("three strikes") << "l"
                                   << "l"
                                   << "l" << false << false << false << true;
    QTest::newRow("empty tenth") << ""
                                 << ""
                                 << "" << false << true << false << false;
}

void PinsTest::occasionPlans() {
    QFETCH(QString, c18);
    QFETCH(QString, c19);
    QFETCH(QString, c20);
    QFETCH(bool, shownDraws10);
    QFETCH(bool, redisplayDraws9);
    QFETCH(bool, secondBallDraws10);
    QFETCH(bool, secondBallBlanks10);
    sheet::SheetGame game;
    setTenth(game, c18, c19, c20);

    // The opening plan does not depend on the game: boxes 0 to 9 drawn, box 10 neither drawn nor
    // blanked.
    const sheet::PinBoxPlan opened = sheet::sheetOpenedPlan();
    QVERIFY(!opened.blankBox10);
    for (int b = 0; b <= 9; ++b) QVERIFY(opened.draw[size_t(b)]);
    QVERIFY(!opened.draw[10]);

    // Showing a game always blanks box 10, then draws it only where shownDraws10 says so.
    const sheet::PinBoxPlan shown = gameShownPlan(game);
    QVERIFY(shown.blankBox10);
    for (int b = 0; b <= 9; ++b) QVERIFY(shown.draw[size_t(b)]);
    QCOMPARE(shown.draw[10], shownDraws10);

    const sheet::PinBoxPlan redisplayed = gameRedisplayedPlan(game);
    QVERIFY(!redisplayed.blankBox10);
    for (int b = 0; b <= 8; ++b) QVERIFY(redisplayed.draw[size_t(b)]);
    QCOMPARE(redisplayed.draw[9], redisplayDraws9);
    QCOMPARE(redisplayed.draw[10], shownDraws10);

    // The second-ball plan touches box 10 only.
    const sheet::PinBoxPlan second = tenthSecondBallPlan(game);
    for (int b = 0; b <= 9; ++b) QVERIFY(!second.draw[size_t(b)]);
    QCOMPARE(second.draw[10], secondBallDraws10);
    QCOMPARE(second.blankBox10, secondBallBlanks10);
}

void PinsTest::clickPinBox_togglesSelection() {
    sheet::SheetModel sheet;
    // Box 3 opens and becomes the selection.
    sheet::PinBoxClick c = clickPinBox(sheet, 3);
    QCOMPARE(c.select, 3);
    QCOMPARE(c.deselect, 0);  // nothing was open: box 0 is only redrawn
    QCOMPARE(sheet.selectedPinBox, 3);
    QVERIFY(sheet.pinBoxOpen[3]);

    c = clickPinBox(sheet, 3);  // the open box: closes
    QCOMPARE(c.deselect, 3);
    QCOMPARE(c.select, -1);
    QVERIFY(!sheet.pinBoxOpen[3]);

    c = clickPinBox(sheet, 3);  // and opens again with one click
    QCOMPARE(c.deselect, -1);
    QCOMPARE(c.select, 3);

    c = clickPinBox(sheet, 7);  // another box moves the selection
    QCOMPARE(c.deselect, 3);
    QCOMPARE(c.select, 7);
    QVERIFY(!sheet.pinBoxOpen[3]);
    QVERIFY(sheet.pinBoxOpen[7]);
    QCOMPARE(sheet.selectedPinBox, 7);

    QCOMPARE(clickPinBox(sheet, 11).select, -1);  // no such box
    QCOMPARE(sheet.selectedPinBox, 7);
}

void PinsTest::clickHeadPin_storesStateAndBoxShowsItWhenClosed() {
    sheet::PinStateDialog* dialog = pins_->dialog();
    QVERIFY(!dialog->isVisible());
    // Before any click, the head pin of box 3 is drawn green from the empty model.
    QCOMPARE(dotColour(pins_->box(3)->image(), 0), kGreen);

    clickBox(3);
    QVERIFY(dialog->isVisible());
    QVERIFY(pins_->box(3)->bordered());
    QCOMPARE(state_->sheet.selectedPinBox, 3);
    // The dialog starts with the not-marked caption; one click moves it to the first-ball caption
    // and stores state 1 in current game 2 only.
    QCOMPARE(pinLabel(0)->text(), QStringLiteral("`"));

    clickPin(0);
    QCOMPARE(pinLabel(0)->text(), QStringLiteral("_"));
    QCOMPARE(state_->sheet.game(2).pinState[0][3], 1);
    QCOMPARE(state_->sheet.game(1).pinState[0][3], 0);

    // Clicking the open box again closes it and redraws it from the model: the head pin is now
    // amber, the next pin still green.
    clickBox(3);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!pins_->box(3)->bordered());
    QVERIFY(!state_->sheet.pinBoxOpen[3]);
    QCOMPARE(dotColour(pins_->box(3)->image(), 0), kAmber);
    QCOMPARE(dotColour(pins_->box(3)->image(), 1), kGreen);
}

void PinsTest::threePinClicks_returnToNotMarked() {
    clickBox(6);
    // Captions and stored states after each click on pin index 9: first ball, second ball, then
    // back to not marked.
    const QString seen[] = {QStringLiteral("_"), QStringLiteral("^"), QStringLiteral("`")};
    const int states[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        clickPin(9);
        QCOMPARE(pinLabel(9)->text(), seen[i]);
        QCOMPARE(state_->sheet.game(2).pinState[9][6], states[i]);
    }
    clickBox(6);
    QCOMPARE(dotColour(pins_->box(6)->image(), 9), kGreen);
}

void PinsTest::clickOtherBox_movesSelection() {
    clickBox(5);
    clickPin(1);
    clickPin(1);
    QCOMPARE(dotColour(pins_->box(5)->image(), 1), kGreen);  // shown when drawn next

    // Clicking another box closes box 5 and redraws it with pin index 1 dark red (state 2), then
    // opens the dialog on box 2 with box 2's own states.
    clickBox(2);
    QVERIFY(!pins_->box(5)->bordered());
    QCOMPARE(dotColour(pins_->box(5)->image(), 1), kDarkRed);
    QVERIFY(!state_->sheet.pinBoxOpen[5]);
    QVERIFY(pins_->box(2)->bordered());
    QVERIFY(state_->sheet.pinBoxOpen[2]);
    QCOMPARE(state_->sheet.selectedPinBox, 2);
    QVERIFY(pins_->dialog()->isVisible());
    QCOMPARE(pins_->dialog()->box(), 2);
    QCOMPARE(pinLabel(1)->text(), QStringLiteral("`"));  // box 2's own pins

    // A pin click now writes to box 2 only; the same pin in box 5 is untouched.
    clickPin(4);
    QCOMPARE(state_->sheet.game(2).pinState[4][2], 1);
    QCOMPARE(state_->sheet.game(2).pinState[4][5], 0);
}

void PinsTest::dialog_loadsStatesAndIsPlacedOverMainWindow() {
    auto& pinState = state_->sheet.game(2).pinState;
    pinState[0][8] = 0;
    pinState[1][8] = 1;
    pinState[2][8] = 2;
    pinState[3][8] = 7;  // no state: the design caption
    clickBox(8);
    sheet::PinStateDialog* dialog = pins_->dialog();
    QCOMPARE(pinLabel(0)->text(), QStringLiteral("`"));
    QCOMPARE(pinLabel(1)->text(), QStringLiteral("_"));
    QCOMPARE(pinLabel(2)->text(), QStringLiteral("^"));
    QCOMPARE(pinLabel(3)->text(), QStringLiteral("`"));

    QCOMPARE(dialog->objectName(), QStringLiteral("PinStt"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("残りピン"));
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->isModal());
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
    const double dpi = dialog->logicalDpiX();
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // Sizes and offsets are in twips, converted with the dialog's horizontal DPI; the minimum and
    // maximum sizes match, so the dialog has a fixed size.
    QCOMPARE(dialog->width(), base::twipsToPixels(4200, dpi));
    // Placed relative to the outer frame of the parent window, offset by 3000 by 2200 twips.
    QCOMPARE(dialog->pos(),
             sheet_->frameGeometry().topLeft() +
                 QPoint(base::twipsToPixels(3000, dpi), base::twipsToPixels(2200, dpi)));
    QStringList texts;
    for (const QLabel* l : dialog->findChildren<QLabel*>()) texts << l->text();
    for (const char16_t* t : {u"残りピン位置をクリックしてください", u"1投目残り", u"2投目残り"}) {
        QVERIFY2(texts.contains(QString::fromUtf16(t)), qPrintable(QString::fromUtf16(t)));
    }
    // Triangle: head pin at the bottom centre, the back row on top.
    QCOMPARE(pinLabel(0)->geometry().center().x(),
             (pinLabel(6)->geometry().center().x() + pinLabel(9)->geometry().center().x()) / 2);
    QVERIFY(pinLabel(0)->y() > pinLabel(1)->y());
    QVERIFY(pinLabel(1)->y() > pinLabel(4)->y());
    QVERIFY(pinLabel(4)->y() > pinLabel(7)->y());
    QVERIFY(pinLabel(6)->x() < pinLabel(9)->x());
}

void PinsTest::tenthSpare_drawsBox10_openFrameBlanksIt() {
    sheet::SheetGame& game = state_->sheet.game(2);
    game.pinState[0][10] = sheet::PinLeftAfterSecond;
    // Box 10 stays white although the model holds state 2, since opening the sheet does not draw
    // box 10.
    QCOMPARE(dotColour(pins_->box(10)->image(), 0), kWhite);

    setTenth(game, QStringLiteral("7"), QStringLiteral("k"));
    // A tenth spare draws box 10 from the model: pin index 0 dark red, pin index 5 not marked.
    pins_->tenthSecondBallEntered(2);
    QCOMPARE(dotColour(pins_->box(10)->image(), 0), kDarkRed);
    QCOMPARE(dotColour(pins_->box(10)->image(), 5), kGreen);

    setTenth(game, QStringLiteral("7"), QStringLiteral("2"));
    // An open tenth blanks every dot of box 10.
    pins_->tenthSecondBallEntered(2);
    for (int p = 0; p < sheet::kPins; ++p) QCOMPARE(dotColour(pins_->box(10)->image(), p), kWhite);
}

void PinsTest::occasion_closesOpenDialog_data() {
    QTest::addColumn<QString>("occasion");
    QTest::addColumn<bool>("openBoxRedrawn");
    // openBoxRedrawn says whether box 4 ends up drawn from game 2, where pin index 2 was clicked;
    // the show and redisplay occasions switch to game 3 first, where that pin is unmarked.
    QTest::newRow("sheet opened") << "sheetOpened" << true;
    QTest::newRow("game shown") << "gameShown" << false;
    QTest::newRow("game redisplayed") << "gameRedisplayed" << false;
    QTest::newRow("tenth second ball") << "tenthSecondBallEntered" << true;
    QTest::newRow("other tenth mark") << "tenthMarkEntered" << true;
    QTest::newRow("close dialog") << "closeDialog" << true;
}

void PinsTest::occasion_closesOpenDialog() {
    QFETCH(QString, occasion);
    QFETCH(bool, openBoxRedrawn);
    clickBox(4);
    clickPin(2);
    QVERIFY(pins_->dialog()->isVisible());

    if (occasion == u"sheetOpened") pins_->sheetOpened();
    if (occasion == u"gameShown" || occasion == u"gameRedisplayed") {
        // Game 3 is made current before these calls so that the redraw reads game 3.
        state_->sheet.currentGame = 3;
        if (occasion == u"gameShown") pins_->gameShown(3);
        if (occasion == u"gameRedisplayed") pins_->gameRedisplayed(3);
    }
    if (occasion == u"tenthSecondBallEntered") pins_->tenthSecondBallEntered(2);
    if (occasion == u"tenthMarkEntered") pins_->tenthMarkEntered();
    if (occasion == u"closeDialog") pins_->closeDialog();

    QVERIFY(!pins_->dialog()->isVisible());
    QVERIFY(!pins_->box(4)->bordered());
    QCOMPARE(state_->sheet.selectedPinBox, 0);
    // Every occasion leaves no box open and the selection at 0.
    for (bool open : state_->sheet.pinBoxOpen) QVERIFY(!open);
    // The box shows the pin clicked for game 2 while game 2 is in the entry
    // row, and game 3's pins once game 3 is.
    QCOMPARE(dotColour(pins_->box(4)->image(), 2), openBoxRedrawn ? kAmber : kGreen);

    // The next click on the box opens it with one click, for the entry row's game.
    clickBox(4);
    QVERIFY(pins_->dialog()->isVisible());
    // The reopened dialog edits the entry row's current game.
    QCOMPARE(pins_->dialog()->game(), state_->sheet.currentGame);
    QCOMPARE(pinLabel(2)->text(), openBoxRedrawn ? QStringLiteral("_") : QStringLiteral("`"));
}

void PinsTest::dialogClosedByWindowSystem_freesTheBox() {
    clickBox(1);
    clickPin(3);
    // close() plays the part of the window system closing the dialog; the box must then be freed
    // and redrawn as after a click.
    pins_->dialog()->close();
    QVERIFY(!pins_->box(1)->bordered());
    QVERIFY(!state_->sheet.pinBoxOpen[1]);
    QCOMPARE(dotColour(pins_->box(1)->image(), 3), kAmber);
    clickBox(1);
    QVERIFY(pins_->dialog()->isVisible());
}

void PinsTest::destroyingBoxes_leavesNoBoxOpen() {
    clickBox(7);
    QVERIFY(state_->sheet.pinBoxOpen[7]);
    // Destroying the parent destroys the boxes, which clear the selection and open flag in the
    // model that outlives them.
    sheet_.reset();
    QCOMPARE(state_->sheet.selectedPinBox, 0);
    QVERIFY(!state_->sheet.pinBoxOpen[7]);
}

QTEST_MAIN(PinsTest)
#include "tst_pins.moc"
