#include "form1.h"

#include "help.h"
#include "helpwindows.h"
#include "recordingmessages.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <iostream>

// Run by run-under-wm.sh on a display of its own under a real window manager,
// at the scale factor in QT_SCALE_FACTOR: there the frame is the window
// manager's, drawn round the window only once the window is mapped.
namespace {

constexpr int Timeout = 5000;

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(Timeout))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString property(WId window, const char *name)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QString::fromLatin1(name)});
}

QString rootProperty(const char *name)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(name)});
}

QList<int> numbers(const QString &text)
{
    QList<int> found;
    static const QRegularExpression number(QStringLiteral("(0x[0-9a-fA-F]+|\\d+)"));
    // "NAME(CARDINAL) = 1, 2" or "NAME(WINDOW): window id # 0x1, 0x2"
    int after = text.indexOf(QLatin1Char('='));
    if (after < 0)
        after = text.indexOf(QLatin1Char('#'));
    if (after < 0)
        return found;
    for (const auto &match : number.globalMatch(text.mid(after + 1)))
        found << match.captured(1).toInt(nullptr, 0);
    return found;
}

// What the X server itself says, in device pixels: the window manager's frame
// round the window, and where the inner area lies.
struct XPlace
{
    QMargins frame;
    QRect inner;
    bool viewable = false;
    QRect outer() const { return inner.marginsAdded(frame); }
};

XPlace xPlace(WId window)
{
    XPlace place;
    const QList<int> extents = numbers(property(window, "_NET_FRAME_EXTENTS"));
    if (extents.size() == 4)
        place.frame = QMargins(extents[0], extents[2], extents[1], extents[3]);
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    static const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)"));
    static const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
    static const QRegularExpression width(QStringLiteral("Width:\\s+(\\d+)"));
    static const QRegularExpression height(QStringLiteral("Height:\\s+(\\d+)"));
    place.inner = QRect(x.match(info).captured(1).toInt(), y.match(info).captured(1).toInt(),
                        width.match(info).captured(1).toInt(), height.match(info).captured(1).toInt());
    place.viewable = info.contains(QLatin1String("Map State: IsViewable"));
    return place;
}

// The screen's available area as the window manager tells it, in device pixels.
QRect workArea()
{
    const QList<int> area = numbers(rootProperty("_NET_WORKAREA"));
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

bool framed(QWidget &window)
{
    return !window.windowHandle()->frameMargins().isNull() && !xPlace(window.winId()).frame.isNull();
}

// Qt has caught up with the last move the window manager made.
bool settled(QWidget &window)
{
    const QPoint inner = xPlace(window.winId()).inner.topLeft();
    const QPoint seen = window.geometry().topLeft() * window.devicePixelRatio();
    return framed(window) && (seen - inner).manhattanLength() <= 2;
}

// Where the window manager has put the window, for the record of each run.
void report(const char *name, QWidget &window)
{
    const XPlace x = xPlace(window.winId());
    std::cout << name << " at scale " << qPrintable(qEnvironmentVariable("QT_SCALE_FACTOR")) << ": frame "
              << window.windowHandle()->frameGeometry().x() << "," << window.windowHandle()->frameGeometry().y()
              << " inner "
              << window.geometry().x() << "," << window.geometry().y() << " (device pixels: frame "
              << x.outer().x() << "," << x.outer().y() << " inner " << x.inner.x() << ","
              << x.inner.y() << ")\n";
}

// The title bar and the frame's corner lie on the available area, both as Qt
// and as the X server see it; at scale 1 the inner area is at its stored
// place, untouched.
void expectFrameOnScreen(QWidget &window, QPoint stored)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return framed(window); }, Timeout)) << "never framed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(window); }, Timeout)) << "Qt never caught up";
    const QRect area = window.screen()->availableGeometry();
    // The native window's frame, as the window manager last told it: the
    // widget's copy of the frame is only brought up to date by a later move.
    const QRect frame = window.windowHandle()->frameGeometry();
    EXPECT_GT(window.geometry().top(), frame.top()) << "no title bar";
    EXPECT_TRUE(area.contains(frame.topLeft())) << "frame at " << frame.x() << "," << frame.y();
    const XPlace x = xPlace(window.winId());
    EXPECT_GT(x.frame.top(), 0);
    const QRect outer = x.outer();
    EXPECT_TRUE(workArea().contains(outer.topLeft()))
        << "frame at " << outer.x() << "," << outer.y() << " device pixels";
    if (outer.height() <= workArea().height()) {
        EXPECT_TRUE(workArea().contains(outer)) << "frame down to " << outer.bottom() << " device pixels";
    }
    if (qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() == 1.0) {
        EXPECT_EQ(window.geometry().topLeft(), stored);
        EXPECT_EQ(x.inner.topLeft(), stored);
    } else {
        EXPECT_LE(std::abs(window.geometry().left() - stored.x()), 1) << "moved sideways";
    }
}

QList<WId> stacking()
{
    QList<WId> order;
    for (int id : numbers(rootProperty("_NET_CLIENT_LIST_STACKING")))
        order << WId(unsigned(id));
    return order;
}

WId activeWindow()
{
    const QList<int> active = numbers(rootProperty("_NET_ACTIVE_WINDOW"));
    return active.isEmpty() ? 0 : WId(unsigned(active.first()));
}

bool iconic(WId window)
{
    return property(window, "WM_STATE").contains(QLatin1String("Iconic"));
}

bool shownOnTop(QWidget &window)
{
    const WId id = window.winId();
    if (iconic(id) || !xPlace(id).viewable || property(id, "_NET_WM_STATE").contains(QLatin1String("HIDDEN")))
        return false;
    const QList<WId> order = stacking();
    return !order.isEmpty() && order.last() == id && activeWindow() == id;
}

class UnderWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    void TearDown() override
    {
        qDeleteAll(helpWindows());
    }

    Help *clickHelp()
    {
        QTest::mouseClick(main.findChild<QPushButton *>(QStringLiteral("HelpButton")), Qt::LeftButton);
        return helpWindow();
    }

    RecordingMessages messages;
    Form1 main{&messages};
};

TEST_F(UnderWindowManager, BothFramesStartOnTheScreen)
{
    {
        SCOPED_TRACE("main window");
        expectFrameOnScreen(main, QPoint(78, 110));
        report("main window", main);
    }
    Help *help = clickHelp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    {
        SCOPED_TRACE("help window");
        expectFrameOnScreen(*help, QPoint(78, 118));
        report("help window", *help);
    }
}

// Both the help window the window manager has minimised and the one the main
// window has covered come back on top, active, at a Help click.
TEST_F(UnderWindowManager, HelpBringsTheNotesBack)
{
    Help *help = clickHelp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownOnTop(*help); }, Timeout));

    run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(help->winId())});
    // As for the user, the program has seen it go before the next click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return iconic(help->winId()) && help->isMinimized(); }, Timeout))
        << "never minimised";
    clickHelp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownOnTop(*help); }, Timeout)) << "minimised notes stayed away";
    EXPECT_FALSE(help->isMinimized());

    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(main.winId())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownOnTop(main); }, Timeout));
    clickHelp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownOnTop(*help); }, Timeout)) << "covered notes stayed behind";
}

} // namespace

int main(int argc, char *argv[])
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
