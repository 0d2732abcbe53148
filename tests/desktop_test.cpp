/*
 * Checks the main window through Qt's accessibility interfaces and through the pixels of its
 * grabbed image, and the screen-placement arithmetic on its own. The fixture leaves the window
 * unbuilt until a test calls open(), so a test can change the palette beforehand or attach a
 * ListeningReader afterwards. Keys sent to named fields set off the calculations, whose listing,
 * messages and image are then examined. The palette and the accessibility update handler are
 * global to the application, so both are put back afterwards.
 */
#include "form1.h"

#include "captionlabel.h"
#include "drawingsurface.h"
#include "recordingmessages.h"
#include "screenplace.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Stands in for a screen reader while it lives: headless, no reader ever
// connects, and Qt tells the update handler nothing until one has.
class ListeningReader
{
public:
    struct Told
    {
        QObject *object;
        QAccessible::Event type;
    };

    // The record is shared between instances, so a new reader empties it and only one should live
    // at a time. The platform may supply no accessibility object; listening() then tells the test
    // that no events will come.
    ListeningReader() : m_accessibility(QGuiApplicationPrivate::platformIntegration()->accessibility())
    {
        told.clear();
        m_previous = QAccessible::installUpdateHandler(&ListeningReader::hear);
        if (m_accessibility)
            m_accessibility->setActive(true);
    }
    // Runs even when a test ends early on an ASSERT, so the earlier handler is back before the
    // next test.
    ~ListeningReader()
    {
        if (m_accessibility)
            m_accessibility->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
    }

    bool listening() const { return QAccessible::isActive(); }
    qsizetype count(const QObject *object, QAccessible::Event type) const
    {
        return std::count_if(told.begin(), told.end(),
                             [&](const Told &t) { return t.object == object && t.type == type; });
    }

private:
    // Qt takes a plain function pointer without a context argument, hence a static method and a
    // static record. Object and type are copied out because the event belongs to the caller; the
    // object pointer is only compared later, not followed.
    static void hear(QAccessibleEvent *event) { told.push_back({event->object(), event->type()}); }
    static inline std::vector<Told> told;

    QPlatformAccessibility *m_accessibility;
    QAccessible::UpdateHandler m_previous = nullptr;
};

// The main window as users of other desktops meet it: through a screen
// reader, and under a dark theme.
class DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override { standard = QApplication::palette(); }
    void TearDown() override
    {
        // The window is destroyed before the palette is restored, so it never has to react to that
        // change.
        form.reset();
        QApplication::setPalette(standard);
    }

    void open()
    {
        form = std::make_unique<Form1>(&messages);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QLineEdit *field(const char *name) { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    CaptionLabel *output() { return form->findChild<CaptionLabel *>(QStringLiteral("OutputLable")); }

    void type(const char *name, const char *text)
    {
        QTest::keyClick(field(name), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field(name), QString::fromLatin1(text));
    }

    static QPalette darkPalette()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(45, 45, 45));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(50, 50, 50));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        return dark;
    }

    // Whether the ring's top, right, bottom and left, where the 12-point
    // sketch puts them, stand out from the window's background.
    static bool ringStandsOut(const QImage &image)
    {
        const int background = qGray(image.pixel(320, 330));
        // The drawn edge may fall a pixel off these points, so the strongest contrast in a 3 by 3
        // block counts. A ring of grey 230 on a ground of 30 scores 200; a score below 100 at one
        // of the four points is enough to fail.
        for (const QPoint &p : {QPoint(346, 256), QPoint(446, 356), QPoint(346, 456), QPoint(246, 356)}) {
            int strongest = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    strongest = std::max(strongest, std::abs(qGray(image.pixel(p.x() + dx, p.y() + dy)) - background));
            if (strongest < 100)
                return false;
        }
        return true;
    }

    // Whether the listing is written in the palette's text colour, which
    // stands out from its background: the pixels of its first column, clear
    // of the sketch, are counted where they come near that colour.
    bool listingStandsOut(const QImage &image)
    {
        const int ink = qGray(form->palette().color(QPalette::WindowText).rgb());
        const int background = qGray(form->palette().color(QPalette::Window).rgb());
        // Keeps the count below meaningful: pixels within 40 grey levels of the ink count as ink,
        // so with ink and ground at least 100 apart a plain background pixel is never counted.
        if (std::abs(ink - background) < 100)
            return false;
        const QRect place = output()->geometry();
        const int firstColumn = QFontMetrics(output()->font()).horizontalAdvance(QStringLiteral("12/2..86.0863"));
        int inked = 0;
        // QRect::bottom() is the last row inside, hence the <=. The label must lie within the
        // image; the listing for 30 tow points, which passes the window's lower edge, would not do
        // here.
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x < place.left() + firstColumn; ++x)
                if (std::abs(qGray(image.pixel(x, y)) - ink) < 40)
                    ++inked;
        return inked >= 300;
    }

    QPalette standard;
    RecordingMessages messages;
    std::unique_ptr<Form1> form;
};

TEST_F(DesktopTest, ScreenReaderReadsTheWholeListing)
{
    open();
    // Fetched once and kept, so the later checks show that the name follows the label's text and
    // is not a copy made at the start.
    QAccessibleInterface *listing = QAccessible::queryAccessibleInterface(output());
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->role(), QAccessible::StaticText);
    EXPECT_EQ(listing->text(QAccessible::Name), QString());

    QTest::keyClick(field("Circumference"), Qt::Key_Return);
    EXPECT_EQ(listing->text(QAccessible::Name), output()->text());
    EXPECT_TRUE(listing->text(QAccessible::Name).startsWith(QStringLiteral("1..  88.8079\r\r12/2..86.0863")));

    // Thirty tow points list entries past the window's lower edge; the
    // reader still gets every one.
    type("Points", "30");
    // Enter goes to another field because Enter in Points itself refuses 30. The listing then has
    // 30 / 2 + 1 = 16 entries.
    QTest::keyClick(field("Hight"), Qt::Key_Return);
    ASSERT_GT(output()->geometry().bottom(), form->height());
    EXPECT_EQ(listing->text(QAccessible::Name), output()->text());
    EXPECT_TRUE(listing->text(QAccessible::Name).endsWith(QStringLiteral("\r\r16..  27.8065")));
}

// A reader keeps what it has read; only an announced change makes it read
// the listing again.
TEST_F(DesktopTest, ScreenReaderIsToldOfEachNewListing)
{
    // The window is opened first, so events from building and showing it stay out of the record.
    open();
    ListeningReader reader;
    ASSERT_TRUE(reader.listening());

    QTest::keyClick(field("Circumference"), Qt::Key_Return);
    EXPECT_EQ(reader.count(output(), QAccessible::NameChanged), 1);
    // A refused count leaves the listing, and so the reader, alone.
    type("Points", "30");
    QTest::keyClick(field("Points"), Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(reader.count(output(), QAccessible::NameChanged), 1);
    QTest::keyClick(field("Hight"), Qt::Key_Return);
    EXPECT_EQ(reader.count(output(), QAccessible::NameChanged), 2);
}

TEST_F(DesktopTest, FieldsAreNamedByTheirCaptions)
{
    open();
    const std::pair<const char *, const char *> names[] = {
        {"Circumference", "Circumference"},
        {"Hight", "Bridle Hight"},
        {"Points", "Tow Points"},
        {"Displacement", "Displacement"},
    };
    for (const auto &[name, caption] : names) {
        SCOPED_TRACE(name);
        QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(field(name));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->role(), QAccessible::EditableText);
        EXPECT_EQ(edit->text(QAccessible::Name), QString::fromLatin1(caption));
    }
    // Named, still without an access key: Alt and a caption's letter do nothing.
    QTest::keyClick(form.get(), Qt::Key_T, Qt::AltModifier);
    // The focus starts in Circumference; an access key on the T of Tow Points would have moved it
    // to Points.
    EXPECT_TRUE(field("Circumference")->hasFocus());
}

TEST_F(DesktopTest, SketchAndListingShowOnADarkTheme)
{
    QApplication::setPalette(darkPalette());
    open();
    QTest::keyClick(field("Circumference"), Qt::Key_Return);
    const QImage image = form->grab().toImage();
    // Without this, a window that ignored the palette could pass with dark lines on a light
    // ground. The dark ground is grey 30, well under 64.
    ASSERT_LT(qGray(image.pixel(320, 330)), 64) << "the window takes the dark background";
    EXPECT_TRUE(ringStandsOut(image));
    EXPECT_TRUE(listingStandsOut(image));
}

TEST_F(DesktopTest, SketchAndListingFollowAThemeChangeWhileShown)
{
    open();
    QTest::keyClick(field("Circumference"), Qt::Key_Return);
    ASSERT_TRUE(ringStandsOut(form->grab().toImage()));
    ASSERT_TRUE(listingStandsOut(form->grab().toImage()));

    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    const QImage dark = form->grab().toImage();
    ASSERT_LT(qGray(dark.pixel(320, 330)), 64);
    EXPECT_TRUE(ringStandsOut(dark));
    EXPECT_TRUE(listingStandsOut(dark));

    QApplication::setPalette(standard);
    QCoreApplication::processEvents();
    const QImage light = form->grab().toImage();
    EXPECT_TRUE(ringStandsOut(light));
    EXPECT_TRUE(listingStandsOut(light));
}

// Both inner and placed leave out the window frame, whose margins are given apart; available is
// the area that window and frame together should fit in.
struct PlaceCase
{
    const char *what;
    QRect inner;
    QMargins frame;
    QRect available;
    QRect placed;
};

TEST(ScreenPlace, WindowIsMovedJustEnoughToLieOnTheScreen)
{
    const QRect screen(0, 0, 853, 683);
    // The lower edge at 110 + 586 = 696 passes 683 by 13, so y becomes 97; a frame of 4 pixels
    // below takes it to 93. Where the window is too large for the area, the top and left edges
    // win: corner (10, 20) plus margins of 2 and 20 gives (12, 40). The size is kept in every
    // case.
    const PlaceCase cases[] = {
        {"fits: stays", {78, 110, 486, 586}, {}, {0, 0, 1280, 1024}, {78, 110, 486, 586}},
        {"below the lower edge: up", {78, 110, 486, 586}, {}, screen, {78, 97, 486, 586}},
        {"the frame counts too", {78, 110, 486, 586}, {4, 30, 4, 4}, screen, {78, 93, 486, 586}},
        {"past the right edge: left", {500, 10, 486, 586}, {}, screen, {367, 10, 486, 586}},
        {"above and left of the area", {-20, 5, 100, 100}, {}, {0, 40, 853, 643}, {0, 40, 100, 100}},
        {"taller than the area: to its top", {78, 110, 486, 586}, {}, {0, 0, 640, 512}, {78, 0, 486, 586}},
        {"larger than the area: to its corner", {78, 110, 486, 586}, {2, 20, 2, 2}, {10, 20, 400, 400}, {12, 40, 486, 586}},
        {"a second screen's area", {1300, 1400, 486, 586}, {}, {1280, 0, 1280, 1024}, {1300, 438, 486, 586}},
    };
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placedOnScreen(c.inner, c.frame, c.available), c.placed);
    }
}

} // namespace
