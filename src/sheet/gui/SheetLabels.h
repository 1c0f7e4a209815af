#pragma once

#include <QLabel>
#include <QPoint>

class QTimer;

namespace sheet {

// The mime type a dragged mark carries; its data is the glyph in UTF-8.
inline constexpr char kMarkMimeType[] = "application/x-lanetally-mark";

// A mark button of the entry palette: pressing it selects its glyph, a
// double-click enters it, dragging it carries the glyph to a cell.
class MarkButton : public QLabel {
    Q_OBJECT
  public:
    MarkButton(const QString& glyph, const QColor& background, QWidget* parent);

    const QString& glyph() const { return glyph_; }
    // Pressed: white on blue; released: black on the button's own colour.
    void setPressedLook(bool pressed);

  signals:
    void pressed(MarkButton* button);
    void doubleClicked(MarkButton* button);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Releasing over the button keeps it pressed; only the sheet's background
    // releases it.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QString glyph_;
    QColor background_;
    QPoint pressPos_;
};

// A cell of the sheet that takes dropped marks. A cell of the entry row can
// be outlined as the one the next mark goes to, and flashes briefly when a
// mark aimed at it is refused.
class DropCell : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool entryTarget READ isEntryTarget)
    Q_PROPERTY(bool flashing READ isFlashing)
  public:
    explicit DropCell(QWidget* parent = nullptr);

    void setEntryTarget(bool target);
    bool isEntryTarget() const { return entryTarget_; }
    // Shows the refused-mark colour for a moment.
    void flash();
    bool isFlashing() const;

    static const QColor kOutlineColour;
    static const QColor kFlashColour;
    static constexpr int kFlashMilliseconds = 300;

  signals:
    void dropped(const QString& mark);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QTimer* flashTimer_;
    bool entryTarget_ = false;
};

// A header label that reports clicks.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Sets a label's text and background colours.
void setColours(QWidget* widget, const QColor& text, const QColor& background);

}  // namespace sheet
