#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QTimer;

// Acts on modal dialogs while the code under test waits in them: every few
// milliseconds it looks at the active modal widget and hands a visible
// dialog with the watched objectName (any dialog when the name is empty) to
// the action. The watches end with the ModalWatch (or clear()).
class ModalWatch {
  public:
    ModalWatch();
    ~ModalWatch();
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // Acts on the first such dialog, then stops watching.
    void once(const QString& name, std::function<void(QDialog*)> act, int intervalMs = 5);
    // Acts on every such dialog while the watch lives; the action closes it.
    void always(const QString& name, std::function<void(QDialog*)> act, int intervalMs = 5);

    // The names of the `once` watches whose dialog has not come.
    QStringList waiting() const;
    // Ends every watch.
    void clear();

  private:
    void watch(const QString& name, std::function<void(QDialog*)> act, int intervalMs, bool once);

    std::vector<std::unique_ptr<QTimer>> timers_;
};
