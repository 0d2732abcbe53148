#include "form1.h"
#include "limits.h"
#include "messageservice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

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

// From the Return key in Points to the end of the repaint it causes, with
// 16 tow points: the calculation, the listing, the sketch and the painting.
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
    PaintCount count;
    surface->installEventFilter(&count);
    QCoreApplication::processEvents();

    for (auto _ : state) {
        const int before = count.paints;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(points, &press);
        QApplication::sendEvent(points, &release);
        // The repaint is asked for during the Enter and done by the event
        // loop; once the surface has been painted the whole sync is over.
        while (count.paints == before)
            QCoreApplication::processEvents();
    }
}
BENCHMARK(enterToPainted)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
const MedianLimit enterToPaintedLimit("enterToPainted", 1e-3);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
