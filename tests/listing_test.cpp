#include "calculation.h"
#include "listing.h"

#include <gtest/gtest.h>

namespace {

Currency cur(const char *text) { return *Currency::fromText(QString::fromLatin1(text), QLocale::c()); }

// The listing for the initial fields with the given tow-point count, with
// "|" standing for each carriage return so the expectations stay readable.
QString listingFor(const char *points)
{
    Inputs in{cur("306"), cur("25"), cur(".75"), cur(points)};
    const auto result = calculate(in);
    EXPECT_TRUE(result) << points;
    if (!result)
        return {};
    return listingText(result->lengths, result->derived.vsteps, in.towPoints, QLocale::c());
}

QString shown(const QString &text)
{
    QString copy = text;
    return copy.replace(QChar(0x000D), u'|');
}

TEST(Listing, WorkedExampleIsExact)
{
    const QString text = listingFor("12");
    EXPECT_EQ(text.size(), 162);
    EXPECT_EQ(text.count(QChar(0x000D)), 12);
    EXPECT_FALSE(text.contains(QChar(0x000A)));
    EXPECT_TRUE(text.endsWith("27.8065"));
    EXPECT_EQ(text, QString("1..  88.8079\r\r"
                            "12/2..86.0863      86.0863\r\r"
                            "11/3..78.1624      78.1624\r\r"
                            "10/4..65.8084      65.8084\r\r"
                            "9/5..50.5166      50.5166\r\r"
                            "8/6..35.354      35.354\r\r"
                            "7..  27.8065"));
}

TEST(Listing, ByTowPointCount)
{
    struct Case
    {
        const char *points, *expected;
    };
    const Case cases[] = {
        {"6", "1..  88.8079||6/2..78.1624      78.1624||5/3..50.5166      50.5166||4..  27.8065"},
        {"16",
         "1..  88.8079||16/2..87.2726      87.2726||15/3..82.7396      82.7396||14/4..75.4442      75.4442||"
         "13/5..65.8084      65.8084||12/6..54.4936      54.4936||11/7..42.6055      42.6055||"
         "10/8..32.3102      32.3102||9..  27.8065"},
        {"2", "1..  88.8079||2..  27.8065"},
        // An odd count ends on the mirrored pair nearest the axis.
        {"7", "1..  88.8079||7/2..80.9228      80.9228||6/3..59.4917      59.4917||5/4..33.5499      33.5499"},
        {"9",
         "1..  88.8079||9/2..83.9969      83.9969||8/3..70.3463      70.3463||7/4..50.5166      50.5166||"
         "6/5..31.4284      31.4284"},
        {"1", "1..  88.8079"},
        // A count that is not whole keeps its fractions and ends on the last pass.
        {"12.5",
         "1..  88.8079||12.5/2..86.2989      86.2989||11.5/3..78.9735      78.9735||10.5/4..67.4831      67.4831||"
         "9.5/5..53.0661      53.0661||8.5/6..38.1138      38.1138||7.25..  28.3066"},
        // Not whole, though the nearest whole count is odd (7, 13) or even
        // (10): the count's fractions decide, not its nearest whole number.
        {"6.7", "1..  88.8079||6.7/2..80.2183      80.2183||5.7/3..57.1253      57.1253||4.35..  31.0349"},
        {"9.75",
         "1..  88.8079||9.75/2..84.7007      84.7007||8.75/3..72.9417      72.9417||7.75/4..55.4022      55.4022||"
         "5.875..  36.3851"},
        {"13.25",
         "1..  88.8079||13.25/2..86.5729      86.5729||12.25/3..80.028      80.028||11.25/4..69.6845      69.6845||"
         "10.25/5..56.4914      56.4914||9.25/6..42.1696      42.1696||7.625..  30.468"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(listingFor(c.points)), QString(c.expected)) << c.points;
}

TEST(Listing, UsesTheLocalesSeparatorAndDigits)
{
    const std::vector<Currency> lengths{cur("88.8079"), cur("35.354")};
    EXPECT_EQ(shown(listingText(lengths, cur("1"), cur("2"), QLocale(QLocale::German, QLocale::Germany))),
              QString("1..  88,8079||2..  35,354"));
    // Every number in the locale's digits, the first tow point's too, so that
    // no Latin digit stands beside the Arabic separator.
    const std::vector<Currency> three{cur("88.8079"), cur("50.5"), cur("35.354")};
    EXPECT_EQ(shown(listingText(three, cur("2"), cur("4"), QLocale(QLocale::Arabic, QLocale::Egypt))),
              QString::fromUtf8("\u0661..  \u0668\u0668\u066b\u0668\u0660\u0667\u0669||"
                                "\u0664/\u0662..\u0665\u0660\u066b\u0665      \u0665\u0660\u066b\u0665||"
                                "\u0663..  \u0663\u0665\u066b\u0663\u0665\u0664"));
    // Digits that take two UTF-16 units each still fit the room reserved.
    const QString chakma = listingText(three, cur("2"), cur("4"), QLocale(QLocale::Chakma, QLocale::Bangladesh));
    EXPECT_EQ(shown(chakma),
              QString::fromUtf8("\U00011137..  \U0001113e\U0001113e.\U0001113e\U00011136\U0001113d\U0001113f||"
                                "\U0001113a/\U00011138..\U0001113b\U00011136.\U0001113b      "
                                "\U0001113b\U00011136.\U0001113b||"
                                "\U00011139..  \U00011139\U0001113b.\U00011139\U0001113b\U0001113a"));
}

TEST(Listing, ReadsNothingPastTheArray)
{
    // A caller that hands too short an array gets zeros, not a read past its end.
    EXPECT_EQ(shown(listingText({cur("5")}, cur("2"), cur("4"), QLocale::c())),
              QString("1..  5||4/2..0      0||3..  0"));
}

} // namespace
