// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows for what is typed: the worked example, every keystroke, ranges and
// the value used, pastes, the regional format, the hints in feet and inches, random edits.
#include "window_harness.h"

class WindowFiguresTest : public WindowHarness {
    Q_OBJECT

  private slots:
    void workedExampleRightAfterShow_data() {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("texts");
        const QStringList fullStop{"13.348 - 13.490 MHz",
                                   "1055.61cm",
                                   "527.80cm",
                                   "1319.5091",
                                   "0.961554126",
                                   "507.5cm",
                                   "7207",
                                   "7037.3816",
                                   "0.975615528",
                                   "494.3cm",
                                   "7020",
                                   "480.3cm",
                                   "469.7cm",
                                   "481.5cm",
                                   "459.6cm"};
        QStringList comma = fullStop;
        comma.replaceInStrings(".", ",");
        QTest::newRow("full stop") << "."
                                   << "," << fullStop;
        QTest::newRow("comma") << ","
                               << "." << comma;
        QTest::newRow("arabic symbol") << "\u066B"
                                       << "\u066C" << comma;
    }

    void workedExampleRightAfterShow() {
        QFETCH(QString, decimal);
        QFETCH(QString, group);
        QFETCH(QStringList, texts);
        regional_ = {decimal, group};
        Open();
        for (std::size_t i = 0; i < calc::kResultCount; ++i)
            QCOMPARE(Text(kResultLabels[i]), texts[static_cast<qsizetype>(i)]);
        QCOMPARE(Edit("fseFrq")->text(), decimal == "." ? "14.200" : "14,200");
        QCOMPARE(Edit("fseFrq4")->text(), decimal == "." ? "0.96" : "0,96");
    }

    void everyKeystrokeRecalculates() {
        Open();
        TypeInto("fseFrq", "1");
        QCOMPARE(Text("lblHalfWL"), QStringLiteral("14989.62cm"));
        CheckResultsFollowTheBoxes('.');
        QTest::keyClicks(Box("fseFrq"), "4");
        CheckResultsFollowTheBoxes('.');
        QCOMPARE(Text("Label40"), QStringLiteral("13.160 - 13.300 MHz"));
    }

    void emptyTextKeepsTheResults() {
        Open();
        const QString before = Text("lblHalfWL");
        TypeInto("fseFrq", "");
        QCOMPARE(Edit("fseFrq")->text(), QString());
        QCOMPARE(Text("lblHalfWL"), before);
        Leave("fseFrq");
        QCOMPARE(Edit("fseFrq")->text(), QStringLiteral("14.200"));
        QCOMPARE(Text("lblHalfWL"), before);
    }

    void outOfRangeUsesTheBound_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("halfWave");
        QTest::addColumn<QString>("rewritten");
        QTest::newRow("0") << "0"
                           << "1498962.29cm"
                           << "0.010";
        QTest::newRow("600") << "600"
                             << "29.98cm"
                             << "500.000";
    }

    void outOfRangeUsesTheBound() {
        QFETCH(QString, typed);
        QFETCH(QString, halfWave);
        QFETCH(QString, rewritten);
        Open();
        TypeInto("fseFrq", typed);
        QCOMPARE(Text("lblHalfWL"), halfWave);
        QCOMPARE(Edit("fseFrq")->text(), typed);
        Leave("fseFrq");
        QCOMPARE(Edit("fseFrq")->text(), rewritten);
        QCOMPARE(Text("lblHalfWL"), halfWave);
    }

    // Beside a box whose text does not say the value the figures use, a note says it, while the
    // text is typed and after the box is left; it goes once the text says the value.
    void noteSaysTheValueUsed_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("in range") << "fseFrq"
                                  << "7.1"
                                  << ""
                                  << "";
        QTest::newRow("above the range") << "fseFrq"
                                         << "900"
                                         << "uses 500.000"
                                         << "";
        QTest::newRow("not a number") << "fseFrq"
                                      << "1..5"
                                      << "uses 1.000"
                                      << "";
        QTest::newRow("empty") << "fseFrq1"
                               << ""
                               << "uses 8.0"
                               << "";
        QTest::newRow("shown rounded to zero") << "fseFrq3"
                                               << "0"
                                               << "uses 0.001"
                                               << "uses 0.001";
    }

    void noteSaysTheValueUsed() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, whileTyping);
        QFETCH(QString, afterLeaving);
        Open();
        const QString note = QStringLiteral("lblUsed") + box.mid(6);
        QCOMPARE(Text(qPrintable(note)), QString());
        TypeInto(qPrintable(box), typed);
        QCOMPARE(Text(qPrintable(note)), whileTyping);
        Leave(qPrintable(box));
        QCOMPARE(Text(qPrintable(note)), afterLeaving);
    }

    void upperIsolationMinimumShowsZeroButCalculatesWithIt() {
        Open();
        TypeInto("fseFrq3", "0");
        Leave("fseFrq3");
        QCOMPARE(Edit("fseFrq3")->text(), QStringLiteral("0.00"));
        QCOMPARE(Box("fseFrq3")->value(), 0.001);
        // 0.001 x 527.80 x 0.9616 cm; with 0 the length would be 0.0cm.
        QCOMPARE(Text("Label16"), QStringLiteral("0.5cm"));
        QCOMPARE(Text("Label37"), QStringLiteral("7"));
    }

    void pastes() {
        Open();
        Box("fseFrq")->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("not a number"));
        Edit("fseFrq")->selectAll();
        QTest::keySequence(Box("fseFrq"), QKeySequence::Paste);
        QCOMPARE(Text("lblHalfWL"), QStringLiteral("1055.61cm"));
        QGuiApplication::clipboard()->setText(QStringLiteral("inf"));
        Edit("fseFrq")->selectAll();
        QTest::keySequence(Box("fseFrq"), QKeySequence::Paste);
        QCOMPARE(Box("fseFrq")->value(), 500.0);
        QCOMPARE(Text("lblHalfWL"), QStringLiteral("29.98cm"));
    }

    void localeChangeTakesEffectAtTheNextRecalculation() {
        Open();
        regional_ = {QStringLiteral(","), QStringLiteral("\u00A0")};
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(window_.get(), &change);
        QCOMPARE(Text("lblHalfWL"), QStringLiteral("1055.61cm")); // shown texts stay
        QCOMPARE(Edit("fseFrq")->text(), QStringLiteral("14.200"));
        TypeInto("fseFrq1", "4.5");
        QCOMPARE(Edit("fseFrq1")->text(), QStringLiteral("4,5"));
        CheckResultsFollowTheBoxes(',');
        QCOMPARE(Text("lblHalfWL"), QStringLiteral("1055,61cm"));
    }

    // Every label's hover hint, written out, so that a hint on the wrong label fails.
    void hintsInFeetAndInches_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        const std::pair<const char*, const char*> rows[] = {
            {"Label40", ""},
            {"lblHalfWL", "74 ft 6,2 in"},
            {"lblQuartWL", "37 ft 3,1 in"},
            {"Label14", ""},
            {"Label15", ""},
            {"Label16", "36 ft 0,8 in"},
            {"Label37", ""},
            {"Label21", ""},
            {"Label22", ""},
            {"Label23", "35 ft 1,5 in"},
            {"Label38", ""},
            {"Label17", "33 ft 10,8 in"},
            {"Label25", "33 ft 1,9 in"},
            {"Label27", "33 ft 11,9 in"},
            {"Label29", "32 ft 5,3 in"},
        };
        for (const auto& [label, hint] : rows)
            QTest::newRow(label) << label << hint;
    }

    void hintsInFeetAndInches() {
        QFETCH(QString, label);
        QFETCH(QString, hint);
        regional_ = {QStringLiteral(","), QStringLiteral(".")};
        Open();
        TypeInto("fseFrq", "6,6");
        QCOMPARE(Find(label.toLatin1().constData())->toolTip(), hint);
    }

    // A hint shown under the mouse changes with its figure.
    void shownHintFollowsItsFigure() {
        Open();
        auto* half = Find<QLabel>("lblHalfWL");
        const QPoint inside(3, 3);
        QEnterEvent enter(inside, inside, half->mapToGlobal(QPointF(inside)));
        QApplication::sendEvent(half, &enter);
        QHelpEvent hover(QEvent::ToolTip, inside, half->mapToGlobal(inside));
        QApplication::sendEvent(half, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("34 ft 7.6 in"));
        Box("fseFrq")->setValue(
            7.1); // as an arrow click or a screen reader sets it; a key would close the hint
        QCOMPARE(Text("lblHalfWL"), QStringLiteral("2111.21cm"));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("69 ft 3.2 in"));
        QToolTip::hideText();
    }

    // A seeded random walk of user actions over the five boxes; after each one every value is in
    // range and every result shows what the calculation gives for the values.
    void randomEditsKeepResultsConsistent() {
        Open();
        QRandomGenerator random(20261215);
        const QStringList pastes{"inf", "-inf", "1e400", "nan", "abc", "", " 7.5 ", "0.0004", "2e1", "1,5"};
        const char keys[] = "0123456789.,-+e x";
        for (int event = 0; event < 3000; ++event) {
            const char* name = kBoxes[random.bounded(5)];
            TFloatSpinBox* box = Box(name);
            switch (random.bounded(6)) {
            case 0:
            case 1:
                box->setFocus();
                QTest::keyClick(box, keys[random.bounded(static_cast<int>(sizeof keys) - 1)]);
                break;
            case 2:
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Backspace);
                break;
            case 3:
                box->setFocus();
                QGuiApplication::clipboard()->setText(pastes[random.bounded(pastes.size())]);
                Edit(name)->selectAll();
                QTest::keySequence(box, QKeySequence::Paste);
                break;
            case 4: box->stepBy(random.bounded(-3, 4)); break;
            default: Find("Button1")->setFocus(); break;
            }
            QVERIFY(box->value() >= box->minimum() && box->value() <= box->maximum());
            CheckResultsFollowTheBoxes('.');
            if (QTest::currentTestFailed()) return; // the first difference says it all
        }
    }
};

QTEST_MAIN(WindowFiguresTest)
#include "window_figures_test.moc"
