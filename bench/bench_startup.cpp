// Start-up to the first paint of the main window, each run a process of its
// own on the offscreen platform, beside a bare main window (a QMainWindow
// holding a QMdiArea) built by the suite the same way. The suite starts
// itself as the probe: --probe=app runs the application's start-up,
// --probe=bare the bare window, and both end the process at the first paint
// of their main window. --probe=menubar is the bare window showing the
// application's menu bar: text on the first screen needs the system's font
// configuration read and the menu's fonts (with a fallback for Japanese)
// loaded, which the bare window, showing no text, never does; beside it the
// application's start-up shows what it adds of its own. --probe=setup writes the settings of a
// configured user (the greatest capacity), so that no first-run dialog comes up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "BenchFixtures.h"
#include "Compare.h"
#include "Process.h"
#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"
#include "app/gui/Application.h"
#include "app/gui/MainMenus.h"

namespace {

// Ends the process right after the first paint of a main window.
class FirstPaintExit : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !armed_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && qobject_cast<QMainWindow*>(widget->window())) {
                armed_ = true;
                QTimer::singleShot(0, [] {
                    std::fflush(nullptr);
                    ::_exit(0);
                });
            }
        }
        return false;
    }

  private:
    bool armed_ = false;
};

// The probes' environment; `scale` the scale factor of the screen (1.5: a
// screen at 150 %).
std::vector<std::pair<std::string, std::string>> probeEnvironment(const char* scale = nullptr) {
    std::vector<std::pair<std::string, std::string>> env{
        {"QT_QPA_PLATFORM", "offscreen"},
        {"XDG_CONFIG_HOME", bench::workDir().filePath(QStringLiteral("config")).toStdString()},
        {"LANETALLY_BENCH_DIR", bench::workDir().path().toStdString()}};
    if (scale) env.emplace_back("QT_SCALE_FACTOR", scale);
    return env;
}

void ensureSettings() {
    static const bool done =
        bench::runChild({bench::selfPath(), "--probe=setup"}, "/dev/null", probeEnvironment()).ok;
    (void)done;
}

void runProbe(benchmark::State& state, const char* kind, const char* scale = nullptr) {
    ensureSettings();
    bench::measureChild(state, {bench::selfPath(), std::string("--probe=") + kind},
                        probeEnvironment(scale), true, "the probe did not reach its first paint");
}

void BM_StartUpBareWindow(benchmark::State& state) {
    runProbe(state, "bare");
}
BENCHMARK(BM_StartUpBareWindow)->Unit(benchmark::kMillisecond);

void BM_StartUpMenuBarWindow(benchmark::State& state) {
    runProbe(state, "menubar");
}
BENCHMARK(BM_StartUpMenuBarWindow)->Unit(benchmark::kMillisecond);

void BM_StartUpApplication(benchmark::State& state) {
    runProbe(state, "app");
}
BENCHMARK(BM_StartUpApplication)->Unit(benchmark::kMillisecond);

// The same at 150 %, where the window's pictures (the icon among them) are
// asked for at one and a half times their size.
void BM_StartUpMenuBarWindow150(benchmark::State& state) {
    runProbe(state, "menubar", "1.5");
}
BENCHMARK(BM_StartUpMenuBarWindow150)->Unit(benchmark::kMillisecond);

void BM_StartUpApplication150(benchmark::State& state) {
    runProbe(state, "app", "1.5");
}
BENCHMARK(BM_StartUpApplication150)->Unit(benchmark::kMillisecond);

BENCH_COMPARE(bench::timeRatio("Start-up to the first paint of the main window",
                               "BM_StartUpApplication", {"BM_StartUpBareWindow"},
                               "bare QMainWindow + QMdiArea", 1.3));
BENCH_COMPARE(bench::shown(bench::timeRatio(
    "Start-up, beside a bare window showing the same menu bar", "BM_StartUpApplication",
    {"BM_StartUpMenuBarWindow"}, "bare window + menu bar", 1.3)));
BENCH_COMPARE(bench::timeRatio("Start-up to the first paint at 150 %", "BM_StartUpApplication150",
                               {"BM_StartUpMenuBarWindow150"}, "bare window + menu bar at 150 %",
                               1.3));
BENCH_COMPARE([](const bench::Figures& f) -> std::optional<bench::Row> {
    if (!f.count("BM_StartUpApplication") || !f.count("BM_StartUpBareWindow")) return std::nullopt;
    const double peak = f.at("BM_StartUpApplication").counter("peak_MB");
    const double bare = f.at("BM_StartUpBareWindow").counter("peak_MB");
    bench::Row row{"Start-up, peak memory (store sized for 32767 entries)",
                   bench::formatMB(peak),
                   "bare window " + bench::formatMB(bare),
                   bare > 0 ? peak / bare : 0,
                   "shown",
                   true};
    row.shownOnly = true;
    return row;
});

void writeConfiguredSettings() {
    app::SettingsStore store;
    store.write(app::settingskeys::DataDirectory.text(),
                qEnvironmentVariable("LANETALLY_BENCH_DIR", QDir::tempPath()));
    store.write(app::settingskeys::MaxData.text(), QString::number(bench::kLargestCapacity));
    for (const app::settingskeys::Key& key :
         {app::settingskeys::StrikeMark, app::settingskeys::SpareMark,
          app::settingskeys::SplitMark})
        store.write(key.text(), QString::fromLatin1(key.absentValue));
}

}  // namespace

int runStartupProbe(const char* kind, int argc, char** argv) {
    QApplication app(argc, argv);
    if (std::strcmp(kind, "setup") == 0) {
        writeConfiguredSettings();
        return 0;
    }
    FirstPaintExit exitAtFirstPaint;
    app.installEventFilter(&exitAtFirstPaint);
    if (std::strcmp(kind, "app") == 0) return app::runApplication(app);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    if (std::strcmp(kind, "menubar") == 0) app::buildMainMenus(window.menuBar());
    window.show();
    return app.exec();
}
