// SPDX-License-Identifier: GPL-3.0-or-later
// The window from the keyboard and the mouse: focus and tab order, the keys and menus that copy
// the address and all results, Enter and Exit, the focus rings.
#include "cases.h"
#include "ui/accessibility.h"
#include "window_harness.h"

#include <QAccessibleActionInterface>
#include <QRegularExpression>

class WindowKeysTest : public WindowHarness {
    Q_OBJECT

  private slots:
    // On Exit, and drawn as keyboard focus from the start and after the window was activated anew.
    void focusStartsOnExitAndShows() {
        Open();
        QCOMPARE(QApplication::focusWidget(), Find("Button1"));
        const auto shown = [this](const char* name) {
            QStyleOption option;
            option.initFrom(Find(name));
            return (option.state & QStyle::State_HasFocus) &&
                   (option.state & QStyle::State_KeyboardFocusChange);
        };
        QVERIFY(shown("Button1"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QVERIFY(shown("Button1"));
        Find("Label42")->setFocus(Qt::MouseFocusReason);
        QVERIFY(shown("Label42"));
    }

    void doubleClickCopiesTheAddress() {
        Open();
        auto* link = Find<QLabel>("Label42");
        QCOMPARE(link->text(), QString::fromLatin1(kAddress));
        QCOMPARE(link->toolTip(), QStringLiteral("Double click to copy link to clipboard!"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QTest::mouseDClick(link, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(kAddress));
    }

    void exitButtonEndsTheProgram() {
        Open();
        QTimer::singleShot(0, this,
                           [this] { QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void closeBoxEndsTheProgram() {
        Open();
        QTimer::singleShot(0, this, [this] { window_->close(); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window_->isVisible());
    }

    // Tab as a user presses it, from the Exit button round to it again.
    void tabOrder() {
        Open();
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"Button1", "fseFrq", "fseFrq1", "fseFrq2", "fseFrq3", "fseFrq4",
                                     "Label42", "Label40", "Button1"}));
    }

    // The link has a focus policy only while the mouse is on it or it has the focus (a label with
    // one lays its text out as a document): a screen reader still finds it focusable, and gives it
    // the focus by the action it offers for that.
    void screenReadersGiveTheLinkTheFocus() {
        accessibility::Install();
        Open();
        QWidget* link = Find("Label42");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
        QVERIFY(accessible);
        QVERIFY(accessible->state().focusable);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
        actions->doAction(QAccessibleActionInterface::setFocusAction());
        QTRY_VERIFY(link->hasFocus());
        QVERIFY(accessible->state().focused);
    }

    // The results are one stop of the keyboard's path: the arrows, Home and End move among them,
    // Tab leaves them and comes back to the one last visited, and the Copy shortcut copies it.
    void resultsAreOneStopWithArrowsWithin() {
        Open();
        Find("Label42")->setFocus();
        QTRY_VERIFY(Find("Label42")->hasFocus());
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            return QApplication::focusWidget()->objectName();
        };
        QCOMPARE(press(Qt::Key_Tab), QStringLiteral("Label40"));
        const QStringList walk{press(Qt::Key_Down),  press(Qt::Key_Down), press(Qt::Key_Down),
                               press(Qt::Key_Right), press(Qt::Key_Down), press(Qt::Key_Left),
                               press(Qt::Key_End),   press(Qt::Key_Left), press(Qt::Key_Home)};
        QCOMPARE(walk, (QStringList{"lblHalfWL", "lblQuartWL", "Label14", "Label21", "Label22", "Label15",
                                    "Label29", "Label27", "Label40"}));
        press(Qt::Key_End);
        QCOMPARE(press(Qt::Key_Tab), QStringLiteral("Button1"));
        QCOMPARE(press(Qt::Key_Backtab), QStringLiteral("Label29"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("459.6cm"));
        QCOMPARE(press(Qt::Key_Backtab), QStringLiteral("Label42")); // the results are one stop
    }

    void keysCopyTheAddress_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("copies");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    }

    void keysCopyTheAddress() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, copies);
        Open();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Find("Label42")->setFocus();
        QTRY_VERIFY(Find("Label42")->hasFocus());
        QTest::keyClick(Find("Label42"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QGuiApplication::clipboard()->text(), copies ? QString::fromLatin1(kAddress) : "before");
    }

    // The whole calculation as one block, as the window shows it, by Ctrl+Shift+C wherever the
    // focus is.
    void copyAllResults_data() {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("frequency"); // typed, and left in the box as typed; empty: none
        QTest::addColumn<bool>("lowest");       // the lower corner of every range, where figures are widest
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("block");
        const QString workedExample = QString::fromStdString(cases::WorkedExampleBlock());
        // The same figures with a decimal comma; the address keeps its full stops.
        const QString withComma =
            QString(workedExample)
                .replace(QRegularExpression(QStringLiteral("(\\d)\\.(\\d)")), QStringLiteral("\\1,\\2"));
        QTest::newRow("worked example, full stop, Exit focused") << "."
                                                                 << "" << false << "Button1" << workedExample;
        QTest::newRow("worked example, link focused") << "."
                                                      << "" << false << "Label42" << workedExample;
        QTest::newRow("worked example, comma, frequency focused") << ","
                                                                  << "" << false << "fseFrq" << withComma;
        QTest::newRow("lower corner, Exit focused")
            << "."
            << "" << true << "Button1"
            << QStringLiteral("Frequency: 0.010 MHz\n"
                              "Diameter upper section: 0.1 mm\n"
                              "Diameter lower section: 0.1 mm\n"
                              "Isolation factor, upper: 0.00 (uses 0.001)\n"
                              "Isolation factor, lower: 0.01\n"
                              "Choke self resonance at: 0.009 - 0.009 MHz\n"
                              "Free space, half wavelength: 1498962.29cm (49178 ft 6.6 in)\n"
                              "Free space, quarter wavelength: 749481.15cm (24589 ft 3.3 in)\n"
                              "Upper section K2ATY formula\n"
                              "L/D ratio: 149896229.0000\n"
                              "K factor: 1.059333812\n"
                              "Section length: 794.0cm (26 ft 0.6 in)\n"
                              "Resulting ratio: 8\n"
                              "Lower section K2ATY formula\n"
                              "L/D ratio: 149896229.0000\n"
                              "K factor: 1.059333812\n"
                              "Section length: 7939.5cm (260 ft 5.8 in)\n"
                              "Resulting ratio: 79\n"
                              "Upper section LA1IC formula\n"
                              "Section length: 682000.0cm (22375 ft 3.9 in)\n"
                              "Lower section LA1IC formula\n"
                              "Section length: 667000.0cm (21883 ft 2.4 in)\n"
                              "Upper section VK1NAM formula\n"
                              "Section length: 683800.0cm (22434 ft 4.6 in)\n"
                              "Lower section VK1NAM formula\n"
                              "Section length: 652600.0cm (21410 ft 9.1 in)\n"
                              "Use this link to calculate the coil: "
                              "https://hamwaves.com/inductance/en/index.html#input\n");
        // The block follows the window while the typed text is still in the box.
        QTest::newRow("7.1 typed, frequency focused")
            << "."
            << "7.1" << false << "fseFrq"
            << QStringLiteral("Frequency: 7.1 MHz\n"
                              "Diameter upper section: 8.0 mm\n"
                              "Diameter lower section: 1.5 mm\n"
                              "Isolation factor, upper: 1.00\n"
                              "Isolation factor, lower: 0.96\n"
                              "Choke self resonance at: 6.674 - 6.745 MHz\n"
                              "Free space, half wavelength: 2111.21cm (69 ft 3.2 in)\n"
                              "Free space, quarter wavelength: 1055.61cm (34 ft 7.6 in)\n"
                              "Upper section K2ATY formula\n"
                              "L/D ratio: 2639.0181\n"
                              "K factor: 0.967376562\n"
                              "Section length: 1021.2cm (33 ft 6.0 in)\n"
                              "Resulting ratio: 7250\n"
                              "Lower section K2ATY formula\n"
                              "L/D ratio: 14074.7633\n"
                              "K factor: 0.981437965\n"
                              "Section length: 994.6cm (32 ft 7.6 in)\n"
                              "Resulting ratio: 7061\n"
                              "Upper section LA1IC formula\n"
                              "Section length: 960.6cm (31 ft 6.2 in)\n"
                              "Lower section LA1IC formula\n"
                              "Section length: 939.4cm (30 ft 9.9 in)\n"
                              "Upper section VK1NAM formula\n"
                              "Section length: 963.1cm (31 ft 7.2 in)\n"
                              "Lower section VK1NAM formula\n"
                              "Section length: 919.2cm (30 ft 1.9 in)\n"
                              "Use this link to calculate the coil: "
                              "https://hamwaves.com/inductance/en/index.html#input\n");
    }

    void copyAllResults() {
        QFETCH(QString, decimal);
        QFETCH(QString, frequency);
        QFETCH(bool, lowest);
        QFETCH(QString, focus);
        QFETCH(QString, block);
        regional_ = {decimal, decimal == "." ? QStringLiteral(",") : QStringLiteral(".")};
        Open();
        if (lowest) SetBoxes(true);
        if (!frequency.isEmpty()) TypeInto("fseFrq", frequency);
        QWidget* focused = Find(qPrintable(focus));
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), block);
    }

    // The context menu at `place` in `name`: the texts it offers; the entry named `choose` chosen.
    QStringList ContextMenu(const char* name, QPoint place, const QString& choose) {
        QStringList offered;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) offered << action->text();
            for (QAction* action : menu->actions())
                if (action->text() == choose) action->trigger();
            menu->close();
        });
        QWidget* widget = Find(name);
        QContextMenuEvent event(QContextMenuEvent::Mouse, place, widget->mapToGlobal(place));
        QApplication::sendEvent(widget, &event);
        return offered;
    }

    // "Copy all results" in the context menu of the window's background, its captions, results,
    // group boxes and the link, which keeps its own entry first; the window's also offers to say
    // the figures; each ends with the cutting sheet.
    void contextMenusCopyAllResults_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QStringList>("offered");
        const QStringList window{"Copy all results", "Say the figures", "Cutting sheet"};
        QTest::newRow("window") << "frmMain" << QPoint(300, 100) << window;
        QTest::newRow("caption") << "Label3" << QPoint(5, 5) << window;
        QTest::newRow("group box") << "GroupBox4" << QPoint(150, 10) << window;
        QTest::newRow("caption in a group box") << "Label26" << QPoint(5, 5) << window;
        QTest::newRow("result") << "lblHalfWL" << QPoint(5, 5)
                                << QStringList{"&Copy", "Select All", "Copy all results", "Cutting sheet"};
        QTest::newRow("link") << "Label42" << QPoint(5, 5)
                              << QStringList{"Copy address", "Copy all results", "Cutting sheet"};
    }

    void contextMenusCopyAllResults() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QStringList, offered);
        Open();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QCOMPARE(ContextMenu(qPrintable(name), place, QStringLiteral("Copy all results")), offered);
        const QString block = QGuiApplication::clipboard()->text();
        QVERIFY2(block.startsWith(QStringLiteral("Frequency: 14.200 MHz\n")), qPrintable(block));
        QVERIFY(
            block.endsWith(QStringLiteral("coil: https://hamwaves.com/inductance/en/index.html#input\n")));
    }

    void contextMenuCopiesTheAddress() {
        Open();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QCOMPARE(ContextMenu("Label42", QPoint(5, 5), QStringLiteral("Copy address")).value(0),
                 QStringLiteral("Copy address"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(kAddress));
    }

    void enterPressesTheFocusedExitButton() {
        Open();
        QTimer::singleShot(0, this, [this] { QTest::keyClick(Find("Button1"), Qt::Key_Return); });
        QCOMPARE(QApplication::exec(), 0);
    }

    // The focus ring of the widgets that draw their own, the link (reached by Tab) and a result
    // (clicked to select its figure), stands out from the window around it and the label inside
    // it by at least 3:1, in the default palette and in qt6ct's dark schemes.
    void focusRingsStandOut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPalette>("palette");
        // qt6ct's schemes list the active colours in the order of QPalette::ColorRole.
        const auto scheme = [](const char* colours) {
            QPalette palette;
            const QStringList list = QString::fromLatin1(colours).split(QStringLiteral(", "));
            for (int role = 0; role < list.size(); ++role)
                palette.setColor(QPalette::All, QPalette::ColorRole(role), QColor(list[role]));
            return palette;
        };
        const std::pair<const char*, QPalette> palettes[] = {
            {"Fusion", QApplication::style()->standardPalette()},
            {"darker", scheme("#ffffffff, #ff424245, #ff979797, #ff5e5c5b, #ff302f2e, #ff4a4947, #ffffffff, "
                              "#ffffffff, #ffffffff, #ff3d3d3d, #ff222020, #ffe7e4e0, #ff12608a, #fff9f9f9, "
                              "#ff0986d3, #ffa70b06, #ff5c5b5a, #ffffffff, #ff3f3f36, #ffffffff, #80ffffff")},
            {"dusk", scheme("#ff000000, #ff7f7f7f, #ffffffff, #ffcbc7c4, #ff7f7f7f, #ffb8b5b2, #ff000000, "
                            "#ffffffff, #ff000000, #ff7f7f7f, #ff7f7f7f, #ff707070, #ff308cc6, #ffffffff, "
                            "#ff0000ff, #ffff00ff, #ff7f7f7f, #ff000000, #ff7f7f7f, #ff000000, #80000000")}};
        for (const char* name : {"Label42", "Label16"})
            for (const auto& [schemeName, palette] : palettes)
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2").arg(QLatin1StringView(name), QLatin1StringView(schemeName))))
                    << name << palette;
    }

    void focusRingsStandOut() {
        QFETCH(QString, name);
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        Open();
        QWidget* ringed = Find(qPrintable(name));
        // A result takes the focus when clicked, which it allows while the mouse is on it.
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), ringed->mapToGlobal(QPointF(3, 3)));
        QApplication::sendEvent(ringed, &enter);
        ringed->setFocus(name == "Label42" ? Qt::TabFocusReason : Qt::MouseFocusReason);
        QTRY_VERIFY(ringed->hasFocus());
        const QImage shown = window_->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        const auto at = [&](QPoint point) { return shown.pixelColor((QPointF(point) * ratio).toPoint()); };
        // WCAG's contrast of two colours, from their relative luminance.
        const auto contrast = [](const QColor& one, const QColor& other) {
            const auto luminance = [](const QColor& colour) {
                const auto linear = [](qreal c) {
                    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
                };
                return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
                       0.0722 * linear(colour.blueF());
            };
            const qreal first = luminance(one);
            const qreal second = luminance(other);
            return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
        };
        // The ring runs along the link's edge; at its corners no text comes near it.
        const QRect edge(ringed->mapTo(window_.get(), QPoint()), ringed->size());
        qreal least = 21;
        for (const auto& [corner, outward] : {std::pair{edge.topLeft(), QPoint(-1, -1)},
                                              {edge.topRight(), QPoint(1, -1)},
                                              {edge.bottomLeft(), QPoint(-1, 1)},
                                              {edge.bottomRight(), QPoint(1, 1)}})
            least = std::min({least, contrast(at(corner), at(corner + outward)),
                              contrast(at(corner), at(corner - outward))});
        qInfo("%s: the ring stands out by %.2f:1", QTest::currentDataTag(), least);
        QVERIFY2(least >= 3, qPrintable(QString::number(least)));
    }

    void resultsAreSelectableUnderTheMouse() {
        Open();
        auto* result = Find<QLabel>("Label16");
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), result->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(result, &enter);
        QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByMouse);
        result->setSelection(0, 5);
        QCOMPARE(result->selectedText(), QStringLiteral("507.5"));
    }
};

QTEST_MAIN(WindowKeysTest)
#include "window_keys_test.moc"
