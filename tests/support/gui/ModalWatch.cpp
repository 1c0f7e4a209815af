/*
 * Each watch is a parentless QTimer owned by timers_ that polls QApplication::activeModalWidget()
 * on its interval; it fires only while an event loop runs, such as the one a modal dialog starts.
 * Destroying the timers, through clear() or the destructor, ends the watches.
 */
#include "ModalWatch.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

ModalWatch::ModalWatch() = default;

ModalWatch::~ModalWatch() = default;

void ModalWatch::once(const QString& name, std::function<void(QDialog*)> act, int intervalMs) {
    watch(name, std::move(act), intervalMs, true);
}

void ModalWatch::always(const QString& name, std::function<void(QDialog*)> act, int intervalMs) {
    watch(name, std::move(act), intervalMs, false);
}

void ModalWatch::watch(const QString& name, std::function<void(QDialog*)> act, int intervalMs,
                       bool once) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    // The timer carries the name and its kind so waiting() can report the once watches still open.
    t->setObjectName(name);
    t->setProperty("once", once);
    t->setInterval(intervalMs);
    QObject::connect(t, &QTimer::timeout, t, [t, name, act = std::move(act), once] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (!name.isEmpty() && dialog->objectName() != name) return;
        // Stopping before act keeps the timer from firing again inside an event loop that act may
        // run.
        if (once) t->stop();
        act(dialog);
    });
    t->start();
    timers_.push_back(std::move(timer));
}

QStringList ModalWatch::waiting() const {
    QStringList names;
    for (const auto& t : timers_) {
        if (t->isActive() && t->property("once").toBool()) names << t->objectName();
    }
    return names;
}

void ModalWatch::clear() {
    timers_.clear();
}
