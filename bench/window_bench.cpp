// SPDX-License-Identifier: GPL-3.0-or-later
// The window against the toolkit's floor, side by side in one run, offscreen:
// - a keystroke: the new frequency read, every result recomputed, written and repainted, against the
//   same fifteen texts set on stock labels of a plain window and repainted;
// - start-up: creating the window until its first paint, and the heap it then holds, against a
//   window of the same stock widgets placed plainly with no logic.
#include "calc/dipole.h"
#include "calc/results.h"
#include "ui/TFloatSpinBox.h"
#include "ui/TResultLabel.h"
#include "ui/u_frmMain.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

namespace {

// One control of the window as a plain copy needs it.
struct ControlShape {
    QString kind;
    QString name;
    QRect geometry;
    QString text;
    std::vector<ControlShape> children;
};

std::vector<ControlShape> Shapes(const QWidget& parent) {
    std::vector<ControlShape> shapes;
    for (const QObject* object : parent.children()) {
        if (const auto* label = qobject_cast<const QLabel*>(object))
            shapes.push_back({"label", label->objectName(), label->geometry(), label->text(), {}});
        else if (const auto* box = qobject_cast<const TFloatSpinBox*>(object))
            shapes.push_back({"spin", box->objectName(), box->geometry(), QString::number(box->value()), {}});
        else if (const auto* group = qobject_cast<const QGroupBox*>(object))
            shapes.push_back(
                {"group", group->objectName(), group->geometry(), group->title(), Shapes(*group)});
        else if (const auto* button = qobject_cast<const QPushButton*>(object))
            shapes.push_back({"button", button->objectName(), button->geometry(), button->text(), {}});
    }
    return shapes;
}

void Build(QWidget* parent, const std::vector<ControlShape>& shapes, std::vector<QLabel*>& labels) {
    for (const ControlShape& shape : shapes) {
        QWidget* widget = nullptr;
        if (shape.kind == "label") {
            auto* label = new QLabel(shape.text, parent);
            labels.push_back(label);
            widget = label;
        } else if (shape.kind == "spin") {
            auto* box = new QDoubleSpinBox(parent);
            box->setRange(0, 500);
            box->setDecimals(3);
            box->setValue(shape.text.toDouble());
            widget = box;
        } else if (shape.kind == "group") {
            auto* group = new QGroupBox(shape.text, parent);
            Build(group, shape.children, labels);
            widget = group;
        } else {
            widget = new QPushButton(shape.text, parent);
        }
        widget->setObjectName(shape.name);
        widget->setGeometry(shape.geometry);
    }
}

struct WindowShape {
    std::vector<ControlShape> controls;
    std::vector<QString> resultLabels; // in the order of the result rows
};

// Taken from a shown window, so that the plain copy's labels are wide enough for their texts.
const WindowShape& WindowShapes() {
    static const WindowShape shape = [] {
        TfrmMain window;
        window.show();
        QCoreApplication::processEvents();
        WindowShape taken{Shapes(window), {}};
        for (const calc::ResultRow& row : calc::kResultRows)
            taken.resultLabels.push_back(window.ResultLabel(row.result)->objectName());
        return taken;
    }();
    return shape;
}

struct PlainWindow {
    QWidget window;
    std::vector<QLabel*> labels;
    QDoubleSpinBox* frequency = nullptr;
    PlainWindow() {
        window.setWindowTitle(QStringLiteral("Pendrake"));
        window.setFixedSize(403, 543);
        Build(&window, WindowShapes().controls, labels);
        frequency = window.findChild<QDoubleSpinBox*>();
    }
};

// Paints whatever is pending, as the event loop does after a keystroke.
void Flush() {
    QCoreApplication::processEvents();
}

constexpr double kFrequencies[] = {14.2, 14.3};

void BM_Keystroke_Window(benchmark::State& state) {
    TfrmMain window;
    window.show();
    Flush();
    auto* frequency = window.findChild<TFloatSpinBox*>(QStringLiteral("fseFrq"));
    std::size_t i = 0;
    for (auto _ : state) {
        frequency->setValue(kFrequencies[i++ % 2]);
        Flush();
    }
}
BENCHMARK(BM_Keystroke_Window)->Unit(benchmark::kMicrosecond);

void BM_Keystroke_StockFloor(benchmark::State& state) {
    PlainWindow plain;
    plain.window.show();
    Flush();
    // The texts are ready; only setting and painting them is measured.
    std::vector<QString> texts[2];
    std::vector<QLabel*> results;
    for (std::size_t v = 0; v < 2; ++v) {
        const calc::ResultTexts computed = calc::FormatResults(
            calc::Calculate({.f = kFrequencies[v], .Du = 8, .Dl = 1.5, .Iu = 1, .Il = 0.96}), '.');
        for (const calc::ResultText& text : computed)
            texts[v].push_back(QString::fromStdString(text.text));
    }
    for (const QString& name : WindowShapes().resultLabels)
        results.push_back(plain.window.findChild<QLabel*>(name));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t v = i++ % 2;
        plain.frequency->setValue(kFrequencies[v]);
        for (std::size_t k = 0; k < results.size(); ++k)
            results[k]->setText(texts[v][k]);
        Flush();
    }
}
BENCHMARK(BM_Keystroke_StockFloor)->Unit(benchmark::kMicrosecond);

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Creation until the first paint has been done, then the heap the window holds.
template <typename MakeWindow> void StartUp(benchmark::State& state, MakeWindow make) {
    WindowShapes();
    std::size_t held = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        auto window = make();
        window->show();
        Flush();
        state.PauseTiming();
        held = HeapInUse() - before;
        window.reset();
        Flush();
        state.ResumeTiming();
    }
    state.counters["heap_bytes"] = static_cast<double>(held);
}

void BM_StartUp_Window(benchmark::State& state) {
    StartUp(state, [] { return std::make_unique<TfrmMain>(); });
}
BENCHMARK(BM_StartUp_Window)->Unit(benchmark::kMicrosecond);

void BM_StartUp_StockFloor(benchmark::State& state) {
    struct Holder {
        PlainWindow plain;
        void show() { plain.window.show(); }
    };
    StartUp(state, [] { return std::make_unique<Holder>(); });
}
BENCHMARK(BM_StartUp_StockFloor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
