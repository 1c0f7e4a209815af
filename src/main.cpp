#include <QApplication>

#include "app/gui/Application.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return runApplication(app);
}
