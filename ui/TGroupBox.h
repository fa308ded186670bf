// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QPixmap>

class QPainter;

// A group box that keeps a copy of what the style draws inside its frame: every keystroke repaints
// the results inside it, and having the style draw the frame and shape the title again each time
// cost more than the results themselves. A repaint well inside the frame copies from it; any other
// repaint, and the first, is the style's own. The group box paints the window's background itself,
// so nothing behind it is painted either. The copy is dropped whenever anything that shapes the
// group box changes, and made again when a repaint inside the frame asks for it.
class TGroupBox : public QGroupBox {
    Q_OBJECT

  public:
    explicit TGroupBox(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Copy(qreal ratio);
    void PaintBackground(QPainter& painter, const QRect& area) const;

    QPixmap copy_;
    QRect inside_; // where the copy may serve: the style paints it evenly
    QString copiedTitle_;
};
