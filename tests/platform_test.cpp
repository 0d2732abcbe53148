/*
 * Checks the custom widgets and the real message boxes through a live QApplication. The label and
 * surface tests read back geometry and state directly, while the button tests share a fixture that
 * shows a window and gives the button focus, so that simulated keys reach it. The message box
 * tests type into a Form1 whose Return key opens a modal box and blocks. BoxCloser must therefore
 * exist before that key is sent: its timer fires inside the box's own event loop, hands the box to
 * the test and closes it.
 */
#include "captionlabel.h"
#include "commandbutton.h"
#include "drawingsurface.h"
#include "form1.h"
#include "messageservice.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CaptionLabel, KeepsItsTextAndBreaksLinesAtCarriageReturns)
{
    QWidget window;
    CaptionLabel label(&window);
    label.move(40, 260);
    const QString text = QStringLiteral("1..  88.8079\r\r12/2..86.0863\r\r7..  27.8065");
    label.setText(text);
    EXPECT_EQ(label.text(), text);
    // Four carriage returns make five lines; each doubled one leaves an empty line, which still
    // counts towards the height below.
    EXPECT_EQ(label.lines(),
              (QStringList{"1..  88.8079", "", "12/2..86.0863", "", "7..  27.8065"}));

    // It grows and shrinks with its text, its top-left corner where it was.
    const QFontMetrics metrics(label.font());
    EXPECT_EQ(label.pos(), QPoint(40, 260));
    EXPECT_EQ(label.height(), 5 * metrics.lineSpacing());
    // The widest line alone sets the width.
    EXPECT_EQ(label.width(), metrics.horizontalAdvance(QStringLiteral("12/2..86.0863")));
    label.setText(QStringLiteral("7..  27.8065"));
    EXPECT_EQ(label.pos(), QPoint(40, 260));
    EXPECT_EQ(label.height(), metrics.lineSpacing());
}

TEST(CaptionLabel, ShowsMarkupAsPlainText)
{
    CaptionLabel label;
    label.setText(QStringLiteral("<b>1</b>"));
    EXPECT_EQ(label.lines(), QStringList{"<b>1</b>"});
    // Were the tags interpreted, they would vanish from the display and the label would be
    // narrower than the literal text.
    EXPECT_EQ(label.width(), QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("<b>1</b>")));
}

TEST(DrawingSurface, TracksTheDrawingPosition)
{
    DrawingSurface surface;
    EXPECT_TRUE(surface.isBlank());
    // A circle leaves the drawing position at its centre, not on its edge.
    surface.circle({4150, 4275}, 1200);
    EXPECT_EQ(surface.position(), (TwipPoint{4150, 4275}));
    surface.setPoint({3949.43f, 2775});
    EXPECT_EQ(surface.position(), (TwipPoint{3949.43f, 2775}));
    surface.print(QStringLiteral("1"));
    // A new line: back to the left edge, one line of the font lower.
    EXPECT_EQ(surface.position().x, 0);
    // Positions are in twips and font metrics in pixels, at 12 twips a pixel: a line spacing of 15
    // pixels would move y from 2775 to 2955.
    EXPECT_EQ(surface.position().y, 2775 + 12 * QFontMetrics(surface.font()).lineSpacing());
    EXPECT_FALSE(surface.isBlank());
    surface.clear();
    EXPECT_TRUE(surface.isBlank());
    EXPECT_EQ(surface.position(), (TwipPoint{0, 0}));
}

TEST(DrawingSurface, TakesNoClicksOrFocus)
{
    DrawingSurface surface;
    EXPECT_TRUE(surface.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(surface.focusPolicy(), Qt::NoFocus);
}

class CommandButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.show();
        QApplication::setActiveWindow(&window);
        // Keyboard focus takes effect only in the active window, so activation has to come before
        // setFocus().
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        button.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &button);
    }

    QWidget window;
    // Declared after the window, so destroyed before it: the button leaves its parent first and
    // the window never tries to delete a member.
    CommandButton button{QStringLiteral("Go"), &window};
    QSignalSpy clicks{&button, &QPushButton::clicked};
};

TEST_F(CommandButtonTest, TheKeysThatPressTheFocusedButton)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Space, Qt::NoModifier, 1},
        {Qt::Key_A, Qt::NoModifier, 0},
        {Qt::Key_Escape, Qt::NoModifier, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // The spy accumulates signals, so each case starts from an empty list.
        clicks.clear();
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_EQ(clicks.count(), c.clicks);
        // The next key goes to whichever widget has focus; a key that moved it would spoil the
        // cases after it.
        EXPECT_EQ(QApplication::focusWidget(), &button);
    }
    // QPushButton clicks on Return when either flag is set; with both off, the presses above rest
    // on neither.
    EXPECT_FALSE(button.isDefault());
    EXPECT_FALSE(button.autoDefault());
}

// A held key sends repeated presses; only the first one counts.
TEST_F(CommandButtonTest, AHeldReturnPressesOnce)
{
    QTest::keyPress(&button, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as auto-repeat, which QTest::keyPress() does not do.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(&button, &repeat);
    }
    QTest::keyRelease(&button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
}

// While it lives, shows every real message box that comes up to inspect, then
// closes the box as a user would: Enter on its OK button.
class BoxCloser
{
public:
    explicit BoxCloser(std::function<void(QMessageBox *)> inspect)
    {
        m_timer.setInterval(10);
        // The connection ends with m_timer, a member, so the captured this cannot outlive the
        // object. Whatever inspect captures by reference must outlive the closer.
        QObject::connect(&m_timer, &QTimer::timeout, [this, inspect = std::move(inspect)] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Ticks with no message box up do nothing, so the closer can start early and wait.
            if (!box)
                return;
            ++boxes;
            // Inspection comes before the key, while the box is still open and laid out.
            inspect(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        m_timer.start();
    }

    int boxes = 0;

private:
    QTimer m_timer;
};

TEST(MessageBox, RangeMessageIsAModalBoxWithOkOnly)
{
    Form1 form;  // with real message boxes
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto *points = form.findChild<QLineEdit *>(QStringLiteral("Points"));

    QString title, text;
    // Icon and button count start at values the checks below reject, so a box that was never
    // inspected cannot pass.
    QMessageBox::Icon icon = QMessageBox::Question;
    qsizetype buttons = -1;
    BoxCloser closer([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->findChild<QDialogButtonBox *>()->buttons().size();
    });

    // Selects the present text, so the typed digit replaces it instead of being added to it.
    QTest::keyClick(points, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(points, QStringLiteral("5"));
    QTest::keyClick(points, Qt::Key_Return);  // returns once the box is closed

    EXPECT_EQ(closer.boxes, 1);
    EXPECT_EQ(title, "zurvel");
    EXPECT_EQ(text, "Subscript out of range");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The rejected entry stays in the field.
    EXPECT_EQ(points->text(), "5");
}

// A pasted page and a line of letters: each box lies on the screen, its OK
// button too.
TEST(MessageBox, ALongTextsMessageFitsTheScreen)
{
    Form1 form;  // with real message boxes
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto *circumference = form.findChild<QLineEdit *>(QStringLiteral("Circumference"));

    // The first text is 20000 characters with spaces to wrap at; the second is a single word of
    // 3000 letters with no place to break.
    for (const QString &text : {QStringLiteral("abc ").repeated(5000), QString(3000, u'a')}) {
        SCOPED_TRACE(text.left(8).toStdString());
        QRect screen, place, ok;
        // A new closer for each text, so its count starts again at 0.
        BoxCloser closer([&](QMessageBox *box) {
            screen = box->screen()->availableGeometry();
            place = box->frameGeometry();
            const QWidget *button = box->button(QMessageBox::Ok);
            // A child's own position is relative to its parent, so the corner is mapped to global
            // coordinates to compare with the screen.
            ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        });
        QApplication::clipboard()->setText(text);
        QTest::keyClick(circumference, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(circumference, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(circumference, Qt::Key_Return);  // returns once the box is closed

        EXPECT_EQ(closer.boxes, 1);
        // contains() is false for a null rectangle, so these checks also fail if no box was
        // inspected.
        EXPECT_TRUE(screen.contains(place)) << place.width() << " x " << place.height();
        EXPECT_TRUE(screen.contains(ok));
    }
}

} // namespace
