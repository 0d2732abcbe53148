// The main window in other locales than English: what it writes, what it
// reads and what it says.

#include "calculation.h"
#include "captionlabel.h"
#include "drawingsurface.h"
#include "form1.h"
#include "listing.h"
#include "recordingmessages.h"

#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);
const QLocale ArabicEgypt(QLocale::Arabic, QLocale::Egypt);
const QLocale PersianIran(QLocale::Persian, QLocale::Iran);

char32_t zeroOf(const QLocale &locale) { return locale.zeroDigit().toUcs4().value(0); }

// The locale's digits as ASCII ones and its separator as a full stop, so that
// a text from any locale can be held against the English one.
QString readBack(const QString &text, const QLocale &locale)
{
    const char32_t zero = zeroOf(locale);
    QString out;
    for (char32_t c : text.toUcs4()) {
        if (c >= zero && c <= zero + 9)
            c = U'0' + (c - zero);
        out += QString::fromUcs4(&c, 1);
    }
    return out.replace(locale.decimalPoint(), QStringLiteral("."));
}

bool hasAsciiDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

class LocaleTest : public ::testing::Test
{
protected:
    void TearDown() override { QLocale::setDefault(English); }

    // A window made under the locale, as it is when the program starts there.
    void start(const QLocale &locale)
    {
        QLocale::setDefault(locale);
        messages.shown.clear();
        form = std::make_unique<Form1>(&messages);
    }

    QLineEdit *field(const char *name) { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QString listing() { return form->findChild<CaptionLabel *>(QStringLiteral("OutputLable"))->text(); }

    void enter(const char *name) { QTest::keyClick(field(name), Qt::Key_Return); }

    // Replaces the field's text key by key, whatever script it is in.
    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = field(name);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    RecordingMessages messages;
    std::unique_ptr<Form1> form;
};

TEST_F(LocaleTest, InitialTextsGiveTheEnglishListingInEveryLocale)
{
    start(English);
    enter("Displacement");
    const QString english = listing();
    ASSERT_FALSE(english.isEmpty());

    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (const QLocale &locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        start(locale);
        EXPECT_EQ(readBack(field("Circumference")->text(), locale), "306");
        EXPECT_EQ(readBack(field("Hight")->text(), locale), "25");
        EXPECT_EQ(readBack(field("Displacement")->text(), locale), ".75");
        EXPECT_EQ(readBack(field("Points")->text(), locale), "12");
        // The field whose initial text was once refused in comma locales.
        enter("Displacement");
        EXPECT_EQ(messages.shown, QStringList());
        const QString shown = listing();
        EXPECT_EQ(readBack(shown, locale), english);
        // One style of digits throughout: none of the Latin ones beside the
        // locale's own.
        if (zeroOf(locale) != U'0') {
            EXPECT_FALSE(hasAsciiDigit(shown));
        }
    }
}

TEST_F(LocaleTest, InitialTextsAreWrittenInTheLocale)
{
    start(German);
    EXPECT_EQ(field("Displacement")->text(), ",75");
    EXPECT_EQ(field("Circumference")->text(), "306");
    start(ArabicEgypt);
    EXPECT_EQ(field("Displacement")->text(), QString::fromUtf8("\u066b\u0667\u0665"));
    EXPECT_EQ(field("Circumference")->text(), QString::fromUtf8("\u0663\u0660\u0666"));
    start(PersianIran);
    EXPECT_EQ(field("Displacement")->text(), QString::fromUtf8("\u066b\u06f7\u06f5"));
    EXPECT_EQ(field("Points")->text(), QString::fromUtf8("\u06f1\u06f2"));
    // The working values are those of every locale.
    EXPECT_EQ(form->inputs().displacement, *Currency::fromDouble(0.75));
}

struct TypedCase
{
    const char *field;
    const char *text;                // UTF-8, as typed
    std::optional<double> accepted;  // the value read, or a refusal
    const char *message = nullptr;   // for a refusal
};

struct TypedTable
{
    const char *name;
    QLocale locale;
    std::vector<TypedCase> cases;
};

// What a user of each kind of locale types, and what Enter does with it.
TEST_F(LocaleTest, EnterReadsWhatUsersOfEachKindOfLocaleType)
{
    const TypedTable tables[] = {
        {"English",
         English,
         {{"Displacement", "0.6", 0.6},
          {"Displacement", ".6", 0.6},
          {"Displacement", ",6", {}, "Displacement: \",6\" is not a number; type digits, with \".\" before any decimals."},
          {"Displacement", "\u0660.\u0666", {},
           "Displacement: \"\u0660.\u0666\" is not a number; type digits, with \".\" before any decimals."},
          // Read as a number, so refused by the range and not as text.
          {"Circumference", "\u22125", {}, "Subscript out of range"}}},
        {"German",
         German,
         {{"Displacement", "0,6", 0.6},
          {"Displacement", ",6", 0.6},
          {"Displacement", "0.6", {}, "Displacement: \"0.6\" is not a number; type digits, with \",\" before any decimals."},
          {"Displacement", ",", {}, "Displacement: \",\" is not a number; type digits, with \",\" before any decimals."},
          {"Circumference", "1.000", {},
           "Circumference: \"1.000\" is not a number; type digits, with \",\" before any decimals."}}},
        {"Arabic, Egypt",
         ArabicEgypt,
         {{"Displacement", "\u0660\u066b\u0666", 0.6},
          {"Displacement", "\u066b\u0666", 0.6},
          {"Displacement", "0\u066b6", 0.6},
          {"Points", "\u0661\u0666", 16},
          // As copied from right-to-left text.
          {"Displacement", "\u200f\u0660\u066b\u0666\u200f", 0.6},
          {"Points", "\u061c\u0661\u061c\u0666", 16},
          {"Points", "\u2212\u0661\u0662", {}, "Subscript out of range"},
          {"Circumference", "\u0661\u200e\u066c\u0660\u0660\u0660", {},
           "Circumference: \"\u0661\u200e\u066c\u0660\u0660\u0660\" is not a number; type digits, with \"\u066b\" before "
           "any decimals."},
          {"Displacement", "\u0660.\u0666", {},
           "Displacement: \"\u0660.\u0666\" is not a number; type digits, with \"\u066b\" before any decimals."},
          {"Displacement", "\u06f0\u066b\u06f6", {},
           "Displacement: \"\u06f0\u066b\u06f6\" is not a number; type digits, with \"\u066b\" before any decimals."}}},
        {"Persian, Iran",
         PersianIran,
         {{"Displacement", "\u06f0\u066b\u06f6", 0.6},
          {"Displacement", "\u066b\u06f6", 0.6},
          {"Displacement", "\u200e\u06f0\u066b\u06f6\u200e", 0.6},
          {"Points", "\u06f1\u200f\u06f2", 12},
          {"Points", "\u2212\u06f1\u06f2", {}, "Subscript out of range"},
          {"Points", "\u200e\u2212\u06f1\u06f2", {}, "Subscript out of range"},
          {"Displacement", "0.6", {},
           "Displacement: \"0.6\" is not a number; type digits, with \"\u066b\" before any decimals."}}},
    };
    for (const TypedTable &table : tables) {
        for (const TypedCase &c : table.cases) {
            SCOPED_TRACE(std::string(table.name) + ": \"" + c.text + "\" in " + c.field);
            start(table.locale);
            type(c.field, QString::fromUtf8(c.text));
            enter(c.field);
            if (!c.accepted) {
                EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(c.message)});
                EXPECT_EQ(listing(), QString());
                continue;
            }
            EXPECT_EQ(messages.shown, QStringList());
            const Inputs inputs = form->inputs();
            EXPECT_EQ(std::string(c.field) == "Points" ? inputs.towPoints : inputs.displacement,
                      *Currency::fromDouble(*c.accepted));
            const Result<Calculation> expected = calculate(inputs);
            ASSERT_TRUE(expected);
            EXPECT_EQ(listing(), listingText(expected->lengths, expected->derived.vsteps, inputs.towPoints, table.locale));
        }
    }
}

// A count the calculation refuses, typed in the Points field and read by
// Enter in another one.
TEST_F(LocaleTest, MessagesWriteTheirNumbersInTheLocale)
{
    struct Case
    {
        QLocale locale;
        const char *points; // UTF-8
        const char *message;
    };
    const Case cases[] = {
        {ArabicEgypt, "\u0661\u0660\u0660\u0661",
         "Tow Points: \u0661\u0660\u0660\u0661 tow points are more than this calculator can list and draw; the most "
         "is \u0661\u0660\u0660\u0660."},
        {ArabicEgypt, "\u0660", "Tow Points: There must be more than \u0660 tow points."},
        {ArabicEgypt, "\u061c-\u0664", "Tow Points: There must be more than \u0660 tow points."},
        {PersianIran, "\u06f0", "Tow Points: There must be more than \u06f0 tow points."},
        {PersianIran, "\u200e\u2212\u06f4", "Tow Points: There must be more than \u06f0 tow points."},
        {German, "-4", "Tow Points: There must be more than 0 tow points."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.points);
        start(c.locale);
        type("Points", QString::fromUtf8(c.points));
        enter("Hight");
        EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(c.message)});
    }
}

// The sketch's tow-point numbers are printed in the locale's digits: a
// locale with the Latin digits draws what English draws, one with its own
// digits draws something else.
TEST_F(LocaleTest, TheSketchNumbersTheTowPointsInTheLocalesDigits)
{
    auto sketch = [this](const QLocale &locale) {
        start(locale);
        enter("Points");
        return form->findChild<DrawingSurface *>(QStringLiteral("surface"))->grab().toImage();
    };
    const QImage english = sketch(English);
    EXPECT_EQ(sketch(German), english);
    EXPECT_NE(sketch(ArabicEgypt), english);
}

} // namespace
