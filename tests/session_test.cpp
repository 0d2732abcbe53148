// A long random session through the real window, as a user with a keyboard
// and a mouse would have it: texts of every kind typed or pasted into the
// fields, Enter, Tab, the Help button, the help window's Close button and its
// close box. After every Enter exactly one of two things holds: no message
// and the listing the core makes from the four fields' texts, or one message
// and the listing and the sketch as they were.

#include "calculation.h"
#include "captionlabel.h"
#include "diagram.h"
#include "drawingsurface.h"
#include "form1.h"
#include "help.h"
#include "helpwindows.h"
#include "listing.h"
#include "recordingmessages.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

// The variable is read as a decimal number, and text without leading digits gives 0. Without the
// variable the start is fixed, so plain runs repeat the same choices.
std::uint64_t randomStart()
{
    if (const char *given = std::getenv("ZURVEL_RANDOM_START"))
        return std::strtoull(given, nullptr, 10);
    return 1995;
}

// One input field: the object name it is found by, the kind of text to make for it, and the range
// Enter accepts, both ends included.
struct Field
{
    const char *name;
    InputField input;
    double low;
    double high;
};

// The order is fixed: index k means the same field here, in m_fields and in the texts, and
// expectedListing() fills Inputs by position from it.
const Field Fields[] = {
    {"Circumference", InputField::Circumference, 1, 20000},
    {"Hight", InputField::Height, 1, 100},
    {"Displacement", InputField::Displacement, 0.01, 0.99},
    {"Points", InputField::TowPoints, 6, 16},
};

// What the window must show after Enter in a field, worked out from the
// core alone: a message, or the listing of the four fields' texts.
std::optional<QString> expectedListing(const Field &entered, const QString &enteredText, const QString (&texts)[4])
{
    // A default-made QLocale follows QLocale::setDefault(), so the texts are read with the decimal
    // separator of the session being run.
    const QLocale locale;
    const auto value = Currency::fromText(enteredText, locale);
    if (!value)
        return std::nullopt;
    // Whole bounds compare exactly, fractional ones by the nearest double.
    const bool whole = entered.input != InputField::Displacement;
    // Both ends are allowed: a circumference of 20000 passes and 20000.01 is outside. The casts
    // lose nothing, as the bounds of these three fields are whole.
    const bool outside = whole ? value->compare(std::int64_t(entered.low)) < 0
                                     || value->compare(std::int64_t(entered.high)) > 0
                               : value->compare(entered.low) < 0 || value->compare(entered.high) > 0;
    if (outside)
        return std::nullopt;
    // Enter in one field calculates from all four, so unreadable text in any of them refuses. Only
    // the entered field was held to its range above: 30 left in Points gets past that check when
    // Enter comes in Hight, and the steps below decide.
    std::optional<Currency> read[4];
    for (int k = 0; k < 4; ++k) {
        read[k] = Currency::fromText(texts[k], locale);
        if (!read[k])
            return std::nullopt;
    }
    const Inputs inputs{*read[0], *read[1], *read[2], *read[3]};
    if (inputs.towPoints.compare(diagram::MaxTowPoints) > 0)
        return std::nullopt;
    // The listing needs the sketch too: a calculation that succeeds still counts as refused when
    // planView() fails for the same inputs.
    const Result<Calculation> c = calculate(inputs);
    if (!c || !planView(inputs.displacement, inputs.towPoints))
        return std::nullopt;
    return listingText(c->lengths, c->derived.vsteps, inputs.towPoints, locale);
}

// Drives one Form1 through act(), which makes one random action and compares the window before and
// after it. Every choice comes from the one generator, so an added or dropped call to below()
// shifts all choices after it.
class Session
{
public:
    Session(std::uint64_t start, QChar separator) : m_random(start), m_separator(separator)
    {
        m_form = std::make_unique<Form1>(&m_messages);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        // findChild() gives null for a name it does not find. ready() checks for that, and has to
        // be called before act(), which uses the pointers as they are.
        for (int k = 0; k < 4; ++k)
            m_fields[k] = m_form->findChild<QLineEdit *>(QString::fromLatin1(Fields[k].name));
        m_listing = m_form->findChild<CaptionLabel *>(QStringLiteral("OutputLable"));
        m_surface = m_form->findChild<DrawingSurface *>(QStringLiteral("surface"));
        m_helpButton = m_form->findChild<QPushButton *>(QStringLiteral("HelpButton"));
    }

    // Help windows left open are deleted here, so that the next session does not count them among
    // its own.
    ~Session() { qDeleteAll(helpWindows()); }

    bool ready() const
    {
        return QTest::qWaitForWindowExposed(m_form.get()) && m_fields[0] && m_fields[1] && m_fields[2]
               && m_fields[3] && m_listing && m_surface && m_helpButton;
    }

    // One action; false with a description when the window broke its promise.
    bool act(int step, std::string &fault)
    {
        const QString listingBefore = m_listing->text();
        const qsizetype messagesBefore = m_messages.shown.size();
        // Out of 100 picks, 30 are Enter, 35 typing, 10 Tab, 9 the Help button, 9 the Close button
        // and 7 the close box. Enter returns through its own checks; the others share the ones
        // below.
        const std::uint64_t pick = below(100);
        if (pick < 30) {
            const int k = int(below(4));
            return enter(k, listingBefore, messagesBefore, fault);
        }
        if (pick < 65)
            typeInto(int(below(4)));
        else if (pick < 75)
            QTest::keyClick(focused(), Qt::Key_Tab);
        else if (pick < 84)
            QTest::mouseClick(m_helpButton, Qt::LeftButton);
        else if (pick < 93)
            closeHelp();
        else
            closeHelpByCloseBox();
        ++m_others;
        if (m_messages.shown.size() != messagesBefore) {
            fault = "a message came without Enter at step " + std::to_string(step) + ": "
                    + m_messages.shown.last().toStdString();
            return false;
        }
        if (m_listing->text() != listingBefore) {
            fault = "the listing changed without Enter at step " + std::to_string(step);
            return false;
        }
        // However often Help is clicked, it has to come back to the window that is there already.
        if (helpWindows().size() > 1) {
            fault = "more than one help window at step " + std::to_string(step);
            return false;
        }
        return true;
    }

    int enters() const { return m_enters; }
    int computed() const { return m_computed; }
    int refused() const { return m_refused; }
    int others() const { return m_others; }

private:
    // Gives 0 to n - 1, so n must not be 0. The remainder favours low values slightly, which does
    // not matter for bounds this small.
    std::uint64_t below(std::uint64_t n) { return m_random() % n; }

    // There is no focus widget while no window of the application is active; the key then goes to
    // the form.
    QWidget *focused()
    {
        QWidget *widget = QApplication::focusWidget();
        return widget ? widget : m_form.get();
    }

    // Works out the expected outcome from the texts before the key is pressed, then presses it and
    // counts the new messages to tell a calculation from a refusal. Each outcome has its own
    // checks, and the first broken one fills in the fault.
    bool enter(int k, const QString &listingBefore, qsizetype messagesBefore, std::string &fault)
    {
        ++m_enters;
        QLineEdit *field = m_fields[k];
        QTest::mouseClick(field, Qt::LeftButton);
        // The sketch is taken only when it may be needed: before an Enter
        // that follows a new calculation.
        if (!m_diagram)
            m_diagram = m_surface->grab().toImage();
        QString texts[4];
        for (int j = 0; j < 4; ++j)
            texts[j] = m_fields[j]->text();
        const std::optional<QString> expected = expectedListing(Fields[k], texts[k], texts);

        // About one Enter in five is the keypad's, which must act just like Return.
        QTest::keyClick(field, below(5) == 0 ? Qt::Key_Enter : Qt::Key_Return);

        // The recorder only appends, so the growth of its list is the number of messages this one
        // key press brought.
        const qsizetype messages = m_messages.shown.size() - messagesBefore;
        const std::string where = std::string(" after Enter in ") + Fields[k].name + " with the texts \""
                                  + shorten(texts[0]) + "\", \"" + shorten(texts[1]) + "\", \"" + shorten(texts[2])
                                  + "\", \"" + shorten(texts[3]) + "\"";
        // Checked before the outcome is known, as neither a calculation nor a refusal may touch
        // any of the four texts.
        for (int j = 0; j < 4; ++j) {
            if (m_fields[j]->text() != texts[j]) {
                fault = std::string("a field lost its text") + where;
                return false;
            }
        }
        if (messages == 0) {
            ++m_computed;
            if (!expected || m_listing->text() != *expected) {
                fault = (expected ? "the listing is not the core's" : "no message") + where;
                return false;
            }
            // The kept image is out of date now, and the next Enter takes a new one. A refusal
            // leaves it in place, so several refusals in a row are all held against the same image
            // and a slow drift would show.
            m_diagram.reset();
            return true;
        }
        ++m_refused;
        if (messages != 1) {
            fault = std::to_string(messages) + " messages" + where;
            return false;
        }
        if (expected) {
            fault = "a message (" + m_messages.shown.last().toStdString() + ") where the core computes" + where;
            return false;
        }
        if (m_listing->text() != listingBefore) {
            fault = "the listing changed with a message" + where;
            return false;
        }
        // The image is there by now: it was taken at the top of this method if none was kept.
        if (m_surface->grab().toImage() != *m_diagram) {
            fault = "the sketch changed with a message" + where;
            return false;
        }
        return true;
    }

    // Keeps a fault readable when a field holds a very long text: 10000 characters become the
    // first 40 and the count.
    static std::string shorten(const QString &text)
    {
        if (text.size() <= 40)
            return text.toStdString();
        return text.left(40).toStdString() + "... (" + std::to_string(text.size()) + " characters)";
    }

    // Of 20 draws, one deletes, one adds and 18 type over. The click also places the cursor, so
    // deleting and adding happen where it landed, which need not be the end of the text.
    void typeInto(int k)
    {
        QLineEdit *field = m_fields[k];
        QTest::mouseClick(field, Qt::LeftButton);
        switch (below(20)) {
        case 0: // a few characters taken back
            for (std::uint64_t n = 1 + below(3); n > 0; --n)
                QTest::keyClick(field, Qt::Key_Backspace);
            return;
        case 1: // added to what is there
            break;
        default: // typed over
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            break;
        }
        const QString text = fieldText(Fields[k].input);
        // Typing sends a key press and release for each character, so only short texts of
        // printable ASCII, 0x20 to 0x7e, go that way.
        bool typeable = text.size() <= 40;
        for (QChar c : text)
            typeable = typeable && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        // Typing an empty text would send no key and leave the selected text in place; Delete is
        // what empties the field.
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Delete);
        } else if (typeable) {
            QTest::keyClicks(field, text);
        } else {
            // Control characters, non-ASCII and very long texts come in by pasting.
            QApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
    }

    void closeHelp()
    {
        for (Help *help : helpWindows())
            if (help->isVisible())
                QTest::mouseClick(help->findChild<QPushButton *>(QStringLiteral("CloseHelp")), Qt::LeftButton);
    }

    void closeHelpByCloseBox()
    {
        for (Help *help : helpWindows())
            if (help->isVisible())
                help->close();
        // Deferred deletes otherwise wait until control is back in an event loop. Sending them
        // here lets a window that deletes itself on closing be gone before act() counts the help
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The first digit may be 0, so texts such as 007 occur; a count of 0 gives an empty text.
    QString digits(std::uint64_t count)
    {
        QString t;
        for (; count > 0; --count)
            t += QChar(u'0' + int(below(10)));
        return t;
    }

    // Up to the given number of decimals, separator included. With none drawn the separator is
    // left out too, so 12 stays 12 and does not become "12.".
    QString decimals(std::uint64_t most)
    {
        const std::uint64_t count = below(most + 1);
        return count == 0 ? QString() : m_separator + digits(count);
    }

    // A text for the field: mostly numbers it accepts, so that calculations
    // happen, and every kind of text it must refuse.
    QString fieldText(InputField input)
    {
        const QChar other = m_separator == u'.' ? u',' : u'.';
        // Cases 0 to 6 make the odd texts, and the other 33 of 40 go to inRange().
        switch (below(40)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral("abc");
        case 2: {
            // Among these are no-break spaces around 16, a true minus sign before 6 and a number
            // with two separators. Nothing here says which of them can be read: expectedListing()
            // settles that with Currency::fromText().
            const QString odd[] = {QStringLiteral("1e400"), QStringLiteral("12a"), QStringLiteral("--5"),
                                   QStringLiteral(" "), QStringLiteral("\t12\n"), QStringLiteral("\u00a016\u00a0"),
                                   QStringLiteral("+"), QStringLiteral("-0"), QStringLiteral("\u22126"),
                                   QStringLiteral("1") + m_separator + QStringLiteral("2") + m_separator};
            return odd[below(std::size(odd))];
        }
        // Uses the other locale's decimal separator, such as 12,5 in the English session.
        case 3:
            return digits(1 + below(3)) + other + digits(1 + below(3));
        case 4: {
            // Each of these lies outside the range of every field, so Enter there refuses whether
            // or not the text can be read.
            const QString huge[] = {QStringLiteral("12345678901234567890"),
                                    QStringLiteral("922337203685477") + m_separator + QStringLiteral("5808"),
                                    QStringLiteral("-922337203685477") + m_separator + QStringLiteral("58085"),
                                    QStringLiteral("900000000000000"), QStringLiteral("10000000000")};
            return huge[below(std::size(huge))];
        }
        case 5:
            // One in eight of one case in 40 makes about one text in 320 this long, enough to meet
            // it without slowing the session much.
            if (below(8) == 0)
                return QString(10000, QChar(below(2) == 0 ? u'7' : u'x'));
            return (below(2) == 0 ? QStringLiteral("-") : QString()) + digits(1 + below(6)) + decimals(6);
        case 6:
            // None of these counts lies within 6 to 16, so Enter in Points refuses them. They stay
            // in the field, though, and then take part when Enter comes in another field.
            if (input == InputField::TowPoints) {
                const QString counts[] = {QStringLiteral("0"), QStringLiteral("-4"), QStringLiteral("1"),
                                          QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("1000"),
                                          QStringLiteral("1001"), QStringLiteral("100000000000000"),
                                          QStringLiteral("0") + m_separator + QStringLiteral("5")};
                return counts[below(std::size(counts))];
            }
            return QStringLiteral("0");
        default:
            return inRange(input);
        }
    }

    // Mostly within the range, but the decimals can carry a top value just past it: 20000 with .5
    // added, 0.99 followed by a 5, or 16.5 tow points. Such texts test the upper bound from close
    // by.
    QString inRange(InputField input)
    {
        switch (input) {
        case InputField::Circumference:
            return QString::number(1 + below(20000)) + decimals(2);
        case InputField::Height:
            return QString::number(1 + below(100)) + decimals(2);
        case InputField::Displacement:
            return (below(2) == 0 ? QStringLiteral("0") : QString()) + m_separator + QString::number(1 + below(9))
                   + digits(below(3));
        case InputField::TowPoints:
            return QString::number(6 + below(11)) + (below(4) == 0 ? m_separator + QStringLiteral("5") : QString());
        }
        return QString();
    }

    std::mt19937_64 m_random;
    QChar m_separator;
    // Declared before the form, which is given its address, so that it outlives the form.
    RecordingMessages m_messages;
    std::unique_ptr<Form1> m_form;
    QLineEdit *m_fields[4] = {};
    CaptionLabel *m_listing = nullptr;
    DrawingSurface *m_surface = nullptr;
    QPushButton *m_helpButton = nullptr;
    // The sketch since the last calculation, or empty when none has been taken since then.
    std::optional<QImage> m_diagram;
    int m_enters = 0;
    int m_computed = 0;
    int m_refused = 0;
    int m_others = 0;
};

// The separator has to be the locale's own decimal point, since the session builds its numbers
// with it and the core reads them by the locale.
struct SessionCase
{
    const char *name;
    QLocale locale;
    QChar separator;
};

TEST(RandomSession, EveryEnterEitherListsOrRefusesWithOneMessage)
{
    const std::uint64_t start = randomStart();
    std::cout << "random start " << start << " (set ZURVEL_RANDOM_START to change it)" << std::endl;
    RecordProperty("random_start", std::to_string(start));

    const QLocale before;
    const SessionCase cases[] = {
        {"English", QLocale(QLocale::English, QLocale::UnitedStates), u'.'},
        {"German", QLocale(QLocale::German, QLocale::Germany), u','},
    };
    // With 30 Enters in 100 actions a session makes about 1800, and the checks at the end ask for
    // more than 6000 / 20 = 300 of each outcome.
    constexpr int Actions = 6000;
    // Each session gets its own start, 1995 and 1996 by default. A fault prints the first one,
    // which replays both sessions in order.
    std::uint64_t sessionStart = start;
    for (const SessionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the session builds its window and put back only after the inner block has
        // destroyed it, so the window lives under one locale throughout.
        QLocale::setDefault(c.locale);
        {
            Session session(sessionStart++, c.separator);
            ASSERT_TRUE(session.ready());
            std::string fault;
            for (int step = 0; step < Actions; ++step)
                ASSERT_TRUE(session.act(step, fault)) << fault << " (random start " << start << ")";
            std::cout << c.name << ": " << session.enters() << " Enters (" << session.computed() << " computed, "
                      << session.refused() << " refused), " << session.others() << " other actions" << std::endl;
            // A session that never computes or never refuses proves little.
            EXPECT_GT(session.computed(), Actions / 20);
            EXPECT_GT(session.refused(), Actions / 20);
        }
        QLocale::setDefault(before);
    }
}

} // namespace
