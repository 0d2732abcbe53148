#include "byturns.h"
#include "floorwindow.h"
#include "form1.h"
#include "limits.h"
#include "messageservice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <chrono>
#include <functional>
#include <optional>

#include <benchmark/benchmark.h>

namespace {

class NoMessages : public MessageService
{
public:
    void show(QWidget *, const QString &) override {}
};

// Counts the paints of a widget, to see when a repaint has happened.
class PaintCount : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Pumps the event loop until the widget `count` watches has been painted
// again: the repaint asked for is done by the event loop, and once it has
// painted the whole sync is over.
double secondsToPainted(const PaintCount &count, const std::function<void()> &cause)
{
    const int before = count.paints;
    const auto start = std::chrono::steady_clock::now();
    cause();
    while (count.paints == before)
        QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// From the Return key in Points to the end of the repaint it causes, with
// 16 tow points: the calculation, the listing, the sketch and the painting;
// against a repaint of the floor window, the same size, taken by turns.
void enterToPainted(benchmark::State &state)
{
    NoMessages messages;
    Form1 form(&messages);
    form.show();
    auto *points = form.findChild<QLineEdit *>(QStringLiteral("Points"));
    auto *surface = form.findChild<QWidget *>(QStringLiteral("surface"));
    if (!points || !surface) {
        state.SkipWithError("the window has no Points field or no surface");
        return;
    }
    points->setText(QStringLiteral("16"));
    PaintCount formPaints;
    surface->installEventFilter(&formPaints);
    FloorWindow floor;
    floor.show();
    PaintCount floorPaints;
    floor.installEventFilter(&floorPaints);
    QCoreApplication::processEvents();

    const auto enter = [&] {
        return secondsToPainted(formPaints, [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(points, &press);
            QApplication::sendEvent(points, &release);
        });
    };
    const auto repaintFloor = [&] { return secondsToPainted(floorPaints, [&] { floor.update(); }); };
    ByTurns turns;
    for (auto _ : state) {
        turns.take([&] { return std::optional(enter()); }, [&] { return std::optional(repaintFloor()); });
        state.SetIterationTime(turns.lastWork());
    }
    turns.report(state, "enter_us", "floor_us", "ratio", 1e6);
}
BENCHMARK(enterToPainted)->Iterations(501)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Measured 4.9 to 5.5 times the floor's repaint on a busy machine, while the
// time alone went from 270 to 490 us; 7 leaves a quarter above the highest
// ratio seen, and a repaint or sketch a third slower is over it.
const CounterLimit enterToPaintedLimit("enterToPainted", "ratio", 7);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
