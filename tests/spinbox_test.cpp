// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/format.h"
#include "calc/number_reading.h"
#include "cases.h"
#include "ui/TFloatSpinBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Drives a number box with keys, wheel, clipboard and direct calls, and compares the text in its
// editor with the value it holds. The two may differ while the box has the focus: the value
// follows each text that reads as a number, clamped to the range, while the typed text stays until
// a step or the loss of focus rewrites it. Make builds a new window and has to run first, since
// the other helpers work on the widgets it leaves in the members. Qt Test runs a slot ending in
// _data before its namesake, which then runs once per row and fetches the columns by name.
struct BoxSetup {
    int decimals;
    double minimum;
    double maximum;
    double value;
};

// Rows that keep the value expect 14.2 because this setup starts there.
constexpr BoxSetup kFrequency{3, 0.01, 500, 14.2};
// The minimum 0.001 is finer than the two decimals shown, so the lowest value appears as "0.00".
// Several rows depend on that gap between text and value.
constexpr BoxSetup kIsolation{2, 0.001, 1, 1};

// Serves formats whose symbol is the separator character itself. kArabic is spelled out below
// because there the two differ.
calc::NumberFormat Format(char decimal, const QString& group) {
    return {.decimal = decimal,
            .decimalSymbol = QString(QChar::fromLatin1(decimal)).toStdU16String(),
            .group = group.toStdU16String()};
}

const calc::NumberFormat kFullStop = Format('.', QStringLiteral(","));
// Arabic (Egypt): the symbol U+066B is written as a comma; U+066C groups thousands.
const calc::NumberFormat kArabic{.decimal = ',', .decimalSymbol = u"\u066B", .group = u"\u066C"};

} // namespace

// Both types travel through addColumn and QFETCH, which carry values as QVariant data and need
// them known to the meta-type system.
Q_DECLARE_METATYPE(BoxSetup)
Q_DECLARE_METATYPE(calc::NumberFormat)

class TFloatSpinBoxTest : public QObject {
    Q_OBJECT

    // Shown in an active window so that focus and keys travel as they do for a user.
    std::unique_ptr<QWidget> window_;
    // Both widgets belong to window_ as their parent, so they are deleted with it. Pointers kept
    // from before a second Make are no longer valid.
    TFloatSpinBox* box_ = nullptr;
    QWidget* other_ = nullptr;

    // Can be called again within one test: assigning window_ deletes the former window with its
    // children, so no text, value or undo history carries over.
    void Make(const BoxSetup& setup, const calc::NumberFormat& format = kFullStop) {
        window_ = std::make_unique<QWidget>();
        box_ = new TFloatSpinBox(window_.get());
        other_ = new QLineEdit(window_.get());
        // There is no layout, so the second editor is moved down by hand to keep it off the box at
        // the top left.
        other_->move(0, 40);
        box_->setNumberFormat(format);
        box_->setDecimals(setup.decimals);
        // The limits go in before the value, so that the value is set under its own range and
        // decimals.
        box_->setMinimum(setup.minimum);
        box_->setMaximum(setup.maximum);
        box_->setValue(setup.value);
        window_->show();
        window_->activateWindow();
        // Focus is given only to widgets of an active window, so the wait has to come before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        box_->setFocus();
        QTRY_VERIFY(box_->hasFocus());
    }

    // The line edit is a child the spin box makes for itself. Texts set through it skip the box's
    // key handling, which lets a test tell the reading of a text from the filtering of keys.
    QLineEdit* Edit() const { return box_->findChild<QLineEdit*>(); }

    // Replaces the whole text by way of an emptied editor. An empty text sends no further keys and
    // so leaves the editor empty, which the "empty keeps the value" row needs. The clearing is a
    // text change of its own.
    void Type(const QString& text) {
        Edit()->selectAll();
        QTest::keyClick(box_, Qt::Key_Delete);
        QTest::keyClicks(box_, text);
    }

    // Moving the focus to the other editor is what makes the box rewrite its text, so tests call
    // this before they check the final form.
    void LeaveBox() {
        other_->setFocus();
        QTRY_VERIFY(!box_->hasFocus());
    }

    // Selects everything first, so the pasted text replaces the old one in a single change. The
    // clipboard is the application's shared one and keeps the text afterwards.
    void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Edit()->selectAll();
        QTest::keySequence(box_, QKeySequence::Paste);
    }

  private slots:
    void reading_data() {
        QTest::addColumn<calc::NumberFormat>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected"); // NaN: the value before stays
        // A case without a value becomes NaN, since the column holds plain doubles.
        for (const cases::Reading& row : cases::ReadingCases())
            QTest::newRow(row.name.c_str()) << calc::MakeNumberFormat(row.decimalSymbol, row.group)
                                            << QString::fromStdU16String(row.text)
                                            << row.value.value_or(std::numeric_limits<double>::quiet_NaN());
    }

    void reading() {
        QFETCH(calc::NumberFormat, format);
        QFETCH(QString, text);
        QFETCH(double, expected);
        Make(kFrequency, format);
        // Set in one go and not typed, so the text reaches the reader unaltered, with characters
        // that the key handling would drop or replace.
        Edit()->setText(text);
        // NaN equals nothing, itself included, so it is recognised with isnan and swapped for the
        // value the box started with.
        QCOMPARE(box_->value(), std::isnan(expected) ? kFrequency.value : expected);
        QCOMPARE(Edit()->text(), text); // typed text stays until the box is left
    }

    // The limit and the value keep more digits than are shown. Rounded to two decimals, 0.001
    // would become 0 and the box would hold a number below its range.
    void unroundedMinimum() {
        Make(kIsolation);
        box_->setValue(0.001);
        QCOMPARE(box_->value(), 0.001);
        QCOMPARE(box_->minimum(), 0.001);
        QCOMPARE(Edit()->text(), QStringLiteral("0.00"));
    }

    // On leaving, the value becomes that of the rewritten text, clamped again. 14.2004 is shown as
    // "14.200" and so becomes 14.2; 0.006 becomes 0.01; 0.004 is shown as "0.00", whose zero lies
    // below the minimum, so the value ends at 0.001 while the text still says "0.00".
    void focusLoss_data() {
        QTest::addColumn<BoxSetup>("setup");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::newRow("more decimals than shown") << kFrequency << "14.2004"
                                                  << "14.200" << 14.2;
        QTest::newRow("rounds up to the shown number") << kIsolation << "0.006"
                                                       << "0.01" << 0.01;
        QTest::newRow("shown zero clamps again") << kIsolation << "0.004"
                                                 << "0.00" << 0.001;
        QTest::newRow("above range") << kFrequency << "600"
                                     << "500.000" << 500.0;
        QTest::newRow("not a number keeps the value") << kFrequency << "-"
                                                      << "14.200" << 14.2;
        QTest::newRow("empty keeps the value") << kFrequency << ""
                                               << "14.200" << 14.2;
    }

    void focusLoss() {
        QFETCH(BoxSetup, setup);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, value);
        Make(setup);
        Type(typed);
        // Filled in while the signal is being sent, so the last comparison shows that the text is
        // already rewritten when editingFinished arrives and a slot may read it.
        QString textAtEditingFinished;
        connect(box_, &QAbstractSpinBox::editingFinished, this,
                [&] { textAtEditingFinished = Edit()->text(); });
        LeaveBox();
        QCOMPARE(Edit()->text(), shown);
        QCOMPARE(box_->value(), value);
        QCOMPARE(textAtEditingFinished, shown);
    }

    // One step is 1. A result past a limit stops at the limit: 499.5 and three steps would be
    // 502.5 and gives 500, while 0.5 less 1 gives the minimum 0.001.
    void stepping_data() {
        QTest::addColumn<BoxSetup>("setup");
        QTest::addColumn<QString>("typed"); // empty: the box shows its value
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        const BoxSetup half{2, 0.001, 1, 0.5};
        QTest::newRow("up") << kFrequency << "" << 1 << "15.200" << 15.2;
        QTest::newRow("down") << kFrequency << "" << -1 << "13.200" << 13.2;
        QTest::newRow("held arrow count") << kFrequency << "" << 5 << "19.200" << 19.2;
        QTest::newRow("clamped at the top") << BoxSetup{3, 0.01, 500, 499.5} << "" << 3 << "500.000" << 500.0;
        QTest::newRow("isolation up to 1") << half << "" << 1 << "1.00" << 1.0;
        QTest::newRow("isolation down to the minimum") << half << "" << -1 << "0.00" << 0.001;
        // The typed 600 already counts as 500, so the step can't change the value, yet the text
        // has to turn from "600" into "500.000".
        QTest::newRow("at the bound still rewrites") << kFrequency << "600" << 1 << "500.000" << 500.0;
        // The sum 15.2004 is shown as "15.200" and the value follows the shown text. QCOMPARE
        // allows doubles only a tiny relative difference, so 15.2004 would not pass for 15.2.
        QTest::newRow("from unrounded typed value") << kFrequency << "14.2004" << 1 << "15.200" << 15.2;
    }

    void stepping() {
        QFETCH(BoxSetup, setup);
        QFETCH(QString, typed);
        QFETCH(int, steps);
        QFETCH(QString, shown);
        QFETCH(double, value);
        Make(setup);
        // Typing an empty text would clear the editor, so these rows leave the text Make produced.
        if (!typed.isEmpty()) Type(typed);
        box_->stepBy(steps);
        QCOMPARE(Edit()->text(), shown);
        QCOMPARE(box_->value(), value);
    }

    // The steps build on one another: 14.2 goes up to 15.2, down twice to 13.2, ten up to 23.2 and
    // three wheel notches up to 26.2. A step added in between shifts the numbers after it.
    void stepKeysAndWheel() {
        Make(kFrequency);
        QTest::keyClick(box_, Qt::Key_Up);
        QCOMPARE(box_->value(), 15.2);
        QTest::keyClick(box_, Qt::Key_Down);
        QTest::keyClick(box_, Qt::Key_Down);
        QCOMPARE(Edit()->text(), QStringLiteral("13.200"));
        QTest::keyClick(box_, Qt::Key_PageUp); // ten steps
        QCOMPARE(box_->value(), 23.2);
        const QPoint centre = box_->rect().center();
        // Qt gives the wheel angle in eighths of a degree, and 120 is one notch of a common mouse,
        // so this turns it by three.
        QWheelEvent wheel(centre, box_->mapToGlobal(centre), QPoint(), QPoint(0, 3 * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box_, &wheel);
        QCOMPARE(box_->value(), 26.2);
        Type("600");
        QTest::keyClick(box_, Qt::Key_Up); // at the bound the step still rewrites the text
        QCOMPARE(Edit()->text(), QStringLiteral("500.000"));
        QCOMPARE(box_->value(), 500.0);
    }

    // The wheel over a box without the focus is left to what holds it: scrolling a window past a box
    // never changes it, and the wheel does not take the focus to it either.
    void wheelOnlyWithTheFocus() {
        Make(kFrequency);
        LeaveBox();
        const QPoint centre = box_->rect().center();
        QWheelEvent wheel(centre, box_->mapToGlobal(centre), QPoint(), QPoint(0, 3 * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box_, &wheel);
        // An event left unaccepted is passed on to the parent widget, which is how a scrolling
        // area around the box would get it.
        QVERIFY(!wheel.isAccepted());
        QVERIFY(!box_->hasFocus());
        QCOMPARE(box_->value(), 14.2);
        QCOMPARE(Edit()->text(), QStringLiteral("14.200"));
    }

    // Keys typed one by one into the emptied frequency box; after each key the text and the value.
    void keyScripts_data() {
        QTest::addColumn<calc::NumberFormat>("format");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<double>>("values");
        const calc::NumberFormat comma = Format(',', QStringLiteral("."));
        QTest::newRow("full stop") << kFullStop << "1.5" << QStringList{"1", "1.", "1.5"}
                                   << QList<double>{1, 1, 1.5};
        QTest::newRow("comma key types the separator")
            << kFullStop << "1,5" << QStringList{"1", "1.", "1.5"} << QList<double>{1, 1, 1.5};
        QTest::newRow("comma locale, full stop key")
            << comma << "1.5" << QStringList{"1", "1,", "1,5"} << QList<double>{1, 1, 1.5};
        QTest::newRow("other separator") << Format('\'', QStringLiteral(" ")) << "2.5"
                                         << QStringList{"2", "2'", "2'5"} << QList<double>{2, 2, 2.5};
        // Signs are let into the text even where the result is no number. "-+3" never reads, so
        // the value stays at the starting 14.2.
        QTest::newRow("signs pass") << kFullStop << "-+3" << QStringList{"-", "-+", "-+3"}
                                    << QList<double>{14.2, 14.2, 14.2};
        // The letter e is dropped when typed, although a pasted exponent such as "2.5E1" does
        // read.
        QTest::newRow("letters and blanks dropped")
            << kFullStop << "1a e5" << QStringList{"1", "1", "1", "1", "15"} << QList<double>{1, 1, 1, 1, 15};
        QTest::newRow("other punctuation dropped")
            << kFullStop << "1;/*5" << QStringList{"1", "1", "1", "1", "15"} << QList<double>{1, 1, 1, 1, 15};
        QTest::newRow("arabic: regional symbol types the separator")
            << kArabic << "7\u066B1" << QStringList{"7", "7,", "7,1"} << QList<double>{7, 7, 7.1};
        // Digits of the Arabic scripts enter the text as ASCII digits, so what is typed here looks
        // the same as text from a Latin keyboard.
        QTest::newRow("arabic: arabic-indic digits")
            << kArabic << "\u0663\u066B\u0665" << QStringList{"3", "3,", "3,5"} << QList<double>{3, 3, 3.5};
        QTest::newRow("persian: extended arabic-indic digits")
            << kArabic << "\u06F1\u06F4\u066B\u06F2" << QStringList{"1", "14", "14,", "14,2"}
            << QList<double>{1, 14, 14, 14.2};
        // Both keys type the separator, and a second one is not held back. "1,2," and "1,2,5" do
        // not read, so the value stays at 1.2 from the last text that did.
        QTest::newRow("arabic: full stop and comma keys")
            << kArabic << "1.2,5" << QStringList{"1", "1,", "1,2", "1,2,", "1,2,5"}
            << QList<double>{1, 1, 1.2, 1.2, 1.2};
        QTest::newRow("arabic: thousands separator and letters dropped")
            << kArabic << "3\u066C\u0628" << QStringList{"3", "3", "3"} << QList<double>{3, 3, 3};
        QTest::newRow("arabic separator in a full stop region")
            << kFullStop << "\u0663\u066B\u0665" << QStringList{"3", "3.", "3.5"} << QList<double>{3, 3, 3.5};
        QTest::newRow("arabic separator in a comma region")
            << comma << "3\u066B5" << QStringList{"3", "3,", "3,5"} << QList<double>{3, 3, 3.5};
    }

    void keyScripts() {
        QFETCH(calc::NumberFormat, format);
        QFETCH(QString, keys);
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, values);
        // Guards the index into texts below. The sizes can match because each key here is a single
        // UTF-16 unit.
        QCOMPARE(texts.size(), keys.size());
        Make(kFrequency, format);
        Edit()->selectAll();
        QTest::keyClick(box_, Qt::Key_Delete);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // The text a keyboard layout gives, as QTest sends only Latin-1 characters.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(keys[i]));
            QApplication::sendEvent(box_, &press);
            QCOMPARE(Edit()->text(), texts[i]);
            QCOMPARE(box_->value(), values[i]);
        }
        LeaveBox(); // the box's own text stays ASCII
        // The 3 matches the decimals of kFrequency. After "-+3" the expected text is built from
        // the kept 14.2 and not from what was typed.
        QCOMPARE(Edit()->text(), QString::fromLatin1(calc::FormatFixed(box_->value(), 3, format.decimal)));
    }

    // Pasted text skips the conversion made for keys, so here the reader itself has to understand
    // the digits and the separator.
    void pastedArabicDigits() {
        Make(kFrequency, kArabic);
        Paste(QStringLiteral("\u0663\u066B\u0665"));
        QCOMPARE(box_->value(), 3.5);
        Paste(QStringLiteral("\u0663\u066C\u0665\u0660\u0660"));
        QCOMPARE(box_->value(), 3.5); // a thousands separator is not a number
        LeaveBox();
        // This is three and a half with a decimal comma, written from the kept 3.5, and not the
        // three thousand five hundred that was pasted last.
        QCOMPARE(Edit()->text(), QStringLiteral("3,500"));
        // The Arabic separator pasted where the region writes a full stop.
        Make(kFrequency, kFullStop);
        Paste(QStringLiteral("\u0663\u066B\u0665"));
        QCOMPARE(box_->value(), 3.5);
    }

    // The box filters keys, so this checks that editing keys and shortcuts still reach the editor,
    // undo history included.
    void editingKeysAndShortcuts() {
        Make(kFrequency);
        Type("123");
        QTest::keyClick(box_, Qt::Key_Backspace);
        QCOMPARE(Edit()->text(), QStringLiteral("12"));
        QTest::keyClick(box_, Qt::Key_Home);
        QTest::keyClick(box_, Qt::Key_Delete);
        QCOMPARE(Edit()->text(), QStringLiteral("2"));
        QTest::keySequence(box_, QKeySequence::Undo);
        QCOMPARE(Edit()->text(), QStringLiteral("12"));
        QTest::keySequence(box_, QKeySequence::SelectAll);
        QTest::keySequence(box_, QKeySequence::Cut);
        QCOMPARE(Edit()->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
        QTest::keySequence(box_, QKeySequence::Paste);
        // The helper Paste would select everything first. Two bare key sequences append at the
        // cursor instead: "12" becomes "1212", which is clamped to 500.
        QTest::keySequence(box_, QKeySequence::Paste);
        QCOMPARE(Edit()->text(), QStringLiteral("1212"));
        QCOMPARE(box_->value(), 500.0);
    }

    // Infinity is clamped like any number too large or too small, while NaN counts as no number
    // and keeps 14.2. 1e400 is beyond the range of a double and lands on the maximum. Blanks
    // around a number do not stop it from being read.
    void paste_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<double>("value");
        QTest::newRow("not a number") << "twelve" << 14.2;
        QTest::newRow("nan") << "nan" << 14.2;
        QTest::newRow("inf") << "inf" << 500.0;
        QTest::newRow("-inf") << "-inf" << 0.01;
        QTest::newRow("overflow") << "1e400" << 500.0;
        QTest::newRow("exponent") << " 2.5E1 " << 25.0;
    }

    void paste() {
        QFETCH(QString, pasted);
        QFETCH(double, value);
        Make(kFrequency);
        Paste(pasted);
        QCOMPARE(Edit()->text(), pasted); // the editor keeps what was pasted
        QCOMPARE(box_->value(), value);
    }

    void separatorSwitch() {
        Make(kFrequency);
        QCOMPARE(Edit()->text(), QStringLiteral("14.200"));
        // A new format changes how later texts are read and written, but neither the present text
        // nor the value.
        box_->setNumberFormat(Format(',', QStringLiteral(".")));
        QCOMPARE(Edit()->text(), QStringLiteral("14.200")); // stays until rewritten
        QCOMPARE(box_->value(), 14.2);
        Type("3.5");
        QCOMPARE(Edit()->text(), QStringLiteral("3,5"));
        QCOMPARE(box_->value(), 3.5);
        // Goes past the key handling, which would have turned the full stop into a comma as it did
        // for "3.5" above.
        Edit()->setText(QStringLiteral("4.5"));
        QCOMPARE(box_->value(), 3.5); // a full stop no longer reads
        LeaveBox();
        QCOMPARE(Edit()->text(), QStringLiteral("3,500"));
    }

    void changeSignalOnEveryTextChange() {
        Make(kFrequency);
        // Connected after Make, so the changes made while setting up are not counted.
        QSignalSpy changes(box_, &TFloatSpinBox::textChanged);
        // Relies on the box selecting its text when it gets the focus: "1" replaces "14.200" in
        // one change.
        QTest::keyClicks(box_, "1"); // typing: the selected text is replaced
        box_->stepBy(1);             // arrows
        Paste("7");                  // paste
        LeaveBox();                  // rewrite
        // One change for each action, with the texts "1", "2.000", "7" and "7.000". Type in place
        // of Paste would add a change for its clearing.
        QCOMPARE(changes.size(), 4);
        QCOMPARE(changes.last().first().toString(), QStringLiteral("7.000"));
    }
};

// Supplies a main that starts a QApplication, which widgets need, and runs the private slots. The
// helpers above are not slots, so they are not taken for tests.
QTEST_MAIN(TFloatSpinBoxTest)
#include "spinbox_test.moc"
