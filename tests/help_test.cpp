#include "captionlabel.h"
#include "form1.h"
#include "help.h"
#include "helpwindows.h"
#include "offscreenraise.h"
#include "recordingmessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

QPushButton *helpButton(Form1 &main)
{
    return main.findChild<QPushButton *>(QStringLiteral("HelpButton"));
}

QLineEdit *circumference(Form1 &main)
{
    return main.findChild<QLineEdit *>(QStringLiteral("Circumference"));
}

QString listing(Form1 &main)
{
    return main.findChild<CaptionLabel *>(QStringLiteral("OutputLable"))->text();
}

QPushButton *closeButton(Help *help)
{
    return help->findChild<QPushButton *>(QStringLiteral("CloseHelp"));
}

QLabel *picture(Help *help)
{
    return help->findChild<QLabel *>(QStringLiteral("Picture1"));
}

// Closing by the close box is the window system sending a close; deletion
// follows on the next pass of the event loop.
void closeByCloseBox(QWidget *window)
{
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class HelpWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(helpWindows().isEmpty());
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }

    void TearDown() override
    {
        qDeleteAll(helpWindows());
    }

    Help *clickHelp()
    {
        QTest::mouseClick(helpButton(main), Qt::LeftButton);
        const auto windows = helpWindows();
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    RecordingMessages messages;
    Form1 main{&messages};
};

TEST_F(HelpWindowTest, NoWindowUntilHelpIsClicked)
{
    EXPECT_TRUE(helpWindows().isEmpty());
    QTest::keyClick(circumference(main), Qt::Key_Return);
    ASSERT_FALSE(listing(main).isEmpty());
    EXPECT_TRUE(helpWindows().isEmpty());
}

TEST_F(HelpWindowTest, FirstClickOpensTheStoredLayout)
{
    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));

    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->objectName(), "Help");
    EXPECT_EQ(help->windowTitle(), "Help");
    EXPECT_EQ(help->geometry(), QRect(78, 118, 451, 410));
    EXPECT_EQ(help->minimumSize(), help->maximumSize());
    const Qt::WindowFlags flags = help->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(help->windowType(), Qt::Window);

    QPushButton *close = closeButton(help);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    EXPECT_EQ(close->geometry(), QRect(200, 370, 71, 21));
    EXPECT_EQ(close->font().pixelSize(), 16);
    EXPECT_FALSE(close->isDefault());
    EXPECT_FALSE(close->autoDefault());
    EXPECT_EQ(QApplication::focusWidget(), close);

    QLabel *box = picture(help);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(0, 0, 451, 361));
    EXPECT_EQ(box->contentsRect(), QRect(2, 2, 447, 357));
}

TEST_F(HelpWindowTest, TabGoesBetweenCloseAndThePicture)
{
    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QPushButton *close = closeButton(help);
    ASSERT_EQ(QApplication::focusWidget(), close);

    QTest::keyClick(close, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), picture(help));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), picture(help));
}

// The notes are shown pixel for pixel from the inner corner of the box: the
// full width, and all rows but the lowest seven.
TEST_F(HelpWindowTest, PictureShowsTheNotesUnscaled)
{
    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    const QImage notes(QStringLiteral(":/usage-notes.bmp"));
    ASSERT_EQ(notes.size(), QSize(447, 364));

    QLabel *box = picture(help);
    const QImage shown = box->grab(box->contentsRect()).toImage().convertToFormat(notes.format());
    ASSERT_EQ(shown.size(), QSize(447, 357));
    EXPECT_EQ(shown, notes.copy(0, 0, 447, 357));
}

TEST_F(HelpWindowTest, ManyClicksLeaveOneWindow)
{
    Help *first = clickHelp();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(helpButton(main), Qt::LeftButton);
    ASSERT_EQ(helpWindows().size(), 1);
    EXPECT_EQ(helpWindows().first(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(HelpWindowTest, CloseHidesAndKeepsTheWindow)
{
    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    QPointer<Help> watch = help;

    QTest::mouseClick(closeButton(help), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(watch.isNull());
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(helpWindow(), help);
}

// Hidden with Close and shown again, the window is where it was hidden,
// whether or not the user had moved it.
TEST_F(HelpWindowTest, ShownAgainWhereItWasHidden)
{
    for (const QPoint movedTo : {QPoint(78, 118), QPoint(300, 40)}) {
        // QTest::toString hands over a new[] buffer; the sanitizer run sees a leak otherwise.
        const std::unique_ptr<char[]> place(QTest::toString(movedTo));
        SCOPED_TRACE(place.get());
        Help *help = clickHelp();
        ASSERT_NE(help, nullptr);
        help->move(help->pos() + movedTo - help->geometry().topLeft());
        const QRect before = help->geometry();
        ASSERT_EQ(before.topLeft(), movedTo);

        QTest::mouseClick(closeButton(help), Qt::LeftButton);
        ASSERT_FALSE(help->isVisible());
        EXPECT_EQ(clickHelp(), help);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->geometry(), before);
        delete help;
    }
}

// After the close box the window is gone; the next click builds a new one at
// the stored place with the focus on Close, however the old one was left.
TEST_F(HelpWindowTest, CloseBoxDestroysAndNextClickStartsAfresh)
{
    Help *old = clickHelp();
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(old));
    QPointer<Help> watch = old;
    old->move(old->pos() + QPoint(150, 90));
    QTest::keyClick(closeButton(old), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), picture(old));

    closeByCloseBox(old);
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(helpWindows().isEmpty());

    Help *fresh = clickHelp();
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fresh));
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(fresh->geometry(), QRect(78, 118, 451, 410));
    EXPECT_EQ(QApplication::focusWidget(), closeButton(fresh));
}

TEST_F(HelpWindowTest, CloseBoxOnAHiddenWindowAlsoDestroysIt)
{
    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    QPointer<Help> watch = help;
    QTest::mouseClick(closeButton(help), Qt::LeftButton);
    closeByCloseBox(help);
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(helpWindows().isEmpty());
    // The next use builds a new window, hidden until asked for, at the
    // stored place.
    Help *fresh = helpWindow();
    EXPECT_EQ(helpWindows(), QList<Help *>{fresh});
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_EQ(fresh->geometry(), QRect(78, 118, 451, 410));
}

TEST_F(HelpWindowTest, EscapeDoesNothing)
{
    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QPointer<Help> watch = help;
    for (QWidget *target : std::vector<QWidget *>{closeButton(help), picture(help)}) {
        SCOPED_TRACE(target->objectName().toStdString());
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(watch.isNull());
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), target);
    }
}

// The help window lies over the main window with the same left edge, a little
// lower, and leaves its Help button in sight.
TEST_F(HelpWindowTest, CoversTheMainWindowButNotItsHelpButton)
{
    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->geometry().left(), main.geometry().left());
    EXPECT_EQ(help->geometry().top(), main.geometry().top() + 8);
    const QRect button(helpButton(main)->mapToGlobal(QPoint(0, 0)), helpButton(main)->size());
    EXPECT_FALSE(help->geometry().intersects(button));
}

TEST_F(HelpWindowTest, MainWindowStaysUsableWhileHelpIsShown)
{
    QTest::keyClick(circumference(main), Qt::Key_Return);
    const QString before = listing(main);
    ASSERT_FALSE(before.isEmpty());

    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(main.isEnabled());
    // Opening the notes reads and changes nothing on the main window.
    EXPECT_EQ(listing(main), before);
    EXPECT_EQ(circumference(main)->text(), "306");

    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    circumference(main)->setFocus();
    circumference(main)->selectAll();
    QTest::keyClicks(circumference(main), "500");
    QTest::keyClick(circumference(main), Qt::Key_Return);
    EXPECT_NE(listing(main), before);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(help->isVisible());

    EXPECT_EQ(clickHelp(), help);
    EXPECT_TRUE(help->isVisible());
}

// Return and keypad Enter press whichever button has the focus: Help on the
// main window opens the notes, Close in them puts them away.
TEST_F(HelpWindowTest, ReturnAndEnterPressTheFocusedButton)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto &k : keys) {
        SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        circumference(main)->setFocus();
        for (int tab = 0; tab < 4; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), helpButton(main));

        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        ASSERT_EQ(helpWindows().size(), 1);
        Help *help = helpWindows().first();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        ASSERT_EQ(QApplication::focusWidget(), closeButton(help));

        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        EXPECT_FALSE(help->isVisible());
        EXPECT_EQ(helpWindows(), QList<Help *>{help});
        EXPECT_TRUE(main.isVisible());
    }
}

// Held down on Help, Return opens the notes once; its repeats reach Close,
// which now has the focus, and must not put them away again.
TEST_F(HelpWindowTest, AHeldReturnOpensTheNotesAndLeavesThemOpen)
{
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    helpButton(main)->setFocus();
    QTest::keyPress(helpButton(main), Qt::Key_Return);
    ASSERT_EQ(helpWindows().size(), 1);
    Help *help = helpWindows().first();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    ASSERT_EQ(QApplication::focusWidget(), closeButton(help));
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(closeButton(help), &repeat);
    }
    QTest::keyRelease(closeButton(help), Qt::Key_Return);
    EXPECT_TRUE(help->isVisible());
}

// How many times the window was told that its place in the stacking order
// changed: the offscreen platform keeps no order, but a window put on top
// still hears of it.
class StackingChanges : public QObject
{
public:
    explicit StackingChanges(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++count;
        return false;
    }
};

// The user has clicked the main window, so the notes lie behind it: Help
// brings them to the front, on top and active, with the keyboard where it
// was in them.
TEST_F(HelpWindowTest, HelpBringsTheNotesToTheFront)
{
    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(closeButton(help), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), picture(help));

    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_TRUE(help->isVisible());
    const StackingChanges raised(help);
    EXPECT_EQ(clickHelp(), help);
    EXPECT_EQ(raised.count, 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(QApplication::activeWindow(), help);
    EXPECT_EQ(QApplication::focusWidget(), picture(help));

    // Hidden and shown again: in front as well, the focus on Close, which
    // the click that hid the window gave it.
    QTest::mouseClick(closeButton(help), Qt::LeftButton);
    ASSERT_FALSE(help->isVisible());
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(clickHelp(), help);
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(QApplication::activeWindow(), help);
    EXPECT_EQ(QApplication::focusWidget(), closeButton(help));
}

// The window manager lets the user minimise the notes, though they have no
// minimise box: Help shows them again, as it does notes behind the main
// window.
TEST_F(HelpWindowTest, HelpBringsMinimisedNotesBack)
{
    Help *help = clickHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    help->showMinimized();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_TRUE(help->isMinimized());

    const StackingChanges raised(help);
    EXPECT_EQ(clickHelp(), help);
    EXPECT_FALSE(help->isMinimized());
    EXPECT_EQ(raised.count, 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(QApplication::focusWidget(), closeButton(help));
}

// The program's end: the event loop runs a script of user actions, one per
// pass, and the test notes after which action the program quit.
struct EndCase
{
    const char *name;
    std::vector<std::function<void(Form1 &)>> actions;
    int quitsAfter; // index into actions; -1: it must not quit by itself
};

void PrintTo(const EndCase &c, std::ostream *os) { *os << c.name; }

void clickHelpOf(Form1 &main) { QTest::mouseClick(helpButton(main), Qt::LeftButton); }
void clickClose(Form1 &) { QTest::mouseClick(closeButton(helpWindows().first()), Qt::LeftButton); }
void returnOnClose(Form1 &) { QTest::keyClick(closeButton(helpWindows().first()), Qt::Key_Return); }
void closeMain(Form1 &main) { main.close(); }
void closeHelpBox(Form1 &) { helpWindows().first()->close(); }

class ProgramEndTest : public ::testing::TestWithParam<EndCase>
{
protected:
    void TearDown() override { qDeleteAll(helpWindows()); }
};

TEST_P(ProgramEndTest, QuitsWhenTheLastShownWindowCloses)
{
    const EndCase &c = GetParam();
    RecordingMessages messages;
    Form1 main{&messages};
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    int done = -1;
    int quitAt = -2;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quitAt = done; });

    // A timer of the test's own, so that a step still pending when the
    // program quits dies with the test.
    QTimer step;
    step.setSingleShot(true);
    step.setInterval(0);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (done + 1 == int(c.actions.size())) {
            // Every action has run and the program is still there.
            QCoreApplication::exit(1);
            return;
        }
        c.actions[done + 1](main);
        ++done;
        // Let any quit that the action caused take effect before the next
        // action gets its turn.
        QCoreApplication::sendPostedEvents();
        step.start();
    });
    step.start();
    const int rc = QApplication::exec();
    QObject::disconnect(qApp, &QCoreApplication::aboutToQuit, nullptr, nullptr);

    if (c.quitsAfter < 0) {
        EXPECT_EQ(rc, 1) << "quit after action " << quitAt;
    } else {
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(quitAt, c.quitsAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramEndTest,
    ::testing::Values(
        EndCase{"NeverOpened", {closeMain, closeMain}, 0},
        EndCase{"ShownHelpOutlivesMain", {clickHelpOf, closeMain, closeHelpBox}, 2},
        EndCase{"ShownHelpAloneKeepsRunning", {clickHelpOf, closeMain}, -1},
        EndCase{"HiddenHelpDoesNotKeepItAlive", {clickHelpOf, clickClose, closeMain}, 2},
        EndCase{"HelpClosedByItsBoxFirst", {clickHelpOf, closeHelpBox, closeMain}, 2},
        EndCase{"CloseOnTheLastWindowEndsIt", {clickHelpOf, closeMain, clickClose}, 2},
        EndCase{"CloseOnAHelpShownAgainLast", {clickHelpOf, clickClose, clickHelpOf, closeMain, clickClose}, 4},
        EndCase{"ReturnOnCloseOnTheLastWindow", {clickHelpOf, closeMain, returnOnClose}, 2}),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char **argv)
{
    // The tests type numbers with a full stop.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    dropOffscreenRaiseWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
