/*
 * Drives the main window with key presses on its named fields and checks the listing, the sketch,
 * the stored inputs and the recorded messages. Enter in a field reads all four fields but holds
 * only that field's own value to its narrow range; the others meet just the limits of the
 * calculation, and many tests here turn on that difference. Expected listings come from the core
 * through expectedListing(), so most tests check the window's wiring, while one worked listing
 * pins the numbers themselves. Tests that loop over cases build a new window for each case but
 * share one message record, which they must clear.
 */
#include "form1.h"

#include "captionlabel.h"
#include "drawingsurface.h"
#include "listing.h"
#include "recordingmessages.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Parses in the C locale, whatever the default locale is. A text that gives no number must not be
// passed, since the result is dereferenced unchecked.
Currency number(const char *text)
{
    return *Currency::fromText(QString::fromLatin1(text), QLocale::c());
}

// Gives a test a shown and active window with its initial texts. A window that a test builds
// itself is not shown; keys still reach its fields because QTest sends them straight to the named
// widget.
class Form1Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<Form1>(&messages);
        form->show();
        QApplication::setActiveWindow(form.get());
        // QApplication::focusWidget() gives null while no window is active, so the tests that
        // follow the focus depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The names are the widgets' object names, in the window's own spelling. A name that matches
    // nothing gives null, which the helpers below do not expect.
    QLineEdit *field(const char *name) { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QString listing() { return form->findChild<CaptionLabel *>(QStringLiteral("OutputLable"))->text(); }
    DrawingSurface *surface() { return form->findChild<DrawingSurface *>(QStringLiteral("surface")); }

    // Replaces the field's text as a user would, without pressing Enter.
    void type(const char *name, const char *text)
    {
        QLineEdit *edit = field(name);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // An empty text sends no keys and would leave the selected text standing, so Backspace
        // deletes it instead.
        if (*text)
            QTest::keyClicks(edit, QString::fromLatin1(text));
        else
            QTest::keyClick(edit, Qt::Key_Backspace);
    }

    // Replaces the field's text with the clipboard's, as a user pastes.
    void paste(const char *name, const QString &text)
    {
        // Unlike type(), which takes Latin-1 and sends key after key, this can carry line breaks,
        // accents and characters beyond 16 bits, and very long texts in one step.
        QApplication::clipboard()->setText(text);
        QLineEdit *edit = field(name);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    // Enter goes to the field just typed in, so the new value meets that field's range check. To
    // get a value past that check, a test uses type() and presses Enter in another field.
    void enter(const char *name, const char *text)
    {
        type(name, text);
        QTest::keyClick(field(name), Qt::Key_Return);
    }

    // What the core lists for these inputs.
    static QString expectedListing(const char *circumference, const char *height, const char *displacement,
                                   const char *towPoints)
    {
        // The order is that of the members of Inputs: circumference, height, displacement, tow
        // points. The arguments are plain numbers with a full stop, even where the field shows
        // \".75\".
        const Inputs inputs{number(circumference), number(height), number(displacement), number(towPoints)};
        // The result is used without a look at its failure, so only inputs that the core can
        // calculate may be passed.
        const Result<Calculation> c = calculate(inputs);
        return listingText(c->lengths, c->derived.vsteps, inputs.towPoints);
    }

    // Declared before the form that is given its address, so it is destroyed after it.
    RecordingMessages messages;
    // Assigning a new window builds it before the old one is deleted, so for a moment both exist
    // and share the message record.
    std::unique_ptr<Form1> form;
};

TEST_F(Form1Test, WindowHasItsStoredSettings)
{
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->windowTitle(), "Quorvane");
    EXPECT_EQ(form->geometry(), QRect(78, 110, 486, 586));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), QSize(486, 586));
    EXPECT_EQ(form->maximumSize(), QSize(486, 586));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->isWindow());
    const QList<QSize> iconSizes = form->windowIcon().availableSizes();
    EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
    EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));
    EXPECT_EQ(QFontInfo(form->font()).pixelSize(), 20);
}

// The fields are made while the window's font stands in for the
// application's; every other window, and every message box, still gets the
// font the application had.
TEST_F(Form1Test, BuildingTheWindowLeavesTheApplicationFontAsItWas)
{
    const QFont standard = QApplication::font();
    // Family, size and slant are set apart from the usual ones, so that a font left behind by the
    // window's construction would show in the comparisons.
    QFont distinct(QStringLiteral("DejaVu Serif"));
    distinct.setPixelSize(23);
    distinct.setItalic(true);
    QApplication::setFont(distinct);
    // A desktop theme may give message boxes a face of their own.
    QFont messageBoxFont(QStringLiteral("DejaVu Sans Mono"));
    messageBoxFont.setPixelSize(19);
    // Must come after the general font: setting a font without a class name drops the fonts set
    // for single classes.
    QApplication::setFont(messageBoxFont, "QMessageBox");
    const QFont applicationFont = QApplication::font();
    const QFont fieldFont = QApplication::font("QLineEdit");
    const QFont messageFont = QApplication::font("QMessageBox");

    form = std::make_unique<Form1>(&messages);
    const QFont afterApplication = QApplication::font();
    const QFont afterField = QApplication::font("QLineEdit");
    const QFont afterMessage = QApplication::font("QMessageBox");
    // Restored before the checks, once the fonts to compare have been copied. This one call also
    // removes the font set for QMessageBox, so later tests start from the usual fonts.
    QApplication::setFont(standard);

    EXPECT_EQ(afterApplication, applicationFont);
    // Comparing two QFont objects leaves out the resolve mask, which records the attributes that
    // were set explicitly and so decides what a widget inherits. A changed mask would pass the
    // comparison above.
    EXPECT_EQ(afterApplication.resolveMask(), applicationFont.resolveMask());
    EXPECT_EQ(QFontInfo(afterApplication).family(), QFontInfo(applicationFont).family());
    EXPECT_EQ(afterField, fieldFont);
    EXPECT_EQ(afterMessage, messageFont);
    EXPECT_EQ(afterMessage, messageBoxFont);
}

// The position and height in place are exact, while the width is a minimum. The alignment is
// compared in full for labels, only for its right-hand flag for fields, and not at all for the
// button, whose entry is empty.
struct ControlCase
{
    const char *name;
    const char *text;
    QRect place;
    int fontPixels;
    Qt::Alignment alignment;
};

TEST_F(Form1Test, ControlsHaveTheirPlacesTextsAndFonts)
{
    const Qt::Alignment top = Qt::AlignTop;
    const ControlCase cases[] = {
        {"Circumference", "306", {150, 140, 51, 31}, 13, Qt::AlignRight},
        {"Hight", "25", {340, 140, 51, 31}, 13, Qt::AlignRight},
        {"Displacement", ".75", {340, 190, 51, 31}, 13, Qt::AlignRight},
        {"Points", "12", {150, 190, 51, 31}, 13, Qt::AlignRight},
        {"CircLable", "Circumference", {20, 140, 111, 31}, 17, Qt::AlignHCenter | top},
        {"BridleLable", "Bridle Hight", {210, 140, 121, 31}, 17, Qt::AlignLeft | top},
        {"ToeLable", "Tow Points", {20, 190, 121, 31}, 17, Qt::AlignLeft | top},
        {"DispLable", "Displacement", {210, 190, 121, 31}, 17, Qt::AlignLeft | top},
        {"Titletext1", "Velloran", {10, 20, 231, 61}, 60, Qt::AlignLeft | Qt::AlignVCenter},
        {"Titletext2", "Bridle Calculator", {190, 90, 151, 21}, 20, Qt::AlignLeft | top},
        {"ResultsLable", "Bridle Lengths:", {20, 230, 111, 21}, 17, Qt::AlignLeft | top},
        {"HelpButton", "Help", {390, 550, 81, 26}, 16, {}},
    };
    for (const ControlCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto *widget = form->findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        // A caption wider than its stored place in the face in use widens
        // its label; nothing else moves.
        EXPECT_EQ(widget->pos(), c.place.topLeft());
        EXPECT_EQ(widget->height(), c.place.height());
        EXPECT_GE(widget->width(), c.place.width());
        // A face the system lacks still comes at its pixel size.
        EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), c.fontPixels);
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            EXPECT_EQ(edit->text(), c.text);
            EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            EXPECT_EQ(label->text(), c.text);
            // The label is at least as wide as its text in the face actually in use, so a
            // substitute font cannot cut a caption off.
            EXPECT_GE(label->width(), QFontMetricsF(label->font()).horizontalAdvance(label->text()));
            EXPECT_EQ(label->alignment(), c.alignment);
            EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            EXPECT_EQ(button->text(), c.text);
        }
    }

    auto *output = form->findChild<CaptionLabel *>(QStringLiteral("OutputLable"));
    ASSERT_NE(output, nullptr);
    // Only the position is fixed, because the label's size follows the listing.
    EXPECT_EQ(output->pos(), QPoint(40, 260));
    EXPECT_EQ(QFontInfo(output->font()).pixelSize(), 15);

    auto *icon = form->findChild<QLabel *>(QStringLiteral("Icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->geometry(), QRect(370, 10, 104, 104));
    EXPECT_EQ(icon->pixmap().size(), QSize(100, 100));
    // The frame takes 2 pixels on each side, 104 - 2 * 2 = 100, so the picture fills the inside
    // exactly.
    EXPECT_EQ(icon->contentsRect(), QRect(2, 2, 100, 100));
}

TEST_F(Form1Test, StartsWithDefaultsAndNothingComputed)
{
    EXPECT_EQ(QApplication::focusWidget(), field("Circumference"));
    EXPECT_TRUE(listing().isEmpty());
    EXPECT_TRUE(surface()->isBlank());
    // The initial texts are already stored as values before the first Enter, although nothing has
    // been calculated from them.
    const Inputs values = form->inputs();
    EXPECT_EQ(values.circumference, number("306"));
    EXPECT_EQ(values.height, number("25"));
    EXPECT_EQ(values.displacement, number("0.75"));
    EXPECT_EQ(values.towPoints, number("12"));
    EXPECT_TRUE(form->lengths().empty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(Form1Test, TypingWithoutEnterOnlyEditsTheField)
{
    // The keys land after the initial \"12\", and the letter is accepted: the field does not
    // filter what is typed. The stored count stays 12 until an Enter reads the field.
    QTest::keyClicks(field("Points"), QStringLiteral("4x"));
    EXPECT_EQ(field("Points")->text(), "124x");
    EXPECT_EQ(field("Hight")->text(), "25");
    EXPECT_EQ(form->inputs().towPoints, number("12"));
    EXPECT_TRUE(listing().isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(Form1Test, TabVisitsTheFieldsAndTheButtonInOrder)
{
    // The walk starts from Circumference, which has the focus at first, and both lists end there,
    // so the step that wraps round is covered in both directions.
    const QStringList forward{"Hight", "Displacement", "Points", "HelpButton", "Circumference"};
    for (const QString &name : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }
    const QStringList backward{"HelpButton", "Points", "Displacement", "Hight", "Circumference"};
    for (const QString &name : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }
}

TEST_F(Form1Test, EnterAndEscapeNeverPressHelp)
{
    // In a QDialog, Enter can press an auto-default button and Escape closes the window. Neither
    // may happen here, nor may Alt+H work as an access key of Help.
    QSignalSpy clicks(form->findChild<QPushButton *>(QStringLiteral("HelpButton")), &QPushButton::clicked);
    for (const char *name : {"Circumference", "Hight", "Displacement", "Points"}) {
        SCOPED_TRACE(name);
        field(name)->setFocus();
        QTest::keyClick(field(name), Qt::Key_Return);
        QTest::keyClick(field(name), Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(field(name), Qt::Key_Escape);
        QTest::keyClick(field(name), Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), field(name));
    }
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(form->isVisible());
    // The keys did reach the fields: each Enter calculated.
    EXPECT_EQ(listing(), expectedListing("306", "25", "0.75", "12"));
}

// The keypad's Enter has a key code of its own, Key_Enter rather than Key_Return, so handling one
// does not cover the other.
TEST_F(Form1Test, KeypadEnterCalculatesLikeReturn)
{
    QTest::keyClick(field("Hight"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(listing(), expectedListing("306", "25", "0.75", "12"));
    EXPECT_FALSE(surface()->isBlank());
}

struct EntryCase
{
    const char *field;
    const char *text;
    bool passes;
};

TEST_F(Form1Test, EachBoundPassesAndJustOutsideIsRefusedOnce)
{
    // The ranges, bounds included, are 6 to 16 for Points, 1 to 20000 for Circumference, 1 to 100
    // for Hight and 0.01 to 0.99 for Displacement. Fractions inside a range pass, so 6.5 tow
    // points are accepted.
    const EntryCase cases[] = {
        {"Points", "6", true},         {"Points", "16", true},          {"Points", "5", false},
        {"Points", "17", false},       {"Points", "5.9999", false},     {"Points", "16.0001", false},
        {"Points", "6.5", true},       {"Points", "7", true},           {"Points", "16.00004", true},
        {"Circumference", "1", true},  {"Circumference", "20000", true}, {"Circumference", "0", false},
        {"Circumference", "-5", false}, {"Circumference", "20001", false}, {"Hight", "1", true},
        {"Hight", "100", true},        {"Hight", "101", false},         {"Hight", "0.9999", false},
        {"Displacement", "0.01", true}, {"Displacement", "0.99", true}, {"Displacement", ".75", true},
        {"Displacement", "0", false},  {"Displacement", "0.991", false}, {"Displacement", "1", false},
        {"Displacement", "0.0099", false},
    };
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        // A new window brings back the initial texts. Otherwise a value refused in one case would
        // still stand in its field and be read in the next.
        form = std::make_unique<Form1>(&messages);
        messages.shown.clear();
        // A calculation first, so a refusal has a listing to keep.
        QTest::keyClick(field("Circumference"), Qt::Key_Return);
        const QString before = listing();
        ASSERT_FALSE(before.isEmpty());

        enter(c.field, c.text);
        const Inputs values = form->inputs();
        if (c.passes) {
            EXPECT_TRUE(messages.shown.isEmpty());
            // Gives the case's text for the field under test and the initial value for the other
            // three, so one expression serves every field.
            const auto text = [&](const char *name, const char *fallback) {
                return std::string(name) == c.field ? c.text : fallback;
            };
            EXPECT_EQ(listing(), expectedListing(text("Circumference", "306"), text("Hight", "25"),
                                                 text("Displacement", "0.75"), text("Points", "12")));
        } else {
            // The list must hold exactly one message, so a refusal reported twice fails as well.
            EXPECT_EQ(messages.shown, QStringList{"Subscript out of range"});
            EXPECT_EQ(listing(), before);
            // The refused value was stored all the same.
            const Currency stored = std::string(c.field) == "Points"          ? values.towPoints
                                    : std::string(c.field) == "Circumference" ? values.circumference
                                    : std::string(c.field) == "Hight"         ? values.height
                                                                               : values.displacement;
            // After \"5\" in Points, the stored count is 5 while the listing still shows the
            // result for 12. Code that reads inputs() must not take its values for those of the
            // last listing.
            EXPECT_EQ(stored, number(c.text));
        }
        EXPECT_EQ(field(c.field)->text(), c.text);
    }
}

TEST_F(Form1Test, FourDecimalsDecideTheRange)
{
    // Beyond four decimals the value is rounded before the range is checked: 16.00004 becomes 16
    // and passes, while 16.0001 stays above 16 and is refused. Half of 16 gives the 8 steps.
    enter("Points", "16.00004");
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(form->inputs().towPoints, number("16"));
    EXPECT_EQ(form->derived().vsteps, number("8"));
}

TEST_F(Form1Test, RefusedCountIsUsedByEnterInAnotherField)
{
    enter("Points", "30");
    EXPECT_EQ(messages.shown, QStringList{"Subscript out of range"});
    EXPECT_TRUE(listing().isEmpty());
    // No calculation has succeeded yet in this window, so the refusal leaves the listing and the
    // sketch empty.
    EXPECT_TRUE(surface()->isBlank());

    QTest::keyClick(field("Hight"), Qt::Key_Return);
    // Still the one message from before: Enter in Hight does not hold the count to the range of
    // Points.
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(form->derived().vsteps, number("15"));
    // With 30 tow points there are 30 / 2 = 15 steps from the top to the bottom, and a length at
    // both ends of them makes 16. Tow points 30 and 2 share one entry, as the two sides of the
    // ring mirror each other.
    EXPECT_EQ(form->lengths().size(), 16u);
    EXPECT_EQ(listing(), expectedListing("306", "25", "0.75", "30"));
    EXPECT_TRUE(listing().contains(QStringLiteral("30/2..")));
}

TEST_F(Form1Test, FieldKeepsItsTextAsTyped)
{
    // The leading zero stays in the field although the value is 16: the window reads the text and
    // does not write it back in a tidied form.
    enter("Points", "016");
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(field("Points")->text(), "016");
    EXPECT_EQ(form->inputs().towPoints, number("16"));
}

TEST_F(Form1Test, InitialValuesGiveTheWorkedListing)
{
    QTest::keyClick(field("Circumference"), Qt::Key_Return);
    // Tow points at the same height share a line, and their numbers add up to 12 + 2 = 14. The top
    // and bottom points, 1 and 7, stand alone with one length. Zeros at the end are dropped, as in
    // 35.354.
    const QString expected = QStringLiteral(
        "1..  88.8079\r\r12/2..86.0863      86.0863\r\r11/3..78.1624      78.1624\r\r"
        "10/4..65.8084      65.8084\r\r9/5..50.5166      50.5166\r\r8/6..35.354      35.354\r\r7..  27.8065");
    EXPECT_EQ(listing(), expected);
    auto *output = form->findChild<CaptionLabel *>(QStringLiteral("OutputLable"));
    // Seven entries with a double break between them make 7 + 6 empty lines = 13.
    EXPECT_EQ(output->lines().size(), 13);
    EXPECT_EQ(output->pos(), QPoint(40, 260));
    // The label grows with its text, so the listing is not cut at the label's own edge.
    EXPECT_EQ(output->size(), output->sizeHint());
    // 306 / (2 * 3.142) = 48.6951; with a more exact pi it would be 48.7014. The offset is 0.75 of
    // that, 36.5213, and the length at tow point 7 follows as the root of 25² + (48.6951 -
    // 36.5213)², which is 27.8065.
    EXPECT_EQ(form->derived().radius, number("48.6951"));
    EXPECT_EQ(form->derived().offset, number("36.5213"));
}

// The field is named by its object name, but the message begins with the caption beside it:
// \"Hight\" is reported as \"Bridle Hight\" and \"Points\" as \"Tow Points\".
struct BadTextCase
{
    const char *field;
    const char *text;
    const char *message;
};

// Text that gives no number: one message naming the field by its label and
// saying what is wrong; nothing else changes.
TEST_F(Form1Test, TextThatIsNoNumberIsReportedAndChangesNothing)
{
    // The cases are an empty field, letters, an exponent and too many digits. Exponents are not
    // read at all, so \"1e400\" is reported as no number and not as too large.
    const BadTextCase cases[] = {
        {"Hight", "", "Bridle Hight: The field is empty; type a number."},
        {"Circumference", "abc", "Circumference: \"abc\" is not a number; type digits, with \".\" before any decimals."},
        {"Displacement", "1e400", "Displacement: \"1e400\" is not a number; type digits, with \".\" before any decimals."},
        {"Points", "12345678901234567890", "Tow Points: \"12345678901234567890\" is too large a number for this calculator."},
    };
    for (const BadTextCase &c : cases) {
        // In its own field, and met by the re-reading of all four fields.
        const char *other = std::string(c.field) == "Hight" ? "Points" : "Hight";
        for (const char *enteredIn : {c.field, other}) {
            SCOPED_TRACE(std::string(c.field) + " \"" + c.text + "\", Enter in " + enteredIn);
            form = std::make_unique<Form1>(&messages);
            QTest::keyClick(field("Circumference"), Qt::Key_Return);
            // Listing, sketch and values are taken after a calculation that succeeded, so there is
            // something a failed Enter could spoil.
            const QString before = listing();
            const QImage drawing = surface()->grab().toImage();
            const Inputs values = form->inputs();
            messages.shown.clear();

            type(c.field, c.text);
            QTest::keyClick(field(enteredIn), Qt::Key_Return);
            EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(listing(), before);
            // Compared pixel by pixel, since the listing could stay the same while the sketch was
            // cleared or drawn anew.
            EXPECT_EQ(surface()->grab().toImage(), drawing);
            EXPECT_EQ(field(c.field)->text(), c.text);
            EXPECT_EQ(form->inputs().circumference, values.circumference);
            EXPECT_EQ(form->inputs().towPoints, values.towPoints);
        }
    }
}

// Far beyond the toolkit's default cut at 32767 characters.
TEST_F(Form1Test, APastedTextIsReadWholeHoweverLong)
{
    // The digits that matter stand at the very end, behind the zeros. Cut at 32767 characters,
    // either text would be nothing but zeros and would be refused as out of range.
    const std::pair<const char *, QString> cases[] = {
        {"Circumference", QString(39990, u'0') + QStringLiteral("306")},
        {"Hight", QString(100000, u'0') + QStringLiteral("25.5")},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        form = std::make_unique<Form1>(&messages);
        messages.shown.clear();
        paste(name, text);
        EXPECT_EQ(field(name)->text(), text);
        QTest::keyClick(field(name), Qt::Key_Return);
        EXPECT_EQ(messages.shown, QStringList());
        const bool circumference = std::string(name) == "Circumference";
        EXPECT_EQ(circumference ? form->inputs().circumference : form->inputs().height,
                  number(circumference ? "306" : "25.5"));
        EXPECT_EQ(listing(), expectedListing("306", circumference ? "25" : "25.5", "0.75", "12"));
    }
}

// The caption and the quoted part are kept apart from the fixed wording, from which tooLarge picks
// one of two endings.
struct LongTextCase
{
    const char *field;
    const char *caption;
    QString text;
    QString quoted; // what the message quotes of it
    bool tooLarge = false;
};

// A message quotes only the start of a long text, so that its box fits the
// screen; the rest of the message is the one a short text gets.
TEST_F(Form1Test, AMessageQuotesOnlyTheStartOfALongText)
{
    const QString notANumber = QStringLiteral(" is not a number; type digits, with \".\" before any decimals.");
    const QString tooLarge = QStringLiteral(" is too large a number for this calculator.");
    const QString ellipsis(QChar(0x2026));
    const QString smile = QString::fromUtf8("\U0001F600");
    // The limit is 40 characters, counted as whole code points: 39 letters and the smile take 41
    // units and still fit. Forty x's are quoted in full, and the forty-first brings the ellipsis.
    // Spaces at the cut are dropped, so ten times \"abc \" ends in \"abc\". Where the fortieth
    // character carries an accent, the cut moves back before it and leaves 39.
    const LongTextCase cases[] = {
        {"Circumference", "Circumference", QStringLiteral("abc ").repeated(5000),
         QStringLiteral("abc ").repeated(10).trimmed() + ellipsis},
        {"Circumference", "Circumference", QString(3000, u'a'), QString(40, u'a') + ellipsis},
        {"Hight", "Bridle Hight", QString(40, u'x'), QString(40, u'x')},
        {"Hight", "Bridle Hight", QString(41, u'x'), QString(40, u'x') + ellipsis},
        // The fortieth character lies beyond the 16-bit range, in two units.
        {"Displacement", "Displacement", QString(39, u'a') + smile + QStringLiteral("bbb"),
         QString(39, u'a') + smile + ellipsis},
        // An accent is never cut from its letter.
        {"Displacement", "Displacement", QString(39, u'a') + QString::fromUtf8("e\u0301zzz"),
         QString(39, u'a') + ellipsis},
        {"Points", "Tow Points", QString(20000, u'9'), QString(40, u'9') + ellipsis, true},
        // Line breaks, which the field shows as spaces.
        {"Hight", "Bridle Hight", QStringLiteral("12\n34\r\n5"), QStringLiteral("12 34  5")},
        {"Hight", "Bridle Hight", (QStringLiteral("1") + QString(19, u'\n')).repeated(200),
         QStringLiteral("1") + QString(19, u' ') + QStringLiteral("1") + ellipsis},
    };
    for (const LongTextCase &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.left(50).toStdString());
        form = std::make_unique<Form1>(&messages);
        messages.shown.clear();
        paste(c.field, c.text);
        QTest::keyClick(field(c.field), Qt::Key_Return);
        EXPECT_EQ(messages.shown, QStringList{QString::fromLatin1(c.caption) + QStringLiteral(": \"") + c.quoted +
                                              QStringLiteral("\"") + (c.tooLarge ? tooLarge : notANumber)});
    }
}

struct CoreFailureCase
{
    // Several fields, because the last case needs three unusual values at once to bring a line's
    // length down to nothing.
    std::vector<std::pair<const char *, const char *>> typed; // without Enter
    // Must be a field whose own text is within its range. Pressed in a field holding one of the
    // out-of-range values, Enter would stop at \"Subscript out of range\" and never reach the
    // calculation.
    const char *enterIn;
    const char *message;
};

// Values that reach the calculation unchecked and that it cannot carry.
TEST_F(Form1Test, CalculationFailuresAreReportedAndLeaveTheLastResult)
{
    const CoreFailureCase cases[] = {
        {{{"Points", "0"}}, "Hight", "Tow Points: There must be more than 0 tow points."},
        {{{"Points", "-4"}}, "Circumference", "Tow Points: There must be more than 0 tow points."},
        {{{"Circumference", "900000000000000"}}, "Hight", "Circumference: The value is too large to calculate with."},
        {{{"Hight", "0.005"}, {"Circumference", "1"}, {"Displacement", "0.9865"}},
         "Points",
         "Bridle Hight: The height is too small for this ring and displacement: a line would have no length."},
    };
    for (const CoreFailureCase &c : cases) {
        SCOPED_TRACE(std::string(c.typed.front().first) + " " + c.typed.front().second);
        form = std::make_unique<Form1>(&messages);
        QTest::keyClick(field("Circumference"), Qt::Key_Return);
        const QString before = listing();
        const QImage drawing = surface()->grab().toImage();
        messages.shown.clear();

        // Nothing is calculated while the fields are filled in, so the order of the typed values
        // does not matter.
        for (const auto &[name, text] : c.typed)
            type(name, text);
        QTest::keyClick(field(c.enterIn), Qt::Key_Return);
        EXPECT_EQ(messages.shown, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(listing(), before);
        EXPECT_EQ(surface()->grab().toImage(), drawing);
    }
}

TEST_F(Form1Test, TowPointCountsAboveTheCapAreRefused)
{
    type("Points", "1000");
    QTest::keyClick(field("Hight"), Qt::Key_Return);
    EXPECT_TRUE(messages.shown.isEmpty());
    // 1000 / 2 + 1 = 501 lengths. The last is the same 27.8065 as with 12 tow points, as the
    // bottom point does not move with the count.
    EXPECT_EQ(form->lengths().size(), 501u);
    EXPECT_TRUE(listing().endsWith(QStringLiteral("501..  27.8065")));
    const QString before = listing();

    // The smallest step above the cap at four decimals. It is typed in Points but entered in
    // Hight, so the cap refuses it and not the range of 6 to 16.
    type("Points", "1000.0001");
    QTest::keyClick(field("Hight"), Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.front().startsWith(QStringLiteral("Tow Points: ")));
    EXPECT_TRUE(messages.shown.front().contains(QStringLiteral("1000")));
    EXPECT_EQ(listing(), before);

    type("Points", "922337203685477");
    QTest::keyClick(field("Displacement"), Qt::Key_Return);
    // The record was not cleared in between, so this is one message for each of the two refused
    // counts. The listing is still the one for 1000.
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(listing(), before);
}

} // namespace
