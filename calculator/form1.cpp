#include "form1.h"

#include "captionlabel.h"
#include "commandbutton.h"
#include "drawingsurface.h"
#include "picturefiles.h"
#include "screenplace.h"
#include "help.h"
#include "listing.h"
#include "messageservice.h"
#include "twips.h"
#include "windowstyle.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QtMath>

#include <limits>

namespace {

QFont msSansSerif(int pixels) { return pixelFont(QStringLiteral("MS Sans Serif"), pixels); }
QFont arial(int pixels) { return pixelFont(QStringLiteral("Arial"), pixels); }
QFont astro(int pixels) { return pixelFont(QStringLiteral("Astro Font2000"), pixels); }

// A field's text as a message quotes it: a pasted page would make a box
// taller or wider than the screen, so only its start is quoted. The cut
// falls between characters as the user sees them, never inside a surrogate
// pair or between a letter and its accents. Line breaks are quoted as the
// field shows them, as spaces, so that the quote is one line.
QString quotedText(const QString &text)
{
    constexpr qsizetype MostCodePoints = 40;
    const QString trimmed = text.trimmed();
    qsizetype cut = 0;
    for (qsizetype codePoints = 0; cut < trimmed.size() && codePoints < MostCodePoints; ++codePoints)
        cut += trimmed.at(cut).isHighSurrogate() && cut + 1 < trimmed.size() && trimmed.at(cut + 1).isLowSurrogate()
                   ? 2
                   : 1;
    auto oneLine = [](QString quote) {
        for (QChar &c : quote)
            if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = u' ';
        return quote;
    };
    if (cut == trimmed.size())
        return oneLine(trimmed);
    // Whether a cut is a boundary depends on what lies before it and on the
    // character after it, never on the rest of a long text.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, QStringView(trimmed).left(cut + 2));
    clusters.setPosition(cut);
    if (!clusters.isAtBoundary()) {
        const qsizetype before = clusters.toPreviousBoundary();
        if (before > 0)
            cut = before;
    }
    return oneLine(trimmed.left(cut)).trimmed() + QChar(u'\u2026');
}

// Why a field's text gave no number, for a message that names the field.
QString textProblem(Currency::TextProblem problem, const QString &text, const Currency::TextRules &rules)
{
    switch (problem) {
    case Currency::TextProblem::Empty:
        return Form1::tr("The field is empty; type a number.");
    case Currency::TextProblem::TooLarge:
        return Form1::tr("\"%1\" is too large a number for this calculator.").arg(quotedText(text));
    case Currency::TextProblem::NotANumber:
        break;
    }
    // Quoted, so that a lone comma can be seen.
    return Form1::tr("\"%1\" is not a number; type digits, with \"%2\" before any decimals.")
        .arg(quotedText(text), rules.point);
}

QString numberText(Currency value, const Currency::TextRules &rules)
{
    QString text;
    value.appendText(text, rules);
    return text;
}

QString wholeText(std::int64_t whole, const Currency::TextRules &rules)
{
    return numberText(Currency::fromWhole(whole).value_or(Currency()), rules);
}

// The initial texts are written as the listing writes numbers, except that a
// fraction keeps its form without the leading zero: ".75", ",75".
QString initialText(Currency value, const Currency::TextRules &rules)
{
    QString text = numberText(value, rules);
    if (value.compare(0) > 0 && value.compare(1) < 0)
        text.remove(0, rules.digitSize);
    return text;
}

// The stored place of a caption label, widened where the face in use writes
// the caption wider than the place ("Bridle Lengths:" in the fallback face
// loses its colon otherwise); a centred caption widens on both sides.
QRect captionPlace(QRect place, const QFont &font, const QString &text, Qt::Alignment alignment)
{
    const int needed = qCeil(QFontMetricsF(font).horizontalAdvance(text));
    if (needed <= place.width())
        return place;
    const int extra = needed - place.width();
    if (alignment & Qt::AlignHCenter)
        place.moveLeft(place.left() - extra / 2);
    place.setWidth(needed);
    return place;
}

// The pictures are compiled in and made by our own scripts, so our own
// readers take them: Qt's image reader would first load its image plugins,
// which holds up the window's first appearance.
QIcon appIcon()
{
    QIcon icon;
    QFile file(QStringLiteral(":/appicon.ico"));
    file.open(QIODevice::ReadOnly);
    for (const QImage &image : readPaletteIcon(file.readAll()))
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QPixmap kitePicture()
{
    QFile file(QStringLiteral(":/kite.bmp"));
    file.open(QIODevice::ReadOnly);
    return QPixmap::fromImage(readPlainBitmap(file.readAll()));
}

} // namespace

Form1::Form1(MessageService *messages, QWidget *parent)
    : QWidget(parent, fixedWindowFlags()),
      m_messages(messages)
{
    if (!m_messages) {
        m_ownMessages = std::make_unique<MessageBoxService>();
        m_messages = m_ownMessages.get();
    }

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quorvane"));
    setWindowIcon(appIcon());
    // The tow-point numbers of the sketch are printed in the window's font.
    setFont(astro(20));

    // The stored place is that of the inner area, inside frame and title bar.
    const QRect inner = twipsRect(936, 1320, 5832, 7032);
    setFixedSize(inner.size());
    placeOnScreen(this, inner);

    createControls();
    Load();
    Circumference->setFocus();
}

Form1::~Form1() = default;

void Form1::createControls()
{
    // First, so that it lies under every control.
    surface = new DrawingSurface(this);
    surface->setObjectName(QStringLiteral("surface"));
    surface->setGeometry(rect());

    // A text field first lays out its empty text in the application's font,
    // before it takes its own; with the window's font standing in for the
    // while, no face is loaded that the window never shows. The font is
    // given back unchanged. QGuiApplication's setter, as QApplication's
    // would also drop every font the desktop set for a class of widgets
    // (message boxes, menus) and tell every open window of the change.
    const QFont applicationFont = QApplication::font();
    QGuiApplication::setFont(font());

    // In Tab order.
    Circumference = addField("Circumference", initialText(*Currency::fromWhole(306), m_numbers),
                             twipsRect(1800, 1680, 612, 372));
    Hight = addField("Hight", initialText(*Currency::fromWhole(25), m_numbers), twipsRect(4080, 1680, 612, 372));
    Displacement = addField("Displacement", initialText(*Currency::fromDouble(0.75), m_numbers),
                            twipsRect(4080, 2280, 612, 372));
    Points = addField("Points", initialText(*Currency::fromWhole(12), m_numbers),
                      twipsRect(1800, 2280, 612, 372));
    QGuiApplication::setFont(applicationFont);

    CircLable = addLabel("CircLable", QStringLiteral("Circumference"), twipsRect(240, 1680, 1332, 372),
                         arial(17), Qt::AlignHCenter);

    OutputLable = new CaptionLabel(this);
    OutputLable->setObjectName(QStringLiteral("OutputLable"));
    OutputLable->setFont(arial(15));
    OutputLable->setGeometry(twipsRect(480, 3120, 48, 324));

    BridleLable = addLabel("BridleLable", QStringLiteral("Bridle Hight"), twipsRect(2520, 1680, 1452, 372),
                           arial(17), Qt::AlignLeft);
    ToeLable = addLabel("ToeLable", QStringLiteral("Tow Points"), twipsRect(240, 2280, 1452, 372), arial(17),
                        Qt::AlignLeft);
    DispLable = addLabel("DispLable", QStringLiteral("Displacement"), twipsRect(2520, 2280, 1452, 372),
                         arial(17), Qt::AlignLeft);
    // A 60-pixel line is taller than its 61-pixel label in most faces;
    // centred, the capitals keep their feet.
    Titletext1 = addLabel("Titletext1", QStringLiteral("Velloran"), twipsRect(120, 240, 2772, 732), astro(60),
                          Qt::AlignLeft | Qt::AlignVCenter);
    Titletext2 = addLabel("Titletext2", QStringLiteral("Bridle Calculator"), twipsRect(2280, 1080, 1812, 252),
                          font(), Qt::AlignLeft);
    ResultsLable = addLabel("ResultsLable", QStringLiteral("Bridle Lengths:"), twipsRect(240, 2760, 1332, 252),
                            arial(17), Qt::AlignLeft);

    // Enter in a field belongs to the field: the button is no default button,
    // and Return presses it only when it has the focus.
    HelpButton = new CommandButton(QStringLiteral("Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setFont(msSansSerif(16));
    HelpButton->setGeometry(twipsRect(4680, 6600, 972, 312));
    connect(HelpButton, &QPushButton::clicked, this, &Form1::HelpButton_Click);

    // The picture unscaled inside a 2-pixel border: 100 + 2 + 2 pixels.
    Icon = new QLabel(this);
    Icon->setObjectName(QStringLiteral("Icon"));
    Icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Icon->setLineWidth(2);
    Icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Icon->setPixmap(kitePicture());
    Icon->setGeometry(twipsRect(4440, 120, 1248, 1248));

    // A screen reader names each field by the caption beside it.
    CircLable->setBuddy(Circumference);
    BridleLable->setBuddy(Hight);
    ToeLable->setBuddy(Points);
    DispLable->setBuddy(Displacement);

    setTabOrder(Circumference, Hight);
    setTabOrder(Hight, Displacement);
    setTabOrder(Displacement, Points);
    setTabOrder(Points, HelpButton);
}

QLabel *Form1::addLabel(const char *name, const QString &text, const QRect &place, const QFont &font,
                        Qt::Alignment alignment)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment & Qt::AlignVertical_Mask ? alignment : alignment | Qt::AlignTop);
    label->setAutoFillBackground(true);
    label->setGeometry(captionPlace(place, font, text, alignment));
    return label;
}

QLineEdit *Form1::addField(const char *name, const QString &text, const QRect &place)
{
    // The text comes after the font: a field lays its text out at once, and
    // doing it in the window's font first would be work thrown away.
    auto *field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setFont(msSansSerif(13));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No cut at the toolkit's default of 32767 characters: a pasted text is
    // read whole, however long.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(text);
    field->setGeometry(place);
    field->installEventFilter(this);
    return field;
}

void Form1::Load()
{
    m_height = *Currency::fromWhole(25);
    m_circumference = *Currency::fromWhole(306);
    m_displacement = *Currency::fromDouble(0.75);
    m_towPoints = *Currency::fromWhole(12);
}

Inputs Form1::inputs() const
{
    return Inputs{m_circumference, m_height, m_displacement, m_towPoints};
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Every key goes on to the field afterwards; Enter only starts the work.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const int keyAscii = enter ? 13 : (key->text().isEmpty() ? 0 : key->text().at(0).unicode());
        if (watched == Circumference)
            Circumference_KeyPress(keyAscii);
        else if (watched == Hight)
            Hight_KeyPress(keyAscii);
        else if (watched == Displacement)
            Displacement_KeyPress(keyAscii);
        else if (watched == Points)
            Points_KeyPress(keyAscii);
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::Circumference_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        enterField(Circumference, m_circumference, 20000, 1);
}

void Form1::Hight_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        enterField(Hight, m_height, 100, 1);
}

void Form1::Displacement_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        enterField(Displacement, m_displacement, 0.99, 0.01);
}

void Form1::Points_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        enterField(Points, m_towPoints, 16, 6);
}

template <class Bound>
void Form1::enterField(QLineEdit *field, Currency &value, Bound high, Bound low)
{
    const std::optional<Currency> entered = readField(field);
    if (!entered)
        return;
    // Stored before the check: a refused value stays until the next
    // calculation reads all four fields again.
    value = *entered;
    if (!Validate(high, low, value))
        return;
    if (SetVars())
        Calculate();
}

template <class Bound>
bool Form1::Validate(Bound high, Bound low, Currency value)
{
    if (value.compare(low) < 0 || value.compare(high) > 0) {
        m_messages->show(this, tr("Subscript out of range"));
        return false;
    }
    return true;
}

template bool Form1::Validate<int>(int, int, Currency);
template bool Form1::Validate<double>(double, double, Currency);

std::optional<Currency> Form1::readField(QLineEdit *field)
{
    const auto read = Currency::readText(field->text(), m_numbers);
    if (const auto *problem = std::get_if<Currency::TextProblem>(&read)) {
        report(field, textProblem(*problem, field->text(), m_numbers));
        return std::nullopt;
    }
    return std::get<Currency>(read);
}

bool Form1::GetVars()
{
    // All four or none: a field that holds no number leaves the working
    // values as they were.
    Inputs read;
    for (auto [field, target] : {std::pair{Circumference, &read.circumference},
                                 std::pair{Displacement, &read.displacement}, std::pair{Hight, &read.height},
                                 std::pair{Points, &read.towPoints}}) {
        const std::optional<Currency> value = readField(field);
        if (!value)
            return false;
        *target = *value;
    }
    m_circumference = read.circumference;
    m_displacement = read.displacement;
    m_height = read.height;
    m_towPoints = read.towPoints;
    return true;
}

bool Form1::SetVars()
{
    if (!GetVars())
        return false;
    // Only the field with the Enter was range-checked; a huge count from
    // another field would freeze the window while it is listed and drawn.
    if (m_towPoints.compare(diagram::MaxTowPoints) > 0) {
        report(InputField::TowPoints,
               tr("%1 tow points are more than this calculator can list and draw; the most is %2.")
                   .arg(numberText(m_towPoints, m_numbers), wholeText(diagram::MaxTowPoints, m_numbers)));
        return false;
    }
    const Result<Derived> derived = deriveValues(inputs());
    if (!derived) {
        report(derived.failure());
        return false;
    }
    m_derived = *derived;
    m_lengths.assign(std::size_t(m_derived.upperIndex + 1), Currency());
    return true;
}

bool Form1::Calculate()
{
    // Everything is computed before anything is shown, so a failure leaves
    // the last listing and sketch whole.
    const Result<std::vector<Currency>> computed = computeLengths(inputs(), m_derived);
    if (!computed) {
        report(computed.failure());
        return false;
    }
    const Result<PlanView> plan = planView(m_displacement, m_towPoints);
    if (!plan) {
        report(plan.failure());
        return false;
    }
    m_lengths = *computed;
    m_plan = *plan;
    display(m_lengths, m_derived.vsteps);
    Diag();
    return true;
}

void Form1::display(const std::vector<Currency> &lengths, Currency vsteps)
{
    OutputLable->setText(listingText(lengths, vsteps, m_towPoints, m_numbers));
}

void Form1::Diag()
{
    surface->clear();
    surface->circle(m_plan.ringCentre, m_plan.ringRadius);
    for (const DiagramLine &line : m_plan.lines)
        surface->line(line.from, line.to);
    for (const DiagramNumber &number : m_plan.numbers) {
        surface->setPoint(number.dot);
        surface->print(wholeText(number.number, m_numbers));
    }
}

void Form1::report(const Failure &failure)
{
    report(failure.field, failure.text(m_numbers));
}

void Form1::report(InputField field, const QString &reason)
{
    const QLabel *label = nullptr;
    switch (field) {
    case InputField::Circumference: label = CircLable; break;
    case InputField::Height: label = BridleLable; break;
    case InputField::Displacement: label = DispLable; break;
    case InputField::TowPoints: label = ToeLable; break;
    }
    m_messages->show(this, label->text() + QStringLiteral(": ") + reason);
}

void Form1::report(QLineEdit *field, const QString &reason)
{
    if (field == Circumference)
        report(InputField::Circumference, reason);
    else if (field == Hight)
        report(InputField::Height, reason);
    else if (field == Displacement)
        report(InputField::Displacement, reason);
    else
        report(InputField::TowPoints, reason);
}

void Form1::HelpButton_Click()
{
    Help *help = helpWindow();
    help->setVisible(true);
    // The window manager may have minimised the notes, which keeps them
    // visible to Qt but out of the user's sight.
    if (help->isMinimized())
        help->setWindowState(help->windowState() & ~Qt::WindowMinimized);
    // Also when it is already open behind this window: the click always shows
    // the notes, with the keyboard where it was in them.
    help->raise();
    help->activateWindow();
}
