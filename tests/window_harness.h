// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's tests share: the design they hold the window to, and a window opened at the
// design's own scale with the helpers that drive and measure it.
#pragma once

#include "calc/dipole.h"
#include "calc/language.h"
#include "calc/results.h"
#include "ui/form_texts.h"
#include "ui/TFloatSpinBox.h"
#include "ui/TGroupBox.h"
#include "ui/TResultLabel.h"
#include "ui/TScreenFit.h"
#include "ui/u_frmMain.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

inline const char* const kAddress = "https://hamwaves.com/inductance/en/index.html#input";
inline const char* const kBoxes[] = {"fseFrq", "fseFrq1", "fseFrq2", "fseFrq3", "fseFrq4"};
// The result labels in the order of the calculation's result rows.
inline const std::array<const char*, calc::kResultCount> kResultLabels{
    "Label40", "lblHalfWL", "lblQuartWL", "Label14", "Label15", "Label16", "Label37", "Label21",
    "Label22", "Label23",   "Label38",    "Label17", "Label25", "Label27", "Label29",
};

inline const QFont kNarrowFont(QStringLiteral("DejaVu Sans Condensed"), 7);

// The design at 96 dpi: each control's place and size in its parent's client area, which for a
// group box starts 2 px in from the left and 18 px down, below the title.
struct Design {
    const char* name;
    const char* parent;
    int x, y, width, height;
    const char* caption; // nullptr for a result
};
inline const Design kDesign[] = {
    {"Label1", "frmMain", 14, 9, 58, 15, "Frequency:"},
    {"fseFrq", "frmMain", 145, 6, 59, 23, nullptr},
    {"Label2", "frmMain", 208, 9, 25, 15, "MHz"},
    {"lblUsed", "frmMain", 238, 9, 161, 15, nullptr},
    {"Label5", "frmMain", 14, 37, 126, 15, "Diameter upper section:"},
    {"fseFrq1", "frmMain", 145, 34, 59, 23, nullptr},
    {"Label6", "frmMain", 208, 37, 22, 15, "mm"},
    {"lblUsed1", "frmMain", 238, 37, 161, 15, nullptr},
    {"Label7", "frmMain", 14, 65, 124, 15, "Diameter lower section:"},
    {"fseFrq2", "frmMain", 145, 62, 59, 23, nullptr},
    {"Label8", "frmMain", 208, 65, 22, 15, "mm"},
    {"lblUsed2", "frmMain", 238, 65, 161, 15, nullptr},
    {"Label9", "frmMain", 14, 92, 119, 15, "Isolation factor, upper:"},
    {"fseFrq3", "frmMain", 145, 89, 59, 23, nullptr},
    {"lblUsed3", "frmMain", 238, 92, 161, 15, nullptr},
    {"Label11", "frmMain", 14, 120, 117, 15, "Isolation factor, lower:"},
    {"fseFrq4", "frmMain", 145, 117, 59, 23, nullptr},
    {"lblUsed4", "frmMain", 238, 120, 161, 15, nullptr},
    {"Label39", "frmMain", 14, 149, 128, 15, "Choke self resonance at:"},
    {"Label40", "frmMain", 152, 149, 40, 15, nullptr},
    {"Label41", "frmMain", 14, 166, 172, 15, "Use this link to calculate the coil:"},
    {"Label42", "frmMain", 14, 184, 301, 15, kAddress},
    {"Label3", "frmMain", 14, 208, 148, 15, "Free space, half wavelength:"},
    {"lblHalfWL", "frmMain", 190, 208, 52, 15, nullptr},
    {"Label4", "frmMain", 14, 228, 148, 15, "Free space, quarter wavelength:"},
    {"lblQuartWL", "frmMain", 190, 228, 60, 15, nullptr},
    {"GroupBox1", "frmMain", 14, 256, 185, 105, "Upper section K2ATY formula"},
    {"GroupBox2", "frmMain", 208, 256, 185, 105, "Lower section K2ATY formula"},
    {"GroupBox3", "frmMain", 14, 370, 185, 61, "LA1IC formula"},
    {"GroupBox4", "frmMain", 208, 370, 185, 61, "LA1IC formula"},
    {"GroupBox5", "frmMain", 14, 439, 185, 61, "VK1NAM formula"},
    {"GroupBox6", "frmMain", 208, 439, 185, 61, "VK1NAM formula"},
    {"Button1", "frmMain", 317, 511, 75, 25, "Exit"},
    {"Label10", "GroupBox1", 15, 3, 49, 15, "L/D ratio:"},
    {"Label12", "GroupBox1", 15, 22, 47, 15, "K factor::"},
    {"Label13", "GroupBox1", 15, 41, 79, 15, "Section length:"},
    {"Label32", "GroupBox1", 15, 64, 79, 15, "Resulting ratio:"},
    {"Label14", "GroupBox1", 104, 3, 40, 15, nullptr},
    {"Label15", "GroupBox1", 104, 22, 40, 15, nullptr},
    {"Label16", "GroupBox1", 104, 41, 40, 15, nullptr},
    {"Label37", "GroupBox1", 104, 64, 40, 15, nullptr},
    {"Label18", "GroupBox2", 15, 3, 49, 15, "L/D ratio:"},
    {"Label19", "GroupBox2", 15, 22, 47, 15, "K factor::"},
    {"Label20", "GroupBox2", 15, 41, 79, 15, "Section length:"},
    {"Label36", "GroupBox2", 15, 64, 79, 15, "Resulting ratio:"},
    {"Label21", "GroupBox2", 104, 3, 40, 15, nullptr},
    {"Label22", "GroupBox2", 104, 22, 40, 15, nullptr},
    {"Label23", "GroupBox2", 104, 41, 40, 15, nullptr},
    {"Label38", "GroupBox2", 104, 64, 40, 15, nullptr},
    {"Label31", "GroupBox3", 15, 0, 33, 15, "6820/f"},
    {"Label24", "GroupBox3", 15, 17, 79, 15, "Section length:"},
    {"Label17", "GroupBox3", 104, 17, 40, 15, nullptr},
    {"Label35", "GroupBox4", 15, 0, 33, 15, "6670/f"},
    {"Label26", "GroupBox4", 15, 17, 79, 15, "Section length:"},
    {"Label25", "GroupBox4", 104, 17, 40, 15, nullptr},
    {"Label33", "GroupBox5", 15, 0, 33, 15, "6838/f"},
    {"Label28", "GroupBox5", 15, 17, 79, 15, "Section length:"},
    {"Label27", "GroupBox5", 104, 17, 40, 15, nullptr},
    {"Label34", "GroupBox6", 15, 0, 33, 15, "6526/f"},
    {"Label30", "GroupBox6", 15, 17, 79, 15, "Section length:"},
    {"Label29", "GroupBox6", 104, 17, 40, 15, nullptr},
};

// A design rectangle in its parent, scaled as the layout scales it.
inline QRect Scaled(const Design& design, TLayoutFit::Factors factors) {
    const bool inGroup = std::string_view(design.parent) != "frmMain";
    return TLayoutFit::Scaled(
        QRect(design.x + (inGroup ? 2 : 0), design.y + (inGroup ? 18 : 0), design.width, design.height),
        factors);
}

class WindowHarness : public QObject {
    Q_OBJECT

  protected:

    TRegionalFormat regional_{QStringLiteral("."), QStringLiteral(",")};
    QFont defaultFont_;
    QPalette defaultPalette_;
    std::unique_ptr<TfrmMain> window_;

    void Open() {
        window_ = std::make_unique<TfrmMain>([this] { return regional_; });
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    template <typename T = QWidget> T* Find(const char* name) const {
        T* widget = window_->objectName() == QLatin1StringView(name)
                        ? qobject_cast<T*>(window_.get())
                        : window_->findChild<T*>(QLatin1StringView(name));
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

    // What the controls are placed on: the window, or the area that scrolls in it. The Exit button
    // stays on the window, below the area that scrolls.
    QWidget* Content() const { return Find("Label1")->parentWidget(); }
    QSize LaidOut() const { return window_->Layout().Size(); }
    QScrollArea* Scroller() const { return window_->findChild<QScrollArea*>(); }
    // Whether the screen has room for the window with all its controls and its frame.
    bool ScreenHasRoom() const {
        const QSize frame = window_->frameGeometry().size() - window_->size();
        const QSize available = window_->screen()->availableGeometry().size();
        return LaidOut().width() + frame.width() <= available.width() &&
               LaidOut().height() + frame.height() <= available.height();
    }

    // A control at its design place scaled by the factors, in its own parent.
    void CheckPlace(const Design& design, TLayoutFit::Factors factors) const {
        const QWidget* control = Find(design.name);
        const QWidget* parent = control->parentWidget();
        if (Scroller() && std::string_view(design.name) == "Button1") {
            // In sight below the area that scrolls, as far from the window's bottom as designed.
            QCOMPARE(parent, window_.get());
            QVERIFY(window_->rect().contains(control->geometry()));
            QVERIFY(control->y() >= Scroller()->geometry().bottom());
            QCOMPARE(window_->height() - control->y(), LaidOut().height() - Scaled(design, factors).y());
            return;
        }
        QCOMPARE(parent == Content() ? QStringLiteral("frmMain") : parent->objectName(),
                 QString::fromLatin1(design.parent));
        const QRect expected = Scaled(design, factors);
        QCOMPARE(control->pos(), expected.topLeft());
        QCOMPARE(control->height(), expected.height());
        // Captions take what they need of the room to their right, results all of it.
        if (qobject_cast<const QLabel*>(control))
            QVERIFY2(control->width() >= expected.width(), design.name);
        else
            QCOMPARE(control->width(), expected.width());
    }

    // What is cut: a text wider or taller than its label or edit field, or a control outside its
    // parent's client area, which for a group box starts below its title.
    QStringList Cut() const {
        QStringList cut;
        for (const QLabel* label : window_->findChildren<QLabel*>()) {
            const QFontMetricsF metrics(label->font());
            if (std::ceil(metrics.horizontalAdvance(label->text())) > label->contentsRect().width() ||
                std::ceil(metrics.height()) > label->contentsRect().height())
                cut << label->objectName() + ": " + label->text();
        }
        for (const char* name : kBoxes) {
            const QLineEdit* edit = Edit(name);
            const QFontMetricsF metrics(edit->font());
            // The editor keeps a margin of two pixels on each side and one for the cursor.
            if (std::ceil(metrics.horizontalAdvance(edit->text())) + 5 > edit->contentsRect().width() ||
                std::ceil(metrics.height()) > edit->contentsRect().height() ||
                !Box(name)->rect().contains(edit->geometry()))
                cut << QString::fromLatin1(name) + ": " + edit->text();
        }
        for (const Design& design : kDesign) {
            // Below an area that scrolls the Exit button keeps a place of its own (see CheckPlace).
            if (Scroller() && std::string_view(design.name) == "Button1") continue;
            const QWidget* widget = Find(design.name);
            const QWidget* parent = widget->parentWidget();
            QRect client = parent->rect();
            if (const auto* group = qobject_cast<const QGroupBox*>(parent)) {
                const int title = qCeil(QFontMetricsF(group->font()).height());
                client = group->rect().adjusted(2, title, -2, -2);
            }
            if (!client.contains(widget->geometry())) cut << widget->objectName() + " leaves its parent";
        }
        return cut;
    }

    void CheckNothingCut() const {
        const QStringList cut = Cut();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    void SetBoxes(bool lowest) {
        for (const char* name : kBoxes) {
            TFloatSpinBox* box = Box(name);
            TypeInto(name, QString::number(lowest ? box->minimum() : box->maximum(), 'g', 6));
            Leave(name);
        }
    }

  private slots:
    // The places are checked at a narrow font and at DejaVu Sans; at any other font every place
    // would differ, and the failures would not say why.
    void initTestCase() {
        defaultFont_ = QApplication::font();
        defaultPalette_ = QApplication::palette();
        const std::pair<const char*, const char*> needed[] = {{"DejaVu Sans Condensed", "fonts-dejavu-extra"},
                                                              {"DejaVu Sans", "fonts-dejavu-core"}};
        for (const auto& [family, package] : needed)
            if (QFontInfo(QFont(QString::fromLatin1(family))).family() != QLatin1StringView(family))
                QFAIL(qPrintable(QStringLiteral("the font %1 is missing: install the package %2")
                                     .arg(QLatin1StringView(family), QLatin1StringView(package))));
    }

    // The design's own scale: a font narrow enough that the layout factor is 1.
    void init() {
        regional_ = {QStringLiteral("."), QStringLiteral(",")};
        QApplication::setFont(kNarrowFont);
    }

    void cleanup() {
        window_.reset();
        calc::SetLanguage("en");
        QApplication::setFont(defaultFont_);
        QApplication::setPalette(defaultPalette_);
    }
};
