// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/dipole.h"
#include "calc/format.h"
#include "calc/language.h"
#include "calc/results.h"
#include "calc/sheet.h"
#include "ui/TFloatSpinBox.h"
#include "ui/TfrmSheet.h"
#include "ui/TResultLabel.h"
#include "ui/u_frmMain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>

#include <sys/resource.h>

namespace {

const char* const kBoxes[] = {"fseFrq", "fseFrq1", "fseFrq2", "fseFrq3", "fseFrq4"};

// Whether the SVG parses as XML; on failure the reader's complaint.
QString XmlError(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber())
                             : QString();
}

// What a program printed; empty where it failed, none where it could not be started at all.
std::optional<QString> Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(60000)) return std::nullopt;
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// While it lives, no file of this process grows beyond `bytes`: a write past it fails with EFBIG,
// as on a disk that fills up part of the way through.
class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    rlimit before_{};
};

// An environment variable set for a test, and put back after it.
class TEnvironment {
  public:
    TEnvironment(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        before_ = qgetenv(name);
        qputenv(name, value);
    }
    ~TEnvironment() {
        if (had_)
            qputenv(name_, before_);
        else
            qunsetenv(name_);
    }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray before_;
};

QByteArray Read(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TfrmSheetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmMain> window_;
    QFont defaultFont_;
    QPalette defaultPalette_;

    template <typename T = QWidget> T* Find(const QWidget* in, const char* name) const {
        T* found = in->findChild<T*>(QLatin1String(name));
        if (!found) qFatal("no %s", name);
        return found;
    }

    void Open(const QString& decimal = QStringLiteral(".")) {
        const QString group = decimal == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
        window_ = std::make_unique<TfrmMain>([decimal, group] { return TRegionalFormat{decimal, group}; });
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
    }

    void Type(const char* box, const QString& text) {
        auto* spin = Find<TFloatSpinBox>(window_.get(), box);
        spin->setFocus();
        spin->findChild<QLineEdit*>()->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, text);
    }

    // The sheet as the window's key opens it.
    TfrmSheet* OpenSheet() {
        window_->activateWindow();
        if (!QTest::qWaitFor([this] { return window_->isActiveWindow(); })) return nullptr;
        QTest::keyClick(window_.get(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        auto* sheet = qobject_cast<TfrmSheet*>(window_->Sheet());
        return sheet && QTest::qWaitForWindowExposed(sheet) ? sheet : nullptr;
    }

    // The sheet shows what the main window shows: every result in the table as its label has it.
    void CompareWithWindow(TfrmSheet* sheet) {
        QTableWidget* table = sheet->Table();
        QCOMPARE(table->rowCount(), static_cast<int>(calc::kInputCount + calc::kResultCount));
        for (std::size_t i = 0; i < calc::kInputCount; ++i)
            QVERIFY2(table->item(static_cast<int>(i), 1)
                         ->text()
                         .startsWith(Find<TFloatSpinBox>(window_.get(), kBoxes[i])->text()),
                     qPrintable(table->item(static_cast<int>(i), 1)->text()));
        for (std::size_t i = 0; i < calc::kResultCount; ++i) {
            const TResultLabel* label = window_->ResultLabel(static_cast<calc::Result>(i));
            const int row = static_cast<int>(calc::kInputCount + i);
            QCOMPARE(table->item(row, 1)->text(), label->text());
            QCOMPARE(table->item(row, 2)->text(), label->toolTip());
        }
        const QByteArray svg = sheet->Drawing()->Svg();
        QCOMPARE(XmlError(svg), QString());
        for (const calc::Result result :
             {calc::Result::ChokeBand, calc::Result::LA1ICUpper, calc::Result::VK1NAMLower})
            QVERIFY2(svg.contains(">" + window_->ResultLabel(result)->text().toUtf8() + "<"),
                     qPrintable(window_->ResultLabel(result)->text()));
        // The sections' exact lengths beside the lengths to cut.
        for (const calc::Result result : {calc::Result::LenUpper, calc::Result::LenLower})
            QVERIFY2(svg.contains(">" + window_->ResultLabel(result)->text().toUtf8() + " exact"),
                     qPrintable(window_->ResultLabel(result)->text()));
    }

  private slots:
    void init() { defaultFont_ = QApplication::font(), defaultPalette_ = QApplication::palette(); }

    void cleanup() {
        window_.reset();
        calc::SetLanguage("en");
        QApplication::setFont(defaultFont_);
        QApplication::setPalette(defaultPalette_);
    }

    // Reached by its key and the context menu's entry, read as an image that says what it shows,
    // following every change, and closed by Escape.
    void opensFollowsAndCloses() {
        Open();
        QAction* entry = nullptr;
        for (QAction* action : window_->actions())
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)) entry = action;
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("Cutting sheet"));
        QVERIFY(window_->ResultLabel(calc::Result::LenUpper)->actions().contains(entry));

        TfrmSheet* sheet = OpenSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        QTRY_VERIFY(sheet->Drawing()->hasFocus());
        CompareWithWindow(sheet);

        QAccessibleInterface* image = QAccessible::queryAccessibleInterface(sheet->Drawing());
        QCOMPARE(image->role(), QAccessible::Graphic);
        const QString name = image->text(QAccessible::Name);
        QVERIFY2(
            name.contains(window_->ResultLabel(calc::Result::LenUpper)->text().remove(QStringLiteral("cm"))),
            qPrintable(name));
        // Both ends of the band, which is said with a word between them.
        const QString band =
            window_->ResultLabel(calc::Result::ChokeBand)->text().remove(QStringLiteral(" MHz"));
        for (const QString& end : band.split(QStringLiteral(" - ")))
            QVERIFY2(name.contains(end), qPrintable(name));

        window_->activateWindow();
        Type("fseFrq", QStringLiteral("7.1"));
        QTRY_COMPARE(sheet->Table()->item(static_cast<int>(calc::kInputCount) + 5, 1)->text(),
                     window_->ResultLabel(calc::Result::LenUpper)->text());
        CompareWithWindow(sheet);
        QVERIFY(sheet->Drawing()->Svg().contains("Vertical dipole for 7.1"));

        sheet->activateWindow();
        QTRY_VERIFY(sheet->isActiveWindow());
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!sheet->isVisible());
        // Opened again, by the same key, it shows the figures as they are, typed while it was closed.
        Type("fseFrq", QStringLiteral("28.5"));
        QCOMPARE(OpenSheet(), sheet);
        QVERIFY(sheet->isVisible());
        CompareWithWindow(sheet);
        QVERIFY(sheet->Drawing()->Svg().contains("Vertical dipole for 28.5"));
    }

    // With the fonts the drawing is set in: every text inside the sheet and clear of the others,
    // at the extremes and for random inputs, in every language.
    void nothingOverlapsNothingLeaves_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<double>>("inputs");
        const std::array<const char*, 6> languages{"en", "de", "es", "fr", "it", "ja"};
        const QList<QList<double>> extremes{{0.01, 0.1, 0.1, 1, 1},    {500, 75, 75, 0.001, 0.01},
                                            {0.01, 75, 75, 1, 1},      {500, 0.1, 0.1, 1, 1},
                                            {0.01, 75, 0.1, 0.001, 1}, {0.01, 0.1, 75, 1, 0.01}};
        QRandomGenerator random(37);
        for (const char* language : languages) {
            for (qsizetype i = 0; i < extremes.size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 extreme %2").arg(QLatin1String(language)).arg(i)))
                    << QString::fromLatin1(language) << extremes[i];
            for (int i = 0; i < 3; ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 random %2").arg(QLatin1String(language)).arg(i)))
                    << QString::fromLatin1(language)
                    << QList<double>{0.01 + random.bounded(500.0), 0.1 + random.bounded(74.9),
                                     0.1 + random.bounded(74.9), 0.001 + random.bounded(0.999),
                                     0.01 + random.bounded(0.99)};
        }
    }

    void nothingOverlapsNothingLeaves() {
        QFETCH(QString, language);
        QFETCH(QList<double>, inputs);
        if (language == QLatin1String("ja") && QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
            QFAIL("no font for Japanese: install fonts-noto-cjk");
        calc::SetLanguage(language.toStdString());
        const calc::Inputs values{inputs[0], inputs[1], inputs[2], inputs[3], inputs[4]};
        calc::InputTexts texts;
        for (std::size_t i = 0; i < calc::kInputCount; ++i)
            texts[i].shown = calc::FormatFixed(inputs[static_cast<qsizetype>(i)],
                                               calc::kInputFields[i].settings.decimals, ',');
        const calc::Quantities q = calc::Calculate(values);
        const calc::SheetView view = calc::MakeSheet(values, q, texts, calc::FormatResults(q, ','), ',');
        const QByteArray svg = QByteArray::fromStdString(calc::SheetSvg(view.drawing));
        QCOMPARE(XmlError(svg), QString());
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        const QRectF sheet(0, 0, calc::kSheetWidth, view.drawing.height);
        QList<std::pair<QRectF, QString>> boxes;
        for (int i = 0; renderer.elementExists(QStringLiteral("t%1").arg(i)); ++i) {
            const QString id = QStringLiteral("t%1").arg(i);
            const QRectF box = renderer.transformForElement(id).mapRect(renderer.boundsOnElement(id));
            QVERIFY2(!box.isEmpty(), qPrintable(id));
            QVERIFY2(sheet.contains(box), qPrintable(QStringLiteral("%1 leaves the sheet: %2,%3 %4x%5")
                                                         .arg(id)
                                                         .arg(box.x())
                                                         .arg(box.y())
                                                         .arg(box.width())
                                                         .arg(box.height())));
            for (const auto& [other, otherId] : boxes)
                QVERIFY2(!box.intersects(other), qPrintable(id + QStringLiteral(" meets ") + otherId));
            boxes.append({box, id});
        }
        QVERIFY(boxes.size() >= 15);
    }

    // Saved where the user says: a PDF of one page whose text holds the figures, an SVG that parses.
    void savesPdfAndSvg_data() {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "de", "ja"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void savesPdfAndSvg() {
        QFETCH(QString, language);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext is missing: install poppler-utils");
        calc::SetLanguage(language.toStdString());
        Open();
        // 40 m, where RG-58 on the form the sheet starts with makes a choke.
        Type("fseFrq", QStringLiteral("7.1"));
        TfrmSheet* sheet = OpenSheet();
        QVERIFY(sheet);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
        const QString svg = folder.filePath(QStringLiteral("sheet.svg"));
        QVERIFY(sheet->SavePdf(pdf));
        QVERIFY(sheet->SaveSvg(svg));
        QVERIFY(!sheet->SavePdf(folder.filePath(QStringLiteral("no/such/folder.pdf"))));
        // The page to look at, where asked for.
        if (const QByteArray shots = qgetenv("PENDRAKE_SHEET_SHOTS"); !shots.isEmpty())
            QFile::copy(pdf,
                        QString::fromLocal8Bit(shots) + QStringLiteral("/sheet-window-%1.pdf").arg(language));

        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
        QCOMPARE(XmlError(saved), QString());
        QVERIFY(saved.contains("fill=\"#ffffff\""));
        QVERIFY(saved.contains(window_->ResultLabel(calc::Result::LenLower)->text().toUtf8()));

        // Poppler's tools read the PDF as another program does; a build without them (a build daemon's,
        // or one under an emulator that cannot start a program of the machine) checks the rest.
        const std::optional<QString> info = Run(QStringLiteral("pdfinfo"), {pdf});
        const std::optional<QString> shown =
            Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!info || !shown) QSKIP("poppler-utils cannot be run here");
        QVERIFY2(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(*info));
        // A no-break space comes back from the page as a blank.
        const auto plain = [](QString words) { return words.replace(QChar(0xA0), QLatin1Char(' ')); };
        const QString text = plain(*shown);
        for (std::size_t i = 0; i < calc::kResultCount; ++i) {
            const TResultLabel* label = window_->ResultLabel(static_cast<calc::Result>(i));
            QVERIFY2(text.contains(plain(label->text())),
                     qPrintable(label->text() + QStringLiteral(" not in\n") + text));
            QVERIFY2(text.contains(plain(label->toolTip())), qPrintable(label->toolTip()));
        }
        QVERIFY2(text.contains(QString::fromUtf8(calc::Tr(calc::kSheetFeetAndInches))), qPrintable(text));
        // The drawing's words are text on the page too, not outlines: among them what to cut with the
        // allowance, and the choke's turns.
        for (const std::string_view words : {calc::kFeedPoint, calc::kCoaxToTransceiver, calc::kUpperSection})
            QVERIFY2(text.contains(QString::fromUtf8(calc::Tr(words))), qPrintable(text));
        const calc::SheetView& view = window_->Form().Sheet();
        const calc::Build& build = view.build;
        QVERIFY(build.choke.possible);
        for (const calc::Words* words :
             {&build.cutToUpper, &build.cutToLower, &build.exactUpper, &build.chokeTitle})
            QVERIFY2(text.contains(plain(QString::fromStdString(words->shown))),
                     qPrintable(QString::fromStdString(words->shown) + QStringLiteral(" not in\n") + text));
    }

    // A save that cannot be finished: a write that fails part of the way, one that fails only at
    // the very end, when the last of Qt's buffer goes out (the whole SVG is in it), and a place
    // that cannot take a file. The old file stays as it was, nothing is left beside it, and the
    // reason is the system's.
    void failedSaveKeepsTheOldFile_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("error");
        for (const char* suffix : {"pdf", "svg"}) {
            const QString s = QString::fromLatin1(suffix);
            QTest::newRow(qPrintable(s + QStringLiteral(" full after 4 KiB")))
                << s << QStringLiteral("4096") << EFBIG;
            QTest::newRow(qPrintable(s + QStringLiteral(" full at its last byte")))
                << s << QStringLiteral("last") << EFBIG;
            QTest::newRow(qPrintable(s + QStringLiteral(" in a missing folder")))
                << s << QStringLiteral("missing") << ENOENT;
            QTest::newRow(qPrintable(s + QStringLiteral(" in a file for a folder")))
                << s << QStringLiteral("file") << ENOTDIR;
        }
    }

    void failedSaveKeepsTheOldFile() {
        QFETCH(QString, suffix);
        QFETCH(QString, where);
        QFETCH(int, error);
        Open();
        TfrmSheet* sheet = OpenSheet();
        QVERIFY(sheet);
        const auto save = [sheet, &suffix](const QString& fileName, QString* reason) {
            return suffix == QLatin1String("pdf") ? sheet->SavePdf(fileName, reason)
                                                  : sheet->SaveSvg(fileName, reason);
        };
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString old = folder.filePath(QStringLiteral("sheet.") + suffix);
        QVERIFY(save(old, nullptr));
        const QByteArray before = Read(old);
        QVERIFY(before.size() > 4096);

        QString fileName = old;
        if (where == QLatin1String("missing"))
            fileName = folder.filePath(QStringLiteral("gone/sheet.") + suffix);
        if (where == QLatin1String("file")) fileName = old + QStringLiteral("/sheet.") + suffix;
        const rlim_t limit = where == QLatin1String("last")   ? static_cast<rlim_t>(before.size() - 1)
                             : where == QLatin1String("4096") ? 4096
                                                              : RLIM_INFINITY;
        QString reason;
        bool saved = true;
        {
            const TFileSizeLimit full(limit);
            saved = save(fileName, &reason);
        }
        QVERIFY(!saved);
        QVERIFY2(reason.contains(qt_error_string(error)), qPrintable(reason));
        QCOMPARE(Read(old), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(old).fileName()});
        // The same file saved where there is room: what was written before the failure is gone.
        QVERIFY(save(old, &reason));
        QCOMPARE(Read(old).size(), before.size());
    }

    // The name offered is the sheet's, with the frequency as its box shows it once left, in the
    // Documents folder, or at home where there is none.
    void suggestsTheSheetsName_data() {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full stop, Documents")
            << QStringLiteral(".") << QString() << true << QStringLiteral("Documents/Pendrake 14.200 MHz");
        QTest::newRow("comma, Documents") << QStringLiteral(",") << QStringLiteral("7,1") << true
                                          << QStringLiteral("Documents/Pendrake 7,100 MHz");
        QTest::newRow("comma, no Documents")
            << QStringLiteral(",") << QStringLiteral("3,6") << false << QStringLiteral("Pendrake 3,600 MHz");
    }

    void suggestsTheSheetsName() {
        QFETCH(QString, decimal);
        QFETCH(QString, typed);
        QFETCH(bool, documents);
        QFETCH(QString, expected);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const TEnvironment homeVariable("HOME", QFile::encodeName(home.path()));
        const TEnvironment config("XDG_CONFIG_HOME",
                                  QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        if (documents) QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        Open(decimal);
        if (!typed.isEmpty()) {
            Type("fseFrq", typed);
            QTest::keyClick(Find<TFloatSpinBox>(window_.get(), "fseFrq"), Qt::Key_Tab);
        }
        TfrmSheet* sheet = OpenSheet();
        QVERIFY(sheet);
        for (const char* suffix : {"pdf", "svg"})
            QCOMPARE(sheet->SuggestedFile(QLatin1String(suffix)),
                     home.filePath(expected + QLatin1Char('.') + QLatin1String(suffix)));
    }

    // Drawn in the window's colours, light and dark, at a small and a large font; the whole drawing
    // in view, and zoomed in and back to fit by the keys.
    void followsFontAndPalette_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("dark");
        for (const int points : {8, 16})
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 pt %2").arg(points).arg(dark ? "dark" : "light")))
                    << points << dark;
    }

    void followsFontAndPalette() {
        QFETCH(int, points);
        QFETCH(bool, dark);
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        if (dark) {
            QPalette palette;
            palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
            palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
            palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
            palette.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
            QApplication::setPalette(palette);
        }
        Open();
        TfrmSheet* sheet = OpenSheet();
        QVERIFY(sheet);
        const QByteArray svg = sheet->Drawing()->Svg();
        const QString ink = sheet->palette().color(QPalette::WindowText).name();
        QVERIFY2(svg.contains("fill=\"" + ink.toUtf8() + "\" stroke=\"none\""), svg.left(600).constData());
        // Fitted: the whole drawing inside the view, with nothing to scroll.
        QScrollArea* scroll = sheet->Scroller();
        const auto fitted = [&] {
            const QRect seen = scroll->viewport()->rect();
            const QRectF painted = sheet->Drawing()->Painted().translated(sheet->Drawing()->pos());
            return seen.contains(painted.toAlignedRect().adjusted(1, 1, -1, -1)) &&
                   !scroll->verticalScrollBar()->isVisible() && !scroll->horizontalScrollBar()->isVisible();
        };
        QTRY_VERIFY(fitted());
        QCOMPARE(sheet->Zoom(), std::nullopt);
        const qreal fit = sheet->Drawing()->Painted().width();
        QTest::keyClick(sheet, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(sheet, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(sheet->Zoom().has_value());
        QTRY_VERIFY(sheet->Drawing()->Painted().width() > fit * 1.5);
        QTest::keyClick(sheet, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(sheet->Drawing()->Painted().width() > fit);
        QTest::keyClick(sheet, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(sheet->Zoom(), std::nullopt);
        QTRY_VERIFY(fitted());
        if (const QByteArray shots = qgetenv("PENDRAKE_SHEET_SHOTS"); !shots.isEmpty()) {
            sheet->grab().save(
                QString::fromLocal8Bit(shots) +
                QStringLiteral("/sheet-window-%1pt-%2.png").arg(points).arg(dark ? "dark" : "light"));
        }
    }
};

QTEST_MAIN(TfrmSheetTest)
#include "sheet_window_test.moc"
