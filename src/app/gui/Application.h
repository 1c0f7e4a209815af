#pragma once

class QApplication;

// Builds the shared state and the main window and runs the event loop.
int runApplication(QApplication& app);
