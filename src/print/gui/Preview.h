#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "print/MemoStyle.h"
#include "print/SheetPage.h"
#include "ui/gui/Screen.h"

class QScrollBar;

namespace ui {
class Dialogs;
}

namespace sheet {
struct SheetModel;
}

namespace print {

// The drawing surface "ScrSheet": shows the page bitmap it is given.
class SheetSurface : public QWidget {
    Q_OBJECT
  public:
    SheetSurface(const QImage& image, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage& image_;
};

// The preview "Preview": the current score sheet page by page on the surface
// "ScrSheet" (a 9420 x 15000 twip bitmap kept whole, which is also what the
// clipboard and the bitmap file take), the scroll bar "VScroll1", pages turned
// by the main window's next and previous commands. The pages are counted when
// the window opens; printing from here leaves them as they are. The page's
// unit keeps its whole width inside the surface, and a horizontal bar
// "HScroll1" reaches what a narrow window does not show.
class Preview : public QWidget, public ui::Screen {
    Q_OBJECT
  public:
    struct Context {
        const sheet::SheetModel& sheet;
        const MemoStyle& memoStyle;
        ui::Dialogs& dialogs;
        // The main window's client width at start-up, in twips.
        int initialClientWidth = 0;
        // The data directory the bitmap save dialog starts in.
        std::function<QString()> dataDirectory;
    };

    explicit Preview(Context context, QWidget* parent = nullptr);

    base::ScreenKind screenKind() const override { return base::ScreenKind::Preview; }
    // Opens in the size it is given; the main window repaints it when it is
    // resized.
    ui::ScreenPlacement placement() const override { return {}; }
    void nextCommand() override;
    void previousCommand() override;
    // Saves the page as a bitmap file.
    void fileCommand() override;
    QImage picture() const override;
    bool canPrint() const override { return true; }
    void print(QPrinter& printer) override;

    // Draws page CurrentPage on the surface (the remarks read anew).
    void PrvSheet();

    int currentPage() const { return currentPage_; }
    const Pagination& pagination() const { return pages_; }
    int nextGameIndex() const { return nextGameIndex_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Moves the surface for the bars' positions: the vertical bar's range
    // spans the page from its top to its bottom edge at every window size
    // and zoom.
    void scrollTo(int value);
    // The window's height above the horizontal bar, when it is shown.
    int visibleHeight() const;
    // The vertical bar keeps its place while the window is wide enough;
    // in a narrower window it stands at the right edge, above the
    // horizontal bar.
    void placeScrollBars();

    Context context_;
    PageProfile profile_;
    Pagination pages_;
    int currentPage_ = 1;
    int nextGameIndex_ = 1;
    bool empty_ = false;
    QImage surface_;
    SheetSurface* scrSheet_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
};

}  // namespace print
