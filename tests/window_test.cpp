// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/dipole.h"
#include "calc/results.h"
#include "ui/TFloatSpinBox.h"
#include "ui/TGroupBox.h"
#include "ui/TResultLabel.h"
#include "ui/u_frmMain.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyleOption>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

const char* const kAddress = "https://hamwaves.com/inductance/en/index.html#input";
const char* const kBoxes[] = {"fseFrq", "fseFrq1", "fseFrq2", "fseFrq3", "fseFrq4"};
// The result labels in the order of the calculation's result rows.
const std::array<const char*, calc::kResultCount> kResultLabels{
    "Label40", "lblHalfWL", "lblQuartWL", "Label14", "Label15", "Label16", "Label37", "Label21",
    "Label22", "Label23",   "Label38",    "Label17", "Label25", "Label27", "Label29",
};

const QFont kNarrowFont(QStringLiteral("DejaVu Sans Condensed"), 7);

} // namespace

class TfrmMainTest : public QObject {
    Q_OBJECT

    TRegionalFormat regional_{QStringLiteral("."), QStringLiteral(",")};
    QFont defaultFont_;
    std::unique_ptr<TfrmMain> window_;

    void Open() {
        window_ = std::make_unique<TfrmMain>([this] { return regional_; });
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    template <typename T = QWidget> T* Find(const char* name) const {
        T* widget = window_->findChild<T*>(QLatin1StringView(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    TFloatSpinBox* Box(const char* name) const { return Find<TFloatSpinBox>(name); }
    QLineEdit* Edit(const char* name) const { return Box(name)->findChild<QLineEdit*>(); }
    QString Text(const char* label) const { return Find<QLabel>(label)->text(); }

    // What every result label must show for the boxes' current values.
    void CheckResultsFollowTheBoxes(char separator) const {
        const calc::Inputs in{.f = Box("fseFrq")->value(),
                              .Du = Box("fseFrq1")->value(),
                              .Dl = Box("fseFrq2")->value(),
                              .Iu = Box("fseFrq3")->value(),
                              .Il = Box("fseFrq4")->value()};
        const calc::ResultTexts texts = calc::FormatResults(calc::Calculate(in), separator);
        for (std::size_t i = 0; i < calc::kResultCount; ++i) {
            const auto* label = Find<QLabel>(kResultLabels[i]);
            QCOMPARE(label->text(), QString::fromStdString(texts[i].text));
            QCOMPARE(label->toolTip(), QString::fromStdString(texts[i].hint));
            QVERIFY2(label->width() >= label->sizeHint().width(), "result text cut");
        }
    }

    void TypeInto(const char* box, const QString& keys) {
        Box(box)->setFocus();
        QTRY_VERIFY(Box(box)->hasFocus());
        Edit(box)->selectAll();
        QTest::keyClick(Box(box), Qt::Key_Delete);
        QTest::keyClicks(Box(box), keys);
    }

    void Leave(const char* box) {
        Find("Button1")->setFocus();
        QTRY_VERIFY(!Box(box)->hasFocus());
    }

    // Every text whole and every control inside its parent's client area.
    void CheckNothingCut() const {
        for (const QLabel* label : window_->findChildren<QLabel*>()) {
            const QFontMetricsF metrics(label->font());
            QVERIFY2(std::ceil(metrics.horizontalAdvance(label->text())) <= label->contentsRect().width(),
                     qPrintable(label->objectName() + " cut: " + label->text()));
            QVERIFY2(std::ceil(metrics.height()) <= label->contentsRect().height(),
                     qPrintable(label->objectName()));
        }
        for (const char* name : kBoxes) {
            const QLineEdit* edit = Edit(name);
            const qreal text = QFontMetricsF(edit->font()).horizontalAdvance(edit->text());
            // The editor keeps a margin of two pixels on each side and one for the cursor.
            QVERIFY2(std::ceil(text) + 5 <= edit->contentsRect().width(), qPrintable(edit->text()));
            QVERIFY(Box(name)->rect().contains(edit->geometry()));
        }
        for (const QWidget* widget : window_->findChildren<QWidget*>()) {
            const QWidget* parent = widget->parentWidget();
            QRect client;
            if (parent == window_.get()) {
                client = window_->rect();
            } else if (const auto* group = qobject_cast<const QGroupBox*>(parent)) {
                const int title = qCeil(QFontMetricsF(group->font()).height());
                client = group->rect().adjusted(2, title, -2, -2);
            } else {
                continue; // the inner parts of spin boxes
            }
            QVERIFY2(client.contains(widget->geometry()),
                     qPrintable(widget->objectName() + " leaves its parent"));
        }
    }

    void SetBoxes(bool lowest) {
        for (const char* name : kBoxes) {
            TFloatSpinBox* box = Box(name);
            TypeInto(name, QString::number(lowest ? box->minimum() : box->maximum(), 'g', 6));
            Leave(name);
        }
    }

  private slots:
    void initTestCase() { defaultFont_ = QApplication::font(); }

    // The design's own scale: a font narrow enough that the layout factor is 1.
    void init() {
        regional_ = {QStringLiteral("."), QStringLiteral(",")};
        QApplication::setFont(kNarrowFont);
    }

    void cleanup() {
        window_.reset();
        QApplication::setFont(defaultFont_);
    }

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

    void windowAndControls() {
        Open();
        QCOMPARE(window_->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Pendrake"));
        QCOMPARE(window_->size(), QSize(403, 543));
        // At its place where the screen has room for it there.
        if (window_->screen()->availableGeometry().contains(
                QRect(QPoint(54, 194), window_->frameGeometry().size())))
            QCOMPARE(window_->pos(), QPoint(54, 194));
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window_->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(window_->findChildren<QLabel*>().size() + window_->findChildren<QAbstractSpinBox*>().size() +
                     window_->findChildren<QGroupBox*>().size() +
                     window_->findChildren<QPushButton*>().size(),
                 56);
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("place"); // in the parent's client area
        QTest::addColumn<QString>("caption");
        struct Row {
            const char* name;
            const char* parent;
            int x, y;
            const char* caption;
        };
        const Row rows[] = {
            {"Label1", "frmMain", 14, 9, "Frequency:"},
            {"Label2", "frmMain", 208, 9, "MHz"},
            {"Label5", "frmMain", 14, 37, "Diameter upper section:"},
            {"Label6", "frmMain", 208, 37, "mm"},
            {"Label7", "frmMain", 14, 65, "Diameter lower section:"},
            {"Label8", "frmMain", 208, 65, "mm"},
            {"Label9", "frmMain", 14, 92, "Isolation factor, upper:"},
            {"Label11", "frmMain", 14, 120, "Isolation factor, lower:"},
            {"Label39", "frmMain", 14, 149, "Choke self resonance at:"},
            {"Label40", "frmMain", 152, 149, nullptr},
            {"Label41", "frmMain", 14, 166, "Use this link to calculate the coil:"},
            {"Label42", "frmMain", 14, 184, kAddress},
            {"Label3", "frmMain", 14, 208, "Free space, half wavelength:"},
            {"lblHalfWL", "frmMain", 190, 208, nullptr},
            {"Label4", "frmMain", 14, 228, "Free space, quarter wavelength:"},
            {"lblQuartWL", "frmMain", 190, 228, nullptr},
            {"GroupBox1", "frmMain", 14, 256, "Upper section K2ATY formula"},
            {"GroupBox2", "frmMain", 208, 256, "Lower section K2ATY formula"},
            {"GroupBox3", "frmMain", 14, 370, "LA1IC formula"},
            {"GroupBox4", "frmMain", 208, 370, "LA1IC formula"},
            {"GroupBox5", "frmMain", 14, 439, "VK1NAM formula"},
            {"GroupBox6", "frmMain", 208, 439, "VK1NAM formula"},
            {"Button1", "frmMain", 317, 511, "Exit"},
            {"Label10", "GroupBox1", 15, 3, "L/D ratio:"},
            {"Label12", "GroupBox1", 15, 22, "K factor::"},
            {"Label13", "GroupBox1", 15, 41, "Section length:"},
            {"Label32", "GroupBox1", 15, 64, "Resulting ratio:"},
            {"Label14", "GroupBox1", 104, 3, nullptr},
            {"Label15", "GroupBox1", 104, 22, nullptr},
            {"Label16", "GroupBox1", 104, 41, nullptr},
            {"Label37", "GroupBox1", 104, 64, nullptr},
            {"Label18", "GroupBox2", 15, 3, "L/D ratio:"},
            {"Label19", "GroupBox2", 15, 22, "K factor::"},
            {"Label20", "GroupBox2", 15, 41, "Section length:"},
            {"Label36", "GroupBox2", 15, 64, "Resulting ratio:"},
            {"Label21", "GroupBox2", 104, 3, nullptr},
            {"Label22", "GroupBox2", 104, 22, nullptr},
            {"Label23", "GroupBox2", 104, 41, nullptr},
            {"Label38", "GroupBox2", 104, 64, nullptr},
            {"Label31", "GroupBox3", 15, 0, "6820/f"},
            {"Label24", "GroupBox3", 15, 17, "Section length:"},
            {"Label17", "GroupBox3", 104, 17, nullptr},
            {"Label35", "GroupBox4", 15, 0, "6670/f"},
            {"Label26", "GroupBox4", 15, 17, "Section length:"},
            {"Label25", "GroupBox4", 104, 17, nullptr},
            {"Label33", "GroupBox5", 15, 0, "6838/f"},
            {"Label28", "GroupBox5", 15, 17, "Section length:"},
            {"Label27", "GroupBox5", 104, 17, nullptr},
            {"Label34", "GroupBox6", 15, 0, "6526/f"},
            {"Label30", "GroupBox6", 15, 17, "Section length:"},
            {"Label29", "GroupBox6", 104, 17, nullptr},
        };
        for (const Row& row : rows)
            QTest::newRow(row.name) << row.name << row.parent << QPoint(row.x, row.y)
                                    << (row.caption ? QString::fromLatin1(row.caption) : QString());
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QPoint, place);
        QFETCH(QString, caption);
        Open();
        auto* control = window_->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        // A group box's client area starts below its title.
        const QPoint clientOrigin = parent == "frmMain" ? QPoint() : QPoint(2, 18);
        QCOMPARE(control->pos(), place + clientOrigin);
        QCOMPARE(control->height(), name.startsWith("GroupBox") ? (place.y() == 256 ? 105 : 61)
                                    : name == "Button1"         ? 25
                                                                : 15);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (!caption.isEmpty()) QCOMPARE(label->text(), caption);
            QVERIFY2(label->width() >= label->sizeHint().width(), "text cut");
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            QCOMPARE(group->title(), caption);
            QCOMPARE(group->width(), 185);
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->size(), QSize(75, 25));
        }
    }

    void spinBoxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("hint");
        QTest::newRow("fseFrq") << "fseFrq" << QRect(145, 6, 59, 23) << 3 << 0.01 << 500.0 << 14.2 << "";
        QTest::newRow("fseFrq1") << "fseFrq1" << QRect(145, 34, 59, 23) << 1 << 0.1 << 75.0 << 8.0 << "";
        QTest::newRow("fseFrq2") << "fseFrq2" << QRect(145, 62, 59, 23) << 1 << 0.1 << 75.0 << 1.5 << "";
        QTest::newRow("fseFrq3") << "fseFrq3" << QRect(145, 89, 59, 23) << 2 << 0.001 << 1.0 << 1.0
                                 << "Using bare wire, set value to 1.0";
        QTest::newRow("fseFrq4") << "fseFrq4" << QRect(145, 117, 59, 23) << 2 << 0.01 << 1.0 << 0.96 << "";
    }

    void spinBoxes() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, decimals);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, value);
        QFETCH(QString, hint);
        Open();
        auto* box = window_->findChild<TFloatSpinBox*>(name);
        QVERIFY(box);
        QCOMPARE(box->geometry(), geometry);
        QCOMPARE(box->decimals(), decimals);
        QCOMPARE(box->minimum(), minimum);
        QCOMPARE(box->maximum(), maximum);
        QCOMPARE(box->value(), value);
        QCOMPARE(box->singleStep(), 1.0);
        QCOMPARE(box->toolTip(), hint);
    }

    // Tab as a user presses it, from the Exit button round to it again.
    void tabOrder() {
        Open();
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"Button1", "fseFrq", "fseFrq1", "fseFrq2", "fseFrq3", "fseFrq4",
                                     "Label42", "Button1"}));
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

    void contextMenuCopiesTheAddress() {
        Open();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QString offered;
        QTimer::singleShot(0, this, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            offered = menu->actions().value(0)->text();
            menu->actions().value(0)->trigger();
            menu->close();
        });
        auto* link = Find("Label42");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), link->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(link, &event);
        QCOMPARE(offered, QStringLiteral("Copy address"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(kAddress));
    }

    void enterPressesTheFocusedExitButton() {
        Open();
        QTimer::singleShot(0, this, [this] { QTest::keyClick(Find("Button1"), Qt::Key_Return); });
        QCOMPARE(QApplication::exec(), 0);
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

    void resultsAreSelectableUnderTheMouse() {
        Open();
        auto* result = Find<QLabel>("Label16");
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), result->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(result, &enter);
        QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByMouse);
        result->setSelection(0, 5);
        QCOMPARE(result->selectedText(), QStringLiteral("507.5"));
    }

    void layoutAtTheDesktopFont_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("narrow 7 pt") << kNarrowFont;
        for (const int points : {8, 9, 12, 16})
            QTest::newRow(qPrintable(QStringLiteral("DejaVu Sans %1 pt").arg(points)))
                << QFont(QStringLiteral("DejaVu Sans"), points);
    }

    void layoutAtTheDesktopFont() {
        QFETCH(QFont, font);
        QApplication::setFont(font);
        Open();
        QCOMPARE(window_->font().pointSizeF(), font.pointSizeF()); // never smaller than the desktop's
        const qreal factor = window_->width() / 403.0;
        QVERIFY(factor >= 1);
        qInfo("%s: factor %.3f, window %dx%d", qPrintable(font.toString()), factor, window_->width(),
              window_->height());
        // The design's proportions: every control where the design puts it, times the factor.
        QVERIFY(std::abs(window_->height() - 543 * factor) <= 1);
        const auto near = [&](int actual, int design) { return std::abs(actual - design * factor) <= 1.5; };
        QVERIFY(near(Find("fseFrq2")->x(), 145) && near(Find("fseFrq2")->y(), 62));
        QVERIFY(near(Find("fseFrq2")->width(), 59) && near(Find("fseFrq2")->height(), 23));
        QVERIFY(near(Find("GroupBox6")->x(), 208) && near(Find("GroupBox6")->y(), 439));
        QVERIFY(near(Find("GroupBox6")->width(), 185) && near(Find("GroupBox6")->height(), 61));
        QVERIFY(near(Find("Label29")->x(), 104 + 2) && near(Find("Label29")->y(), 17 + 18));
        QVERIFY(near(Find("Button1")->x(), 317) && near(Find("Button1")->height(), 25));
        CheckNothingCut();
        for (const char* name : kBoxes) { // the widest text each box can show, left as the box shows it
            TypeInto(name, "500");
            Leave(name);
        }
        CheckNothingCut();
        SetBoxes(true);
        CheckNothingCut();
        QCOMPARE(Text("Label14"), QStringLiteral("149896229.0000"));
        SetBoxes(false);
        CheckNothingCut();
        QCOMPARE(Text("Label40"), QStringLiteral("470.000 - 475.000 MHz"));
    }

    void layoutFollowsAFontChange() {
        Open();
        QCOMPARE(window_->size(), QSize(403, 543));
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        QTRY_VERIFY(window_->width() > 403 * 1.5);
        CheckNothingCut();
        QCOMPARE(Text("lblHalfWL"), QStringLiteral("1055.61cm"));
    }

    void windowStaysOnItsScreen() {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        Open();
        const QRect available = window_->screen()->availableGeometry();
        QVERIFY2(available.contains(window_->frameGeometry()) || window_->height() > available.height(),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                .arg(window_->x())
                                .arg(window_->y())
                                .arg(window_->width())
                                .arg(window_->height())
                                .arg(available.width())
                                .arg(available.height())));
        QVERIFY(window_->y() >= available.top());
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

QTEST_MAIN(TfrmMainTest)
#include "window_test.moc"
