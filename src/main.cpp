#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/gui/Application.h"
#include "app/gui/DisplayZoom.h"

namespace {

// With LANETALLY_QUIT_AFTER_PAINT set, the program ends as soon as its main
// window has been painted once: scripts check this way that an installed
// program starts, finds its libraries and plugins and draws its window.
class QuitAfterFirstPaint : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!quitting_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->inherits("QMainWindow")) {
            quitting_ = true;
            std::fputs("lanetally: main window painted; quitting (LANETALLY_QUIT_AFTER_PAINT)\n",
                       stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

  private:
    bool quitting_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Qt takes its scale factor from the environment when the application
    // object starts: the zoom is chosen first.
    app::display::applyZoomBeforeApplication(argc, argv);
    QApplication app(argc, argv);
    // Read by now; the programs this one starts draw at their own size.
    qunsetenv("QT_SCALE_FACTOR");
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("LANETALLY_QUIT_AFTER_PAINT"))
        app.installEventFilter(&quitAfterFirstPaint);
    return app::runApplication(app);
}
