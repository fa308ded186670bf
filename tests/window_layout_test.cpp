// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: the design's places at the design's scale and at the desktop's font, every
// language whole, font changes, screens and frames, scrolling, and what is painted.
#include "window_harness.h"

class WindowLayoutTest : public WindowHarness {
    Q_OBJECT

  private slots:
    void windowAndControls() {
        Open();
        QCOMPARE(window_->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Pendrake"));
        QCOMPARE(LaidOut(), QSize(403, 543));
        if (ScreenHasRoom()) {
            QCOMPARE(window_->size(), QSize(403, 543));
            QVERIFY(!Scroller());
            QCOMPARE(window_->pos(), QPoint(54, 194)); // the frame's place
        }
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window_->windowFlags() & Qt::WindowCloseButtonHint);
        // The 56 controls of the form, and beside each box a note of the value it uses.
        QCOMPARE(window_->findChildren<QLabel*>().size() + window_->findChildren<QAbstractSpinBox*>().size() +
                     window_->findChildren<QGroupBox*>().size() +
                     window_->findChildren<QPushButton*>().size(),
                 56 + 5);
    }

    // Every control where the design puts it, with its caption, at the design's own scale.
    void controls_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(std::size(kDesign)); ++row)
            QTest::newRow(kDesign[row].name) << row;
    }

    void controls() {
        QFETCH(int, row);
        const Design& design = kDesign[row];
        Open();
        QCOMPARE(window_->Layout().Current().across, 1.0);
        QCOMPARE(window_->Layout().Current().down, 1.0);
        CheckPlace(design, {1, 1});
        QWidget* control = Find(design.name);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (design.caption) QCOMPARE(label->text(), QString::fromLatin1(design.caption));
            QVERIFY2(label->width() >= label->sizeHint().width(), "text cut");
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            QCOMPARE(group->title(), QString::fromLatin1(design.caption));
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), QString::fromLatin1(design.caption));
        }
    }

    void spinBoxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("hint");
        QTest::newRow("fseFrq") << "fseFrq" << 3 << 0.01 << 500.0 << 14.2 << "";
        QTest::newRow("fseFrq1") << "fseFrq1" << 1 << 0.1 << 75.0 << 8.0 << "";
        QTest::newRow("fseFrq2") << "fseFrq2" << 1 << 0.1 << 75.0 << 1.5 << "";
        QTest::newRow("fseFrq3") << "fseFrq3" << 2 << 0.001 << 1.0 << 1.0
                                 << "Using bare wire, set value to 1.0";
        QTest::newRow("fseFrq4") << "fseFrq4" << 2 << 0.01 << 1.0 << 0.96 << "";
    }

    void spinBoxes() {
        QFETCH(QString, name);
        QFETCH(int, decimals);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, value);
        QFETCH(QString, hint);
        Open();
        auto* box = window_->findChild<TFloatSpinBox*>(name);
        QVERIFY(box);
        QCOMPARE(box->decimals(), decimals);
        QCOMPARE(box->minimum(), minimum);
        QCOMPARE(box->maximum(), maximum);
        QCOMPARE(box->value(), value);
        QCOMPARE(box->singleStep(), 1.0);
        QCOMPARE(box->toolTip(), hint);
    }

    // At the desktop's font, on a screen with room for the window: both factors, the window's size,
    // every control at its design place times the factors, and every text whole.
    void layoutAtTheDesktopFont_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("across");
        QTest::addColumn<qreal>("down");
        QTest::addColumn<QSize>("size");
        // Factors are searched in 256ths.
        const auto row = [](int points, int across, int down, QSize size) {
            QTest::newRow(qPrintable(QStringLiteral("DejaVu Sans %1 pt").arg(points)))
                << QFont(QStringLiteral("DejaVu Sans"), points) << across / 256.0 << down / 256.0 << size;
        };
        QTest::newRow("narrow 7 pt") << kNarrowFont << 1.0 << 1.0 << QSize(403, 543);
        row(8, 332, 256, {523, 543});
        row(9, 360, 256, {567, 543});
        row(11, 450, 307, {708, 651});
        row(14, 573, 390, {902, 827});
        row(16, 633, 426, {996, 904});
    }

    void layoutAtTheDesktopFont() {
        QFETCH(QFont, font);
        QFETCH(qreal, across);
        QFETCH(qreal, down);
        QFETCH(QSize, size);
        QApplication::setFont(font);
        Open();
        QCOMPARE(window_->font().pointSizeF(), font.pointSizeF()); // never smaller than the desktop's
        const TLayoutFit::Factors factors = window_->Layout().Current();
        qInfo("%s: across %.4f (%d/256), down %.4f (%d/256), window %dx%d", qPrintable(font.family()),
              factors.across, qRound(factors.across * 256), factors.down, qRound(factors.down * 256),
              window_->width(), window_->height());
        QCOMPARE(factors.across, across);
        QCOMPARE(factors.down, down);
        QCOMPARE(LaidOut(), size);
        // Where the window fits, it is exactly as big as its controls and nothing scrolls.
        QCOMPARE(!Scroller(), ScreenHasRoom());
        if (!Scroller()) QCOMPARE(window_->size(), size);
        for (const Design& design : kDesign)
            CheckPlace(design, factors);
        // Each factor is the smallest that shows everything: nothing is cut at it, and one step
        // below it something is, in one of the widest states of the inputs.
        QStringList cutAcross, cutDown;
        const auto checkTheFactors = [&] {
            CheckNothingCut();
            TLayoutFit& layout = window_->Layout();
            constexpr qreal kStep = 1.0 / 256;
            layout.Place({factors.across - kStep, factors.down});
            cutAcross << Cut();
            layout.Place({factors.across, factors.down - kStep});
            cutDown << Cut();
            layout.Place(factors);
        };
        checkTheFactors();
        for (const char* name : kBoxes) { // the widest text each box can show, left as the box shows it
            TypeInto(name, "500");
            Leave(name);
        }
        checkTheFactors();
        SetBoxes(true);
        checkTheFactors();
        QCOMPARE(Text("Label14"), QStringLiteral("149896229.0000"));
        SetBoxes(false);
        checkTheFactors();
        QCOMPARE(Text("Label40"), QStringLiteral("470.000 - 475.000 MHz"));
        QVERIFY2(across == 1 || !cutAcross.isEmpty(), "nothing is cut one step below the factor across");
        QVERIFY2(down == 1 || !cutDown.isEmpty(), "nothing is cut one step below the factor down");
        qInfo("one step below: across cuts %s; down cuts %s", qPrintable(cutAcross.value(0)),
              qPrintable(cutDown.value(0)));
    }

    // Every language at the desktop fonts users have: the words translated, nothing cut in the
    // widest states of the inputs, the window on its screen. Pictures of each go to screens/.
    void everyLanguageFits_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("frequency");
        for (const auto& [language, frequency] : {std::pair{"de", "Frequenz:"},
                                                  {"fr", "Fréquence\u00A0:"},
                                                  {"es", "Frecuencia:"},
                                                  {"it", "Frequenza:"},
                                                  {"ja", "周波数："}})
            for (const int points : {8, 11, 16})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2 pt").arg(QLatin1StringView(language)).arg(points)))
                    << QString::fromLatin1(language) << points << QString::fromUtf8(frequency);
    }

    void everyLanguageFits() {
        QFETCH(QString, language);
        QFETCH(int, points);
        QFETCH(QString, frequency);
        if (language == QLatin1StringView("ja") && QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
            QFAIL("no font for Japanese: install one, such as the package fonts-vlgothic or fonts-noto-cjk");
        calc::SetLanguage(language.toStdString());
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        Open();
        QCOMPARE(Text("Label1"), frequency);
        QCOMPARE(Find<QPushButton>("Button1")->text(), form_texts::Translated(calc::kExit));
        CheckNothingCut();
        QCOMPARE(!Scroller(), ScreenHasRoom());
        qInfo("%s at %d pt: laid out %dx%d on a screen %dx%d", qPrintable(language), points,
              LaidOut().width(), LaidOut().height(), window_->screen()->availableGeometry().width(),
              window_->screen()->availableGeometry().height());
        QDir().mkpath(QStringLiteral("screens"));
        const QString picture = QStringLiteral("screens/window-%1-%2pt-%3.png")
                                    .arg(language)
                                    .arg(points)
                                    .arg(window_->screen()->size().width());
        QVERIFY(window_->grab().save(picture));
        SetBoxes(true);
        CheckNothingCut();
        SetBoxes(false);
        CheckNothingCut();
    }

    void layoutFollowsAFontChange() {
        Open();
        QCOMPARE(LaidOut(), QSize(403, 543));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        QTRY_COMPARE(LaidOut(), QSize(902, 827));
        QVERIFY(window_->screen()->availableGeometry().contains(window_->frameGeometry()));
        CheckNothingCut();
        QCOMPARE(Text("lblHalfWL"), QStringLiteral("1055.61cm"));
    }

    // Frame extents a window manager gives are believed only where a frame on the screen can have them.
    void framesBelievedOnlyWhereTheyFit_data() {
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<bool>("believed");
        QTest::newRow("a title bar and borders") << QMargins(1, 20, 1, 1) << true;
        QTest::newRow("none") << QMargins() << true;
        QTest::newRow("30000 pixels") << QMargins(30000, 30000, 30000, 30000) << false;
        QTest::newRow("-10 read as unsigned, then as signed") << QMargins(-10, -10, -10, -10) << false;
        QTest::newRow("the most negative") << QMargins(0, INT_MIN, 0, 0) << false;
        QTest::newRow("half the screen's height") << QMargins(0, 400, 0, 400) << false;
    }

    void framesBelievedOnlyWhereTheyFit() {
        QFETCH(QMargins, frame);
        QFETCH(bool, believed);
        QCOMPARE(TScreenFit::Believable(frame, QRect(0, 0, 1366, 768)), believed);
    }

    // With its frame inside the screen's available area, whether it fits or scrolls.
    void windowStaysOnItsScreen_data() {
        QTest::addColumn<QFont>("font");
        for (const int points : {9, 16})
            QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(points)))
                << QFont(QStringLiteral("DejaVu Sans"), points);
    }

    void windowStaysOnItsScreen() {
        QFETCH(QFont, font);
        QApplication::setFont(font);
        Open();
        const QRect frame = window_->frameGeometry();
        const QRect available = window_->screen()->availableGeometry();
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(frame.width())
                                                           .arg(frame.height())
                                                           .arg(available.x())
                                                           .arg(available.y())
                                                           .arg(available.width())
                                                           .arg(available.height())));
    }

    // Where even the compact window cannot fit, it takes the largest size that fits and its
    // controls scroll, only in the direction that needs it: each control the focus reaches comes
    // into view, and scrolling brings the last results into view.
    void scrollsWhereNothingElseHelps() {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        Open();
        if (ScreenHasRoom())
            QSKIP("the screen has room for the window: nothing scrolls (see layoutAtTheDesktopFont)");
        const QRect available = window_->screen()->availableGeometry();
        QVERIFY(available.contains(window_->frameGeometry()));
        QScrollArea* scroller = Scroller();
        QVERIFY(scroller);
        // Down only: the window is as tall as the screen allows and as wide as its controls and the bar.
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QCOMPARE(window_->frameGeometry().height(), available.height());
        QCOMPARE(window_->width(), Content()->width() + scroller->verticalScrollBar()->width());
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        // The controls keep their places and order in the area that scrolls.
        for (const Design& design : kDesign)
            CheckPlace(design, window_->Layout().Current());
        QCOMPARE(scroller->verticalScrollBar()->value(), 0); // it opens at the top

        const QRect view = scroller->viewport()->rect();
        const auto inView = [&](const char* name) {
            const QWidget* control = Find(name);
            if (!scroller->isAncestorOf(control)) // in sight below the area that scrolls
                return window_->rect().contains(control->geometry()) &&
                       !control->geometry().intersects(scroller->geometry());
            const QRect shown(control->mapTo(scroller->viewport(), QPoint()), control->size());
            // Clear of the view's edges, unless the content ends there.
            const QScrollBar* bar = scroller->verticalScrollBar();
            constexpr int kMargin = 12;
            const bool clearAbove = shown.top() >= kMargin || bar->value() == bar->minimum();
            const bool clearBelow =
                shown.bottom() <= view.bottom() - kMargin || bar->value() == bar->maximum();
            return view.contains(shown) && clearAbove && clearBelow;
        };
        // The focus starts on Exit, which is in sight from the first frame.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button1"));
        QVERIFY(inView("Button1"));
        QStringList order;
        const auto step = [&](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            const QString name = QApplication::focusWidget()->objectName();
            order << name;
            QVERIFY2(inView(qPrintable(name)), qPrintable(name + " out of view"));
        };
        for (int i = 0; i < 7; ++i)
            step(Qt::Key_Tab);
        QCOMPARE(order,
                 (QStringList{"fseFrq", "fseFrq1", "fseFrq2", "fseFrq3", "fseFrq4", "Label42", "Label40"}));
        // Every result comes into view as the arrows reach it.
        for (std::size_t i = 1; i < calc::kResultCount; ++i)
            step(Qt::Key_Down);
        QCOMPARE(order.back(), QStringLiteral("Label29"));
        step(Qt::Key_Tab);
        QCOMPARE(order.back(), QStringLiteral("Button1"));

        // The scroll bar reaches the last results; the wheel is the end-to-end test's.
        TypeInto("fseFrq", "7.1");
        Leave("fseFrq");
        scroller->verticalScrollBar()->setValue(0);
        QVERIFY(!inView("Label29"));
        scroller->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QVERIFY(inView("Label29"));
        QCOMPARE(Text("Label29"), QStringLiteral("919.2cm"));
        QCOMPARE(Box("fseFrq")->value(), 7.1);
        QCOMPARE(Edit("fseFrq1")->text(), QStringLiteral("8.0"));
    }

    // What a keystroke repaints, piece by piece into the window's backing store, against the same
    // window painted afresh as a whole.
    void incrementalRepaintMatchesAFullOne_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("narrow") << kNarrowFont;
        QTest::newRow("DejaVu Sans 9 pt") << QFont(QStringLiteral("DejaVu Sans"), 9);
    }

    void incrementalRepaintMatchesAFullOne() {
        QFETCH(QFont, font);
        QApplication::setFont(font);
        Open();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        if (window_->devicePixelRatio() != 1)
            QSKIP("the offscreen screen grabs in logical pixels; a fractional ratio cannot be compared "
                  "exactly");
        const auto shown = [this] {
            QCoreApplication::processEvents(); // the paint a keystroke leaves pending
            return window_->screen()
                ->grabWindow(window_->winId())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const auto keystrokeMatchesAFullRepaint = [&](const QString& frequency) {
            const QImage before = shown();
            TypeInto("fseFrq", frequency);
            Leave("fseFrq");
            const QImage after = shown();
            QVERIFY(after != before); // the figures did change
            const QImage full = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(after.size(), full.size());
            QVERIFY2(after == full, "a keystroke left other pixels than a full repaint");
        };
        keystrokeMatchesAFullRepaint(QStringLiteral("145.5"));
        // What the group boxes keep must follow a new palette and a new font.
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, QColor(0xd8, 0xe4, 0xc8));
        window_->setPalette(palette);
        keystrokeMatchesAFullRepaint(QStringLiteral("7.1"));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        keystrokeMatchesAFullRepaint(QStringLiteral("21.2"));
    }

    // The group boxes copy what the style drew once; the copy must be what the style draws.
    void groupBoxCopiesWhatTheStyleDraws() {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        QWidget window;
        if (window.devicePixelRatio() != 1)
            QSKIP("the offscreen screen grabs in logical pixels; a fractional ratio cannot be compared "
                  "exactly");
        window.resize(300, 260);
        QGroupBox stock(QStringLiteral("Upper section K2ATY formula"), &window);
        TGroupBox copied(&window);
        copied.setTitle(stock.title());
        stock.setGeometry(10, 10, 260, 110);
        copied.setGeometry(10, 140, 260, 110);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The whole box, as the style draws it, then a part well inside the frame, copied.
        const QRect middle(copied.width() / 2 - 20, copied.height() / 2 - 8, 40, 16);
        for (const QRect& area : {copied.rect(), middle}) {
            copied.update(area);
            QCoreApplication::processEvents();
            const QImage image = window.screen()->grabWindow(window.winId()).toImage();
            QCOMPARE(image.copy(stock.geometry()), image.copy(copied.geometry()));
        }
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
